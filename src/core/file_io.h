// Whole-file reading and crash-safe saving of the settings file.
//
// A save never rewrites the file in place: the bytes go to a temporary file
// beside the target, which is flushed to disk and then moved over the target
// in one step (rename on POSIX, MoveFileExW with MOVEFILE_REPLACE_EXISTING |
// MOVEFILE_WRITE_THROUGH on Windows). A crash or power loss therefore leaves
// the old file or the new one, never a truncated one. A failed save leaves
// the target untouched, removes its temporary file and reports which step
// failed and why; the caller keeps its document in memory, so the next save
// simply tries again.
//
// The temporary file has a name of its own save (TemporaryFilePath), created
// exclusively, so two programs saving the same file at once (two logons, the
// command-line tool and the program) never write, delete or move each
// other's: the last move wins and the file is always one whole save. A
// target that is a symbolic link is written through it: the temporary file
// goes beside the file the link points to, which gets the new content, and
// the link stays a link.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/encoding.h"
#include "core/ini.h"

namespace pathorama::core {

enum class FileStatus {
  kOk,
  kNotFound,       // the file (or its folder) does not exist
  kReadOnly,       // the file has the read-only attribute, or the medium is read-only
  kAccessDenied,   // no permission to write the file or its folder
  kLocked,         // another program holds the file open without sharing it
  kTooLarge,       // larger than kMaxFileBytes
  kAlreadyExists,  // RenameFileNoReplace: the new name is taken
  kFailed,         // anything else (a folder in the way, disk full, ...)
};

// A short English description for messages of the command-line tool.
const char16_t* FileStatusText(FileStatus status);

// The step of a save that failed.
enum class SaveStep {
  kNone,             // nothing failed
  kCheckTarget,      // the target is a folder, read-only, or its link leads nowhere
  kCreateTemporary,  // creating the temporary file beside the target
  kWrite,            // writing the bytes into it
  kFlush,            // flushing it to disk and closing it
  kReplace,          // moving it over the target
};

struct SaveResult {
  FileStatus status = FileStatus::kOk;
  SaveStep step = SaveStep::kNone;  // which step failed, when status is not kOk
  bool Ok() const { return status == FileStatus::kOk; }
  // Callers that only ask whether (and why) a save failed compare with a
  // FileStatus as before.
  operator FileStatus() const { return status; }
};

// "creating the temporary file failed: access denied"; "ok" for a success.
std::u16string SaveResultText(const SaveResult& result);

// Files larger than this are not read: no settings file is that big, and
// decoding it would take gigabytes of memory.
inline constexpr size_t kMaxFileBytes = size_t{256} << 20;

// The whole content of a file, or why it could not be read.
struct FileBytes {
  FileStatus status = FileStatus::kOk;
  std::string bytes;  // empty unless status is kOk
};

// Paths are UTF-16 (converted to UTF-8 for POSIX calls).
bool FileExists(const std::u16string& path);
FileBytes ReadFileBytes(const std::u16string& path);

// Writes `bytes` as the whole new content of `path`, safely as described at
// the top. A target that has the read-only attribute is not replaced
// (kReadOnly); see ClearReadOnly. After a save, temporary files of the
// target that a crashed save left more than kStaleTemporaryAgeSeconds ago
// are removed; a younger one may be another program's save in progress.
SaveResult SaveFileSafely(const std::u16string& path, std::string_view bytes);

// Creates the file `path` holding `bytes`, flushed to disk, never replacing
// anything that has that name (kAlreadyExists).
FileStatus WriteNewFile(const std::u16string& path, std::string_view bytes);

// The temporary file of one save of `target`: "<target>.<pid>-<serial>-<tag>.tmp",
// with the process id, a number counted up by each save of the process, and
// eight hex digits that differ between processes that share a process id
// (two computers saving into one network folder).
std::u16string TemporaryFilePath(std::u16string_view target, uint32_t processId, uint32_t serial,
                                 uint32_t tag);

// True when `name` (a file name without folder) is a temporary file that a
// save of the file named `targetName` makes, or the "<target>.tmp" that
// earlier releases used.
bool IsTemporaryFileOf(std::u16string_view targetName, std::u16string_view name);

// A temporary file untouched for this long is left from a crash: a save in
// progress writes its file within moments of creating it.
inline constexpr long long kStaleTemporaryAgeSeconds = 24 * 60 * 60;

// Gives `from` the name `to` in one step, never replacing a file that already
// has that name (kAlreadyExists). Both names in the same folder.
FileStatus RenameFileNoReplace(const std::u16string& from, const std::u16string& to);

// Gives the file normal attributes (clears read-only) so a following save
// may replace it. A missing file is kOk: there is nothing to clear.
FileStatus ClearReadOnly(const std::u16string& path);

// The bytes of a settings file: UTF-8 with byte-order mark.
std::string IniDocumentBytes(const IniDocument& doc);

// Saves `doc` as UTF-8 with byte-order mark through SaveFileSafely.
SaveResult SaveIniDocument(const std::u16string& path, const IniDocument& doc);

// A settings file as read: the parsed document and the encoding it was in.
struct LoadedIni {
  FileStatus status = FileStatus::kOk;
  IniDocument document;                        // empty unless status is kOk
  TextEncoding encoding = TextEncoding::Utf8;  // as detected, when status is kOk
};

// Reads a file in any encoding DetectTextEncoding knows and parses it.
// `ansiCodePage` is used when the file turns out to be ANSI, and for the
// lines of a UTF-8 file that are not UTF-8 (pass SystemAnsiCodePage()).
LoadedIni LoadIniDocument(const std::u16string& path, unsigned ansiCodePage);

// What a settings file is rewritten with at start-up: its text as UTF-8 with
// byte-order mark, nothing of it dropped (not even a line the INI reader
// would skip). No value when it needs no rewrite: it is UTF-8 throughout,
// with or without byte-order mark. A file in the code page or UTF-16, or a
// UTF-8 file with a line in the code page, is rewritten.
std::optional<std::string> Utf8RewriteOf(std::string_view bytes, unsigned ansiCodePage);

// True when Utf8RewriteOf would rewrite these bytes.
bool NeedsUtf8Rewrite(std::string_view bytes);

}  // namespace pathorama::core
