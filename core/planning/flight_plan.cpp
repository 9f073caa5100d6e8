/*
 * Turns a typed route, airspeed and wind into a table of legs and the texts that show it.
 * ComputeFlightPlan checks the wind, then the words, then looks up the places and calculates the
 * legs; a failure returns before the later steps start. Each word becomes one PlanLeg, and
 * ComputeLeg fills it from its own position and its successor's, so the last entry keeps zero leg
 * values. Fuel and total_time are running totals built front to back, which MakePlanDisplay reads
 * from the finished table.
 */
#include "core/planning/flight_plan.h"

#include <cmath>

#include "core/base/clock_text.h"
#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/base/text_codec.h"
#include "core/navdata/lat_lon.h"
#include "core/navdata/nav_math.h"

namespace {

constexpr const char* kDegreeSign = "\xC2\xB0";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Above 360 subtract 360; then below 0 add 360 (as often as a stray variation needs).
double NormalizeDegrees(double degrees) { return WrapDegrees(degrees); }

// "%.0f"/"%.1f" without a negative zero.
std::string Fixed(const char* format, double value) { return Format(format, value + 0.0); }

// The leg values of `a` towards `b` (all but the running totals).
void ComputeLeg(PlanLeg& a, const PlanLeg& b, double tas, double wind_speed, double wind_direction,
                bool magnetic_wind) {
  PlanLeg& leg = a;
  // Variation is west positive, so adding it turns a true direction into a magnetic one. The mean
  // of both ends stands for the whole leg: 14 and 16 give 15, and a true course of 350 becomes
  // 365, which wraps to 5.
  const double avg_var = (b.variation + a.variation) * 0.5;
  const double lat1 = a.latitude * kDegreesPerArcSecond;
  const double lon1 = a.longitude * kDegreesPerArcSecond;
  const double lat2 = b.latitude * kDegreesPerArcSecond;
  const double lon2 = b.longitude * kDegreesPerArcSecond;
  leg.distance = GreatCircleDistance(lat1, lon1, lat2, lon2);
  const double true_course = InitialCourse(lat1, lon1, lat2, lon2);
  WindSolution solution;
  // Course and wind must share one reference in the wind triangle. A magnetic wind takes the
  // converted course and gives a magnetic heading; adding avg_var to that heading would count it
  // twice. A true wind is solved against the true course, and the results are converted
  // afterwards.
  if (magnetic_wind) {
    leg.course = NormalizeDegrees(true_course + avg_var);
    solution = WindTriangle(leg.course, leg.distance, tas, wind_speed, wind_direction);
    leg.heading = solution.heading;
  } else {
    solution = WindTriangle(true_course, leg.distance, tas, wind_speed, wind_direction);
    leg.course = NormalizeDegrees(true_course + avg_var);
    leg.heading = NormalizeDegrees(solution.heading + avg_var);
  }
  leg.ground_speed = solution.ground_speed;
  leg.time = solution.time;
  if (solution.crosswind_exceeds_tas || !std::isfinite(leg.heading)) {
    leg.problem = LegProblem::NoWindSolution;
  } else if (!std::isfinite(leg.ground_speed) || !(leg.ground_speed > kLeastGroundSpeed)) {
    // A ground speed that shows as 0 ("%.0f" gives 0 up to 0.5) is none.
    leg.problem = LegProblem::NoGroundSpeed;
  }
  // The running totals add this time, so an infinite or NaN value left here would spread into the
  // later legs.
  if (leg.problem != LegProblem::None) leg.time = 0;
}

// Needs a leg that has a problem: anything other than NoWindSolution is worded as a missing ground
// speed.
std::string ProblemSummary(const PlanLeg& from, const PlanLeg& to) {
  const std::string leg = from.identifier + "-" + to.identifier;
  if (from.problem == LegProblem::NoWindSolution) {
    return "Leg " + leg + ": crosswind above TAS, no time or fuel.";
  }
  return "Leg " + leg + ": no ground speed, no time or fuel.";
}

}  // namespace

std::string InvalidWindHeadingMessage(double direction) {
  return Format("Error: Invalid wind heading (%.0f)", direction);
}

std::string InvalidWindSpeedMessage(double speed) {
  return Format("Error: Invalid wind speed (%.0f)", speed);
}

std::string IdentifierNotFoundMessage(std::string_view word) {
  return "Identifier " + std::string(word) + " not found.";
}

std::string TooManyWaypointsMessage(size_t words) {
  return Format("The route has %zu waypoints; a flight plan holds at most %zu.", words,
                kMaxPlanWaypoints);
}

std::string IdentifierTooLongMessage(std::string_view word) {
  return "Identifier " + std::string(word) +
         Format(" is longer than %zu characters.", kMaxPlanIdentifierChars);
}

// Blanks between words stay as typed, and bytes outside a to z pass unchanged, so multi-byte UTF-8
// characters survive.
std::string NormalizeRoute(std::string_view route) {
  size_t begin = 0;
  size_t end = route.size();
  while (begin < end && IsBlank(route[begin])) ++begin;
  while (end > begin && IsBlank(route[end - 1])) --end;
  std::string out(route.substr(begin, end - begin));
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::vector<std::string> SplitRoute(std::string_view route) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < route.size()) {
    while (i < route.size() && IsBlank(route[i])) ++i;
    const size_t start = i;
    while (i < route.size() && !IsBlank(route[i])) ++i;
    // Trailing blanks leave i at start, and this test keeps them from adding an empty word.
    if (i > start) words.emplace_back(route.substr(start, i - start));
  }
  return words;
}

