#include "core/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/text.h"
#include "unit/support/scratch_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>

#include <csignal>
#endif

namespace pathorama::core {
namespace {

namespace fs = std::filesystem;
using std::string_literals::operator""s;

std::u16string U16(const fs::path& path) { return test_support::ScratchFolderTest::AsText(path); }

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

using FileIo = test_support::ScratchFolderTest;

TEST_F(FileIo, SaveReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  fs::path ini = dir_ / "设置.ini";
  ASSERT_EQ(SaveFileSafely(U16(ini), std::string(10000, 'x')), FileStatus::kOk);
  ASSERT_EQ(SaveFileSafely(U16(ini), "short\0tail"s), FileStatus::kOk);
  FileBytes file = ReadFileBytes(U16(ini));
  ASSERT_EQ(file.status, FileStatus::kOk);
  EXPECT_EQ(file.bytes, "short\0tail"s);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  ASSERT_EQ(SaveFileSafely(U16(ini), ""), FileStatus::kOk);
  EXPECT_EQ(fs::file_size(ini), 0u);
}

// The files in the scratch folder, by name.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(TemporaryFiles, EachSaveHasANameOfItsOwnThatCleanUpRecognises) {
  EXPECT_EQ(TemporaryFilePath(u"C:\\P\\p.ini", 4242, 7, 0x00C0FFEE),
            u"C:\\P\\p.ini.4242-7-00c0ffee.tmp");
  EXPECT_NE(TemporaryFilePath(u"p.ini", 1, 1, 5), TemporaryFilePath(u"p.ini", 1, 2, 5));
  EXPECT_NE(TemporaryFilePath(u"p.ini", 1, 1, 5), TemporaryFilePath(u"p.ini", 2, 1, 5));
  EXPECT_NE(TemporaryFilePath(u"p.ini", 1, 1, 5), TemporaryFilePath(u"p.ini", 1, 1, 6));
  struct Case {
    const char16_t* name;
    bool temporary;
  };
  const Case cases[] = {
      {u"p.ini.4242-7-00c0ffee.tmp", true},
      {u"P.INI.1-2-ABCDEF01.TMP", true},  // Windows names ignore case
      {u"p.ini.tmp", true},               // the fixed name of earlier releases
      {u"p.ini", false},
      {u"p.ini.original-20261210-123456", false},
      {u"p.ini.unreadable-20261210-123456", false},
      {u"q.ini.1-2-00000000.tmp", false},
      {u"p.ini.1-2-0000000.tmp", false},    // seven hex digits
      {u"p.ini.1-2-0000000g.tmp", false},
      {u"p.ini.1-00000000.tmp", false},
      {u"p.ini.x-2-00000000.tmp", false},
      {u"p.ini.1-2-00000000.tmp.tmp", false},
      {u"p.ini1-2-00000000.tmp", false},
      {u"p.ini.backup.tmp", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsTemporaryFileOf(u"p.ini", c.name), c.temporary) << Utf16ToUtf8(c.name);
  // What a save makes is what clean-up looks for.
  EXPECT_TRUE(IsTemporaryFileOf(u"设置.ini", TemporaryFilePath(u"设置.ini", 4294967295u, 4294967295u, 0xFFFFFFFF)));
}

TEST_F(FileIo, TemporaryFilesLeftByCrashesGoOnlyWhenOld) {
  // A crash between writing a temporary file and the move leaves both; a
  // young temporary file may be another program's save in progress.
  fs::path ini = dir_ / "p.ini";
  Spit(ini, "old");
  const auto dayAndHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(25);
  const std::string stale[] = {"p.ini.tmp", "p.ini.77-3-0badf00d.tmp"};
  const std::string kept[] = {"p.ini.78-1-00000001.tmp",       // young: maybe a save in progress
                              "q.ini.77-4-0badf00d.tmp",       // another file's
                              "p.ini.original-20261210-123456"};  // not a temporary file
  for (const std::string& name : stale) {
    Spit(dir_ / name, std::string(5000, '?'));
    fs::last_write_time(dir_ / name, dayAndHourAgo);
    fs::permissions(dir_ / name, fs::perms::owner_read);  // read-only all the same
  }
  for (const std::string& name : kept) Spit(dir_ / name, "x");
  fs::last_write_time(dir_ / "q.ini.77-4-0badf00d.tmp", dayAndHourAgo);
  // A folder with a temporary file's name is not the save's to remove.
  fs::create_directory(dir_ / "p.ini.79-1-00000002.tmp");
  std::error_code ignored;  // a folder's time cannot be set everywhere
  fs::last_write_time(dir_ / "p.ini.79-1-00000002.tmp", dayAndHourAgo, ignored);

  ASSERT_EQ(SaveFileSafely(U16(ini), "new"), FileStatus::kOk);
  EXPECT_EQ(Slurp(ini), "new");
  EXPECT_EQ(FilesIn(dir_), (std::vector<std::string>{"p.ini", "p.ini.78-1-00000001.tmp",
                                                     "p.ini.79-1-00000002.tmp",
                                                     "p.ini.original-20261210-123456",
                                                     "q.ini.77-4-0badf00d.tmp"}));
}

TEST_F(FileIo, AFolderNamedLikeATemporaryFileDoesNotBlockSaving) {
  // Earlier releases saved through the one name "<target>.tmp": a folder of
  // that name stopped every save.
  fs::path ini = dir_ / "p.ini";
  Spit(ini, "old");
  fs::create_directory(dir_ / "p.ini.tmp");
  for (const char* content : {"first", "second"}) {
    SaveResult saved = SaveFileSafely(U16(ini), content);
    EXPECT_TRUE(saved.Ok()) << Utf16ToUtf8(SaveResultText(saved));
    EXPECT_EQ(Slurp(ini), content);
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "p.ini.tmp"));
  EXPECT_EQ(FilesIn(dir_), (std::vector<std::string>{"p.ini", "p.ini.tmp"}));
}

TEST_F(FileIo, FailuresAreReportedAndLeaveTheTargetAlone) {
  fs::path ini = dir_ / "p.ini";
  Spit(ini, "old");
  fs::permissions(ini, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  SaveResult readOnly = SaveFileSafely(U16(ini), "new");
  EXPECT_EQ(readOnly.status, FileStatus::kReadOnly);
  EXPECT_EQ(readOnly.step, SaveStep::kCheckTarget);
  EXPECT_EQ(Slurp(ini), "old");
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"p.ini"});
  // The caller still has its data: clearing the attribute lets the next save through.
  ASSERT_EQ(ClearReadOnly(U16(ini)), FileStatus::kOk);
  EXPECT_EQ(SaveFileSafely(U16(ini), "new"), FileStatus::kOk);
  EXPECT_EQ(Slurp(ini), "new");

