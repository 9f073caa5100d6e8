/*
 * Solves the wind triangle for the wind: the air vector (heading, TAS) less the ground vector
 * (course, ground speed) points to where the wind comes from. A refused direction leaves a
 * message, an input of 0 leaves only the dashes, and negative or oversized numbers leave a note.
 * The wind and the full diagram state are filled in only at the end, once both numbers have passed
 * the size check.
 */
#include "core/calculators/find_wind.h"

#include <cmath>

#include "core/base/number_text.h"
#include "core/calculators/calc_notes.h"
#include "core/calculators/calc_text.h"
#include "core/calculators/wind_fields.h"
#include "core/navdata/lat_lon.h"
#include "core/navdata/nav_math.h"

FindWindResult CalculateFindWind(const FindWindInputs& inputs) {
  FindWindResult r;
  r.inputs = inputs;
  FindWindInputs& in = r.inputs;
  r.wind_direction_text = r.wind_speed_text = kNoResultText;
  const double ground_speed = ParseLeadingNumber(in.ground_speed);
  if (in.heading.empty()) in.heading = "0";
  const double heading = ReadDirection(in.heading);
  // Written negated so that NaN is refused too; a negative heading passes.
  if (!(heading <= 360)) {
    r.message = "Invalid heading value.";
    return r;
  }
  r.state.heading = heading;
  const double tas = ParseLeadingNumber(in.tas);
  const double course = ReadDirection(in.course);
  if (!(course <= 360)) {
    r.message = "Invalid course value.";
    return r;
  }
  if (course == 0 || heading == 0 || tas == 0 || ground_speed == 0) return r;
  if (tas < 0 || ground_speed < 0) {
    r.note = kNegativeSpeedNote;
    return r;
  }

  double speed = 0;
  double direction = 0;
  if (heading == course) {
    if (tas > ground_speed) {  // a head wind
      speed = RoundToTenth(tas - ground_speed);
      direction = course;
    } else {  // a tail wind
      speed = RoundToTenth(ground_speed - tas);
      // Course 270 gives 450, brought back to 90.
      direction = course + 180;
      if (direction > 360) direction -= 360;
    }
  } else {
    const double crs = course * kDegreesToRadians;
    const double w = heading * kDegreesToRadians - crs;  // the wind correction angle
    const double half = std::sin(w / 2);
    // The law of cosines in half-angle form, which keeps its precision when the angle is small:
    // TAS 100, ground speed 100 and 10 degrees give 2 * 100 * sin(5) = 17.4.
    speed = RoundToTenth(std::sqrt((tas - ground_speed) * (tas - ground_speed) +
                                   4 * tas * ground_speed * half * half));
    // The course is the axis here, so the ground vector has no cross part; adding crs turns the
    // angle back to north.
    direction = std::atan2(tas * std::sin(w), tas * std::cos(w) - ground_speed) + crs;
    if (direction < 0) direction += kFullTurn;
    if (direction > kFullTurn) direction -= kFullTurn;
    direction = RoundToTenth(direction * kRadiansToDegrees);
  }
  if (!ShowableValue(speed) || !std::isfinite(direction)) {
    r.note = kTooLargeNote;
    return r;
  }
  // A negative course (accepted as typed) still gives a direction within 0..360.
  r.wind_direction = WrapDegrees(direction);
  r.wind_speed = speed;
  r.wind_direction_text = FormatDirection(r.wind_direction);
  r.wind_speed_text = FormatWhole(r.wind_speed);
  r.state = {heading, true, r.wind_direction, course};
  return r;
}
