/*
 * Writes a flown track as GPX text piece by piece: a head, one line for each point, and a tail. A
 * fix is first given a UTC instant and an east positive longitude, then formatted as a point. The
 * calendar functions convert between day counts and dates without the system's time zone. Because
 * points are whole lines with a fixed ending, a track that was cut short can be closed again after
 * its last complete point.
 */
#include "core/gps/gpx_track.h"

#include <charconv>
#include <cmath>

#include "core/base/format.h"
#include "core/base/xml_escape.h"
#include "core/gps/fix_age.h"
#include "core/gps/gps_time_of_day.h"

namespace {

constexpr std::string_view kCreator = "creator=\"Nimbrel\"";
constexpr std::string_view kPointEnd = "</trkpt>\n";
// A knot is 1852 metres per hour, so 100 kt is about 51.44 m/s.
constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600.0;

// The date of a day counted from 1970-01-01.
void CivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d) {
  // Moves the origin from 1970-01-01 to 0000-03-01. With years starting in March, the leap day is
  // the last day of its year and shifts no month.
  z += 719468;
  // The calendar repeats every 400 years, or 146097 days. The adjustment rounds down for negative
  // days, which keeps doe within 0..146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days before dividing by 365. Day 1460 is the 29 February ending
  // the fourth year: (1460 - 1) / 365 gives year 3, where plain division would give 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0, and five of them from March span 153 days. Day 31 gives (155 +
  // 2) / 153 = 1, April, and the day below becomes 31 - 31 + 1 = 1.
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<int64_t>(yoe) + era * 400 + (*m <= 2);
}

struct Civil {
  int64_t year;
  unsigned month, day, hour, minute, second;
};

Civil CivilOf(int64_t utc) {
  constexpr int64_t kDay = 86400;
  int64_t days = utc / kDay, rest = utc % kDay;
  // Division rounds toward zero, so instants before 1970 need a borrowed day: -1 becomes day -1
  // with 86399 seconds left, 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += kDay;
    --days;
  }
  Civil c{};
  CivilFromDays(days, &c.year, &c.month, &c.day);
  c.hour = static_cast<unsigned>(rest / 3600);
  c.minute = static_cast<unsigned>(rest / 60 % 60);
  c.second = static_cast<unsigned>(rest % 60);
  return c;
}

std::string Fixed(double value, int decimals) {
  char buffer[64];
  // Adding 0.0 turns a negative zero into a plain one. The conversion ignores the locale, so the
  // decimal separator is a point, as XML numbers need.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0,
                               std::chars_format::fixed, decimals);
  return std::string(buffer, r.ptr);
}

}  // namespace

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February belong to the year before, matching CivilFromDays. For 1970-01-01 the
  // year becomes 1969, era 4, with doe 135080: 584388 + 135080 - 719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

std::optional<std::string> GpxTimeText(int64_t utc_seconds) {
  // 0000-01-01 and 9999-12-31 bound the four-digit years.
  if (utc_seconds < -62167219200 || utc_seconds > 253402300799) return std::nullopt;
  const Civil c = CivilOf(utc_seconds);
  return Format("%04lld-%02u-%02uT%02u:%02u:%02uZ", static_cast<long long>(c.year), c.month, c.day,
                c.hour, c.minute, c.second);
}

// Seconds are left out, so two tracks started within the same minute get the same stem.
std::string TrackFileStem(int64_t utc_seconds) {
  const Civil c = CivilOf(utc_seconds);
  return Format("%04lld-%02u-%02u %02u%02u", static_cast<long long>(c.year), c.month, c.day, c.hour,
                c.minute);
}

std::string GpxTrackHead(std::string_view name) {
  return std::string(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<gpx version=\"1.1\" ") +
         std::string(kCreator) +
         " xmlns=\"http://www.topografix.com/GPX/1/1\""
         " xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\">\n"
         " <trk>\n  <name>" +
         XmlEscape(name) + "</name>\n  <trkseg>\n";
}

