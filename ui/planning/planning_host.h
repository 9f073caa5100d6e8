#pragma once
#include "core/aircraft/aircraft_document.h"
#include "core/base/data_paths.h"
#include "ui/navdata/nav_host.h"

// What the planning screens need from the application: the airports and waypoints, the aircraft
// database and the data folders.
class PlanningHost : public virtual NavHost {
 public:
  virtual AircraftDocument& aircraft() = 0;
  virtual const DataPaths& paths() const = 0;

 protected:
  ~PlanningHost() = default;
};
