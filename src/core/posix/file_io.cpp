// POSIX side of file_io: used natively (tests, benchmarks, the command-line
// tool). The read-only attribute of Windows is the owner's write bit here, so
// the behaviour is the same even for root, whom permissions do not stop.
#include "core/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "core/text.h"

namespace pathorama::core {

namespace {

std::string NativePath(const std::u16string& path) { return Utf16ToUtf8(path); }

FileStatus FromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FileStatus::kNotFound;
    case EROFS:
      return FileStatus::kReadOnly;
    case EACCES:
    case EPERM:
      return FileStatus::kAccessDenied;
    case ETXTBSY:
    case EBUSY:
      return FileStatus::kLocked;
    case EFBIG:
      return FileStatus::kTooLarge;
    default:
      return FileStatus::kFailed;
  }
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  bool Close() {
    if (fd_ < 0) return true;
    int rc = close(fd_);
    fd_ = -1;
    return rc == 0;
  }

 private:
  int fd_;
};

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Far more than two programs saving at once can take.
constexpr int kTemporaryNameAttempts = 100;

uint32_t NextSaveSerial() {
  static std::atomic<uint32_t> serial{0};
  return ++serial;
}

// Differs between processes that have the same id on different computers.
uint32_t ProcessTag() {
  static const uint32_t tag = [] {
    std::random_device device;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return device() ^ static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32);
  }();
  return tag;
}

// The file a save of `path` writes: `path`, or the file a chain of symbolic
// links there leads to (even a missing one, which the save then creates), so
// that a link stays a link. No value (errno set) when the chain cannot be
// followed.
std::optional<std::string> WrittenFile(std::string path) {
  constexpr int kMaxLinks = 40;  // as the kernel follows them
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(4096, '\0');
    for (;;) {
      ssize_t n = readlink(path.c_str(), target.data(), target.size());
      if (n < 0) return std::nullopt;
      if (static_cast<size_t>(n) < target.size()) {
        target.resize(static_cast<size_t>(n));
        break;
      }
      target.resize(target.size() * 2);
    }
    if (target.empty()) {
      errno = ENOENT;
      return std::nullopt;
    }
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  errno = ELOOP;
  return std::nullopt;
}

// Removes the temporary files of `target` that crashed saves left: regular
// files of the pattern untouched for a day. A younger one may belong to a
// save in progress in another program, and stays. Once per target and
// process: the folder is not listed again at every save.
void RemoveStaleTemporaryFiles(const std::string& target) {
  static std::mutex mutex;
  static std::set<std::string> done;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!done.insert(target).second) return;
  }
  const std::string folder = FolderOf(target);
  const size_t slash = target.rfind('/');
  const std::string targetBytes = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::u16string targetName = Utf8ToUtf16(targetBytes);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    // Names are compared as bytes here, where case matters.
    const std::string_view name = entry->d_name;
    if (name.substr(0, targetBytes.size()) != targetBytes ||
        !IsTemporaryFileOf(targetName, Utf8ToUtf16(name)))
      continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now - st.st_mtime < kStaleTemporaryAgeSeconds) continue;
    unlink(path.c_str());
  }
  closedir(dir);
}

}  // namespace

