#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <regex>
#include <string>

#include "core/base/settings_keys.h"
#include "core/base/settings_store.h"
#include "core/calculators/sun_times.h"
#include "tool_runner.h"

namespace {

// ---- An independent sun: the low-precision position of the Astronomical Almanac and a search
// for the instant the sun's centre stands 0.833 degrees below the horizon. ----

constexpr double kPi = 3.14159265358979323846;
constexpr double kToRad = kPi / 180;

// Altitude in degrees at `hours` after 00:00 UTC of the Julian day jd0 (00:00 UTC), longitude
// west positive.
double Altitude(double jd0, double hours, double lat, double lon_west) {
  const double n = jd0 + hours / 24 - 2451545.0;
  const double l = 280.460 + 0.9856474 * n;
  const double g = (357.528 + 0.9856003 * n) * kToRad;
  const double lambda = (l + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * kToRad;
  const double eps = (23.439 - 0.0000004 * n) * kToRad;
  const double ra = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda));
  const double dec = std::asin(std::sin(eps) * std::sin(lambda));
  const double gmst_deg = (18.697374558 + 24.06570982441908 * n) * 15;
  const double h = gmst_deg * kToRad - lon_west * kToRad - ra;
  const double phi = lat * kToRad;
  return std::asin(std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(h)) /
         kToRad;
}

