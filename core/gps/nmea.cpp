#include "core/gps/nmea.h"

#include "core/base/number_text.h"

std::vector<std::string> NmeaLineAssembler::Feed(std::string_view bytes) {
  std::vector<std::string> lines;
  for (const char c : bytes) {
    if (c == '\n' || line_.size() >= kNmeaLineLimit) {
      lines.push_back(std::move(line_));
      line_.clear();
      continue;
    }
    line_ += c;
  }
  return lines;
}

std::string NmeaLineAssembler::Flush() {
  std::string rest = std::move(line_);
  line_.clear();
  return rest;
}

const char* NmeaRefusalText(NmeaRefusal refusal) {
  switch (refusal) {
    case NmeaRefusal::None:
      return "";
    case NmeaRefusal::NoChecksum:
      return "no checksum";
    case NmeaRefusal::BadChecksum:
      return "bad checksum";
    case NmeaRefusal::BadCharacter:
      return "bad character";
    case NmeaRefusal::Proprietary:
      return "proprietary sentence";
    case NmeaRefusal::BadTime:
      return "bad time (field 1)";
    case NmeaRefusal::BadStatus:
      return "bad status (field 2)";
    case NmeaRefusal::BadLatitude:
      return "bad latitude (fields 3-4)";
    case NmeaRefusal::BadLongitude:
      return "bad longitude (fields 5-6)";
    case NmeaRefusal::BadSpeed:
      return "bad speed (field 7)";
    case NmeaRefusal::BadCourse:
      return "bad course (field 8)";
    case NmeaRefusal::BadVariation:
      return "bad variation (fields 10-11)";
    case NmeaRefusal::BadFixQuality:
      return "bad fix quality (field 6)";
    case NmeaRefusal::BadAltitude:
      return "bad altitude (fields 9-10)";
  }
  return "";
}

namespace {

// Decimal fields are read exactly, in billionths: sums and products of them are whole numbers,
// so no binary fraction can move a result across a whole degree or foot.
constexpr int64_t kNano = 1000000000;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Field n: the text after the n-th comma up to the next comma (field 0 is the tag); a missing
// field is empty.
std::string_view Field(std::string_view body, int n) {
  size_t start = 0;
  for (int i = 0; i < n; ++i) {
    const size_t comma = body.find(',', start);
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
  const size_t end = body.find(',', start);
  return body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// An unsigned decimal "ddd", "ddd.ddd" or ".ddd" (no sign, no blanks, a point only with digits
// after it, at most 9 digits before it); digits after the ninth decimal are dropped.
struct Decimal {
  int64_t whole = 0;
  int whole_digits = 0;
  int64_t nano = 0;  // whole x 10^9 + the fraction in billionths
};

std::optional<Decimal> ReadDecimal(std::string_view text) {
  Decimal d;
  size_t i = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (d.whole_digits == 9) return std::nullopt;
    d.whole = d.whole * 10 + (text[i] - '0');
    ++d.whole_digits;
  }
  int64_t fraction = 0;
  int fraction_digits = 0;
  bool point = false;
  if (i < text.size() && text[i] == '.') {
    point = true;
    int64_t scale = kNano / 10;
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++fraction_digits) {
      fraction += (text[i] - '0') * scale;
      scale /= 10;
    }
  }
  if (i != text.size() || d.whole_digits + fraction_digits == 0) return std::nullopt;
  if (point && fraction_digits == 0) return std::nullopt;
  d.nano = d.whole * kNano + fraction;
  return d;
}

// hhmmss with an optional fraction of a second: hours below 24, minutes and seconds below 60 (a
// leap second 60 is refused: it is no time of day for the clock).
std::optional<uint32_t> ReadTime(std::string_view text) {
  const auto d = ReadDecimal(text);
  if (!d || d->whole_digits != 6) return std::nullopt;
  const int64_t h = d->whole / 10000, m = d->whole / 100 % 100, s = d->whole % 100;
  if (h > 23 || m > 59 || s > 59) return std::nullopt;
  return static_cast<uint32_t>(d->whole);
}

struct Coordinate {
  double raw = 0;      // as sent
  double degrees = 0;  // signed by the hemisphere: north or west positive
};

// ddmm.mmmm (latitude, 2 degree digits) or dddmm.mmmm (longitude, 3) with its hemisphere letter
// (`positive` for north or west, `negative`); minutes below 60, at most `max_degrees`.
std::optional<Coordinate> ReadCoordinate(std::string_view text, std::string_view hemisphere,
                                         int degree_digits, int64_t max_degrees, char positive,
                                         char negative) {
  const auto d = ReadDecimal(text);
  if (!d || d->whole_digits != degree_digits + 2) return std::nullopt;
  if (hemisphere.size() != 1 || (hemisphere[0] != positive && hemisphere[0] != negative)) {
    return std::nullopt;
  }
  const int64_t degrees = d->whole / 100;
  const int64_t minutes_nano = d->nano - degrees * 100 * kNano;
  if (minutes_nano >= 60 * kNano) return std::nullopt;
  if (degrees * 60 * kNano + minutes_nano > max_degrees * 60 * kNano) return std::nullopt;
  Coordinate c;
  double minutes = 0;
  if (!ParseWholeNumber(text, &c.raw) ||
      !ParseWholeNumber(text.substr(static_cast<size_t>(degree_digits)), &minutes)) {
    return std::nullopt;
  }
  const double value = static_cast<double>(degrees) + minutes / 60;
  c.degrees = hemisphere[0] == positive ? value : -value;
  return c;
}

NmeaValues Refused(NmeaRefusal refusal) {
  NmeaValues v;
  v.sentence = NmeaSentence::Refused;
  v.refusal = refusal;
  return v;
}

// ddmmyy: a day of the month 1..31 and a month 1..12 (the days of each month are not checked:
// the date only stamps a track).
std::optional<uint32_t> ReadDate(std::string_view text) {
  if (text.size() != 6) return std::nullopt;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
  }
  const uint32_t d = static_cast<uint32_t>((text[0] - '0') * 10 + (text[1] - '0'));
  const uint32_t m = static_cast<uint32_t>((text[2] - '0') * 10 + (text[3] - '0'));
  if (d < 1 || d > 31 || m < 1 || m > 12) return std::nullopt;
  return d * 10000 + m * 100 + static_cast<uint32_t>((text[4] - '0') * 10 + (text[5] - '0'));
}

