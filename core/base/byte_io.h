#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Little-endian reader over a byte buffer. Every read checks the bytes left; the first failure
// is sticky, remembers its offset, and every later read returns zero values.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

  bool ok() const { return !failed_; }
  size_t offset() const { return pos_; }
  size_t failed_at() const { return failed_at_; }
  size_t remaining() const { return failed_ ? 0 : data_.size() - pos_; }
  bool AtEnd() const { return pos_ == data_.size(); }

  int32_t ReadInt32();
  uint32_t ReadUInt32() { return static_cast<uint32_t>(ReadInt32()); }
  uint16_t ReadUInt16();
  uint8_t ReadUInt8();
  double ReadDouble();
  // Pointer to `n` bytes in the buffer, or nullptr (and failure) when fewer are left.
  const uint8_t* ReadBytes(size_t n);
  void Skip(size_t n) { ReadBytes(n); }
  // A count read as int32 that must lie in [0, max]; anything else fails the reader.
  int32_t ReadCount(int32_t max);
  // Marks the reader as failed at the current offset.
  void Fail();

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool failed_ = false;
  size_t failed_at_ = 0;
};

// The writer mirrors the reader.
class ByteWriter {
 public:
  void WriteInt32(int32_t v);
  void WriteUInt16(uint16_t v);
  void WriteUInt8(uint8_t v) { bytes_.push_back(v); }
  void WriteDouble(double v);
  void WriteBytes(std::string_view bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  size_t size() const { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
};
