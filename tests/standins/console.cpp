// Stands in for a console window: class "ConsoleWindowClass" with an input
// line. --mode=quickedit: a right click pastes the clipboard text into the
// input line. --mode=menu (the default): a right click opens a menu whose
// "P" ("粘贴(&P)") pastes. Typed characters go into the input line; Ctrl+C
// and Esc clear it; Enter logs "command <line>" and clears it. Every paste
// is logged ("paste <text>"). --steal=TEXT: at the right click another
// program's TEXT takes the clipboard first (once). --shell=NAME: the window
// has a console behind it (hidden), whose input a console program of that
// name reads (a copy of ConsoleChild.exe: cmd.exe, pwsh.exe, python.exe),
// as the processes of a real console window are listed; without it no
// console is attached to the window's process.
#include "standin_common.h"

namespace {

constexpr UINT kPasteCommand = 1;
std::wstring input;

struct Shell {
  PROCESS_INFORMATION process{};
  std::wstring folder;
  std::wstring program;
} shell;

void StartShell(const std::wstring& name) {
  if (!AllocConsole()) {
    standin::Log(L"no console: error " + std::to_wstring(GetLastError()));
    return;
  }
  if (HWND own = GetConsoleWindow()) ShowWindow(own, SW_HIDE);
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  shell.folder = std::wstring(temp) + L"pathorama-console-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(shell.folder.c_str(), nullptr);
  shell.program = shell.folder + L"\\" + name;
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring child = self;
  child = child.substr(0, child.find_last_of(L'\\') + 1) + L"ConsoleChild.exe";
  if (!CopyFileW(child.c_str(), shell.program.c_str(), FALSE)) {
    standin::Log(L"no shell copy: error " + std::to_wstring(GetLastError()));
    return;
  }
  std::wstring commandLine =
      L"\"" + shell.program + L"\" --parent=" + std::to_wstring(GetCurrentProcessId());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(shell.program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &shell.process)) {
    standin::Log(L"no shell: error " + std::to_wstring(GetLastError()));
    return;
  }
  // Ready once the shell is in the console's list.
  DWORD ids[8] = {};
  for (int waited = 0; GetConsoleProcessList(ids, 8) < 2 && waited < 10000; waited += 20) Sleep(20);
  standin::Log(L"shell " + name + L" " + std::to_wstring(shell.process.dwProcessId));
}

void StopShell() {
  if (shell.process.hProcess) {
    TerminateProcess(shell.process.hProcess, 0);
    WaitForSingleObject(shell.process.hProcess, 5000);
    CloseHandle(shell.process.hProcess);
    CloseHandle(shell.process.hThread);
    shell.process = {};
  }
  if (!shell.program.empty()) DeleteFileW(shell.program.c_str());
  if (!shell.folder.empty()) RemoveDirectoryW(shell.folder.c_str());
}

std::wstring ClipboardText(HWND owner) {
  std::wstring text;
  for (int attempt = 0; attempt < 20 && !OpenClipboard(owner); ++attempt) Sleep(20);
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void Paste(HWND hwnd) {
  const std::wstring text = ClipboardText(hwnd);
  standin::Log(L"paste " + text);
  input += text;
  SetWindowTextW(hwnd, (L"> " + input).c_str());
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_RBUTTONUP:
      if (static bool stolen = false; !stolen && standin::HasFlag(L"steal")) {
        stolen = true;
        standin::PutClipboardText(hwnd, standin::Option(L"steal"));
      }
      if (standin::Option(L"mode") == L"quickedit") {
        Paste(hwnd);
      } else {
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, kPasteCommand, L"粘贴(&P)");
        POINT at{};
        GetCursorPos(&at);
        SetForegroundWindow(hwnd);
        const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd, nullptr);
        DestroyMenu(menu);
        if (chosen == kPasteCommand) Paste(hwnd);
      }
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_RETURN) {
        standin::Log(L"command " + input);
        input.clear();
      } else if (wp == VK_ESCAPE || (wp == 'C' && GetKeyState(VK_CONTROL) < 0)) {
        standin::Log(wp == VK_ESCAPE ? L"escape" : L"interrupt");
        input.clear();
      }
      SetWindowTextW(hwnd, (L"> " + input).c_str());
      return 0;
    case WM_CHAR:
      if (wp >= 0x20) {
        input += static_cast<wchar_t>(wp);
        SetWindowTextW(hwnd, (L"> " + input).c_str());
      }
      return 0;
    case WM_DESTROY:
      StopShell();
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  standin::LogCommandLine();
  input = standin::Option(L"typed");
  if (standin::HasFlag(L"shell")) StartShell(standin::Option(L"shell"));
  standin::RegisterPlainClass(L"ConsoleWindowClass", Proc);
  HWND window = CreateWindowExW(0, L"ConsoleWindowClass", L"> ", WS_OVERLAPPEDWINDOW, 120, 120, 560,
                                320, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  return standin::RunMessageLoop();
}
