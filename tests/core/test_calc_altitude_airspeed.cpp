#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/base/format.h"
#include "core/calculators/altitude_airspeed.h"
#include "tool_runner.h"

namespace {

constexpr const char* kInvalidAltimeter =
    "Invalid altimeter.  Enter a value in either inches, between 28.0 and 31.0, or millibars, "
    "between 948 and 1050.";
constexpr const char* kEnterSpeed = "Please enter a true air speed.";

using enum AltitudeCalc;

struct Case {
  AltitudeCalc calc;
  const char *f1, *f2, *f3;
  const char* result;
  const char* message;
};

// Expected results by hand from the standard atmosphere (T0 288.15 K, lapse 1.9812 K per 1000
// ft, pressure ratio (T/T0)^5.2559, density altitude where the ISA density equals the air's,
// Mach from the subsonic pitot relation with a0 661.4786 kt), and the listed edge cases.
const Case kCases[] = {
    // Density altitude: PA 5000 ft at 30 C is 7800.7 ft; PA 8000 at 25 C 10897.8; PA 3000 at
    // -10 C 640.7; sea level at 40 C 2815.7.
    {DensityAltitude, "5000", "", "30", "7800", ""},
    {DensityAltitude, "8000", "", "25", "10897", ""},
    {DensityAltitude, "3000", "", "-10", "640", ""},
    {DensityAltitude, "0", "", "40", "2815", ""},
    {DensityAltitude, "0", "29.92126", "15", "0", ""},
    // Truncated toward zero: 3489.97 and -118.85, -98.96.
    {DensityAltitude, "1000", "", "35", "3489", ""},
    {DensityAltitude, "0", "", "14", "-118", ""},
    {DensityAltitude, "2000", "", "-6", "-98", ""},
    // With an altimeter the altitude becomes pressure altitude first: 1000 ft at 30.42 in is PA
    // 541.8; at 15 C (ISA there is 13.93 C) the density altitude is 668.9.
    {DensityAltitude, "1000", "30.42", "15", "668", ""},
    {DensityAltitude, "1000", "948", "15", "", kInvalidAltimeter},
    {DensityAltitude, "1000", "27.99", "15", "", kInvalidAltimeter},
    // Pressure altitude: 1000 ft at 30.42 in is 541.8; sea level at 28.92 in 938.8; 2000 ft at
    // 29.92 in 2001.2; 1013.25 mb is 29.921 in.
    {PressureAltitude, "1000", "30.42", "", "542", ""},
    {PressureAltitude, "0", "28.92", "", "939", ""},
    {PressureAltitude, "2000", "29.92", "", "2001", ""},
    {PressureAltitude, "5000", "1013.25", "", "5000", ""},
    {PressureAltitude, "5000", "", "", "0", ""},
    {PressureAltitude, "5000", "abc", "", "0", ""},
    // The altimeter's limits: 948 is not converted, 949 mb is 28.02 in, 1050 mb 31.0065 in. A
    // refused altimeter goes on with 29.92 in (+1.2 ft at sea level); 949 mb gives 1801.5 ft,
    // 1049 mb -962.7, 28.0 in 1824.9, 31.0 in -983.4.
    {PressureAltitude, "0", "948", "", "1", kInvalidAltimeter},
    {PressureAltitude, "0", "949", "", "1802", ""},
    {PressureAltitude, "0", "1050", "", "1", kInvalidAltimeter},
    {PressureAltitude, "0", "1049", "", "-963", ""},
    {PressureAltitude, "0", "28.0", "", "1825", ""},
    {PressureAltitude, "0", "31.0", "", "-983", ""},
    {PressureAltitude, "0", "31.01", "", "1", kInvalidAltimeter},
    {PressureAltitude, "0", "-29.92", "", "1", kInvalidAltimeter},
    // Standard temperature: 15 - 1.9812 per 1000 ft.
    {StandardTemperature, "10000", "", "",
     "-4.8\xC2\xB0"
     "C",
     ""},
    {StandardTemperature, "0", "", "",
     "15.0\xC2\xB0"
     "C",
     ""},
    {StandardTemperature, "7572", "", "",
     "0.0\xC2\xB0"
     "C",
     ""},  // -0.0017, not "-0.0"
    {StandardTemperature, "-1000", "", "",
     "17.0\xC2\xB0"
     "C",
     ""},
    // 145400 ft: 15 - 288.066 = -273.07 C, just above absolute zero.
    {StandardTemperature, "145400", "", "",
     "-273.1\xC2\xB0"
     "C",
     ""},
    // True airspeed: CAS 150 kt at 10000 ft, -4.8 C: 173.0 kt; 120 kt at 5000 ft, 5 C: 128.7;
    // 250 kt at 20000 ft, -25 C: 327.9; at sea level 100 kt reads 99.8 (the recovery term).
    {TrueAirspeed, "10000", "-4.8", "150", "173", ""},
    {TrueAirspeed, "5000", "5", "120", "129", ""},
    {TrueAirspeed, "20000", "-25", "250", "328", ""},
    {TrueAirspeed, "0", "15", "100", "100", ""},
    {TrueAirspeed, "5000", "5", "", "", kEnterSpeed},
    {TrueAirspeed, "5000", "5", "0", "", kEnterSpeed},
    // Mach: 250 kt at 35000 ft is 0.741; 300 kt at 10000 ft 0.541; 100 kt at sea level 0.151.
    {Mach, "250", "35000", "", "0.74", ""},
    {Mach, "300", "10000", "", "0.54", ""},
    {Mach, "100", "0", "", "0.15", ""},
    {Mach, "0", "10000", "", "", kEnterSpeed},
    {Mach, "x", "10000", "", "", kEnterSpeed},
};

std::string Describe(const Case& c) {
  return Format("calc %d: '%s' '%s' '%s'", static_cast<int>(c.calc), c.f1, c.f2, c.f3);
}

}  // namespace

