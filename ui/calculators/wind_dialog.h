#pragma once
#include <QHash>
#include <string>
#include <vector>

#include "ui/base/app_host.h"
#include "ui/base/keypad_dialog.h"

class QComboBox;
class QLabel;
class QPushButton;

// Base of the Cross Wind, Ground Speed and Find Wind dialogs: editable lists typed up to three
// characters, read-only results, a "Calculate" button and a diagram with a caption above or
// below it, laid out for each screen shape.
class CWindDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  QPushButton* calculate_button() const { return calculate_; }
  virtual void Calculate() = 0;

 protected:
  CWindDialog(AppHost& app, const QString& title, QWidget* parent);

  // An input: its label and an editable list of `items`.
  QComboBox* AddList(const QString& label, const char* name, const std::vector<std::string>& items);
  // A result: its label and a read-only field.
  QLabel* AddResult(const QString& label, const char* name);
  QLabel* result_label(int index) const { return result_labels_[index]; }
  // The widest text a result shows ("000°" unless set); the result field takes its width.
  void SetResultSample(QLabel* result, const QString& sample) { result_samples_[result] = sample; }
  // The diagram, with a caption above it and one below it (either may be nullptr).
  void SetDiagram(QWidget* diagram, QLabel* above, QLabel* below);
  // The diagram's number font: the dialog's, bold.
  QFont DiagramFont() const;
  // The legend under the wind triangle diagram for a screen shape.
  static QString WindTriangleLegend(ScreenShape shape);
  // Shows the note of a result that could not be given (information icon).
  void ShowNote(const std::string& note);

  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  QLayout* CreateBesideLayout();
  QLayout* CreateStackedLayout();
  void ApplyFonts(ScreenShape shape);

  std::vector<QLabel*> input_labels_;
  std::vector<QComboBox*> inputs_;
  std::vector<QLabel*> result_labels_;
  std::vector<QLabel*> results_;
  QWidget* diagram_ = nullptr;
  QLabel* above_ = nullptr;
  QLabel* below_ = nullptr;
  QPushButton* calculate_ = nullptr;
  QHash<QLabel*, QString> result_samples_;
};
