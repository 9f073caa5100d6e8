// nimbrel-tool track and nmea --gpx on made-up files, hostile files and the demo log.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/file_io.h"
#include "core/gps/gpx_track_reader.h"
#include "core/gps/track_summary.h"
#include "temp_folder.h"
#include "tool_runner.h"

namespace {

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

std::string Sentence(const std::string& body) {
  unsigned sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", sum);
  return "$" + body + "*" + hex + "\r\n";
}

// Three points a minute of arc apart (a nautical mile each on the tool's sphere): 60 kt, then
// 120 kt.
const char* const kTrack =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
    "<trk><name>Test</name><trkseg>\n"
    "<trkpt lat=\"0\" lon=\"0\"><time>2026-12-18T08:45:03Z</time></trkpt>\n"
    "<trkpt lat=\"0\" lon=\"0.0166666666667\"><time>2026-12-18T08:46:03Z</time></trkpt>\n"
    "<trkpt lat=\"0.0166666666667\" lon=\"0.0166666666667\"><time>2026-12-18T08:46:33Z</time>"
    "</trkpt>\n</trkseg></trk></gpx>\n";

TEST(TrackTool, SummaryOfATrack) {
  TempFolder dir;
  const std::string path = dir.File("t.gpx");
  ASSERT_TRUE(WriteFileAtomic(path, std::string(kTrack)).ok);
  const ToolRun run = RunNimbrelTool("track " + Quoted(path));
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(run.output,
            "Track:      Test\n"
            "Points:     3\n"
            "Start:      2026-12-18T08:45:03Z\n"
            "End:        2026-12-18T08:46:33Z\n"
            "Duration:   0:01:30\n"
            "Distance:   2.0 nm\n"
            "Max ground speed: 120 kt (from positions and times)\n");
}

TEST(TrackTool, HostileFilesGetAMessage) {
  TempFolder dir;
  const std::string track(kTrack);
  struct Case {
    std::string text;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
           track.substr(22),
       "document type declaration"},
      {track.substr(0, track.find("<trkpt lat=\"0.0166666666667\"") + 20), "cut short"},
      {std::string(kTrack).replace(track.find("lat=\"0\""), 7, "lat=\"nan\""), "lat=\"nan\""},
      {std::string(kTrack).replace(track.find("lat=\"0\""), 7, "lat=\"1e400\""), "lat=\"1e400\""},
      {"garbage", "line 1, column 1: syntax error"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.File("hostile.gpx");
    ASSERT_TRUE(WriteFileAtomic(path, c.text).ok);
    const ToolRun run = RunNimbrelTool("track " + Quoted(path));
    EXPECT_EQ(run.exit_code, 1) << c.says;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  // Of a file cut short, the whole points before the cut are summarised.
  const std::string cut = dir.File("cut.gpx");
  ASSERT_TRUE(WriteFileAtomic(cut, cases[1].text).ok);
  const ToolRun run = RunNimbrelTool("track " + Quoted(cut));
  EXPECT_NE(run.output.find("the 2 whole points before the cut follow"), std::string::npos);
  EXPECT_NE(run.output.find("Distance:   1.0 nm\nMax ground speed: 60 kt"), std::string::npos)
      << run.output;
  // Too large: refused before it is read.
  const std::string big = dir.File("big.gpx");
  std::filesystem::resize_file(cut, kGpxMaxBytes + 1);
  std::filesystem::rename(cut, big);
  const ToolRun large = RunNimbrelTool("track " + Quoted(big));
  EXPECT_EQ(large.exit_code, 1);
  EXPECT_NE(large.output.find("larger than 10 MB"), std::string::npos) << large.output;
  EXPECT_EQ(RunNimbrelTool("track").exit_code, 2);
}

TEST(TrackTool, NmeaLogToGpx) {
  TempFolder dir;
  const std::string log = dir.File("made-up.nmea");
  std::string text;
  // 12:00:00 to 12:00:04 at 0, 50, 60, 60 and 20 kt, each a minute of arc further east.
  const char* const knots[] = {"0.0", "50.0", "60.0", "60.0", "20.0"};
  for (int i = 0; i < 5; ++i) {
    text += Sentence("GPRMC,12000" + std::to_string(i) + ",A,0000.000,N,0000" + std::to_string(i) +
                     ".000,E," + knots[i] + ",090.0,181226,,,A");
    text += Sentence("GPGGA,12000" + std::to_string(i) + ",0000.000,N,0000" + std::to_string(i) +
                     ".000,E,1,08,0.9,100.0,M,,M,,");
  }
  ASSERT_TRUE(WriteFileAtomic(log, text).ok);
  const std::string out = dir.File("out.gpx");
  ToolRun run = RunNimbrelTool("nmea " + Quoted(log) + " --gpx " + Quoted(out));
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(run.output, "5 points written to " + out + "\n");
  GpxTrackRead read = ReadGpxTrackFile(out);
  ASSERT_TRUE(read.ok) << read.error;
  ASSERT_EQ(read.points.size(), 5u);
  EXPECT_NEAR(read.points[4].longitude, 4.0 / 60, 1e-7);
  EXPECT_EQ(read.points[0].elevation_m, 100.0);
  EXPECT_NEAR(*read.points[2].speed_knots, 60, 0.01);
  // The track of the flight only: takeoff above 40 kt in second 1, landing in second 4.
  run = RunNimbrelTool("nmea " + Quoted(log) + " --takeoff-gs 40 --gpx " + Quoted(out));
  EXPECT_EQ(run.exit_code, 0) << run.output;
  read = ReadGpxTrackFile(out);
  ASSERT_EQ(read.points.size(), 3u);
  EXPECT_EQ(read.points.front().utc, ReadGpxTime("2026-12-18T12:00:01Z"));
  EXPECT_EQ(read.points.back().utc, ReadGpxTime("2026-12-18T12:00:03Z"));
  // Nothing to write: no file, and a message.
  const std::string none = dir.File("none.gpx");
  run = RunNimbrelTool("nmea " + Quoted(log) + " --takeoff-gs 99 --gpx " + Quoted(none));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.output.find("no fresh fix with a date between takeoff and landing"),
            std::string::npos);
  EXPECT_FALSE(FileExists(none));
  EXPECT_EQ(RunNimbrelTool("nmea " + Quoted(log) + " --gpx").exit_code, 2);
  // Saved atomically: no temporary file is left beside it.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".nimbrel-tmp"), std::string::npos);
    ++files;
  }
  EXPECT_EQ(files, 2u);
}

