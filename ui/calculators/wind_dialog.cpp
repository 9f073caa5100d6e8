/*
 * Gives wind calculators their common frame: labelled input lists, labelled results, a diagram
 * with optional captions and a "Calculate" button. AddList and AddResult collect the widgets in
 * the order of the calls, and that order is the order on screen. CreateFieldsLayout first sizes
 * everything for the screen shape, then stacks the parts in landscape or puts the fields beside
 * the diagram otherwise. The lists, results and diagram must therefore be in place before a layout
 * is made.
 */
#include "ui/calculators/wind_dialog.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/calculators/wind_fields.h"
#include "ui/base/field_style.h"
#include "ui/calculators/calc_fields.h"

CWindDialog::CWindDialog(AppHost& app, const QString& title, QWidget* parent)
    : CKeypadDialog(app, app.store(), title, parent) {
  calculate_ = new QPushButton(QStringLiteral("Calculate"), this);
  calculate_->setObjectName(QStringLiteral("calculate"));
  connect(calculate_, &QPushButton::clicked, this, [this] { Calculate(); });
}

// The label and its list go into two vectors at the same index, which is how the layouts pair
// them; one must not grow without the other.
QComboBox* CWindDialog::AddList(const QString& label, const char* name,
                                const std::vector<std::string>& items) {
  input_labels_.push_back(new QLabel(label, this));
  QComboBox* list = MakeKeypadNumberList(*this, name, items, kWindTextLimit);
  // Starts the field empty instead of showing one of the offered numbers.
  list->setEditText(QString());
  inputs_.push_back(list);
  return list;
}

QLabel* CWindDialog::AddResult(const QString& label, const char* name) {
  result_labels_.push_back(new QLabel(label, this));
  QLabel* result = MakeResultLabel(this);
  result->setObjectName(QString::fromLatin1(name));
  results_.push_back(result);
  return result;
}

// Either caption may be null and is then left out, but the diagram is required: both layouts add
// it without a check.
void CWindDialog::SetDiagram(QWidget* diagram, QLabel* above, QLabel* below) {
  diagram_ = diagram;
  above_ = above;
  below_ = below;
  for (QLabel* caption : {above, below}) {
    if (caption) caption->setAlignment(Qt::AlignCenter);
  }
}

QFont CWindDialog::DiagramFont() const {
  QFont numbers = font();
  numbers.setBold(true);
  return numbers;
}

QString CWindDialog::WindTriangleLegend(ScreenShape shape) {
  switch (shape) {
    case ScreenShape::Landscape:
      return QStringLiteral("Green = wind, Blue = course");
    case ScreenShape::Square:
      return QStringLiteral("Green=Wind\nBlue=Course\nAircraft=heading");
    // Portrait leaves the switch for the return below, which also serves as the function's final
    // return.
    case ScreenShape::Portrait:
      break;
  }
  return QStringLiteral("Green line = Wind\nBlue line = Course\nAircraft shows heading");
}

void CWindDialog::ShowNote(const std::string& note) {
  if (!note.empty()) ShowMessage(QString::fromStdString(note));
}

void CWindDialog::ApplyFonts(ScreenShape shape) {
  // Beside the keypad the fields have the least room.
  QFont small = font();
  // Scaled from the dialog's font on each call, so repeated layouts do not compound: 12 points
  // become 9 in landscape and 10.2 elsewhere.
  small.setPointSizeF(small.pointSizeF() * (shape == ScreenShape::Landscape ? 0.75 : 0.85));
  const QFontMetrics fm(small);
  for (QLabel* label : input_labels_) label->setFont(small);
  for (QLabel* label : result_labels_) label->setFont(small);
  for (QLabel* caption : {above_, below_}) {
    if (caption) caption->setFont(small);
  }
  // Labels wrap at the width of their longest word.
  std::vector<QLabel*> labels = input_labels_;
  // Inputs and results share one maximum, so their labels wrap alike. "Wind Speed:" counts as
  // "Wind" and "Speed:", and the wider word is what matters.
  labels.insert(labels.end(), result_labels_.begin(), result_labels_.end());
  int label_width = 0;
  for (QLabel* label : labels) {
    for (const QString& word : label->text().split(QLatin1Char(' '))) {
      label_width = std::max(label_width, fm.horizontalAdvance(word));
    }
  }
  for (QLabel* label : labels) label->setMaximumWidth(label_width + 2);
  const int list_width = fm.horizontalAdvance(QStringLiteral("0000")) + 22;
  for (QComboBox* list : inputs_) {
    list->setFont(small);
    list->setFixedWidth(list_width);
  }
  for (QLabel* result : results_) {
    result->setFont(small);
    // A result with a sample text registered gets room for that; the others get room for three
    // digits and a degree sign. No result is narrower than an input list.
    const QString sample = result_samples_.value(result, QStringLiteral("000°"));
    result->setFixedWidth(std::max(list_width, fm.horizontalAdvance(sample) + 8));
  }
  calculate_->setFont(small);
  FitButtonToText(calculate_, 12);
}

