#include "paths/console_command.h"

#include <algorithm>

namespace pathorama::paths {

namespace {

bool IsPowerShellQuote(char16_t c) {
  return c == u'\'' || (c >= u'\u2018' && c <= u'\u201B');
}

std::u16string PowerShellLiteral(std::u16string_view text) {
  std::u16string quoted = u"'";
  for (char16_t c : text) {
    if (IsPowerShellQuote(c)) quoted += c;
    quoted += c;
  }
  return quoted + u"'";
}

ConsoleCommandPlan Refused(std::u16string message) { return {std::nullopt, std::move(message)}; }

std::u16string UnknownReaderMessage(std::u16string_view program) {
  if (program.empty())
    return u"无法确定当前控制台中接收输入的程序，为免把文件夹路径当作命令执行，没有输入切换文件夹的命令";
  return u"当前控制台中接收输入的程序是“" + std::u16string(program) +
         u"”，不是命令提示符或 PowerShell，为免把文件夹路径当作命令执行，没有输入切换文件夹的命令";
}

}  // namespace

ConsoleCommandPlan PlanConsoleCommand(const windows::ConsoleReader& reader,
                                      std::u16string_view folder, bool cmdDelayedExpansion) {
  using windows::ConsoleShell;
  const std::u16string shown(folder);
  if (reader.shell == ConsoleShell::Other) return Refused(UnknownReaderMessage(reader.program));
  if (std::any_of(folder.begin(), folder.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; }))
    return Refused(u"以下文件夹路径含有控制字符，无法在控制台中输入\r\r" + shown);
  if (reader.shell == ConsoleShell::PowerShell)
    return {u"Clear-Host; Set-Location -LiteralPath " + PowerShellLiteral(folder), {}};
  if (std::count(folder.begin(), folder.end(), u'%') >= 2)
    return Refused(u"以下文件夹路径含有两个或更多的“%”，命令提示符会把它们之间的文字当作环境变量展开，"
                   u"无法原样切换到该文件夹\r\r" + shown);
  if (cmdDelayedExpansion && folder.find(u'!') != std::u16string_view::npos)
    return Refused(u"命令提示符开启了延迟变量扩展，以下文件夹路径中的“!”会被当作变量展开，"
                   u"无法原样切换到该文件夹\r\r" + shown);
  // A double quote cannot be part of a file name, and one here would end
  // the quoted folder early.
  if (folder.find(u'"') != std::u16string_view::npos)
    return Refused(u"以下文件夹路径含有双引号，无法在命令提示符中原样输入\r\r" + shown);
  return {u"cls && cd /d \"" + shown + u"\"", {}};
}

}  // namespace pathorama::paths
