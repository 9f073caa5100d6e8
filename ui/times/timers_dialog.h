#pragma once
#include <QTimer>

#include "ui/base/keypad_dialog.h"
#include "ui/times/times_host.h"

struct CountTimer;
class CTimerValueDisplay;
class CUpDown;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;

// The "Timers" dialog: a tab per timer; the chosen timer's value, large, with its up-down
// controls and the pop-up of 0..59; Start, Stop, Reset; what a count down does at zero; "Set
// starting"; "Options". Closing it saves the four timers.
class CTimersDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CTimersDialog(TimesHost& app, int number, QWidget* parent);

  int number() const { return number_; }
  QTabBar* tabs() const { return tabs_; }
  CTimerValueDisplay* value() const { return value_; }
  CUpDown* minutes_updown() const { return minutes_; }
  CUpDown* seconds_updown() const { return seconds_; }
  QPushButton* start_button() const { return start_; }
  QPushButton* stop_button() const { return stop_; }
  QPushButton* reset_button() const { return reset_; }
  QCheckBox* count_down_box() const { return count_down_; }
  QComboBox* at_zero_list() const { return at_zero_; }
  QPushButton* set_starting_button() const { return set_starting_; }
  QLabel* start_text() const { return start_text_; }
  QPushButton* options_button() const { return options_; }

  void done(int result) override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  CountTimer& timer();
  // Any action on the timer: its alert ends and its repeating sound stops.
  void Touched();
  void Refresh();
  void ShowTab(int number);
  void Start();
  void SetStarting();
  void ShowValueMenu(bool seconds_half);
  void OpenOptions();

  TimesHost& host_;
  int number_;
  QTabBar* tabs_;
  CTimerValueDisplay* value_;
  CUpDown* minutes_;
  CUpDown* seconds_;
  QPushButton* start_;
  QPushButton* stop_;
  QPushButton* reset_;
  QCheckBox* count_down_;
  QComboBox* at_zero_;
  QPushButton* set_starting_;
  QLabel* start_text_;
  QPushButton* options_;
  QTimer repaint_;
};