FlightPlanResult ComputeFlightPlan(const FlightPlanInputs& inputs, LocationLookup& lookup) {
  FlightPlanResult result;
  result.route = NormalizeRoute(inputs.route);

  const double wind_direction = ParseLeadingNumber(inputs.wind_direction);
  // Written as a negation so that a NaN is refused too; 360 itself passes.
  if (!(wind_direction <= 360)) {
    // Wind refusals keep the previous table, while the refusals further down leave table_changed
    // true with empty legs, which clears it.
    result.table_changed = false;
    result.message =
        UserMessage{UserMessage::Icon::Information, InvalidWindHeadingMessage(wind_direction)};
    return result;
  }
  const double wind_speed = ParseLeadingNumber(inputs.wind_speed);
  if (!(wind_speed <= 90)) {
    result.table_changed = false;
    result.message =
        UserMessage{UserMessage::Icon::Information, InvalidWindSpeedMessage(wind_speed)};
    return result;
  }
  const double tas = ParseLeadingNumber(inputs.tas);

  const std::vector<std::string> words = SplitRoute(result.route);
  std::optional<std::string> refusal;
  if (words.size() > kMaxPlanWaypoints) refusal = TooManyWaypointsMessage(words.size());
  for (size_t i = 0; !refusal && i < words.size(); ++i) {
    if (Utf8Length(words[i]) > kMaxPlanIdentifierChars) {
      refusal = IdentifierTooLongMessage(words[i]);
    }
  }
  if (refusal) {
    result.message = UserMessage{UserMessage::Icon::Exclamation, *refusal};
    return result;
  }

  std::vector<std::vector<Location>> candidates;
  for (const std::string& word : words) {
    candidates.push_back(lookup.ResolveAll(word));
    // ChooseNearest takes the front of a word's list, so a word without candidates must end the
    // computation before that call.
    if (candidates.back().empty()) {
      result.message = UserMessage{UserMessage::Icon::Exclamation, IdentifierNotFoundMessage(word)};
      return result;
    }
  }
  const std::vector<Location> places = ChooseNearest(candidates);
  std::vector<PlanLeg>& legs = result.legs;
  for (size_t i = 0; i < words.size(); ++i) {
    PlanLeg entry;
    entry.identifier = words[i];
    entry.kind = places[i].kind;
    entry.name = places[i].name;
    entry.latitude = places[i].latitude;
    entry.longitude = places[i].longitude;
    entry.variation = places[i].variation;
    legs.push_back(std::move(entry));
  }

  // Comparing i + 1 with the size avoids the unsigned wrap that size - 1 would give on an empty
  // table. With leg times of 0.5 and 0.25 hours and a burn of 10, fuel becomes 5, then 7.5.
  for (size_t i = 0; i + 1 < legs.size(); ++i) {
    PlanLeg& leg = legs[i];
    ComputeLeg(leg, legs[i + 1], tas, wind_speed, wind_direction, inputs.magnetic_wind);
    const double leg_fuel = leg.time * inputs.fuel_burn;
    leg.fuel = i == 0 ? leg_fuel : legs[i - 1].fuel + leg_fuel;
    leg.total_time = i == 0 ? leg.time : legs[i - 1].total_time + leg.time;
  }
  result.display = MakePlanDisplay(legs);
  return result;
}

PlanDisplay MakePlanDisplay(const std::vector<PlanLeg>& legs) {
  PlanDisplay display;
  if (legs.empty()) return display;
  const PlanLeg* first_problem = nullptr;
  for (size_t i = 0; i + 1 < legs.size(); ++i) {
    const PlanLeg& leg = legs[i];
    // Set before the row's texts are made and not cleared again, so the totals show "---" from the
    // problem leg onward. With a problem in the second of three legs, a third leg without one
    // still shows its own ground speed and time.
    if (!first_problem && leg.problem != LegProblem::None) first_problem = &leg;
    PlanRowTexts row;
    row[0] = leg.identifier;
    row[1] = Fixed("%.0f", leg.distance);
    row[2] = Fixed("%.0f", leg.course) + kDegreeSign;
    // A leg without ground speed still has a finite heading, so its heading is shown.
    row[3] = leg.problem == LegProblem::NoWindSolution ? kPlanNoValue
                                                       : Fixed("%.0f", leg.heading) + kDegreeSign;
    const bool flown = leg.problem == LegProblem::None;
    row[4] = flown ? Fixed("%.0f", leg.ground_speed) : kPlanNoValue;
    row[5] = flown ? FormatHoursMinutesSeconds(leg.time) : kPlanNoValue;
    row[6] = first_problem ? kPlanNoValue : Fixed("%.1f", leg.fuel);
    row[7] = first_problem ? kPlanNoValue : FormatHoursMinutesSeconds(leg.total_time);
    display.rows.push_back(std::move(row));
  }
  PlanRowTexts last;
  last[0] = legs.back().identifier;
  display.rows.push_back(std::move(last));

  if (legs.size() >= 2) {
    if (first_problem) {
      // The loop stops before the last entry, so the element after first_problem exists.
      display.summary = ProblemSummary(*first_problem, *(first_problem + 1));
    } else {
      // The last entry has no leg, so the totals of the whole route are in the one before it.
      const PlanLeg& end = legs[legs.size() - 2];
      display.summary = "Total time: " + FormatHoursMinutesSeconds(end.total_time) +
                        Fixed("  Fuel: %.1f", end.fuel);
    }
  }
  return display;
}
