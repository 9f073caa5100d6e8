/*
 * Reads GPX 1.1 or 1.0 text into a list of track points, checking each value it takes. The XML
 * parser drives a handler that follows its place by flags and depth: a start tag decides whether
 * text is gathered, the end tag converts it, and the end of a <trkpt> appends the point. Points of
 * several tracks and segments land in one list, in document order. The first bad value fails the
 * reading with a message that quotes or describes it.
 */
#include "core/gps/gpx_track_reader.h"

#include <cmath>
#include <optional>

#include "core/base/file_io.h"
#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/base/safe_xml.h"

namespace {

constexpr std::string_view kGpx11 = "http://www.topografix.com/GPX/1/1";
constexpr std::string_view kGpx10 = "http://www.topografix.com/GPX/1/0";
constexpr size_t kMaxValueLength = 256;
constexpr double kMaxSpeedMetresPerSecond = 10000 * 1852.0 / 3600.0;  // 10000 kt
constexpr double kMaxElevationMetres = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `n` digits at `pos` as a number; false when they are not all digits.
bool Digits(std::string_view s, size_t pos, size_t n, int* out) {
  // On failure the output is left untouched, and text that is too short is refused before a
  // character is read.
  if (pos + n > s.size()) return false;
  int v = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (!IsDigit(s[i])) return false;
    v = v * 10 + (s[i] - '0');
  }
  *out = v;
  return true;
}

unsigned DaysInMonth(int year, int month) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Holds the state of one parse, so each document needs a new Reader. The result it points to must
// outlive it.
class Reader : public XmlHandler {
 public:
  explicit Reader(GpxTrackRead* out) : out_(out) {}

  void Run(std::string_view text) {
    // The handlers fill in name and points during this call. Points finished before an error or a
    // cut stay in the result beside the status copied below.
    const XmlParse parse = ParseXml(text, *this, kGpxMaxBytes);
    out_->ok = parse.ok;
    out_->cut_short = parse.cut_short;
    out_->error = parse.error;
  }

  void Text(std::string_view text) override {
    if (!collecting_) return;
    // A value may come in several pieces, so the limit applies to their sum.
    if (text_.size() + text.size() > kMaxValueLength) {
      Fail("a value longer than 256 characters");
      return;
    }
    text_.append(text);
  }

 private:
  bool InGpx(const XmlName& n) const { return n.uri == gpx_uri_; }

  void Start(const XmlName& n, const XmlAttributes& attributes) override {
    if (!root_started_) {
      root_started_ = true;
      if (n.local != "gpx" || (n.uri != kGpx11 && n.uri != kGpx10)) {
        Fail("not GPX: the document is no <gpx> of GPX 1.1 or 1.0");
        return;
      }
      // Later elements must share the root's namespace, so 1.0 and 1.1 elements do not mix and
      // foreign ones with the same local name are told apart.
      gpx_uri_ = n.uri;
      return;
    }
    // A child element ends the gathering for its parent: the name in <name>a<b/>c</name> is not
    // taken at all.
    collecting_ = false;
    text_.clear();
    if (in_point_) {
      // Only direct children of the point count, so an <ele> nested deeper cannot replace the
      // point's own.
      if (InGpx(n) && depth() == point_depth_ + 1 && (n.local == "ele" || n.local == "time")) {
        collecting_ = true;
      } else if (n.local == "extensions" && InGpx(n) && depth() == point_depth_ + 1) {
        in_extensions_ = true;
      } else if (in_extensions_ && !InGpx(n) && (n.local == "speed" || n.local == "course")) {
        collecting_ = true;
      }
      return;
    }
    if (!InGpx(n)) return;
    if (n.local == "trk") {
      in_track_ = true;
      ++tracks_;
    } else if (n.local == "name" && in_track_ && tracks_ == 1 && depth() == 3) {
      collecting_ = true;
    } else if (n.local == "trkseg" && in_track_) {
      in_segment_ = true;
    } else if (n.local == "trkpt" && in_segment_) {
      StartPoint(attributes);
    }
  }

  void StartPoint(const XmlAttributes& attributes) {
    // Optionals tell a missing attribute from a valid 0, the equator or the prime meridian.
    std::optional<double> lat, lon;
    for (const std::string_view key : {"lat", "lon"}) {
      const std::optional<std::string_view> found = attributes.Find(key);
      if (!found) continue;
      const std::string_view value = *found;
      double v = 0;
      const double limit = key == "lat" ? 90 : 180;
      // NaN passes both range comparisons, so it needs the separate finite test.
      if (!ParseWholeNumber(value, &v) || !std::isfinite(v) || v < -limit || v > limit) {
        Fail(Format("%s=\"%.40s\" is not a %s from %g to %g", std::string(key).c_str(),
                    std::string(value).c_str(), key == "lat" ? "latitude" : "longitude", -limit,
                    limit));
        return;
      }
      (key == "lat" ? lat : lon) = v;
    }
    if (!lat || !lon) {
      Fail("a <trkpt> without lat and lon");
      return;
    }
    // The point is kept aside until its end tag, so a document cut inside a <trkpt> adds no
    // partial point.
    in_point_ = true;
    point_depth_ = depth();
    point_ = TrackPoint{};
    point_.latitude = *lat;
    point_.longitude = *lon;
  }

