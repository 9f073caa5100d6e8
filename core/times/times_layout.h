#pragma once
#include <array>

// Where the Times view places its labels and values, from measured text sizes.

enum class TimesShape { Portrait, Landscape, Square };

enum TimesRole {
  kUpperClock,
  kLowerClock,
  kStartup,
  kTakeoff,
  kLanding,
  kShutdown,
  kFlightTime,
  kAirTime,
  kTimer1,
  kTimer2,
  kTimer3,
  kTimer4,
  kSpeed,
  kTimesRoleCount
};

struct TimesRect {
  int x = 0, y = 0, width = 0, height = 0;
  int right() const { return x + width; }
  int bottom() const { return y + height; }
  bool operator==(const TimesRect&) const = default;
};

// Measured sizes: L, the height of "0" in the view's font; V, "00:00" in the large font plus 4
// pixels each way; T, "00:00" in the bold font.
struct TimesMeasures {
  int label_height = 0;
  int value_width = 0, value_height = 0;
  int timer_width = 0, timer_height = 0;
};

struct TimesPlace {
  bool placed = false;
  TimesRect label;
  TimesRect value;
};

using TimesPlaces = std::array<TimesPlace, kTimesRoleCount>;

// Labels are L high and 90 wide (air time 65; timer names 2 x T, and no wider than the room to
// the next timer); each value sits directly below its label. The first row starts at L + 16.
// The GPS speed's label and value reach the edge.
// - Portrait: columns V/4, half the width, and that plus 2 x T; rows L/4 + V + L apart: the
//   clocks; startup, flight time; takeoff, air time; landing, timers 1 and 2; shutdown, timers
//   3 and 4; the speed, its value L high (one line).
// - Landscape: columns V/4, +2V, +2V; rows L + V apart: the clocks and the speed (its value V
//   high: two lines, the speed and the fix's state); startup, shutdown, flight time; takeoff,
//   landing, air time; after L/2 more the four timers from V/4, (width - V/2) / 4 apart.
// - Square: columns c1 = (width - 3V) / 6, V + 3 c1, 5 c1 + 2V; rows as landscape: the clocks
//   and the speed; startup, shutdown, flight time; takeoff, landing, air time; the four timers
//   in four equal slots across the width.
TimesPlaces PlaceTimesControls(TimesShape shape, int width, const TimesMeasures& m);

// The rectangle holding every placed label and value.
TimesRect TimesBounds(const TimesPlaces& places);
