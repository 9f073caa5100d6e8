/*
 * Builds airport files for tests in memory and puts them on disk. MakeAirport and MakeNavAid fill
 * the records of a NavFileContent, BuildOrDie turns it into bytes, the Get and Put functions read
 * or patch single fields in those bytes, and WriteRaw stores the result.
 */
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/file_io.h"
#include "core/navdata/nav_file_writer.h"
#include "temp_folder.h"

using TempDir = TempFolder;

// Plain write without the atomic save's fsync, for tests that write many files.
inline bool WriteRaw(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

inline Airport MakeAirport(const std::string& ident, const std::string& name,
                           const std::string& city, int32_t lat, int32_t lon,
                           std::vector<Runway> runways = {},
                           std::vector<AirportFrequency> frequencies = {}) {
  Airport a;
  a.header.key = MakeAirportKey(ident);
  a.header.latitude = lat;
  a.header.longitude = lon;
  // The counts are taken before the vectors are moved below; a vector that has been moved from
  // would no longer give its size.
  a.header.runway_count = static_cast<uint16_t>(runways.size());
  a.header.frequency_count = static_cast<uint16_t>(frequencies.size());
  a.header.elevation = 100;
  // Variation is west positive, so this is 12.5 degrees east.
  a.header.variation = -12.5f;
  a.header.utc_offset = -8;
  a.runways = std::move(runways);
  a.frequencies = std::move(frequencies);
  a.name = name;
  a.city = city;
  return a;
}

inline NavAidEntry MakeNavAid(const std::string& ident, int32_t type, const std::string& name,
                              float frequency) {
  NavAidEntry n;
  n.record.key = MakeNavAidKey(ident);
  n.record.type = type;
  n.record.latitude = 170000;
  n.record.longitude = 440000;
  n.record.variation = 17.5f;
  n.record.frequency = frequency;
  n.name = name;
  return n;
}

inline std::vector<uint8_t> BuildOrDie(const NavFileContent& content) {
  std::vector<uint8_t> bytes;
  const Status s = BuildNavFile(content, &bytes);
  // Content that cannot be built is a mistake in the test itself, so the whole test program stops
  // instead of going on with empty bytes.
  if (!s) std::abort();
  return bytes;
}

inline uint32_t GetU32(const std::vector<uint8_t>& b, size_t at) {
  // Lowest byte first. The last byte is widened to unsigned before the shift, because a value of
  // 128 or more shifted by 24 does not fit a signed int.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

inline void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  // 0x01020304 is stored as 04 03 02 01. Nothing checks the range, so the caller must leave four
  // bytes from `at` on.
  for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

inline void PutU16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
