// The track log: GPX text, the track writer and its repair after a crash, the GPX reader on
// good and hostile files, the summary, the track a receiver log gives, and the replay's pacing.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "core/base/file_io.h"
#include "core/gps/fix_age.h"
#include "core/gps/gpx_track.h"
#include "core/gps/gpx_track_reader.h"
#include "core/gps/nmea_replay.h"
#include "core/gps/track_log.h"
#include "core/gps/track_summary.h"
#include "temp_folder.h"

namespace {

// UTC seconds of the instants used below (from Python's datetime).
constexpr int64_t k20261218_084503 = 1797583503;
constexpr int64_t k20260614_160003 = 1781452803;
constexpr int64_t k20260614_120000 = 1781438400;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// "$" + body + "*hh" with the XOR of the body.
std::string Sentence(const std::string& body) {
  unsigned sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", sum);
  return "$" + body + "*" + hex + "\r\n";
}

std::string Rmc(const std::string& hhmmss, const std::string& knots, const std::string& date) {
  return Sentence("GPRMC," + hhmmss + ",A,4729.9404,N,12212.7511,W," + knots + ",172.0," + date +
                  ",15.5,E,A");
}

GpsFreshFix Fresh(uint32_t time, double knots) {
  GpsFreshFix f{};
  f.time = time;
  f.ground_speed = static_cast<uint32_t>(knots);
  f.speed_knots = knots;
  f.latitude = 47.5;
  f.longitude = 122.25;  // west positive
  f.date = 140626;
  f.course = 172.0;
  f.heading = 156;
  f.altitude_m = 9.8;
  f.altitude = 32;
  return f;
}

TEST(GpxTrackText, TimesAndNames) {
  EXPECT_EQ(GpxTimeText(k20261218_084503).value_or(""), "2026-12-18T08:45:03Z");
  EXPECT_EQ(GpxTimeText(0).value_or(""), "1970-01-01T00:00:00Z");
  EXPECT_EQ(GpxTimeText(951868799).value_or(""), "2000-02-29T23:59:59Z");
  EXPECT_FALSE(GpxTimeText(int64_t(1) << 60));
  EXPECT_EQ(TrackFileStem(k20261218_084503), "2026-12-18 0845");
  EXPECT_EQ(ReadGpxTime("2026-12-18T08:45:03Z"), k20261218_084503);
  EXPECT_EQ(ReadGpxTime("2026-12-18T08:45:03.750Z"), k20261218_084503);
  EXPECT_EQ(ReadGpxTime("2026-12-18T09:45:03+01:00"), k20261218_084503);
  EXPECT_EQ(ReadGpxTime("2026-12-18T03:45:03-05:00"), k20261218_084503);
  for (const char* bad : {"", "2026-12-18", "2026-12-18T08:45:03", "2026-02-29T00:00:00Z",
                          "2026-13-01T00:00:00Z", "2026-12-18T24:00:00Z", "2026-12-18T08:45:03.Z",
                          "2026-12-18T08:45:03Zjunk", "+026-12-18T08:45:03Z", "nan"}) {
    EXPECT_FALSE(ReadGpxTime(bad)) << bad;
  }
}

TEST(GpxTrackText, FixInstants) {
  // The receiver's date and time.
  EXPECT_EQ(FixInstant(160003, 140626, std::nullopt), k20260614_160003);
  // Without a date: the time of day on the day nearest the reference (here a clock at 23:59:58
  // on 13 June and a fix at 16:00:03 of the day before).
  EXPECT_EQ(FixInstant(160003, std::nullopt, k20260614_160003 + 10), k20260614_160003);
  EXPECT_EQ(FixInstant(1, std::nullopt, k20260614_120000 + 12 * 3600 - 2),
            k20260614_120000 + 12 * 3600 + 1);
  EXPECT_FALSE(FixInstant(160003, std::nullopt, std::nullopt));
  EXPECT_FALSE(FixInstant(246000, 140626, std::nullopt));
}

TEST(GpxTrackText, OnePointPerLine) {
  const std::optional<TrackPoint> p = TrackPointOf(Fresh(160003, 10), std::nullopt);
  ASSERT_TRUE(p);
  // 10 kt = 5.144 m/s; the longitude turned east positive.
  EXPECT_EQ(GpxTrackPointText(*p),
            "   <trkpt lat=\"47.5000000\" lon=\"-122.2500000\"><ele>9.8</ele>"
            "<time>2026-06-14T16:00:03Z</time><extensions><gpxtpx:TrackPointExtension>"
            "<gpxtpx:speed>5.14</gpxtpx:speed><gpxtpx:course>172.0</gpxtpx:course>"
            "</gpxtpx:TrackPointExtension></extensions></trkpt>\n");
  GpsFreshFix bare = Fresh(160003, 0);
  bare.altitude_m.reset();
  bare.course.reset();
  EXPECT_EQ(GpxTrackPointText(*TrackPointOf(bare, std::nullopt)),
            "   <trkpt lat=\"47.5000000\" lon=\"-122.2500000\"><time>2026-06-14T16:00:03Z</time>"
            "<extensions><gpxtpx:TrackPointExtension><gpxtpx:speed>0.00</gpxtpx:speed>"
            "</gpxtpx:TrackPointExtension></extensions></trkpt>\n");
}

// A flight: before takeoff nothing; each fresh fix once; the landing closes the file.
TEST(TrackLog, RecordsFromTakeoffToLanding) {
  TempFolder dir;
  const std::string folder = dir.File("Tracks");
  TrackLog log(folder);
  FlightTimes times;
  EXPECT_TRUE(log.OnTick(times, Fresh(120000, 5), k20260614_120000).ok);
  EXPECT_FALSE(log.recording());
  times.takeoff = k20261218_084503;
  EXPECT_TRUE(log.OnTick(times, std::nullopt, k20260614_120000).ok);  // no fix, no file
  EXPECT_FALSE(log.recording());
  EXPECT_TRUE(log.OnTick(times, Fresh(120001, 60), k20260614_120000).ok);
  EXPECT_TRUE(log.OnTick(times, Fresh(120001, 60), k20260614_120000).ok);  // the same fix
  EXPECT_TRUE(log.OnTick(times, std::nullopt, k20260614_120000).ok);
  EXPECT_TRUE(log.OnTick(times, Fresh(120003, 90), k20260614_120000).ok);
  EXPECT_TRUE(log.recording());
  EXPECT_EQ(log.path(), folder + "/2026-12-18 0845.gpx");
  // Readable while it is still being written, except for its tail.
  const GpxTrackRead open = ReadGpxTrackFile(log.path());
  EXPECT_TRUE(open.cut_short);
  EXPECT_EQ(open.points.size(), 2u);
  times.landing = k20261218_084503 + 600;
  EXPECT_TRUE(log.OnTick(times, Fresh(120004, 20), k20260614_120000).ok);
  EXPECT_FALSE(log.recording());
  const GpxTrackRead read = ReadGpxTrackFile(folder + "/2026-12-18 0845.gpx");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.name, "Flight 2026-12-18 0845Z");
  ASSERT_EQ(read.points.size(), 2u);
  EXPECT_EQ(read.points[0].utc, FixInstant(120001, 140626, std::nullopt));
  EXPECT_EQ(read.points[1].utc, FixInstant(120003, 140626, std::nullopt));
  EXPECT_DOUBLE_EQ(read.points[1].latitude, 47.5);
  EXPECT_DOUBLE_EQ(read.points[1].longitude, -122.25);
  EXPECT_NEAR(*read.points[1].elevation_m, 9.8, 1e-9);
  EXPECT_NEAR(*read.points[1].speed_knots, 90, 0.01);  // 46.30 m/s
  EXPECT_NEAR(*read.points[1].course, 172, 1e-9);
  EXPECT_TRUE(CloseCutTracks(folder, nullptr).empty());  // closed properly

