#include <gtest/gtest.h>

#include <random>

#include "core/times/count_timer.h"

namespace {

CountTimer Timer(unsigned value, uint32_t options, unsigned start = 0) {
  CountTimer t;
  t.value = value;
  t.start = start;
  t.options = options;
  t.Start();
  return t;
}

}  // namespace

TEST(CountTimer, AdvanceFollowsEachMode) {
  struct Step {
    int64_t elapsed;
    unsigned value;
    TimerState state;
    bool expired;
  };
  struct Case {
    const char* what;
    CountTimer timer;
    std::vector<Step> steps;
  };
  using S = TimerState;
  const Case cases[] = {
      {"count down from 00:05, then stop",
       Timer(5, kTimerCountDown | kTimerPlaySound),
       {{1, 4, S::CountingDown, false},
        {3, 1, S::CountingDown, false},
        {1, 0, S::CountingDown, false},
        {1, 0, S::Stopped, true}}},
      {"count down from 01:00 with restart",
       Timer(60, kTimerCountDown | kTimerRestart, 60),
       {{60, 0, S::CountingDown, false}, {1, 60, S::CountingDown, true}}},
      {"a tick 3 s late at 00:01 with restart",
       Timer(1, kTimerCountDown | kTimerRestart, 60),
       {{3, 59, S::CountingDown, true}}},
      {"a tick two counts late with restart",
       Timer(1, kTimerCountDown | kTimerRestart, 60),
       {{2 + 60 + 10, 50, S::CountingDown, true}}},
      {"count down from 00:03, then count up",
       Timer(3, kTimerCountDown | kTimerCountUpAfterZero),
       {{1, 2, S::CountingDown, false},
        {1, 1, S::CountingDown, false},
        {1, 0, S::CountingDown, false},
        {1, 1, S::CountingUp, true},
        {1, 2, S::CountingUp, false}}},
      {"count up past 99:00",
       Timer(5939, 0),
       {{1, 5940, S::CountingUp, false},
        {1, 0, S::CountingUp, false},
        {1, 1, S::CountingUp, false}}},
      {"a clock set back does nothing",
       Timer(30, kTimerCountDown),
       {{-100, 30, S::CountingDown, false}, {0, 30, S::CountingDown, false}}},
      {"a jump of years stops a count-down",
       Timer(30, kTimerCountDown),
       {{int64_t{1} << 40, 0, S::Stopped, true}}},
  };
  for (const Case& c : cases) {
    CountTimer t = c.timer;
    for (const Step& s : c.steps) {
      const TimerAdvance a = t.Advance(s.elapsed);
      EXPECT_EQ(t.value, s.value) << c.what << " +" << s.elapsed;
      EXPECT_EQ(t.state, s.state) << c.what << " +" << s.elapsed;
      EXPECT_EQ(a.expired, s.expired) << c.what << " +" << s.elapsed;
    }
  }
  CountTimer sound = Timer(0, kTimerCountDown | kTimerPlaySound);
  EXPECT_TRUE(sound.Advance(1).play_sound);
  EXPECT_FALSE(Timer(0, kTimerCountDown).Advance(1).play_sound);
}

TEST(CountTimer, RandomTicksKeepTheValueWithinTheDisplay) {
  std::mt19937 rng(7);
  const uint32_t modes[] = {0, kTimerCountDown, kTimerCountDown | kTimerRestart,
                            kTimerCountDown | kTimerCountUpAfterZero};
  for (int run = 0; run < 2000; ++run) {
    CountTimer t = Timer(rng() % 6000, modes[rng() % 4], rng() % 6000);
    for (int i = 0; i < 50; ++i) {
      t.Advance(static_cast<int64_t>(rng() % 9000) - 100);
      ASSERT_LE(t.value, kTimerMaxValue);
      if (t.state == TimerState::CountingDown && (t.options & kTimerRestart)) {
        ASSERT_LE(t.value, std::max(t.start, kTimerMaxValue));
      }
    }
  }
}

