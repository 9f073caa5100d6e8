/*
 * Turns the typed fields into headings, ground speed, time en route and arrival, with WindTriangle
 * doing the geometry. Checks run in stages: a missing or invalid field fails with a message,
 * numbers without a solution dash out every text, and a missing ground speed or unusable time
 * dashes out only what depends on it. Loading layers the stored settings over the initial texts
 * and then the last measured track over both; saving writes the same keys back.
 */
#include "core/calculators/heading_time.h"

#include <cmath>

#include "core/base/clock_text.h"
#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/base/settings_keys.h"
#include "core/calculators/calc_notes.h"
#include "core/calculators/calc_text.h"
#include "core/navdata/lat_lon.h"
#include "core/navdata/nav_math.h"
#include "core/planning/distance_track.h"

namespace {

// Beyond these a result would not be a number a pilot can use (nor fit its field).
constexpr double kLargestGroundSpeed = 1e6;  // knots
// Also bounds the hours before they are split into a clock text.
constexpr double kLongestTime = 1e6;         // hours

}  // namespace

HeadingTimeChoices MakeHeadingTimeChoices() {
  // The lists follow the member order of HeadingTimeChoices: track, TAS, distance, variation, wind
  // direction, wind speed.
  return {ListSteps(10, 360, 10), ListSteps(90, 195, 5),  ListSteps(25, 275, 25),
          ListSteps(1, 24, 1),    ListSteps(10, 360, 10), ListSteps(0, 45, 5)};
}

std::string DepartureText(int hours, int minutes) { return Format("%02d:%02d", hours, minutes); }

HeadingTimeResult CalculateHeadingTime(const HeadingTimeInputs& inputs) {
  HeadingTimeResult r;
  r.inputs = inputs;
  HeadingTimeInputs& in = r.inputs;
  auto fail = [&r](const char* message) {
    r.message = message;
    return r;
  };
  // Fields are checked one after another, so the message names the first one at fault. Fields read
  // before that may already have been rewritten in r.inputs.
  if (in.track.empty()) return fail("Please enter a track.");
  const double track = ReadDirection(in.track);
  if (!(track <= 360)) return fail("Invalid track.");
  if (in.distance.empty()) return fail("Please enter a distance.");
  const double distance = ParseLeadingNumber(in.distance);
  if (in.tas.empty()) return fail("Please enter a true air speed.");
  const double tas = ParseLeadingNumber(in.tas);
  if (in.wind_direction.empty()) return fail("Please enter a wind direction.");
  const double wind_direction = ReadDirection(in.wind_direction);
  if (!(wind_direction <= 360)) return fail("Invalid wind direction.");
  if (in.wind_speed.empty()) return fail("Please enter a wind speed.");
  const double wind_speed = ParseLeadingNumber(in.wind_speed);
  double variation = ParseLeadingNumber(in.variation);
  // West is positive and is added to the true heading, so east has to count as negative: true 5
  // with 10 east gives -5, shown as 355.
  if (in.east) variation = -variation;

  const WindSolution w = WindTriangle(track, distance, tas, wind_speed, wind_direction);
  // Set before the numeric checks: from here on a problem is told by the note, not by a failure.
  r.ok = true;
  r.ground_speed = w.ground_speed;
  r.true_heading = w.heading;
  r.time = w.time;
  // Only the texts are dashed out; the numbers copied from the solution stay in the result.
  auto no_result = [&r](const char* note) {
    r.note = note;
    r.texts = {kHeadingTimeNoValue, kHeadingTimeNoValue, kHeadingTimeNoValue, kHeadingTimeNoValue,
               kHeadingTimeNoValue};
    return r;
  };
  if (tas < 0) return no_result(kNegativeSpeedNote);
  // Tested before the crosswind flag, so numbers that are not finite get the too-large note even
  // if that flag is set as well. The negated comparison also catches a NaN ground speed.
  const bool too_large = !std::isfinite(w.heading) || !std::isfinite(variation) ||
                         !(std::fabs(w.ground_speed) < kLargestGroundSpeed) ||
                         !std::isfinite(w.time);
  if (too_large) return no_result(kTooLargeNote);
  if (w.crosswind_exceeds_tas) return no_result(kNoWindSolutionNote);
  // A negative track turns the heading below 0: bring it into 0..360.
  if (r.true_heading < 0) r.true_heading = WrapDegrees(r.true_heading);
  // Magnetic heading: above 360 subtract 360, below 0 add 360 (as often as a variation beyond a
  // full turn needs).
  r.mag_heading = WrapDegrees(r.true_heading + variation);
  r.texts.true_heading = Format("%u", RoundHalfUp(r.true_heading)) + kDegreeSign;
  r.texts.mag_heading = Format("%u", RoundHalfUp(r.mag_heading)) + kDegreeSign;

  // The headings stand; without a ground speed the time and the arrival do not.
  auto no_time = [&r](const char* note) {
    r.note = note;
    r.time = 0;
    r.texts.estimated_time = r.texts.arrival = kHeadingTimeNoValue;
    return r;
  };
  // Without a TAS there is no ground speed, whatever the wind.
  if (tas == 0 || !(r.ground_speed >= kLeastGroundSpeed)) {
    r.texts.ground_speed = kHeadingTimeNoValue;
    // A ground speed that would show as 0 is none: no time, however long the leg.
    return no_time(tas == 0 ? kNoTasNote : kNoGroundSpeedNote);
  }
  r.texts.ground_speed = Format("%u", RoundHalfUp(r.ground_speed));
  // By now the ground speed is positive.
  if (r.time < 0) return no_time(kNegativeTimeNote);
  if (!(r.time < kLongestTime)) return no_time(kTooLargeNote);
  r.texts.estimated_time = FormatHoursMinutesSeconds(r.time);
  // Leaving at 22:30 with 2.75 hours to fly gives 25.25 hours, which reads 01:15:00 once whole
  // days are dropped. The estimated time above keeps its full hours.
  const double arrival = r.time + in.departure_hours + in.departure_minutes * kOneSixtieth;
  HoursMinutesSeconds clock = SplitHours(arrival);
  clock.hours %= 24;
  r.texts.arrival = FormatHoursMinutesSeconds(clock);
  return r;
}

