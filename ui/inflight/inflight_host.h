#pragma once
#include "ui/gps/gps_host.h"
#include "ui/navdata/nav_host.h"

// What the in-flight screens need from the application: the airports and waypoints, and the
// receiver's fix.
class InflightHost : public virtual NavHost, public virtual GpsHost {
 protected:
  ~InflightHost() = default;
};
