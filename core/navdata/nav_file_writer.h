#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/status.h"
#include "core/navdata/nav_file_format.h"

// Contents of an airport file to write. Texts are UTF-8; they are stored as Windows-1252 and cut
// to their capacities. Header counts and name offsets are computed by the writer.
struct NavFileContent {
  std::string description;
  uint32_t valid_until = 0;  // EncodeValidUntil, 0 = no date
  std::vector<Airport> airports;
  std::vector<NavAidEntry> navaids;
};

// The file's bytes: header, description, sorted index and table, the airport records in key
// order, then the navigation-aid names. Navigation aids sharing an identifier sit side by side in
// the table, in their order in `navaids`. Fails on a zero key, a repeated airport key, more than
// 10 runways, more than 65535 frequencies, or a file beyond 4 GiB.
Status BuildNavFile(const NavFileContent& content, std::vector<uint8_t>* bytes);