QLayout* CWindDialog::CreateFieldsLayout(ScreenShape shape) {
  ApplyFonts(shape);
  return shape == ScreenShape::Landscape ? CreateStackedLayout() : CreateBesideLayout();
}

QLayout* CWindDialog::CreateBesideLayout() {
  // On the left the inputs, then the results, each beside its label; on the right the diagram
  // with its captions, and "Calculate" under it.
  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(3);
  fields->setVerticalSpacing(2);
  int row = 0;
  auto pair = [&](QLabel* label, QWidget* field) {
    label->setWordWrap(true);
    fields->addWidget(label, row, 0);
    fields->addWidget(field, row, 1);
    ++row;
  };
  for (size_t i = 0; i < inputs_.size(); ++i) pair(input_labels_[i], inputs_[i]);
  // An empty row of 4 pixels parts inputs from results. With three inputs they take rows 0 to 2,
  // the gap is row 3 and the results start at row 4. The row after the last result takes the spare
  // height.
  fields->setRowMinimumHeight(row++, 4);
  for (size_t i = 0; i < results_.size(); ++i) pair(result_labels_[i], results_[i]);
  fields->setRowStretch(row, 1);

  auto* picture = new QVBoxLayout;
  picture->setSpacing(1);
  if (above_) picture->addWidget(above_);
  picture->addWidget(diagram_, 1);
  if (below_) picture->addWidget(below_);
  picture->addWidget(calculate_, 0, Qt::AlignRight);

  auto* outer = new QHBoxLayout;
  outer->setSpacing(4);
  outer->addLayout(fields);
  outer->addLayout(picture, 1);
  return outer;
}

QLayout* CWindDialog::CreateStackedLayout() {
  // Beside the keypad: the inputs in a row with their labels above them, the results likewise,
  // then "Calculate" with the caption that goes under the diagram elsewhere, and the diagram.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(0);
  // Each pair takes two rows, so inputs fill rows 0 and 1 and results rows 2 and 3. Bottom
  // alignment keeps a one-line label next to its field when a neighbour wraps.
  auto place = [grid](QLabel* label, QWidget* field, int row, int column) {
    label->setWordWrap(true);
    grid->addWidget(label, row, column, Qt::AlignBottom);
    grid->addWidget(field, row + 1, column);
  };
  for (size_t i = 0; i < inputs_.size(); ++i) place(input_labels_[i], inputs_[i], 0, int(i));
  for (size_t i = 0; i < results_.size(); ++i) place(result_labels_[i], results_[i], 2, int(i));
  // Both groups share the columns, so the longer one sets the count: four inputs and three results
  // give four columns of equal stretch.
  const int columns = int(std::max(inputs_.size(), results_.size()));
  for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);

  auto* row = new QHBoxLayout;
  row->setSpacing(3);
  row->addWidget(calculate_);
  if (below_) row->addWidget(below_, 1);

  auto* outer = new QVBoxLayout;
  outer->setSpacing(2);
  outer->addLayout(grid);
  outer->addLayout(row);
  if (above_) outer->addWidget(above_);
  outer->addWidget(diagram_, 1);
  return outer;
}
