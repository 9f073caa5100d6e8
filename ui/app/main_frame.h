#pragma once
#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/base/monotonic_clock.h"
#include "ui/gps/system_clock.h"

class CNimbrelApp;
class CNoticeBar;
class CTimerAlarm;
class CView;
class QMenu;

// The one top-level window: hosts the current view, builds the menus, routes the commands that
// are not the view's own, and runs the one-second tick.
class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(CNimbrelApp& app);
  ~CMainFrame() override;

  void SwitchView(int command);
  CView* current_view() const { return view_; }
  int current_command() const { return current_command_; }

  // Runs a menu command by number, as the menu does (disabled commands do nothing).
  void RunCommand(int command);
  // The action of a command in the current menu bar (tests and the View menu use it).
  QAction* ActionFor(int command) const;

  // The one-second tick (public so that it can be driven directly): advances the running timers
  // by the whole seconds of the monotonic clock since the previous tick (sounding and reporting
  // the ones that pass zero), so that setting the system time moves no timer; records takeoff
  // and landing from the GPS ground speed while the link runs and a takeoff speed is set; keeps
  // the flight times on disk; then ticks the view.
  void OnTick();
  int64_t last_tick_elapsed() const { return last_elapsed_; }
  // The seconds the tick has counted since the program started (alerting timers flash with it).
  int64_t counted_seconds() const { return counted_seconds_; }

  // UTC seconds now, from the system clock unless a test set another clock.
  int64_t UtcNow() const;
  void SetUtcClock(std::function<int64_t()> clock) { utc_clock_ = std::move(clock); }
  // Monotonic milliseconds now (elapsed time, ages), from the steady clock unless a test set
  // another clock.
  int64_t MonotonicNow() const;
  // A new clock: the next tick counts as the first.
  void SetMonotonicClock(MonotonicClock clock);
  // Sets the system's UTC clock ("" or the system's reason), through the system's own setter
  // unless a test put a stand-in in its place.
  QString SetSystemUtc(int64_t utc_seconds) const;
  void SetSystemClockSetter(SystemClockSetter setter) { clock_setter_ = std::move(setter); }
  // The timers' sounds.
  CTimerAlarm& timer_alarm() { return *timer_alarm_; }
  // The notice over every view that stays until tapped (a GPS receiver lost).
  CNoticeBar* notice_bar() const { return notice_; }

  // Orientation: turns the window to portrait or landscape.
  void SetOrientation(int command);

 signals:
  // A count-down timer passed zero and stopped by itself (an open Timers dialog refreshes).
  void TimerStoppedItself(int number);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildMenus();
  QMenu* BuildFileMenu();
  QMenu* BuildEditMenu();
  QMenu* BuildViewMenu();
  QMenu* BuildCalcMenu();
  QMenu* BuildConvertMenu();
  QAction* AddCommand(QMenu* menu, const QString& text, int command);
  void ShowHelpForView();
  bool ConfirmExit();
  void UpdateOrientationChecks();
  // Whole seconds of the monotonic clock since the last tick (1 on the first tick).
  int64_t TimerSecondsSinceLastTick();

  CNimbrelApp& app_;
  CView* view_ = nullptr;
  int current_command_ = 0;
  QTimer tick_timer_;
  std::function<int64_t()> utc_clock_;
  MonotonicClock monotonic_clock_;
  SystemClockSetter clock_setter_;
  CTimerAlarm* timer_alarm_ = nullptr;
  CNoticeBar* notice_ = nullptr;
  std::optional<int64_t> tick_base_ms_;  // monotonic time the counted seconds reach
  int64_t last_elapsed_ = 0;
  int64_t counted_seconds_ = 0;
  int orientation_angle_ = 0;  // 0 portrait, 90 landscape right, 270 landscape left
  bool square_menus_ = false;
  bool view_closed_ = false;  // the view has saved its state at exit
};
