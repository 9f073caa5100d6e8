#pragma once
#include "core/aircraft/aircraft_document.h"
#include "core/base/data_paths.h"
#include <cstdint>
#include <optional>

#include "ui/gps/gps_host.h"
#include "ui/navdata/nav_host.h"

// What the planning screens need from the application: the airports and waypoints, the aircraft
// database, the data folders, and for the active leg the receiver's fix and the takeoff time.
class PlanningHost : public virtual NavHost, public virtual GpsHost {
 public:
  // The recorded takeoff (UTC seconds), if any.
  virtual std::optional<int64_t> recorded_takeoff() const = 0;
  virtual AircraftDocument& aircraft() = 0;
  virtual const DataPaths& paths() const = 0;

 protected:
  ~PlanningHost() = default;
};
