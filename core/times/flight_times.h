#pragma once
#include <cstdint>
#include <optional>

// The four times of a flight, UTC seconds since the Unix epoch; empty until recorded.
struct FlightTimes {
  std::optional<int64_t> startup;
  std::optional<int64_t> takeoff;
  std::optional<int64_t> landing;
  std::optional<int64_t> shutdown;

  bool operator==(const FlightTimes&) const = default;

  // Flight timing runs while the engine ran without a shutdown, or a takeoff has no landing.
  bool TimersRunning() const {
    return (startup && !shutdown) || (takeoff && !landing);
  }
};