TEST(AltitudeAirspeed, TableOfCases) {
  for (const Case& c : kCases) {
    const AltitudeResult r = CalculateAltitude(c.calc, c.f1, c.f2, c.f3);
    EXPECT_TRUE(r.computed) << Describe(c);
    EXPECT_EQ(r.result, c.result) << Describe(c);
    EXPECT_EQ(r.message, c.message) << Describe(c);
  }
}

TEST(AltitudeAirspeed, ValueIsTheShownNumber) {
  EXPECT_DOUBLE_EQ(CalculateAltitude(StandardTemperature, "10000", "", "").value, -4.8);
  EXPECT_DOUBLE_EQ(CalculateAltitude(Mach, "250", "35000", "").value, 0.74);
  EXPECT_DOUBLE_EQ(CalculateAltitude(DensityAltitude, "5000", "", "30").value, 7800);
  EXPECT_DOUBLE_EQ(CalculateAltitude(Mach, "0", "35000", "").value, 0);
  EXPECT_DOUBLE_EQ(CalculateAltitude(DensityAltitude, "5000", "1", "30").value, 0);
}

TEST(AltitudeAirspeed, EmptyFirstFieldComputesNothingAndAsksForIt) {
  struct Empty {
    AltitudeCalc calc;
    const char* message;
  };
  for (const Empty& c : {Empty{DensityAltitude, "Please enter the altitude."},
                         Empty{PressureAltitude, "Please enter the altitude."},
                         Empty{StandardTemperature, "Please enter the pressure altitude."},
                         Empty{TrueAirspeed, "Please enter the pressure altitude."},
                         Empty{Mach, "Please enter the indicated air speed."}}) {
    const AltitudeResult r = CalculateAltitude(c.calc, "", "29.92", "150");
    EXPECT_FALSE(r.computed);
    EXPECT_EQ(r.result, "");
    EXPECT_EQ(r.message, c.message);
  }
  // A command without a row shows "0".
  const AltitudeResult r = CalculateAltitude(std::nullopt, "100", "", "");
  EXPECT_TRUE(r.computed);
  EXPECT_EQ(r.result, "0");
}

TEST(AltitudeAirspeed, LabelsOfEachCalculation) {
  EXPECT_STREQ(TextsOf(DensityAltitude).labels[2],
               "Temperature (\xC2\xB0"
               "C)");
  EXPECT_EQ(TextsOf(PressureAltitude).labels[2], nullptr);
  EXPECT_EQ(TextsOf(StandardTemperature).labels[1], nullptr);
  EXPECT_STREQ(TextsOf(TrueAirspeed).caption, "True Air Speed");
  EXPECT_STREQ(TextsOf(TrueAirspeed).labels[2], "Air Speed");
  EXPECT_STREQ(TextsOf(Mach).labels[0], "Indicated Air Speed");
  EXPECT_STREQ(TextsOf(Mach).result_label, "MACH");
}

