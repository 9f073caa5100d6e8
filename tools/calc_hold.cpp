// nimbrel-tool calc: the holding pattern calculators.
#include "core/base/number_text.h"
#include "core/calculators/hold_entry.h"
#include "core/calculators/hold_times.h"
#include "tools/tool_calc.h"

namespace {

// Registers the two holding pattern calculators, which run independently of each other.
// RunHoldTimes copies the texts into its input struct, leaves judging them to CalculateHoldTimes
// and returns four results beside a message. RunHoldEntry checks its inputs itself, since
// FindHoldEntry takes numbers and a flag rather than texts, and for the first one refused it
// returns an empty entry with a message.
CalcOutput RunHoldTimes(const CalcInputs& in) {
  HoldTimesInputs inputs;
  inputs.wind_direction = in["wind_direction"];
  inputs.wind_speed = in["wind_speed"];
  inputs.inbound_course = in["inbound_course"];
  inputs.tas = in["tas"];
  // An empty time is not copied, so the struct's starting value stays, which the help gives as
  // 1:00.
  if (!in["inbound_time"].empty()) inputs.inbound_time = in["inbound_time"];
  const std::string& correction = in["outbound_correction"];
  // The match is exact: "2x" in lower case counts as 1, like an empty text.
  inputs.correction = correction == "2X" ? 2 : correction == "3X" ? 3 : 1;
  const HoldTimesResult r = CalculateHoldTimes(inputs);
  // One slot serves both, so the note shows only when there is no message.
  std::string message = r.message.empty() ? r.note : r.message;
  return {{{"inbound_heading", r.inbound_heading},
           {"outbound_heading", r.outbound_heading},
           {"outbound_time", r.outbound_time},
           {"distance", r.distance}},
          message};
}

// A course as the dialog's list offers it: 0..360 in steps of 10.
bool ReadListCourse(const std::string& text, int& course) {
  int32_t value = 0;
  // The parse comes first, so value is examined only once it has been read. 270 passes, 275 fails
  // with a remainder of 5, and 370 is out of range.
  if (!ParseWholeInt32(text, &value) || value < 0 || value > 360 || value % 10 != 0) return false;
  course = value;
  return true;
}

CalcOutput RunHoldEntry(const CalcInputs& in) {
  // These stand in for empty inputs, whose parsing is skipped below.
  int inbound = 360, approach = 0;
  if (!in["inbound_course"].empty() && !ReadListCourse(in["inbound_course"], inbound)) {
    return {{{"entry", ""}}, "The inbound course must be one of 0, 10, ... 360."};
  }
  if (!in["approach"].empty() && !ReadListCourse(in["approach"], approach)) {
    return {{{"entry", ""}}, "The approach course must be one of 0, 10, ... 360."};
  }
  const std::string& type = in["type"];
  if (!type.empty() && type != "standard" && type != "left") {
    return {{{"entry", ""}}, "The type must be standard or left."};
  }
  // By now type is empty, standard or left, so comparing with left alone settles the flag.
  return {{{"entry", HoldEntryWord(FindHoldEntry(inbound, approach, type == "left"))}}, ""};
}

const CalculatorRegistrar kHoldTimes({
    "hold-times",
    "holding pattern headings, outbound time and leg length",
    {{"wind_direction", "degrees true the wind blows from"},
     {"wind_speed", "knots"},
     {"inbound_course", "degrees"},
     {"tas", "knots"},
     {"inbound_time", "minutes:seconds (default 1:00)"},
     {"outbound_correction", "1X, 2X or 3X (default 1X)"}},
    RunHoldTimes,
});

const CalculatorRegistrar kHoldEntry({
    "hold-entry",
    "holding pattern entry: Direct, Offset or Parallel",
    {{"inbound_course", "degrees, 0 to 360 in steps of 10 (default 360)"},
     {"approach", "course flown to the fix, degrees, 0 to 360 in steps of 10 (default 0)"},
     {"type", "standard or left (default standard)"}},
    RunHoldEntry,
});

}  // namespace
