#include "paths/console_command.h"

#include <gtest/gtest.h>

#include "core/text.h"

namespace pathorama::paths {
namespace {

using windows::ConsoleReader;
using windows::ConsoleShell;

std::string U8(std::u16string_view s) { return core::Utf16ToUtf8(s); }

const ConsoleReader kCmd{ConsoleShell::Cmd, u"cmd.exe"};
const ConsoleReader kPowerShell{ConsoleShell::PowerShell, u"pwsh.exe"};

TEST(PlanConsoleCommand, EachShellTakesTheFolderLiterally) {
  struct Case {
    const char* name;
    ConsoleReader reader;
    const char16_t* folder;
    bool delayedExpansion;
    const char16_t* want;
  } cases[] = {
      {"cmd", kCmd, u"D:\\Work Files", false, uR"(cls && cd /d "D:\Work Files")"},
      {"cmd: a single percent sign cannot name a variable", kCmd, u"C:\\t\\100%x", false,
       uR"(cls && cd /d "C:\t\100%x")"},
      {"cmd: what would be special outside quotes", kCmd, u"C:\\a & b ^ (c) | <d> $(e) 'f'", false,
       uR"(cls && cd /d "C:\a & b ^ (c) | <d> $(e) 'f'")"},
      {"cmd: exclamation marks while delayed expansion is off", kCmd, u"C:\\a!b!c", false,
       uR"(cls && cd /d "C:\a!b!c")"},
      {"PowerShell", kPowerShell, u"D:\\Work Files", false,
       uR"(Clear-Host; Set-Location -LiteralPath 'D:\Work Files')"},
      {"PowerShell: quotes doubled", kPowerShell, u"C:\\it's", false,
       uR"(Clear-Host; Set-Location -LiteralPath 'C:\it''s')"},
      {"PowerShell: typographic quotes doubled too", kPowerShell, u"C:\\\u2018a\u2019\u201Ab\u201B", false,
       u"Clear-Host; Set-Location -LiteralPath 'C:\\\u2018\u2018a\u2019\u2019\u201A\u201Ab\u201B\u201B'"},
      {"PowerShell: expressions, variables and wildcards stay text", kPowerShell,
       u"C:\\$(calc)\\$env:OS\\`n\\%OS%\\[a]*\\\"x\"", false,
       uR"(Clear-Host; Set-Location -LiteralPath 'C:\$(calc)\$env:OS\`n\%OS%\[a]*\"x"')"},
      {"PowerShell: cmd's delayed expansion does not matter", kPowerShell, u"C:\\a!b!c", true,
       uR"(Clear-Host; Set-Location -LiteralPath 'C:\a!b!c')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ConsoleCommandPlan plan = PlanConsoleCommand(c.reader, c.folder, c.delayedExpansion);
    ASSERT_TRUE(plan.command);
    EXPECT_EQ(U8(*plan.command), U8(c.want));
    EXPECT_EQ(plan.refusal, u"");
  }
}

TEST(PlanConsoleCommand, RefusesWhatCouldNotBeTypedLiterally) {
  struct Case {
    const char* name;
    ConsoleReader reader;
    const char16_t* folder;
    bool delayedExpansion;
    const char16_t* want;
  } cases[] = {
      {"cmd would expand %OS% inside the quotes", kCmd, u"C:\\t\\100%OS%x", false,
       u"以下文件夹路径含有两个或更多的“%”，命令提示符会把它们之间的文字当作环境变量展开，"
       u"无法原样切换到该文件夹\r\rC:\\t\\100%OS%x"},
      {"cmd: percent signs far apart", kCmd, u"C:\\50% off\\x\\100%", false,
       u"以下文件夹路径含有两个或更多的“%”，命令提示符会把它们之间的文字当作环境变量展开，"
       u"无法原样切换到该文件夹\r\rC:\\50% off\\x\\100%"},
      {"cmd with delayed expansion on", kCmd, u"C:\\a!b!c", true,
       u"命令提示符开启了延迟变量扩展，以下文件夹路径中的“!”会被当作变量展开，"
       u"无法原样切换到该文件夹\r\rC:\\a!b!c"},
      {"cmd: a double quote would end the quoted folder", kCmd, u"C:\\a\" & calc & \"", false,
       u"以下文件夹路径含有双引号，无法在命令提示符中原样输入\r\rC:\\a\" & calc & \""},
      {"cmd: a line break would run half a line", kCmd, u"C:\\a\r\ncalc", false,
       u"以下文件夹路径含有控制字符，无法在控制台中输入\r\rC:\\a\r\ncalc"},
      {"PowerShell: a line break would run half a line", kPowerShell, u"C:\\a\ncalc", false,
       u"以下文件夹路径含有控制字符，无法在控制台中输入\r\rC:\\a\ncalc"},
      {"a program run from the shell", {ConsoleShell::Other, u"python.exe"}, u"D:\\Work", false,
       u"当前控制台中接收输入的程序是“python.exe”，不是命令提示符或 PowerShell，"
       u"为免把文件夹路径当作命令执行，没有输入切换文件夹的命令"},
      {"a reader that could not be told", {ConsoleShell::Other, u""}, u"D:\\Work", false,
       u"无法确定当前控制台中接收输入的程序，为免把文件夹路径当作命令执行，没有输入切换文件夹的命令"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ConsoleCommandPlan plan = PlanConsoleCommand(c.reader, c.folder, c.delayedExpansion);
    EXPECT_FALSE(plan.command) << U8(plan.command.value_or(u""));
    EXPECT_EQ(U8(plan.refusal), U8(c.want));
  }
}

}  // namespace
}  // namespace pathorama::paths
