#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/times/count_timer.h"
#include "core/times/flight_times.h"

// Takeoff and landing recorded from the GPS ground speed, once a second while the link runs.

enum class AutoTimeEvent { None, Takeoff, Landing };

// With a takeoff speed T other than 0 and the fresh fix's ground speed S: no takeoff yet and S > T
// records the takeoff at `now` and starts the "Start on takeoff" timers; a takeoff without landing
// and S < T records the landing (the timers keep running). S equal to T does neither. No fresh
// speed (nullopt: no fix, void, stale, or the link just started) records nothing.
AutoTimeEvent ApplyAutoTimes(FlightTimes& times, CountTimers& timers,
                             std::optional<uint32_t> fresh_ground_speed, int32_t takeoff_speed,
                             int64_t now);

// "Time: 09:30:15Z" for the GPS time 093015 ("Time: 00:00:00Z" at midnight).
std::string GpsTimeText(uint32_t hhmmss);
