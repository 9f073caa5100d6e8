/*
 * Finds an airport's UTC offset for a date. AirportUtcOffset takes a nonzero offset from the
 * airport file as it is; otherwise ChooseAirportZone picks a zone name from the listed cities and
 * the zone database gives that zone's offset on the day. The choice first tries the country named
 * by the identifier's letters, and falls back to comparing nearby cities' standard time with the
 * sun. Longitudes are positive to the west throughout, so they enter the solar formulas with the
 * opposite sign to the usual one. When no offset is found, `known` stays false and `note` says
 * why.
 */
#include "core/timezones/airport_zone.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "core/base/format.h"
#include "core/navdata/nav_math.h"
#include "core/timezones/zone_database.h"

namespace {

// ICAO nationality letters and the countries they stand for. One letter stands for the whole
// first letter unless two letters say otherwise.
struct IcaoLetters {
  const char* letters;
  const char* countries;  // ISO 3166 codes separated by spaces
};

// The order of the rows does not matter, since IcaoCountries keeps the longest match. A row with
// several countries makes CountryPlace demand the same time in all of them. The codes are
// separated by exactly one space, which the splitting loop relies on.
constexpr IcaoLetters kIcaoLetters[] = {
    {"AG", "SB"},       {"AN", "NR"},          {"AY", "PG"},    {"BG", "GL"},
    {"BI", "IS"},       {"C", "CA"},           {"DA", "DZ"},    {"DB", "BJ"},
    {"DF", "BF"},       {"DG", "GH"},          {"DI", "CI"},    {"DN", "NG"},
    {"DR", "NE"},       {"DT", "TN"},          {"DX", "TG"},    {"EB", "BE"},
    {"ED", "DE"},       {"EE", "EE"},          {"EF", "FI"},    {"EG", "GB"},
    {"EH", "NL"},       {"EI", "IE"},          {"EK", "DK FO"}, {"EL", "LU"},
    {"EN", "NO SJ"},    {"EP", "PL"},          {"ES", "SE"},    {"ET", "DE"},
    {"EV", "LV"},       {"EY", "LT"},          {"FA", "ZA"},    {"FB", "BW"},
    {"FC", "CG"},       {"FD", "SZ"},          {"FE", "CF"},    {"FG", "GQ"},
    {"FH", "SH"},       {"FI", "MU"},          {"FJ", "IO"},    {"FK", "CM"},
    {"FL", "ZM"},       {"FM", "KM MG YT RE"}, {"FN", "AO"},    {"FO", "GA"},
    {"FP", "ST"},       {"FQ", "MZ"},          {"FS", "SC"},    {"FT", "TD"},
    {"FV", "ZW"},       {"FW", "MW"},          {"FX", "LS"},    {"FY", "NA"},
    {"FZ", "CD"},       {"GA", "ML"},          {"GB", "GM"},    {"GC", "ES"},
    {"GE", "ES"},       {"GF", "SL"},          {"GG", "GW"},    {"GL", "LR"},
    {"GM", "MA"},       {"GO", "SN"},          {"GQ", "MR"},    {"GS", "EH"},
    {"GU", "GN"},       {"GV", "CV"},          {"HA", "ET"},    {"HB", "BI"},
    {"HC", "SO"},       {"HD", "DJ"},          {"HE", "EG"},    {"HH", "ER"},
    {"HJ", "SS"},       {"HK", "KE"},          {"HL", "LY"},    {"HR", "RW"},
    {"HS", "SD"},       {"HT", "TZ"},          {"HU", "UG"},    {"K", "US"},
    {"LA", "AL"},       {"LB", "BG"},          {"LC", "CY"},    {"LD", "HR"},
    {"LE", "ES"},       {"LF", "FR"},          {"LG", "GR"},    {"LH", "HU"},
    {"LI", "IT"},       {"LJ", "SI"},          {"LK", "CZ"},    {"LL", "IL"},
    {"LM", "MT"},       {"LN", "MC"},          {"LO", "AT"},    {"LP", "PT"},
    {"LQ", "BA"},       {"LR", "RO"},          {"LS", "CH"},    {"LT", "TR"},
    {"LU", "MD"},       {"LV", "PS"},          {"LW", "MK"},    {"LX", "GI"},
    {"LY", "RS ME"},    {"LZ", "SK"},          {"MB", "TC"},    {"MD", "DO"},
    {"MG", "GT"},       {"MH", "HN"},          {"MK", "JM"},    {"MM", "MX"},
    {"MN", "NI"},       {"MP", "PA"},          {"MR", "CR"},    {"MS", "SV"},
    {"MT", "HT"},       {"MU", "CU"},          {"MW", "KY"},    {"MY", "BS"},
    {"MZ", "BZ"},       {"NC", "CK"},          {"NF", "FJ TO"}, {"NG", "KI TV"},
    {"NI", "NU"},       {"NL", "WF"},          {"NS", "WS AS"}, {"NT", "PF"},
    {"NV", "VU"},       {"NW", "NC"},          {"NZ", "NZ"},    {"OA", "AF"},
    {"OB", "BH"},       {"OE", "SA"},          {"OI", "IR"},    {"OJ", "JO"},
    {"OK", "KW"},       {"OL", "LB"},          {"OM", "AE"},    {"OO", "OM"},
    {"OP", "PK"},       {"OR", "IQ"},          {"OS", "SY"},    {"OT", "QA"},
    {"OY", "YE"},       {"PA", "US"},          {"PB", "UM"},    {"PC", "KI"},
    {"PF", "US"},       {"PG", "GU MP"},       {"PH", "US"},    {"PJ", "UM"},
    {"PK", "MH"},       {"PL", "KI"},          {"PM", "UM"},    {"PO", "US"},
    {"PP", "US"},       {"PT", "FM PW"},       {"PW", "UM"},    {"RC", "TW"},
    {"RJ", "JP"},       {"RK", "KR"},          {"RO", "JP"},    {"RP", "PH"},
    {"SA", "AR"},       {"SB", "BR"},          {"SC", "CL"},    {"SD", "BR"},
    {"SE", "EC"},       {"SF", "FK"},          {"SG", "PY"},    {"SI", "BR"},
    {"SJ", "BR"},       {"SK", "CO"},          {"SL", "BO"},    {"SM", "SR"},
    {"SN", "BR"},       {"SO", "GF"},          {"SP", "PE"},    {"SS", "BR"},
    {"SU", "UY"},       {"SV", "VE"},          {"SW", "BR"},    {"SY", "GY"},
    {"TA", "AG"},       {"TB", "BB"},          {"TD", "DM"},    {"TF", "GP MQ BL MF"},
    {"TG", "GD"},       {"TI", "VI"},          {"TJ", "PR"},    {"TK", "KN"},
    {"TL", "LC"},       {"TN", "AW CW SX BQ"}, {"TQ", "AI"},    {"TR", "MS"},
    {"TT", "TT"},       {"TU", "VG"},          {"TV", "VC"},    {"TX", "BM"},
    {"U", "RU"},        {"UA", "KZ"},          {"UB", "AZ"},    {"UC", "KG"},
    {"UD", "AM"},       {"UG", "GE"},          {"UK", "UA"},    {"UM", "BY RU"},
    {"UT", "UZ TJ TM"}, {"VA", "IN"},          {"VC", "LK"},    {"VD", "KH"},
    {"VE", "IN"},       {"VG", "BD"},          {"VH", "HK"},    {"VI", "IN"},
    {"VL", "LA"},       {"VM", "MO"},          {"VN", "NP"},    {"VO", "IN"},
    {"VQ", "BT"},       {"VR", "MV"},          {"VT", "TH"},    {"VV", "VN"},
    {"VY", "MM"},       {"WA", "ID"},          {"WB", "MY BN"}, {"WI", "ID"},
    {"WM", "MY"},       {"WP", "TL"},          {"WQ", "ID"},    {"WR", "ID"},
    {"WS", "SG"},       {"Y", "AU NF CX CC"},  {"Z", "CN"},     {"ZK", "KP"},
    {"ZM", "MN"},
};

constexpr int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to the date; nullopt for a date that does not exist.
std::optional<int64_t> DayNumber(int year, int month, int day) {
  using namespace std::chrono;
  // Checked before the conversions because the chrono types hold month and day in a small unsigned
  // range, where a larger number could turn into a valid one. Dates such as 30 February pass here
  // and are caught by ok() below.
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                            std::chrono::day{unsigned(day)}};
  if (!date.ok()) return std::nullopt;
  return sys_days{date}.time_since_epoch().count();
}

