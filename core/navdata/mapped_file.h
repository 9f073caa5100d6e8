#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/base/status.h"

// A whole file mapped read-only. The mapping is private: a file replaced by rename keeps the
// old contents mapped (truncating the mapped file in place is not supported).
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile() { Close(); }
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // On failure the message is the system's text for the error.
  Status Open(const std::string& path);
  void Close();

  bool is_open() const { return open_; }
  std::span<const uint8_t> bytes() const { return {data_, size_}; }
  size_t size() const { return size_; }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool open_ = false;
  bool mapped_ = false;  // false for an empty file, which has no mapping
};
