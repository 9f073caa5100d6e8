#include "core/base/file_io.h"

#include <fcntl.h>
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

// "<folder>/.<name>.nimbrel-tmp-" : the start of every temporary file of a save of `target`.
std::string TempPrefix(const fs::path& target) {
  return "." + target.filename().string() + std::string(kTempMarker);
}

// Temporary files that an interrupted save of `target` left behind.
void RemoveLeftovers(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string prefix = TempPrefix(target);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

// Makes a rename in the folder durable. Not every file system can sync a folder; the file itself
// is already synced, so a failure here is not reported.
void SyncFolder(const fs::path& target) {
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string TempFileNamePrefix(const std::string& path) {
  const fs::path target(path);
  return (target.parent_path() / TempPrefix(target)).string();
}

Status WriteFileAtomic(const std::string& path, std::string_view bytes) {
  const fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  RemoveLeftovers(target);

  std::string temp = TempFileNamePrefix(path) + "XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    return Status::Fail("Unable to save " + path + ": " + std::strerror(errno));
  }
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      return Status::Fail("Unable to save " + path + ": " + std::strerror(err));
    }
    written += static_cast<size_t>(n);
  }
  // Keep the permissions an ordinary new file would get.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return Status::Fail("Unable to save " + path + ": " + std::strerror(err));
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return Status::Fail("Unable to save " + path + ": " + std::strerror(err));
  }
  SyncFolder(target);
  return Status::Ok();
}

Status WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  return WriteFileAtomic(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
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
