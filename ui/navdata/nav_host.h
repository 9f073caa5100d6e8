#pragma once
#include <string>

#include "core/navdata/nav_data.h"
#include "core/navdata/waypoint_store.h"
#include "ui/base/app_host.h"

// What the airport and waypoint screens need from the application: the airport file in use and
// the user waypoints.
class NavHost : public virtual AppHost {
 public:
  virtual NavData& nav_data() = 0;
  virtual WaypointStore& waypoints() = 0;
  // The airport file in use, and whether it is the shipped sample (not for navigation).
  virtual const std::string& airport_path() const = 0;
  virtual bool airport_is_sample() const = 0;

 protected:
  ~NavHost() = default;
};
