#include "core/gps/nmea.h"

#include <cmath>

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

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Field n: the text after the n-th comma up to the next comma (field 0 is the tag).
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

// ddmm.mmmm or dddmm.mmmm to degrees; nullopt when the text is no such number.
std::optional<double> NmeaDegrees(double raw) {
  if (!std::isfinite(raw) || raw < 0) return std::nullopt;
  const double degrees = std::floor(raw / 100);
  const double minutes = raw - degrees * 100;
  if (minutes >= 60) return std::nullopt;
  return degrees + minutes / 60;
}

uint32_t WholeNonNegative(double value, uint32_t limit) {
  if (!std::isfinite(value) || value <= 0) return 0;
  return value >= limit ? limit : static_cast<uint32_t>(value);
}

void ReadRmc(std::string_view body, NmeaValues* v) {
  if (Field(body, 2) == "V") {
    v->sentence = NmeaSentence::VoidFix;
    return;
  }
  v->sentence = NmeaSentence::Rmc;
  v->ground_speed = WholeNonNegative(ParseLeadingNumber(Field(body, 7)), 100000);
  double heading = ParseLeadingNumber(Field(body, 8));
  const double variation = ParseLeadingNumber(Field(body, 10));
  // Magnetic = true + west variation - east variation.
  heading += Field(body, 11).substr(0, 1) == "E" ? -variation : variation;
  heading = std::fmod(heading, 360.0);
  if (heading < 0) heading += 360;
  v->heading = WholeNonNegative(heading, 359);
  v->latitude_raw = ParseLeadingNumber(Field(body, 3));
  v->longitude_raw = ParseLeadingNumber(Field(body, 5));
  if (const auto lat = NmeaDegrees(v->latitude_raw); lat && *lat <= 90) {
    v->latitude = Field(body, 4) == "S" ? -*lat : *lat;
  }
  if (const auto lon = NmeaDegrees(v->longitude_raw); lon && *lon <= 180) {
    v->longitude = Field(body, 6) == "E" ? -*lon : *lon;
  }
  const long time = ParseLeadingInteger(Field(body, 1));
  if (time >= 0 && time <= 235960 && time % 100 < 61 && time / 100 % 100 < 60) {
    v->time = static_cast<uint32_t>(time);
  }
}

void ReadGga(std::string_view body, NmeaValues* v) {
  v->sentence = NmeaSentence::Gga;
  const double feet = ParseLeadingNumber(Field(body, 9)) * 3.3;
  if (std::isfinite(feet) && std::fabs(feet) < 1e9) v->altitude = static_cast<int32_t>(feet);
}

}  // namespace

NmeaValues ParseNmeaLine(std::string_view line) {
  NmeaValues v;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() <= 6 || line[0] != '$') return v;
  std::string_view body = line.substr(1);
  const size_t star = body.rfind('*');
  if (star != std::string_view::npos) {
    const std::string_view sum = body.substr(star + 1);
    const int high = sum.size() >= 2 ? HexValue(sum[0]) : -1;
    const int low = sum.size() >= 2 ? HexValue(sum[1]) : -1;
    unsigned char computed = 0;
    for (const char c : body.substr(0, star)) computed ^= static_cast<unsigned char>(c);
    if (high < 0 || low < 0 || computed != high * 16 + low) {
      v.sentence = NmeaSentence::BadChecksum;
      return v;
    }
    body = body.substr(0, star);
  }
  if (body.size() < 5) return v;  // "$G*47": too short for a talker and a type
  const std::string_view type = body.substr(2, 3);
  if (type == "RMC")
    ReadRmc(body, &v);
  else if (type == "GGA")
    ReadGga(body, &v);
  return v;
}