  void End(const XmlName& n) override {
    const size_t depth = this->depth();
    // Still gathering means no child has started since, so this end tag belongs to the element
    // whose text was gathered. The value must be taken before the point can be closed below.
    if (collecting_) {
      collecting_ = false;
      TakeValue(n);
      if (failed()) return;
    }
    if (in_point_) {
      if (depth == point_depth_) {
        in_point_ = false;
        in_extensions_ = false;
        out_->points.push_back(point_);
      } else if (depth == point_depth_ + 1 && n.local == "extensions") {
        in_extensions_ = false;
      }
      return;
    }
    if (!InGpx(n)) return;
    if (n.local == "trkseg") in_segment_ = false;
    if (n.local == "trk") in_track_ = false;
  }

  void TakeValue(const XmlName& n) {
    const std::string value = text_;
    text_.clear();
    // Outside a point only the track's name is ever gathered, so no check of the element is
    // needed.
    if (!in_point_) {
      out_->name = value;
      return;
    }
    if (n.local == "time") {
      point_.utc = ReadGpxTime(value);
      if (!point_.utc) Fail(Format("<time>%.40s</time> is not a UTC time", value.c_str()));
      return;
    }
    double v = 0;
    const bool number = ParseWholeNumber(value, &v) && std::isfinite(v);
    if (n.local == "ele") {
      if (!number || std::fabs(v) > kMaxElevationMetres) {
        Fail(Format("<ele>%.40s</ele> is not an elevation in metres", value.c_str()));
        return;
      }
      point_.elevation_m = v;
    } else if (n.local == "speed") {
      if (!number || v < 0 || v > kMaxSpeedMetresPerSecond) {
        Fail(Format("speed %.40s is not a ground speed in metres per second", value.c_str()));
        return;
      }
      // The first speed of a point wins over later ones. This reverses the writer's conversion:
      // 51.444 m/s becomes about 100 kt.
      if (!point_.speed_knots) point_.speed_knots = v * 3600 / 1852;
    } else if (n.local == "course") {
      if (!number || v < 0 || v > 360) {
        Fail(Format("course %.40s is not a course from 0 to 360", value.c_str()));
        return;
      }
      // A course of 360 is stored as 0, since TrackPoint holds values below 360.
      if (!point_.course) point_.course = v == 360 ? 0 : v;
    }
  }

  GpxTrackRead* out_;
  std::string gpx_uri_;
  bool root_started_ = false;
  int tracks_ = 0;
  bool in_track_ = false, in_segment_ = false, in_point_ = false, in_extensions_ = false;
  // Set when a <trkpt> starts and meaningful only while in_point_ holds; children are recognised
  // relative to it.
  size_t point_depth_ = 0;
  TrackPoint point_;
  bool collecting_ = false;
  std::string text_;
};

}  // namespace

std::optional<int64_t> ReadGpxTime(std::string_view s) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The length test comes before the fixed positions are indexed. The shortest form,
  // "2026-12-18T08:45:03Z", has 20 characters.
  if (!Digits(s, 0, 4, &year) || s.size() < 20 || s[4] != '-' || !Digits(s, 5, 2, &month) ||
      s[7] != '-' || !Digits(s, 8, 2, &day) || s[10] != 'T' || !Digits(s, 11, 2, &hour) ||
      s[13] != ':' || !Digits(s, 14, 2, &minute) || s[16] != ':' || !Digits(s, 17, 2, &second)) {
    return std::nullopt;
  }
  // The month is checked first because DaysInMonth indexes its table with it. Second 60 admits a
  // leap second, which lands on the next minute: 23:59:60 becomes 00:00:00 of the next day.
  if (month < 1 || month > 12 || day < 1 || day > static_cast<int>(DaysInMonth(year, month)) ||
      hour > 23 || minute > 59 || second > 60) {
    return std::nullopt;
  }
  size_t i = 19;
  // Position 19 exists, given the length test. A fraction needs 1 to 9 digits and is dropped, so
  // 03.9 counts as second 3.
  if (s[i] == '.') {
    const size_t start = ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == start || i - start > 9) return std::nullopt;
  }
  int64_t offset = 0;
  // Without a zone this is empty and the time is refused, as local time cannot be placed in UTC.
  const std::string_view zone = s.substr(i);
  if (zone == "Z") {
  } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
    int oh = 0, om = 0;
    if (!Digits(zone, 1, 2, &oh) || !Digits(zone, 4, 2, &om) || oh > 23 || om > 59) {
      return std::nullopt;
    }
    // The offset is how far local time runs ahead of UTC, so it is subtracted below:
    // 10:45:00+02:00 gives 08:45:00 UTC.
    offset = (zone[0] == '+' ? 1 : -1) * (oh * 3600 + om * 60);
  } else {
    return std::nullopt;
  }
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
         hour * 3600 + minute * 60 + second - offset;
}

GpxTrackRead ReadGpxTrack(std::string_view text) {
  GpxTrackRead out;
  Reader(&out).Run(text);
  return out;
}

GpxTrackRead ReadGpxTrackFile(const std::string& path) {
  GpxTrackRead out;
  // A failed read puts its message directly into the result, which is then returned without
  // points.
  const std::optional<std::string> text = ReadXmlFile(path, kGpxMaxBytes, &out.error);
  if (!text) return out;
  return ReadGpxTrack(*text);
}
