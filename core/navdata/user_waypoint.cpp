/*
 * Converts waypoint lists to and from the bytes of the waypoint file, and defines the identifier
 * order used to sort and search them. Decoding accepts two record layouts and turns both into the
 * same struct, parting records with a valid position from refused ones; encoding writes the
 * current layout only. Normalizing passes text through the same fixed-width conversion as the
 * encoder, so a record held in memory equals what a later load gives back.
 */
#include "core/navdata/user_waypoint.h"

#include <algorithm>
#include <utility>

#include "core/base/byte_io.h"
#include "core/base/text_codec.h"
#include "core/navdata/lat_lon.h"

namespace {

std::string Fixed(std::string_view utf8, size_t units) {
  const std::string encoded = Utf8ToUtf16LeFixed(utf8, units);
  return Utf16LeToUtf8(reinterpret_cast<const unsigned char*>(encoded.data()), units);
}

// Only a to z change, so the bytes of multi-byte UTF-8 characters pass through intact. Folding
// goes to upper case, which places '_' (95) after every letter.
char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

}  // namespace

UserWaypoint NormalizeWaypoint(const UserWaypoint& w) {
  UserWaypoint out = w;
  out.identifier = Fixed(w.identifier, kWaypointIdentifierUnits);
  out.name = Fixed(w.name, kWaypointNameUnits);
  return out;
}

int CompareWaypointIdentifiers(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes, so non-ASCII text sorts after ASCII whether or not plain char is
    // signed.
    const auto ca = static_cast<unsigned char>(FoldAscii(a[i]));
    const auto cb = static_cast<unsigned char>(FoldAscii(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // With equal leading parts the shorter text comes first: "AB" before "abc".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void SortWaypoints(std::vector<UserWaypoint>& w) {
  for (size_t i = 0; i < w.size(); ++i) {
    for (size_t j = i + 1; j < w.size(); ++j) {
      // The record at i may change during the inner loop, and later comparisons use the new one.
      // Equal identifiers can therefore change places: B1, B2, A becomes A, B2, B1. A stable sort
      // would give another order, and with it another first match in a search.
      if (CompareWaypointIdentifiers(w[j].identifier, w[i].identifier) < 0) {
        std::swap(w[i], w[j]);
      }
    }
  }
}

std::vector<uint8_t> EncodeWaypointsFile(const std::vector<UserWaypoint>& waypoints) {
  ByteWriter out;
  out.WriteInt32(kWaypointsFileVersion);
  out.WriteInt32(static_cast<int32_t>(waypoints.size()));
  for (const UserWaypoint& w : waypoints) {
    out.WriteBytes(Utf8ToUtf16LeFixed(w.identifier, kWaypointIdentifierUnits));
    out.WriteBytes(Utf8ToUtf16LeFixed(w.name, kWaypointNameUnits));
    out.WriteInt32(w.latitude);
    out.WriteInt32(w.longitude);
    out.WriteInt32(w.variation);
  }
  return out.bytes();
}

bool PositionInRange(const UserWaypoint& w) {
  // Both limits are inclusive, so a pole or the 180 degree meridian is accepted.
  return w.latitude >= -kMaxLatitudeSeconds && w.latitude <= kMaxLatitudeSeconds &&
         w.longitude >= -kMaxLongitudeSeconds && w.longitude <= kMaxLongitudeSeconds;
}

std::string RefusedWaypointsMessage(const std::vector<std::string>& identifiers) {
  if (identifiers.empty()) return {};
  std::string list;
  for (const std::string& id : identifiers) {
    if (!list.empty()) list += ", ";
    // The placeholder also keeps the separators right, since the comma test relies on the list
    // being non-empty after the first entry.
    list += id.empty() ? "(no ID)" : id;
  }
  return "Error: The waypoint file holds positions outside \u00b190\u00b0 latitude or "
         "\u00b1180\u00b0 longitude. These waypoints are left out: " +
         list + ".";
}

DecodedWaypoints DecodeWaypointsFile(std::span<const uint8_t> bytes) {
  DecodedWaypoints out;
  ByteReader r(bytes);
  const int32_t version = r.ReadInt32();
  const int32_t count = r.ReadInt32();
  if (!r.ok() || (version != 2 && version != 3)) return out;
  // The old header has a third integer, which must be consumed before the remaining bytes are
  // counted and the records read.
  if (version == 2) r.ReadInt32();  // not interpreted
  const size_t record = version == 3 ? kWaypointRecordSize : kOldWaypointRecordSize;
  // The negative test comes before the conversion to size_t, which would make such a count huge.
  // With 130 bytes left and 60 per record, a count of 5 is cut to 2, which also bounds the reserve
  // below.
  const size_t n = count < 0 ? 0 : std::min<size_t>(count, r.remaining() / record);
  out.version = version;
  out.waypoints.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    UserWaypoint w;
    if (version == 3) {
      w.identifier =
          Utf16LeToUtf8(r.ReadBytes(2 * kWaypointIdentifierUnits), kWaypointIdentifierUnits);
      w.name = Utf16LeToUtf8(r.ReadBytes(2 * kWaypointNameUnits), kWaypointNameUnits);
      w.latitude = r.ReadInt32();
      w.longitude = r.ReadInt32();
      w.variation = r.ReadInt32();
    } else {
      w.name = Utf16LeToUtf8(r.ReadBytes(2 * kWaypointNameUnits), kWaypointNameUnits);
      w.identifier = Utf8Truncate(w.name, 5);
      w.latitude = r.ReadInt32();
      w.longitude = r.ReadInt32();
    }
    // Checked after the whole record is read, so a refused one still leaves the reader at the
    // start of the next.
    if (PositionInRange(w)) {
      out.waypoints.push_back(std::move(w));
    } else {
      out.refused.push_back(w.identifier);
    }
  }
  return out;
}
