#pragma once
#include <functional>

#include "core/base/data_paths.h"
#include "core/base/status.h"
#include "core/times/count_timer.h"
#include "core/times/flight_times.h"
#include "ui/gps/gps_host.h"

class CTimerAlarm;
class QObject;

// What the Times screens need from the application: the four timers, their alarm and tick, the
// flight times and their file, and the GPS (for the automatic times).
class TimesHost : public virtual GpsHost {
 public:
  virtual CountTimers& timers() = 0;
  virtual FlightTimes& flight_times() = 0;
  // Saves the flight times when they differ from what their file holds; a failure is returned.
  virtual Status KeepFlightTimes() = 0;
  // The data folders (the logbook lives in the data folder).
  virtual const DataPaths& paths() const = 0;
  // The timers' sounds; nullptr without the main window.
  virtual CTimerAlarm* timer_alarm() = 0;
  // Whether alerting timers show their flash colour at this tick (never without the main window).
  virtual bool TimerFlashOn() const = 0;
  // Runs `refresh` while `receiver` lives whenever a count-down timer passes zero and stops.
  virtual void OnTimerStoppedItself(QObject* receiver, std::function<void()> refresh) = 0;

 protected:
  ~TimesHost() = default;
};
