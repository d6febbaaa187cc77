// The settings file from arbitrary bytes, the way the program meets it:
// detect the encoding, decode (ANSI = code page 936), parse, load every
// option and the jump list, save everything back into the document and
// serialize it. Then the same again from the saved bytes.
//
// Invariants:
//  - every entry, group and separator of the first load comes back from the
//    saved file: the same tree shape, captions, path infos and enabled flags
//    (what the file does not keep is left out, as the jump-list tests do: a
//    separator's path line and flags, a group's path info of only blanks and
//    angle brackets; and a lone surrogate reads back as U+FFFD, since the file
//    is UTF-8);
//  - an item is disabled exactly when its path info carries the disabled
//    mark as the editor reads it (IsPathInfoDisabled);
//  - every option reads back with the value it was saved with (again with
//    U+FFFD for a lone surrogate);
//  - the saved file reads back as UTF-8, and saving the reloaded file gives
//    the same bytes (a fixed point after one round; after two where two
//    sections the program does not know differ only in lone surrogates, as
//    the UTF-8 file makes them one section holding the entries of both).
//
// And for the decoding and the start-up conversion of the same bytes:
//  - decoding UTF-8 or the code page keeps every line end where it was,
//    and a line of UTF-8 reads as that UTF-8 whatever the lines around it
//    hold (a line in the code page takes no other line with it);
//  - bytes that are UTF-8 throughout are not rewritten and decode to the
//    text that encodes back to them;
//  - a rewrite is UTF-8 throughout with byte-order mark, needs no second
//    rewrite, and decodes to the text the original decoded to (a lone
//    surrogate as U+FFFD);
//  - the conversion of a file holding these bytes keeps them, byte for
//    byte, in a copy beside it before the file becomes the rewrite, and
//    leaves a file that needs no rewrite untouched and without a copy.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <optional>
#include <utility>
#include <vector>

#include "core/encoding.h"
#include "core/file_io.h"
#include "core/ini.h"
#include "core/text.h"
#include "fuzz_support.h"
#include "jumplist/caption_limit.h"
#include "jumplist/jump_list.h"
#include "paths/path_info.h"
#include "settings/app_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"

namespace pathorama::fuzz {
namespace {

using core::IniDocument;
using core::IniEntry;
using core::IniSection;
using jumplist::JumpItem;
using jumplist::JumpItemKind;
using jumplist::JumpList;
using settings::AppSettings;
using settings::SettingDefinition;
using settings::SettingType;

constexpr core::CalendarDate kToday{2026, 12, 10};
constexpr unsigned kAnsiCodePage = 936;

// The running program around the store, without effects: the jump list is
// built and written as the program does it, with the caption limit the apply
// step hands over; nothing reaches a file, the registry or a hotkey.
class QuietHost : public settings::ProgramFacts,
                  public settings::MainWindowHooks,
                  public settings::SettingsFiles,
                  public settings::ApplyEffects {
 public:
  QuietHost(JumpList& list, const AppSettings& settings) : list_(list), settings_(settings) {}
  settings::SettingsHost Host() { return {*this, *this, *this}; }

  core::CalendarDate Today() const override { return kToday; }
  std::u16string AppVersion() const override { return u"1.0"; }
  std::u16string ExecutablePath() const override { return u"C:\\Pathorama\\pathorama.exe"; }
  unsigned AnsiCodePage() const override { return kAnsiCodePage; }

  void CreatePathListFromIni(IniDocument& ini) override {
    JumpList::LoadOptions options;
    options.captionMaxLength = captionMaxLength_;
    options.hideDisabledItems = settings_.Bool(settings::Setting::HideDisabledItems);
    list_.CreatePathListFromIni(ini, options);
  }
  void SavePathListFromMenuToIni(IniDocument& ini) override {
    list_.SavePathListFromMenuToIni(ini);
  }
  std::optional<std::pair<int, int>> MainWindowPosition() const override { return std::nullopt; }
  void CheckHideOffScreenMenuItem() override {}

  void ClearIniFileAttributes() override {}
  bool WriteIniFile(const IniDocument&) override { return true; }
  core::FileBytes ReadFileBytes(const std::u16string&) override {
    return {core::FileStatus::kNotFound, {}};
  }
  core::SaveResult WriteFileBytes(const std::u16string&, std::string_view) override {
    return {};
  }

  void ApplyRegistry(const std::vector<settings::RegistryOperation>&) override {}
  void SetVariableOptions(const variables::VariableOptions&) override {}
  void SetFunctionItemsVisible(const settings::FunctionItemVisibility&) override {}
  void SetCaptionMaxLength(int32_t maxLength) override { captionMaxLength_ = maxLength; }
  void RegisterHotKeys(const settings::HotKeyShortcuts&) override {}
  void RefreshFunctionItemIcons() override {}

 private:
  JumpList& list_;
  const AppSettings& settings_;
  int32_t captionMaxLength_ = jumplist::kNoCaptionLimit;
};

// One item of the tree as the file keeps it.
struct StoredItem {
  size_t depth = 0;
  JumpItemKind kind = JumpItemKind::kEntry;
  std::u16string caption;
  std::u16string path;
  bool enabled = true;
  bool visible = true;