  // Another flight in the same minute gets a name of its own.
  times.landing.reset();
  times.takeoff = k20261218_084503 + 10;
  EXPECT_TRUE(log.OnTick(times, Fresh(130000, 60), k20260614_120000).ok);
  EXPECT_EQ(log.path(), folder + "/2026-12-18 0845-2.gpx");
  EXPECT_TRUE(log.Close().ok);
}

// A crash in flight: the file ends inside a point; the next start closes it after its last
// whole point, and a file that is not one of ours is left as it is.
TEST(TrackLog, CutFileIsClosedAtTheNextStart) {
  TempFolder dir;
  const std::string folder = dir.File("Tracks");
  std::string cut;
  {
    TrackLog log(folder);
    FlightTimes times;
    times.takeoff = k20261218_084503;
    for (uint32_t t = 120000; t < 120003; ++t) log.OnTick(times, Fresh(t, 80), 0);
    cut = ReadText(log.path()) + "   <trkpt lat=\"47.1";
  }
  const std::string path = folder + "/2026-12-18 0845.gpx";
  ASSERT_TRUE(WriteFileAtomic(path, cut).ok);
  const std::string foreign = "<?xml version=\"1.0\"?>\n<gpx><trk><trkseg>\n";
  ASSERT_TRUE(WriteFileAtomic(folder + "/other.gpx", foreign).ok);
  const GpxTrackRead before = ReadGpxTrackFile(path);
  EXPECT_FALSE(before.ok);
  EXPECT_TRUE(before.cut_short);
  EXPECT_EQ(before.points.size(), 3u);

  std::vector<std::string> errors;
  EXPECT_EQ(CloseCutTracks(folder, &errors), std::vector<std::string>{"2026-12-18 0845.gpx"});
  EXPECT_TRUE(errors.empty());
  const GpxTrackRead after = ReadGpxTrackFile(path);
  ASSERT_TRUE(after.ok) << after.error;
  EXPECT_EQ(after.points.size(), 3u);
  EXPECT_TRUE(ReadText(path).ends_with("</trkpt>\n  </trkseg>\n </trk>\n</gpx>\n"));
  EXPECT_EQ(ReadText(folder + "/other.gpx"), foreign);
  EXPECT_TRUE(CloseCutTracks(folder, &errors).empty());

  // Cut anywhere, even inside the head: still closed, with the whole points before the cut.
  const std::string whole = ReadText(path);
  const size_t head = whole.find("<trkseg>\n") + 9;
  for (size_t n = head; n < whole.size(); n += 7) {
    const std::optional<std::string> closed = ClosedTrackText(whole.substr(0, n));
    ASSERT_TRUE(closed) << n;
    const GpxTrackRead r = ReadGpxTrack(*closed);
    ASSERT_TRUE(r.ok) << n << ": " << r.error;
    EXPECT_LE(r.points.size(), 3u);
  }
  EXPECT_FALSE(ClosedTrackText(whole.substr(0, head - 3)));
}

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string Gpx(const std::string& points, const std::string& before = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + before +
         "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
         "<trk><name>T</name><trkseg>" +
         points + "</trkseg></trk></gpx>\n";
}

