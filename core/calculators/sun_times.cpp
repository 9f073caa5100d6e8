/*
 * Computes sunrise and sunset for a date and position, formats them as result rows, and reads and
 * writes the calculator's saved settings. SunTimes validates its inputs, turns the date into a
 * Julian day, asks SunEventUtc for the two events and passes their minutes to FormatMinutes.
 * SunEventUtc samples the sun's height over the half day before or after solar noon and bisects
 * the crossing it finds. Times travel as minutes from 00:00 UTC of the date and may be negative or
 * above 1440 until formatting wraps them. Longitude is positive to the west in the calculations.
 */
#include "core/calculators/sun_times.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/base/settings_keys.h"

namespace {

constexpr double kDeg = 57.29577951308239;     // radians to degrees
constexpr double kRad = 0.017453292519943278;  // degrees to radians
constexpr double kJ2000 = 2451545.0;
constexpr double kPerCentury = 2.7378507871321012e-05;   // 1 / 36525
constexpr double kPerDayMinute = 0.0006944444444444445;  // 1 / 1440
constexpr double kZenith = 90.833;
constexpr double kOfficialMinutes = 30;
constexpr double kMaxFormatMinutes = 366.0 * 1440.0;
constexpr size_t kMaxSavedText = 32;
constexpr size_t kMaxOffsetText = 16;

struct SolarState {
  // Positive when the sun runs ahead of the clock: AboveHorizon adds it to the time, SolarNoon
  // subtracts it.
  double eq_time = 0;      // minutes
  double declination = 0;  // degrees
};

// `t` is in Julian centuries from kJ2000, so it is negative for earlier dates. The polynomials are
// nested in `t`, with angles in degrees until multiplied by kRad.
SolarState SolarAt(double t) {
  double l0 = 280.46646 + t * (36000.76983 + 0.0003032 * t);
  // fmod keeps the sign of its first argument, so an early date can leave a negative remainder;
  // adding 360 brings it into one turn. `m` needs no such step because it goes only into sines.
  l0 = std::fmod(l0, 360.0);
  if (l0 < 0) l0 += 360.0;
  const double m = 357.52911 + t * (35999.05029 - 0.0001537 * t);
  const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
  const double mr = m * kRad;
  const double centre = std::sin(mr) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                        std::sin(2 * mr) * (0.019993 - 0.000101 * t) + std::sin(3 * mr) * 0.000289;
  const double true_long = l0 + centre;
  const double omega = 125.04 - 1934.136 * t;
  const double lambda = true_long - 0.00569 - 0.00478 * std::sin(omega * kRad);
  // Degrees, minutes and seconds of arc nested by sixtieths: at t = 0 this is 23 + (26 + 21.448 /
  // 60) / 60, about 23.4393 degrees.
  const double e0 =
      23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
  const double epsilon = e0 + 0.00256 * std::cos(omega * kRad);
  SolarState s;
  s.declination = kDeg * std::asin(std::sin(epsilon * kRad) * std::sin(lambda * kRad));
  double y = std::tan(epsilon * kRad * 0.5);
  y *= y;
  const double l0r = l0 * kRad;
  // The bracket is in radians. kDeg makes it degrees, and the sun's 360 degrees in 1440 minutes
  // give 4 minutes for each degree.
  s.eq_time =
      4 * kDeg *
      (y * std::sin(2 * l0r) - 2 * e * std::sin(mr) + 4 * e * y * std::sin(mr) * std::cos(2 * l0r) -
       0.5 * y * y * std::sin(4 * l0r) - 1.25 * e * e * std::sin(2 * mr));
  return s;
}

// The sun's place for an instant: minutes after 00:00 UTC of the Julian day `jd0`.
struct SunSky {
  double jd0 = 0;
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, west positive

