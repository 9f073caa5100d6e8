#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/calculators/rate_time.h"

namespace {

struct Case {
  RateTimeFields typed;
  RateTimeFields after;
  const char* message;
};

// A result text holds no "nan", "inf" or "-0".
void ExpectClean(const RateTimeFields& f, const std::string& where) {
  for (const std::string& text : {f.rate, f.amount, f.time}) {
    EXPECT_EQ(text.find("nan"), std::string::npos) << where << ": " << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << where << ": " << text;
    EXPECT_NE(text, "-0.0") << where;
  }
}

}  // namespace

TEST(TimeSpeedDistance, SolvesTheEmptyValue) {
  const Case cases[] = {
      // speed, distance, time
      {{"", "120", "1:30"}, {"80.0", "120", "1:30"}, ""},
      {{"100", "250", ""}, {"100", "250", "2:30"}, ""},
      {{"95", "", "0:20"}, {"95", "31.7", "0:20"}, ""},     // 31.666... to a tenth
      {{"", "225", "1:75"}, {"100.0", "225", "1:75"}, ""},  // 1:75 is 2.25 hours
      {{"60", "100", ""}, {"60", "100", "1:40"}, ""},       // 1.666 h
      {{"120", "50", ""}, {"120", "50", "0:25"}, ""},
      // Rounded to a tenth with halves away from zero before "%.1f" (which alone gives 0.2).
      {{"0.25", "", "1:00"}, {"0.25", "0.3", "1:00"}, ""},
      {{"0", "120", "1:30"}, {"80.0", "120", "1:30"}, ""},    // 0 is empty
      {{"abc", "120", "1:30"}, {"80.0", "120", "1:30"}, ""},  // no number reads 0
      {{"nan", "inf", "1:00"}, {"0.0", "inf", "1:00"}, ""},   // case 4: both read 0
      {{"", "", "1:30"}, {"0.0", "", "1:30"}, ""},            // case 4: 0 / time
      {{"120", "", ""}, {"120", "0.0", ""}, ""},              // case 6: 0 x speed
      {{"120", "0x10", ""}, {"120", "0.0", ""}, ""},          // "0x10" reads 0
      {{"-100", "", "1:00"}, {"-100", "-100.0", "1:00"}, ""},
      {{"", "-0.01", "1:00"}, {"0.0", "-0.01", "1:00"}, ""},  // never "-0.0"
      {{"1e300", "1", ""}, {"1e300", "1", "0:00"}, ""},
      {{"1e400", "120", "1:00"}, {"120.0", "120", "1:00"}, ""},  // not finite reads 0
  };
  for (const Case& c : cases) {
    const std::string where = c.typed.rate + "/" + c.typed.amount + "/" + c.typed.time;
    const RateTimeResult r = CalculateTimeSpeedDistance(c.typed);
    EXPECT_EQ(r.message, c.message) << where;
    EXPECT_EQ(r.fields, c.after) << where << " gave " << r.fields.rate << "/" << r.fields.amount
                                 << "/" << r.fields.time;
  }
}

TEST(TimeSpeedDistance, MessagesLeaveTheFieldsAsTyped) {
  const std::pair<RateTimeFields, const char*> cases[] = {
      {{"100", "", "90"}, "Invalid time format, must be hh:mm."},
      {{"100", "", "1:2:3"}, "Invalid time format, must be hh:mm."},
      {{"", "", "90"}, "Invalid time format, must be hh:mm."},  // checked before anything
      {{"100", "250", "1:00"}, "Please leave one value empty."},
      {{"", "120", ""}, "Please enter a speed or a time."},  // case 7: no division by 0
      // A time of 0:00 or a speed of 0 was entered: the message says which gives nothing.
      {{"", "120", "0:00"}, "No result: the time is 0:00. Please enter a longer time or a speed."},
      {{"0", "120", "0:00"}, "No result: the time is 0:00. Please enter a longer time or a speed."},
      {{"", "120", "0:0"}, "No result: the time is 0:00. Please enter a longer time or a speed."},
      {{"0", "120", ""}, "No result: the speed is 0. Please enter a speed above 0 or a time."},
      {{"0.0", "120", ""}, "No result: the speed is 0. Please enter a speed above 0 or a time."},
      {{" ", "120", ""}, "Please enter a speed or a time."},
      {{"-100", "250", ""}, "No result: the time would be negative."},
      {{"1e300", "", "1e300:00"}, "No result: the numbers are too large."},
      {{"1", "1e300", ""}, "No result: the numbers are too large."},
      {{"", "1e300", "0:00001"}, "No result: the numbers are too large."},
      {{"", "", ""}, ""},  // case 8: nothing happens
      {{"0", "0", "0:00"}, ""},
  };
  for (const auto& [typed, message] : cases) {
    const RateTimeResult r = CalculateTimeSpeedDistance(typed);
    EXPECT_EQ(r.message, message) << typed.rate << "/" << typed.amount << "/" << typed.time;
    EXPECT_EQ(r.fields, typed) << message;
  }
}

