#pragma once
#include <QTimer>
#include <array>
#include <vector>

#include "ui/base/keypad_dialog.h"
#include "ui/gps/gps_host.h"
#include "ui/gps/gps_ports.h"

class CUpDown;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "GPS" dialog: the receiver's port (or the gpsd service, or a replayed log), Start and Stop of
// the link, the takeoff ground speed of the automatic times, the received values refreshed every
// second, and "Set system time" from a fresh fix's time. The link's state shows above the values:
// "No receiver", "Connecting…", "Searching…" or the fix with its age. Closing it (Close, or the
// square screen's header "Close") writes the takeoff speed, the port and the source; the link
// keeps running.
class CGpsDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CGpsDialog(GpsHost& app, QWidget* parent);

  // The information lines, in the order Time, Altitude, Heading, Speed, Latitude, Longitude.
  enum InfoLine { kTime, kAltitude, kHeading, kSpeed, kLatitude, kLongitude, kInfoLineCount };

  QComboBox* port_list() const { return port_list_; }
  QPushButton* start_button() const { return start_; }
  QLineEdit* takeoff_field() const { return takeoff_; }
  CUpDown* takeoff_updown() const { return takeoff_updown_; }
  QLabel* info_line(InfoLine line) const { return info_[line]; }
  QLabel* state_line() const { return state_; }
  QPushButton* set_time_button() const { return set_time_; }

  void done(int result) override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  bool GpsdSelected() const;
  bool ReplaySelected() const;
  void StartOrStop();
  void StepTakeoffSpeed(int step);
  void SetSystemTime();
  void Refresh();
  int64_t MonotonicNow();
  // A failed start or a lost receiver: the values cleared, "Start" again, the message shown here
  // (and so the frame's notice taken down).
  void ShowLinkEnded(const QString& message, MessageStyle style);
  void SaveChoices();

  GpsHost& host_;
  std::vector<GpsPortEntry> ports_;
  QComboBox* port_list_;
  QPushButton* start_;
  QLabel* takeoff_label_;
  QLineEdit* takeoff_;
  CUpDown* takeoff_updown_;
  QLabel* knots_;
  QGroupBox* info_group_;
  QLabel* state_;
  std::array<QLabel*, kInfoLineCount> info_{};
  QPushButton* set_time_;
  QTimer refresh_;
  bool saved_ = false;
};
