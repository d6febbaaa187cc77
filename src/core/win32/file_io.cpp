// Windows side of file_io.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "core/file_io.h"

namespace pathorama::core {

namespace {

const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

FileStatus FromError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return FileStatus::kNotFound;
    case ERROR_WRITE_PROTECT: return FileStatus::kReadOnly;
    case ERROR_ACCESS_DENIED: return FileStatus::kAccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileStatus::kLocked;
    default: return FileStatus::kFailed;
  }
}

struct Handle {
  HANDLE h;
  explicit Handle(HANDLE handle) : h(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return h != INVALID_HANDLE_VALUE; }
  void Reset(HANDLE handle) {
    Close();
    h = handle;
  }
  bool Close() {
    if (!Valid()) return true;
    BOOL ok = CloseHandle(h);
    h = INVALID_HANDLE_VALUE;
    return ok != FALSE;
  }
};

// Far more than two programs saving at once can take.
constexpr int kTemporaryNameAttempts = 100;
// Retries of the move over a target held open: 5 after 10 ms, then 100 ms.
constexpr int kReplaceAttempts = 19;

uint32_t NextSaveSerial() {
  static std::atomic<uint32_t> serial{0};
  return ++serial;
}

// Differs between processes that have the same id on different computers.
uint32_t ProcessTag() {
  static const uint32_t tag = [] {
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    std::random_device device;
    return device() ^ static_cast<uint32_t>(counter.QuadPart) ^
           static_cast<uint32_t>(counter.QuadPart >> 32) ^ static_cast<uint32_t>(GetTickCount64());
  }();
  return tag;
}

