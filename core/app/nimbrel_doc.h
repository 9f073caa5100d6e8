#pragma once
#include <string>
#include <vector>

#include "core/app/app_settings.h"
#include "core/app/data_paths.h"
#include "core/app/settings_store.h"
#include "core/times/flight_times.h"

// A message for the user raised while the document works (shown by the UI after the call).
struct UserMessage {
  enum class Icon { Information, Exclamation, Error };
  Icon icon = Icon::Information;
  std::string text;
  bool operator==(const UserMessage&) const = default;
};

// The single document: owner of all shared data for the whole run.
class CNimbrelDoc {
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

  const std::string& airport_path() const { return airport_path_; }
  std::vector<std::string>& recent_airports() { return recent_airports_; }
  std::vector<std::string>& recent_navaids() { return recent_navaids_; }

  FlightTimes& flight_times() { return flight_times_; }
  const FlightTimes& flight_times() const { return flight_times_; }

  int current_type_id() const { return current_type_id_; }
  void set_current_type_id(int id) { current_type_id_ = id; }

 private:
  void Report(UserMessage::Icon icon, std::string text);

  SettingsStore& store_;
  AppSettings settings_;
  DataPaths paths_;
  std::string airport_path_;
  std::vector<std::string> recent_airports_;
  std::vector<std::string> recent_navaids_;
  FlightTimes flight_times_;
  int current_type_id_ = 0;
  std::vector<UserMessage> messages_;
};
