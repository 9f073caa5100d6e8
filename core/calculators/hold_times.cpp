/*
 * Works out the headings of both hold legs, the inbound leg's length and the outbound time that
 * covers the same distance. Each leg is solved as a wind triangle, the outbound one with a drift
 * correction multiplied by 1 to 3. Results are filled in step by step: headings, then distance,
 * then outbound time, and the first step that cannot be done leaves the remaining texts without a
 * value and sets a note.
 */
#include "core/calculators/hold_times.h"

#include <cmath>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/calculators/calc_notes.h"
#include "core/calculators/calc_text.h"
#include "core/navdata/nav_math.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;
constexpr double kRadiansPerDegree = kPi / 180;

constexpr const char* kNoOutboundHeadingNote =
    "No outbound heading: this drift correction asks for more than the TAS allows. Try a "
    "smaller one.";
constexpr const char* kNoInboundGroundSpeedNote =
    "No distance: the headwind on the inbound leg is as strong as the TAS or stronger.";
constexpr const char* kNoOutboundGroundSpeedNote =
    "No outbound time: the headwind on the outbound leg is as strong as the TAS or stronger.";

// Longer legs are not shown: 99 hours, 9999.9 nm.
constexpr double kLongestOutboundSeconds = 99 * 3600.0;
constexpr double kLongestDistance = 9999.9;

struct Leg {
  bool solved = false;   // the crosswind is within the TAS
  // NaN lets a leg be solved, with a ground speed, and still have no heading.
  double heading = NAN;  // degrees 0..360; NaN when the correction has no heading
  double ground_speed = 0;
};

// Solves one leg; k multiplies the sine of the drift correction. The TAS must not be 0, which the
// caller rules out first.
Leg SolveLeg(double wind_direction, double wind_speed, double tas, double course, int k) {
  Leg leg;
  if (wind_direction == course) {
    leg.solved = true;
    leg.ground_speed = RoundToTenth(tas - wind_speed);
    leg.heading = course;
    return leg;
  }
  const double delta = wind_direction * kRadiansPerDegree - course * kRadiansPerDegree;
  // Beyond 1 either way the crosswind exceeds the TAS and no heading holds the course; the negated
  // test below also catches NaN.
  const double a = wind_speed / tas * std::sin(delta);
  if (!(a >= -1 && a <= 1)) return leg;
  leg.solved = true;
  leg.ground_speed = std::sqrt(1 - a * a) * tas - std::cos(delta) * wind_speed;
  // The sine is multiplied, not the angle: a = 0.2 with k = 3 gives asin(0.6), about 36.9 degrees,
  // not three times 11.5. With a = 0.4 the product is 1.2, so there is no heading, but the leg
  // stays solved.
  const double correction = k * a;
  if (!(correction >= -1 && correction <= 1)) return leg;
  double heading = std::asin(correction) + course * kRadiansPerDegree;
  if (heading < 0) heading += kTwoPi;
  if (heading > kTwoPi) heading -= kTwoPi;
  leg.heading = heading / kRadiansPerDegree;
  return leg;
}

std::string HeadingText(double degrees) { return Format("%u", RoundHalfUp(degrees)) + kDegreeSign; }

// A direction field: "0" reads 360, and a negative direction is the same direction a whole turn
// on (-10 reads 350, -360 reads 360), as in the wind calculators.
double ReadHoldDirection(std::string& text) {
  double degrees = ReadDirection(text);
  if (degrees < 0) {
    degrees = WrapDegrees(degrees);
    if (degrees == 0) degrees = 360;
  }
  return degrees;
}

}  // namespace

HoldTimesChoices MakeHoldTimesChoices() {
  return {ListSteps(10, 360, 10), ListSteps(4, 48, 2),      ListSteps(10, 360, 10),
          ListSteps(90, 195, 5),  {"1:00", "1:30", "2:00"}, {"1X", "2X", "3X"}};
}