TEST(FuelBurn, SolvesTheEmptyValue) {
  const Case cases[] = {
      // burn, quantity, time
      {{"8.4", "", "2:15"}, {"8.4", "18.9", "2:15"}, ""},
      {{"8", "30", ""}, {"8", "30", "3:45"}, ""},
      {{"", "30", "2:30"}, {"12.0", "30", "2:30"}, ""},
      // Not rounded to a tenth first: "%.1f" of exactly 0.25 is "0.2".
      {{"0.25", "", "1:00"}, {"0.25", "0.2", "1:00"}, ""},
      {{"", "", "1:00"}, {"0.0", "", "1:00"}, ""},  // case 4
      {{"8", "", ""}, {"8", "", "0:00"}, ""},       // case 6: a time of 0:00
  };
  for (const Case& c : cases) {
    const RateTimeResult r = CalculateFuelBurn(c.typed);
    EXPECT_EQ(r.message, c.message) << c.typed.rate << "/" << c.typed.amount;
    EXPECT_EQ(r.fields, c.after) << c.typed.rate << "/" << c.typed.amount << " gave "
                                 << r.fields.rate << "/" << r.fields.amount << "/" << r.fields.time;
  }
  const std::pair<RateTimeFields, const char*> messages[] = {
      {{"8", "30", "1:00"}, "Please leave one value empty."},
      {{"", "30", ""}, "Please enter a fuel burn or a time."},  // case 7
      {{"", "30", "0:00"},
       "No result: the time is 0:00. Please enter a longer time or a fuel burn."},
      {{"0", "30", ""},
       "No result: the fuel burn is 0. Please enter a fuel burn above 0 or a time."},
      {{"8", "", "2.15"}, "Invalid time format, must be hh:mm."},
      {{"1e300", "", "1e300:00"}, "No result: the numbers are too large."},
      {{"-8", "30", ""}, "No result: the time would be negative."},
  };
  for (const auto& [typed, message] : messages) {
    const RateTimeResult r = CalculateFuelBurn(typed);
    EXPECT_EQ(r.message, message);
    EXPECT_EQ(r.fields, typed);
  }
}

// Hostile texts in every field of both calculators: no crash, never "nan", "inf" or "-0.0".
TEST(RateTime, HostileTextsGiveCleanResults) {
  const char* const texts[] = {"abc",       "nan", "inf",    "1e400",   "1e300",
                               "-5",        "",    "0x10",   "1:30",    "1e300:1e300",
                               "-1e300:00", ":",   "1e-300", "0:1e-300"};
  for (const char* a : texts) {
    for (const char* b : texts) {
      for (const char* t : texts) {
        // The typed "nan"/"inf" stay in the field they were typed into; check solved fields only.
        for (auto* calculate : {&CalculateTimeSpeedDistance, &CalculateFuelBurn}) {
          const RateTimeResult r = calculate({a, b, t});
          RateTimeFields solved = r.fields;
          if (solved.rate == a) solved.rate.clear();
          if (solved.amount == b) solved.amount.clear();
          if (solved.time == t) solved.time.clear();
          ExpectClean(solved, std::string(a) + "/" + b + "/" + t);
        }
      }
    }
  }
}

// Distance = speed x time within the rounding, both ways round, over random values.
TEST(TimeSpeedDistance, SweepDistanceIsSpeedTimesTime) {
  std::mt19937 random(10);
  std::uniform_int_distribution<int> tenths(1, 6000), minutes(1, 900);
  for (int i = 0; i < 2000; ++i) {
    const double speed = tenths(random) / 10.0;
    const int m = minutes(random);
    const std::string time = Format("%d:%02d", m / 60, m % 60);
    const double hours = m / 60.0;
    const RateTimeResult d = CalculateTimeSpeedDistance({Format("%.1f", speed), "", time});
    ASSERT_EQ(d.message, "");
    const double distance = ParseLeadingNumber(d.fields.amount);
    EXPECT_NEAR(distance, speed * hours, 0.05 + 1e-9) << speed << " " << time;

    const RateTimeResult s = CalculateTimeSpeedDistance({"", d.fields.amount, time});
    ASSERT_EQ(s.message, "");
    EXPECT_NEAR(ParseLeadingNumber(s.fields.rate), distance / hours, 0.05 + 1e-9);

    // Time from the distance: truncated to the minute, so at most one minute short of d / s.
    const RateTimeResult t =
        CalculateTimeSpeedDistance({Format("%.1f", speed), d.fields.amount, ""});
    ASSERT_EQ(t.message, "");
    const size_t colon = t.fields.time.find(':');
    ASSERT_NE(colon, std::string::npos);
    const double shown = ParseLeadingNumber(t.fields.time.substr(0, colon)) * 60 +
                         ParseLeadingNumber(t.fields.time.substr(colon + 1));
    const double exact = distance / speed * 60;
    EXPECT_LE(shown, exact + 1e-6) << t.fields.time;
    EXPECT_GT(shown, exact - 1) << t.fields.time;
  }
}