// A place may list several countries; one in common with the identifier's is enough.
bool HasCountry(const ZonePlace& place, const std::vector<std::string_view>& countries) {
  for (const std::string& code : place.countries) {
    if (std::find(countries.begin(), countries.end(), code) != countries.end()) return true;
  }
  return false;
}

// A zone's offsets in minutes on 15 January and 15 July of a year.
struct YearOffsets {
  int32_t january = 0;
  int32_t july = 0;

  // Daylight saving normally adds to the offset, so the lower value is standard time in either
  // hemisphere: Paris has 60 and 120, giving 60; Sydney has 660 and 600, giving 600.
  int32_t standard() const { return std::min(january, july); }
  bool operator==(const YearOffsets&) const = default;
};

// Reads the zone at 12:00 UTC on both days. If either offset can't be found there is no result, so
// callers never compare half a year.
std::optional<YearOffsets> OffsetsOfYear(const std::string& zone, int year) {
  const std::optional<int64_t> jan = DayNumber(year, 1, 15);
  const std::optional<int64_t> jul = DayNumber(year, 7, 15);
  if (!jan || !jul) return std::nullopt;
  const auto a = NamedZoneOffset(zone, *jan * kSecondsPerDay + 12 * 3600);
  const auto b = NamedZoneOffset(zone, *jul * kSecondsPerDay + 12 * 3600);
  if (!a || !b) return std::nullopt;
  return YearOffsets{*a, *b};
}