  bool operator==(const StoredItem&) const = default;
};

const char* KindName(JumpItemKind kind) {
  switch (kind) {
    case JumpItemKind::kEntry: return "entry";
    case JumpItemKind::kGroup: return "group";
    case JumpItemKind::kSeparator: return "separator";
    case JumpItemKind::kPlaceholder: return "placeholder";
    case JumpItemKind::kFunction: return "function";
    case JumpItemKind::kCurrentFolder: return "current-folder";
  }
  return "?";
}

std::string Describe(const StoredItem& item) {
  return "depth " + std::to_string(item.depth) + " " + KindName(item.kind) + " caption \"" +
         Printable(item.caption) + "\" path \"" + Printable(item.path) + "\"" +
         (item.enabled ? "" : " disabled") + (item.visible ? "" : " hidden");
}

// The tree in order, depth first. Iterative, so a deep tree overflows the
// stack in the code under test, not here.
std::vector<StoredItem> Flatten(const JumpList& list) {
  std::vector<StoredItem> out;
  struct Level {
    const std::vector<JumpItem>* items;
    size_t next;
  };
  std::vector<Level> levels{{&list.Items(), 0}};
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.next == level.items->size()) {
      levels.pop_back();
      continue;
    }
    const size_t depth = levels.size() - 1;
    const JumpItem& item = (*level.items)[level.next++];
    if (item.kind == JumpItemKind::kPlaceholder) continue;
    StoredItem stored;
    stored.depth = depth;
    stored.kind = item.kind;
    stored.caption = WithoutLoneSurrogates(item.caption);
    if (item.kind != JumpItemKind::kEntry && item.kind != JumpItemKind::kGroup &&
        item.kind != JumpItemKind::kSeparator)
      Fail("a file loads only entries, groups and separators", Describe(stored));
    if (item.kind != JumpItemKind::kSeparator) {
      if (item.enabled == paths::IsPathInfoDisabled(list.PathByTag(item.tag)))
        Fail("an item is disabled exactly when its path info carries the mark",
             std::string(KindName(item.kind)) + " \"" + Printable(stored.caption) +
                 "\" path \"" + Printable(list.PathByTag(item.tag)) + "\" loaded " +
                 (item.enabled ? "enabled" : "disabled"));
      stored.path = WithoutLoneSurrogates(list.PathByTag(item.tag));
      if (item.IsGroup() && core::TrimChars(stored.path, u" \t<>").empty()) stored.path.clear();
      stored.enabled = item.enabled;
      stored.visible = item.visible;
    }
    out.push_back(std::move(stored));
    if (item.IsGroup()) {
      // A group stays a submenu: its first child is the hidden placeholder,
      // and no other child is one.
      if (item.children.empty() || item.children[0].kind != JumpItemKind::kPlaceholder)
        Fail("a group starts with its placeholder", Describe(out.back()));
      for (size_t c = 1; c < item.children.size(); ++c)
        if (item.children[c].kind == JumpItemKind::kPlaceholder)
          Fail("a group has one placeholder", Describe(out.back()));
    } else if (!item.children.empty()) {
      Fail("only a group has children", Describe(out.back()));
    }
    if (!item.children.empty()) levels.push_back({&item.children, 0});  // invalidates `level`
  }
  return out;
}

// Every option as "Key=stored text", in the order of the key table (a lone
// surrogate as U+FFFD, as the UTF-8 file keeps it).
std::vector<std::u16string> SettingTexts(const AppSettings& settings) {
  std::vector<std::u16string> out;
  for (const SettingDefinition& def : settings::SettingDefinitions()) {
    if (def.type == SettingType::WindowPos) continue;  // the host's, not the file's
    out.push_back(std::u16string(def.section) + u"/" +
                  settings::StoredKeyName(def, settings.FolderManagerIndex()) + u"=" +
                  WithoutLoneSurrogates(settings::SettingValueText(settings, def, kToday)));
  }
  return out;
}

struct Round {
  std::vector<StoredItem> items;
  std::vector<std::u16string> settings;
  std::string savedBytes;
  bool sectionsMergeInUtf8 = false;
};

