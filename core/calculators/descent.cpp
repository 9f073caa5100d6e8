/*
 * Computes the time and distance of a descent from four typed texts. The checks run in a fixed
 * order and the first failure returns its message; the result fields are filled only after the
 * last check, so a failed calculation leaves them empty or 0.
 */
#include "core/calculators/descent.h"

#include <cmath>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/calculators/calc_text.h"

namespace {

// Longer descents or distances are not shown (about 19 years; a billion miles).
constexpr double kLargestMinutes = 1e7;
constexpr double kLargestDistance = 1e9;

}  // namespace

DescentResult CalculateDescent(const DescentInputs& in) {
  DescentResult r;
  auto fail = [&r](const char* message) {
    r.message = message;
    return r;
  };
  const double current = ParseLeadingNumber(in.current_altitude);
  if (current == 0) return fail(kEnterCurrentAltitudeMessage);
  // Tested on the text because a typed 0 is a valid target, whereas 0 for the other inputs counts
  // as missing.
  if (in.desired_altitude.empty()) return fail(kEnterDesiredAltitudeMessage);
  const double desired = ParseLeadingNumber(in.desired_altitude);
  if (desired > current) return fail(kDesiredAboveCurrentMessage);
  const double ground_speed = ParseLeadingNumber(in.ground_speed);
  if (ground_speed == 0) return fail(kEnterGroundSpeedMessage);
  if (ground_speed < 0) return fail(kNegativeGroundSpeedMessage);
  const double rate = ParseLeadingNumber(in.rate);
  if (rate == 0) return fail(kEnterDescentRateMessage);
  if (rate < 0) return fail(kNegativeDescentRateMessage);

  // From 10000 to 3000 feet at 500 feet a minute takes 14 minutes; at 120 knots that covers 28
  // nautical miles.
  const double minutes = (current - desired) / rate;
  const double distance = RoundToTenth(minutes * (1.0 / 60) * ground_speed);
  // Written as negated comparisons so that NaN fails too; the limit also keeps the minutes within
  // unsigned range.
  if (!(minutes < kLargestMinutes) || !(distance < kLargestDistance)) {
    return fail(kDescentTooLargeMessage);
  }
  unsigned whole = static_cast<unsigned>(std::floor(minutes));
  // Rounding can reach 60: 14.995 minutes leaves 59.7 seconds, hence the carry below.
  unsigned seconds = RoundHalfUp((minutes - whole) * 60);
  if (seconds >= 60) {  // 02:60 is 03:00
    ++whole;
    seconds -= 60;
  }
  r.minutes = minutes;
  r.distance_nm = distance;
  r.distance = Format("%.0fnm", distance);
  r.time = Format("%02u:%02u", whole, seconds);
  return r;
}