TEST(GpxReader, ReadsPointsOfOtherWriters) {
  // GPX 1.0, two segments, another extension namespace, no speeds.
  const std::string text =
      "<gpx version=\"1.0\" xmlns=\"http://www.topografix.com/GPX/1/0\" "
      "xmlns:x=\"urn:x\"><trk><name>A &amp; B</name><trkseg>"
      "<trkpt lat=\"1.5\" lon=\"-2\"><time>2026-12-18T08:45:03Z</time></trkpt></trkseg>"
      "<trkseg><trkpt lat=\" 0 \" lon=\"180\"><ele>-12.5</ele><extensions><x:speed>10</x:speed>"
      "</extensions></trkpt></trkseg></trk></gpx>";
  const GpxTrackRead r = ReadGpxTrack(text);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.name, "A & B");
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_EQ(r.points[0].utc, k20261218_084503);
  EXPECT_FALSE(r.points[0].elevation_m);
  EXPECT_EQ(r.points[1].longitude, 180);
  EXPECT_EQ(r.points[1].elevation_m, -12.5);
  EXPECT_NEAR(*r.points[1].speed_knots, 10 * 3600 / 1852.0, 1e-12);
}

// Hostile files: each refused with a message that says why, never a crash.
TEST(GpxReader, RefusesHostileFiles) {
  const std::string point = "<trkpt lat=\"1\" lon=\"2\"></trkpt>";
  struct Case {
    std::string text;
    std::string says;
  };
  const std::vector<Case> cases = {
      {Gpx(point, "<!DOCTYPE gpx [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>\n"),
       "document type declaration"},
      {Gpx("<trkpt lat=\"1\" lon=\"2\"><name>&xxe;</name></trkpt>",
           "<!DOCTYPE gpx [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n"),
       "document type declaration"},
      {Gpx(point, "<!DOCTYPE gpx SYSTEM \"http://example.com/gpx.dtd\">\n"),
       "document type declaration"},
      {Gpx("<trkpt lat=\"nan\" lon=\"2\"/>"), "lat=\"nan\" is not a latitude"},
      {Gpx("<trkpt lat=\"1e400\" lon=\"2\"/>"), "lat=\"1e400\""},
      {Gpx("<trkpt lat=\"1\" lon=\"inf\"/>"), "lon=\"inf\""},
      {Gpx("<trkpt lat=\"90.5\" lon=\"2\"/>"), "latitude from -90 to 90"},
      {Gpx("<trkpt lat=\"1\" lon=\"-180.1\"/>"), "longitude"},
      {Gpx("<trkpt lat=\"0x10\" lon=\"2\"/>"), "lat=\"0x10\""},
      {Gpx("<trkpt lat=\"\" lon=\"2\"/>"), "lat=\"\""},
      {Gpx("<trkpt lon=\"2\"/>"), "without lat and lon"},
      {Gpx("<trkpt lat=\"1\" lon=\"2\"><ele>nan</ele></trkpt>"), "<ele>nan</ele>"},
      {Gpx("<trkpt lat=\"1\" lon=\"2\"><ele>1e400</ele></trkpt>"), "<ele>1e400</ele>"},
      {Gpx("<trkpt lat=\"1\" lon=\"2\"><time>yesterday</time></trkpt>"), "not a UTC time"},
      {Gpx("<trkpt lat=\"1\" lon=\"2\"><extensions><x:speed xmlns:x=\"urn:x\">-1</x:speed>"
           "</extensions></trkpt>"),
       "speed -1"},
      {Gpx("<trkpt lat=\"1\" lon=\"2\"><extensions><x:course xmlns:x=\"urn:x\">400</x:course>"
           "</extensions></trkpt>"),
       "course 400"},
      {Gpx("<trkpt lat=\"1\" lon=\"2\"><ele>" + std::string(300, '1') + "</ele></trkpt>"),
       "longer than 256"},
      {"<kml xmlns=\"http://www.opengis.net/kml/2.2\"/>", "not GPX"},
      {"<gpx version=\"1.1\"><trk/></gpx>", "not GPX"},
      {"", "no element found"},
      {"\x89PNG\r\n\x1a\n\0\0garbage", "line 1"},
      {Gpx(point).substr(0, 150), "cut short"},
      {Gpx(std::string(100, '\0')), "line"},
      {Gpx(Repeated("<x>", 80)), "nested more than 64"},
      {std::string(kGpxMaxBytes + 1, ' '), "larger than 10 MB"},
  };
  for (const Case& c : cases) {
    const GpxTrackRead r = ReadGpxTrack(c.text);
    EXPECT_FALSE(r.ok) << c.says;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error << " / " << c.says;
  }
}