  EXPECT_EQ(ClearReadOnly(U16(dir_ / "missing.ini")), FileStatus::kOk);
  SaveResult noFolder = SaveFileSafely(U16(dir_ / "no folder" / "p.ini"), "x");
  EXPECT_EQ(noFolder.status, FileStatus::kNotFound);
  EXPECT_EQ(noFolder.step, SaveStep::kCreateTemporary);
  // The message says which step failed, not only "no such file".
  EXPECT_EQ(SaveResultText(noFolder), u"creating the temporary file failed: no such file");
  EXPECT_FALSE(fs::exists(dir_ / "no folder"));
  fs::create_directory(dir_ / "a folder.ini");
  SaveResult folder = SaveFileSafely(U16(dir_ / "a folder.ini"), "x");
  EXPECT_EQ(folder.status, FileStatus::kFailed);
  EXPECT_EQ(folder.step, SaveStep::kCheckTarget);
  EXPECT_TRUE(fs::is_directory(dir_ / "a folder.ini"));
  EXPECT_EQ(SaveResultText({}), u"ok");

  FileBytes missing = ReadFileBytes(U16(dir_ / "missing.ini"));
  EXPECT_EQ(missing.status, FileStatus::kNotFound);
  EXPECT_TRUE(missing.bytes.empty());
  EXPECT_FALSE(FileExists(U16(dir_ / "missing.ini")));
  EXPECT_FALSE(FileExists(U16(dir_ / "a folder.ini")));
  EXPECT_TRUE(FileExists(U16(ini)));
}

#ifdef _WIN32
// Under Wine: the Unix path of a Windows path, empty elsewhere.
std::wstring UnixPathUnderWine(const fs::path& path) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
  char* name = unixName ? unixName(path.wstring().c_str()) : nullptr;
  if (!name) return {};
  std::wstring unix = fs::path(std::string(name)).wstring();
  HeapFree(GetProcessHeap(), 0, name);
  return unix;
}

