/*
 * Applies the rules for recording a flight's four times and turns those times into clock and
 * duration text. A tap is judged by CheckEventTap, and RecordEvent repeats that check before it
 * writes; ResetEvent empties a time so that it can be recorded again. Durations pass from
 * DurationMinutes to DurationText, and both need the same hours_minutes, because the first adds
 * the rounding that the second cuts off. No state is kept here: the times and `now` come from the
 * caller.
 */
#include "core/times/flight_times.h"

#include <ctime>

#include "core/base/clock_text.h"
#include "core/base/format.h"

std::optional<int64_t>& EventTime(FlightTimes& times, FlightEvent event) {
  switch (event) {
    case FlightEvent::Startup:
      return times.startup;
    case FlightEvent::Takeoff:
      return times.takeoff;
    case FlightEvent::Landing:
      return times.landing;
    case FlightEvent::Shutdown:
      break;
  }
  return times.shutdown;
}

const std::optional<int64_t>& EventTime(const FlightTimes& times, FlightEvent event) {
  return EventTime(const_cast<FlightTimes&>(times), event);
}

EventTap CheckEventTap(const FlightTimes& times, FlightEvent event) {
  // A recorded time is not overwritten; ResetEvent has to empty it first.
  if (EventTime(times, event)) return EventTap::Nothing;
  switch (event) {
    case FlightEvent::Startup:
    case FlightEvent::Takeoff:
      return EventTap::Record;
    case FlightEvent::Landing:
      return times.takeoff ? EventTap::Record : EventTap::Nothing;
    case FlightEvent::Shutdown:
      if (!times.startup) return EventTap::Nothing;
      return times.takeoff && !times.landing ? EventTap::AskFirst : EventTap::Record;
  }
  return EventTap::Nothing;
}

bool RecordEvent(FlightTimes& times, FlightEvent event, int64_t now) {
  // AskFirst passes here just as Record does, so the caller must have put the question before this
  // call.
  if (CheckEventTap(times, event) == EventTap::Nothing) return false;
  EventTime(times, event) = now;
  return true;
}

void ResetEvent(FlightTimes& times, FlightEvent event) {
  EventTime(times, event).reset();
  // An end is cleared with its start because it may not be recorded without one. Resetting only an
  // end keeps the start, and that duration runs again.
  if (event == FlightEvent::Startup) times.shutdown.reset();
  if (event == FlightEvent::Takeoff) times.landing.reset();
}

namespace {

// Whole minutes since the epoch (floor, also before 1970).
int64_t EpochMinutes(int64_t seconds) {
  // Division rounds toward zero, so 59 is added to make negative times round down: -61 gives -(120
  // / 60) = -2.
  return seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60);
}

}  // namespace

std::optional<int64_t> DurationMinutes(const std::optional<int64_t>& start,
                                       const std::optional<int64_t>& end, int64_t now,
                                       bool hours_minutes) {
  if (!start) return std::nullopt;
  // Each instant is cut to its minute before subtracting, so 10:00:59 to 10:01:00 counts as 1
  // minute.
  int64_t minutes = EpochMinutes(end ? *end : now) - EpochMinutes(*start);
  if (minutes < 0) return 0;
  if (end && !hours_minutes) minutes += 5;
  return minutes;
}

std::string DurationText(std::optional<int64_t> minutes, bool hours_minutes) {
  if (!minutes) return hours_minutes ? "00:00" : "0.0";
  const long long m = static_cast<long long>(*minutes);
  if (hours_minutes) return Format("%02lld:%02lld", m / 60, m % 60);
  // 67 recorded minutes arrive here as 72 and show 1.2; while still running they arrive as 67 and
  // show 1.1.
  return Format("%lld.%01lld", m / 60, (m % 60) / 6);
}

std::string FlightTimeText(const FlightTimes& times, int64_t now, bool hours_minutes) {
  return DurationText(DurationMinutes(times.startup, times.shutdown, now, hours_minutes),
                      hours_minutes);
}

std::string AirTimeText(const FlightTimes& times, int64_t now, bool hours_minutes) {
  return DurationText(DurationMinutes(times.takeoff, times.landing, now, hours_minutes),
                      hours_minutes);
}

std::string ClockText(int64_t utc_seconds, const ClockBase& base) {
  const time_t t = static_cast<time_t>(utc_seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  const std::tm shown = base.local ? ToLocalTime(utc, base.offset_minutes) : utc;
  return Format("%02d:%02d", shown.tm_hour, shown.tm_min);
}

std::string EventClockText(const std::optional<int64_t>& time, const ClockBase& base) {
  return time ? ClockText(*time, base) : "00:00";
}

std::string FlightTimesCopyText(const FlightTimes& times, int64_t now, bool hours_minutes,
                                const ClockBase& base) {
  // An end not yet recorded copies as 00:00, while its duration line still counts up to `now`.
  return "Startup\t" + EventClockText(times.startup, base) + "\r\nTakeoff\t" +
         EventClockText(times.takeoff, base) + "\r\nLanding\t" +
         EventClockText(times.landing, base) + "\r\nShutdown\t" +
         EventClockText(times.shutdown, base) + "\r\nFlight time\t" +
         FlightTimeText(times, now, hours_minutes) + "\r\nAir time\t" +
         AirTimeText(times, now, hours_minutes);
}