TEST(GpxReader, RefusesLargeFilesBeforeReadingThem) {
  TempFolder dir;
  const std::string path = dir.File("big.gpx");
  {
    std::ofstream out(path, std::ios::binary);
    out.seekp(static_cast<std::streamoff>(kGpxMaxBytes));
    out.put('x');
  }
  const GpxTrackRead r = ReadGpxTrackFile(path);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "larger than 10 MB: not read");
  EXPECT_FALSE(ReadGpxTrackFile(dir.File("missing.gpx")).ok);
  EXPECT_EQ(ReadGpxTrackFile(dir.path()).error, "not a file");
}

// On a sphere of 10800/pi nm radius a minute of arc is one nautical mile.
TEST(TrackSummary, HandComputed) {
  constexpr double kMinute = 1.0 / 60;
  std::vector<TrackPoint> points(3);
  points[0] = {0, 0, 1000, {}, {}, {}};
  points[1] = {0, kMinute, 1060, {}, {}, {}};        // 1 nm east in 60 s: 60 kt
  points[2] = {kMinute, kMinute, 1090, {}, {}, {}};  // 1 nm north in 30 s: 120 kt
  TrackSummary s = SummariseTrack(points);
  EXPECT_EQ(s.points, 3u);
  EXPECT_EQ(s.start, 1000);
  EXPECT_EQ(s.end, 1090);
  EXPECT_EQ(s.duration(), 90);
  EXPECT_NEAR(s.distance_nm, 2.0, 1e-9);
  ASSERT_TRUE(s.max_speed_knots);
  EXPECT_NEAR(*s.max_speed_knots, 120.0, 1e-6);
  EXPECT_FALSE(s.speed_recorded);
  // Recorded speeds win over the derived ones.
  points[0].speed_knots = 50;
  points[1].speed_knots = 70;
  s = SummariseTrack(points);
  EXPECT_EQ(s.max_speed_knots, 70);
  EXPECT_TRUE(s.speed_recorded);
  // Across the date line: 179.5 E to 179.5 W on the equator is one degree, 60 nm.
  EXPECT_NEAR(TrackDistanceNm(0, 179.5, 0, -179.5), 60.0, 1e-9);
  // A quarter of the meridian: 5400 nm.
  EXPECT_NEAR(TrackDistanceNm(0, 10, 90, 10), 5400.0, 1e-9);
  // A point without a time between two timed ones counts in the distance of their speed; two
  // points of the same second give no speed.
  std::vector<TrackPoint> gap = {{0, 0, 0, {}, {}, {}},
                                 {0, kMinute, {}, {}, {}, {}},
                                 {0, 2 * kMinute, 120, {}, {}, {}},
                                 {0, 3 * kMinute, 120, {}, {}, {}}};
  s = SummariseTrack(gap);
  EXPECT_NEAR(*s.max_speed_knots, 60.0, 1e-6);
  EXPECT_NEAR(s.distance_nm, 3.0, 1e-9);
  EXPECT_FALSE(SummariseTrack({}).max_speed_knots);
  EXPECT_FALSE(SummariseTrack({}).duration());
}

