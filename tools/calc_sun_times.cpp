// The "Sun Rise - Sun Set" calculator of "nimbrel-tool calc".
#include <ctime>

#include "core/calculators/sun_times.h"
#include "core/navdata/lat_lon.h"
#include "tools/tool_calc.h"

namespace {

// Today's date in UTC, as the dialog's date picker starts.
SunDate Today() {
  // The tm that gmtime_r fills counts years from 1900 and months from 0, so 126 and 5 become 2026
  // and 6 in the returned date; the day already starts at 1.
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

CalcOutput Run(const CalcInputs& in) {
  SunTimesInputs inputs;
  // Today goes in first, and the parse runs only when a date was typed, so an empty date keeps
  // today.
  inputs.date = Today();
  if (!in["date"].empty() && !ParseSunDate(in["date"], &inputs.date)) {
    return {{}, "The date must be YYYY-MM-DD, from 1583-01-01 to 9999-12-31."};
  }
  // Both places are parsed before either is tested, but when both are wrong only the latitude is
  // reported.
  const auto lat = ParseLatitude(in["lat"]);
  const auto lon = ParseLongitude(in["lon"]);
  if (!lat) return {{}, "Invalid latitude."};
  if (!lon) return {{}, "Invalid longitude."};
  // The parsers give arc seconds while the inputs hold degrees: 171000 arc seconds are 47.5
  // degrees.
  inputs.latitude = ArcSecondsToDegrees(*lat);
  inputs.longitude = ArcSecondsToDegrees(*lon);
  inputs.utc_offset = in["utc_offset"];
  const SunTimesResult r = SunTimes(inputs);
  if (!r.ok) return {{}, r.message};
  // The order must match the row indexes of r.zulu and r.local, because the loop pairs names with
  // times by position alone. Each row needs a name, since a shorter list would leave null pointers
  // at its end.
  static const char* const kNames[kSunRowCount] = {"official_day", "sun_rise", "sun_set",
                                                   "official_night"};
  CalcOutput out;
  for (int row = 0; row < kSunRowCount; ++row) {
    // Each row gives two results, so "sun_rise" becomes sun_rise_zulu and sun_rise_local.
    out.results.push_back({std::string(kNames[row]) + "_zulu", r.zulu[row]});
    out.results.push_back({std::string(kNames[row]) + "_local", r.local[row]});
  }
  out.message = r.message;
  return out;
}

const CalculatorRegistrar kRegister(
    {"sun-times",
     "sunrise, sunset and the official day and night (30 minutes before and after) for a place",
     {{"date", "YYYY-MM-DD (default today, UTC)"},
      {"lat", "latitude: signed degrees, north positive (47.6), or 47:36:22N / 47:36.37N"},
      {"lon",
       "longitude: signed degrees, WEST positive (122.33 is west, -151.2 east), or "
       "122:19:55W / 151:12.56E"},
      {"utc_offset", "hours, local time minus UTC, -14 to 14 (empty: no local times)"}},
     Run});

}  // namespace