std::string GpxTrackPointText(const TrackPoint& p) {
  std::string out =
      "   <trkpt lat=\"" + Fixed(p.latitude, 7) + "\" lon=\"" + Fixed(p.longitude, 7) + "\">";
  // GPX fixes the order of a point's children: elevation, time, extensions. Values that are not
  // finite are left out, having no decimal form.
  if (p.elevation_m && std::isfinite(*p.elevation_m)) {
    out += "<ele>" + Fixed(*p.elevation_m, 1) + "</ele>";
  }
  if (p.utc) {
    if (const std::optional<std::string> time = GpxTimeText(*p.utc)) {
      out += "<time>" + *time + "</time>";
    }
  }
  const bool speed = p.speed_knots && std::isfinite(*p.speed_knots) && *p.speed_knots >= 0;
  const bool course = p.course && std::isfinite(*p.course);
  if (speed || course) {
    out += "<extensions><gpxtpx:TrackPointExtension>";
    if (speed) {
      out +=
          "<gpxtpx:speed>" + Fixed(*p.speed_knots * kMetresPerSecondPerKnot, 2) + "</gpxtpx:speed>";
    }
    if (course) {
      // The remainder keeps the sign of the course: -10 becomes 350 after the correction, and 360
      // becomes 0.
      const double c = std::fmod(*p.course, 360.0);
      out += "<gpxtpx:course>" + Fixed(c < 0 ? c + 360 : c, 1) + "</gpxtpx:course>";
    }
    out += "</gpxtpx:TrackPointExtension></extensions>";
  }
  out += kPointEnd;
  return out;
}

std::optional<int64_t> FixInstant(uint32_t hhmmss, std::optional<uint32_t> ddmmyy,
                                  std::optional<int64_t> reference_utc) {
  const uint32_t h = hhmmss / 10000, m = hhmmss / 100 % 100, s = hhmmss % 100;
  if (h > 23 || m > 59 || s > 59) return std::nullopt;
  const int64_t of_day = h * 3600 + m * 60 + s;
  // A date from the receiver settles the day and the reference is not consulted: 181226 is read as
  // day 18, month 12, year 2026.
  if (ddmmyy) {
    const unsigned day = *ddmmyy / 10000, month = *ddmmyy / 100 % 100, yy = *ddmmyy % 100;
    if (day < 1 || day > 31 || month < 1 || month > 12) return std::nullopt;
    // Two-digit years: 1980 (the start of GPS time) to 2079.
    const int64_t year = yy >= 80 ? 1900 + yy : 2000 + yy;
    return DaysFromCivil(year, month, day) * 86400 + of_day;
  }
  if (!reference_utc) return std::nullopt;
  return WithGpsTimeOfDay(*reference_utc, hhmmss);
}

std::optional<TrackPoint> TrackPointOf(const GpsFreshFix& fix,
                                       std::optional<int64_t> reference_utc) {
  const std::optional<int64_t> utc = FixInstant(fix.time, fix.date, reference_utc);
  if (!utc) return std::nullopt;
  TrackPoint p;
  p.latitude = fix.latitude;
  // The fix counts west as positive and GPX east, so the sign flips; zero is kept apart to avoid a
  // negative zero.
  p.longitude = fix.longitude == 0 ? 0 : -fix.longitude;
  p.utc = utc;
  p.elevation_m = fix.altitude_m;
  p.speed_knots = fix.speed_knots;
  p.course = fix.course;
  return p;
}

std::optional<std::string> ClosedTrackText(std::string_view text) {
  // Trailing blanks aside, a closed file ends with the tail.
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r' || text[end - 1] == ' ')) --end;
  if (text.substr(0, end).ends_with("</gpx>")) return std::nullopt;
  const size_t segment = text.find("<trkseg>\n");
  // A missing creator is found at npos, the largest value, so this one comparison refuses both a
  // track without it and one having it only after the segment starts.
  if (segment == std::string_view::npos || text.find(kCreator) > segment) return std::nullopt;
  if (!text.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx ")) return std::nullopt;
  size_t whole = segment + std::string_view("<trkseg>\n").size();
  const size_t last = text.rfind(kPointEnd);
  // Whatever follows the last complete point, such as half a <trkpt>, is dropped. With no complete
  // point the text ends right after <trkseg>, which gives an empty but well-formed track.
  if (last != std::string_view::npos && last >= whole) whole = last + kPointEnd.size();
  std::string out(text.substr(0, whole));
  out += kGpxTrackTail;
  return out;
}