// The file an existing `path` is: through every link and reparse point,
// "\\?\C:\..." or "\\?\UNC\...". No value (GetLastError set) when it cannot be
// opened or named.
std::optional<std::u16string> FinalPath(const std::u16string& path) {
  Handle file(CreateFileW(Wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.Valid()) return std::nullopt;
  std::u16string resolved(MAX_PATH, u'\0');
  for (;;) {
    DWORD n = GetFinalPathNameByHandleW(file.h, reinterpret_cast<wchar_t*>(resolved.data()),
                                        static_cast<DWORD>(resolved.size()),
                                        FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return std::nullopt;
    if (n < resolved.size()) {
      resolved.resize(n);
      return resolved;
    }
    resolved.resize(n);  // n is the size needed, with the terminating zero
  }
}

// Removes the temporary files of `target` that crashed saves left: files
// of the pattern untouched for a day. A younger one may belong to a save in
// progress in another program, and stays (and one that another program has
// open cannot be deleted anyway). Once per target and process: the folder
// is not listed again at every save.
void RemoveStaleTemporaryFiles(const std::u16string& target) {
  static std::mutex mutex;
  static std::set<std::u16string> done;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!done.insert(target).second) return;
  }
  const size_t slash = target.find_last_of(u"\\/");
  const std::u16string folder = slash == std::u16string::npos ? u"." : target.substr(0, slash);
  const std::u16string targetName = target.substr(slash == std::u16string::npos ? 0 : slash + 1);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileExW(Wide(folder + u"\\*"), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  FILETIME nowTime;
  GetSystemTimeAsFileTime(&nowTime);
  auto ticks = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  constexpr unsigned long long kTicksPerSecond = 10000000;  // FILETIME counts 100 ns
  const unsigned long long now = ticks(nowTime);
  do {
    const std::u16string name(reinterpret_cast<const char16_t*>(found.cFileName));
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (!IsTemporaryFileOf(targetName, name)) continue;
    const unsigned long long written = ticks(found.ftLastWriteTime);
    if (written > now || now - written < kStaleTemporaryAgeSeconds * kTicksPerSecond) continue;
    const std::u16string stale = folder + u"\\" + name;
    SetFileAttributesW(Wide(stale), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(Wide(stale));
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace

bool FileExists(const std::u16string& path) {
  DWORD attributes = GetFileAttributesW(Wide(path));
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

FileBytes ReadFileBytes(const std::u16string& path) {
  Handle file(CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return {FromError(GetLastError()), {}};
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.h, &size)) return {FromError(GetLastError()), {}};
  if (static_cast<unsigned long long>(size.QuadPart) > kMaxFileBytes)
    return {FileStatus::kTooLarge, {}};
  FileBytes result;
  std::string& bytes = result.bytes;
  bytes.resize(static_cast<size_t>(size.QuadPart));
  size_t got = 0;
  while (got < bytes.size()) {
    DWORD n = 0;
    DWORD want = static_cast<DWORD>(bytes.size() - got > (1u << 24) ? (1u << 24) : bytes.size() - got);
    if (!ReadFile(file.h, &bytes[got], want, &n, nullptr)) return {FromError(GetLastError()), {}};
    if (n == 0) break;  // shrank since the size was taken
    got += n;
  }
  bytes.resize(got);
  return result;
}

SaveResult SaveFileSafely(const std::u16string& path, std::string_view bytes) {
  std::u16string target = path;
  DWORD attributes = GetFileAttributesW(Wide(target));
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {FileStatus::kFailed, SaveStep::kCheckTarget};
    // A link is written through: the save goes beside the file it leads to.
    // (Wine shows a Unix symbolic link as a plain file; its final path is
    // the file it points at all the same.)
    std::optional<std::u16string> linked = FinalPath(target);
    if (linked) {
      target = *linked;
    } else if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      return {FromError(GetLastError()), SaveStep::kCheckTarget};
    }
    attributes = GetFileAttributesW(Wide(target));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
      return {FileStatus::kReadOnly, SaveStep::kCheckTarget};
  }
  std::u16string temp;
  Handle file(INVALID_HANDLE_VALUE);
  for (int attempt = 0; !file.Valid(); ++attempt) {
    // Another save's name, a folder or anything else in the way: the next name.
    if (attempt == kTemporaryNameAttempts)
      return {FileStatus::kAlreadyExists, SaveStep::kCreateTemporary};
    temp = TemporaryFilePath(target, GetCurrentProcessId(), NextSaveSerial(), ProcessTag());
    file.Reset(CreateFileW(Wide(temp), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Valid()) break;
    const DWORD error = GetLastError();
    const bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
                       (error == ERROR_ACCESS_DENIED &&
                        GetFileAttributesW(Wide(temp)) != INVALID_FILE_ATTRIBUTES);
    if (!taken) return {FromError(error), SaveStep::kCreateTemporary};
  }
  SaveResult result;
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD n = 0;
    DWORD want = static_cast<DWORD>(bytes.size() - done > (1u << 24) ? (1u << 24) : bytes.size() - done);
    if (!WriteFile(file.h, bytes.data() + done, want, &n, nullptr) || n == 0) {
      result = {FromError(GetLastError()), SaveStep::kWrite};
      break;
    }
    done += n;
  }
  if (result.Ok() && !FlushFileBuffers(file.h)) result = {FromError(GetLastError()), SaveStep::kFlush};
  if (!file.Close() && result.Ok()) result = {FromError(GetLastError()), SaveStep::kFlush};
  if (result.Ok()) {
    // A file that is open cannot be replaced, not even when it was opened
    // to share deleting: another program reading it, a virus scanner or
    // indexer, another save moving its own file into place. Each holds it
    // for a moment, so the move is tried again for up to about 1.5 s
    // before the save is reported as failed.
    for (int attempt = 0;; ++attempt) {
      if (MoveFileExW(Wide(temp), Wide(target), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        break;
      result = {FromError(GetLastError()), SaveStep::kReplace};
      const bool held =
          result.status == FileStatus::kLocked || result.status == FileStatus::kAccessDenied;
      if (!held || attempt == kReplaceAttempts) break;
      result = {};
      Sleep(attempt < 5 ? 10 : 100);
    }
  }
  if (!result.Ok()) {
    DeleteFileW(Wide(temp));
    return result;
  }
  RemoveStaleTemporaryFiles(target);
  return result;
}

FileStatus WriteNewFile(const std::u16string& path, std::string_view bytes) {
  FileStatus status = FileStatus::kOk;
  {
    Handle file(CreateFileW(Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                            nullptr));
    if (!file.Valid()) {
      const DWORD error = GetLastError();
      return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? FileStatus::kAlreadyExists
                                                                         : FromError(error);
    }
    size_t done = 0;
    while (done < bytes.size()) {
      DWORD n = 0;
      DWORD want = static_cast<DWORD>(bytes.size() - done > (1u << 24) ? (1u << 24) : bytes.size() - done);
      if (!WriteFile(file.h, bytes.data() + done, want, &n, nullptr) || n == 0) {
        status = FromError(GetLastError());
        break;
      }
      done += n;
    }
    if (status == FileStatus::kOk && !FlushFileBuffers(file.h)) status = FromError(GetLastError());
    if (!file.Close() && status == FileStatus::kOk) status = FromError(GetLastError());
  }
  // Half a copy is no copy: it goes, so the name is free for the next try.
  if (status != FileStatus::kOk) DeleteFileW(Wide(path));
  return status;
}

FileStatus RenameFileNoReplace(const std::u16string& from, const std::u16string& to) {
  // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail.
  if (MoveFileExW(Wide(from), Wide(to), MOVEFILE_WRITE_THROUGH)) return FileStatus::kOk;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
    return FileStatus::kAlreadyExists;
  return FromError(error);
}

FileStatus ClearReadOnly(const std::u16string& path) {
  DWORD attributes = GetFileAttributesW(Wide(path));
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileStatus::kOk
                                                                          : FromError(error);
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileStatus::kFailed;
  if (!SetFileAttributesW(Wide(path), FILE_ATTRIBUTE_NORMAL)) return FromError(GetLastError());
  return FileStatus::kOk;
}

}  // namespace pathorama::core