// Minutes after 00:00 UTC of the crossing of -0.833 degrees in the half day before (rise) or
// after (set) the local noon; nullopt when the sun does not cross.
std::optional<double> IndependentEvent(double jd0, double lat, double lon_west, bool rise) {
  const double noon = 12 + lon_west / 15;
  const double from = rise ? noon - 12 : noon;
  auto f = [&](double h) { return Altitude(jd0, h, lat, lon_west) + 0.833; };
  const double step = 10.0 / 60;
  for (double a = from; a < from + 12; a += step) {
    const double b = a + step;
    const bool crosses = rise ? (f(a) < 0 && f(b) >= 0) : (f(a) >= 0 && f(b) < 0);
    if (!crosses) continue;
    double lo = a, hi = b;
    for (int i = 0; i < 40; ++i) {
      const double mid = (lo + hi) / 2;
      if ((f(mid) < 0) == rise) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    return (lo + hi) / 2 * 60;
  }
  return std::nullopt;
}

// ---- NOAA's solar position, written out from the column formulas of its Solar Calculator
// spreadsheet (after Meeus), east longitudes positive as NOAA takes them. ----

struct NoaaSun {
  double declination;  // degrees
  double eq_of_time;   // minutes
};

NoaaSun NoaaAt(double julian_day) {
  const double jc = (julian_day - 2451545) / 36525;  // Julian century
  const double geom_mean_long = std::fmod(280.46646 + jc * (36000.76983 + jc * 0.0003032), 360.0);
  const double geom_mean_anom = 357.52911 + jc * (35999.05029 - 0.0001537 * jc);
  const double eccent = 0.016708634 - jc * (0.000042037 + 0.0000001267 * jc);
  const double anom = geom_mean_anom * kToRad;
  const double eq_of_ctr = std::sin(anom) * (1.914602 - jc * (0.004817 + 0.000014 * jc)) +
                           std::sin(2 * anom) * (0.019993 - 0.000101 * jc) +
                           std::sin(3 * anom) * 0.000289;
  const double true_long = geom_mean_long + eq_of_ctr;
  const double app_long =
      true_long - 0.00569 - 0.00478 * std::sin((125.04 - 1934.136 * jc) * kToRad);
  const double mean_obliq =
      23 + (26 + ((21.448 - jc * (46.815 + jc * (0.00059 - jc * 0.001813)))) / 60) / 60;
  const double obliq_corr = mean_obliq + 0.00256 * std::cos((125.04 - 1934.136 * jc) * kToRad);
  const double declination =
      std::asin(std::sin(obliq_corr * kToRad) * std::sin(app_long * kToRad)) / kToRad;
  const double var_y = std::tan(obliq_corr / 2 * kToRad) * std::tan(obliq_corr / 2 * kToRad);
  const double l = geom_mean_long * kToRad;
  const double eq_of_time =
      4 / kToRad *
      (var_y * std::sin(2 * l) - 2 * eccent * std::sin(anom) +
       4 * eccent * var_y * std::sin(anom) * std::cos(2 * l) -
       0.5 * var_y * var_y * std::sin(4 * l) - 1.25 * eccent * eccent * std::sin(2 * anom));
  return {declination, eq_of_time};
}

// NOAA's sunrise or sunset in minutes UTC: the hour angle at the declination of 00:00 UTC, then
// again at the declination of the time found (the calculator's two steps); nullopt when the sun
// does not cross at either step.
std::optional<double> NoaaEvent(double jd0, double lat, double lon_east, bool rise) {
  auto step = [&](double jd) -> std::optional<double> {
    const NoaaSun sun = NoaaAt(jd);
    const double phi = lat * kToRad;
    const double dec = sun.declination * kToRad;
    const double c =
        std::cos(90.833 * kToRad) / (std::cos(phi) * std::cos(dec)) - std::tan(phi) * std::tan(dec);
    if (!(c >= -1 && c <= 1)) return std::nullopt;
    const double ha = std::acos(c) / kToRad * (rise ? 1 : -1);
    return 720 - 4 * (lon_east + ha) - sun.eq_of_time;
  };
  const auto first = step(jd0);
  if (!first) return std::nullopt;
  return step(jd0 + *first / 1440);
}

// The sun's elevation above the standard zenith's horizon (degrees) at `minutes` UTC after jd0.
double NoaaElevation(double jd0, double minutes, double lat, double lon_east) {
  const NoaaSun sun = NoaaAt(jd0 + minutes / 1440);
  const double true_solar_time = minutes + sun.eq_of_time + 4 * lon_east;
  const double hour_angle = (true_solar_time / 4 - 180) * kToRad;
  const double phi = lat * kToRad;
  const double dec = sun.declination * kToRad;
  const double cos_zenith =
      std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(hour_angle);
  return 90.833 - std::acos(std::clamp(cos_zenith, -1.0, 1.0)) / kToRad;
}

// What the reference finds for an event: the crossing of the standard zenith in the half day
// before (rise) or after (set) NOAA's solar noon, by minute steps and halving; or, without one,
// whether the sun stands above the horizon at noon.
struct NoaaCrossing {
  std::optional<double> minutes;
  bool up_at_noon = false;
  double from = 0;  // the half day searched
};

NoaaCrossing NoaaSearch(double jd0, double lat, double lon_east, bool rise) {
  const NoaaSun at_noon = NoaaAt(jd0 + (720 - 4 * lon_east) / 1440);
  const double noon_guess = 720 - 4 * lon_east - at_noon.eq_of_time;
  const double noon = 720 - 4 * lon_east - NoaaAt(jd0 + noon_guess / 1440).eq_of_time;
  NoaaCrossing out;
  out.up_at_noon = NoaaElevation(jd0, noon, lat, lon_east) > 0;
  out.from = rise ? noon - 720 : noon;
  auto f = [&](double m) { return NoaaElevation(jd0, m, lat, lon_east); };
  for (double a = out.from; a < out.from + 720 - 1e-9; a += 10) {
    const double b = std::min(a + 10, out.from + 720);
    const bool crosses = rise ? (f(a) <= 0 && f(b) > 0) : (f(a) > 0 && f(b) <= 0);
    if (!crosses) continue;
    double lo = a, hi = b;
    for (int i = 0; i < 30; ++i) {
      const double mid = (lo + hi) / 2;
      ((f(mid) > 0) == rise ? hi : lo) = mid;
    }
    out.minutes = (lo + hi) / 2;
    return out;
  }
  return out;
}

// "hh:mmZ" with an optional day mark as minutes after 00:00 UTC of the date.
double ZuluMinutes(const std::string& text) {
  static const std::regex kZulu(R"(\d\d:\d\dZ[-+]?)");
  EXPECT_TRUE(std::regex_match(text, kZulu)) << text;
  double m = std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
  if (text.back() == '+') m += 1440;
  if (text.back() == '-') m -= 1440;
  return m;
}

struct Place {
  const char* name;
  double lat;       // north positive
  double lon_west;  // west positive
};

const Place kSeattle{"Seattle", 47.6062, 122.3321};
const Place kSydney{"Sydney", -33.8688, -151.2093};
const Place kReykjavik{"Reykjavik", 64.1466, 21.9426};

SunTimesInputs At(const Place& p, SunDate date, const char* offset = "") {
  return {date, p.lat, p.lon_west, offset};
}

}  // namespace

TEST(SunTimes, JulianDayOfMeeusExamples) {
  struct Case {
    SunDate date;
    double jd;
  } cases[] = {{{2000, 1, 1}, 2451544.5},  {{1957, 10, 4}, 2436115.5}, {{1987, 1, 27}, 2446822.5},
               {{1988, 6, 19}, 2447331.5}, {{1600, 1, 1}, 2305447.5},  {{2024, 2, 29}, 2460369.5},
               {{1999, 1, 1}, 2451179.5}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(JulianDay(c.date), c.jd) << c.date.year << "-" << c.date.month;
  }
}

