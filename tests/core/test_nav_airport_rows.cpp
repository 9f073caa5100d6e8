/*
 * Checks the text rows built from airport, runway and navigation aid records. Each test fills a
 * record in its stored units (coordinates in arc-seconds, positive to the north and west,
 * variation positive to the west, lengths in feet), passes it to a row function and compares the
 * returned text. Row order is part of the result, since values are also picked by position. The
 * two flags of AirportInfoRows choose metres over feet and whole seconds over decimal minutes.
 */
#include <gtest/gtest.h>

#include "core/navdata/airport_rows.h"

TEST(AirportRows, InfoRowsOfAnAirport) {
  Airport a;
  a.header.key = MakeAirportKey("KSEA");
  a.header.latitude = 47 * 3600 + 26 * 60 + 52;
  a.header.longitude = 122 * 3600 + 18 * 60 + 37;
  a.header.elevation = 569;
  a.header.variation = -12.5f;
  a.header.utc_offset = -8;
  a.name = "Seattle-Tacoma International";
  a.city = "Seattle";
  const std::vector<InfoRow> expected = {{"Name:", "Seattle-Tacoma International"},
                                         {"City:", "Seattle"},
                                         {"Elev:", "569'"},
                                         {"Var:", "12.5°E"},
                                         {"Lat:", "47:26:52 N"},
                                         {"Lon:", "122:18:37 W"},
                                         {"UTC:", "-8"}};
  EXPECT_EQ(AirportInfoRows(a, false, true), expected);
  // 569 ft is 173.4 m, and 52 seconds are 0.867 of a minute.
  const auto metric = AirportInfoRows(a, true, false);
  EXPECT_EQ(metric[2].value, "173M");
  EXPECT_EQ(metric[4].value, "47:26.87 N");
}

TEST(AirportRows, EmptyNameAndCityAndZeroOffsetAreLeftOut) {
  Airport a;
  a.header.variation = 3.0f;
  const auto rows = AirportInfoRows(a, false, false);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].label, "Elev:");
  EXPECT_EQ(rows[1].value, "3.0°W");
  EXPECT_EQ(rows[3].label, "Lon:");
}

TEST(AirportRows, RunwayTexts) {
  Runway r;
  r.first_end = "06L";
  r.second_end = "24R";
  r.length = 11901;
  r.width = 150;
  EXPECT_EQ(RunwayDesignatorText(r), "06L/24R");
  EXPECT_EQ(RunwaySizeText(r, false), "11901 X 150");
  // Metres are rounded, not cut: 150 ft is 45.72 m and gives 46.
  EXPECT_EQ(RunwaySizeText(r, true), "3627 X 46");
}

TEST(AirportRows, NavAidRows) {
  NavAid n;
  n.key = MakeNavAidKey("BOS");
  n.type = kNavVortac;
  n.frequency = 112.7f;
  // One arc-second is 0.0167 minute, so it still shows as 00.02.
  n.latitude = -1;
  n.longitude = -1;
  const std::vector<InfoRow> expected = {{"ID:", "BOS"},         {"Name:", "Boston"},
                                         {"Type:", "VORTAC"},    {"Lat:", "00:00.02 S"},
                                         {"Lon:", "00:00.02 E"}, {"Freq:", "112.7"}};
  EXPECT_EQ(NavAidInfoRows(n, "Boston", false), expected);
  EXPECT_EQ(AirportInstructionRows().size(), 3u);
}
