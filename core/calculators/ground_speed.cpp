/*
 * Solves the wind triangle for the heading that holds the course, and for the speed left over the
 * ground. The result starts out with zero texts, which stand for a refused direction or an input
 * of 0; later failures replace them with dashes and a note. The diagram state is set as soon as
 * the heading is known, before the ground speed is judged.
 */
#include "core/calculators/ground_speed.h"

#include <cmath>

#include "core/base/number_text.h"
#include "core/calculators/calc_notes.h"
#include "core/calculators/calc_text.h"
#include "core/calculators/wind_fields.h"
#include "core/navdata/lat_lon.h"
#include "core/navdata/nav_math.h"

GroundSpeedResult CalculateGroundSpeed(const GroundSpeedInputs& inputs) {
  GroundSpeedResult r;
  r.inputs = inputs;
  GroundSpeedInputs& in = r.inputs;
  r.heading_text = FormatDirection(0);
  r.ground_speed_text = FormatWhole(0);
  const double wind_speed = ParseLeadingNumber(in.wind_speed);
  const double wind_direction = ReadDirection(in.wind_direction);
  if (!(wind_direction <= 360)) {
    r.message = "Invalid wind direction.";
    return r;
  }
  const double tas = ParseLeadingNumber(in.tas);
  const double course = ReadDirection(in.course);
  if (!(course <= 360)) {
    r.message = "Invalid course value.";
    return r;
  }
  if (wind_direction == 0 || course == 0 || tas == 0) return r;
  auto no_result = [&r](const char* note) {
    r.note = note;
    r.heading_text = r.ground_speed_text = kNoResultText;
    return r;
  };
  if (wind_speed < 0 || tas < 0) return no_result(kNegativeSpeedNote);

  // Wind dead ahead needs no correction. A tail wind takes the general branch, where the cosine is
  // negative and adds speed.
  if (wind_direction == course) {
    r.ground_speed = RoundToTenth(tas - wind_speed);
    r.heading = course;
  } else {
    const double crs = course * kDegreesToRadians;
    const double delta = wind_direction * kDegreesToRadians - crs;
    // Sine of the correction angle, from the law of sines. Course 90, TAS 100 and wind 360 at 20
    // give a = -0.2, so the heading is 90 - 11.5 = 78.5 and the ground speed 98. The TAS is not 0
    // here, as that returned earlier.
    const double a = (wind_speed / tas) * std::sin(delta);
    // The crosswind is stronger than the aircraft can correct for.
    if (!(a >= -1 && a <= 1)) {
      // An overflowed or NaN ratio says nothing about the wind, so it gets the other note.
      return std::isfinite(a) ? no_result(kNoWindSolutionNote) : no_result(kTooLargeNote);
    }
    r.heading = std::asin(a) + crs;
    if (r.heading < 0) r.heading += kFullTurn;
    if (r.heading > kFullTurn) r.heading -= kFullTurn;
    r.heading *= kRadiansToDegrees;
    r.ground_speed = std::sqrt(1 - a * a) * tas - std::cos(delta) * wind_speed;
  }
  if (!ShowableValue(r.ground_speed)) return no_result(kTooLargeNote);
  // A negative course (accepted as typed) still gives a heading within 0..360.
  r.heading = WrapDegrees(r.heading);
  r.heading_text = FormatDirection(r.heading);
  r.state = {r.heading, true, wind_direction, course};
  // A ground speed that would show as 0 is none.
  if (!(r.ground_speed >= kLeastGroundSpeed)) {
    // The heading text stays, because the heading is valid even when the aircraft makes no
    // headway.
    r.note = kNoGroundSpeedNote;
    r.ground_speed_text = kNoResultText;
    return r;
  }
  r.ground_speed_text = FormatWhole(r.ground_speed);
  return r;
}