// True when two sections, different as they stand, get the same name once
// their lone surrogates become U+FFFD, as they do in the saved UTF-8 file.
bool SectionsMergeInUtf8(const IniDocument& doc) {
  const std::vector<IniSection>& sections = doc.Sections();
  for (size_t i = 0; i < sections.size(); ++i) {
    if (!HasLoneSurrogate(sections[i].Name())) continue;
    const std::u16string name = WithoutLoneSurrogates(sections[i].Name());
    for (size_t j = 0; j < sections.size(); ++j)
      if (j != i && core::EqualsIgnoreCase(name, WithoutLoneSurrogates(sections[j].Name())))
        return true;
  }
  return false;
}

// Start-up (load "All"), a later reload of the main form with the options in
// force (so the caption limit applies), then the save at exit.
Round LoadAndSave(std::u16string_view text) {
  IniDocument doc = IniDocument::Parse(std::u16string(text));
  AppSettings settings(kToday);
  JumpList list;
  QuietHost host(list, settings);
  settings::SettingsStore store(doc, settings, host.Host());
  store.LoadAppSetting(settings::LoadRange::All);
  store.ApplyAppSetting(settings::ApplyMode::Accepted, host);
  store.LoadAppSetting(settings::LoadRange::MainForm);
  Round round;
  round.items = Flatten(list);
  round.settings = SettingTexts(settings);
  if (!store.SaveAppSetting(settings::SaveRange::All))
    Fail("a save with a writable file succeeds", "");
  round.savedBytes = core::IniDocumentBytes(doc);
  round.sectionsMergeInUtf8 = SectionsMergeInUtf8(doc);
  return round;
}

std::u16string Decode(std::string_view bytes) {
  return core::DecodeText(bytes, core::DetectTextEncoding(bytes), kAnsiCodePage);
}

std::string SavedFile(const Round& round) {
  return "saved file:\n" + Printable(Decode(round.savedBytes), 3000);
}

// The first line where two saved files differ, with its number.
std::string FirstDifference(const Round& first, const Round& second) {
  const std::vector<std::u16string> a = core::SplitText(Decode(first.savedBytes), u"\r\n");
  const std::vector<std::u16string> b = core::SplitText(Decode(second.savedBytes), u"\r\n");
  size_t line = 0;
  while (line < a.size() && line < b.size() && a[line] == b[line]) ++line;
  auto at = [line](const std::vector<std::u16string>& lines) {
    return line < lines.size() ? "\"" + Printable(lines[line]) + "\"" : std::string("(end)");
  };
  return "line " + std::to_string(line + 1) + "\n  first save:  " + at(a) +
         "\n  second save: " + at(b);
}

// The pieces of a text split after every CR and LF, each with its end.
template <typename Text>
std::vector<Text> LinesWithEnds(const Text& text) {
  std::vector<Text> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::string Hex(std::string_view bytes, size_t limit = 200) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
    out += ' ';
  }
  if (bytes.size() > limit) out += "...";
  return out;
}

void CheckDecoding(std::string_view bytes) {
  const core::TextEncoding encoding = core::DetectTextEncoding(bytes);
  const std::u16string text = core::DecodeText(bytes, encoding, kAnsiCodePage);
  if (encoding == core::TextEncoding::Utf8 || encoding == core::TextEncoding::Ansi) {
    std::string_view body = bytes;
    if (encoding == core::TextEncoding::Utf8 && body.substr(0, 3) == "\xEF\xBB\xBF")
      body.remove_prefix(3);
    const std::vector<std::string_view> byteLines = LinesWithEnds(body);
    const std::vector<std::u16string_view> textLines = LinesWithEnds(std::u16string_view(text));
    if (byteLines.size() != textLines.size())
      Fail("decoding keeps every line end", std::to_string(byteLines.size()) + " lines in, " +
                                                std::to_string(textLines.size()) + " out\n  bytes: " +
                                                Hex(bytes));
    for (size_t i = 0; i < byteLines.size(); ++i) {
      const char16_t end = textLines[i].empty() ? u'\0' : textLines[i].back();
      const char byteEnd = byteLines[i].empty() ? '\0' : byteLines[i].back();
      if ((byteEnd == '\r' || byteEnd == '\n') != (end == u'\r' || end == u'\n') ||
          ((byteEnd == '\r' || byteEnd == '\n') && end != static_cast<char16_t>(byteEnd)))
        Fail("decoding keeps every line end", "line " + std::to_string(i + 1) + "\n  bytes: " +
                                                  Hex(byteLines[i]) + "\n  text: \"" +
                                                  Printable(textLines[i]) + "\"");
      if (encoding == core::TextEncoding::Utf8 && core::IsValidUtf8(byteLines[i]) &&
          textLines[i] != core::Utf8ToUtf16(byteLines[i]))
        Fail("a UTF-8 line reads as that UTF-8 among any other lines",
             "line " + std::to_string(i + 1) + "\n  bytes: " + Hex(byteLines[i]) +
                 "\n  text: \"" + Printable(textLines[i]) + "\"");
    }
  }

  const std::optional<std::string> rewrite = core::Utf8RewriteOf(bytes, kAnsiCodePage);
  if (!rewrite) {
    std::string_view body = bytes;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    if (encoding != core::TextEncoding::Utf8 || !core::IsValidUtf8(body) ||
        core::Utf16ToUtf8(text) != body)
      Fail("bytes left as they are are UTF-8 and decode to what encodes back to them",
           "bytes: " + Hex(bytes));
    return;
  }
  if (rewrite->substr(0, 3) != "\xEF\xBB\xBF" || !core::IsValidUtf8(*rewrite) ||
      core::NeedsUtf8Rewrite(*rewrite))
    Fail("a rewrite is UTF-8 with byte-order mark and final", "rewrite: " + Hex(*rewrite));
  const std::u16string again =
      core::DecodeText(*rewrite, core::DetectTextEncoding(*rewrite), kAnsiCodePage);
  if (again != WithoutLoneSurrogates(text))
    ExpectEqual("a rewrite decodes to the text the original decoded to", WithoutLoneSurrogates(text),
                again, "bytes: " + Hex(bytes));
}