// Fields: 1 time, 2 status, 3-4 latitude, 5-6 longitude, 7 speed (knots), 8 course (true),
// 9 date (optional: a bad one is no date), 10-11 magnetic variation, 12 mode (NMEA 2.3 on).
NmeaValues ReadRmc(std::string_view body) {
  NmeaValues v;
  const std::string_view status = Field(body, 2);
  if (status == "V" || (status == "A" && Field(body, 12) == "N")) {
    v.sentence = NmeaSentence::VoidFix;
    return v;
  }
  if (status != "A") return Refused(NmeaRefusal::BadStatus);
  const auto time = ReadTime(Field(body, 1));
  if (!time) return Refused(NmeaRefusal::BadTime);
  const auto lat = ReadCoordinate(Field(body, 3), Field(body, 4), 2, 90, 'N', 'S');
  if (!lat) return Refused(NmeaRefusal::BadLatitude);
  // The program counts longitudes west positive.
  const auto lon = ReadCoordinate(Field(body, 5), Field(body, 6), 3, 180, 'W', 'E');
  if (!lon) return Refused(NmeaRefusal::BadLongitude);
  const auto speed = ReadDecimal(Field(body, 7));
  if (!speed || speed->whole >= kNmeaMaxGroundSpeed) return Refused(NmeaRefusal::BadSpeed);
  const std::string_view course_text = Field(body, 8);
  std::optional<Decimal> course;
  if (!course_text.empty()) {
    course = ReadDecimal(course_text);
    if (!course || course->nano > 360 * kNano) return Refused(NmeaRefusal::BadCourse);
  }
  // An empty variation is none, whatever its letter says; a variation needs E or W.
  int64_t west_variation = 0;
  if (const std::string_view text = Field(body, 10); !text.empty()) {
    const auto variation = ReadDecimal(text);
    const std::string_view side = Field(body, 11);
    if (!variation || variation->nano > 180 * kNano || (side != "E" && side != "W")) {
      return Refused(NmeaRefusal::BadVariation);
    }
    west_variation = side == "W" ? variation->nano : -variation->nano;
  }
  v.sentence = NmeaSentence::Rmc;
  v.time = *time;
  v.latitude_raw = lat->raw;
  v.latitude = lat->degrees;
  v.longitude_raw = lon->raw;
  v.longitude = lon->degrees;
  v.ground_speed = static_cast<uint32_t>(speed->whole);
  v.speed_knots = static_cast<double>(speed->nano) / kNano;
  v.date = ReadDate(Field(body, 9));
  if (course) {
    v.course = static_cast<double>(course->nano) / kNano;
    // Magnetic = true + west variation - east variation, truncated to whole degrees.
    constexpr int64_t kTurn = 360 * kNano;
    const int64_t magnetic = ((course->nano + west_variation) % kTurn + kTurn) % kTurn;
    v.heading = static_cast<uint32_t>(magnetic / kNano);
  }
  return v;
}

