/*
 * Checks the conversions between whole arc-seconds, decimal degrees, split degree parts and
 * coordinate text. Latitudes are positive to the north and longitudes positive to the west, so the
 * same sign gives N or W. The tests cover each direction alone and then feed formatted text back
 * through the parsers, which must return the same second.
 */
#include <gtest/gtest.h>

#include "core/navdata/lat_lon.h"

namespace {
// The sign belongs in front of the call, as in -Dms(43, 40, 37): a negative degree argument would
// still have its minutes and seconds added as positive.
constexpr int32_t Dms(int d, int m, int s) { return d * 3600 + m * 60 + s; }
}  // namespace

TEST(LatLon, ArcSecondsToDegreesMultipliesByTheConstant) {
  // The comparison is exact, so dividing by 3600 instead could fail in the last bit.
  EXPECT_EQ(ArcSecondsToDegrees(3600), 3600 * 0.0002777777777777778);
  EXPECT_EQ(ArcSecondsToDegrees(-Dms(122, 18, 37)), -Dms(122, 18, 37) * 0.0002777777777777778);
  const LatLon p = ToLatLon(Dms(47, 27, 0), Dms(122, 18, 0));
  EXPECT_NEAR(p.lat, 47.45, 1e-12);
  EXPECT_NEAR(p.lon, 122.3, 1e-12);
}

TEST(LatLon, SplitUsesTheMagnitude) {
  EXPECT_EQ(SplitArcSeconds(Dms(43, 40, 37)), (DmsParts{43, 40, 37}));
  EXPECT_EQ(SplitArcSeconds(-Dms(43, 40, 37)), (DmsParts{43, 40, 37}));
  // INT32_MIN has no positive counterpart in 32 bits, so the magnitude needs a wider or unsigned
  // type: 2147483648 / 3600 gives 596523 whole degrees.
  EXPECT_EQ(SplitArcSeconds(INT32_MIN).degrees, 596523);
}

TEST(LatLon, DisplayForms) {
  struct Case {
    int32_t s;
    bool longitude;
    bool seconds;
    const char* text;
  };
  const Case cases[] = {
      {0, false, false, "00:00.00 N"},
      {0, false, true, "00:00:00 N"},
      {0, true, false, "00:00.00 W"},
      {0, true, true, "00:00:00 W"},
      {Dms(43, 40, 37), false, false, "43:40.62 N"},
      {Dms(43, 40, 37), false, true, "43:40:37 N"},
      {-Dms(33, 56, 46), false, true, "33:56:46 S"},
      {Dms(122, 18, 37), true, false, "122:18.62 W"},
      {-Dms(2, 5, 59), true, false, "02:05.98 E"},
      {-Dms(151, 10, 38), true, true, "151:10:38 E"},
      {Dms(9, 0, 1), true, true, "09:00:01 W"},
  };
  for (const Case& c : cases) {
    const std::string got =
        c.longitude ? FormatLongitude(c.s, c.seconds) : FormatLatitude(c.s, c.seconds);
    EXPECT_EQ(got, c.text) << c.s;
  }
}

TEST(LatLon, ParseEnteredCoordinates) {
  struct Case {
    const char* text;
    bool longitude;
    std::optional<int32_t> seconds;
  };
  // Decimal minutes round to the nearest second: 40.62 minutes leave 0.62 * 60 = 37.2, hence 37. A
  // fraction is accepted in the last part alone, and minutes and seconds must stay below 60.
  const Case cases[] = {
      {"43:40:37 N", false, Dms(43, 40, 37)},
      {"43:40:37s", false, -Dms(43, 40, 37)},
      {"43:40.62 N", false, Dms(43, 40, 37)},
      {"-43:40", false, -Dms(43, 40, 0)},
      {"47.5", false, Dms(47, 30, 0)},
      {" 122:18:37 W ", true, Dms(122, 18, 37)},
      {"122:18:37 E", true, -Dms(122, 18, 37)},
      {"179.999", true, DegreesToArcSeconds(179.999)},
      {"90:00:00 S", false, -Dms(90, 0, 0)},
      {"90:00:01", false, std::nullopt},
      {"180.5", true, std::nullopt},
      {"43:60:00", false, std::nullopt},
      {"43:10:60", false, std::nullopt},
      {"43:40:37 W", false, std::nullopt},
      {"abc", false, std::nullopt},
      {"", false, std::nullopt},
      {"43.5:10", false, std::nullopt},
      {"12:ab", true, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = c.longitude ? ParseLongitude(c.text) : ParseLatitude(c.text);
    EXPECT_EQ(got, c.seconds) << c.text;
  }
}

TEST(LatLon, DisplayFormParsesBackToTheSameSecond) {
  for (int32_t s : {0, 1, Dms(12, 34, 56), -Dms(89, 59, 59), Dms(45, 0, 59)}) {
    EXPECT_EQ(ParseLatitude(FormatLatitude(s, true)), s);
    // Doubling stays in range: the largest case, 89:59:59, becomes 179:59:58.
    EXPECT_EQ(ParseLongitude(FormatLongitude(-s * 2, true)), -s * 2);
  }
}