TEST(SunTimes, FormatMinutesRoundsAndMarksTheDay) {
  struct Case {
    double minutes;
    bool zulu;
    const char* text;
  } cases[] = {
      {12 * 60 + 29.5, true, "12:30Z"},  // 12:29:30 rounds up
      {12 * 60 + 29 + 29.0 / 60, true, "12:29Z"},
      {15.5, true, "00:16Z"},  // 00:15:30: hours and minutes as fractions lose the 30 seconds
      {61.5, true, "01:02Z"},
      {0, true, "00:00Z"},
      {-20, true, "23:40Z-"},             // before 00:00 UTC: the previous day
      {-0.4, true, "00:00Z"},             // 23:59:36 of the day before rounds to 00:00
      {24 * 60 + 10, true, "00:10Z+"},    // after 24:00: the next day
      {23 * 60 + 59.5, true, "00:00Z+"},  // 23:59:30 rounds into the next day
      {23 * 60 + 59.4, true, "23:59Z"},
      {2 * 1440 + 5, true, "00:05Z+"},
      {-1440 - 5, true, "23:55Z-"},
      {7 * 60 + 5, false, "07:05"},
      {-60, false, "23:00-"},
      {NAN, true, "---"},
      {INFINITY, true, "---"},
      {-INFINITY, false, "---"},
      {1e300, true, "---"},
      {-1e300, true, "---"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatMinutes(c.minutes, c.zulu), c.text) << c.minutes;
}

// Every whole second from the day before to the day after: the minute rounded by hand.
TEST(SunTimes, FormatMinutesSweepOfWholeSeconds) {
  for (int t = -86400; t < 2 * 86400; ++t) {
    const int rounded = (t + 86400 + 30) / 60 - 1440;  // minutes, halves up
    const int day = rounded < 0 ? -1 : rounded >= 1440 ? 1 : 0;
    const int in_day = (rounded % 1440 + 1440) % 1440;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%02d:%02d%s", in_day / 60, in_day % 60,
                  day < 0   ? "-"
                  : day > 0 ? "+"
                            : "");
    const std::string text = FormatMinutes(t / 60.0, false);
    ASSERT_EQ(text, expected) << t;
  }
}

// Within 2 minutes of an independent computation, for places and dates at both solstices and
// the March equinox of 2024.
TEST(SunTimes, AgreesWithAnIndependentSunWithinTwoMinutes) {
  const SunDate dates[] = {{2024, 6, 20}, {2024, 12, 21}, {2024, 3, 20}};
  for (const Place& p : {kSeattle, kSydney, kReykjavik}) {
    for (const SunDate& d : dates) {
      const double jd = JulianDay(d);
      for (const bool rise : {true, false}) {
        const SunEventTime e =
            SunEventUtc(jd, p.lat, p.lon_west, rise ? SunEvent::kRise : SunEvent::kSet);
        const auto expected = IndependentEvent(jd, p.lat, p.lon_west, rise);
        ASSERT_TRUE(expected.has_value()) << p.name;
        ASSERT_EQ(e.kind, SunEventKind::kTime) << p.name;
        EXPECT_NEAR(e.minutes, *expected, 2.0)
            << p.name << " " << d.month << "/" << d.day << (rise ? " rise" : " set");
      }
    }
  }
}

// Published NOAA Solar Calculator times (rounded to the minute, UTC) for 2024.
TEST(SunTimes, MatchesPublishedNoaaTimes) {
  struct Case {
    Place place;
    SunDate date;
    const char* rise;
    const char* set;
  } cases[] = {
      {kSeattle, {2024, 6, 20}, "12:11Z", "04:10Z+"},   // 05:11 and 21:10 PDT
      {kSeattle, {2024, 12, 21}, "15:55Z", "00:20Z+"},  // 07:55 and 16:20 PST
      {kSydney, {2024, 12, 21}, "18:41Z-", "09:05Z"},   // 05:41 and 20:05 AEDT
      {kSydney, {2024, 6, 20}, "21:00Z-", "06:53Z"},    // 07:00 and 16:53 AEST
      {kReykjavik, {2024, 12, 21}, "11:22Z", "15:29Z"},
      {kReykjavik, {2024, 6, 20}, "02:55Z", "00:03Z+"},
  };
  for (const auto& c : cases) {
    const SunTimesResult r = SunTimes(At(c.place, c.date));
    ASSERT_TRUE(r.ok) << c.place.name;
    EXPECT_NEAR(ZuluMinutes(r.zulu[kSunRiseRow]), ZuluMinutes(c.rise), 2.0) << c.place.name;
    EXPECT_NEAR(ZuluMinutes(r.zulu[kSunSetRow]), ZuluMinutes(c.set), 2.0) << c.place.name;
  }
}

