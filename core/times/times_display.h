#pragma once
#include <cstdint>
#include <string>

#include "core/times/count_timer.h"
#include "core/times/flight_times.h"

// What each value of the Times view shows: its text, its ink and whether it is framed.

enum class ValueInk { Black, Blue, Red, Purple };

struct ValueLook {
  std::string text;
  ValueInk ink = ValueInk::Black;
  bool framed = false;    // a running (blue) value has a one-pixel black frame
  bool inverted = false;  // the ink fills the box and the text takes the paper shade

  bool operator==(const ValueLook&) const = default;
};

// The view's modes, kept in the setting "TimeView" (integer, default 0): bit 0 local clock, bit 1
// hh:mm durations.
inline constexpr const char* kTimeViewKey = "TimeView";
struct TimeViewMode {
  bool local = false;
  bool hours_minutes = false;

  bool operator==(const TimeViewMode&) const = default;
};
TimeViewMode TimeViewModeFromSetting(int32_t bits);
int32_t TimeViewSetting(const TimeViewMode& mode);

// A recorded event's time in the clock base; an unrecorded one shows the current time in black.
// Startup and takeoff are blue until shutdown or landing is recorded, red after; landing and
// shutdown are red once recorded.
ValueLook EventLook(const FlightTimes& times, FlightEvent event, int64_t now,
                    const ClockBase& base);

enum class Duration { Flight, Air };
// Blue while running, red once the end is recorded, black when there is no start.
ValueLook DurationLook(const FlightTimes& times, Duration which, int64_t now, bool hours_minutes);

// Minutes:seconds; purple while counting down, blue while counting up, black when stopped. A
// timer whose alert is up (it passed zero and was not touched since) flashes: red text on the
// paper in a red frame in one phase; the paper shade on red in the other.
ValueLook TimerLook(const CountTimer& timer, bool flash_phase = false);
// The flash phase of alerting timers after the tick has counted `seconds`: it changes with each.
bool TimerFlashPhase(int64_t seconds);
