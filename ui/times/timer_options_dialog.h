#pragma once
#include <functional>

#include "ui/base/keypad_dialog.h"
#include "ui/times/times_host.h"

struct CountTimer;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Timer %i Options": the title, "Start on takeoff", and the sound: "Play sound at 0:00" (taken at
// once), the wave file chosen with "...", "Play" and "Repeat". OK keeps the title, "Start on
// takeoff" and "Repeat".
class CTimerOptionsDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CTimerOptionsDialog(TimesHost& app, int number, QWidget* parent);

  QLineEdit* title_field() const { return title_; }
  QCheckBox* takeoff_box() const { return takeoff_; }
  QCheckBox* play_sound_box() const { return play_sound_; }
  QLineEdit* sound_field() const { return sound_; }
  QPushButton* browse_button() const { return browse_; }
  QPushButton* play_button() const { return play_; }
  QCheckBox* repeat_box() const { return repeat_; }

  void accept() override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CountTimer& timer();
  void EnableSound();
  void ChooseSound();

  TimesHost& host_;
  int number_;
  QLabel* title_label_;
  QLineEdit* title_;
  QCheckBox* takeoff_;
  QGroupBox* sound_group_;
  QCheckBox* play_sound_;
  QLineEdit* sound_;
  QPushButton* browse_;
  QPushButton* play_;
  QCheckBox* repeat_;
};