// Under Wine: runs a Unix shell script, whose last argument names the file
// it writes its one-line answer to, and returns that line once it is there
// (empty after 30 s, or off Wine). Wine starts ELF programs but can neither
// wait for them nor read their exit code.
std::string UnixShellAnswer(std::wstring script, std::vector<std::wstring> args) {
  const fs::path answer = fs::temp_directory_path() /
                          ("pathorama_shell_answer_" + std::to_string(std::random_device()()));
  args.push_back(UnixPathUnderWine(answer));
  for (const std::wstring& arg : args)
    if (arg.empty()) return {};
  std::wstring command = L"sh -c \"";
  for (wchar_t c : script) command += c == L'"' ? std::wstring(L"\\\"") : std::wstring(1, c);
  command += L"\" sh";
  for (const std::wstring& arg : args) command += L" \"" + arg + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(L"Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return {};
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  for (int i = 0; i < 3000; ++i) {
    const std::string line = Slurp(answer);
    if (!line.empty() && line.back() == '\n') {
      fs::remove(answer);
      return line.substr(0, line.size() - 1);
    }
    Sleep(10);
  }
  return {};
}
#endif

// Makes `link` a symbolic link to `target` (relative to the link's folder
// unless absolute). False where the system makes none: Windows without the
// right to, and Wine, whose CreateSymbolicLinkW makes nothing; under Wine
// the Unix "ln" makes one instead, which Wine shows as a plain file.
bool MakeSymlink(const fs::path& target, const fs::path& link) {
  std::error_code error;
  fs::create_symlink(target, link, error);
  if (!error && fs::is_symlink(fs::symlink_status(link))) return true;
#ifdef _WIN32
  return UnixShellAnswer(L"ln -s \"$1\" \"$2\"; echo $? > \"$3\"",
                         {target.generic_wstring(), UnixPathUnderWine(link)}) == "0";
#else
  return false;
#endif
}

// Whether `link` is still a link: natively, or under Wine on the Unix side,
// which Windows calls do not show.
bool IsSymlink(const fs::path& link) {
  if (fs::is_symlink(fs::symlink_status(link))) return true;
#ifdef _WIN32
  return UnixShellAnswer(L"if test -L \"$1\"; then echo yes; else echo no; fi > \"$2\"",
                         {UnixPathUnderWine(link)}) == "yes";
#else
  return false;
#endif
}

// A settings file that is a link (to keep it in a synchronised folder, say)
// stays a link: the file it points at gets the new content. Replacing the
// link by a file would leave the real file with the old content.
TEST_F(FileIo, ASaveThroughASymbolicLinkWritesTheFileItPointsAt) {
  fs::create_directories(dir_ / "real");
  fs::create_directories(dir_ / "app");
  Spit(dir_ / "real" / "p.ini", "old");
  const fs::path link = dir_ / "app" / "p.ini";
  if (!MakeSymlink(fs::path("..") / "real" / "p.ini", link))
    GTEST_SKIP() << "this system makes no symbolic links here";
  ASSERT_TRUE(IsSymlink(link));

  SaveResult saved = SaveFileSafely(U16(link), "new");
  ASSERT_TRUE(saved.Ok()) << Utf16ToUtf8(SaveResultText(saved));
  EXPECT_TRUE(IsSymlink(link));
  EXPECT_EQ(Slurp(dir_ / "real" / "p.ini"), "new");
  EXPECT_EQ(Slurp(link), "new");
  EXPECT_EQ(FilesIn(dir_ / "app"), std::vector<std::string>{"p.ini"});
  EXPECT_EQ(FilesIn(dir_ / "real"), std::vector<std::string>{"p.ini"});

  // A link to a link, and a link whose file is gone (the save creates it).
  const fs::path second = dir_ / "p.ini";
  ASSERT_TRUE(MakeSymlink(fs::path("app") / "p.ini", second));
  ASSERT_TRUE(SaveFileSafely(U16(second), "newer").Ok());
  EXPECT_TRUE(IsSymlink(second));
  EXPECT_TRUE(IsSymlink(link));
  EXPECT_EQ(Slurp(dir_ / "real" / "p.ini"), "newer");
#ifndef _WIN32
  // Natively only: Windows cannot open a link whose file is gone.
  fs::remove(dir_ / "real" / "p.ini");
  ASSERT_TRUE(SaveFileSafely(U16(link), "again").Ok());
  EXPECT_TRUE(IsSymlink(link));
  EXPECT_EQ(Slurp(dir_ / "real" / "p.ini"), "again");

  // Links in a circle lead nowhere: the save says so and writes nothing.
  ASSERT_TRUE(MakeSymlink("loop-b.ini", dir_ / "loop-a.ini"));
  ASSERT_TRUE(MakeSymlink("loop-a.ini", dir_ / "loop-b.ini"));
  SaveResult loop = SaveFileSafely(U16(dir_ / "loop-a.ini"), "x");
  EXPECT_EQ(loop.step, SaveStep::kCheckTarget) << Utf16ToUtf8(SaveResultText(loop));
  EXPECT_TRUE(IsSymlink(dir_ / "loop-a.ini"));
#endif
}

// Where a write fails, the failure names that step. The file size limit
// makes the write itself fail natively; the target keeps its content.
#ifndef _WIN32
TEST_F(FileIo, AFailedWriteIsReportedAsSuch) {
  fs::path ini = dir_ / "p.ini";
  Spit(ini, "old");
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 16;
  auto previous = signal(SIGXFSZ, SIG_IGN);  // an error from write() instead of a signal
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  SaveResult result = SaveFileSafely(U16(ini), std::string(1000, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(result.status, FileStatus::kTooLarge);
  EXPECT_EQ(result.step, SaveStep::kWrite);
  EXPECT_EQ(SaveResultText(result), u"writing the temporary file failed: the file is too large");
  EXPECT_EQ(Slurp(ini), "old");
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"p.ini"});
}
#endif

TEST_F(FileIo, RenamingWithoutReplaceLeavesAnExistingFileAlone) {
  Spit(dir_ / "a.ini", "a");
  Spit(dir_ / "taken", "taken");
  EXPECT_EQ(RenameFileNoReplace(U16(dir_ / "a.ini"), U16(dir_ / "taken")),
            FileStatus::kAlreadyExists);
  EXPECT_EQ(Slurp(dir_ / "a.ini"), "a");
  EXPECT_EQ(Slurp(dir_ / "taken"), "taken");
  ASSERT_EQ(RenameFileNoReplace(U16(dir_ / "a.ini"), U16(dir_ / "新.ini")), FileStatus::kOk);
  EXPECT_FALSE(fs::exists(dir_ / "a.ini"));
  EXPECT_EQ(Slurp(dir_ / "新.ini"), "a");
  EXPECT_EQ(RenameFileNoReplace(U16(dir_ / "a.ini"), U16(dir_ / "b.ini")), FileStatus::kNotFound);
  EXPECT_FALSE(fs::exists(dir_ / "b.ini"));
}

TEST_F(FileIo, AFileBeyondTheCapIsNotRead) {
  fs::path huge = dir_ / "huge.ini";
  Spit(huge, "");
  fs::resize_file(huge, kMaxFileBytes + 1);  // sparse: costs no disk
  FileBytes file = ReadFileBytes(U16(huge));
  EXPECT_EQ(file.status, FileStatus::kTooLarge);
  EXPECT_TRUE(file.bytes.empty());
}

#ifdef _WIN32
TEST_F(FileIo, ALockedFileIsReportedAndTheNextSaveSucceeds) {
  fs::path ini = dir_ / "p.ini";
  Spit(ini, "old");
  HANDLE lock = CreateFileW(ini.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  SaveResult saved = SaveFileSafely(U16(ini), "new");
  EXPECT_TRUE(saved.status == FileStatus::kLocked || saved.status == FileStatus::kAccessDenied)
      << Utf16ToUtf8(SaveResultText(saved));
  EXPECT_EQ(saved.step, SaveStep::kReplace) << Utf16ToUtf8(SaveResultText(saved));
  CloseHandle(lock);
  EXPECT_EQ(Slurp(ini), "old");
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"p.ini"});
  EXPECT_EQ(SaveFileSafely(U16(ini), "new"), FileStatus::kOk);
  EXPECT_EQ(Slurp(ini), "new");
}
#endif

