// What is typed into a console to take it to a folder: a command in the
// reading shell's own syntax that takes the folder name literally, or, when
// no such command exists, the reason told to the user instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "windows/console_shells.h"

namespace pathorama::paths {

inline constexpr std::u16string_view kConsoleRefusedCaption = u"无法切换控制台文件夹";

struct ConsoleCommandPlan {
  std::optional<std::u16string> command;  // typed and confirmed with Enter
  std::u16string refusal;                 // told when there is no command
  friend bool operator==(const ConsoleCommandPlan&, const ConsoleCommandPlan&) = default;
};

// cmd: cls && cd /d "<folder>". Inside the quotes cmd still expands
// %NAME% (and !NAME! with delayed expansion), and a caret does not escape
// there: a folder holding two "%" (or "!" while delayed expansion is on for
// every cmd, `cmdDelayedExpansion`) is refused. A single "%" stays as it is.
// PowerShell: Clear-Host; Set-Location -LiteralPath '<folder>', every
// single quote doubled, the typographic ones too (PowerShell ends a
// single-quoted string at any of them).
// Any other reader gets nothing; neither does a folder with a control
// character, which would end the typed line early.
ConsoleCommandPlan PlanConsoleCommand(const windows::ConsoleReader& reader,
                                      std::u16string_view folder, bool cmdDelayedExpansion);

}  // namespace pathorama::paths
