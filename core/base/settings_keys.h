#pragma once
#include <cstdint>

// Every settings key of the section "Settings", spelled once, with its default.
namespace keys {

inline constexpr const char* kJetWeight = "JetWeight";      // "%.2f" text; absent gives 7.0
inline constexpr const char* kAvGasWeight = "AvGasWeight";  // "%.2f" text; absent gives 6.01
inline constexpr const char* kTimeZone = "TimeZone";        // minutes, 0 = system zone
inline constexpr const char* kPreferences = "Preferences";  // bit set, see PreferenceBits
inline constexpr const char* kGraphOptions = "GraphOptions";
inline constexpr const char* kTakeoffGS = "TakeoffGS";
inline constexpr const char* kGPSPort = "GPSPort";
inline constexpr const char* kGPSSource = "GPSSource";  // 0 a serial port, 1 the gpsd service
inline constexpr const char* kGPSDHost = "GPSDHost";    // gpsd's host name
inline constexpr const char* kGPSDPort = "GPSDPort";    // gpsd's TCP port
// The stable numbers given to serial receivers: "number=identity" entries joined by ";".
inline constexpr const char* kGPSPortNumbers = "GPSPortNumbers";
// Serial devices the system does not list (a Bluetooth rfcomm link, a simulator's pty): their
// paths joined by ";"; each one that exists is offered with the ports found.
inline constexpr const char* kGPSDevices = "GPSDevices";
inline constexpr const char* kView = "View";
inline constexpr const char* kVersion = "Version";
inline constexpr const char* kAirports = "Airports";
inline constexpr const char* kNav = "Nav";
inline constexpr const char* kAirportFile = "AirportFile";           // empty = the default file
inline constexpr const char* kWaypointSeconds = "Waypoint.Seconds";  // "Yes", "No" or empty
inline constexpr const char* kAirportSearch = "AirportSearch";  // last text that found airports
inline constexpr const char* kWindowSize = "WindowSize";  // "WxH" logical pixels, saved at exit
inline constexpr const char* kNightMode = "NightMode";    // 1 the dim night look, else the day look
// Time zones view: "TimeZone0", "TimeZone1" ..., each "name=%i" of the signed zone id; the list
// ends at the first empty or missing key (none: the four default locations).
inline constexpr const char* kTimeZoneFormat = "TimeZone%i";

// Planning view, strings, default empty: the texts of its fields.
inline constexpr const char* kPlanAircraft = "Plan.Aircraft";
inline constexpr const char* kPlanTAS = "Plan.TAS";
inline constexpr const char* kPlanRoute = "Plan.Route";
inline constexpr const char* kPlanWindDir = "Plan.WindDir";  // "-" first when "Mag" is checked
inline constexpr const char* kPlanWindSpeed = "Plan.WindSpeed";

// "Heading && Time" calculator, strings: the texts of its fields (an absent or empty value keeps
// the field's initial text).
inline constexpr const char* kTrackTrack = "Track.Track";
inline constexpr const char* kTrackDistance = "Track.Distance";
inline constexpr const char* kTrackTAS = "Track.TAS";
inline constexpr const char* kTrackVar = "Track.Var";
inline constexpr const char* kTrackWindDir = "Track.WindDir";
inline constexpr const char* kTrackWindSpeed = "Track.WindSpeed";
inline constexpr const char* kTrackEast = "Track.East";  // "Yes" or "No"; only "Yes" checks
inline constexpr const char* kTrackTime = "Track.Time";  // departure "hh:mm"

// "Fuel Quantity" calculator, strings: the selected items' texts (absent, empty or unknown
// selects the first item).
inline constexpr const char* kFuelUnits = "Fuel units";
inline constexpr const char* kFuelType = "Fuel type";
inline constexpr const char* kFuelResult = "Fuel result";

// "Sun Rise - Sun Set" calculator, written on OK.
inline constexpr const char* kSunTimesLocation = "SunTimes.Location";  // 0 airport, 1, 2; def 0
inline constexpr const char* kSunTimesLat = "SunTimes.Lat";            // field text then "S" or "N"
inline constexpr const char* kSunTimesLon = "SunTimes.Lon";            // field text then "E" or "W"
inline constexpr const char* kSunTimesZone = "SunTimes.Zone";          // UTC offset text, hours

inline constexpr double kDefaultJetDensity = 7.0;
inline constexpr double kDefaultAvGasDensity = 6.01;
inline constexpr int32_t kDefaultTimeZone = 0;
inline constexpr int32_t kDefaultPreferences = 0;
inline constexpr int32_t kDefaultGraphOptions = -1;
inline constexpr int32_t kDefaultTakeoffGS = 0;
inline constexpr int32_t kDefaultGPSPort = 0;
inline constexpr int32_t kDefaultNightMode = 0;
inline constexpr int32_t kDefaultGPSSource = 0;
inline constexpr const char* kDefaultGPSDHost = "localhost";
inline constexpr int32_t kDefaultGPSDPort = 2947;

}  // namespace keys