TEST_F(FileIo, IniDocumentsAreSavedAsUtf8WithMark) {
  IniDocument doc;
  doc.Write(u"PathMenu", u"menu1", u"文档(&D)");
  fs::path ini = dir_ / "p.ini";
  ASSERT_EQ(SaveIniDocument(U16(ini), doc), FileStatus::kOk);
  EXPECT_EQ(Slurp(ini), "\xEF\xBB\xBF[PathMenu]\r\nmenu1=\xE6\x96\x87\xE6\xA1\xA3(&D)\r\n");
  LoadedIni back = LoadIniDocument(U16(ini), 936);
  ASSERT_EQ(back.status, FileStatus::kOk);
  EXPECT_EQ(back.encoding, TextEncoding::Utf8);
  EXPECT_EQ(back.document.Serialize(), doc.Serialize());
}

TEST(Utf8Rewrite, AnsiUtf16AndForeignLinesAreRewrittenAsUtf8WithMark) {
  // "orphan" stands before any section: the INI reader would drop it, the
  // rewrite must not.
  const std::string utf8Text = "orphan\r\n[PathMenu]\r\nmenu1=\xE4\xB8\xAD\xE6\x96\x87(&A)\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::string> rewrite;
  };
  const Case cases[] = {
      {"GBK", "orphan\r\n[PathMenu]\r\nmenu1=\xD6\xD0\xCE\xC4(&A)\r\n", "\xEF\xBB\xBF" + utf8Text},
      {"UTF-16LE",
       "\xFF\xFEo\0r\0p\0h\0a\0n\0\r\0\n\0[\0P\0a\0t\0h\0M\0e\0n\0u\0]\0\r\0\n\0"
       "m\0e\0n\0u\0001\0=\0\x2D\x4E\x87\x65(\0&\0A\0)\0\r\0\n\0"s,
       "\xEF\xBB\xBF" + utf8Text},
      {"UTF-16LE without mark",
       "o\0r\0p\0h\0a\0n\0\r\0\n\0[\0P\0a\0t\0h\0M\0e\0n\0u\0]\0\r\0\n\0"
       "m\0e\0n\0u\0001\0=\0\x2D\x4E\x87\x65(\0&\0A\0)\0\r\0\n\0"s,
       "\xEF\xBB\xBF" + utf8Text},
      {"UTF-16BE without mark",
       "\0o\0r\0p\0h\0a\0n\0\r\0\n\0[\0P\0a\0t\0h\0M\0e\0n\0u\0]\0\r\0\n"
       "\0m\0e\0n\0u\0001\0=\x4E\x2D\x65\x87\0(\0&\0A\0)\0\r\0\n"s,
       "\xEF\xBB\xBF" + utf8Text},
      {"UTF-16BE",
       "\xFE\xFF\0o\0r\0p\0h\0a\0n\0\r\0\n\0[\0P\0a\0t\0h\0M\0e\0n\0u\0]\0\r\0\n"
       "\0m\0e\0n\0u\0001\0=\x4E\x2D\x65\x87\0(\0&\0A\0)\0\r\0\n"s,
       "\xEF\xBB\xBF" + utf8Text},
      {"UTF-8 without mark", utf8Text, std::nullopt},
      {"UTF-8 with mark", "\xEF\xBB\xBF" + utf8Text, std::nullopt},
      // One line a script appended in GBK: that line becomes UTF-8, the
      // others stay as they were.
      {"UTF-8 with a GBK line", utf8Text + "path1=D:\\\xB1\xA8\xB8\xE6\r\n",
       "\xEF\xBB\xBF" + utf8Text + "path1=D:\\\xE6\x8A\xA5\xE5\x91\x8A\r\n"},
      {"UTF-8 with mark and a GBK line", "\xEF\xBB\xBF" + utf8Text + "path1=\xB1\xA8\xB8\xE6",
       "\xEF\xBB\xBF" + utf8Text + "path1=\xE6\x8A\xA5\xE5\x91\x8A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8RewriteOf(c.bytes, 936), c.rewrite) << c.name;
    EXPECT_EQ(NeedsUtf8Rewrite(c.bytes), c.rewrite.has_value()) << c.name;
    // A rewritten file needs no second rewrite.
    if (c.rewrite) {
      EXPECT_FALSE(NeedsUtf8Rewrite(*c.rewrite)) << c.name;
    }
  }
}

