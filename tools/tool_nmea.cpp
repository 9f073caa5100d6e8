// nimbrel-tool nmea: replays a receiver's NMEA log through the program's line assembly and
// parser, and shows each fix and the takeoff and landing the automatic times would record; with
// --explain, what became of every line.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "core/base/file_io.h"
#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/gps/auto_times.h"
#include "core/gps/fix_age.h"
#include "core/gps/gps_fix.h"
#include "core/gps/gpx_track.h"
#include "core/gps/nmea.h"
#include "core/gps/nmea_replay.h"
#include "tools/tool_command.h"

namespace {

using nlohmann::ordered_json;

// None gives an empty string, not a null pointer, because the fix row prints the result with %s
// whether or not there was an event.
const char* EventName(AutoTimeEvent e) {
  return e == AutoTimeEvent::Takeoff ? "takeoff" : e == AutoTimeEvent::Landing ? "landing" : "";
}

// Keeps what follows the first six characters of GpsTimeText. substr throws std::out_of_range for
// a shorter text, so a change to that format must be matched here.
std::string TimeText(uint32_t t) { return GpsTimeText(t).substr(6); }

// At most 72 characters of the line, control and non-ASCII bytes as \xNN.
std::string Printable(const std::string& line) {
  std::string out;
  for (const char c : line) {
    if (out.size() >= 72) return out + "...";
    // char may be signed: without the cast, byte 0xE9 would be negative and %02X would print
    // FFFFFFE9 instead of E9.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\r') continue;
    // 0x20 to 0x7e pass unchanged; 0x7f is the DEL control character and is escaped like the
    // others.
    out += u >= 0x20 && u < 0x7f ? std::string(1, c) : Format("\\x%02X", u);
  }
  return out;
}

// "GSV" for "$GPGSV,...": the sentence type of a line the parser ignored; empty for no sentence.
std::string IgnoredType(const std::string& line) {
  if (line.size() <= 6 || line[0] != '$') return {};
  // The type is taken only when the first comma or asterisk stands at index 6, after "$" and five
  // characters. The asterisk covers a sentence without fields, where the checksum follows the type
  // directly.
  const size_t end = line.find_first_of(",*");
  if (end != 6) return {};
  return line.substr(3, 3);
}

struct Explained {
  // Points to a string literal, so it needs no owner; what is built for each line and is therefore
  // a string.
  const char* state;
  std::string what;
};

Explained Explain(const std::string& line, const NmeaValues& v) {
  switch (v.sentence) {
    case NmeaSentence::Ignored: {
      const std::string type = IgnoredType(line);
      return {"ignored", type.empty() ? "not a sentence" : type + ": not used"};
    }
    case NmeaSentence::Refused:
      return {"refused", Format("%s: %s", NmeaRefusalText(v.refusal), Printable(line).c_str())};
    case NmeaSentence::VoidFix:
      return {"void", "RMC without a fix: the fix is searching"};
    case NmeaSentence::Rmc:
      // Signs become letters: latitude is negative in the south and longitude negative in the
      // east, so a longitude of -11.5 prints as "11.500000 E". The c_str() pointers of the
      // temporary strings stay valid only until the end of this full expression, so they cannot be
      // moved out into variables of their own.
      return {"taken",
              Format("RMC %s %u kt heading %s %.6f %c %.6f %c", TimeText(v.time).c_str(),
                     v.ground_speed, v.heading ? Format("%u", *v.heading).c_str() : "unknown",
                     v.latitude < 0 ? -v.latitude : v.latitude, v.latitude < 0 ? 'S' : 'N',
                     v.longitude < 0 ? -v.longitude : v.longitude, v.longitude < 0 ? 'E' : 'W')};
    case NmeaSentence::Gga:
      return {"taken", v.altitude ? Format("GGA altitude %d ft", *v.altitude)
                                  : std::string("GGA without a fix or an altitude")};
  }
  // The switch has no default label, which lets a compiler warn when a new sentence kind has no
  // case; a value without one ends here with empty texts.
  return {"", ""};
}

// --gpx OUT: the track the log gives, saved atomically.
int WriteTrack(const std::string& log, const FileBytes& file, const std::string& out,
               int32_t takeoff_speed) {
  const NmeaTrack track = TrackFromNmeaLog(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()),
      takeoff_speed);
  // Only a warning: the dated points are still written.
  if (track.undated > 0) {
    std::fprintf(stderr, "nimbrel-tool: %s: %d fixes before the first RMC with a date left out\n",
                 log.c_str(), track.undated);
  }
  // Returns before the write, so a file already at the output path is left as it was.
  if (track.points.empty()) {
    std::fprintf(stderr, "nimbrel-tool: %s: no fresh fix with a date%s: %s not written\n",
                 log.c_str(), takeoff_speed > 0 ? " between takeoff and landing" : "", out.c_str());
    return 1;
  }
  // Head, points and tail are joined in memory and saved with one call, so a failed save never
  // leaves a track without its closing part.
  std::string text = GpxTrackHead("Track of " + log);
  for (const TrackPoint& p : track.points) text += GpxTrackPointText(p);
  text += kGpxTrackTail;
  if (const Status saved = WriteFileAtomic(out, text); !saved.ok) {
    std::fprintf(stderr, "nimbrel-tool: %s\n", saved.message.c_str());
    return 1;
  }
  std::printf("%zu points written to %s\n", track.points.size(), out.c_str());
  return 0;
}

