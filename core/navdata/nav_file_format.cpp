/*
 * Packs identifiers and dates into the 32-bit values the file format uses, unpacks them again, and
 * names the navigation-aid types.
 */
#include "core/navdata/nav_file_format.h"

#include <algorithm>
#include <array>

#include "core/base/format.h"
#include "core/base/text_codec.h"

namespace {

uint32_t PackKey(std::string_view bytes) {
  uint32_t key = 0;
  for (size_t i = 0; i < 4 && i < bytes.size(); ++i) {
    // The first character lands in the lowest byte: "JFK" gives 0x004B464A, with the unused top
    // byte zero.
    key |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  return key;
}

}  // namespace

uint32_t MakeAirportKey(std::string_view ident) {
  // Four characters take at most 16 bytes in UTF-8, so the cut spares the ones the key uses while
  // bounding the conversion.
  return PackKey(Utf8ToCp1252(ident.substr(0, std::min<size_t>(ident.size(), 16))));
}

uint32_t MakeNavAidKey(std::string_view ident) {
  uint32_t key = MakeAirportKey(ident);
  if ((key & 0x00FF0000u) == 0) key &= 0x0000FFFFu;
  return key;
}

std::string KeyText(uint32_t key) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((key >> (8 * i)) & 0xFF);
    if (c == 0) break;
    bytes += c;
  }
  return Cp1252ToUtf8(bytes);
}

uint32_t EncodeValidUntil(const ValidUntil& d) {
  return (static_cast<uint32_t>(d.year & 0xFFFF) << 16) |
         (static_cast<uint32_t>(d.day & 0xFF) << 8) | static_cast<uint32_t>(d.month & 0xFF);
}

ValidUntil DecodeValidUntil(uint32_t v) {
  // The day sits above the month in the value but follows it in the struct: 0x07E80F03 is year
  // 2024, month 3, day 15.
  return {static_cast<int>(v >> 16), static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF)};
}

std::string NavAidTypeText(int32_t type) {
  switch (type) {
    case kNavVor:
      return "VOR";
    case kNavVortac:
      return "VORTAC";
    case kNavTacan:
      return "TACAN";
    case kNavVorDme:
      return "VOR/DME";
    case kNavNdb:
      return "NDB";
    case kNavNdbDme:
      return "NDB/DME";
    case kNavDme:
      return "DME";
    default:
      return Format("%i", type);
  }
}