TEST(CountTimer, ControlsStartAndReset) {
  CountTimer t;
  t.options = kTimerCountDown;
  t.start = 90;
  t.value = 0;
  t.Start();  // a count-down at 0 loads its start
  EXPECT_EQ(t.value, 90u);
  EXPECT_EQ(t.state, TimerState::CountingDown);
  t.value = 10;
  t.Reset();  // keeps running
  EXPECT_EQ(t.value, 90u);
  EXPECT_TRUE(t.running());
  t.options = 0;
  t.Reset();
  EXPECT_EQ(t.value, 0u);

  CountTimer c;
  c.value = 45;
  c.StepMinutes(false);  // 00:45 stays
  EXPECT_EQ(c.value, 45u);
  c.StepMinutes(true);
  EXPECT_EQ(TimerText(c.value), "01:45");
  c.StepSeconds(false);
  EXPECT_EQ(TimerText(c.value), "01:44");
  c.SetMinutes(12);
  EXPECT_EQ(TimerText(c.value), "12:44");
  c.SetSeconds(7);
  EXPECT_EQ(TimerText(c.value), "12:07");
  c.value = kTimerMaxValue;
  c.StepSeconds(true);
  c.StepMinutes(true);
  EXPECT_EQ(TimerText(c.value), "99:59");
  c.value = 0;
  c.StepSeconds(false);
  EXPECT_EQ(c.value, 0u);

  c.options = kTimerCountDown | kTimerRestart;
  c.SetAtZero(CountTimer::AtZero::CountUp);
  EXPECT_EQ(c.options, kTimerCountDown | kTimerCountUpAfterZero);
  c.SetAtZero(CountTimer::AtZero::Stop);
  EXPECT_EQ(c.options, kTimerCountDown);
}

TEST(CountTimer, SettingsRoundTripAndOddValues) {
  MemorySettingsStore store;
  CountTimers timers = LoadCountTimers(store);
  EXPECT_EQ(timers[2].name, "Timer 3");
  EXPECT_EQ(timers[2].options, 0u);
  timers[1].name = "Fuel tank";
  timers[1].sound = "/tmp/bell.wav";
  timers[1].options = kTimerCountDown | kTimerRestart | kTimerStartOnTakeoff;
  timers[1].value = 30 * 60;
  SaveCountTimer(store, timers[1]);
  SaveTimerStart(store, timers[1]);
  EXPECT_EQ(store.GetInt("TimerVal1", 0), 1800);
  const CountTimer back = LoadCountTimer(store, 1);
  EXPECT_EQ(back.name, "Fuel tank");
  EXPECT_EQ(back.sound, "/tmp/bell.wav");
  EXPECT_EQ(back.options, timers[1].options);
  EXPECT_EQ(back.start, 1800u);
  EXPECT_EQ(back.value, 1800u);

  store.SetInt("TimerVal0", -5);
  store.SetInt("TimerOptions0", -1);  // every bit, restart and count-up both among them
  store.SetInt("TimerVal3", 2000000000);
  EXPECT_EQ(LoadCountTimer(store, 0).start, 0u);
  EXPECT_EQ(LoadCountTimer(store, 0).options, kTimerCountDown | kTimerRestart | kTimerPlaySound |
                                                  kTimerRepeat | kTimerStartOnTakeoff);
  EXPECT_EQ(LoadCountTimer(store, 3).start, kTimerMaxValue);
}

TEST(CountTimer, TakeoffStartsAndLandingStopsOnlyMarkedTimers) {
  CountTimers timers;
  for (int i = 0; i < kTimerCount; ++i) timers[i].number = i;
  timers[0].options = kTimerStartOnTakeoff;
  timers[2].options = kTimerStartOnTakeoff | kTimerCountDown;
  timers[2].start = 600;
  timers[3].Start();  // running by hand
  StartTakeoffTimers(timers);
  EXPECT_EQ(timers[0].state, TimerState::CountingUp);
  EXPECT_EQ(timers[1].state, TimerState::Stopped);
  EXPECT_EQ(timers[2].state, TimerState::CountingDown);
  EXPECT_EQ(timers[2].value, 600u);
  timers[2].Advance(5);
  StopTakeoffTimers(timers);
  EXPECT_EQ(timers[0].state, TimerState::Stopped);
  EXPECT_EQ(timers[2].state, TimerState::Stopped);
  EXPECT_EQ(timers[2].value, 595u);  // the value is kept
  EXPECT_EQ(timers[3].state, TimerState::CountingUp);
}
