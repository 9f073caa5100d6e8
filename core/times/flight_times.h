#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The four times of a flight, UTC seconds since the Unix epoch; empty until recorded.
struct FlightTimes {
  std::optional<int64_t> startup;
  std::optional<int64_t> takeoff;
  std::optional<int64_t> landing;
  std::optional<int64_t> shutdown;

  bool operator==(const FlightTimes&) const = default;

  // Flight timing runs while the engine ran without a shutdown, or a takeoff has no landing.
  bool TimersRunning() const { return (startup && !shutdown) || (takeoff && !landing); }
  bool AnyRecorded() const { return startup || takeoff || landing || shutdown; }
};

enum class FlightEvent { Startup, Takeoff, Landing, Shutdown };

std::optional<int64_t>& EventTime(FlightTimes& times, FlightEvent event);
const std::optional<int64_t>& EventTime(const FlightTimes& times, FlightEvent event);

// What a tap on an event's button does:
// - Startup and Takeoff record once; Landing needs a takeoff, Shutdown a startup;
// - Shutdown while airborne (takeoff without landing) first asks kShutdownBeforeLandingQuestion.
enum class EventTap { Nothing, Record, AskFirst };
EventTap CheckEventTap(const FlightTimes& times, FlightEvent event);

inline constexpr const char* kShutdownBeforeLandingQuestion =
    "Do you want to record shutdown time before recording landing time?";

// Records the event at `now` when CheckEventTap allows it (after the question was answered OK);
// false when nothing changed. The caller starts the takeoff timers after a takeoff and stops
// them after a landing.
bool RecordEvent(FlightTimes& times, FlightEvent event, int64_t now);

// Startup also clears shutdown, takeoff also clears landing.
void ResetEvent(FlightTimes& times, FlightEvent event);

// Whole minutes from start to the end, or to `now` while the end is not recorded; seconds are
// ignored. A recorded end adds 5 minutes in decimal mode, so the shown tenth rounds up. nullopt
// without a start. An end before the start (the clock was set back) gives 0.
std::optional<int64_t> DurationMinutes(const std::optional<int64_t>& start,
                                       const std::optional<int64_t>& end, int64_t now,
                                       bool hours_minutes);

// "%02u:%02u" in hh:mm mode, "%u.%01u" (hours, minutes / 6) in decimal mode; no duration shows
// "00:00" or "0.0".
std::string DurationText(std::optional<int64_t> minutes, bool hours_minutes);

std::string FlightTimeText(const FlightTimes& times, int64_t now, bool hours_minutes);
std::string AirTimeText(const FlightTimes& times, int64_t now, bool hours_minutes);

// A UTC instant as the device shows it: UTC itself, or local time through the "TimeZone" offset
// in minutes (0 = the system's zone).
struct ClockBase {
  bool local = false;
  int32_t offset_minutes = 0;
};

// "%02u:%02u" of the instant in that base.
std::string ClockText(int64_t utc_seconds, const ClockBase& base);
// A recorded event's clock text, "00:00" when not recorded.
std::string EventClockText(const std::optional<int64_t>& time, const ClockBase& base);

// The "Copy" text: six tab-separated lines joined by CR LF, no line end after the last.
std::string FlightTimesCopyText(const FlightTimes& times, int64_t now, bool hours_minutes,
                                const ClockBase& base);