// Fields: 6 fix quality (0 no fix), 9-10 altitude above mean sea level and its unit M.
NmeaValues ReadGga(std::string_view body) {
  NmeaValues v;
  const std::string_view quality = Field(body, 6);
  if (quality.size() != 1 || !IsDigit(quality[0])) return Refused(NmeaRefusal::BadFixQuality);
  v.sentence = NmeaSentence::Gga;
  std::string_view text = Field(body, 9);
  if (quality == "0" || text.empty()) return v;
  const bool below = text[0] == '-';
  if (below) text.remove_prefix(1);
  const auto metres = ReadDecimal(text);
  if (!metres || metres->whole >= 100000 || Field(body, 10) != "M") {
    return Refused(NmeaRefusal::BadAltitude);
  }
  // Feet = metres x 3.3, truncated towards zero.
  const int64_t feet = metres->nano * 33 / 10 / kNano;
  v.altitude = static_cast<int32_t>(below ? -feet : feet);
  const double m = static_cast<double>(metres->nano) / kNano;
  v.altitude_m = below ? -m : m;
  return v;
}

}  // namespace

namespace {

// The body between "$" and "*hh" of a line whose checksum matches and whose characters are all
// allowed, or the refusal (Ignored: not a sentence).
struct CheckedBody {
  NmeaSentence sentence = NmeaSentence::Ignored;  // Ignored or Refused when `body` is not valid
  NmeaRefusal refusal = NmeaRefusal::None;
  std::string_view body;
  bool valid = false;
};

CheckedBody CheckLine(std::string_view line) {
  CheckedBody out;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() <= 6 || line[0] != '$') return out;
  std::string_view body = line.substr(1);
  const auto refuse = [&out](NmeaRefusal r) {
    out.sentence = NmeaSentence::Refused;
    out.refusal = r;
    return out;
  };
  if (body[0] == 'P') return refuse(NmeaRefusal::Proprietary);
  const size_t star = body.rfind('*');
  if (star == std::string_view::npos) return refuse(NmeaRefusal::NoChecksum);
  const std::string_view sum = body.substr(star + 1);
  if (sum.size() != 2 || HexValue(sum[0]) < 0 || HexValue(sum[1]) < 0) {
    return refuse(NmeaRefusal::BadChecksum);
  }
  body = body.substr(0, star);
  unsigned char computed = 0;
  for (const char c : body) computed ^= static_cast<unsigned char>(c);
  if (computed != HexValue(sum[0]) * 16 + HexValue(sum[1])) {
    return refuse(NmeaRefusal::BadChecksum);
  }
  for (const char c : body) {
    if (c < 0x20 || c > 0x7e || c == '$' || c == '!' || c == '*') {
      return refuse(NmeaRefusal::BadCharacter);
    }
  }
  out.body = body;
  out.valid = true;
  return out;
}

}  // namespace

NmeaValues ParseNmeaLine(std::string_view line) {
  const CheckedBody checked = CheckLine(line);
  if (!checked.valid) {
    NmeaValues v;
    v.sentence = checked.sentence;
    v.refusal = checked.refusal;
    return v;
  }
  const std::string_view body = checked.body;
  const std::string_view tag = Field(body, 0);
  if (tag.size() != 5) return {};
  const std::string_view type = tag.substr(2);
  if (type == "RMC") return ReadRmc(body);
  if (type == "GGA") return ReadGga(body);
  return {};
}

std::optional<uint32_t> NmeaLineTime(std::string_view line) {
  const CheckedBody checked = CheckLine(line);
  if (!checked.valid) return std::nullopt;
  const std::string_view tag = Field(checked.body, 0);
  if (tag.size() != 5 || (tag.substr(2) != "RMC" && tag.substr(2) != "GGA")) return std::nullopt;
  return ReadTime(Field(checked.body, 1));
}
