// Processes behind windows: the program file of a window's process, the
// number of running processes of a given program file name, and the
// processes attached to a console.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows/console_shells.h"

namespace pathorama::windows::win32 {

// Number of running processes whose image name, with or without its
// directory part, equals `name` (ignoring case). A process counts once.
int CountProcessesByName(std::u16string_view name);

// File name (no directory) of the program of process `processId`; empty
// when the process is gone.
std::u16string GetProcessExeName(DWORD processId);

// Full path (drive form, "C:\...") of the program that owns `window`; empty
// when it cannot be read.
std::u16string GetWindowProcessPath(HWND window);

// The processes attached to the console whose window is `console`, this
// program among them: it attaches to that console for a moment to read the
// list. None when the list cannot be read (this program has a console of
// its own, the console's processes refuse the attach, the window is not a
// console's).
std::optional<std::vector<ConsoleProcess>> ConsoleProcessesOf(HWND console);

}  // namespace pathorama::windows::win32