TEST_F(FileIo, LoadingReadsEveryLineInItsOwnEncoding) {
  fs::path ini = dir_ / "p.ini";
  const std::string gbk = "[PathMenu]\r\nmenu1=\xD6\xD0\xCE\xC4\r\n";
  Spit(ini, gbk);
  LoadedIni loaded = LoadIniDocument(U16(ini), 936);
  ASSERT_EQ(loaded.status, FileStatus::kOk);
  EXPECT_EQ(loaded.encoding, TextEncoding::Ansi);
  EXPECT_EQ(loaded.document.ReadString(u"PathMenu", u"menu1", u""), u"中文");

  // UTF-8 with one line in GBK: both read as they were written.
  Spit(ini, "[PathMenu]\r\nmenu1=\xE6\x8A\xA5\xE5\x91\x8A\r\npath1=D:\\\xB1\xA8\xB8\xE6\r\n");
  loaded = LoadIniDocument(U16(ini), 936);
  ASSERT_EQ(loaded.status, FileStatus::kOk);
  EXPECT_EQ(loaded.encoding, TextEncoding::Utf8);
  EXPECT_EQ(loaded.document.ReadString(u"PathMenu", u"menu1", u""), u"报告");
  EXPECT_EQ(loaded.document.ReadString(u"PathMenu", u"path1", u""), u"D:\\报告");

  LoadedIni missing = LoadIniDocument(U16(dir_ / "missing.ini"), 936);
  EXPECT_EQ(missing.status, FileStatus::kNotFound);
  EXPECT_TRUE(missing.document.Sections().empty());
}

