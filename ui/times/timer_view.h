#pragma once
#include <QFont>
#include <array>
#include <cstdint>

#include "core/times/flight_times.h"
#include "core/times/times_display.h"
#include "core/times/times_layout.h"
#include "ui/base/view_base.h"
#include "ui/times/times_host.h"

class CTimeValueBox;
class QLabel;

// The "Times" view: the flight-times log (four event buttons, the two clocks, flight and air
// time), the four timers and, while the GPS link runs or after it was lost, the GPS field: the
// fresh fix's ground speed with its age, or "Searching…" / "No receiver".
class CTimerView : public CView {
  Q_OBJECT
 public:
  explicit CTimerView(TimesHost& app, QWidget* parent = nullptr);

  QMenu* CreateViewMenu(QWidget* parent) override;
  void AddEditMenuItems(QMenu* edit_menu) override;
  void OnTick() override;
  void OnCloseView() override;

  CTimeValueBox* value_box(TimesRole role) const { return values_[role]; }
  QLabel* label(TimesRole role) const { return labels_[role]; }
  QLabel* gps_value() const { return gps_value_; }
  const TimeViewMode& mode() const { return mode_; }
  // The fonts the view chose to fit its screen: the large one of clocks, events and durations,
  // and the bold one of timer values.
  const QFont& large_font() const { return large_font_; }
  const QFont& timer_font() const { return timer_font_; }

  // The GPS field: shown or hidden, and its text ("87 kt · Fix 1 s"); the tick sets both from
  // the link and the fix.
  void SetGpsShown(bool shown);
  void SetGpsText(const QString& text);

  // Opens the Timers dialog on timer `number` (0..3).
  void OpenTimers(int number);
  // Opens the GPS dialog; afterwards the speed shows while the link runs.
  void OpenGps();
  // "Add Flight to Logbook": the completed flight as a row of logbook.csv in the data folder;
  // `quiet` tells only failures (the automatic add at shutdown). False when nothing was added.
  bool AddFlightToLogbook(bool quiet = false);

 protected:
  // The record and reset operations.
  virtual void RecordStartup() { TapEvent(FlightEvent::Startup); }
  virtual void RecordTakeoff() { TapEvent(FlightEvent::Takeoff); }
  virtual void RecordLanding() { TapEvent(FlightEvent::Landing); }
  virtual void RecordShutdown() { TapEvent(FlightEvent::Shutdown); }
  virtual void ResetStartup() { Reset(FlightEvent::Startup); }
  virtual void ResetTakeoff() { Reset(FlightEvent::Takeoff); }
  virtual void ResetLanding() { Reset(FlightEvent::Landing); }
  virtual void ResetShutdown() { Reset(FlightEvent::Shutdown); }

  void resizeEvent(QResizeEvent* event) override;

 private:
  void TapEvent(FlightEvent event);
  void Reset(FlightEvent event);
  void ResetAll();
  // Saves the flight times at once; a failure is told.
  void KeepTimes();
  // The flash phase of alerting timers now.
  bool FlashPhase() const;
  void ToggleLocalTime();
  void ToggleHoursMinutes();
  void CopyTimes();
  void CopyToFlightLog();
  void ToggleLogbookAuto();
  void RefreshValues();
  // The GPS field from the link and the fix: shown while the link runs or after it was lost.
  void RefreshGps();
  void RefreshLabels();
  void PlaceControls();
  ClockBase clock_base() const;
  int64_t Now() const;

  TimesHost& host_;
  TimeViewMode mode_;
  bool gps_shown_ = false;
  std::array<QLabel*, kTimesRoleCount> labels_{};
  std::array<CTimeValueBox*, kTimesRoleCount> values_{};  // none for the speed
  QLabel* gps_value_ = nullptr;
  QFont label_font_;
  QFont large_font_;
  QFont timer_font_;
  QFont gps_font_;
  bool gps_two_lines_ = false;  // the speed above the fix's state
};
