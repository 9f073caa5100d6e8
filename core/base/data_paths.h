#pragma once
#include <string>

// The sample airport file shipped with the program.
inline constexpr const char* kSampleAirportFileName = "sample.nav";
inline constexpr const char* kChecklistFileName = "checklist.db";

// Where the program's files live.
struct DataPaths {
  std::string data_folder;     // aircraft.db, waypoints.db, checklist.db, weight.txt
  std::string program_folder;  // the executable's folder: read-only fallbacks
  std::string shared_folder;   // <prefix>/share/nimbrel: files shipped with an installed program
  std::string default_airport_file;  // used when "AirportFile" is empty

  std::string DataFile(const std::string& name) const;
  std::string ProgramFile(const std::string& name) const;
  // The data folder's file, or the program folder's when the data folder has none.
  std::string DataOrProgramFile(const std::string& name) const;
  // The folder above the data folder (<Documents>/Harvelt/), where plans and loadings are
  // proposed; ends with a separator.
  std::string UserFolder() const;
};
