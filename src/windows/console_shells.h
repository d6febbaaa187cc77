// Which program reads what is typed into a console window: a command
// prompt, a PowerShell, or something else (a program the shell is running,
// a remote session, another shell). A typed command must only ever reach a
// shell whose quoting is known. Pure decisions; the Win32 side lists the
// processes attached to the console.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pathorama::windows {

enum class ConsoleShell { Cmd, PowerShell, Other };

// One process attached to a console.
struct ConsoleProcess {
  std::u16string image;                  // its program file, with or without folder; empty: unreadable
  std::optional<std::uint64_t> started;  // when it was created; absent: unreadable
  bool ours = false;                     // this program, attached only to read the list
};

// The program that reads a console's input.
struct ConsoleReader {
  ConsoleShell shell = ConsoleShell::Other;
  std::u16string program;  // its file name, for messages; empty when unknown
  friend bool operator==(const ConsoleReader&, const ConsoleReader&) = default;
};

// "cmd.exe"; "powershell.exe" and "pwsh.exe"; anything else is Other.
// With or without folder, without regard to case.
ConsoleShell ShellOfProgram(std::u16string_view image);
// The programs that draw a console rather than read it.
bool IsConsoleHost(std::u16string_view image);

// The reader among the processes attached to a console: the one started
// last, leaving out this program and the console host (a shell that runs a
// program is not the one reading; the program is). The system's order of
// the list is not used: Windows lists the latest attached first, Wine the
// earliest. Unreadable facts, or two last-started processes of different
// kinds, give Other. Without a list (it could not be read), the program that
// owns the console window stands in for it (Windows gives a console window
// to a process attached to it; Wine to its host, which says nothing).
ConsoleReader ConsoleInputReader(const std::optional<std::vector<ConsoleProcess>>& attached,
                                 std::u16string_view windowOwnerImage);

}  // namespace pathorama::windows
