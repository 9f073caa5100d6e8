/*
 * Maps a regular file into memory and exposes it as a byte span. An object owns at most one
 * mapping, which reopening, closing or assigning over it releases, so spans taken before that must
 * no longer be used. A failed open leaves the object closed.
 */
#include "core/navdata/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

MappedFile::MappedFile(MappedFile&& other) noexcept { *this = std::move(other); }

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    Close();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    open_ = std::exchange(other.open_, false);
    mapped_ = std::exchange(other.mapped_, false);
  }
  return *this;
}

Status MappedFile::Open(const std::string& path) {
  Close();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Status::Fail(std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Kept before close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    return Status::Fail(std::strerror(err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Status::Fail(std::strerror(S_ISDIR(st.st_mode) ? EISDIR : EINVAL));
  }
  const auto size = static_cast<size_t>(st.st_size);
  // mmap refuses a length of zero, so an empty file counts as open with a null pointer and no
  // mapping to release.
  if (size > 0) {
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p == MAP_FAILED) {
      const int err = errno;
      ::close(fd);
      return Status::Fail(std::strerror(err));
    }
    data_ = static_cast<const uint8_t*>(p);
    mapped_ = true;
  }
  ::close(fd);  // the mapping stays valid
  size_ = size;
  open_ = true;
  return Status::Ok();
}

void MappedFile::Close() {
  if (mapped_) ::munmap(const_cast<uint8_t*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
  open_ = false;
  mapped_ = false;
}