  double Century(double minutes) const {
    return (jd0 + minutes * kPerDayMinute - kJ2000) * kPerCentury;
  }
  // Cosine of the sun's zenith distance minus that of the standard zenith: above zero while the
  // sun's upper edge, refraction included, is above the horizon.
  double AboveHorizon(double minutes) const {
    // The sun's state is worked out afresh for the instant asked, so the change in declination
    // during the day is part of the crossing.
    const SolarState s = SolarAt(Century(minutes));
    // Zero at solar noon: at longitude 75 west with no equation of time, minute 1020 gives (1020 -
    // 300) / 4 - 180 = 0. It needs no wrapping, since only its cosine is used.
    const double hour_angle = (minutes + s.eq_time - 4 * longitude) / 4 - 180;
    const double lat = latitude * kRad;
    const double decl = s.declination * kRad;
    return std::sin(lat) * std::sin(decl) +
           std::cos(lat) * std::cos(decl) * std::cos(hour_angle * kRad) - std::cos(kZenith * kRad);
  }
  // The sun's highest point of the date (minutes UTC), the equation of time taken at that time.
  double SolarNoon() const {
    // The equation of time depends on the instant, and the instant on it. The first pass takes it
    // at mean noon, the second at the noon just estimated.
    double noon = 720 + 4 * longitude - SolarAt(Century(720 + 4 * longitude)).eq_time;
    noon = 720 + 4 * longitude - SolarAt(Century(noon)).eq_time;
    return noon;
  }
};

constexpr double kSearchStep = 6;            // minutes between samples of the half day
// Must change together with kSearchStep: their product has to stay 720, or the search no longer
// ends at the solar noon or midnight that bounds it.
constexpr int kSearchSteps = 120;            // 720 minutes
constexpr double kCrossingTolerance = 1e-5;  // minutes

// The first crossing in the direction of the event within [from, from + 720], or the sun's
// state over that half day when it does not cross.
SunEventTime SearchHalfDay(const SunSky& sky, double from, SunEvent event, bool up_at_noon) {
  const bool rising = event == SunEvent::kRise;
  double a = from;
  double fa = sky.AboveHorizon(a);
  for (int i = 1; i <= kSearchSteps; ++i) {
    const double b = from + i * kSearchStep;
    const double fb = sky.AboveHorizon(b);
    // Exactly zero counts as down in both directions, so a crossing that falls right on a sample
    // belongs to one interval and is not lost between two.
    if (rising ? (fa <= 0 && fb > 0) : (fa > 0 && fb <= 0)) {
      double lo = a;
      double hi = b;
      while (hi - lo > kCrossingTolerance) {
        const double mid = 0.5 * (lo + hi);
        // Keeps `lo` before the event and `hi` after it. For a sunset a midpoint with the sun down
        // is already past the event, so it becomes `hi` too. A 6 minute bracket takes 20 halvings
        // to get within the tolerance.
        if ((sky.AboveHorizon(mid) > 0) == rising) {
          hi = mid;
        } else {
          lo = mid;
        }
      }
      return {SunEventKind::kTime, 0.5 * (lo + hi)};
    }
    a = b;
    fa = fb;
  }
  // Noon closes the sunrise half day and opens the sunset one, so the sun's state there describes
  // either half when no crossing was found.
  return {up_at_noon ? SunEventKind::kUpAllDay : SunEventKind::kDownAllDay, 0};
}

// Returns a view into the caller's characters, so the result must not outlive them.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A part of a saved coordinate: 1 to `max_digits` digits, value at most `maximum`.
bool ReadPart(std::string_view text, size_t max_digits, int maximum, int* value) {
  int32_t v = 0;
  // The digit test comes first and shuts out signs, blanks and empty text. `v` therefore cannot be
  // negative and needs only the upper bound. `*value` is left alone on failure.
  if (!AllDigits(text) || text.size() > max_digits || !ParseWholeInt32(text, &v) || v > maximum) {
    return false;
  }
  *value = v;
  return true;
}

// Rounds down where C++ division truncates toward zero: -90 / 60 gives -1 with a remainder, and
// the differing signs lower it to -2. FormatMinutes relies on this for times before the date.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

bool IsValidSunDate(const SunDate& d) {
  // The month must pass here before it is used as an index into kDays.
  if (d.year < 1583 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
  const int days = kDays[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
  return d.day <= days;
}

// Splits at the first two dashes. A further dash lands in the day part and fails the digit test,
// and `*date` is written only after the whole date has passed.
bool ParseSunDate(std::string_view text, SunDate* date) {
  const size_t dash1 = text.find('-');
  if (dash1 == std::string_view::npos) return false;
  const size_t dash2 = text.find('-', dash1 + 1);
  if (dash2 == std::string_view::npos) return false;
  SunDate d;
  const std::string_view parts[3] = {Trim(text.substr(0, dash1)),
                                     Trim(text.substr(dash1 + 1, dash2 - dash1 - 1)),
                                     Trim(text.substr(dash2 + 1))};
  int* fields[3] = {&d.year, &d.month, &d.day};
  for (int i = 0; i < 3; ++i) {
    if (!ReadPart(parts[i], 4, 9999, fields[i])) return false;
  }
  if (!IsValidSunDate(d)) return false;
  *date = d;
  return true;
}

double JulianDay(const SunDate& date) {
  double y = date.year;
  double m = date.month;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year. For 2000-01-01 this gives y = 1999, m = 13 and a result of
  // 2451544.5, half a day before kJ2000.
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  const double a = std::floor(y / 100);
  const double b = 2 - a + std::floor(a * 0.25);
  return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + date.day + b - 1524.5;
}

SunEventTime SunEventUtc(double julian_day, double latitude, double longitude, SunEvent event) {
  // The negated comparisons also catch NaN. The result has no error state, so SunTimes tests the
  // position itself first to be able to give a message.
  if (!std::isfinite(julian_day) || !(std::fabs(latitude) <= 90) ||
      !(std::fabs(longitude) <= 180)) {
    return {SunEventKind::kDownAllDay, 0};
  }
  const SunSky sky{julian_day, latitude, longitude};
  const double noon = sky.SolarNoon();
  const bool up_at_noon = sky.AboveHorizon(noon) > 0;
  return SearchHalfDay(sky, event == SunEvent::kRise ? noon - 720 : noon, event, up_at_noon);
}

std::string FormatMinutes(double minutes, bool zulu) {
  if (!std::isfinite(minutes) || std::fabs(minutes) > kMaxFormatMinutes) return kSunNoTime;
  // Whole seconds first, so that 12:29:30 is not lost to rounding noise below 30 seconds.
  const int64_t seconds = static_cast<int64_t>(std::floor(minutes * 60 + 1e-6));
  // Flooring leaves 0 to 59 seconds over even for negative times, so half minutes round toward
  // later: -30.5 minutes is -1830 seconds, floored to -31 with 30 left, and becomes -30.
  int64_t whole_minutes = FloorDiv(seconds, 60);
  if (seconds - whole_minutes * 60 >= 30) ++whole_minutes;
  int64_t h = FloorDiv(whole_minutes, 60);
  const int64_t m = whole_minutes - h * 60;
  const char* mark = "";
  // The mark must be chosen before the hour is wrapped into 0..23. Minute 1500 is hour 25, so it
  // gets "+" and reads 01:00; minute -30 is hour -1, so it gets "-" and reads 23:30.
  if (h > 23) {
    mark = "+";
  } else if (h < 0) {
    mark = "-";
  }
  h -= FloorDiv(h, 24) * 24;
  return Format("%02d:%02d", static_cast<int>(h), static_cast<int>(m)) + (zulu ? "Z" : "") + mark;
}

bool ReadUtcOffset(std::string_view text, double* hours) {
  text = Trim(text);
  if (text.empty()) {
    *hours = 0;
    return true;
  }
  double v = 0;
  if (text.size() > kMaxOffsetText || !ParseWholeNumber(text, &v)) return false;
  // Written as a negated range so that NaN is refused as well.
  if (!(v >= kMinUtcOffset && v <= kMaxUtcOffset)) return false;
  *hours = v + 0.0;  // no "-0"
  return true;
}

std::string StepUtcOffset(std::string_view text, int step) {
  const int lo = static_cast<int>(kMinUtcOffset);
  const int hi = static_cast<int>(kMaxUtcOffset);
  // Both numbers are cut to -100..100 before they are added, so the sum cannot overflow; 13
  // stepped by 3 makes 16 and is held at 14.
  const int v =
      std::clamp(static_cast<int>(std::clamp(ParseLeadingInt32(text), -100, 100)), lo, hi);
  return Format("%i", std::clamp(v + std::clamp(step, -100, 100), lo, hi));
}

const char* SunStateText(SunEvent event, SunEventKind kind, bool all_day) {
  const bool up = kind == SunEventKind::kUpAllDay;
  if (all_day) return up ? kSunUpAllDay : kSunDownAllDay;
  if (event == SunEvent::kRise) return up ? kSunAlreadyUp : kSunStaysDown;
  return up ? kSunStaysUp : kSunAlreadyDown;
}

const char* SunRowLabel(int row) {
  static const char* const kLabels[kSunRowCount] = {
      "Official \"day\":", "Sun rise:", "Sun set:", "Official \"night\":"};
  return row >= 0 && row < kSunRowCount ? kLabels[row] : "";
}

SunTimesResult SunTimes(const SunTimesInputs& in) {
  SunTimesResult r;
  if (!IsValidSunDate(in.date)) {
    r.message = "Invalid date.";
    return r;
  }
  if (!(std::fabs(in.latitude) <= 90) || !(std::fabs(in.longitude) <= 180)) {
    r.message = "Invalid position.";
    return r;
  }
  double zone = 0;
  // A refused offset does not stop the calculation: `zone` stays 0, so the zulu column is filled,
  // the local one stays empty, and `ok` is true beside the message.
  if (!ReadUtcOffset(in.utc_offset, &zone)) r.message = kUtcOffsetMessage;
  const double jd = JulianDay(in.date);
  const SunEventTime rise = SunEventUtc(jd, in.latitude, in.longitude, SunEvent::kRise);
  const SunEventTime set = SunEventUtc(jd, in.latitude, in.longitude, SunEvent::kSet);
  // Rise and set kinds are compared only when this event has no time, so equal kinds mean that
  // neither event happens.
  auto fill = [&](int row, const SunEventTime& event, double shift, bool is_event_row) {
    if (event.kind != SunEventKind::kTime) {
      r.zulu[row] = is_event_row
                        ? SunStateText(row == kSunRiseRow ? SunEvent::kRise : SunEvent::kSet,
                                       event.kind, rise.kind == set.kind)
                        : kSunNoTime;
      r.state[row] = is_event_row;
      return;
    }
    const double minutes = event.minutes + shift;
    r.zulu[row] = FormatMinutes(minutes, true);
    // The zone is added before formatting, so the day mark counts from the requested date: minute
    // 1380 with an offset of 2 is 1500 and reads "01:00+".
    if (zone != 0) r.local[row] = FormatMinutes(minutes + zone * 60, false);
  };
  fill(kOfficialDayRow, rise, -kOfficialMinutes, false);
  fill(kSunRiseRow, rise, 0, true);
  fill(kSunSetRow, set, 0, true);
  fill(kOfficialNightRow, set, kOfficialMinutes, false);
  r.ok = true;
  return r;
}

SavedCoordinate ReadSavedCoordinate(std::string_view text, bool longitude) {
  // Returned untouched on every failure, so parts already read into `c` never reach the caller.
  SavedCoordinate refused;
  text = Trim(text);
  if (text.size() > kMaxSavedText) return refused;
  SavedCoordinate c;
  if (!text.empty()) {
    const char last = text.back();
    const char negative = longitude ? 'E' : 'S';
    const char positive = longitude ? 'W' : 'N';
    // A letter of the other axis is not removed here; it stays in the last part and fails the
    // digit test, so a latitude ending in "E" is refused.
    if (last == negative || last == negative + ('a' - 'A') || last == positive ||
        last == positive + ('a' - 'A')) {
      c.negative = last == negative || last == negative + ('a' - 'A');
      text = Trim(text.substr(0, text.size() - 1));
    }
  }
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return refused;
  const std::string_view degrees = text.substr(0, colon);
  const std::string_view rest = text.substr(colon + 1);
  const size_t colon2 = rest.find(':');
  const size_t point = rest.find('.');
  std::string_view minutes;
  std::string_view third;
  // The second colon decides before the point does. A text with both is taken as the seconds form,
  // and its point then fails the digit test.
  if (colon2 != std::string_view::npos) {
    c.seconds_form = true;
    minutes = rest.substr(0, colon2);
    third = rest.substr(colon2 + 1);
  } else if (point != std::string_view::npos) {
    minutes = rest.substr(0, point);
    third = rest.substr(point + 1);
  } else {
    return refused;
  }
  if (!ReadPart(degrees, 3, longitude ? 179 : 89, &c.degrees) ||
      !ReadPart(minutes, 2, 59, &c.minutes) ||
      !ReadPart(third, 2, c.seconds_form ? 59 : 99, &c.third)) {
    return refused;
  }
  // Tests the length of the text, not the value: "5" becomes 50 hundredths, while "05" stays 5.
  if (!c.seconds_form && third.size() == 1) c.third *= 10;  // ".5" is half a minute
  c.ok = true;
  return c;
}

std::string SavedCoordinateFieldText(const SavedCoordinate& c) {
  return Format("%d:%d:%d", c.degrees, c.minutes, c.third);
}

SunTimesSettings LoadSunTimesSettings(const SettingsStore& store) {
  SunTimesSettings s;
  const int32_t location = store.GetInt(keys::kSunTimesLocation, 0);
  s.location = location >= 0 && location <= 2 ? location : 0;
  s.latitude = ReadSavedCoordinate(store.GetString(keys::kSunTimesLat, ""), false);
  s.longitude = ReadSavedCoordinate(store.GetString(keys::kSunTimesLon, ""), true);
  const std::string zone = store.GetString(keys::kSunTimesZone, "");
  double hours = 0;
  // Keeps the trimmed text, not the parsed number. A refused text leaves the field empty, which
  // ReadUtcOffset reads as 0.
  if (ReadUtcOffset(zone, &hours)) s.utc_offset = std::string(Trim(zone));
  return s;
}

// Writes the values unchecked; LoadSunTimesSettings does the checking when they are read back. The
// appended letter is the one ReadSavedCoordinate takes off to set `negative`.
void SaveSunTimesSettings(SettingsStore& store, const SunTimesSaved& saved) {
  store.SetInt(keys::kSunTimesLocation, saved.location);
  store.SetString(keys::kSunTimesLat, saved.latitude_text + (saved.south ? "S" : "N"));
  store.SetString(keys::kSunTimesLon, saved.longitude_text + (saved.east ? "E" : "W"));
  store.SetString(keys::kSunTimesZone, saved.utc_offset);
}
