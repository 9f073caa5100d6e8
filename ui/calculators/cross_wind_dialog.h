#pragma once
#include "ui/base/app_host.h"
#include "ui/calculators/wind_dialog.h"

class CCrossWindDiagram;
class QComboBox;
class QLabel;

// "Cross Wind": the head or tail wind and cross wind components of a wind for a heading, with
// the diagram of the aircraft, the wind and its components.
class CCrossWindDialog : public CWindDialog {
  Q_OBJECT
 public:
  CCrossWindDialog(AppHost& app, int command, QWidget* parent = nullptr);

  void Calculate() override;

  QComboBox* heading_list() const { return heading_; }
  QComboBox* wind_direction_list() const { return wind_direction_; }
  QComboBox* wind_speed_list() const { return wind_speed_; }
  QLabel* cross_wind_result() const { return cross_; }
  QLabel* head_wind_label() const { return result_label(1); }
  QLabel* head_wind_result() const { return head_; }
  QLabel* angle_result() const { return angle_; }
  CCrossWindDiagram* diagram() const { return diagram_; }

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  QComboBox* heading_;
  QComboBox* wind_direction_;
  QComboBox* wind_speed_;
  QLabel* cross_;
  QLabel* head_;
  QLabel* angle_;
  CCrossWindDiagram* diagram_;
};