TEST(SunTimes, PolarDayAndNight) {
  const Place longyearbyen{"Longyearbyen", 78.2232, -15.6267};
  const Place alert{"Alert", 82.5018, 62.3481};
  const Place mcmurdo{"McMurdo", -77.8463, -166.6682};
  struct Case {
    Place place;
    SunDate date;
    const char* text;
  } cases[] = {
      {longyearbyen, {2024, 6, 21}, kSunUpAllDay},
      {longyearbyen, {2024, 12, 21}, kSunDownAllDay},
      {alert, {2024, 6, 21}, kSunUpAllDay},
      {alert, {2024, 12, 21}, kSunDownAllDay},
      {mcmurdo, {2024, 6, 21}, kSunDownAllDay},
      {mcmurdo, {2024, 12, 21}, kSunUpAllDay},
      {{"North Pole", 90, 0}, {2024, 6, 21}, kSunUpAllDay},
      {{"South Pole", -90, 0}, {2024, 6, 21}, kSunDownAllDay},
  };
  for (const auto& c : cases) {
    const double jd = JulianDay(c.date);
    // The independent sun does not cross the horizon either.
    EXPECT_FALSE(IndependentEvent(jd, c.place.lat, c.place.lon_west, true)) << c.place.name;
    const SunTimesResult r = SunTimes(At(c.place, c.date, "1"));
    ASSERT_TRUE(r.ok) << c.place.name;
    EXPECT_EQ(r.zulu[kSunRiseRow], c.text) << c.place.name;
    EXPECT_EQ(r.zulu[kSunSetRow], c.text) << c.place.name;
    EXPECT_EQ(r.zulu[kOfficialDayRow], kSunNoTime);
    EXPECT_EQ(r.zulu[kOfficialNightRow], kSunNoTime);
    for (const std::string& local : r.local) EXPECT_EQ(local, "") << c.place.name;
    EXPECT_EQ(r.message, "");
  }
}

// The last night before the midnight sun at 70°N 18.96°E in 2025 lasts 66 minutes: the sun sets
// on 27 July and rises again at 23:24Z, the sunrise of 28 July (a report that compared the
// calculator with NOAA's equations). The first pass alone finds no sunset on the 27th.
TEST(SunTimes, AShortNightOnTheLastDayOfTheMidnightSun) {
  const Place tromso_north{"70N 18.96E", 70, -18.96};
  const SunTimesResult before = SunTimes(At(tromso_north, {2025, 7, 26}, "2"));
  EXPECT_EQ(before.zulu[kSunRiseRow], kSunUpAllDay);
  EXPECT_EQ(before.zulu[kSunSetRow], kSunUpAllDay);
  const SunTimesResult r27 = SunTimes(At(tromso_north, {2025, 7, 27}, "2"));
  const SunTimesResult r28 = SunTimes(At(tromso_north, {2025, 7, 28}, "2"));
  ASSERT_TRUE(r27.ok && r28.ok);
  EXPECT_EQ(r27.zulu[kSunRiseRow], kSunAlreadyUp);
  EXPECT_TRUE(r27.state[kSunRiseRow]);
  EXPECT_EQ(r27.zulu[kOfficialDayRow], kSunNoTime);
  EXPECT_EQ(r28.zulu[kSunRiseRow], "23:24Z-");
  EXPECT_EQ(r28.local[kSunRiseRow], "01:24");
  const double set = ZuluMinutes(r27.zulu[kSunSetRow]);
  EXPECT_NEAR(set, 23 * 60 + 24 - 66, 1.0) << r27.zulu[kSunSetRow];  // 22:18Z
  EXPECT_NEAR(ZuluMinutes(r27.zulu[kOfficialNightRow]), set + 30, 1.0);
  // Two hours ahead, the sunset falls after midnight local time.
  EXPECT_TRUE(std::regex_match(r27.local[kSunSetRow], std::regex(R"(00:1\d\+)")))
      << r27.local[kSunSetRow];
}

