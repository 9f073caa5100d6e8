#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct GpsFix;

// A fix counts only while it is young: whatever acts on it (automatic times, setting the system
// time, shown values) reads it through FreshFix.

inline constexpr int64_t kGpsFixMaxAgeMs = 3000;

enum class GpsFixState { NoReceiver, Searching, Fresh };

struct GpsFreshFix {
  uint32_t time;                     // hhmmss, UTC
  uint32_t ground_speed;             // knots
  std::optional<uint32_t> heading;   // degrees magnetic, 0..359; nullopt: no course sent
  double latitude;                   // degrees, north positive
  double longitude;                  // degrees, west positive
  std::optional<int32_t> altitude;   // feet, from a GGA as young as the fix; nullopt: none
  double speed_knots;                // the ground speed as sent
  std::optional<double> course;      // degrees true as sent, with `heading`
  std::optional<uint32_t> date;      // ddmmyy when the RMC had one
  std::optional<double> altitude_m;  // metres, with `altitude`
  int64_t age_ms;                    // now - rmc_at_ms
};

// The last valid RMC when it arrived since the last Clear, is younger than kGpsFixMaxAgeMs
// (0 <= now - rmc_at_ms < 3000) and no void RMC came after it; else nullopt.
std::optional<GpsFreshFix> FreshFix(const GpsFix& fix, int64_t now_ms);

// NoReceiver while the link is not running; Fresh with a fresh fix; Searching otherwise (no fix
// yet, void, or stale).
GpsFixState FixStateOf(const GpsFix& fix, bool link_running, int64_t now_ms);

// "No receiver", "Searching…", or "Fix 1 s": the age in whole seconds, rounded down.
std::string GpsStateText(GpsFixState state, int64_t age_ms);
