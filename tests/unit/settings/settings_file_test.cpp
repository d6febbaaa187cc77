#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/text.h"
#include "unit/support/scratch_folder.h"

namespace pathorama::settings {
namespace {

namespace fs = std::filesystem;
using std::string_literals::operator""s;
using SettingsFile = test_support::ScratchFolderTest;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(SettingsFile, OpeningJudgesWhatTheFileHolds) {
  using State = SettingsFileState;
  struct Case {
    const char* name;
    std::string bytes;
    State state;
    core::TextEncoding encoding;
  };
  const Case cases[] = {
      {"empty", "", State::Readable, core::TextEncoding::Utf8},
      {"only a byte-order mark and line ends", "\xEF\xBB\xBF\r\n\r\n", State::Readable,
       core::TextEncoding::Utf8},
      {"zero bytes left by a power loss", std::string(4096, '\0'), State::Readable,
       core::TextEncoding::Utf16LE},
      {"options", "[Option]\r\nRandomLength=9\r\n", State::Readable, core::TextEncoding::Utf8},
      {"section names without regard to case", "[pathmenu]\r\nmenu1=A\r\n", State::Readable,
       core::TextEncoding::Utf8},
      {"only the legacy jump list", "[DirMenu]\r\nmenu1=A\r\n", State::Readable,
       core::TextEncoding::Utf8},
      {"UTF-16LE without mark", "[\0M\0a\0i\0n\0]\0\r\0\n\0V\0e\0r\0=\0001\0"s, State::Readable,
       core::TextEncoding::Utf16LE},
      {"GBK", "[PathMenu]\r\nmenu1=\xD6\xD0\xCE\xC4\r\n", State::Readable,
       core::TextEncoding::Ansi},
      {"text without sections", "Docs=D:\\Docs\r\n", State::Unrecognised, core::TextEncoding::Utf8},
      {"only sections of another program", "[Window]\r\nLeft=10\r\n", State::Unrecognised,
       core::TextEncoding::Utf8},
      {"binary", "\x89PNG\r\n\x1A\n\x01\x02\x03\xFE", State::Unrecognised,
       core::TextEncoding::Ansi},
  };
  const fs::path file = dir_ / "pathorama.ini";
  for (const Case& c : cases) {
    Spit(file, c.bytes);
    OpenedSettingsFile opened = OpenSettingsFile(Path("pathorama.ini"), 936);
    EXPECT_EQ(opened.state, c.state) << c.name;
    EXPECT_EQ(opened.status, core::FileStatus::kOk) << c.name;
    EXPECT_EQ(opened.encoding, c.encoding) << c.name;
    // Only a readable file's content is used: an unrecognised one is not
    // mixed into the new file.
    if (c.state == State::Unrecognised) {
      EXPECT_TRUE(opened.document.Sections().empty()) << c.name;
    }
    if (c.state == State::Readable && c.bytes.find('[') != std::string::npos) {
      EXPECT_TRUE(HasKnownSection(opened.document)) << c.name;
    }
  }
  Spit(file, "[PathMenu]\r\nmenu1=\xD6\xD0\xCE\xC4\r\n");
  EXPECT_EQ(
      OpenSettingsFile(Path("pathorama.ini"), 936).document.ReadString(u"PathMenu", u"menu1", u""),
      u"中文");
}

TEST_F(SettingsFile, AMissingOrUnreadableFileIsToldApart) {
  OpenedSettingsFile missing = OpenSettingsFile(Path("missing.ini"), 936);
  EXPECT_EQ(missing.state, SettingsFileState::Missing);
  EXPECT_EQ(missing.status, core::FileStatus::kNotFound);

  Spit(dir_ / "huge.ini", "[Option]\r\n");
  fs::resize_file(dir_ / "huge.ini", core::kMaxFileBytes + 1);  // sparse: costs no disk
  OpenedSettingsFile huge = OpenSettingsFile(Path("huge.ini"), 936);
  EXPECT_EQ(huge.state, SettingsFileState::Unreadable);
  EXPECT_EQ(huge.status, core::FileStatus::kTooLarge);
  EXPECT_TRUE(huge.document.Sections().empty());

  fs::create_directory(dir_ / "folder.ini");
  EXPECT_EQ(OpenSettingsFile(Path("folder.ini"), 936).state, SettingsFileState::Unreadable);
}

TEST(KeptAsideFilePath, NamesTheFileAfterTheTimeAndTheAttempt) {
  struct Case {
    LocalTimestamp at;
    int attempt;
    std::u16string path;
  };
  const Case cases[] = {
      {{{2026, 12, 10}, 12, 34, 56}, 1, u"C:\\P\\pathorama.ini.unreadable-20261210-123456"},
      {{{2026, 1, 2}, 3, 4, 5}, 1, u"C:\\P\\pathorama.ini.unreadable-20260102-030405"},
      {{{987, 1, 2}, 0, 0, 0}, 2, u"C:\\P\\pathorama.ini.unreadable-09870102-000000-2"},
      {{{2026, 12, 10}, 23, 59, 59}, 17, u"C:\\P\\pathorama.ini.unreadable-20261210-235959-17"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeptAsideFilePath(u"C:\\P\\pathorama.ini", c.at, c.attempt), c.path)
        << core::Utf16ToUtf8(c.path);
  EXPECT_EQ(KeptAsideFilePath(u"C:\\P\\pathorama.ini", {{2026, 12, 10}, 12, 34, 56}, 3,
                              KeptAsideReason::Original),
            u"C:\\P\\pathorama.ini.original-20261210-123456-3");
}

TEST_F(SettingsFile, KeepingAsideNeverReplacesAFileKeptBefore) {
  const LocalTimestamp at{{2026, 12, 10}, 12, 34, 56};
  const fs::path file = dir_ / "pathorama.ini";
  Spit(file, "first");
  KeptAside first = KeepSettingsFileAside(Path("pathorama.ini"), at);
  ASSERT_EQ(first.status, core::FileStatus::kOk);
  EXPECT_EQ(first.path, Path("pathorama.ini.unreadable-20261210-123456"));
  EXPECT_FALSE(fs::exists(file));

  // The same second again (a second start, a clock set back).
  Spit(file, "second");
  KeptAside second = KeepSettingsFileAside(Path("pathorama.ini"), at);
  ASSERT_EQ(second.status, core::FileStatus::kOk);
  EXPECT_EQ(second.path, Path("pathorama.ini.unreadable-20261210-123456-2"));
  EXPECT_EQ(Slurp(dir_ / "pathorama.ini.unreadable-20261210-123456"), "first");
  EXPECT_EQ(Slurp(dir_ / "pathorama.ini.unreadable-20261210-123456-2"), "second");
  EXPECT_FALSE(fs::exists(file));

  KeptAside missing = KeepSettingsFileAside(Path("pathorama.ini"), at);
  EXPECT_EQ(missing.status, core::FileStatus::kNotFound);
  EXPECT_TRUE(missing.path.empty());
}

// "报告" in UTF-8 and in GBK.
constexpr const char* kReportUtf8 = "\xE6\x8A\xA5\xE5\x91\x8A";
constexpr const char* kReportGbk = "\xB1\xA8\xB8\xE6";

// A file that is not UTF-8 throughout is rewritten at start-up, but never
// before a copy of its bytes as they were stands beside it: were the
// encoding guessed wrong, nothing would be lost.
TEST_F(SettingsFile, ConversionKeepsACopyOfTheOriginalFirst) {
  const std::string utf8 = "[PathMenu]\r\nmenu1="s + kReportUtf8 + "\r\npath1=D:\\" +
                           kReportUtf8 + "\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    core::TextEncoding encoding;
    bool rewritten;
  };
  const Case cases[] = {
      {"GBK", "[PathMenu]\r\nmenu1="s + kReportGbk + "\r\npath1=D:\\" + kReportGbk + "\r\n",
       core::TextEncoding::Ansi, true},
      {"UTF-16LE", "\xFF\xFE[\0P\0a\0t\0h\0M\0e\0n\0u\0]\0\r\0\n\0m\0e\0n\0u\0001\0=\0\xA5\x62\x4A\x54\r\0\n\0"
                   "p\0a\0t\0h\0001\0=\0D\0:\0\\\0\xA5\x62\x4A\x54\r\0\n\0"s,
       core::TextEncoding::Utf16LE, true},
      // A script appended the path in GBK: the UTF-8 line stays "报告".
      {"UTF-8 with a GBK line", "[PathMenu]\r\nmenu1="s + kReportUtf8 + "\r\npath1=D:\\" + kReportGbk + "\r\n",
       core::TextEncoding::Utf8, true},
      {"UTF-8 with mark and a GBK line", "\xEF\xBB\xBF[PathMenu]\r\nmenu1="s + kReportUtf8 + "\r\npath1=D:\\" + kReportGbk + "\r\n",
       core::TextEncoding::Utf8, true},
      {"UTF-8", utf8, core::TextEncoding::Utf8, false},
      {"UTF-8 with mark", "\xEF\xBB\xBF" + utf8, core::TextEncoding::Utf8, false},
  };
  const LocalTimestamp at{{2026, 12, 10}, 12, 34, 56};
  int folder = 0;
  for (const Case& c : cases) {
    const fs::path dir = dir_ / std::to_string(++folder);
    fs::create_directory(dir);
    const std::u16string path = AsText(dir / "pathorama.ini");
    Spit(dir / "pathorama.ini", c.bytes);

    OpenedSettingsFile opened = OpenSettingsFile(path, 936);
    ASSERT_EQ(opened.state, SettingsFileState::Readable) << c.name;
    EXPECT_EQ(opened.encoding, c.encoding) << c.name;
    EXPECT_EQ(opened.needsRewrite, c.rewritten) << c.name;
    // What the program works with is right before any rewrite.
    EXPECT_EQ(opened.document.ReadString(u"PathMenu", u"menu1", u""), u"报告") << c.name;
    EXPECT_EQ(opened.document.ReadString(u"PathMenu", u"path1", u""), u"D:\\报告") << c.name;

    SettingsFileConversion conversion = ConvertSettingsFileToUtf8(path, 936, at);
    EXPECT_EQ(conversion.needed, c.rewritten) << c.name;
    EXPECT_EQ(conversion.Converted(), c.rewritten) << c.name;
    EXPECT_EQ(conversion.encoding, c.encoding) << c.name;
    if (c.rewritten) {
      EXPECT_EQ(conversion.original.path, AsText(dir / "pathorama.ini.original-20261210-123456"))
          << c.name;
      EXPECT_EQ(Slurp(dir / "pathorama.ini.original-20261210-123456"), c.bytes) << c.name;
      EXPECT_EQ(Slurp(dir / "pathorama.ini"), "\xEF\xBB\xBF" + utf8) << c.name;
    } else {
      EXPECT_EQ(Slurp(dir / "pathorama.ini"), c.bytes) << c.name;
      EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << c.name;
    }
    // Once is enough: the rewritten file needs nothing more.
    EXPECT_FALSE(OpenSettingsFile(path, 936).needsRewrite) << c.name;
    EXPECT_FALSE(ConvertSettingsFileToUtf8(path, 936, at).needed) << c.name;
  }

  SettingsFileConversion missing = ConvertSettingsFileToUtf8(Path("missing.ini"), 936, at);
  EXPECT_EQ(missing.readStatus, core::FileStatus::kNotFound);
  EXPECT_FALSE(missing.needed);
  EXPECT_FALSE(fs::exists(dir_ / "missing.ini"));
}

// A read-only file is read in its own encoding and left as it is; the copy
// is there all the same, and a second start makes a second one.
TEST_F(SettingsFile, AFileThatCannotBeRewrittenIsLeftAsItIs) {
  const fs::path file = dir_ / "pathorama.ini";
  const std::string gbk = "[PathMenu]\r\nmenu1="s + kReportGbk + "\r\n";
  Spit(file, gbk);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const LocalTimestamp at{{2026, 12, 10}, 12, 34, 56};
  for (const char* copy : {"pathorama.ini.original-20261210-123456",
                           "pathorama.ini.original-20261210-123456-2"}) {
    SettingsFileConversion conversion = ConvertSettingsFileToUtf8(Path("pathorama.ini"), 936, at);
    EXPECT_TRUE(conversion.needed);
    EXPECT_FALSE(conversion.Converted());
    EXPECT_EQ(conversion.rewrite.status, core::FileStatus::kReadOnly);
    EXPECT_EQ(conversion.original.path, Path(copy));
    EXPECT_EQ(Slurp(dir_ / copy), gbk);
    EXPECT_EQ(Slurp(file), gbk);
  }
  EXPECT_EQ(OpenSettingsFile(Path("pathorama.ini"), 936)
                .document.ReadString(u"PathMenu", u"menu1", u""),
            u"报告");

  // Had no copy been made at start, the first save would make one first.
  KeptAside beforeSave = KeepCopyBeforeSave(Path("pathorama.ini"), at);
  EXPECT_EQ(beforeSave.status, core::FileStatus::kOk);
  EXPECT_EQ(beforeSave.path, Path("pathorama.ini.original-20261210-123456-3"));
  EXPECT_EQ(Slurp(dir_ / "pathorama.ini.original-20261210-123456-3"), gbk);
  KeptAside gone = KeepCopyBeforeSave(Path("missing.ini"), at);
  EXPECT_EQ(gone.status, core::FileStatus::kOk);
  EXPECT_TRUE(gone.path.empty());
}

}  // namespace
}  // namespace pathorama::settings