TEST_F(FileIo, ANewFileNeverReplacesOne) {
  fs::path copy = dir_ / "p.ini.original-1";
  ASSERT_EQ(WriteNewFile(U16(copy), "first"), FileStatus::kOk);
  EXPECT_EQ(WriteNewFile(U16(copy), "second"), FileStatus::kAlreadyExists);
  EXPECT_EQ(Slurp(copy), "first");
  EXPECT_EQ(WriteNewFile(U16(dir_ / "no folder" / "x"), "x"), FileStatus::kNotFound);
}

// Two programs saving the same file at once: each save's temporary file is
// its own, so every save succeeds and whoever reads the file meanwhile
// finds one whole save, never a mixture, a truncated or an empty file.
TEST_F(FileIo, SavesFromTwoWritersAtOnceNeverMixOrEmptyTheFile) {
  fs::path ini = dir_ / "p.ini";
  const std::string first = "[Main]\r\n" + std::string(200000, 'a');
  const std::string second = "[Main]\r\n" + std::string(150000, 'b');
  ASSERT_EQ(SaveFileSafely(U16(ini), first), FileStatus::kOk);
  constexpr int kSavesEach = 100;
  std::atomic<int> writersDone{0}, savesDone{0}, failedSaves{0};
  std::mutex failureMutex;
  std::u16string failure;
  auto writer = [&](const std::string& content) {
    for (int i = 0; i < kSavesEach; ++i) {
      const SaveResult saved = SaveFileSafely(U16(ini), content);
      ++savesDone;
      if (saved.Ok()) continue;
      ++failedSaves;
      std::lock_guard<std::mutex> lock(failureMutex);
      failure = SaveResultText(saved);
    }
    ++writersDone;
  };
  std::thread a(writer, std::cref(first));
  std::thread b(writer, std::cref(second));
  // A read after every save, as other programs read the file now and then.
  // (Not all the time: Windows replaces no file while it is open, so a
  // reader that never let go would hold every save off.)
  int reads = 0, badReads = 0, seen = -1;
  std::string badContent;
  while (writersDone < 2) {
    if (savesDone == seen) {
      std::this_thread::yield();
      continue;
    }
    seen = savesDone;
    FileBytes file = ReadFileBytes(U16(ini));
    ++reads;
    if (file.status != FileStatus::kOk || (file.bytes != first && file.bytes != second)) {
      ++badReads;
      badContent = Utf16ToUtf8(FileStatusText(file.status)) + ", " +
                   std::to_string(file.bytes.size()) + " bytes";
    }
  }
  a.join();
  b.join();
  EXPECT_EQ(failedSaves, 0) << "the last: " << Utf16ToUtf8(failure);
  EXPECT_EQ(badReads, 0) << "of " << reads << " reads; the last bad one: " << badContent;
  const std::string last = Slurp(ini);
  EXPECT_TRUE(last == first || last == second) << last.size() << " bytes";
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"p.ini"});
}

}  // namespace
}  // namespace pathorama::core
