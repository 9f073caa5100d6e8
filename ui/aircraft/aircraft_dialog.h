#pragma once
#include <string>

#include "core/aircraft/aircraft_records.h"
#include "core/aircraft/editor_fields.h"
#include "ui/aircraft/aircraft_host.h"
#include "ui/aircraft/editor_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

// "Aircraft": one airframe's type, registration, empty weight and arms. Works on a copy of the
// record; OK checks the entries and keeps the dialog open on the first failure.
class CAircraftDialog : public CEditorDialog {
  Q_OBJECT
 public:
  CAircraftDialog(AircraftHost& app, const Aircraft& aircraft, EditMode mode,
                  QWidget* parent = nullptr);

  // The edited copy (the record as given until OK succeeds).
  const Aircraft& aircraft() const { return aircraft_; }

  QComboBox* type_list() const { return type_; }
  QLineEdit* registration() const { return ident_; }
  QLineEdit* empty_weight() const { return weight_; }
  QLineEdit* empty_arm() const { return arm_; }
  QLineEdit* lateral() const { return lateral_; }

 public slots:
  void accept() override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  int32_t SelectedTypeId() const;
  void ShowLateralForType();

  Aircraft aircraft_;
  EditMode mode_;
  std::string opened_ident_;
  QComboBox* type_;
  QLineEdit* ident_;
  QLineEdit* weight_;
  QLineEdit* arm_;
  QLineEdit* lateral_;
  QLabel* type_label_;
  QLabel* ident_label_;
  QLabel* weight_label_;
  QLabel* arm_label_;
  QLabel* lateral_label_;
  QLabel* weight_unit_;
  QLabel* arm_unit_;
  QLabel* lateral_unit_;
};
