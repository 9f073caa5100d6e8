#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Airport and navigation-aid file (".nav", version 2), little-endian:
//   0  u32  reserved (0)          4  u16  version = 2        6  u16  reserved (0)
//   8  u32  valid until: year << 16 | day << 8 | month, 0 = none
//  12  u32  A airports           16  u32  N navigation aids  20  u16  L description bytes
//  22  L    description (8-bit, zero-terminated)
//  then A index entries (key, record offset) and N navigation-aid records, both sorted by key;
//  airport records and navigation-aid names anywhere after, reached by absolute offsets.
// Texts are a u16 byte count (terminator included) and the bytes, Windows-1252 in the file and
// UTF-8 in the records below.

inline constexpr uint16_t kNavFileVersion = 2;
inline constexpr size_t kNavHeaderSize = 22;
inline constexpr size_t kIndexEntrySize = 8;
inline constexpr size_t kNavAidRecordSize = 28;
inline constexpr size_t kAirportHeaderSize = 28;
inline constexpr size_t kRunwayRecordSize = 32;
inline constexpr int kMaxRunways = 10;
// Text capacities in bytes, terminator included; longer texts are cut to fit.
inline constexpr size_t kFrequencyTextCapacity = 80;
inline constexpr size_t kNameTextCapacity = 256;
inline constexpr size_t kDescriptionCapacity = 256;
inline constexpr size_t kDesignatorSize = 4;

// Identifier key: byte 0 = first character ... byte 3 = fourth, zero-filled; characters after
// the fourth are ignored. Text is taken as Windows-1252 bytes of the UTF-8 input.
uint32_t MakeAirportKey(std::string_view ident);
// As MakeAirportKey, with byte 3 forced to 0 when byte 2 is 0.
uint32_t MakeNavAidKey(std::string_view ident);
// Sort order of a key: the bytes reversed, so the first character is most significant.
inline uint32_t KeyOrder(uint32_t key) { return __builtin_bswap32(key); }
// The key's characters up to the first zero byte, as UTF-8.
std::string KeyText(uint32_t key);

struct ValidUntil {
  int year = 0;
  int month = 0;
  int day = 0;

  bool operator==(const ValidUntil&) const = default;
};
uint32_t EncodeValidUntil(const ValidUntil& date);
ValidUntil DecodeValidUntil(uint32_t value);  // all zero for 0

struct AirportHeader {
  uint32_t key = 0;
  int32_t latitude = 0;   // arc-seconds, north positive
  int32_t longitude = 0;  // arc-seconds, west positive
  uint16_t runway_count = 0;
  uint16_t frequency_count = 0;
  int32_t elevation = 0;   // feet
  float variation = 0.0f;  // degrees, west positive
  int32_t utc_offset = 0;  // hours, 0 = unknown

  bool operator==(const AirportHeader&) const = default;
};

struct Runway {
  std::string first_end;  // designators, at most 4 bytes in the file ("06L")
  std::string second_end;
  int32_t first_latitude = 0;
  int32_t second_latitude = 0;
  int32_t first_longitude = 0;
  int32_t second_longitude = 0;
  int32_t length = 0;  // feet
  int32_t width = 0;

  bool operator==(const Runway&) const = default;
};

struct AirportFrequency {
  std::string label;
  std::string frequency;

  bool operator==(const AirportFrequency&) const = default;
};

struct Airport {
  AirportHeader header;
  std::vector<Runway> runways;  // at most kMaxRunways
  std::vector<AirportFrequency> frequencies;
  std::string name;
  std::string city;

  std::string ident() const { return KeyText(header.key); }
  bool operator==(const Airport&) const = default;
};

// Navigation-aid type codes.
enum NavAidType : int32_t {
  kNavVor = 1,
  kNavVortac = 2,
  kNavTacan = 3,
  kNavVorDme = 4,
  kNavNdb = 5,
  kNavNdbDme = 7,
  kNavDme = 9,
};

struct NavAid {
  uint32_t key = 0;
  int32_t type = 0;
  int32_t latitude = 0;
  int32_t longitude = 0;
  float variation = 0.0f;    // degrees, west positive
  float frequency = 0.0f;    // shown with "%.1f"
  uint32_t name_offset = 0;  // 0 = no name

  std::string ident() const { return KeyText(key); }
  bool operator==(const NavAid&) const = default;
};

// A navigation aid with its name (UTF-8).
struct NavAidEntry {
  NavAid record;
  std::string name;

  bool operator==(const NavAidEntry&) const = default;
};

// "VOR", "VORTAC", "TACAN", "VOR/DME", "NDB", "NDB/DME", "DME", else the code as "%i".
std::string NavAidTypeText(int32_t type);

// One row of a name search: identifier, name and the city (airports) or type text (navaids), and
// the place's position (arc-seconds, north and west positive).
struct SearchRow {
  std::string ident;
  std::string name;
  std::string detail;
  int32_t latitude = 0;
  int32_t longitude = 0;

  bool operator==(const SearchRow&) const = default;
};

namespace nav_detail {
constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) {
    int u = c;
    if (c >= 'a' && c <= 'z') u = c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) u = c - 32;
    if (c == 0x9A || c == 0x9C || c == 0x9E) u = c - 16;  // š œ ž
    if (c == 0xFF) u = 0x9F;                              // ÿ
    t[c] = static_cast<unsigned char>(u);
  }
  return t;
}
inline constexpr std::array<unsigned char, 256> kUpperCp1252 = MakeUpperTable();
}  // namespace nav_detail

// Windows-1252 upper case of one byte (letters with an upper-case form in the code page).
inline unsigned char UpperCp1252(unsigned char c) { return nav_detail::kUpperCp1252[c]; }
