#include "core/base/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

FileBytes ReadWholeFile(const std::string& path) {
  FileBytes out;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const int err = errno;
    out.missing = !fs::exists(path);
    out.error = std::strerror(err ? err : ENOENT);
    return out;
  }
  std::error_code ec;
  if (fs::is_directory(path, ec)) {  // opens on some systems, with a size of no meaning
    out.error = std::strerror(EISDIR);
    return out;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) {
    out.error = "The file cannot be read.";
    return out;
  }
  in.seekg(0, std::ios::beg);
  out.bytes.resize(static_cast<size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(out.bytes.data()), size)) {
    out.bytes.clear();
    out.error = "The file cannot be read.";
    return out;
  }
  out.ok = true;
  return out;
}

namespace {

constexpr std::string_view kTempMarker = ".nimbrel-tmp-";
constexpr int kMaxLinkHops = 40;  // as the system counts them

// "<folder>/.<name>.nimbrel-tmp-" : the start of every temporary file of a save of `target`.
std::string TempPrefix(const fs::path& target) {
  return "." + target.filename().string() + std::string(kTempMarker);
}

fs::path FolderOfTarget(const fs::path& target) {
  return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// The file a save of `path` writes: the final target of a symbolic link (the link stays), else
// the path itself. Empty after too many links (a loop).
fs::path FinalTarget(const fs::path& path) {
  fs::path at = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
    const fs::path link = fs::read_symlink(at, ec);
    if (ec) return at;
    at = link.is_absolute() ? link : FolderOfTarget(at) / link;
  }
  return {};
}

// The permissions of a new file: what the process's mask leaves of rw-rw-rw-. Read once: reading
// the mask means setting it, which another thread's save must not see half done.
mode_t NewFileMode() {
  static const mode_t mask = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  return 0666 & ~mask;
}

// A save holds a shared lock on its folder from before its temporary file exists until the
// rename; removing leftovers needs the lock alone, so no live save's temporary file is ever taken
// for a leftover, and a save that died has released its lock with its process. Where the folder
// cannot be locked, leftovers stay (they are harmless) and the save goes on.
class FolderSaveLock {
 public:
  explicit FolderSaveLock(const fs::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~FolderSaveLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderSaveLock(const FolderSaveLock&) = delete;
  FolderSaveLock& operator=(const FolderSaveLock&) = delete;

  // True when no other save in the folder is under way (the lock is then held alone).
  bool TakeAlone() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
  // Shares the lock with other saves (waiting only while a removal of leftovers runs).
  void Share() {
    while (fd_ >= 0 && ::flock(fd_, LOCK_SH) != 0 && errno == EINTR) {
    }
  }
  // Makes a rename in the folder durable. Not every file system can sync a folder; the file
  // itself is already synced, so a failure here is not reported.
  void SyncFolder() {
    if (fd_ >= 0) ::fsync(fd_);
  }

 private:
  int fd_;
};

// Temporary files that an ended save of `target` left behind (killed midway).
void RemoveLeftovers(const fs::path& target) {
  const std::string prefix = TempPrefix(target);
  std::error_code ec;
  for (fs::directory_iterator it(FolderOfTarget(target), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

}  // namespace

std::string TempFileNamePrefix(const std::string& path) {
  const fs::path target(path);
  return (target.parent_path() / TempPrefix(target)).string();
}

Status WriteFileAtomic(const std::string& path, std::string_view bytes) {
  const auto fail = [&path](int err) {
    return Status::Fail("Unable to save " + path + ": " + std::strerror(err));
  };
  const fs::path target = FinalTarget(path);
  if (target.empty()) return fail(ELOOP);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // The file keeps its permissions; a new one gets those of any new file.
  struct stat old {};
  const mode_t mode = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)
                          ? (old.st_mode & 07777)
                          : NewFileMode();

  FolderSaveLock lock(FolderOfTarget(target));
  if (lock.TakeAlone()) RemoveLeftovers(target);
  lock.Share();

  std::string temp = TempFileNamePrefix(target.string()) + "XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return fail(errno);
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      return fail(err);
    }
    written += static_cast<size_t>(n);
  }
  ::fchmod(fd, mode);
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return fail(err);
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return fail(err);
  }
  lock.SyncFolder();
  return Status::Ok();
}

Status WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  return WriteFileAtomic(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string KeepDamagedFile(const std::string& path) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    const std::string kept = path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
    if (fs::exists(fs::symlink_status(kept, ec))) continue;
    fs::rename(path, kept, ec);
    return ec ? std::string() : kept;
  }
  return {};
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}