HoldTimesResult CalculateHoldTimes(const HoldTimesInputs& inputs) {
  HoldTimesResult r;
  r.inputs = inputs;
  HoldTimesInputs& in = r.inputs;
  r.inbound_heading = r.outbound_heading = HeadingText(0);
  r.outbound_time = "0:00";
  // Holds for refusals and for an input of 0; it is cleared once the whole input has been
  // accepted.
  r.distance_kept = true;
  auto refuse = [&r](const char* message) {
    r.message = message;
    return r;
  };
  const double wind_speed = ParseLeadingNumber(in.wind_speed);
  const double wind_direction = ReadHoldDirection(in.wind_direction);
  if (!(wind_direction <= 360)) return refuse("Invalid wind direction.");
  const double tas = ParseLeadingNumber(in.tas);
  const double course = ReadHoldDirection(in.inbound_course);
  if (!(course <= 360)) return refuse("Invalid course value.");
  // An input of 0 returns here with the zero texts, before the inbound time is looked at.
  if (course * tas == 0) return r;

  // A correction outside 1..3 counts as 1.
  const int k = in.correction >= 1 && in.correction <= 3 ? in.correction : 1;
  // The inbound leg has to track the course itself, so it takes the single correction.
  const Leg inbound = SolveLeg(wind_direction, wind_speed, tas, course, 1);
  double outbound_course = course + 180;
  if (outbound_course > 360) outbound_course -= 360;
  const Leg outbound = SolveLeg(wind_direction, wind_speed, tas, outbound_course, k);

  const size_t colon = in.inbound_time.find(':');
  if (colon == std::string::npos) {
    return refuse("Invalid inbound time. The time must be minutes:seconds");
  }
  const long minutes = ParseLeadingInt32(std::string_view(in.inbound_time).substr(0, colon));
  const long seconds = ParseLeadingInt32(std::string_view(in.inbound_time).substr(colon + 1));
  // A time below zero has no leg; seconds run 0..59.
  if (minutes < 0 || seconds < 0 || seconds > 59) {
    return refuse("Invalid inbound time. The time must be minutes:seconds");
  }
  // "1:30" gives 90 seconds.
  const double inbound_seconds = minutes * 60.0 + seconds;

  r.distance_kept = false;
  // From here on each text reads as no value until its own step succeeds.
  r.inbound_heading = r.outbound_heading = r.outbound_time = r.distance = kHoldNoValue;
  if (tas < 0 || wind_speed < 0) {
    r.note = kNegativeSpeedNote;
    return r;
  }
  if (!inbound.solved || !outbound.solved) {
    r.note = kNoWindSolutionNote;
    return r;
  }
  if (!std::isfinite(inbound.ground_speed) || !std::isfinite(outbound.ground_speed)) {
    r.note = kTooLargeNote;
    return r;
  }
  r.inbound_heading = HeadingText(inbound.heading);
  // The inbound heading needs no such test: with k = 1 a solved leg has one.
  if (std::isfinite(outbound.heading)) {
    r.outbound_heading = HeadingText(outbound.heading);
  } else {
    r.note = kNoOutboundHeadingNote;
  }
  if (!(inbound.ground_speed > 0)) {
    // Replaces the outbound heading note if that was set, as do the notes further down.
    r.note = kNoInboundGroundSpeedNote;
    return r;
  }
  // The rounded distance also feeds the outbound time, so the two shown values agree: 60 seconds
  // at 100 knots is 1.7 nm, and at 120 knots outbound that takes 51 seconds.
  const double distance = RoundToTenth(inbound_seconds * (1.0 / 3600) * inbound.ground_speed);
  if (!(distance <= kLongestDistance)) {
    r.note = kTooLargeNote;
    return r;
  }
  r.distance = Format("%.1f", distance);
  if (!(outbound.ground_speed > 0)) {
    r.note = kNoOutboundGroundSpeedNote;
    return r;
  }
  const double outbound_seconds = distance / outbound.ground_speed * 3600;
  // Keeps the value small enough for the unsigned conversion below.
  if (!(outbound_seconds < kLongestOutboundSeconds)) {
    r.note = kTooLargeNote;
    return r;
  }
  // Rounded to whole seconds before the split, so 59.6 seconds reads 1:00 and not 0:60.
  const unsigned whole = RoundHalfUp(outbound_seconds);
  r.outbound_time = Format("%u:%02u", whole / 60, whole % 60);
  return r;
}
