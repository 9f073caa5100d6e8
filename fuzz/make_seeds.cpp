// Writes the seed corpora of the fuzz targets from what Nimbrel itself writes and ships:
//   make_seeds <output folder> <navdata-sample folder>
// Each target gets <output>/<target>/ with a few files.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/aircraft/aircraft_db_file.h"
#include "core/aircraft/loading_text.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/base/byte_io.h"
#include "core/base/file_io.h"
#include "core/base/text_codec.h"
#include "core/checklists/checklist_store.h"
#include "core/gps/gpx_track.h"
#include "core/navdata/nav_file_writer.h"
#include "core/navdata/ourairports_import.h"
#include "core/navdata/user_waypoint.h"
#include "core/planning/plan_file.h"
#include "core/planning/route_file.h"
#include "core/times/flight_file.h"

namespace fs = std::filesystem;

namespace {

// Set once in main before the first Seed call, since both Seed overloads build their paths from
// it.
std::string g_out;
// Cleared by a failed write or read and not set again, so one failure lets the remaining seeds be
// written and still reaches the exit code.
bool g_ok = true;

// The target's folder is made on demand, and create_directories accepts one that already exists,
// so calls for the same target can come in any order.
void Seed(const std::string& target, const std::string& name, std::string_view bytes) {
  const std::string folder = g_out + "/" + target;
  fs::create_directories(folder);
  const Status st = WriteFileAtomic(folder + "/" + name, bytes);
  if (!st) {
    std::fprintf(stderr, "%s\n", st.message.c_str());
    g_ok = false;
  }
}

// The view carries an explicit length, so zero bytes inside binary seeds are written like any
// others.
void Seed(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
  Seed(target, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A fixed field of 16 UTF-16 units takes 32 bytes whatever the length of the name, unlike a
// counted string.
void FixedName(ByteWriter& w, const std::string& name) {
  w.WriteBytes(Utf8ToUtf16LeFixed(name, 16));
}

// The same database in the old version-5 layout.
std::vector<uint8_t> Version5(const AircraftDatabase& db) {
  ByteWriter w;
  w.WriteInt32(5);
  w.WriteInt32(db.next_type_id);
  w.WriteInt32(db.next_aircraft_id);
  w.WriteInt32(static_cast<int32_t>(db.types.size()));
  for (const AircraftType& t : db.types) {
    // The type's flags decide which optional parts follow: the lateral envelope and each tank's
    // lateral arm. The flags are written before both, so a reader knows which parts to expect.
    const bool rotary = t.Has(TypeFlags::Rotary);
    w.WriteInt32(t.id);
    FixedName(w, t.name);
    w.WriteInt32(t.modified_time);
    w.WriteInt32(static_cast<int32_t>(t.flags));
    // The order of this list is the order in the file, so reordering it changes the layout.
    for (double v : {t.max_ramp_weight, t.max_zero_fuel_weight, t.max_takeoff_weight,
                     t.max_landing_weight, t.mac_leading_edge, t.mac_length, t.tas, t.fuel_burn}) {
      w.WriteDouble(v);
    }
    w.WriteInt32(t.envelope_count);
    for (int i = 0; i < t.envelope_count; ++i) {
      w.WriteDouble(t.envelope[i].weight);
      w.WriteDouble(t.envelope[i].arm);
    }
    // A fixed-wing type has no lateral section at all, not even a zero count.
    if (rotary) {
      w.WriteInt32(t.lateral_count);
      for (int i = 0; i < t.lateral_count; ++i) {
        w.WriteDouble(t.lateral[i].longitudinal_arm);
        w.WriteDouble(t.lateral[i].lateral_arm);
      }
    }
    w.WriteInt32(t.station_count);
    for (int i = 0; i < t.station_count; ++i) {
      const Station& s = t.stations[i];
      FixedName(w, s.name);
      // Seven doubles for each station: loaded weight, maximum weight, an unused one, arm, moment,
      // lateral arm and lateral moment. The zeros fill the slots that carry no database value.
      for (double v : {0.0, s.max_weight, 0.0, s.arm, 0.0, s.lateral_arm, 0.0}) w.WriteDouble(v);
    }
    w.WriteInt32(t.tank_count);
    for (int i = 0; i < t.tank_count; ++i) {
      const FuelTank& tank = t.tanks[i];
      FixedName(w, tank.name);
      w.WriteDouble(tank.capacity);
      w.WriteDouble(tank.arm);
      if (rotary) w.WriteDouble(tank.lateral_arm);
      w.WriteDouble(tank.startup_fuel);
      w.WriteInt32(tank.row_count);
      // All quantities come first and then all arms, not pairs; with a row count of zero neither
      // loop writes anything.
      for (int r = 0; r < tank.row_count; ++r) w.WriteDouble(tank.row_quantities[r]);
      for (int r = 0; r < tank.row_count; ++r) w.WriteDouble(tank.row_arms[r]);
    }
    w.WriteInt32(t.preset_count);
    for (int i = 0; i < t.preset_count; ++i) {
      FixedName(w, t.presets[i].name);
      // Every quantity slot is written and no count is stored, so a preset has the same size
      // however many tanks the type has.
      for (double q : t.presets[i].quantities) w.WriteDouble(q);
    }
  }
  w.WriteInt32(static_cast<int32_t>(db.aircraft.size()));
  for (const Aircraft& a : db.aircraft) {
    w.WriteInt32(a.id);
    w.WriteInt32(a.type_id);
    FixedName(w, a.ident);
    w.WriteDouble(a.empty_weight);
    w.WriteDouble(a.empty_arm);
    w.WriteDouble(a.empty_lateral_arm);
  }
  return w.bytes();
}

// Coordinates are arc-seconds with north and west positive: 160000 and 430000 are 44 degrees 26
// minutes 40 seconds north and 119 degrees 26 minutes 40 seconds west, while the negative pair
// lies south and east.
UserWaypoint Waypoint(const char* id, const char* name, int32_t lat, int32_t lon, int32_t var) {
  UserWaypoint w;
  w.identifier = id;
  w.name = name;
  w.latitude = lat;
  w.longitude = lon;
  w.variation = var;
  return w;
}

// The old layout has a 12-byte header and 40-byte records, each a 32-byte name and two 4-byte
// coordinates, with no separate identifier or variation. The two records make 92 bytes in all.
std::vector<uint8_t> OldWaypoints() {
  ByteWriter w;
  w.WriteInt32(2);
  w.WriteInt32(2);
  w.WriteInt32(0);
  for (const auto& [name, lat, lon] :
       {std::tuple{"LAKEHOUSE", 160000, 430000}, std::tuple{"Ridge", -120500, -20000}}) {
    FixedName(w, name);
    w.WriteInt32(lat);
    w.WriteInt32(lon);
  }
  return w.bytes();
}

// A file that cannot be read is reported and clears g_ok, but the caller still gets a string and
// goes on with it.
std::string ReadText(const std::string& path) {
  const FileBytes f = ReadWholeFile(path);
  if (!f.ok) {
    std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), f.error.c_str());
    g_ok = false;
  }
  return std::string(f.bytes.begin(), f.bytes.end());
}

}  // namespace