// Latitudes 60° to 72° north and south, every day of 2025 whose noon or midnight sun stands
// within 3° of the horizon: each event is what NOAA's equations give when the half day is searched,
// and within half a minute of it.
TEST(SunTimes, HighLatitudesOnTheDaysAroundMidnightSunAndPolarNight) {
  int compared = 0;
  int one_event_days = 0;
  for (int lat_abs = 60; lat_abs <= 72; ++lat_abs) {
    for (const int sign : {1, -1}) {
      const double lat = sign * lat_abs;
      for (const double lon_east : {18.96, -100.0, 150.0}) {
        for (int doy = 0; doy < 365; ++doy) {
          const double jd0 = 2460676.5 + doy;  // 2025-01-01 + doy
          const double midnight = NoaaElevation(jd0, 1440 - 4 * lon_east, lat, lon_east);
          const double noon = NoaaElevation(jd0, 720 - 4 * lon_east, lat, lon_east);
          if (std::fabs(midnight) > 3 && std::fabs(noon) > 3) continue;
          bool event_missing[2] = {false, false};
          for (const bool rise : {true, false}) {
            const NoaaCrossing ref = NoaaSearch(jd0, lat, lon_east, rise);
            if (ref.minutes &&
                (*ref.minutes - ref.from < 0.2 || ref.from + 720 - *ref.minutes < 0.2)) {
              continue;  // a night or day of seconds at the half day's edge
            }
            const SunEventTime e =
                SunEventUtc(jd0, lat, -lon_east, rise ? SunEvent::kRise : SunEvent::kSet);
            const std::string where = std::to_string(lat) + " " + std::to_string(lon_east) +
                                      " day " + std::to_string(doy) + (rise ? " rise" : " set");
            if (ref.minutes) {
              ASSERT_EQ(e.kind, SunEventKind::kTime) << where;
              ASSERT_NEAR(e.minutes, *ref.minutes, 0.5) << where;
            } else {
              ASSERT_EQ(e.kind,
                        ref.up_at_noon ? SunEventKind::kUpAllDay : SunEventKind::kDownAllDay)
                  << where;
              event_missing[rise ? 0 : 1] = true;
            }
            ++compared;
          }
          if (event_missing[0] != event_missing[1]) ++one_event_days;
        }
      }
    }
  }
  EXPECT_GT(compared, 2000);
  EXPECT_GT(one_event_days, 20);  // first and last days with a single event were met
}

// Random places up to 65° and dates from 1950 to 2049: within half a minute of NOAA's two steps.
TEST(SunTimes, RandomSweepUpTo65DegreesAgreesWithNoaa) {
  std::mt19937_64 random(20250727);
  std::uniform_real_distribution<double> latitude(-65, 65);
  std::uniform_real_distribution<double> longitude(-180, 180);
  std::uniform_int_distribution<int> day(0, 36524);
  for (int i = 0; i < 3000; ++i) {
    const double lat = latitude(random);
    const double lon_east = longitude(random);
    const double jd0 = 2433282.5 + day(random);  // 1950-01-01 + days
    for (const bool rise : {true, false}) {
      const auto noaa = NoaaEvent(jd0, lat, lon_east, rise);
      ASSERT_TRUE(noaa.has_value()) << lat;
      const SunEventTime e =
          SunEventUtc(jd0, lat, -lon_east, rise ? SunEvent::kRise : SunEvent::kSet);
      ASSERT_EQ(e.kind, SunEventKind::kTime);
      ASSERT_NEAR(e.minutes, *noaa, 0.5) << lat << " " << lon_east << " " << jd0 << " " << rise;
    }
  }
}

