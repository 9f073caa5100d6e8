#pragma once
// Receiver logs turned into what a bad link delivers, and a reference reading of RMC speeds
// written apart from the program's parser, for replay tests.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nmea_faults {

// A log's data lines (comment lines "#..." left out), each with its own line ending. Empty when
// the file cannot be read.
std::vector<std::string> ReadLogLines(const std::string& path);

// One step of a replay.
struct ReplayStep {
  enum class Kind {
    Bytes,    // write `bytes` into the link
    Second,   // the receiver's second is over: the clocks move on one second and the frame ticks
    Restart,  // the pilot stops and starts the link
    Unplug,   // the receiver is unplugged and plugged in again, then the link is started
  };
  Kind kind = Kind::Bytes;
  std::string bytes;
};

// How often each fault strikes, per line (cut, split, nul, repeat, reorder) or per second
// (void_run, restart, unplug).
struct Faults {
  double cut = 0;       // the line ends at a random point, the rest lost (with or without a
                        // line feed after it)
  double split = 0;     // the line is written in two pieces cut at a random point
  double nul = 0;       // a run of NUL bytes inside the line or before it
  double repeat = 0;    // the line is sent twice
  double reorder = 0;   // the line changes places with the next one
  double void_run = 0;  // before the second, 2 to 8 seconds of void RMCs only
  double restart = 0;   // before the second, the link is restarted
  double unplug = 0;    // before the second, the receiver is unplugged and back
};

// Every fault at a rate that strikes a few times in each log.
Faults AllFaults();

// The log's lines in seconds: a second ends with each line that holds an RMC (with none in the
// log, a GGA; with neither, every tenth line). With `faults`, the faults above are drawn from a
// generator seeded with `seed`, so a seed gives the same steps every time.
std::vector<ReplayStep> ReplaySteps(const std::vector<std::string>& lines, const Faults& faults,
                                    uint32_t seed);

// The line with every RMC that the reference takes as valid flown at `knots` instead (field 7
// replaced, checksum computed again); other lines as they are.
std::string FlownAt(const std::string& line, double knots);

// "*hh" checksum of the text between "$" and "*": XOR of the bytes, two upper-case hex digits.
std::string Checksum(std::string_view body);

// The reference reading of one complete line (without its line feed): the ground speed in knots
// of a valid RMC, or nullopt. Valid: "$" and a talker that is not proprietary ("P..."), the
// type RMC, a "*hh" checksum that matches, status "A", and a speed field that is a decimal
// number. Permissive on purpose (it looks for the sentence anywhere in the line and checks no
// other field): whatever the program takes must be taken here too.
std::optional<double> ReferenceRmcSpeed(std::string_view line);

}  // namespace nmea_faults
