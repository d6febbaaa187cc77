#include "windows/console_shells.h"

#include <gtest/gtest.h>

#include "core/text.h"

namespace pathorama::windows {
namespace {

using List = std::vector<ConsoleProcess>;

ConsoleProcess At(const char16_t* image, std::uint64_t started) { return {image, started, false}; }
const ConsoleProcess kUs{u"C:\\Tools\\pathorama.exe", 900, true};

TEST(ConsoleInputReader, TheProcessStartedLastReadsWhateverOrderTheListIsIn) {
  struct Case {
    const char* name;
    std::optional<List> attached;
    const char16_t* owner;
    ConsoleShell shell;
    const char16_t* program;
  } cases[] = {
      {"cmd, listed latest attached first (Windows)",
       List{kUs, At(u"C:\\Windows\\System32\\cmd.exe", 100)}, u"", ConsoleShell::Cmd, u"cmd.exe"},
      {"cmd, listed earliest first (Wine)",
       List{At(u"C:\\windows\\system32\\cmd.exe", 100), kUs}, u"", ConsoleShell::Cmd, u"cmd.exe"},
      {"Windows PowerShell", List{At(u"C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe", 5)},
       u"", ConsoleShell::PowerShell, u"powershell.exe"},
      {"PowerShell 7, upper case", List{At(u"C:\\Program Files\\PowerShell\\7\\PWSH.EXE", 5)}, u"",
       ConsoleShell::PowerShell, u"PWSH.EXE"},
      {"python run from cmd", List{At(u"cmd.exe", 100), At(u"C:\\Python\\python.exe", 200), kUs}, u"",
       ConsoleShell::Other, u"python.exe"},
      {"python run from cmd, other order", List{kUs, At(u"C:\\Python\\python.exe", 200), At(u"cmd.exe", 100)},
       u"", ConsoleShell::Other, u"python.exe"},
      {"ssh run from PowerShell", List{At(u"ssh.exe", 300), At(u"pwsh.exe", 100)}, u"",
       ConsoleShell::Other, u"ssh.exe"},
      {"cmd run from PowerShell", List{At(u"pwsh.exe", 100), At(u"cmd.exe", 300)}, u"",
       ConsoleShell::Cmd, u"cmd.exe"},
      {"the console hosts are passed over",
       List{At(u"cmd.exe", 100), At(u"C:\\Windows\\System32\\conhost.exe", 200), At(u"openconsole.exe", 300)},
       u"", ConsoleShell::Cmd, u"cmd.exe"},
      {"a name that only ends like cmd", List{At(u"C:\\Tools\\mycmd.exe", 100)}, u"",
       ConsoleShell::Other, u"mycmd.exe"},
      {"a start time that cannot be read", List{At(u"cmd.exe", 100), {u"x.exe", std::nullopt, false}}, u"",
       ConsoleShell::Other, u""},
      {"the latest one's program cannot be read", List{At(u"cmd.exe", 100), At(u"", 200)}, u"",
       ConsoleShell::Other, u""},
      {"started at once, different kinds", List{At(u"cmd.exe", 100), At(u"python.exe", 100)}, u"",
       ConsoleShell::Other, u""},
      {"started at once, a later one decides",
       List{At(u"cmd.exe", 100), At(u"python.exe", 100), At(u"pwsh.exe", 150)}, u"",
       ConsoleShell::PowerShell, u"pwsh.exe"},
      {"started at once, both cmd", List{At(u"cmd.exe", 100), At(u"C:\\x\\CMD.exe", 100)}, u"",
       ConsoleShell::Cmd, u"cmd.exe"},
      {"nobody but us and the host", List{kUs, At(u"conhost.exe", 1)}, u"", ConsoleShell::Other, u""},
      {"no list: the window's owner (Windows)", std::nullopt, u"C:\\Windows\\System32\\cmd.exe",
       ConsoleShell::Cmd, u"cmd.exe"},
      {"no list: the owner is a program", std::nullopt, u"C:\\Python\\python.exe", ConsoleShell::Other,
       u"python.exe"},
      {"no list: the owner is the host (Wine)", std::nullopt, u"C:\\windows\\system32\\conhost.exe",
       ConsoleShell::Other, u""},
      {"no list, no owner", std::nullopt, u"", ConsoleShell::Other, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ConsoleReader reader = ConsoleInputReader(c.attached, c.owner);
    EXPECT_EQ(reader.shell, c.shell);
    EXPECT_EQ(core::Utf16ToUtf8(reader.program), core::Utf16ToUtf8(c.program));
  }
}

}  // namespace
}  // namespace pathorama::windows