TEST(SunTimes, OfficialDayAndNightAndTheLocalColumn) {
  // Seattle, 2024-12-21: rise 15:55Z, set 00:20Z+ (within a minute).
  SunTimesResult r = SunTimes(At(kSeattle, {2024, 12, 21}, "-8"));
  ASSERT_TRUE(r.ok);
  const double rise = ZuluMinutes(r.zulu[kSunRiseRow]);
  const double set = ZuluMinutes(r.zulu[kSunSetRow]);
  EXPECT_NEAR(ZuluMinutes(r.zulu[kOfficialDayRow]), rise - 30, 1.0);
  EXPECT_NEAR(ZuluMinutes(r.zulu[kOfficialNightRow]), set + 30, 1.0);
  // Local = zulu - 8 hours: the set of 00:20Z+ is 16:20 local on the date.
  for (int row = 0; row < kSunRowCount; ++row) {
    const std::string& z = r.zulu[row];
    const std::string& l = r.local[row];
    ASSERT_TRUE(std::regex_match(l, std::regex(R"(\d\d:\d\d[-+]?)"))) << l;
    double lm = std::stoi(l.substr(0, 2)) * 60 + std::stoi(l.substr(3, 2));
    if (l.back() == '+') lm += 1440;
    if (l.back() == '-') lm -= 1440;
    EXPECT_NEAR(lm, ZuluMinutes(z) - 8 * 60, 1.0) << z << " " << l;
  }
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(r.local[kSunSetRow].back())));  // same day
  EXPECT_EQ(r.zulu[kSunSetRow].back(), '+');

  // An offset of 0, or an empty one, leaves the local column empty.
  for (const char* zero : {"0", "", "  ", "-0", "0.0"}) {
    r = SunTimes(At(kSeattle, {2024, 12, 21}, zero));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.message, "") << zero;
    for (int row = 0; row < kSunRowCount; ++row) {
      EXPECT_EQ(r.local[row], "") << zero;
      EXPECT_NE(r.zulu[row], "");
    }
  }
  // Fractional offsets are taken: Seattle's rise 15:55Z at +5.5 is 21:25.
  r = SunTimes(At(kSeattle, {2024, 12, 21}, "5.5"));
  EXPECT_NEAR(ZuluMinutes(r.local[kSunRiseRow] + "Z"), rise + 330, 1.0);
}

TEST(SunTimes, HostileUtcOffsetsGiveAMessageAndNoLocalTimes) {
  for (const char* offset : {"nan", "inf", "-inf", "1e400", "1e300", "abc", "0x10", "15", "-14.5",
                             "99999999999", "5h", "--5", "1e-400x", "12345678901234567"}) {
    const SunTimesResult r = SunTimes(At(kSeattle, {2024, 6, 20}, offset));
    ASSERT_TRUE(r.ok) << offset;
    EXPECT_EQ(r.message, kUtcOffsetMessage) << offset;
    for (int row = 0; row < kSunRowCount; ++row) {
      EXPECT_EQ(r.local[row], "") << offset;
      EXPECT_TRUE(std::regex_match(r.zulu[row], std::regex(R"(\d\d:\d\dZ[-+]?)"))) << offset;
    }
  }
  for (const char* offset : {"14", "-14", "+3", " -7 ", "5.75"}) {
    double hours = 0;
    EXPECT_TRUE(ReadUtcOffset(offset, &hours)) << offset;
    EXPECT_EQ(SunTimes(At(kSeattle, {2024, 6, 20}, offset)).message, "") << offset;
  }
}

