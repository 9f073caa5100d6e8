#pragma once
#include "ui/base/app_host.h"
#include "ui/base/keypad_dialog.h"

class HoldDiagramView;
class QComboBox;
class QLabel;

// "Hold" entry: the entry (Direct, Offset or Parallel) for an inbound course, an approach course
// and a turn direction, with a drawing of the pattern and the entry. The two courses are kept
// for the rest of the program run.
class CHoldEntryDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CHoldEntryDialog(AppHost& app, int command, QWidget* parent = nullptr);

  QComboBox* inbound_list() const { return inbound_; }
  QComboBox* approach_list() const { return approach_; }
  QComboBox* type_list() const { return type_; }
  QLabel* entry_label() const { return entry_; }
  HoldDiagramView* diagram() const { return diagram_; }

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  void Evaluate();

  QComboBox* inbound_;
  QComboBox* approach_;
  QComboBox* type_;
  QLabel* inbound_label_;
  QLabel* approach_label_;
  QLabel* type_label_;
  QLabel* entry_;
  HoldDiagramView* diagram_;
};
