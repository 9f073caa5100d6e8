// The "Heading && Time" calculator of "nimbrel-tool calc".
#include "core/calculators/heading_time.h"
#include "core/times/clock_reading.h"
#include "tools/tool_calc.h"

namespace {

// "hh:mm" with hours 0..23 and minutes 0..59, as the departure field holds it; empty is 00:00.
bool ReadDeparture(const std::string& text, int* hours, int* minutes) {
  // Neither output is written, so an empty text keeps the values the caller's struct started with.
  if (text.empty()) return true;
  // The reading is one count of minutes since midnight: 13:45 is 825, which splits into 825 / 60 =
  // 13 and 825 % 60 = 45.
  const std::optional<int> clock = ReadClockMinutes(text);
  if (!clock) return false;
  *hours = *clock / 60;
  *minutes = *clock % 60;
  return true;
}

// A field not given keeps the dialog's initial text.
void Take(const CalcInputs& in, const char* name, std::string* field) {
  // When has() is false the struct's own starting text stays, such as the 360 that the help gives
  // for the track.
  if (in.has(name)) *field = in[name];
}

// Lays the given inputs over the defaults, then checks the departure before calculating, since an
// unreadable clock text has no hours and minutes to pass on. A failure returns its message without
// any results.
CalcOutput Run(const CalcInputs& in) {
  HeadingTimeInputs inputs;
  Take(in, "track", &inputs.track);
  Take(in, "tas", &inputs.tas);
  Take(in, "distance", &inputs.distance);
  Take(in, "variation", &inputs.variation);
  Take(in, "wind_direction", &inputs.wind_direction);
  Take(in, "wind_speed", &inputs.wind_speed);
  const std::string& east = in["east"];
  // These three spellings alone count as yes; another text, "YES" or "true" included, means west
  // and brings no message.
  inputs.east = east == "yes" || east == "Yes" || east == "1";
  if (!ReadDeparture(in["departure"], &inputs.departure_hours, &inputs.departure_minutes)) {
    return {{}, "The departure must be hh:mm, from 00:00 to 23:59."};
  }
  const HeadingTimeResult r = CalculateHeadingTime(inputs);
  if (!r.ok) return {{}, r.message};
  // On success the message slot carries the note, so a message beside these results does not mean
  // failure.
  return {{{"ground_speed", r.texts.ground_speed},
           {"true_heading", r.texts.true_heading},
           {"mag_heading", r.texts.mag_heading},
           {"estimated_time", r.texts.estimated_time},
           {"arrival", r.texts.arrival}},
          r.note};
}

const CalculatorRegistrar kRegister(
    {"heading-time",
     "ground speed, headings, time en route and arrival for a leg with wind",
     {{"track", "degrees true (default 360)"},
      {"distance", "nm (default 0)"},
      {"tas", "kt (default 0)"},
      {"variation", "degrees, west unless east=yes"},
      {"east", "yes when the variation is east"},
      {"wind_direction", "degrees true, from (default 360)"},
      {"wind_speed", "kt (default 0)"},
      {"departure", "hh:mm (default 00:00)"}},
     Run});

}  // namespace
