#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/base/settings_store.h"

// One of the four count-down / count-up timers.

enum TimerOption : uint32_t {
  kTimerCountDown = 0x01,
  kTimerRestart = 0x04,  // at zero, start counting down again from the start
  kTimerCountUpAfterZero = 0x08,
  kTimerPlaySound = 0x10,
  kTimerRepeat = 0x20,  // the sound repeats until the timer is touched
  kTimerStartOnTakeoff = 0x40,
};
inline constexpr uint32_t kTimerKnownOptions = 0x7D;

enum class TimerState { Stopped = 0, CountingDown = 1, CountingUp = 2 };

inline constexpr int kTimerCount = 4;
inline constexpr unsigned kTimerCountUpWrap = 5940;  // 99 minutes
inline constexpr unsigned kTimerMaxValue = 5999;     // 99:59, the most the display shows
inline constexpr int kTimerNameLimit = 10;

inline constexpr const char* kTimerNeedsStartMessage =
    "You must set a starting time to start a count down timer.";
inline constexpr const char* kTimerStartSavedMessage = "Starting time saved.";

// What an advance did.
struct TimerAdvance {
  bool expired = false;     // a count-down passed zero
  bool play_sound = false;  // ... with the sound option set
  bool stopped = false;     // ... and the timer stopped there
};

struct CountTimer {
  int number = 0;  // 0..3, shown as 1..4
  unsigned value = 0;
  unsigned start = 0;
  TimerState state = TimerState::Stopped;
  uint32_t options = 0;
  std::string name;
  std::string sound;
  // A count-down passed zero and nobody has touched the timer since: its value shows the alert.
  bool alert = false;

  bool counts_down() const { return options & kTimerCountDown; }
  bool running() const { return state != TimerState::Stopped; }

  // Count-down timers start from the start when they show 0.
  void Start();
  void Stop() { state = TimerState::Stopped; }
  // The start for a count-down timer, else 0; a running timer keeps running.
  void Reset() { value = counts_down() ? start : 0; }
  // Advances a running timer by the seconds elapsed since the last tick, exactly as that many
  // one-second ticks would; passing zero sets the alert.
  TimerAdvance Advance(int64_t elapsed_seconds);

  // The up-down controls: minutes (+60, or -60 above 60) and seconds (+1, or -1 above 0), never
  // beyond 99:59.
  void StepMinutes(bool up);
  void StepSeconds(bool up);
  // The pop-up of 0..59: the minutes or the seconds of the value.
  void SetMinutes(unsigned minutes);
  void SetSeconds(unsigned seconds);
  // "Count down, then": nothing (stop), restart or count up; the two are never both set.
  enum class AtZero { Stop, Restart, CountUp };
  void SetAtZero(AtZero at_zero);
  AtZero at_zero() const;
};

// "Timer %i" with number + 1.
std::string DefaultTimerName(int number);

// "%02u:%02u" of minutes and seconds.
std::string TimerText(unsigned seconds);

// A timer from the settings "TimerName%i", "TimerSound%i", "TimerOptions%i" and "TimerVal%i";
// stored values outside what the dialogs can set are brought within it.
CountTimer LoadCountTimer(const SettingsStore& store, int number);
// Name, sound and options.
void SaveCountTimer(SettingsStore& store, const CountTimer& timer);
// "Set starting": start = value, kept in "TimerVal%i".
void SaveTimerStart(SettingsStore& store, CountTimer& timer);

using CountTimers = std::array<CountTimer, kTimerCount>;
CountTimers LoadCountTimers(const SettingsStore& store);

// Takeoff starts and landing stops every timer with kTimerStartOnTakeoff.
void StartTakeoffTimers(CountTimers& timers);
void StopTakeoffTimers(CountTimers& timers);