TEST(AltitudeAirspeed, NonFiniteResultsShowDashesAndSayWhy) {
  struct NoResult {
    AltitudeCalc calc;
    const char *f1, *f2, *f3;
  } cases[] = {
      {DensityAltitude, "1000", "", "-273.15"},  // T = 0 K
      {DensityAltitude, "1000", "", "-300"},     // below absolute zero
      {DensityAltitude, "1e300", "", "15"},      // beyond any altitude
      {DensityAltitude, "200000", "", "15"},     // standard temperature below 0 K
      {PressureAltitude, "1e300", "29.92", ""},
      {StandardTemperature, "1e300", "", ""},
      // Colder than absolute zero (-273.15 C): 15 - 1.9812 x 1000 = -1966.2 C at 1e6 ft, and
      // -273.26 C at 145500 ft.
      {StandardTemperature, "1e6", "", ""},
      {StandardTemperature, "145500", "", ""},
      {DensityAltitude, "1e6", "", "-2000"},  // both temperatures below 0 K
      {TrueAirspeed, "0", "-273.15", "100"},  // at absolute zero
      {Mach, "100", "200000", ""},            // no static pressure left
      {Mach, "1e300", "0", ""},
      {TrueAirspeed, "0", "-300", "100"},  // below absolute zero
      {TrueAirspeed, "200000", "15", "100"},
  };
  for (const NoResult& c : cases) {
    const AltitudeResult r = CalculateAltitude(c.calc, c.f1, c.f2, c.f3);
    EXPECT_EQ(r.result, kAltitudeNoValue) << c.f1 << " " << c.f2 << " " << c.f3;
    EXPECT_NE(r.message, "") << c.f1;
    EXPECT_EQ(r.value, 0) << c.f1;
  }
}

TEST(AltitudeAirspeed, HostileTextsNeverShowNanInfOrMinusZero) {
  const char* texts[] = {"abc", "nan",  "inf", "-inf",   "1e400",    "1e300",     "-1e300", "-5",
                         "",    "0x10", "-0",  "1e-300", "99999999", "-99999999", "28",     "1013"};
  for (AltitudeCalc calc :
       {DensityAltitude, PressureAltitude, StandardTemperature, TrueAirspeed, Mach}) {
    for (const char* a : texts) {
      for (const char* b : texts) {
        for (const char* c : texts) {
          const AltitudeResult r = CalculateAltitude(calc, a, b, c);
          const std::string where = Format("%d '%s' '%s' '%s'", int(calc), a, b, c);
          for (const char* bad : {"nan", "inf", "NAN", "INF"}) {
            EXPECT_EQ(r.result.find(bad), std::string::npos) << where << " " << r.result;
          }
          EXPECT_NE(r.result.rfind("-0", 0) == 0 && r.value == 0, true) << where << r.result;
          EXPECT_LE(r.result.size(), 12u) << where << r.result;  // bytes: "°" takes two
          EXPECT_TRUE(std::isfinite(r.value)) << where;
        }
      }
    }
  }
}

// Sweep: density altitude against the standard atmosphere's density, computed here from the
// gas law (independent of the calculator's closed form), within 2 ft plus truncation.
TEST(AltitudeAirspeed, DensityAltitudeMatchesTheStandardAtmosphere) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> pa(-1000, 15000), oat(-40, 45);
  for (int i = 0; i < 500; ++i) {
    const double p = std::round(pa(rng)), t = std::round(oat(rng));
    const double t0 = 288.15, lapse = 0.0019812;
    const double sigma = std::pow(1 - lapse * p / t0, 5.25588) / ((t + 273.15) / t0);
    const double expected = t0 / lapse * (1 - std::pow(sigma, 1 / 4.25588));
    const AltitudeResult r =
        CalculateAltitude(DensityAltitude, Format("%.0f", p), "", Format("%.0f", t));
    EXPECT_NEAR(r.value, expected, 3) << p << " ft " << t << " C";
  }
}

TEST(AltitudeAirspeed, ToolRunsTheCalculators) {
  const ToolRun da = RunNimbrelTool("calc density-altitude altitude=5000 temperature=30");
  EXPECT_EQ(da.exit_code, 0);
  EXPECT_EQ(da.output, "density_altitude:  7800\n");
  const ToolRun pa = RunNimbrelTool("calc pressure-altitude altitude=0 altimeter=948 --json");
  EXPECT_EQ(pa.exit_code, 0);
  EXPECT_NE(pa.output.find("\"pressure_altitude\": \"1\""), std::string::npos) << pa.output;
  EXPECT_NE(pa.output.find("Invalid altimeter."), std::string::npos) << pa.output;
  const ToolRun bad = RunNimbrelTool("calc mach speed=100");
  EXPECT_NE(bad.exit_code, 0);
  EXPECT_NE(bad.output.find("no field 'speed'"), std::string::npos) << bad.output;
  const ToolRun help = RunNimbrelTool("calc --help");
  for (const char* name : {"density-altitude", "pressure-altitude", "standard-temp",
                           "true-airspeed", "mach", "hold-times", "hold-entry"}) {
    EXPECT_NE(help.output.find(name), std::string::npos) << name;
  }
}
