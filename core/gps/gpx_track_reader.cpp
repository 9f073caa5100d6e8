#include "core/gps/gpx_track_reader.h"

#include <expat.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/base/file_io.h"
#include "core/base/format.h"
#include "core/base/number_text.h"

namespace {

constexpr char kSeparator = '|';
constexpr std::string_view kGpx11 = "http://www.topografix.com/GPX/1/1";
constexpr std::string_view kGpx10 = "http://www.topografix.com/GPX/1/0";
constexpr size_t kMaxDepth = 64;
constexpr size_t kMaxValueLength = 256;
constexpr double kMaxSpeedMetresPerSecond = 10000 * 1852.0 / 3600.0;  // 10000 kt
constexpr double kMaxElevationMetres = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `n` digits at `pos` as a number; false when they are not all digits.
bool Digits(std::string_view s, size_t pos, size_t n, int* out) {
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

// The element's namespace and local name from expat's "uri|local".
struct Name {
  std::string_view uri;
  std::string_view local;
};

Name Split(const XML_Char* name) {
  const std::string_view s(name);
  const size_t bar = s.find(kSeparator);
  if (bar == std::string_view::npos) return {{}, s};
  return {s.substr(0, bar), s.substr(bar + 1)};
}

class Reader {
 public:
  explicit Reader(GpxTrackRead* out) : out_(out) {
    parser_ = XML_ParserCreateNS("UTF-8", kSeparator);
  }
  ~Reader() {
    if (parser_) XML_ParserFree(parser_);
  }

  void Run(std::string_view text) {
    if (!parser_) {
      out_->error = "out of memory";
      return;
    }
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &Reader::OnStart, &Reader::OnEnd);
    XML_SetCharacterDataHandler(parser_, &Reader::OnText);
    XML_SetStartDoctypeDeclHandler(parser_, &Reader::OnDoctype);
    XML_SetEntityDeclHandler(parser_, &Reader::OnEntity);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
    const XML_Status status =
        XML_Parse(parser_, text.data(), static_cast<int>(text.size()), XML_TRUE);
    if (!error_.empty()) {
      out_->error = error_;
      return;
    }
    if (status != XML_STATUS_OK) {
      const XML_Error code = XML_GetErrorCode(parser_);
      out_->error = Where() + XML_ErrorString(code);
      out_->cut_short =
          root_started_ &&
          (code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN ||
           code == XML_ERROR_PARTIAL_CHAR || code == XML_ERROR_UNCLOSED_CDATA_SECTION);
      if (out_->cut_short) out_->error += " (the file is cut short)";
      return;
    }
    out_->ok = true;
  }

 private:
  std::string Where() const {
    return Format(
        "line %lu, column %lu: ", static_cast<unsigned long>(XML_GetCurrentLineNumber(parser_)),
        static_cast<unsigned long>(XML_GetCurrentColumnNumber(parser_) + 1));
  }

  void Fail(const std::string& what) {
    if (error_.empty()) error_ = Where() + what;
    XML_StopParser(parser_, XML_FALSE);
  }

  bool InGpx(const Name& n) const { return n.uri == gpx_uri_; }

  static void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*,
                                int) {
    static_cast<Reader*>(data)->Fail("a document type declaration (DTD) is not accepted");
  }
  static void XMLCALL OnEntity(void* data, const XML_Char*, int, const XML_Char*, int,
                               const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    static_cast<Reader*>(data)->Fail("an entity declaration is not accepted");
  }
  static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    static_cast<Reader*>(data)->Start(Split(name), attributes);
  }
  static void XMLCALL OnEnd(void* data, const XML_Char* name) {
    static_cast<Reader*>(data)->End(Split(name));
  }
  static void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    Reader* r = static_cast<Reader*>(data);
    if (!r->collecting_) return;
    if (r->text_.size() + static_cast<size_t>(length) > kMaxValueLength) {
      r->Fail("a value longer than 256 characters");
      return;
    }
    r->text_.append(text, static_cast<size_t>(length));
  }

  void Start(const Name& n, const XML_Char** attributes) {
    if (!error_.empty()) return;
    if (++depth_ > kMaxDepth) {
      Fail("elements nested more than 64 deep");
      return;
    }
    if (!root_started_) {
      root_started_ = true;
      if (n.local != "gpx" || (n.uri != kGpx11 && n.uri != kGpx10)) {
        Fail("not GPX: the document is no <gpx> of GPX 1.1 or 1.0");
        return;
      }
      gpx_uri_ = n.uri;
      return;
    }
    collecting_ = false;
    text_.clear();
    if (in_point_) {
      if (InGpx(n) && depth_ == point_depth_ + 1 && (n.local == "ele" || n.local == "time")) {
        collecting_ = true;
      } else if (n.local == "extensions" && InGpx(n) && depth_ == point_depth_ + 1) {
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
    } else if (n.local == "name" && in_track_ && tracks_ == 1 && depth_ == 3) {
      collecting_ = true;
    } else if (n.local == "trkseg" && in_track_) {
      in_segment_ = true;
    } else if (n.local == "trkpt" && in_segment_) {
      StartPoint(attributes);
    }
  }

  void StartPoint(const XML_Char** attributes) {
    std::optional<double> lat, lon;
    for (size_t i = 0; attributes[i]; i += 2) {
      const std::string_view key(attributes[i]), value(attributes[i + 1]);
      if (key != "lat" && key != "lon") continue;
      double v = 0;
      const double limit = key == "lat" ? 90 : 180;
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
    in_point_ = true;
    point_depth_ = depth_;
    point_ = TrackPoint{};
    point_.latitude = *lat;
    point_.longitude = *lon;
  }

  void End(const Name& n) {
    if (!error_.empty()) return;
    const size_t depth = depth_--;
    if (collecting_) {
      collecting_ = false;
      TakeValue(n);
      if (!error_.empty()) return;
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

  void TakeValue(const Name& n) {
    const std::string value = text_;
    text_.clear();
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
      if (!point_.speed_knots) point_.speed_knots = v * 3600 / 1852;
    } else if (n.local == "course") {
      if (!number || v < 0 || v > 360) {
        Fail(Format("course %.40s is not a course from 0 to 360", value.c_str()));
        return;
      }
      if (!point_.course) point_.course = v == 360 ? 0 : v;
    }
  }

  XML_Parser parser_ = nullptr;
  GpxTrackRead* out_;
  std::string error_;
  std::string gpx_uri_;
  bool root_started_ = false;
  size_t depth_ = 0;
  int tracks_ = 0;
  bool in_track_ = false, in_segment_ = false, in_point_ = false, in_extensions_ = false;
  size_t point_depth_ = 0;
  TrackPoint point_;
  bool collecting_ = false;
  std::string text_;
};

}  // namespace

std::optional<int64_t> ReadGpxTime(std::string_view s) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!Digits(s, 0, 4, &year) || s.size() < 20 || s[4] != '-' || !Digits(s, 5, 2, &month) ||
      s[7] != '-' || !Digits(s, 8, 2, &day) || s[10] != 'T' || !Digits(s, 11, 2, &hour) ||
      s[13] != ':' || !Digits(s, 14, 2, &minute) || s[16] != ':' || !Digits(s, 17, 2, &second)) {
    return std::nullopt;
  }
  if (month < 1 || month > 12 || day < 1 || day > static_cast<int>(DaysInMonth(year, month)) ||
      hour > 23 || minute > 59 || second > 60) {
    return std::nullopt;
  }
  size_t i = 19;
  if (s[i] == '.') {
    const size_t start = ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == start || i - start > 9) return std::nullopt;
  }
  int64_t offset = 0;
  const std::string_view zone = s.substr(i);
  if (zone == "Z") {
  } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
    int oh = 0, om = 0;
    if (!Digits(zone, 1, 2, &oh) || !Digits(zone, 4, 2, &om) || oh > 23 || om > 59) {
      return std::nullopt;
    }
    offset = (zone[0] == '+' ? 1 : -1) * (oh * 3600 + om * 60);
  } else {
    return std::nullopt;
  }
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
         hour * 3600 + minute * 60 + second - offset;
}

GpxTrackRead ReadGpxTrack(std::string_view text) {
  GpxTrackRead out;
  if (text.size() > kGpxMaxBytes) {
    out.error = "larger than 10 MB: not read";
    return out;
  }
  Reader(&out).Run(text);
  return out;
}

GpxTrackRead ReadGpxTrackFile(const std::string& path) {
  GpxTrackRead out;
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    out.error = "not a file";
    return out;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > kGpxMaxBytes) {
    out.error = "larger than 10 MB: not read";
    return out;
  }
  const FileBytes file = ReadWholeFile(path);
  if (!file.ok) {
    out.error = file.error;
    return out;
  }
  return ReadGpxTrack(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}
