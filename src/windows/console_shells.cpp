#include "windows/console_shells.h"

#include "core/text.h"

namespace pathorama::windows {

namespace {

std::u16string_view FileNamePart(std::u16string_view path) {
  const size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

bool IsProgram(std::u16string_view image, std::u16string_view name) {
  return core::EqualsIgnoreCase(FileNamePart(image), name);
}

ConsoleReader ReaderOf(std::u16string_view image) {
  return {ShellOfProgram(image), std::u16string(FileNamePart(image))};
}

}  // namespace

ConsoleShell ShellOfProgram(std::u16string_view image) {
  if (IsProgram(image, u"cmd.exe")) return ConsoleShell::Cmd;
  if (IsProgram(image, u"powershell.exe") || IsProgram(image, u"pwsh.exe"))
    return ConsoleShell::PowerShell;
  return ConsoleShell::Other;
}

bool IsConsoleHost(std::u16string_view image) {
  return IsProgram(image, u"conhost.exe") || IsProgram(image, u"OpenConsole.exe");
}

ConsoleReader ConsoleInputReader(const std::optional<std::vector<ConsoleProcess>>& attached,
                                 std::u16string_view windowOwnerImage) {
  if (!attached) return IsConsoleHost(windowOwnerImage) ? ConsoleReader{} : ReaderOf(windowOwnerImage);
  const ConsoleProcess* latest = nullptr;
  bool tied = false;
  for (const ConsoleProcess& process : *attached) {
    if (process.ours || IsConsoleHost(process.image)) continue;
    // Without its start time a process could be the latest: nothing can be
    // said about who reads.
    if (!process.started) return {};
    if (!latest || *process.started > *latest->started) {
      latest = &process;
      tied = false;
    } else if (*process.started == *latest->started &&
               ShellOfProgram(process.image) != ShellOfProgram(latest->image)) {
      tied = true;
    }
  }
  if (!latest || tied) return {};
  return ReaderOf(latest->image);
}

}  // namespace pathorama::windows