TEST(SunTimes, InvalidDatesAndPositionsShowNothing) {
  const SunDate bad_dates[] = {{2023, 2, 29},  {2024, 13, 1}, {2024, 0, 1}, {2024, 4, 31},
                               {1582, 12, 31}, {10000, 1, 1}, {2024, 1, 0}};
  for (const SunDate& d : bad_dates) {
    const SunTimesResult r = SunTimes(At(kSeattle, d, "1"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Invalid date.");
    for (int row = 0; row < kSunRowCount; ++row) EXPECT_EQ(r.zulu[row] + r.local[row], "");
  }
  const double positions[][2] = {{NAN, 0},   {0, NAN},      {90.5, 0},  {-91, 0},
                                 {0, 180.1}, {INFINITY, 0}, {0, -1e300}};
  for (const auto& p : positions) {
    const SunTimesResult r = SunTimes({{2024, 6, 20}, p[0], p[1], "1"});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Invalid position.");
  }
  struct DateCase {
    const char* text;
    bool ok;
    SunDate date;
  } texts[] = {{"2024-06-20", true, {2024, 6, 20}},
               {" 2024 - 6 - 2 ", true, {2024, 6, 2}},
               {"2023-02-29", false, {}},
               {"2024-06", false, {}},
               {"abc", false, {}},
               {"2024-06-1e1", false, {}},
               {"nan-1-1", false, {}},
               {"", false, {}},
               {"99999-01-01", false, {}},
               {"2024--06-20", false, {}}};
  for (const auto& c : texts) {
    SunDate d;
    EXPECT_EQ(ParseSunDate(c.text, &d), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(d, c.date) << c.text;
    }
  }
}

// Every place on a grid and every month: texts are times or the polar texts, never "nan"; the
// official day and night stand 30 minutes from the events; away from the polar circles the times
// agree with the independent sun.
TEST(SunTimes, GridSweep) {
  static const std::regex time(R"(\d\d:\d\dZ[-+]?)");
  int compared = 0;
  for (double lat = -89; lat <= 89; lat += 8) {
    for (double lon = -180; lon <= 180; lon += 45) {
      for (int month = 1; month <= 12; ++month) {
        const SunDate date{2025, month, 15};
        const SunTimesResult r = SunTimes({date, lat, lon, "-3.5"});
        ASSERT_TRUE(r.ok);
        for (int row = 0; row < kSunRowCount; ++row) {
          const std::string& z = r.zulu[row];
          const bool polar = r.state[row] || z == kSunNoTime;
          EXPECT_TRUE(polar || std::regex_match(z, time)) << z;
          EXPECT_EQ(r.local[row].empty(), polar) << z;
        }
        for (int pair = 0; pair < 2; ++pair) {
          const int event_row = pair == 0 ? kSunRiseRow : kSunSetRow;
          const int official_row = pair == 0 ? kOfficialDayRow : kOfficialNightRow;
          if (r.zulu[official_row] == kSunNoTime) continue;
          const double shift = pair == 0 ? -30 : 30;
          EXPECT_NEAR(ZuluMinutes(r.zulu[official_row]), ZuluMinutes(r.zulu[event_row]) + shift,
                      1.0);
        }
        if (std::fabs(lat) > 60) continue;
        const double jd = JulianDay(date);
        for (const bool rise : {true, false}) {
          const auto expected = IndependentEvent(jd, lat, lon, rise);
          const SunEventTime e = SunEventUtc(jd, lat, lon, rise ? SunEvent::kRise : SunEvent::kSet);
          ASSERT_TRUE(expected.has_value());
          ASSERT_EQ(e.kind, SunEventKind::kTime);
          EXPECT_NEAR(e.minutes, *expected, 2.0) << lat << " " << lon << " " << month;
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(compared, 1000);
}

TEST(SunTimes, UtcSpinStaysWithinFourteenHours) {
  struct Case {
    const char* text;
    int step;
    const char* result;
  } cases[] = {{"-5", 1, "-4"},         {"-5", -1, "-6"},        {"14", 1, "14"},
               {"-14", -1, "-14"},      {"2147483647", 1, "14"}, {"-2147483648", -1, "-14"},
               {"99999999999", 1, "1"}, {"abc", 1, "1"},         {"", -1, "-1"},
               {"5.5", 1, "6"},         {"nan", 1, "1"},         {"1e400", -1, "0"}};
  for (const auto& c : cases) EXPECT_EQ(StepUtcOffset(c.text, c.step), c.result) << c.text;
}

TEST(SunTimes, SavedCoordinatesInEitherFormOrRefused) {
  struct Case {
    const char* text;
    bool longitude;
    SavedCoordinate expected;  // ok, negative, seconds_form, degrees, minutes, third
  } cases[] = {
      {"43:40:37S", false, {true, true, true, 43, 40, 37}},
      {"43:40.62S", false, {true, true, false, 43, 40, 62}},  // the decimal-minutes form
      {"43:40.5N", false, {true, false, false, 43, 40, 50}},
      {"43:40:37", false, {true, false, true, 43, 40, 37}},
      {"00:00.00N", false, {true, false, false, 0, 0, 0}},
      {"122:19.55W", true, {true, false, false, 122, 19, 55}},
      {"151:12:33E", true, {true, true, true, 151, 12, 33}},
      {"179:59:59e", true, {true, true, true, 179, 59, 59}},
      {"", false, {}},
      {"nan", false, {}},
      {"inf", true, {}},
      {"43:4", false, {}},
      {"43:40:", false, {}},
      {"43:40.", false, {}},
      {"90:00:00N", false, {}},
      {"43:60:00N", false, {}},
      {"43:40:60N", false, {}},
      {"43:40.100N", false, {}},
      {"1e400:00:00N", false, {}},
      {"-43:40:37N", false, {}},
      {"43:40:37X", false, {}},
      {"43:40:37E", false, {}},
      {"abc:def:ghiS", false, {}},
      {"180:00:00W", true, {}},
      {"0x10:00:00W", true, {}},
      {"99999999999999999999:00:00N", false, {}},
      {"43:40:37:12S", false, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadSavedCoordinate(c.text, c.longitude), c.expected) << c.text;
  }
  EXPECT_EQ(ReadSavedCoordinate(std::string(5000, '4') + ":00:00N", false), SavedCoordinate());
  EXPECT_EQ(SavedCoordinateFieldText({true, true, false, 43, 40, 62}), "43:40:62");
}

TEST(SunTimes, SettingsRoundTripAndHostileTexts) {
  MemorySettingsStore store;
  SaveSunTimesSettings(store, {1, "43:40:37", true, "122:19:55", false, "-7"});
  EXPECT_EQ(store.GetInt(keys::kSunTimesLocation, -1), 1);
  EXPECT_EQ(store.GetString(keys::kSunTimesLat, ""), "43:40:37S");
  EXPECT_EQ(store.GetString(keys::kSunTimesLon, ""), "122:19:55W");
  EXPECT_EQ(store.GetString(keys::kSunTimesZone, ""), "-7");
  SunTimesSettings s = LoadSunTimesSettings(store);
  EXPECT_EQ(s.location, 1);
  EXPECT_EQ(s.latitude, (SavedCoordinate{true, true, true, 43, 40, 37}));
  EXPECT_EQ(s.longitude, (SavedCoordinate{true, false, true, 122, 19, 55}));
  EXPECT_EQ(s.utc_offset, "-7");

  SaveSunTimesSettings(store, {2, "43:40.62", false, "151:12.56", true, "10"});
  s = LoadSunTimesSettings(store);
  EXPECT_EQ(s.location, 2);
  EXPECT_EQ(s.latitude, (SavedCoordinate{true, false, false, 43, 40, 62}));
  EXPECT_EQ(s.longitude, (SavedCoordinate{true, true, false, 151, 12, 56}));

  // Nothing stored: the defaults.
  EXPECT_EQ(LoadSunTimesSettings(MemorySettingsStore()), SunTimesSettings());

  for (const char* bad : {"nan", "1e400", "abc", "99", "-1e300", "0x10", "14:00"}) {
    MemorySettingsStore hostile;
    hostile.SetString(keys::kSunTimesLat, bad);
    hostile.SetString(keys::kSunTimesLon, bad);
    hostile.SetString(keys::kSunTimesZone, bad);
    const SunTimesSettings h = LoadSunTimesSettings(hostile);
    EXPECT_FALSE(h.latitude.ok) << bad;
    EXPECT_FALSE(h.longitude.ok) << bad;
    EXPECT_EQ(h.utc_offset, "") << bad;
  }
  for (int location : {-1, 3, 1000000}) {
    MemorySettingsStore hostile;
    hostile.SetInt(keys::kSunTimesLocation, location);
    EXPECT_EQ(LoadSunTimesSettings(hostile).location, 0) << location;
  }
}

TEST(SunTimes, ToolRunsTheCalculator) {
  ToolRun r = RunNimbrelTool(
      "calc sun-times date=2024-12-21 lat=47:36:22N lon=122:19:56W utc_offset=-8 --json");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("\"calculator\": \"sun-times\""), std::string::npos) << r.output;
  // 07:55 and 16:20 PST (NOAA), within a minute.
  EXPECT_TRUE(r.output.find("\"sun_rise_local\": \"07:55\"") != std::string::npos ||
              r.output.find("\"sun_rise_local\": \"07:54\"") != std::string::npos ||
              r.output.find("\"sun_rise_local\": \"07:56\"") != std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("\"message\": \"\""), std::string::npos) << r.output;

  r = RunNimbrelTool("calc sun-times date=2024-06-21 lat=78.2232 lon=-15.6267 utc_offset=nan");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(std::regex_search(r.output, std::regex(R"(sun_rise_zulu: +Sun up all day\n)")))
      << r.output;
  EXPECT_NE(r.output.find(std::string("message: ") + kUtcOffsetMessage), std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("nan"), std::string::npos) << r.output;

  r = RunNimbrelTool("calc sun-times date=2024-02-30 lat=1 lon=1");
  EXPECT_NE(r.output.find("message: The date must be YYYY-MM-DD"), std::string::npos) << r.output;
  r = RunNimbrelTool("calc sun-times date=2024-02-03 lat=95 lon=1");
  EXPECT_NE(r.output.find("message: Invalid latitude."), std::string::npos) << r.output;
  r = RunNimbrelTool("calc sun-times date=2024-02-03 lat=1 lon=1e400");
  EXPECT_NE(r.output.find("message: Invalid longitude."), std::string::npos) << r.output;

  r = RunNimbrelTool("calc sun-times altitude=3");
  EXPECT_NE(r.exit_code, 0);
  EXPECT_NE(r.output.find("has no field 'altitude'"), std::string::npos) << r.output;
  r = RunNimbrelTool("calc --help");
  EXPECT_NE(r.output.find("sun-times:"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("WEST positive"), std::string::npos) << r.output;
}
