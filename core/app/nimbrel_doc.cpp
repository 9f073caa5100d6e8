/*
 * Holds the program's shared data, loads it at start and writes changes back to the data folder.
 * OnNewDocument runs the loaders, and their troubles are queued by Report until TakeMessages hands
 * them over, so a bad file does not stop the start. Edits of the aircraft database change memory
 * first, then write the file, and then pass through Changed, which raises the revision and calls
 * the watchers. Flight times are instead compared with copies of what was last saved and last
 * tried, so that KeepFlightTimes can be called repeatedly without needless writes.
 */
#include "core/app/nimbrel_doc.h"

#include <filesystem>

#include "core/aircraft/aircraft_db_file.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/base/file_io.h"
#include "core/base/key_value_text.h"
#include "core/base/settings_keys.h"
#include "core/times/flight_file.h"

// Members are initialised in the order the class declares them, so paths_ is ready before
// track_log_ uses it. The parameter has been moved from by then, which is why paths_ is read
// instead.
CNimbrelDoc::CNimbrelDoc(SettingsStore& store, const AppSettings& settings, DataPaths paths)
    : store_(store),
      settings_(settings),
      paths_(std::move(paths)),
      nav_data_(store),
      track_log_(paths_.DataFile(kTracksFolderName)) {
  timers_ = LoadCountTimers(store_);
}

bool CNimbrelDoc::OnNewDocument() {
  LoadAircraftDatabase();
  LoadFuelPolicies();
  LoadAirportFile();
  waypoints_.SetPaths(paths_.DataFile("waypoints.db"), paths_.ProgramFile("waypoints.db"));
  const Status waypoints = waypoints_.LoadWaypoints();
  if (!waypoints) Report(UserMessage::Icon::Error, waypoints.message);
  LoadChecklists();
  LoadFlightTimes();
  CloseCutTracks();
  return true;
}

void CNimbrelDoc::CloseCutTracks() {
  std::vector<std::string> errors;
  const std::string folder = paths_.DataFile(kTracksFolderName);
  // The leading :: selects the free function; inside this class the plain name would find the
  // member, which takes no arguments. The call has finished filling `errors` before the first
  // message is queued.
  for (const std::string& name : ::CloseCutTracks(folder, &errors)) {
    Report(UserMessage::Icon::Information,
           "The track log " + name +
               " ended when the program did, in flight; it has been closed "
               "after its last whole point.");
  }
  for (const std::string& error : errors) Report(UserMessage::Icon::Error, error);
}

bool CNimbrelDoc::InstallShippedChecklists(const std::string& path) {
  for (const std::string& shipped : {paths_.ProgramFile(kChecklistFileName),
                                     JoinPath(paths_.shared_folder, kChecklistFileName)}) {
    const FileBytes bytes = ReadWholeFile(shipped);
    // The program folder comes before the shared folder, and a candidate that cannot be read or
    // written just passes the turn to the next one. Success writes over whatever `path` held, so
    // callers must first make sure that nothing there is still needed.
    if (bytes.ok && WriteFileAtomic(path, bytes.bytes).ok) return true;
  }
  return false;
}

void CNimbrelDoc::LoadFlightTimes() {
  const std::string path = paths_.DataFile(kFlightFileName);
  const FlightFileRead read = ReadFlightFile(path);
  switch (read.kind) {
    case FlightFileRead::Kind::Ok:
      // All three copies start equal, so KeepFlightTimes writes nothing until the times are
      // edited.
      flight_times_ = flight_times_on_disk_ = flight_times_tried_ = read.times;
      break;
    case FlightFileRead::Kind::Missing:
      break;
    case FlightFileRead::Kind::Unreadable: {
      // Kept aside: the next save must not destroy what the file may still hold.
      const std::string kept = KeepDamagedFile(path);
      std::string text = "The flight times in " + path + " cannot be read (" + read.message +
                         "); the Times view starts empty.";
      if (!kept.empty()) text += "\nThe file was kept as " + kept + ".";
      Report(UserMessage::Icon::Error, text);
      break;
    }
  }
}