// The places of the identifier's country when that country keeps one time everywhere and its
// nearest listed city is within kMaxCountryCityNm: the index of that city; else -1.
int CountryPlace(const std::vector<ZonePlace>& places, std::string_view ident, double latitude,
                 double longitude, int year, int* distance_nm) {
  const std::vector<std::string_view> countries = IcaoCountries(ident);
  if (countries.empty()) return -1;
  int best = -1;
  int best_nm = std::numeric_limits<int>::max();
  std::optional<YearOffsets> common;
  for (size_t i = 0; i < places.size(); ++i) {
    if (!HasCountry(places[i], countries)) continue;
    const std::optional<YearOffsets> offsets = OffsetsOfYear(places[i].zone, year);
    // One zone that differs or can't be read rules out the whole country, however near its other
    // cities are. New York (-300, -240) and Chicago (-360, -300) already end the search for the
    // United States, and the choice falls to the solar comparison. The loop therefore has to visit
    // all matching places, not stop at a near one.
    if (!offsets || (common && !(*common == *offsets))) return -1;
    common = offsets;
    const int nm =
        GreatCircleDistance(latitude, longitude, places[i].latitude, places[i].longitude);
    // Strictly less, so of two cities equally far away the one listed first stays.
    if (nm < best_nm) {
      best_nm = nm;
      best = static_cast<int>(i);
    }
  }
  // The caller's distance is written only on success; on -1 it is left as it was.
  if (best < 0 || best_nm > kMaxCountryCityNm) return -1;
  *distance_nm = best_nm;
  return best;
}

}  // namespace

std::vector<std::string_view> IcaoCountries(std::string_view ident) {
  if (ident.size() != 4) return {};
  for (const char c : ident) {
    // Only capitals A to Z count: a lower-case identifier, or one with a digit, gives no country
    // and leaves the choice to the solar comparison.
    if (c < 'A' || c > 'Z') return {};
  }
  const IcaoLetters* found = nullptr;
  for (const IcaoLetters& entry : kIcaoLetters) {
    const std::string_view letters(entry.letters);
    if (ident.substr(0, letters.size()) != letters) continue;
    // The longest matching letters win. An identifier starting with UK matches both "U" (RU) and
    // "UK" (UA) and gets UA; one starting with UU matches only "U".
    if (!found || letters.size() > std::string_view(found->letters).size()) found = &entry;
  }
  std::vector<std::string_view> countries;
  if (!found) return countries;
  std::string_view codes(found->countries);
  while (!codes.empty()) {
    const size_t space = codes.find(' ');
    // The views point into the table's string literals, so they stay valid after the return and do
    // not depend on `ident`.
    countries.push_back(codes.substr(0, space));
    // Has to leave the loop here: npos + 1 wraps to 0, so remove_prefix would take nothing off and
    // the last code would be added forever.
    if (space == std::string_view::npos) break;
    codes.remove_prefix(space + 1);
  }
  return countries;
}

