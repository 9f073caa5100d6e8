/*
 * Reads the system's zone lists into places with countries, position and zone name.
 * SystemZonePlaces picks the folder and keeps one result per folder, LoadZonePlaces tries the two
 * files in turn, LoadFile checks size and reading, and ParseZonePlaces passes the lines to
 * ReadPlace. A malformed line is skipped and counted, while a file that cannot be used is reported
 * through the list's problem text.
 */
#include "core/timezones/zone_places.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "core/base/file_io.h"
#include "core/base/number_text.h"

namespace {

constexpr size_t kMaxFileBytes = 1 << 20;
constexpr size_t kMaxLineChars = 1000;
constexpr size_t kMaxZoneNameChars = 64;
constexpr size_t kMaxCountries = 64;
constexpr const char* kDefaultFolder = "/usr/share/zoneinfo";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// Degrees of "DDMM" or "DDMMSS" (`degree_digits` digits of degrees), sign applied; false when the
// digits or their ranges are wrong.
bool ReadAngle(std::string_view text, size_t degree_digits, int max_degrees, double* out) {
  if (text.size() < 2) return false;
  const char sign = text[0];
  if (sign != '+' && sign != '-') return false;
  const std::string_view digits = text.substr(1);
  // Two digits of minutes follow the degrees, and two of seconds may follow those: a latitude has
  // 4 or 6 digits, a longitude 5 or 7.
  if (digits.size() != degree_digits + 2 && digits.size() != degree_digits + 4) return false;
  for (const char c : digits) {
    if (!IsDigit(c)) return false;
  }
  int32_t degrees = 0, minutes = 0, seconds = 0;
  if (!ParseWholeInt32(digits.substr(0, degree_digits), &degrees) ||
      !ParseWholeInt32(digits.substr(degree_digits, 2), &minutes)) {
    return false;
  }
  if (digits.size() == degree_digits + 4 &&
      !ParseWholeInt32(digits.substr(degree_digits + 2, 2), &seconds)) {
    return false;
  }
  if (minutes > 59 || seconds > 59) return false;
  // "+4852" gives 48 + 52 / 60, about 48.867.
  const double value = degrees + minutes / 60.0 + seconds / 3600.0;
  // Tested on the whole value, so for a latitude "+9000" passes and "+9001" does not.
  if (value > max_degrees) return false;
  *out = sign == '-' ? -value : value;
  return true;
}

// "+DDMM+DDDMM" or "+DDMMSS+DDDMMSS" as latitude (north positive) and longitude (east positive).
bool ReadPosition(std::string_view text, double* latitude, double* east_longitude) {
  // The search starts at 1 to step over the latitude's own sign: "+4852+00220" splits at index 5.
  const size_t split = text.find_first_of("+-", 1);
  if (split == std::string_view::npos) return false;
  return ReadAngle(text.substr(0, split), 2, 90, latitude) &&
         ReadAngle(text.substr(split), 3, 180, east_longitude);
}

bool ReadCountries(std::string_view text, std::vector<std::string>* countries) {
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view code = text.substr(0, comma);
    // A trailing comma leaves an empty code here, so "FR," is refused.
    if (code.size() != 2 || !IsUpper(code[0]) || !IsUpper(code[1])) return false;
    if (countries->size() >= kMaxCountries) return false;
    countries->emplace_back(code);
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

bool IsZoneName(std::string_view name) {
  if (name.empty() || name.size() > kMaxZoneNameChars || name.front() == '/' ||
      name.back() == '/' || name.find("..") != std::string_view::npos) {
    return false;
  }
  for (const char c : name) {
    const bool ok = IsUpper(c) || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '/' || c == '_' ||
                    c == '-' || c == '+';
    if (!ok) return false;
  }
  return true;
}

// One place from a line; false when the line is not one.
bool ReadPlace(std::string_view line, ZonePlace* place) {
  if (line.size() > kMaxLineChars) return false;
  std::string_view fields[3];
  for (int i = 0; i < 3; ++i) {
    const size_t tab = line.find('\t');
    fields[i] = line.substr(0, tab);
    if (tab == std::string_view::npos) {
      // The first two fields must end in a tab; the third may end the line, and text after its tab
      // is ignored.
      if (i < 2) return false;
      line = {};
    } else {
      line.remove_prefix(tab + 1);
    }
  }
  // Filled apart from the result, so a line that fails halfway leaves *place untouched.
  ZonePlace p;
  double east = 0;
  if (!ReadCountries(fields[0], &p.countries) || !ReadPosition(fields[1], &p.latitude, &east) ||
      !IsZoneName(fields[2])) {
    return false;
  }
  // The file counts east as positive and ZonePlace counts west, so the sign flips; zero is handled
  // apart to avoid -0.0.
  p.longitude = east == 0 ? 0.0 : -east;
  p.zone = std::string(fields[2]);
  *place = std::move(p);
  return true;
}

ZonePlaceList LoadFile(const std::string& path) {
  ZonePlaceList list;
  list.source = path;
  std::error_code ec;
  // This overload reports a missing file through ec instead of throwing.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    list.problem = "The time-zone list " + path + " cannot be read.";
    return list;
  }
  if (size > kMaxFileBytes) {
    list.problem = "The time-zone list " + path + " is too large.";
    return list;
  }
  const FileBytes file = ReadWholeFile(path);
  if (!file.ok) {
    list.problem = "The time-zone list " + path + " cannot be read.";
    return list;
  }
  list = ParseZonePlaces(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  // The parser returned a new list, so the source set above is gone and must be set again.
  list.source = path;
  if (list.places.empty()) list.problem = "The time-zone list " + path + " lists no zone.";
  return list;
}

}  // namespace

ZonePlaceList ParseZonePlaces(std::string_view text) {
  ZonePlaceList list;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    ZonePlace place;
    if (ReadPlace(line, &place)) {
      list.places.push_back(std::move(place));
    } else {
      ++list.lines_skipped;
    }
  }
  return list;
}

std::string ZoneInfoFolder() {
  const char* folder = std::getenv("TZDIR");
  return folder && *folder ? std::string(folder) : std::string(kDefaultFolder);
}

ZonePlaceList LoadZonePlaces(const std::string& folder) {
  ZonePlaceList list = LoadFile(JoinPath(folder, "zone.tab"));
  if (!list.places.empty()) return list;
  ZonePlaceList older = LoadFile(JoinPath(folder, "zone1970.tab"));
  if (!older.places.empty()) return older;
  // Replaces the first file's message, since by now neither file has given a place; the source and
  // skipped count stay those of zone.tab.
  list.problem = "No time-zone list can be read in " + folder + ".";
  return list;
}

const ZonePlaceList& SystemZonePlaces() {
  static std::mutex mutex;
  static std::map<std::string, ZonePlaceList> read;
  const std::string folder = ZoneInfoFolder();
  // Held during the load too, so callers arriving together do not read the same folder twice.
  std::lock_guard<std::mutex> lock(mutex);
  auto it = read.find(folder);
  // A failed load is kept as well and is not tried again while the program runs. Entries are never
  // removed and a map does not move its elements, so returned references stay valid as other
  // folders are added.
  if (it == read.end()) it = read.emplace(folder, LoadZonePlaces(folder)).first;
  return it->second;
}