Status CNimbrelDoc::KeepFlightTimes(bool retry) {
  // Also covers times edited back to the saved ones after a failed save: nothing is left to write,
  // so the old error is dropped.
  if (flight_times_ == flight_times_on_disk_) {
    flight_times_save_error_.clear();
    return Status::Ok();
  }
  // For example, when saving times A has failed, a call with `retry` false returns the stored
  // message without touching the disk. Editing A into B, or passing `retry` true, leads to a new
  // write.
  if (!retry && flight_times_ == flight_times_tried_ && !flight_times_save_error_.empty()) {
    return Status::Fail(flight_times_save_error_);
  }
  // Noted before the write, so that a failure is tied to exactly these times.
  // flight_times_on_disk_ moves on only after a success, which keeps unsaved times recognisable as
  // different.
  flight_times_tried_ = flight_times_;
  const Status saved = WriteFlightFile(paths_.DataFile(kFlightFileName), flight_times_);
  if (saved) {
    flight_times_on_disk_ = flight_times_;
    flight_times_save_error_.clear();
  } else {
    flight_times_save_error_ = saved.message;
  }
  return saved;
}

void CNimbrelDoc::LoadChecklists() {
  const std::string path = paths_.DataFile(kChecklistFileName);
  // A first start gets the shipped sample checklists, as an installer would put them there.
  if (!FileExists(path)) InstallShippedChecklists(path);
  bool refused = false;
  const Status loaded = checklists_.Load(path, &refused);
  if (loaded) return;
  std::string text = loaded.message;
  if (refused) {
    // A file that was read but refused is kept aside, as a damaged aircraft.db is, so that the
    // next save cannot destroy what it still holds; the samples stand in, as on a first start.
    const std::string kept = KeepDamagedFile(path);
    // The samples overwrite `path`, so they are installed only once the refused file has been kept
    // under another name. The load runs only if the install succeeded, and the message claims the
    // samples only if both did.
    if (!kept.empty()) {
      text += "\nThe file was kept as " + kept;
      text += InstallShippedChecklists(path) && checklists_.Load(path)
                  ? "; the sample checklists are in use."
                  : ".";
    }
  }
  Report(UserMessage::Icon::Error, text);
}

Status CNimbrelDoc::SaveChecklists() {
  return checklists_.Save(paths_.DataFile(kChecklistFileName));
}

