#include "core/encoding.h"

#include <cstdint>
#include <cstring>

#include "core/text.h"

namespace pathorama::core {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

unsigned char Byte(std::string_view bytes, size_t i) { return static_cast<unsigned char>(bytes[i]); }

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string out;
  out.reserve(bytes.size() / 2 + 1);
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    unsigned hi = bigEndian ? Byte(bytes, i) : Byte(bytes, i + 1);
    unsigned lo = bigEndian ? Byte(bytes, i + 1) : Byte(bytes, i);
    out.push_back(static_cast<char16_t>((hi << 8) | lo));
  }
  if (i < bytes.size()) out.push_back(kReplacement);  // half a code unit
  if (!out.empty() && out[0] == 0xFEFF) out.erase(0, 1);
  return out;
}

// How far bytes are UTF-8: the bytes before the first malformed sequence,
// whether that sequence is only cut off by the end, and the multi-byte
// sequences before it.
struct Utf8Scan {
  size_t valid = 0;
  bool cutOff = false;
  size_t multiByte = 0;
};

Utf8Scan ScanUtf8(std::string_view bytes) {
  Utf8Scan scan;
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    // Settings files are mostly ASCII: eight bytes at a time while they are.
    if (i + 8 <= n) {
      uint64_t block;
      std::memcpy(&block, bytes.data() + i, sizeof block);
      if ((block & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    const unsigned char b = Byte(bytes, i);
    if (b < 0x80) {
      ++i;
      continue;
    }
    // The range of the byte after the lead rules out overlong forms,
    // surrogates and code points above U+10FFFF, as Utf8ToUtf16 does.
    size_t follow;
    unsigned char low = 0x80, high = 0xBF;
    if (b < 0xC2) break;  // a continuation byte in lead position, or an overlong C0/C1
    if (b < 0xE0) {
      follow = 1;
    } else if (b < 0xF0) {
      follow = 2;
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b <= 0xF4) {
      follow = 3;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    } else {
      break;
    }
    size_t k = 1;
    for (; k <= follow && i + k < n; ++k) {
      const unsigned char c = Byte(bytes, i + k);
      if (k == 1 ? (c < low || c > high) : (c & 0xC0) != 0x80) break;
    }
    if (k <= follow) {
      scan.cutOff = i + k == n;
      break;
    }
    ++scan.multiByte;
    i += follow + 1;
  }
  scan.valid = i;
  return scan;
}

// Calls `visit` with each line of `bytes` (without its line end). CR and LF
// are never part of a multi-byte character, neither in UTF-8 nor in the
// double-byte code pages, so they split the bytes of any of them.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit visit) {
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    visit(pos, bytes.substr(pos, end - pos));
    pos = end + 1;
  }
}

// A line is read as UTF-8 when it is UTF-8, or UTF-8 but for a sequence cut
// off at its end (a truncated tail: one U+FFFD is less harm than reading the
// whole line in the code page); any other line in the code page.
bool ReadsAsUtf8(std::string_view line) {
  const Utf8Scan scan = ScanUtf8(line);
  return scan.valid == line.size() || scan.cutOff;
}

// A file without byte-order mark that is not UTF-8 throughout is still UTF-8
// when the lines that are not are no more than those that hold multi-byte
// UTF-8: a line appended by a script in the code page, a cut tail. Code-page
// text passes the UTF-8 test only by accident (GBK's lead and trail bytes
// seldom line up as UTF-8 sequences, the longer the line the less), so in a
// GBK file nearly every line with Chinese text fails it; a tie goes to UTF-8,
// as one foreign line in a file with one Chinese entry is the case that has
// to survive. A line cut off inside a sequence counts by what it holds.
bool MostlyUtf8(std::string_view bytes) {
  size_t utf8Lines = 0, foreignLines = 0;
  ForEachLine(bytes, [&](size_t, std::string_view line) {
    const Utf8Scan scan = ScanUtf8(line);
    if (scan.valid == line.size() || scan.cutOff) {
      if (scan.multiByte > 0) ++utf8Lines;
      else if (scan.cutOff) ++foreignLines;
    } else {
      ++foreignLines;
    }
  });
  return utf8Lines > 0 && foreignLines <= utf8Lines;
}

// UTF-8 text in which a line that is not UTF-8 is read on its own in the
// code page. Runs of lines read the same way are decoded in one call.
std::u16string DecodeUtf8Lines(std::string_view bytes, unsigned ansiCodePage) {
  if (ScanUtf8(bytes).valid == bytes.size()) return Utf8ToUtf16(bytes);
  std::u16string out;
  out.reserve(bytes.size());
  size_t runStart = 0;
  bool runInCodePage = false;
  auto flush = [&](size_t end) {
    const std::string_view run = bytes.substr(runStart, end - runStart);
    out += runInCodePage ? DecodeAnsi(run, ansiCodePage) : Utf8ToUtf16(run);
    runStart = end;
  };
  // A line's end goes with the run before it: it is ASCII either way.
  ForEachLine(bytes, [&](size_t at, std::string_view line) {
    const bool inCodePage = !ReadsAsUtf8(line);
    if (inCodePage == runInCodePage) return;
    flush(at);
    runInCodePage = inCodePage;
  });
  flush(bytes.size());
  return out;
}

}  // namespace

const char16_t* TextEncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Ansi: return u"ANSI";
    case TextEncoding::Utf16LE: return u"UTF-16LE";
    case TextEncoding::Utf8: return u"UTF-8";
    case TextEncoding::Utf16BE: return u"UTF-16BE";
  }
  return u"?";
}

bool IsValidUtf8(std::string_view bytes) { return ScanUtf8(bytes).valid == bytes.size(); }

bool LooksLikeUtf8(std::string_view bytes) {
  // A zero byte: UTF-16 text, never UTF-8 (see DetectTextEncoding).
  return bytes.find('\0') == std::string_view::npos && IsValidUtf8(bytes);
}

TextEncoding DetectTextEncoding(std::string_view bytes) {
  if (StartsWith(bytes, "\xFF\xFE")) return TextEncoding::Utf16LE;
  if (StartsWith(bytes, "\xFE\xFF")) return TextEncoding::Utf16BE;
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return TextEncoding::Utf8;
  if (LooksLikeUtf8(bytes)) return TextEncoding::Utf8;
  if (bytes.find('\0') == std::string_view::npos)
    return MostlyUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Ansi;
  if (bytes.size() % 2 != 0) return TextEncoding::Ansi;
  // The zero bytes of UTF-16 are the high bytes of ASCII characters: at odd
  // offsets in little-endian order, at even ones in big-endian order. An INI
  // file is mostly ASCII ("[", "=", "menu1", line ends), so the side with
  // more zero bytes gives the order, whatever character comes first.
  size_t evenZeros = 0, oddZeros = 0;
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\0') ++(i % 2 == 0 ? evenZeros : oddZeros);
  return evenZeros > oddZeros ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
}

std::u16string DecodeText(std::string_view bytes, TextEncoding encoding, unsigned ansiCodePage) {
  switch (encoding) {
    case TextEncoding::Utf16LE: return DecodeUtf16(bytes, false);
    case TextEncoding::Utf16BE: return DecodeUtf16(bytes, true);
    case TextEncoding::Utf8:
      if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
      return DecodeUtf8Lines(bytes, ansiCodePage);
    case TextEncoding::Ansi: break;
  }
  return DecodeAnsi(bytes, ansiCodePage);
}

}  // namespace pathorama::core