AirportZoneChoice ChooseAirportZone(const std::vector<ZonePlace>& places, std::string_view ident,
                                    double latitude, double longitude, int year) {
  AirportZoneChoice choice;
  // Written as negated comparisons so that NaN is refused too, since every comparison with NaN is
  // false.
  if (!(std::fabs(latitude) <= 90) || !(std::fabs(longitude) <= 180) || places.empty()) {
    return choice;
  }
  int nm = 0;
  const int in_country = CountryPlace(places, ident, latitude, longitude, year, &nm);
  if (in_country >= 0) {
    choice.zone = places[static_cast<size_t>(in_country)].zone;
    choice.by_country = true;
    choice.distance_nm = nm;
    return choice;
  }
  // Two passes are needed: the reach depends on the nearest distance, which is known only after
  // all cities are measured. The distances are kept for the second pass.
  std::vector<int> distances(places.size());
  int nearest_nm = std::numeric_limits<int>::max();
  for (size_t i = 0; i < places.size(); ++i) {
    distances[i] =
        GreatCircleDistance(latitude, longitude, places[i].latitude, places[i].longitude);
    nearest_nm = std::min(nearest_nm, distances[i]);
  }
  // The fixed margin rules near the airport and the factor farther out; they meet at 100 miles. A
  // nearest city at 20 gives a reach of 70, one at 200 gives 300. Adding 0.0 makes both arguments
  // double, as std::max needs one type.
  const double reach = std::max(kNearbyFactor * nearest_nm, nearest_nm + kNearbyMarginNm + 0.0);
  // The airport's mean solar time ahead of UTC, in minutes, and the lead zones mostly keep.
  const double solar = -longitude * 4 + kZoneLeadMinutes;
  double best_gap = std::numeric_limits<double>::infinity();
  int best = -1;
  for (size_t i = 0; i < places.size(); ++i) {
    if (distances[i] > reach) continue;
    const std::optional<YearOffsets> offsets = OffsetsOfYear(places[i].zone, year);
    // A zone without offsets is passed over rather than ending the search, unlike in CountryPlace.
    if (!offsets) continue;
    const double gap = std::fabs(offsets->standard() - solar);
    if (best < 0 || gap < best_gap ||
        (gap == best_gap && distances[i] < distances[static_cast<size_t>(best)])) {
      best_gap = gap;
      best = static_cast<int>(i);
    }
  }
  // Reached when no city within reach has a readable zone; the empty zone name tells the caller
  // that nothing was chosen.
  if (best < 0) return choice;
  choice.zone = places[static_cast<size_t>(best)].zone;
  choice.distance_nm = distances[static_cast<size_t>(best)];
  return choice;
}

std::string OffsetHoursText(int32_t minutes) {
  if (minutes % 60 == 0) return Format("%d", minutes / 60);
  // Minutes that are not whole hours never format as ".00", since even 1 minute gives 0.02.
  // Stripping zeros therefore stops at a digit and leaves no bare point: -210 becomes "-3.50" and
  // then "-3.5".
  std::string text = Format("%.2f", minutes / 60.0);
  while (text.back() == '0') text.pop_back();
  return text;
}

AirportOffset AirportUtcOffset(const ZonePlaceList& list, std::string_view ident, double latitude,
                               double longitude, int32_t file_offset_hours, int year, int month,
                               int day) {
  AirportOffset out;
  // 0 counts as not given, so an airport that really keeps UTC also goes through the zone search
  // below.
  if (file_offset_hours != 0) {
    out.known = true;
    out.hours = Format("%d", file_offset_hours);
    out.note = "UTC offset from the airport file.";
    return out;
  }
  if (list.places.empty()) {
    out.note = "No time-zone list: type the UTC offset.";
    return out;
  }
  const AirportZoneChoice choice = ChooseAirportZone(list.places, ident, latitude, longitude, year);
  const std::optional<int64_t> days = DayNumber(year, month, day);
  // An impossible date ends here even when a zone was found, because the choice looks only at the
  // year. The longitude test keeps NaN and huge values away from llround.
  if (choice.zone.empty() || !days || !(std::fabs(longitude) <= 180)) {
    out.note = "No time zone found: type the UTC offset.";
    return out;
  }
  // Mean solar noon at the airport: 12:00 UTC moved by 4 minutes per degree west.
  const int64_t noon = *days * kSecondsPerDay + 12 * 3600 + std::llround(longitude * 240);
  const std::optional<int32_t> minutes = NamedZoneOffset(choice.zone, noon);
  if (!minutes) {
    out.note = choice.zone + " unknown: type the UTC offset.";
    return out;
  }
  // Set only once the offset has been read, so on the failing paths above `hours` and `zone` stay
  // empty, even where the note names the zone.
  out.known = true;
  out.hours = OffsetHoursText(*minutes);
  out.zone = choice.zone;
  out.note = "Time zone: " + choice.zone;
  return out;
}
