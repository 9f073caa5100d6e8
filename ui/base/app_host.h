#pragma once
#include <cstdint>
#include <ctime>

#include "core/base/app_settings.h"
#include "core/base/settings_store.h"

class QWidget;

// What every view and dialog needs from the application above it. The application implements
// this and the narrower hosts of the subsystem folders; a view sees only the host it is given.
class AppHost {
 public:
  // The settings store and the settings held in memory for the whole run.
  virtual SettingsStore& store() = 0;
  virtual AppSettings& settings() = 0;
  // The main window; nullptr while there is none (a view or dialog made on its own).
  virtual QWidget* main_window() = 0;
  // Shows the view of a menu command in the main window (nothing without one).
  virtual void SwitchView(int command) = 0;
  // UTC seconds now, from the main window's clock (the system clock without one).
  virtual int64_t UtcNow() const = 0;
  // Monotonic milliseconds now, from the main window's clock (the steady clock without one).
  virtual int64_t MonotonicNow() const = 0;
  // UTC to the user's local time (custom offset, or the system zone when it is 0).
  virtual std::tm ToLocalTime(const std::tm& utc) const = 0;

 protected:
  ~AppHost() = default;
};