// The demo log flies from Renton's runway 16 to Tacoma Narrows' runway 17 (the sample airport
// file's positions).
TEST(TrackTool, DemoFlight) {
  TempFolder dir;
  const std::string out = dir.File("demo.gpx");
  const ToolRun run =
      RunNimbrelTool("nmea '" NIMBREL_DEMO_NMEA "' --takeoff-gs 40 --gpx " + Quoted(out));
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const GpxTrackRead read = ReadGpxTrackFile(out);
  ASSERT_TRUE(read.ok) << read.error;
  ASSERT_GT(read.points.size(), 600u);
  const TrackPoint& first = read.points.front();
  const TrackPoint& last = read.points.back();
  EXPECT_LT(TrackDistanceNm(first.latitude, first.longitude, 47.5004, -122.2173), 0.5);
  EXPECT_LT(TrackDistanceNm(last.latitude, last.longitude, 47.2747, -122.5770), 0.6);
  const TrackSummary s = SummariseTrack(read.points);
  // Renton to Tacoma Narrows is 20 nm (haversine of the airport file's positions); the flight
  // goes round by the final.
  EXPECT_GT(s.distance_nm, 19);
  EXPECT_LT(s.distance_nm, 30);
  EXPECT_NEAR(*s.max_speed_knots, 110, 0.01);
  ASSERT_TRUE(s.start && s.end);
  EXPECT_GE(*s.start, *ReadGpxTime("2026-06-14T16:00:00Z"));
  EXPECT_LE(*s.end, *ReadGpxTime("2026-06-14T16:30:00Z"));
  // Every line of the log is a whole sentence the parser takes.
  const ToolRun explain = RunNimbrelTool("nmea '" NIMBREL_DEMO_NMEA "' --explain");
  EXPECT_EQ(explain.output.find("refused"), std::string::npos);
  EXPECT_EQ(explain.output.find("ignored"), std::string::npos);
}

}  // namespace
