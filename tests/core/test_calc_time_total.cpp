/*
 * Checks a running total of minutes built up step by step from typed h:mm text. ApplyTimeStep
 * takes the old total, a text and a direction and returns a new total with a message; the tests
 * feed that total into the next call and compare it through TimeTotalText. One test walks fixed
 * runs with expected totals and messages, the other adds random steps and takes them off again.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/base/format.h"
#include "core/calculators/time_total.h"

namespace {

struct Step {
  const char* text;
  bool add;
  const char* total;  // shown after the step
  // Empty when the step is accepted; otherwise the total stays as it was before the step.
  const char* message;
};

}  // namespace

TEST(TimeTotal, StepsRunInOrder) {
  // The upper limit is that of a 32-bit unsigned: 71582788 hours are 4294967280 minutes, so 0:15
  // more reaches 4294967295 exactly and 0:16 is refused. Subtracting more than the total gives
  // 0:00 without a message.
  const std::vector<std::vector<Step>> runs = {
      {{"1:45", true, "1:45", ""}, {"0:30", true, "2:15", ""}, {"3:00", false, "0:00", ""}},
      {{"0:75", true, "1:15", ""}, {"1:15", false, "0:00", ""}},  // minutes beyond 59; to 0
      {{"2:00", true, "2:00", ""}, {"0:01", false, "1:59", ""}, {"0:", true, "1:59", ""}},
      {{"90", true, "0:00", "Invalid time format, must be hh:mm."},
       {"1:2:3", true, "0:00", "Invalid time format, must be hh:mm."},
       {"", false, "0:00", "Invalid time format, must be hh:mm."}},
      {{"1:00", true, "1:00", ""},
       {"-0:30", true, "1:00",
        "Please enter the time without a minus sign: the \"-\" button subtracts it."},
       {"0:-30", false, "1:00",
        "Please enter the time without a minus sign: the \"-\" button subtracts it."},
       {"-2:00", false, "1:00",
        "Please enter the time without a minus sign: the \"-\" button subtracts it."}},
      // Hours and minutes are whole numbers: each stops at its first other character.
      {{"1.9:30.9", true, "1:30", ""},
       {"abc:xyz", true, "1:30", ""},
       {"1e400:00", true, "2:30", ""}},
      // The total stays within an unsigned number of minutes.
      {{"71582788:00", true, "71582788:00", ""},
       {"0:16", true, "71582788:00", "The total would be too large."},
       {"0:15", true, "71582788:15", ""},
       {"99999999999999999:00", false, "0:00", ""}},
      {{"99999999:00", true, "0:00", "The total would be too large."},
       {"9223372036854775807:00", true, "0:00", "The total would be too large."}},
  };
  for (const auto& run : runs) {
    unsigned total = 0;
    for (const Step& step : run) {
      const TimeStepResult r = ApplyTimeStep(total, step.text, step.add);
      EXPECT_EQ(r.message, step.message) << step.text;
      EXPECT_EQ(TimeTotalText(r.total), step.total) << step.text;
      total = r.total;
    }
  }
}

// Adding and then subtracting the same steps in any order comes back to 0:00; the total always
// equals the sum of the minutes added.
TEST(TimeTotal, SweepAddThenSubtract) {
  std::mt19937 random(3);
  // Minutes up to 120 make texts such as 2:105, which must count as 225 minutes and show as 3:45.
  std::uniform_int_distribution<int> hours(0, 30), minutes(0, 120);
  for (int run = 0; run < 200; ++run) {
    unsigned total = 0, sum = 0;
    std::vector<std::string> steps;
    for (int i = 0; i < 8; ++i) {
      const int h = hours(random), m = minutes(random);
      steps.push_back(Format("%d:%02d", h, m));
      const TimeStepResult r = ApplyTimeStep(total, steps.back(), true);
      ASSERT_EQ(r.message, "");
      sum += h * 60 + m;
      total = r.total;
      EXPECT_EQ(total, sum);
      EXPECT_EQ(TimeTotalText(total), Format("%u:%02u", sum / 60, sum % 60));
    }
    // In any order, the total left equals the sum of the steps not yet subtracted, so it cannot go
    // below zero and the stop at 0:00 does not come into play.
    std::shuffle(steps.begin(), steps.end(), random);
    for (const std::string& step : steps) total = ApplyTimeStep(total, step, false).total;
    EXPECT_EQ(total, 0u);
  }
}
