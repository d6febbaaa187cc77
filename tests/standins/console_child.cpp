// A console program that only sits in the console it inherits, standing in
// for whatever reads that console's input (a shell, a program a shell
// runs). The console stand-in starts copies of it under the names it is to
// play. Ends with its parent (--parent=PID), at the latest after ten minutes.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  DWORD parent = 0;
  for (int i = 1; i < argc; ++i) {
    const std::wstring word = argv[i];
    if (word.rfind(L"--parent=", 0) == 0) parent = wcstoul(word.c_str() + 9, nullptr, 10);
  }
  HANDLE process = parent ? OpenProcess(SYNCHRONIZE, FALSE, parent) : nullptr;
  if (process) {
    WaitForSingleObject(process, 10 * 60 * 1000);
    CloseHandle(process);
  }
  return 0;
}
