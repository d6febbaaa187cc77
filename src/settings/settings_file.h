// The settings file as the program finds it at start-up, and the rule that
// keeps the user's data: a file that exists but could not be read, or in
// which none of the program's sections was found, is never written over.
//
//   Missing       no file: the defaults; the first save creates it.
//   Readable      read, and it holds a known section (or nothing at all).
//   Unreadable    it exists but could not be read (locked, too large, no
//                 access): this run works with the defaults and never
//                 writes it.
//   Unrecognised  read, but it holds text and no known section (a damaged
//                 file, another program's file, an encoding not recognised):
//                 before the first save it is renamed to a name of its own
//                 beside it (KeepSettingsFileAside), so the save creates a
//                 new file and the old content stays recoverable.
//
// A Readable file that is not UTF-8 throughout (the code page, UTF-16, or
// UTF-8 with lines in the code page) is rewritten as UTF-8 at start-up
// (ConvertSettingsFileToUtf8), and only after a copy of its bytes as they
// were has been written beside it: a wrong guess of its encoding is then
// never a loss.
#pragma once

#include <string>
#include <string_view>

#include "core/calendar.h"
#include "core/encoding.h"
#include "core/file_io.h"
#include "core/ini.h"

namespace pathorama::settings {

enum class SettingsFileState { Missing, Readable, Unreadable, Unrecognised };

struct OpenedSettingsFile {
  SettingsFileState state = SettingsFileState::Missing;
  core::FileStatus status = core::FileStatus::kNotFound;   // of the read
  core::TextEncoding encoding = core::TextEncoding::Utf8;  // as detected, once read
  core::IniDocument document;                              // empty unless Readable
  bool needsRewrite = false;  // Readable, but not UTF-8 throughout (core::NeedsUtf8Rewrite)
};

// [Main], [Option], [SetJumpList], [PathMenu] or the legacy [DirMenu].
bool HasKnownSection(const core::IniDocument& doc);

// Reads, detects the encoding (ANSI in `ansiCodePage`), parses and judges
// the file. Text of nothing but blanks, line ends, byte-order marks and zero
// bytes (what a power loss may leave) counts as empty, so as Readable.
OpenedSettingsFile OpenSettingsFile(const std::u16string& path, unsigned ansiCodePage);

struct LocalTimestamp {
  core::CalendarDate date;
  int hour = 0, minute = 0, second = 0;
};

// Why a file is kept aside: it could not be used ("unreadable"), or it is
// the original of a file rewritten in another encoding ("original").
enum class KeptAsideReason { Unreadable, Original };

// "<path>.unreadable-20261210-123456" ("<path>.original-..."); from the
// second attempt on "-2", "-3", ... is added.
std::u16string KeptAsideFilePath(std::u16string_view path, const LocalTimestamp& at, int attempt,
                                 KeptAsideReason reason = KeptAsideReason::Unreadable);

struct KeptAside {
  core::FileStatus status = core::FileStatus::kOk;
  std::u16string path;  // the name the file now has, when status is kOk
};

// Renames the file at `path` to the first KeptAsideFilePath not taken yet,
// never replacing a file kept before.
KeptAside KeepSettingsFileAside(const std::u16string& path, const LocalTimestamp& at);

// Writes `bytes` (the file at `path` as it was read) to the first
// KeptAsideFilePath(..., KeptAsideReason::Original) not taken yet, as a new
// file: the file itself stays where it is, and no earlier copy is replaced.
KeptAside KeepCopyOfSettingsFile(const std::u16string& path, std::string_view bytes,
                                 const LocalTimestamp& at);

// For a file that needed a rewrite but could not be copied at start-up:
// before the first save writes over it, reads it and keeps a copy of it
// (KeepCopyOfSettingsFile). A file gone since needs none: kOk, no path.
KeptAside KeepCopyBeforeSave(const std::u16string& path, const LocalTimestamp& at);

struct SettingsFileConversion {
  core::FileStatus readStatus = core::FileStatus::kOk;  // kNotFound: no file, nothing to do
  core::TextEncoding encoding = core::TextEncoding::Utf8;  // as detected
  bool needed = false;                                     // not UTF-8 throughout
  KeptAside original;        // the copy of the bytes as they were, when needed
  core::SaveResult rewrite;  // of the rewrite, made only once the copy is there
  bool Converted() const {
    return needed && original.status == core::FileStatus::kOk && rewrite.Ok();
  }
};

// Start-up conversion, run after OpenSettingsFile found a Readable file that
// needs a rewrite: keeps a copy of the file's bytes (KeepCopyOfSettingsFile),
// then rewrites it (safely) as UTF-8 with byte-order mark, its whole text
// converted as it stands (core::Utf8RewriteOf). Without the copy there is no
// rewrite. A file that is UTF-8 throughout is left as it is; a missing file
// stays missing. When the rewrite fails (read-only file), the program has
// read the file in its own encoding all the same.
SettingsFileConversion ConvertSettingsFileToUtf8(const std::u16string& path, unsigned ansiCodePage,
                                                 const LocalTimestamp& at);

}  // namespace pathorama::settings