HeadingTimeInputs LoadHeadingTimeInputs(const SettingsStore& store) {
  HeadingTimeInputs in;
  auto load = [&store](const char* key, std::string& field) {
    std::string text = store.GetString(key, "");
    // An absent or empty setting leaves the initial text in place.
    if (!text.empty()) field = std::move(text);
  };
  load(keys::kTrackTrack, in.track);
  load(keys::kTrackDistance, in.distance);
  load(keys::kTrackTAS, in.tas);
  load(keys::kTrackVar, in.variation);
  load(keys::kTrackWindDir, in.wind_direction);
  load(keys::kTrackWindSpeed, in.wind_speed);
  in.east = store.GetString(keys::kTrackEast, "") == "Yes";
  const std::string time = store.GetString(keys::kTrackTime, "");
  // Without a colon the departure stays at 0:00.
  const size_t colon = time.find(':');
  if (colon != std::string::npos) {
    // The clock field ignores values outside its ranges.
    const long h = ParseLeadingInteger(std::string_view(time).substr(0, colon));
    const long m = ParseLeadingInteger(std::string_view(time).substr(colon + 1));
    // Hours and minutes are judged separately: "25:30" keeps hour 0 but takes minute 30.
    if (h >= 0 && h <= 23) in.departure_hours = static_cast<int>(h);
    if (m >= 0 && m <= 59) in.departure_minutes = static_cast<int>(m);
  }
  // Comes after the settings so that a measured track replaces the stored one; a track of 0 means
  // there is none to use.
  const TrackDistance& last = LastTrackDistance();
  if (last.track != 0) {
    in.track = Format("%u", RoundHalfUp(last.track));
    in.distance = Format("%u", RoundHalfUp(last.distance));
  }
  return in;
}

// Stores the texts as given. The east flag and the time must keep the forms the loader looks for:
// exactly "Yes", and hours and minutes around a colon.
void SaveHeadingTimeSettings(SettingsStore& store, const HeadingTimeInputs& inputs) {
  store.SetString(keys::kTrackTrack, inputs.track);
  store.SetString(keys::kTrackDistance, inputs.distance);
  store.SetString(keys::kTrackTAS, inputs.tas);
  store.SetString(keys::kTrackVar, inputs.variation);
  store.SetString(keys::kTrackWindDir, inputs.wind_direction);
  store.SetString(keys::kTrackWindSpeed, inputs.wind_speed);
  store.SetString(keys::kTrackEast, inputs.east ? "Yes" : "No");
  store.SetString(keys::kTrackTime,
                  DepartureText(inputs.departure_hours, inputs.departure_minutes));
}
