/*
 * Chooses text, ink and frame for the values of the Times view. The texts come from the flight
 * time and timer functions; the ink follows from which times are recorded or from the timer's
 * state, and blue brings the frame with it except on timers.
 */
#include "core/times/times_display.h"

namespace {

ValueLook Look(std::string text, ValueInk ink) {
  return {std::move(text), ink, ink == ValueInk::Blue};
}

}  // namespace

TimeViewMode TimeViewModeFromSetting(int32_t bits) { return {(bits & 1) != 0, (bits & 2) != 0}; }

// Inverse of TimeViewModeFromSetting for bits 0 and 1; higher bits are not carried over, so 7
// comes back as 3.
int32_t TimeViewSetting(const TimeViewMode& mode) {
  return (mode.local ? 1 : 0) + 2 * (mode.hours_minutes ? 1 : 0);
}

ValueLook EventLook(const FlightTimes& times, FlightEvent event, int64_t now,
                    const ClockBase& base) {
  const std::optional<int64_t>& at = EventTime(times, event);
  if (!at) return Look(ClockText(now, base), ValueInk::Black);
  // Landing and shutdown start no period of their own, so this stays false for them and they show
  // red.
  bool running = false;
  if (event == FlightEvent::Startup) running = !times.shutdown;
  if (event == FlightEvent::Takeoff) running = !times.landing;
  return Look(ClockText(*at, base), running ? ValueInk::Blue : ValueInk::Red);
}

ValueLook DurationLook(const FlightTimes& times, Duration which, int64_t now, bool hours_minutes) {
  const bool flight = which == Duration::Flight;
  const std::optional<int64_t>& start = flight ? times.startup : times.takeoff;
  const std::optional<int64_t>& end = flight ? times.shutdown : times.landing;
  std::string text =
      flight ? FlightTimeText(times, now, hours_minutes) : AirTimeText(times, now, hours_minutes);
  if (!start) return Look(std::move(text), ValueInk::Black);
  return Look(std::move(text), end ? ValueInk::Red : ValueInk::Blue);
}

ValueLook TimerLook(const CountTimer& timer, bool flash_phase) {
  // The alert outranks the timer's state, so a timer still counting up flashes red instead of
  // showing blue.
  if (timer.alert) {
    ValueLook look{TimerText(timer.value), ValueInk::Red, !flash_phase};
    look.inverted = flash_phase;
    return look;
  }
  ValueInk ink = ValueInk::Black;
  if (timer.state == TimerState::CountingDown) ink = ValueInk::Purple;
  if (timer.state == TimerState::CountingUp) ink = ValueInk::Blue;
  // Timer values are never framed.
  return {TimerText(timer.value), ink, false};
}

// Compared with 0 rather than 1 because an odd negative count leaves -1.
bool TimerFlashPhase(int64_t seconds) { return seconds % 2 != 0; }
