#include "windows/win32/processes.h"

#include <tlhelp32.h>

#include "core/diagnostics.h"
#include "core/text.h"
#include "core/win32/wide_text.h"
#include "windows/win32/handles.h"

namespace pathorama::windows::win32 {

using core::win32::FromWide;

namespace {

std::u16string FileNamePart(std::u16string_view path) {
  size_t slash = path.find_last_of(u"\\/");
  return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

// "\Device\HarddiskVolume2\x\y.exe" -> "C:\x\y.exe", by the drive whose
// device name starts the path.
std::u16string DeviceToDrivePath(const std::u16string& devicePath) {
  wchar_t drives[512] = {};
  DWORD length = GetLogicalDriveStringsW(511, drives);
  if (length == 0 || length > 511) return devicePath;
  for (const wchar_t* drive = drives; *drive; drive += wcslen(drive) + 1) {
    wchar_t name[3] = {drive[0], L':', 0};
    wchar_t device[MAX_PATH] = {};
    if (!QueryDosDeviceW(name, device, MAX_PATH)) continue;
    std::u16string prefix = FromWide(device);
    if (prefix.empty() || devicePath.size() <= prefix.size()) continue;
    if (core::EqualsIgnoreCase(std::u16string_view(devicePath).substr(0, prefix.size()), prefix) &&
        devicePath[prefix.size()] == u'\\')
      return FromWide(name) +
             devicePath.substr(prefix.size());
  }
  return devicePath;
}

// The program file of an open process: the drive form, "C:\...".
std::u16string ImagePathOf(HANDLE process) {
  wchar_t image[1024] = {};
  DWORD size = 1024;
  // The device form needs no drive letters to exist in the process' view;
  // translate it ourselves.
  if (QueryFullProcessImageNameW(process, PROCESS_NAME_NATIVE, image, &size))
    return DeviceToDrivePath(FromWide(image));
  size = 1024;
  if (QueryFullProcessImageNameW(process, 0, image, &size)) return FromWide(image);
  return {};
}

UniqueHandle OpenForQuery(DWORD processId) {
  UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) process.reset(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId));
  return process;
}

DWORD ParentProcessId(DWORD processId) {
  UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry))
    if (entry.th32ProcessID == processId) return entry.th32ParentProcessID;
  return 0;
}

// A console event (Ctrl+C in that window, say) that arrives while this
// program is attached must not end it.
BOOL WINAPI IgnoreConsoleEvent(DWORD) { return TRUE; }

// Attached to another process's console for its lifetime. Attaching may
// set the standard handles to the console's; they are put back.
class ConsoleVisit {
 public:
  explicit ConsoleVisit(DWORD processId) {
    for (int i = 0; i < 3; ++i) saved_[i] = GetStdHandle(kStdHandles[i]);
    SetConsoleCtrlHandler(IgnoreConsoleEvent, TRUE);
    attached_ = AttachConsole(processId) != FALSE;
    if (!attached_) error_ = GetLastError();
  }
  ~ConsoleVisit() {
    if (attached_) FreeConsole();
    for (int i = 0; i < 3; ++i) SetStdHandle(kStdHandles[i], saved_[i]);
    SetConsoleCtrlHandler(IgnoreConsoleEvent, FALSE);
  }
  ConsoleVisit(const ConsoleVisit&) = delete;
  ConsoleVisit& operator=(const ConsoleVisit&) = delete;
  bool Attached() const { return attached_; }
  DWORD Error() const { return error_; }

 private:
  static constexpr DWORD kStdHandles[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  HANDLE saved_[3] = {};
  bool attached_ = false;
  DWORD error_ = 0;
};

// The ids of the processes attached to `processId`'s console; with a
// `window`, only when that is the console's window.
std::optional<std::vector<DWORD>> AttachedProcessIds(DWORD processId, HWND window) {
  ConsoleVisit visit(processId);
  if (!visit.Attached()) {
    core::Trace(u"the console of process " + core::IntToText(processId) +
                u" could not be attached to: error " + core::IntToText(visit.Error()));
    return std::nullopt;
  }
  if (window && GetConsoleWindow() != window) {
    core::Trace(u"process " + core::IntToText(processId) + u" is attached to another console");
    return std::nullopt;
  }
  std::vector<DWORD> ids(16);
  // The list may grow between the two calls.
  for (int attempt = 0; attempt < 4; ++attempt) {
    const DWORD count = GetConsoleProcessList(ids.data(), static_cast<DWORD>(ids.size()));
    if (count == 0) break;
    if (count <= ids.size()) {
      ids.resize(count);
      return ids;
    }
    ids.resize(count + 8);
  }
  core::Trace(u"the console's process list could not be read");
  return std::nullopt;
}

}  // namespace

int CountProcessesByName(std::u16string_view name) {
  if (name.empty()) return 0;
  UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    std::u16string exe = FromWide(entry.szExeFile);
    if (core::EqualsIgnoreCase(FileNamePart(exe), name) || core::EqualsIgnoreCase(exe, name))
      ++count;
  }
  return count;
}

std::u16string GetProcessExeName(DWORD processId) {
  UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return {};
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    if (entry.th32ProcessID == processId)
      return FileNamePart(FromWide(entry.szExeFile));
  }
  return {};
}

std::u16string GetWindowProcessPath(HWND window) {
  DWORD processId = 0;
  if (!window || !GetWindowThreadProcessId(window, &processId) || processId == 0) return {};
  UniqueHandle process = OpenForQuery(processId);
  return process ? ImagePathOf(process.get()) : std::u16string();
}

std::optional<std::vector<ConsoleProcess>> ConsoleProcessesOf(HWND console) {
  DWORD owner = 0;
  if (!console || !GetWindowThreadProcessId(console, &owner) || owner == 0) return std::nullopt;
  // Windows gives a console window to a process attached to that console.
  std::optional<std::vector<DWORD>> ids = AttachedProcessIds(owner, nullptr);
  // Wine gives it to the console host, which is not attached to the console
  // it draws; the host was started by the process that made the console.
  // That id may have been reused since, hence the check of the window.
  if (!ids && IsConsoleHost(GetProcessExeName(owner))) {
    if (const DWORD maker = ParentProcessId(owner)) ids = AttachedProcessIds(maker, console);
  }
  if (!ids) return std::nullopt;
  std::vector<ConsoleProcess> processes;
  for (DWORD id : *ids) {
    ConsoleProcess process;
    process.ours = id == GetCurrentProcessId();
    if (UniqueHandle handle = OpenForQuery(id)) {
      process.image = ImagePathOf(handle.get());
      FILETIME created{}, exited{}, kernel{}, user{};
      if (GetProcessTimes(handle.get(), &created, &exited, &kernel, &user))
        process.started = (std::uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
    }
    processes.push_back(std::move(process));
  }
  return processes;
}

}  // namespace pathorama::windows::win32
