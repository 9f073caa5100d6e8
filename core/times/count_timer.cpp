/*
 * Runs timers that count whole seconds up or down, and keeps their settings in a store under
 * numbered keys. Elapsed time enters through Advance, which moves the value and reports when a
 * count down passes zero; the option bits then decide whether it restarts, counts up or stops. The
 * value is the time shown, while the start is what a count down is reloaded from, so editing the
 * value leaves the start alone until SaveTimerStart copies it.
 */
#include "core/times/count_timer.h"

#include <algorithm>

#include "core/base/format.h"

namespace {

std::string Key(const char* stem, int number) { return Format("%s%d", stem, number); }

}  // namespace

void CountTimer::Start() {
  if (counts_down()) {
    state = TimerState::CountingDown;
    // Only a count down standing at zero is reloaded; any other value carries on from where it
    // stopped.
    if (value == 0) value = start;
  } else {
    state = TimerState::CountingUp;
  }
}

namespace {

// Counting up shows 00:00 to 99:00 and then 00:00 again: a cycle of 5941 one-second ticks.
unsigned CountUpValue(uint64_t seconds) {
  return static_cast<unsigned>(seconds % (uint64_t{kTimerCountUpWrap} + 1));
}

}  // namespace

// A tick of e seconds gives what e ticks of one second give: a count down shows 00:00 for one
// tick and passes zero on the next; with "Restart" it then shows the start, so each round is
// start + 1 ticks long.
TimerAdvance CountTimer::Advance(int64_t elapsed) {
  TimerAdvance out;
  if (elapsed <= 0 || state == TimerState::Stopped) return out;
  const uint64_t e = static_cast<uint64_t>(elapsed);
  if (state == TimerState::CountingUp) {
    value = CountUpValue(value + e);
    return out;
  }
  // Reaching zero exactly is not yet the end, so a value equal to the elapsed time shows 00:00
  // without an alert.
  if (value >= e) {
    value -= static_cast<unsigned>(e);
    return out;
  }
  out.expired = true;
  out.play_sound = options & kTimerPlaySound;
  alert = true;
  // Seconds after the tick that passed zero.
  const uint64_t past = e - value - 1;
  if (options & kTimerRestart) {
    value = static_cast<unsigned>(start - past % (uint64_t{start} + 1));
  } else if (options & kTimerCountUpAfterZero) {
    state = TimerState::CountingUp;
    value = CountUpValue(past + 1);
  } else {
    value = 0;
    state = TimerState::Stopped;
    out.stopped = true;
  }
  return out;
}

void CountTimer::StepMinutes(bool up) {
  if (up) {
    // A step beyond the maximum is dropped whole, not clamped, which keeps the seconds as they
    // were.
    if (value + 60 <= kTimerMaxValue) value += 60;
  } else if (value > 60) {
    value -= 60;
  }
}

void CountTimer::StepSeconds(bool up) {
  if (up) {
    if (value < kTimerMaxValue) ++value;
  } else if (value > 0) {
    --value;
  }
}

// Only the minutes change: 150 (02:30) set to 5 minutes gives 330 (05:30).
void CountTimer::SetMinutes(unsigned minutes) { value = std::min(minutes, 99u) * 60 + value % 60; }

void CountTimer::SetSeconds(unsigned seconds) { value = value / 60 * 60 + std::min(seconds, 59u); }

void CountTimer::SetAtZero(AtZero at_zero) {
  // Both bits are cleared first so that at most one is set afterwards; neither bit means stop.
  options &= ~(kTimerRestart | kTimerCountUpAfterZero);
  if (at_zero == AtZero::Restart) options |= kTimerRestart;
  if (at_zero == AtZero::CountUp) options |= kTimerCountUpAfterZero;
}

CountTimer::AtZero CountTimer::at_zero() const {
  if (options & kTimerRestart) return AtZero::Restart;
  if (options & kTimerCountUpAfterZero) return AtZero::CountUp;
  return AtZero::Stop;
}

std::string DefaultTimerName(int number) { return Format("Timer %d", number + 1); }

std::string TimerText(unsigned seconds) { return Format("%02u:%02u", seconds / 60, seconds % 60); }

CountTimer LoadCountTimer(const SettingsStore& store, int number) {
  CountTimer t;
  t.number = number;
  t.name = store.GetString(Key("TimerName", number), "");
  if (t.name.empty()) t.name = DefaultTimerName(number);
  t.sound = store.GetString(Key("TimerSound", number), "");
  const int32_t start = store.GetInt(Key("TimerVal", number), 0);
  // Clamped while still signed, since a negative stored number would turn into a huge unsigned
  // one.
  t.start = static_cast<unsigned>(std::clamp<int32_t>(start, 0, kTimerMaxValue));
  t.value = t.start;
  t.options =
      static_cast<uint32_t>(store.GetInt(Key("TimerOptions", number), 0)) & kTimerKnownOptions;
  // Stored options may hold both bits; Restart wins, as it does in Advance and at_zero.
  if ((t.options & kTimerRestart) && (t.options & kTimerCountUpAfterZero)) {
    t.options &= ~kTimerCountUpAfterZero;
  }
  return t;
}

// Leaves out the start value, which SaveTimerStart writes.
void SaveCountTimer(SettingsStore& store, const CountTimer& timer) {
  store.SetString(Key("TimerName", timer.number), timer.name);
  store.SetString(Key("TimerSound", timer.number), timer.sound);
  store.SetInt(Key("TimerOptions", timer.number), static_cast<int32_t>(timer.options));
}

void SaveTimerStart(SettingsStore& store, CountTimer& timer) {
  timer.start = timer.value;
  store.SetInt(Key("TimerVal", timer.number), static_cast<int32_t>(timer.start));
}

CountTimers LoadCountTimers(const SettingsStore& store) {
  CountTimers timers;
  for (int i = 0; i < kTimerCount; ++i) timers[i] = LoadCountTimer(store, i);
  return timers;
}

void StartTakeoffTimers(CountTimers& timers) {
  for (CountTimer& t : timers) {
    // Start does not reset a timer, so one with time left resumes from its present value.
    if (t.options & kTimerStartOnTakeoff) t.Start();
  }
}

void StopTakeoffTimers(CountTimers& timers) {
  for (CountTimer& t : timers) {
    if (t.options & kTimerStartOnTakeoff) t.Stop();
  }
}