// Exit codes are 2 for wrong arguments, 1 for a failed read, write or import, and 0 when every
// seed was written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_seeds <output folder> <navdata-sample folder>\n");
    return 2;
  }
  g_out = argv[1];
  const std::string sample = argv[2];

  const AircraftDatabase db = MakeSampleDatabase();
  // The same database goes out in both layouts, so the target starts with valid input for either
  // version of the reader.
  Seed("aircraft_db", "sample-v6.db", EncodeAircraftDb(db));
  Seed("aircraft_db", "sample-v5.db", Version5(db));

  for (const AircraftType& type : db.types) {
    for (const Aircraft& aircraft : db.aircraft) {
      // Pairs each aircraft with its own type, because the loading text is built from both.
      if (aircraft.type_id != type.id) continue;
      // Works on a copy, so the loads set below do not reach the database or the next aircraft of
      // this type.
      AircraftType loaded = type;
      // Each station gets a different weight (90, 91, 92 and so on), which keeps the lines of the
      // text distinct.
      for (int i = 0; i < loaded.station_count; ++i) loaded.stations[i].loaded_weight = 90 + i;
      for (int i = 0; i < loaded.tank_count; ++i) {
        loaded.tanks[i].loaded_quantity = 10 + i;
        loaded.tanks[i].fuel_burned = 2;
      }
      Seed("loading_text", aircraft.ident + ".wb",
           Utf8ToCp1252(BuildLoadingText(loaded, aircraft)));
    }
  }

  PlanFields plan;
  plan.aircraft = "C172";
  plan.tas = "110";
  plan.route = "KBOS BOS KPVD";
  plan.wind_direction = "270";
  plan.wind_speed = "15";
  Seed("plan_file", "plan.fp", EncodeFlightPlanFile(plan));
  // The second plan changes only the wind reference and the aircraft; speed, route and wind carry
  // over from the first.
  plan.magnetic_wind = true;
  plan.aircraft = "R22";
  Seed("plan_file", "magnetic.fp", EncodeFlightPlanFile(plan));

  // The number is the depth in the outline, and an entry belongs to the nearest earlier entry one
  // level up. "Lights:ON" at 4 therefore falls under "Line-up" at 3, and the next 0 starts a new
  // aircraft. Order matters as much as depth.
  const ChecklistImageBuild checklist = BuildChecklistImage({{0, "C172"},
                                                             {1, "Normal"},
                                                             {2, "Before takeoff"},
                                                             {3, "Run-up"},
                                                             {4, "Mags:Check"},
                                                             {4, "Carb heat:Check"},
                                                             {3, "Line-up"},
                                                             {4, "Lights:ON"},
                                                             {0, "R22"},
                                                             {1, "Normal"},
                                                             {2, "Start"},
                                                             {3, "Engine"},
                                                             {4, "Mixture:rich"}});
  Seed("checklist_db", "two-aircraft.db", EncodeChecklistFile(checklist.image));
  Seed("checklist_db", "empty.db", EncodeChecklistFile({}));

  // The log mixes a valid fix, a sentence marked V with empty position fields, and a southern and
  // eastern position from another talker whose line has no checksum.
  Seed("nmea_lines", "rmc-gga.log",
       std::string_view("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
                        "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
                        "$GPRMC,123520,V,,,,,,,230394,,*39\r\n"
                        "$GNRMC,123521,A,3352.128,S,15112.558,E,105.0,355.0,010126,012.0,E\r\n"));

  const std::vector<UserWaypoint> waypoints = {
      Waypoint("LAKE", "Lake house", 160000, 430000, 14),
      Waypoint("RIDGE", "South ridge", -120500, -20000, -3)};
  Seed("waypoints_db", "v3.db", EncodeWaypointsFile(waypoints));
  Seed("waypoints_db", "v2.db", OldWaypoints());
  // The length is given because the coordinates contain zero bytes, where a view made from a plain
  // pointer would end. It is 9 fixed bytes plus 18 of text, 27. Flag byte 8 sets seconds_format
  // alone, so both coordinates stay north and west.
  Seed("waypoint_editor", "north-west",
       std::string_view("\x40\x71\x02\x00\x10\x8f\x06\x00\x08"
                        "LAKE\nLake house\n14",
                        27));
  // Flag byte 7 sets south, east and var_east and leaves seconds_format clear. The length is 9
  // fixed bytes plus 13 of text, 22; it must be recounted when the text changes.
  Seed("waypoint_editor", "south-east",
       std::string_view("\x40\x71\x02\x00\x10\x8f\x06\x00\x07"
                        "RIDGE\nRidge\n3",
                        22));

  FlightTimes flight;
  flight.startup = 1781431200;  // 2026-06-14T10:00:00Z
  // 750 seconds after start-up, which is 10:12:30. No later time is set, so the flight is still in
  // the air.
  flight.takeoff = 1781431950;
  Seed("flight_file", "airborne", FlightFileText(flight));
  Seed("flight_file", "empty", FlightFileText(FlightTimes{}));

  {
    std::string track = GpxTrackHead("Flight 2026-12-18 0845Z");
    TrackPoint p;
    p.latitude = 47.5004;
    p.longitude = -122.2173;
    // This is 08:45:03 UTC on the day named in the track's title.
    p.utc = 1797583503;
    p.elevation_m = 9.8;
    p.speed_knots = 65.5;
    p.course = 172.3;
    track += GpxTrackPointText(p);
    p.latitude = 47.4858;
    p.utc = *p.utc + 1;
    // The second point has no course, which covers the output for a missing optional value;
    // elevation and speed carry over from the first.
    p.course.reset();
    track += GpxTrackPointText(p);
    // Without the tail the file ends as a recording cut short would; the same points with the tail
    // form a complete document.
    Seed("gpx_track", "cut.gpx", track);
    Seed("gpx_track", "closed.gpx", track + std::string(kGpxTrackTail));
  }
  {
    // One leg of each location kind used here, an airport, a navigation aid and a user waypoint,
    // goes through both export formats.
    std::vector<PlanLeg> legs(3);
    legs[0] = {"KRNT", LocationKind::Airport, "Renton Muni", 171300, 440500, 16};
    legs[1] = {"SEA", LocationKind::NavAid, "Seattle", 170600, 440900, 16};
    legs[2] = {"LAKEH", LocationKind::User, "Lake house", 170000, 441000, 16};
    Seed("route_file", "route.gpx", FlightPlanExport(legs, RouteFileFormat::Gpx));
    Seed("route_file", "route.fpl", FlightPlanExport(legs, RouteFileFormat::Fpl));
    Seed("route_file", "waypoints.gpx",
         "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"><wpt lat=\"1\" lon=\"2\">"
         "<name>A</name><cmt>c</cmt></wpt></gpx>");
  }
  Seed("checklist_text", "outline.txt",
       "C172\n  Normal\n    Before takeoff\n      Run-up\n        Mags:Check\n");
  Seed("checklist_text", "checklist.md",
       "# C172\n## Normal\n### Before takeoff\n#### Run-up\n- [ ] Mags: Check\n");
  Seed("logbook_csv", "logbook.csv",
       "Date,Aircraft,From,To,Off-block,Takeoff,Landing,On-block,Flight time,Air time\r\n"
       "2026-06-14,\"'=1\",KRNT,KTIW,10:00,10:12,11:02,11:12,1:12,0:50\r\n");
  Seed("settings_text", "recent", "Airports=KBOS,EHAM,KPVD,\nNav=BOS,PVD,\n");
  Seed("settings_text", "loading", "Aircraft=N123A\r\nPilot=170.0\r\nFuel=Full\r\n");
  Seed("settings_text", "prefs",
       "Preferences:\x05\x00\x00\x00\nJetWeight=6.7\nView:\x02\x00\x00\x00\n");

  // The texts cover signs, exponents, trailing units, colon-separated parts, hemisphere letters, a
  // hexadecimal form, "nan" and a number too large for a double.
  for (const char* text : {"123.5", "-1e5", "  +42 kg", "45:30:15 N", "12.5W", "122:10.25 E",
                           "0x10", "nan", "1e400"}) {
    // The file name comes from std::hash, whose values depend on the standard library, so names
    // can differ between platforms for the same texts.
    Seed("number_text", std::string("n") + std::to_string(std::hash<std::string>{}(text) % 100000),
         text);
  }

  // Gathers the four files into one input, with a line holding only "#" between them; csv_reader
  // gets each file by itself.
  std::string all;
  for (const char* name :
       {"airports.csv", "runways.csv", "airport-frequencies.csv", "navaids.csv"}) {
    const std::string text = ReadText(JoinPath(sample, name));
    Seed("csv_reader", name, text);
    if (!all.empty()) all += "\n#\n";
    all += text;
  }
  Seed("ourairports_import", "sample", all);

  OurAirportsOptions options;
  options.folder = sample;
  options.description = "Sample data, not for navigation";
  NavFileContent content;
  ImportSummary summary;
  std::vector<uint8_t> nav;
  Status st = ImportOurAirports(options, &content, &summary);
  // The build runs only after a successful import, so st keeps the first failure and its message.
  if (st) st = BuildNavFile(content, &nav);
  if (!st) {
    std::fprintf(stderr, "%s\n", st.message.c_str());
    // Only the airport file seed is lost here; the seeds written above stay in place.
    return 1;
  }
  Seed("airport_file", "sample.nav", nav);
  return g_ok ? 0 : 1;
}