void CNimbrelDoc::LoadAircraftDatabase() {
  // The samples go in first, so every outcome but Ok leaves them in use, with aircraft_db_source_
  // still empty.
  aircraft_db_ = MakeSampleDatabase();
  AircraftDbRead read = LoadAircraftDb(paths_.data_folder, paths_.program_folder);
  switch (read.kind) {
    case AircraftDbReadKind::Ok: {
      aircraft_db_ = std::move(read.database);
      aircraft_db_source_ = read.path;
      if (read.was_version5) {
        // A version 5 file is saved again at once. SaveAircraftDb is called directly, not through
        // Changed, since loading is not an edit: the revision stays put and no watcher is called.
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
      const std::string kept = KeepDamagedFile(read.path);
      std::string text = read.message;
      if (!kept.empty())
        text += "\nThe file was kept as " + kept + "; the sample aircraft are in use.";
      Report(UserMessage::Icon::Error, text);
      break;
    }
  }
}

void CNimbrelDoc::LoadFuelPolicies() {
  const std::string path = paths_.DataFile(kFuelPolicyFileName);
  const FuelPolicyRead read = ReadFuelPolicyFile(path);
  if (read.kind == FuelPolicyRead::Kind::Ok) fuel_policies_ = read.table;
  // Every kind but Damaged ends here without a message; unless the read was Ok, the table keeps
  // its defaults.
  if (read.kind != FuelPolicyRead::Kind::Damaged) return;
  // Kept aside: the next save must not destroy what the file may still hold.
  const std::string kept = KeepDamagedFile(path);
  std::string text = "The fuel plan settings in " + path + " cannot be read (" + read.message +
                     "); every type has the default settings.";
  if (!kept.empty()) text += "\nThe file was kept as " + kept + ".";
  Report(UserMessage::Icon::Error, text);
}

Status CNimbrelDoc::SetFuelPolicy(const TypeFuelPolicy& policy) {
  const Status valid = ValidateFuelPolicy(policy);
  if (!valid) return valid;
  // A policy that fails validation never reaches the table. A valid one is set before the write,
  // so it stays in force for this run even if the returned status reports a failed save.
  fuel_policies_.Set(policy);
  return WriteFuelPolicyFile(paths_.DataFile(kFuelPolicyFileName), fuel_policies_);
}

void CNimbrelDoc::LoadAirportFile() {
  const std::string chosen = store_.GetString(keys::kAirportFile, "");
  std::string path = chosen.empty() ? paths_.default_airport_file : chosen;
  // A new user without an airport file gets the shipped sample rather than an error; a file the
  // user chose that has gone missing is still reported.
  if (chosen.empty() && !FileExists(path)) {
    for (const std::string& shipped : {paths_.ProgramFile(kSampleAirportFileName),
                                       JoinPath(paths_.shared_folder, kSampleAirportFileName)}) {
      if (FileExists(shipped)) {
        // The sample's path is not written to the setting, so the next start looks for the default
        // file again and uses it once it exists.
        path = shipped;
        break;
      }
    }
  }
  const Status opened = OpenAirportFile(path);
  if (!opened) Report(UserMessage::Icon::Error, opened.message);
}

Status CNimbrelDoc::OpenAirportFile(const std::string& path) {
  // Set before the load, so airport_path() names the file that was tried even when it fails to
  // open.
  airport_path_ = path;
  return nav_data_.OpenAirportFile(path);
}

Status CNimbrelDoc::SelectAirportFile(const std::string& path) {
  std::error_code error;
  // An absolute path keeps the stored setting independent of the working directory. The error_code
  // overload does not throw for a path it cannot resolve; the path is then used as given.
  std::filesystem::path full = std::filesystem::absolute(path, error);
  if (error) full = path;
  // Removes "." and ".." by text alone: "/data/a/../b" becomes "/data/b".
  const std::string chosen = full.lexically_normal().string();
  const Status opened = nav_data_.SwitchAirportFile(chosen);
  if (!opened) return opened;
  airport_path_ = chosen;
  store_.SetString(keys::kAirportFile, chosen);
  return opened;
}

bool CNimbrelDoc::airport_is_sample() const {
  // Only the file name is compared, so the sample is recognised in the program folder and the
  // shared folder alike.
  return std::filesystem::path(airport_path_).filename() == kSampleAirportFileName;
}

Status CNimbrelDoc::SaveAircraftDb() {
  return ::SaveAircraftDb(AircraftDbPath(paths_.data_folder), aircraft_db_);
}

Status CNimbrelDoc::SaveIfChanged(bool changed) {
  // With no change there is no write, no new revision and no call to watchers. Otherwise the save
  // is attempted first, and watchers are told even if it fails, because the database in memory has
  // changed.
  return changed ? Changed(SaveAircraftDb()) : Status::Ok();
}

Status CNimbrelDoc::Changed(Status status) {
  ++aircraft_db_revision_;
  // A copy: a watcher may unwatch (or another watch) while being told.
  const auto watchers = aircraft_db_watchers_;
  for (const auto& [handle, changed] : watchers) {
    // A watcher removed by an earlier callback in this round is skipped, and one added during the
    // round waits for the next change.
    if (aircraft_db_watchers_.count(handle)) changed();
  }
  return status;
}

int CNimbrelDoc::WatchAircraftDb(std::function<void()> changed) {
  // Handles count up from 1 and are not reused after UnwatchAircraftDb, so an old handle cannot
  // remove a newer watcher.
  const int handle = next_watch_handle_++;
  aircraft_db_watchers_[handle] = std::move(changed);
  return handle;
}

void CNimbrelDoc::UnwatchAircraftDb(int handle) { aircraft_db_watchers_.erase(handle); }

Status CNimbrelDoc::AddType(AircraftType type, int32_t* new_id) {
  const int32_t id = aircraft_db_.AddType(std::move(type));
  if (new_id) *new_id = id;
  // An id of 0 means that nothing was added, so the file and the watchers are left alone; `new_id`
  // has already received the 0. After a successful add, a failed save still leaves the type in
  // memory.
  if (id == 0) return Status::Fail(kNoMoreTypesMessage);
  return Changed(SaveAircraftDb());
}

Status CNimbrelDoc::AddAircraft(Aircraft aircraft, int32_t* new_id) {
  const int32_t id = aircraft_db_.AddAircraft(std::move(aircraft));
  if (new_id) *new_id = id;
  if (id == 0) return Status::Fail(kNoMoreAircraftMessage);
  return Changed(SaveAircraftDb());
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
  // Swapping with an empty list hands over the messages in the order they were raised and clears
  // the queue in one step.
  out.swap(messages_);
  return out;
}

void CNimbrelDoc::Report(UserMessage::Icon icon, std::string text) {
  messages_.push_back({icon, std::move(text)});
}
