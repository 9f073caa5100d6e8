/*
 * Turns numbers into bytes and back one byte at a time, so the result does not depend on the
 * machine's own byte order. The fixed-width reads all go through ReadBytes, which alone checks
 * bounds and advances the position. Callers can therefore read a run of values and test ok() once
 * at the end.
 */
#include "core/base/byte_io.h"

#include <bit>

void ByteReader::Fail() {
  if (!failed_) {
    failed_ = true;
    failed_at_ = pos_;
  }
}

const uint8_t* ByteReader::ReadBytes(size_t n) {
  // pos_ never passes the size, so this subtraction cannot wrap, whereas pos_ + n could for a huge
  // n.
  if (failed_ || n > data_.size() - pos_) {
    Fail();
    return nullptr;
  }
  const uint8_t* p = data_.data() + pos_;
  pos_ += n;
  return p;
}

int32_t ByteReader::ReadInt32() {
  const uint8_t* p = ReadBytes(4);
  if (!p) return 0;
  // The top byte is widened to unsigned first, as shifting 0x80 or more by 24 would overflow an
  // int.
  const uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return static_cast<int32_t>(v);
}

uint16_t ByteReader::ReadUInt16() {
  const uint8_t* p = ReadBytes(2);
  return p ? static_cast<uint16_t>(p[0] | (p[1] << 8)) : 0;
}

uint8_t ByteReader::ReadUInt8() {
  const uint8_t* p = ReadBytes(1);
  return p ? p[0] : 0;
}

double ByteReader::ReadDouble() {
  const uint8_t* p = ReadBytes(8);
  if (!p) return 0.0;
  uint64_t v = 0;
  for (int k = 7; k >= 0; --k) v = (v << 8) | p[k];
  return std::bit_cast<double>(v);
}

int32_t ByteReader::ReadCount(int32_t max) {
  // Kept so that a bad count is reported at its first byte; by then pos_ is four bytes further on.
  const size_t at = pos_;
  const int32_t n = ReadInt32();
  if (failed_) return 0;
  if (n < 0 || n > max) {
    failed_ = true;
    failed_at_ = at;
    return 0;
  }
  return n;
}

void ByteWriter::WriteInt32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int k = 0; k < 4; ++k) bytes_.push_back(static_cast<uint8_t>(u >> (8 * k)));
}

void ByteWriter::WriteUInt16(uint16_t v) {
  bytes_.push_back(static_cast<uint8_t>(v & 0xFF));
  bytes_.push_back(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::WriteDouble(double v) {
  const auto u = std::bit_cast<uint64_t>(v);
  for (int k = 0; k < 8; ++k) bytes_.push_back(static_cast<uint8_t>(u >> (8 * k)));
}
