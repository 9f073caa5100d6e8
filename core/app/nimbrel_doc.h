#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/aircraft/aircraft_database.h"
#include "core/aircraft/aircraft_document.h"
#include "core/aircraft/graph_options.h"
#include "core/base/app_settings.h"
#include "core/base/data_paths.h"
#include "core/base/settings_store.h"
#include "core/base/status.h"
#include "core/checklists/checklist_store.h"
#include "core/gps/gps_fix.h"
#include "core/gps/track_log.h"
#include "core/navdata/nav_data.h"
#include "core/navdata/waypoint_store.h"
#include "core/planning/location_lookup.h"
#include "core/times/count_timer.h"
#include "core/times/flight_times.h"

// The single document: owner of all shared data for the whole run.
class CNimbrelDoc final : public AircraftDocument {
 public:
  CNimbrelDoc(SettingsStore& store, const AppSettings& settings, DataPaths paths);

  // Builds the sample data and loads every data file in order; returns false to end the program.
  bool OnNewDocument();

  // Messages raised so far and not yet shown; taking them clears the list.
  std::vector<UserMessage> TakeMessages();

  SettingsStore& store() { return store_; }
  const AppSettings& settings() const { return settings_; }
  AppSettings& settings() { return settings_; }
  const DataPaths& paths() const { return paths_; }

  // The aircraft database (AircraftDocument).
  const AircraftDatabase& aircraft_db() const override { return aircraft_db_; }
  Status AddType(AircraftType type, int32_t* new_id = nullptr) override;
  Status AddAircraft(Aircraft aircraft, int32_t* new_id = nullptr) override;
  Status ReplaceType(AircraftType type) override;
  Status ReplaceAircraft(const Aircraft& aircraft) override;
  Status DeleteType(int32_t id) override;
  Status DeleteAircraft(int32_t id) override;
  // Writes aircraft.db to the data folder.
  Status SaveAircraftDb();
  int WatchAircraftDb(std::function<void()> changed) override;
  const FuelPolicyTable& fuel_policies() const override { return fuel_policies_; }
  Status SetFuelPolicy(const TypeFuelPolicy& policy) override;
  void UnwatchAircraftDb(int handle) override;
  // Counts the changes of the database since the document was made.
  uint64_t aircraft_db_revision() const { return aircraft_db_revision_; }
  // The file aircraft.db was read from ("" when the sample data is in use).
  const std::string& aircraft_db_source() const { return aircraft_db_source_; }

  // The airport file in use (the setting "AirportFile", the default file, or the shipped
  // sample when no file was chosen and the default file does not exist).
  const std::string& airport_path() const { return airport_path_; }
  // The airport file in use is the shipped sample (not for navigation).
  bool airport_is_sample() const;
  // Opens another airport file and keeps its path (the caller writes "AirportFile").
  Status OpenAirportFile(const std::string& path);
  // The user's choice of another airport file: when it loads, its absolute path becomes the
  // airport path and is written to "AirportFile". A file that fails to load leaves the file in
  // use loaded and the path and setting as they were; the status carries the message.
  Status SelectAirportFile(const std::string& path);
  NavData& nav_data() { return nav_data_; }
  const NavData& nav_data() const { return nav_data_; }

  WaypointStore& waypoints() { return waypoints_; }
  // Identifier lookups over the airport file and the user waypoints.
  LocationLookup location_lookup() { return LocationLookup(nav_data_, waypoints_.waypoints()); }
  const WaypointStore& waypoints() const { return waypoints_; }

  FlightTimes& flight_times() { return flight_times_; }
  const FlightTimes& flight_times() const { return flight_times_; }
  // The flight times are kept in flight.txt in the data folder (core/times/flight_file.h) and
  // read back at start. Saves them when they differ from what the file holds; without `retry`
  // nothing is tried again for times whose save already failed. A failure is returned and kept
  // until a save succeeds.
  Status KeepFlightTimes(bool retry = true);
  // Why the times shown are not on disk; "" when they are.
  const std::string& flight_times_save_error() const { return flight_times_save_error_; }
  // The checklists of checklist.db in the data folder.
  ChecklistStore& checklists() { return checklists_; }
  const ChecklistStore& checklists() const { return checklists_; }
  Status SaveChecklists();

  // The GPS receiver's latest values (all 0 while the link is not running).
  GpsFix& gps_fix() { return gps_fix_; }
  const GpsFix& gps_fix() const { return gps_fix_; }
  // The track log of the flight under way, in the data folder's Tracks folder.
  TrackLog& track_log() { return track_log_; }

  // The four timers, read from the settings at construction.
  CountTimers& timers() { return timers_; }
  const CountTimers& timers() const { return timers_; }

  // Which places draw the lateral graph (the graph option bits are settings().graph_options).
  LateralSwitches& lateral_switches() { return lateral_switches_; }

  int current_type_id() const override { return current_type_id_; }
  void set_current_type_id(int id) override { current_type_id_ = id; }

 private:
  void Report(UserMessage::Icon icon, std::string text);
  void LoadAircraftDatabase();
  void LoadFuelPolicies();
  void LoadAirportFile();
  void LoadChecklists();
  // Copies the shipped sample checklists to `path`; false when none could be copied.
  bool InstallShippedChecklists(const std::string& path);
  void LoadFlightTimes();
  // Closes the track files that the program left open when it ended in flight.
  void CloseCutTracks();
  Status SaveIfChanged(bool changed);
  // Counts a change of the database and tells the watchers; returns `status`.
  Status Changed(Status status);

  SettingsStore& store_;
  AppSettings settings_;
  DataPaths paths_;
  AircraftDatabase aircraft_db_;
  std::string aircraft_db_source_;
  FuelPolicyTable fuel_policies_;
  uint64_t aircraft_db_revision_ = 0;
  int next_watch_handle_ = 1;
  std::map<int, std::function<void()>> aircraft_db_watchers_;
  std::string airport_path_;
  NavData nav_data_;
  WaypointStore waypoints_;
  FlightTimes flight_times_;
  FlightTimes flight_times_on_disk_;  // what flight.txt holds (nothing while it is missing)
  FlightTimes flight_times_tried_;    // the last times a save was tried for
  std::string flight_times_save_error_;
  CountTimers timers_;
  GpsFix gps_fix_;
  TrackLog track_log_;
  ChecklistStore checklists_;
  int current_type_id_ = 0;
  LateralSwitches lateral_switches_;
  std::vector<UserMessage> messages_;
};
