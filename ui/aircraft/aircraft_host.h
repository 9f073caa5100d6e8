#pragma once
#include "core/aircraft/aircraft_document.h"
#include "core/aircraft/graph_options.h"
#include "core/base/data_paths.h"
#include "ui/base/app_host.h"

// What the weight and balance screens need from the application: the aircraft database, the
// lateral graph switches and the data folders.
class AircraftHost : public virtual AppHost {
 public:
  virtual AircraftDocument& aircraft() = 0;
  // Which places draw the lateral graph (the graph option bits are settings().graph_options).
  virtual LateralSwitches& lateral_switches() = 0;
  virtual const DataPaths& paths() const = 0;

 protected:
  ~AircraftHost() = default;
};