int RunNmea(const ToolArgs& args) {
  // The two options named here take a value; naming them keeps that value from counting as a
  // second FILE, as the 40 in "log.txt --takeoff-gs 40".
  const ToolArgs pos = Positionals(args, {"--takeoff-gs", "--gpx"});
  if (pos.size() != 1) return UsageError("nmea needs FILE");
  int32_t takeoff_speed = 0;
  const std::string gs = OptionValue(args, "--takeoff-gs", "0");
  if (!ParseWholeInt32(gs, &takeoff_speed) || takeoff_speed < 0 || takeoff_speed > 999) {
    return UsageError("--takeoff-gs takes a whole number of knots from 0 to 999");
  }
  const FileBytes file = ReadWholeFile(pos[0]);
  if (!file.ok) {
    std::fprintf(stderr, "nimbrel-tool: %s: %s\n", pos[0].c_str(), file.error.c_str());
    return 1;
  }
  // Testing the flag as well as the value tells a missing option from one given without a name. A
  // value starting with "--" is the next option, as in "--gpx --json", and is refused too. This
  // branch returns, so --json and --explain have no effect together with --gpx.
  if (const std::string gpx = OptionValue(args, "--gpx"); !gpx.empty() || HasFlag(args, "--gpx")) {
    if (gpx.empty() || gpx.starts_with("--")) return UsageError("--gpx needs OUT.gpx");
    if (file.bytes.size() > kNmeaReplayMaxBytes) {
      std::fprintf(stderr, "nimbrel-tool: %s: larger than 64 MB: not read\n", pos[0].c_str());
      return 1;
    }
    return WriteTrack(pos[0], file, gpx, takeoff_speed);
  }
  const bool json = HasFlag(args, "--json");
  const bool explain = HasFlag(args, "--explain");
  NmeaLineAssembler assembler;
  // fix, times and timers live outside the loop because each line builds on the ones before: the
  // position and altitude known so far, and the progress towards a takeoff or landing.
  GpsFix fix;
  FlightTimes times;
  CountTimers timers;
  ordered_json fixes = ordered_json::array();
  ordered_json events = ordered_json::array();
  ordered_json explained = ordered_json::array();
  int dropped = 0;
  std::vector<std::string> lines = assembler.Feed(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  // Feed returns the completed lines; Flush, called after it, hands over a last line that has no
  // line end. Without it a log cut off in mid-file would lose its final sentence.
  if (std::string last = assembler.Flush(); !last.empty()) lines.push_back(std::move(last));
  for (size_t n = 0; n < lines.size(); ++n) {
    const NmeaValues v = ParseNmeaLine(lines[n]);
    if (v.sentence == NmeaSentence::Refused || v.sentence == NmeaSentence::VoidFix) ++dropped;
    // Each line stands for its own arrival, a millisecond after the one before: a fix is fresh
    // when it is read.
    const int64_t arrival_ms = static_cast<int64_t>(n) + 1;
    // Applied for each line, before the filter on RMC below: a GGA prints no row of its own, but
    // its altitude has to be in fix when a later RMC is shown.
    fix.Apply(v, arrival_ms);
    if (explain) {
      const Explained e = Explain(lines[n], v);
      if (json) {
        ordered_json entry = {{"line", n + 1}, {"state", e.state}, {"what", e.what}};
        if (v.sentence == NmeaSentence::Refused) entry["reason"] = NmeaRefusalText(v.refusal);
        explained.push_back(std::move(entry));
      } else {
        std::printf("%5zu  %-7s  %s\n", n + 1, e.state, e.what.c_str());
      }
      // Skips the fix and event steps, so --explain reports lines only and the fixes and events
      // arrays stay empty.
      continue;
    }
    if (v.sentence != NmeaSentence::Rmc) continue;
    // Takes the same arrival time as Apply above, which makes the age of a sentence just applied
    // zero.
    const std::optional<GpsFreshFix> f = FreshFix(fix, arrival_ms);
    if (!f) continue;
    // The log's own time of day stands in for the clock.
    const uint32_t t = f->time;
    // The time is a decimal HHMMSS number turned into seconds of the day: 134507 gives 13 * 3600 +
    // 45 * 60 + 7 = 49507. Subtracting two raw values would be wrong across a minute, as 134600 -
    // 134559 is 41 and not 1.
    const int64_t now = t / 10000 * 3600 + t / 100 % 100 * 60 + t % 100;
    // Must see the fixes in file order, as times and timers carry over from one call to the next.
    const AutoTimeEvent e = ApplyAutoTimes(times, timers, f->ground_speed, takeoff_speed, now);
    if (json) {
      ordered_json entry = {{"line", n + 1}, {"time", t}, {"ground_speed", f->ground_speed}};
      // A value the receiver did not send is written as null, so the key is there in each entry.
      // Both branches are wrapped in ordered_json to give the conditional one type.
      entry["heading"] = f->heading ? ordered_json(*f->heading) : ordered_json(nullptr);
      entry["altitude"] = f->altitude ? ordered_json(*f->altitude) : ordered_json(nullptr);
      entry["latitude"] = f->latitude;
      entry["longitude_west"] = f->longitude;
      fixes.push_back(std::move(entry));
      if (e != AutoTimeEvent::None) {
        events.push_back({{"event", EventName(e)}, {"time", TimeText(t)}});
      }
    } else {
      // The dash is padded to the width of the number it replaces, three here and six for the
      // altitude, to keep the columns in line.
      const std::string heading = f->heading ? Format("%3u", *f->heading) : "  -";
      const std::string altitude = f->altitude ? Format("%6d", *f->altitude) : "     -";
      std::printf("%-10s %4u kt %s deg %s ft %10.5f %11.5f%s%s\n", TimeText(t).c_str(),
                  f->ground_speed, heading.c_str(), altitude.c_str(), f->latitude, f->longitude,
                  e == AutoTimeEvent::None ? "" : "  ", EventName(e));
    }
  }
  if (explain) {
    if (json) {
      // IgnoredType copies three bytes of the line unescaped, and these need not be valid UTF-8.
      // The default error handler would throw on them; replace writes U+FFFD instead.
      std::printf("%s\n",
                  explained.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    }
    return 0;
  }
  if (json) {
    ordered_json j = {{"takeoff_gs", takeoff_speed}, {"dropped", dropped}};
    j["fixes"] = fixes;
    j["events"] = events;
    std::printf("%s\n", j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  } else {
    std::printf("%d sentences dropped (refused, or no fix)\n", dropped);
  }
  return 0;
}

const ToolCommandRegistrar kRegister({
    "nmea",
    "nmea FILE [--takeoff-gs N] [--json] [--explain] [--gpx OUT.gpx]\n"
    "    Replays a receiver's NMEA log as the GPS link reads it: each RMC fix (time, speed,\n"
    "    magnetic heading, altitude, latitude, longitude west positive; \"-\" for a value not\n"
    "    sent) and the takeoff and landing the automatic times record at a takeoff ground speed\n"
    "    of N knots. --explain shows what became of each line instead: taken (the RMC or GGA\n"
    "    values), void (an RMC without a fix), refused and why (no checksum, bad checksum,\n"
    "    bad character, proprietary sentence, or the bad field: time, status, latitude,\n"
    "    longitude, speed, course, variation, fix quality, altitude), or ignored (another\n"
    "    sentence type, or not a sentence). --gpx OUT.gpx writes the track the log gives as\n"
    "    the track log would record it (one fresh fix a second, paced by the sentences' UTC\n"
    "    times; with --takeoff-gs, only from the automatic takeoff to the landing)",
    RunNmea,
});

}  // namespace