std::filesystem::path ConversionFolder() {
  namespace fs = std::filesystem;
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  return base / ("pathorama_fuzz_settings_" + std::to_string(getpid()));
}

// The conversion on disk: the copy comes first and holds the bytes as they
// were. A folder of this process's own in memory where there is one, as a
// run does this for every input.
void CheckConversion(std::string_view bytes) {
  namespace fs = std::filesystem;
  static const fs::path folder = [] {
    fs::create_directories(ConversionFolder());
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(ConversionFolder(), ignored);
    });
    return ConversionFolder();
  }();
  const fs::path file = folder / "pathorama.ini";
  const fs::path copy = folder / "pathorama.ini.original-20261210-123456";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  auto slurp = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const settings::SettingsFileConversion conversion = settings::ConvertSettingsFileToUtf8(
      core::Utf8ToUtf16(file.string()), kAnsiCodePage, {{2026, 12, 10}, 12, 34, 56});
  const std::optional<std::string> rewrite = core::Utf8RewriteOf(bytes, kAnsiCodePage);
  if (conversion.needed != rewrite.has_value())
    Fail("the conversion rewrites exactly what needs it", "bytes: " + Hex(bytes));
  if (rewrite) {
    if (!conversion.Converted())
      Fail("a conversion in a writable folder succeeds",
           core::Utf16ToUtf8(core::SaveResultText(conversion.rewrite)));
    if (slurp(copy) != bytes) Fail("the conversion keeps the original bytes", "bytes: " + Hex(bytes));
    if (slurp(file) != *rewrite) Fail("the converted file is the rewrite", "bytes: " + Hex(bytes));
  } else {
    if (fs::exists(copy)) Fail("no copy where nothing was converted", "bytes: " + Hex(bytes));
    if (slurp(file) != bytes) Fail("a file that needs no rewrite is left alone", "bytes: " + Hex(bytes));
  }
  std::error_code ignored;
  fs::remove(copy, ignored);
}

}  // namespace
}  // namespace pathorama::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pathorama;
  using namespace pathorama::fuzz;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckDecoding(bytes);
  CheckConversion(bytes);
  const Round first = LoadAndSave(Decode(bytes));

  if (core::DetectTextEncoding(first.savedBytes) != core::TextEncoding::Utf8)
    Fail("a saved settings file reads back as UTF-8", SavedFile(first));
  const Round second = LoadAndSave(Decode(first.savedBytes));

  const size_t common = std::min(first.items.size(), second.items.size());
  for (size_t i = 0; i < common; ++i) {
    if (first.items[i] != second.items[i])
      Fail("every loaded item survives a save",
           "item " + std::to_string(i) + "\n  loaded:   " + Describe(first.items[i]) +
               "\n  reloaded: " + Describe(second.items[i]) + "\n" + SavedFile(first));
  }
  if (first.items.size() != second.items.size())
    Fail("every loaded item survives a save",
         std::to_string(first.items.size()) + " items loaded, " +
             std::to_string(second.items.size()) + " after the save\n" + SavedFile(first));

  for (size_t i = 0; i < first.settings.size(); ++i)
    if (first.settings[i] != second.settings[i])
      ExpectEqual("every option reads back as saved", first.settings[i], second.settings[i],
                  SavedFile(first));

  if (first.sectionsMergeInUtf8) {
    const Round third = LoadAndSave(Decode(second.savedBytes));
    if (second.savedBytes != third.savedBytes)
      Fail("saving a saved file gives the same bytes once alike sections are one",
           FirstDifference(second, third) + "\n" + SavedFile(second));
  } else if (first.savedBytes != second.savedBytes) {
    Fail("saving a saved file gives the same bytes",
         FirstDifference(first, second) + "\n" + SavedFile(first));
  }
  return 0;
}
