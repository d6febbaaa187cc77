#include "core/file_io.h"

#include "core/text.h"

namespace pathorama::core {

const char16_t* FileStatusText(FileStatus status) {
  switch (status) {
    case FileStatus::kOk: return u"ok";
    case FileStatus::kNotFound: return u"no such file";
    case FileStatus::kReadOnly: return u"the file or medium is read-only";
    case FileStatus::kAccessDenied: return u"access denied";
    case FileStatus::kLocked: return u"the file is locked by another program";
    case FileStatus::kTooLarge: return u"the file is too large";
    case FileStatus::kAlreadyExists: return u"a file of that name already exists";
    case FileStatus::kFailed: return u"the file could not be read or written";
  }
  return u"?";
}

std::u16string SaveResultText(const SaveResult& result) {
  if (result.status == FileStatus::kOk) return u"ok";
  const char16_t* step = u"saving";
  switch (result.step) {
    case SaveStep::kNone: break;
    case SaveStep::kCheckTarget: step = u"checking the file"; break;
    case SaveStep::kCreateTemporary: step = u"creating the temporary file"; break;
    case SaveStep::kWrite: step = u"writing the temporary file"; break;
    case SaveStep::kFlush: step = u"flushing the temporary file to disk"; break;
    case SaveStep::kReplace: step = u"replacing the file with the temporary file"; break;
  }
  return std::u16string(step) + u" failed: " + FileStatusText(result.status);
}

std::u16string TemporaryFilePath(std::u16string_view target, uint32_t processId, uint32_t serial,
                                 uint32_t tag) {
  static constexpr char16_t kHex[] = u"0123456789abcdef";
  std::u16string hex(8, u'0');
  for (int i = 7; i >= 0; --i, tag >>= 4) hex[static_cast<size_t>(i)] = kHex[tag & 0xF];
  return std::u16string(target) + u"." + IntToText(processId) + u"-" + IntToText(serial) + u"-" +
         hex + u".tmp";
}

bool IsTemporaryFileOf(std::u16string_view targetName, std::u16string_view name) {
  // Names compare as the file system does on Windows: without regard to case.
  if (!StartsWithIgnoreCase(name, targetName) || !EndsWithIgnoreCase(name, u".tmp")) return false;
  std::u16string_view middle =
      name.substr(targetName.size(), name.size() - targetName.size() - 4);
  if (middle.empty()) return true;  // "<target>.tmp" of earlier releases
  if (middle.front() != u'.') return false;
  middle.remove_prefix(1);
  // <decimal>-<decimal>-<8 hex digits>
  auto digits = [&middle](bool hex, size_t exactly) {
    size_t n = 0;
    while (n < middle.size() &&
           ((middle[n] >= u'0' && middle[n] <= u'9') ||
            (hex && ((middle[n] >= u'a' && middle[n] <= u'f') ||
                     (middle[n] >= u'A' && middle[n] <= u'F')))))
      ++n;
    if (n == 0 || n > 10 || (exactly && n != exactly)) return false;
    middle.remove_prefix(n);
    return true;
  };
  auto dash = [&middle] {
    if (middle.empty() || middle.front() != u'-') return false;
    middle.remove_prefix(1);
    return true;
  };
  return digits(false, 0) && dash() && digits(false, 0) && dash() && digits(true, 8) &&
         middle.empty();
}

std::string IniDocumentBytes(const IniDocument& doc) {
  return "\xEF\xBB\xBF" + Utf16ToUtf8(doc.Serialize());
}

SaveResult SaveIniDocument(const std::u16string& path, const IniDocument& doc) {
  return SaveFileSafely(path, IniDocumentBytes(doc));
}

LoadedIni LoadIniDocument(const std::u16string& path, unsigned ansiCodePage) {
  LoadedIni result;
  FileBytes file = ReadFileBytes(path);
  result.status = file.status;
  if (file.status != FileStatus::kOk) return result;
  result.encoding = DetectTextEncoding(file.bytes);
  result.document = IniDocument::Parse(DecodeText(file.bytes, result.encoding, ansiCodePage));
  return result;
}

bool NeedsUtf8Rewrite(std::string_view bytes) {
  if (DetectTextEncoding(bytes) != TextEncoding::Utf8) return true;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return !IsValidUtf8(bytes);
}

std::optional<std::string> Utf8RewriteOf(std::string_view bytes, unsigned ansiCodePage) {
  if (!NeedsUtf8Rewrite(bytes)) return std::nullopt;
  const TextEncoding encoding = DetectTextEncoding(bytes);
  // The text is converted as it stands, not parsed: nothing of the file,
  // not even a line the INI reader would drop, is lost by the conversion.
  return "\xEF\xBB\xBF" + Utf16ToUtf8(DecodeText(bytes, encoding, ansiCodePage));
}

}  // namespace pathorama::core
