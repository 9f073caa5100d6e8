#pragma once
#include <QString>
#include <cstdint>

#include "core/gps/gps_fix.h"
#include "ui/base/app_host.h"

class CGpsLink;
struct GpsEndpoint;

// What the GPS screens need from the application: the receiver's link and latest values, the
// system clock, and the notice of a lost receiver.
class GpsHost : public virtual AppHost {
 public:
  // The receiver's latest values (all 0 while the link is not running).
  virtual GpsFix& gps_fix() = 0;
  virtual CGpsLink& gps_link() = 0;
  // Sets the system's UTC clock: "" or the system's reason.
  virtual QString SetSystemUtc(int64_t utc_seconds) = 0;
  // The pilot has seen the notice of a lost receiver: it goes.
  virtual void AcknowledgeGpsNotice() = 0;
  // The receiver log given with --gps-replay, offered as a source beside the ports; null
  // without one.
  virtual const GpsEndpoint* gps_replay() const { return nullptr; }

 protected:
  ~GpsHost() = default;
};
