#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/aircraft/aircraft_database.h"
#include "core/base/status.h"
#include "core/planning/plan_fields.h"

// Flight plan files (".fp"): five key=value lines ended by CR LF, Windows-1252 on disk:
//   Aircraft=<type name>  TAS=<text>  Route=<text>  WindDir=[-]<text>  WindSpeed=<text>
// Reading takes each value from after the first "Key=" up to the next CR (empty when the key or
// the CR is missing).

inline constexpr const char* kPlanFileFilter = "Flight Plan Files|*.fp||";
inline constexpr const char* kPlanFileExtension = ".fp";
inline constexpr const char* kPlanFileInitialName = "Plan";
inline constexpr const char* kUnableToOpenPlanMessage = "Error, Unable to open file.\n";
inline constexpr const char* kUnknownPlanAircraftMessage =
    "Unknown aircraft type in flight plan.\n";
// Files above this size are not flight plans and are refused unread.
inline constexpr uintmax_t kMaxPlanFileBytes = 1 << 20;

// The file's text (UTF-8). A carriage return or line feed inside a value becomes a space, so each
// value stays on its line.
std::string FlightPlanText(const PlanFields& fields);
PlanFields ParseFlightPlanText(std::string_view text);

// The bytes on disk (Windows-1252; characters outside it become "?") and back.
std::string EncodeFlightPlanFile(const PlanFields& fields);
PlanFields DecodeFlightPlanFile(std::string_view bytes);

// Writes the file atomically; a failure keeps any previous file and names the reason.
Status SaveFlightPlanFile(const std::string& path, const PlanFields& fields);

struct FlightPlanOpen {
  // The file could be read: run the computation afterwards, whatever the aircraft type.
  bool read = false;
  // The file names a known type: put `fields` into the view and make `type_id` the plan's type.
  // Otherwise the fields keep their values.
  bool apply = false;
  int32_t type_id = 0;
  PlanFields fields;
  std::optional<UserMessage> message;
};

// Reads a file and looks its aircraft type name up (exact name) in `db`. Failures:
// "Error, Unable to open file.\n" + the system's reason (error icon), and
// "Unknown aircraft type in flight plan.\n" (information icon).
FlightPlanOpen OpenFlightPlanFile(const std::string& path, const AircraftDatabase& db);