// Random tracks: the distance is the sum of the legs, never less than the straight line from
// the first point to the last, and every speed is finite.
TEST(TrackSummary, RandomTracksKeepTheirInvariants) {
  uint32_t seed = 24;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>(seed >> 8) / double(1u << 24);
  };
  for (int round = 0; round < 200; ++round) {
    std::vector<TrackPoint> points;
    double lat = next() * 170 - 85, lon = next() * 360 - 180;
    int64_t t = 0;
    for (int i = 0; i < 20; ++i) {
      points.push_back({lat, lon, t, {}, {}, {}});
      lat = std::clamp(lat + next() - 0.5, -90.0, 90.0);
      lon += next() - 0.5;
      if (lon > 180) lon -= 360;
      t += static_cast<int64_t>(next() * 3);
    }
    const TrackSummary s = SummariseTrack(points);
    const double straight = TrackDistanceNm(points.front().latitude, points.front().longitude,
                                            points.back().latitude, points.back().longitude);
    EXPECT_GE(s.distance_nm + 1e-9, straight);
    if (s.max_speed_knots) EXPECT_TRUE(std::isfinite(*s.max_speed_knots));
  }
}

TEST(NmeaReplay, PacedByTheSentencesTimes) {
  const std::string log = "$GPGSV,1,1,00*79\r\n" + Rmc("235958", "0.0", "140626") +
                          "$GPGSV,1,1,00*79\r\n" + Rmc("235959", "0.0", "140626") +
                          Rmc("000001", "0.0", "150626") + Rmc("000000", "0.0", "150626") +
                          Rmc("001000", "0.0", "150626") + "$GPRMC,cut";
  const std::vector<NmeaReplayLine> lines = ScheduleNmeaLog(log);
  ASSERT_EQ(lines.size(), 8u);
  const int64_t due[] = {0, 0, 0, 1000, 3000, 3000, 63000, 63000};
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].due_ms, due[i]) << i;
  EXPECT_EQ(lines[7].text, "$GPRMC,cut");
}

// A made-up log: a valid fix each second, a void one in the fourth second, a gap, the last.
TEST(NmeaReplay, TrackAsTheLiveTickRecordsIt) {
  const std::string log = Rmc("120000", "0.0", "140626") + Rmc("120001", "50.0", "140626") +
                          Rmc("120002", "55.5", "140626") +
                          Sentence("GPRMC,120003,V,,,,,,,140626,,,N") +
                          Rmc("120005", "30.0", "140626") + Rmc("120006", "30.0", "");
  NmeaTrack all = TrackFromNmeaLog(log, 0);
  ASSERT_EQ(all.points.size(), 5u);
  const int64_t seconds[] = {0, 1, 2, 5, 6};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(all.points[i].utc, k20260614_120000 + seconds[i]) << i;
  }
  EXPECT_NEAR(*all.points[2].speed_knots, 55.5, 1e-9);
  EXPECT_NEAR(all.points[0].latitude, 47 + 29.9404 / 60, 1e-9);
  EXPECT_NEAR(all.points[0].longitude, -(122 + 12.7511 / 60), 1e-9);
  // At a takeoff speed of 40: from the takeoff (second 1) up to the landing (second 5).
  const NmeaTrack flown = TrackFromNmeaLog(log, 40);
  ASSERT_EQ(flown.points.size(), 2u);
  EXPECT_EQ(flown.points[0].utc, k20260614_120000 + 1);
  EXPECT_EQ(flown.points[1].utc, k20260614_120000 + 2);
  EXPECT_EQ(flown.takeoff_utc, k20260614_120000 + 1);
  EXPECT_EQ(flown.landing_utc, k20260614_120000 + 5);
  // No date at all: nothing to stamp the points with.
  const NmeaTrack undated =
      TrackFromNmeaLog(Rmc("120000", "0.0", "") + Rmc("120001", "0.0", "xx"), 0);
  EXPECT_TRUE(undated.points.empty());
  EXPECT_EQ(undated.undated, 2);
}

}  // namespace