bool FileExists(const std::u16string& path) {
  struct stat st;
  return stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileBytes ReadFileBytes(const std::u16string& path) {
  Fd fd(open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) return {FromErrno(errno), {}};
  struct stat st;
  if (fstat(fd.Get(), &st) != 0) return {FromErrno(errno), {}};
  if (!S_ISREG(st.st_mode)) return {FileStatus::kFailed, {}};
  if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes)
    return {FileStatus::kTooLarge, {}};
  FileBytes result;
  std::string& bytes = result.bytes;
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (true) {
    if (got == bytes.size()) {
      // The file may have grown since fstat: read on, up to the cap.
      if (bytes.size() >= kMaxFileBytes) break;
      bytes.resize(bytes.size() + 65536 > kMaxFileBytes ? kMaxFileBytes : bytes.size() + 65536);
    }
    ssize_t n = read(fd.Get(), &bytes[got], bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {FromErrno(errno), {}};
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return result;
}

SaveResult SaveFileSafely(const std::u16string& path, std::string_view bytes) {
  const std::optional<std::string> resolved = WrittenFile(NativePath(path));
  if (!resolved) return {FromErrno(errno), SaveStep::kCheckTarget};
  const std::string& target = *resolved;
  mode_t mode = 0644;
  struct stat st;
  if (stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return {FileStatus::kFailed, SaveStep::kCheckTarget};
    if (!(st.st_mode & S_IWUSR)) return {FileStatus::kReadOnly, SaveStep::kCheckTarget};
    mode = st.st_mode & 07777;
  }
  std::string temp;
  Fd fd(-1);
  for (int attempt = 0; fd.Get() < 0; ++attempt) {
    // Another save's name, a folder or anything else in the way: the next name.
    if (attempt == kTemporaryNameAttempts) return {FileStatus::kAlreadyExists, SaveStep::kCreateTemporary};
    temp = target + Utf16ToUtf8(TemporaryFilePath(u"", static_cast<uint32_t>(getpid()),
                                                   NextSaveSerial(), ProcessTag()));
    const int created = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (created < 0 && errno != EEXIST) return {FromErrno(errno), SaveStep::kCreateTemporary};
    fd.Reset(created);
  }
  SaveResult result;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      result = {FromErrno(errno), SaveStep::kWrite};
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (result.Ok() && fsync(fd.Get()) != 0) result = {FromErrno(errno), SaveStep::kFlush};
  if (!fd.Close() && result.Ok()) result = {FromErrno(errno), SaveStep::kFlush};
  if (result.Ok() && rename(temp.c_str(), target.c_str()) != 0)
    result = {FromErrno(errno), SaveStep::kReplace};
  if (!result.Ok()) {
    unlink(temp.c_str());
    return result;
  }
  // Make the rename itself durable.
  Fd folder(open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() >= 0) fsync(folder.Get());
  RemoveStaleTemporaryFiles(target);
  return result;
}

FileStatus WriteNewFile(const std::u16string& path, std::string_view bytes) {
  const std::string name = NativePath(path);
  Fd fd(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (fd.Get() < 0) return errno == EEXIST ? FileStatus::kAlreadyExists : FromErrno(errno);
  FileStatus status = FileStatus::kOk;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      status = FromErrno(errno);
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (status == FileStatus::kOk && fsync(fd.Get()) != 0) status = FromErrno(errno);
  if (!fd.Close() && status == FileStatus::kOk) status = FromErrno(errno);
  // Half a copy is no copy: it goes, so the name is free for the next try.
  if (status != FileStatus::kOk) unlink(name.c_str());
  return status;
}

FileStatus RenameFileNoReplace(const std::u16string& from, const std::u16string& to) {
  const std::string source = NativePath(from), target = NativePath(to);
  // link() refuses an existing name, so checking and taking it are one step.
  if (link(source.c_str(), target.c_str()) == 0) {
    if (unlink(source.c_str()) == 0) return FileStatus::kOk;
    const int error = errno;
    unlink(target.c_str());
    return FromErrno(error);
  }
  if (errno == EEXIST) return FileStatus::kAlreadyExists;
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return FromErrno(errno);
  // A file system without hard links: check, then rename.
  struct stat st;
  if (lstat(target.c_str(), &st) == 0) return FileStatus::kAlreadyExists;
  if (rename(source.c_str(), target.c_str()) != 0) return FromErrno(errno);
  return FileStatus::kOk;
}

FileStatus ClearReadOnly(const std::u16string& path) {
  const std::string target = NativePath(path);
  struct stat st;
  if (stat(target.c_str(), &st) != 0) return errno == ENOENT ? FileStatus::kOk : FromErrno(errno);
  if (st.st_mode & S_IWUSR) return FileStatus::kOk;
  if (chmod(target.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0) return FromErrno(errno);
  return FileStatus::kOk;
}

}  // namespace pathorama::core
