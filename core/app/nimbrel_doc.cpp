#include "core/app/nimbrel_doc.h"

#include <filesystem>

#include "core/aircraft/aircraft_db_file.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/app/key_value_text.h"
#include "core/app/settings_keys.h"

CNimbrelDoc::CNimbrelDoc(SettingsStore& store, const AppSettings& settings, DataPaths paths)
    : store_(store), settings_(settings), paths_(std::move(paths)) {
  recent_airports_ = ParseRecentList(store_.GetString(keys::kAirports, ""));
  recent_navaids_ = ParseRecentList(store_.GetString(keys::kNav, ""));
}

bool CNimbrelDoc::OnNewDocument() {
  LoadAircraftDatabase();
  airport_path_ = store_.GetString(keys::kAirportFile, "");
  if (airport_path_.empty()) airport_path_ = paths_.default_airport_file;
  return true;
}

void CNimbrelDoc::LoadAircraftDatabase() {
  aircraft_db_ = MakeSampleDatabase();
  AircraftDbRead read = LoadAircraftDb(paths_.data_folder, paths_.program_folder);
  switch (read.kind) {
    case AircraftDbReadKind::Ok: {
      aircraft_db_ = std::move(read.database);
      aircraft_db_source_ = read.path;
      if (read.was_version5) {
        const Status saved = SaveAircraftDb();
        if (!saved) Report(UserMessage::Icon::Error, saved.message);
      }
      break;
    }
    case AircraftDbReadKind::Missing:
      break;
    case AircraftDbReadKind::WrongVersion:
      Report(UserMessage::Icon::Error, read.message);
      break;
    case AircraftDbReadKind::Damaged: {
      // Keep the damaged file aside so that the next save cannot destroy what it still holds.
      std::error_code ec;
      const std::string kept = read.path + ".damaged";
      std::filesystem::rename(read.path, kept, ec);
      std::string text = read.message;
      if (!ec) text += "\nThe file was kept as " + kept + "; the sample aircraft are in use.";
      Report(UserMessage::Icon::Error, text);
      break;
    }
  }
}

Status CNimbrelDoc::SaveAircraftDb() {
  return ::SaveAircraftDb(AircraftDbPath(paths_.data_folder), aircraft_db_);
}

Status CNimbrelDoc::SaveIfChanged(bool changed) { return changed ? SaveAircraftDb() : Status::Ok(); }

Status CNimbrelDoc::AddType(AircraftType type, int32_t* new_id) {
  const int32_t id = aircraft_db_.AddType(std::move(type));
  if (new_id) *new_id = id;
  return SaveAircraftDb();
}

Status CNimbrelDoc::AddAircraft(Aircraft aircraft, int32_t* new_id) {
  const int32_t id = aircraft_db_.AddAircraft(std::move(aircraft));
  if (new_id) *new_id = id;
  return SaveAircraftDb();
}

Status CNimbrelDoc::ReplaceType(AircraftType type) {
  return SaveIfChanged(aircraft_db_.ReplaceType(std::move(type), ModifiedTimeNow()));
}

Status CNimbrelDoc::ReplaceAircraft(const Aircraft& aircraft) {
  return SaveIfChanged(aircraft_db_.ReplaceAircraft(aircraft));
}

Status CNimbrelDoc::DeleteType(int32_t id) { return SaveIfChanged(aircraft_db_.DeleteType(id)); }

Status CNimbrelDoc::DeleteAircraft(int32_t id) {
  return SaveIfChanged(aircraft_db_.DeleteAircraft(id));
}

std::vector<UserMessage> CNimbrelDoc::TakeMessages() {
  std::vector<UserMessage> out;
  out.swap(messages_);
  return out;
}

void CNimbrelDoc::Report(UserMessage::Icon icon, std::string text) {
  messages_.push_back({icon, std::move(text)});
}
