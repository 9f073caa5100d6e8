/*
 * Checks a timer that moves one second per elapsed second, up or down, and may be told about many
 * seconds at once. Hand-worked steps pin down each mode first. A random comparison then uses
 * one-second ticks as the reference for late ticks, so the table vouches for the small steps and
 * the small steps for the large ones. Further tests cover the alert, the display limit, the
 * editing controls, the stored settings and the start and stop at takeoff and landing. Times are
 * plain seconds, so 01:30 is 90.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/times/count_timer.h"

namespace {

// Gives back a timer that is already running. The fields are set before Start because Start looks
// at them: a count-down at 0 loads its start value. With the default start of 0 it stays at 0, so
// Timer(0, kTimerCountDown) passes zero on its first second.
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
  // One call of Advance and what must hold after it. Steps of a case run on the same timer, so
  // each value builds on the step before.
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
  // Zero is shown for a full second, and only the next second passes it. From 00:01 with restart
  // 01:00, 2 s lead to 01:00; of 72 s, 70 remain, a round of 61 leaves 9, and 60 - 9 = 51. From
  // 00:02 with restart 00:10, 3 s lead to 00:10, three rounds of 11 s change nothing, and 5 s more
  // give 5. Counting up goes from 5940 to 0, a round of 5941 s.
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
      // By hand: 00:01, 00:00, then 01:00 after 2 s; 00:00 after 62 s; 01:00 after 63 s; each
      // round shows 00:00 for one tick, so it is 61 ticks long.
      {"one tick of 62 s at 00:01 with restart",
       Timer(1, kTimerCountDown | kTimerRestart, 60),
       {{62, 0, S::CountingDown, true}}},
      {"one tick of 72 s at 00:01 with restart",
       Timer(1, kTimerCountDown | kTimerRestart, 60),
       {{72, 51, S::CountingDown, true}}},
      {"three rounds and 5 s late at 00:02 with restart 00:10",
       Timer(2, kTimerCountDown | kTimerRestart, 10),
       {{3 + 3 * 11 + 5, 5, S::CountingDown, true}}},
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
      {"a tick 3 s late at 99:00 counting up", Timer(5940, 0), {{3, 2, S::CountingUp, false}}},
      // 00:01 after 1 s, 99:00 after 5940 s, 00:00 after 5941 s, 00:02 after 5943 s.
      {"count up after zero, a tick 5943 s late at 00:00",
       Timer(0, kTimerCountDown | kTimerCountUpAfterZero),
       {{5943, 2, S::CountingUp, true}}},
      {"a clock set back does nothing",
       Timer(30, kTimerCountDown),
       {{-100, 30, S::CountingDown, false}, {0, 30, S::CountingDown, false}}},
      {"a jump of years stops a count-down",
       Timer(30, kTimerCountDown),
       {{int64_t{1} << 40, 0, S::Stopped, true}}},
  };
  for (const Case& c : cases) {
    // Advance changes the timer, and the table is const, so each case runs on a copy.
    CountTimer t = c.timer;
    for (const Step& s : c.steps) {
      const TimerAdvance a = t.Advance(s.elapsed);
      EXPECT_EQ(t.value, s.value) << c.what << " +" << s.elapsed;
      EXPECT_EQ(t.state, s.state) << c.what << " +" << s.elapsed;
      // The flag belongs to a single call: when counting up follows zero, it is true for the
      // second that passes zero and false again for the next.
      EXPECT_EQ(a.expired, s.expired) << c.what << " +" << s.elapsed;
    }
  }
  CountTimer sound = Timer(0, kTimerCountDown | kTimerPlaySound);
  EXPECT_TRUE(sound.Advance(1).play_sound);
  EXPECT_FALSE(Timer(0, kTimerCountDown).Advance(1).play_sound);
}

// A late tick gives what the same seconds give one by one: value, state, and whether the timer
// passed zero, sounded or stopped on the way.
TEST(CountTimer, ALateTickEqualsOneSecondTicks) {
  // The fixed seed lets a failing run be repeated with the same build.
  std::mt19937 rng(19);
  // Restart and count-up after zero are alternatives, so no mode here combines them.
  const uint32_t modes[] = {0, kTimerCountDown, kTimerCountDown | kTimerRestart,
                            kTimerCountDown | kTimerCountUpAfterZero};
  for (int run = 0; run < 1500; ++run) {
    const uint32_t options = modes[rng() % 4] | (rng() % 2 ? uint32_t{kTimerPlaySound} : 0u);
    // Small starts and values reach zero and the wrap often; some use the whole display.
    const unsigned range = rng() % 4 == 0 ? kTimerMaxValue + 1 : 130;
    const unsigned start = rng() % range;
    CountTimer late = Timer(rng() % range, options, start);
    // Copied after Start, so both timers begin with the same value and state, including a start
    // value loaded at 0.
    CountTimer stepped = late;
    for (int tick = 0; tick < 8 && late.running(); ++tick) {
      // Two thirds of the ticks are 1 to 150 s. The rest reach 13000 s, more than two whole
      // count-up rounds (2 * 5941 = 11882), so several wraps in one tick are tried too.
      const int64_t e = 1 + rng() % (rng() % 3 == 0 ? 13000 : 150);
      const TimerAdvance a = late.Advance(e);
      TimerAdvance b;
      // The small steps go on after the timer stops: with 00:05 left and a tick of 100 s, the
      // sixth step stops it and the other 94 must leave value and state alone. The flags are
      // gathered with "or", since the late tick reports in one result what the steps report at
      // different seconds.
      for (int64_t i = 0; i < e; ++i) {
        const TimerAdvance one = stepped.Advance(1);
        b.expired |= one.expired;
        b.play_sound |= one.play_sound;
        b.stopped |= one.stopped;
      }
      ASSERT_EQ(late.value, stepped.value)
          << "options " << options << " start " << start << " tick " << e;
      ASSERT_EQ(late.state, stepped.state) << "options " << options << " tick " << e;
      ASSERT_EQ(a.expired, b.expired) << "options " << options << " tick " << e;
      ASSERT_EQ(a.play_sound, b.play_sound) << "options " << options << " tick " << e;
      ASSERT_EQ(a.stopped, b.stopped) << "options " << options << " tick " << e;
      ASSERT_EQ(late.alert, stepped.alert) << "options " << options << " tick " << e;
    }
  }
}

TEST(CountTimer, PassingZeroRaisesTheAlertUntilTouched) {
  CountTimer t = Timer(2, kTimerCountDown);  // no sound: the alert is the only sign
  t.Advance(2);
  EXPECT_FALSE(t.alert);  // 00:00 shows first
  t.Advance(1);
  EXPECT_TRUE(t.alert);
  EXPECT_FALSE(t.running());
  // 00:01, 00:00, then 00:05 after 2 s; the 3 s after that bring it to 00:02, short of the next
  // zero.
  CountTimer r = Timer(1, kTimerCountDown | kTimerRestart, 5);
  r.Advance(2);
  EXPECT_TRUE(r.alert);
  r.Advance(3);  // keeps counting, the alert stays
  EXPECT_TRUE(r.alert);
  CountTimer up = Timer(0, 0);
  // 6000 s is longer than the round of 5941 s, so the value does return to 0 on the way, and even
  // that raises no alert.
  up.Advance(6000);  // counting up never alerts
  EXPECT_FALSE(up.alert);
}

TEST(CountTimer, RandomTicksKeepTheValueWithinTheDisplay) {
  std::mt19937 rng(7);
  const uint32_t modes[] = {0, kTimerCountDown, kTimerCountDown | kTimerRestart,
                            kTimerCountDown | kTimerCountUpAfterZero};
  for (int run = 0; run < 2000; ++run) {
    CountTimer t = Timer(rng() % 6000, modes[rng() % 4], rng() % 6000);
    for (int i = 0; i < 50; ++i) {
      // Runs from -100 to 8899 s, which includes clocks set back and ticks longer than a count-up
      // round. The cast comes before the subtraction because the generator's unsigned result would
      // wrap below zero.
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
  // The timer was started as a count-down, but Reset goes by the options as they are now: counting
  // up resets to 0, not to the start of 90.
  t.Reset();
  EXPECT_EQ(t.value, 0u);

  CountTimer c;
  c.value = 45;
  // Under a minute there is no whole minute to take away, so the step is refused instead of
  // cutting the value to 0.
  c.StepMinutes(false);  // 00:45 stays
  EXPECT_EQ(c.value, 45u);
  c.StepMinutes(true);
  EXPECT_EQ(TimerText(c.value), "01:45");
  c.StepSeconds(false);
  EXPECT_EQ(TimerText(c.value), "01:44");
  // Replaces the minutes and keeps the seconds; SetSeconds does the reverse.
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
  // Choosing what happens at zero clears the other choice's bit and leaves the count-down bit
  // alone.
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
  // Only value was set to 30 minutes above, so the 1800 under TimerVal1 is the value shown, stored
  // as the new start. Loading then fills both start and value from it.
  SaveTimerStart(store, timers[1]);
  EXPECT_EQ(store.GetInt("TimerVal1", 0), 1800);
  const CountTimer back = LoadCountTimer(store, 1);
  EXPECT_EQ(back.name, "Fuel tank");
  EXPECT_EQ(back.sound, "/tmp/bell.wav");
  EXPECT_EQ(back.options, timers[1].options);
  EXPECT_EQ(back.start, 1800u);
  EXPECT_EQ(back.value, 1800u);

  // Stored numbers are brought into range on loading: -5 becomes 0 and 2000000000 becomes the
  // display's maximum. With all option bits set, restart wins over count-up, and bits without a
  // meaning are dropped.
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
  // Timer 2 is at 0 and counts down, so starting it loads 600. Timer 1 lacks the option and stays
  // stopped.
  StartTakeoffTimers(timers);
  EXPECT_EQ(timers[0].state, TimerState::CountingUp);
  EXPECT_EQ(timers[1].state, TimerState::Stopped);
  EXPECT_EQ(timers[2].state, TimerState::CountingDown);
  EXPECT_EQ(timers[2].value, 600u);
  timers[2].Advance(5);
  // Landing goes by the option and not by what is running, which is why timer 3, started by hand,
  // counts on.
  StopTakeoffTimers(timers);
  EXPECT_EQ(timers[0].state, TimerState::Stopped);
  EXPECT_EQ(timers[2].state, TimerState::Stopped);
  EXPECT_EQ(timers[2].value, 595u);  // the value is kept
  EXPECT_EQ(timers[3].state, TimerState::CountingUp);
}
