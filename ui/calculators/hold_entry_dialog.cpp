/*
 * Shows how to enter a hold, as a word and as a drawing, and updates both whenever one of its
 * three lists changes. The list positions are the whole input: a course is its index times 10.
 * Evaluate turns them into courses, stores the two courses for the next opening and passes the
 * same values to FindHoldEntry and to the diagram.
 */
#include "ui/calculators/hold_entry_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/calculators/hold_entry.h"
#include "ui/calculators/hold_diagram_view.h"

namespace {

QComboBox* MakeList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  return list;
}

}  // namespace

CHoldEntryDialog::CHoldEntryDialog(AppHost& app, int /*command*/, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Hold"), parent) {
  // The courses are chosen from their lists; nothing is typed.
  SetKeypadShown(false);
  inbound_label_ = new QLabel(QStringLiteral("Inbound Course"), this);
  approach_label_ = new QLabel(QStringLiteral("Approach"), this);
  type_label_ = new QLabel(QStringLiteral("Type"), this);
  inbound_ = MakeList(this, "inbound_course");
  approach_ = MakeList(this, "approach");
  type_ = MakeList(this, "type");
  for (const std::string& item : HoldCourseItems()) {
    inbound_->addItem(QString::fromStdString(item));
    approach_->addItem(QString::fromStdString(item));
  }
  for (const char* item : kHoldTypeItems) type_->addItem(QString::fromLatin1(item));
  const HoldEntryCourses remembered = RememberedHoldEntryCourses();
  // The reverse of the step in Evaluate: a remembered course of 270 selects index 27. The type is
  // not remembered and starts at its first item.
  inbound_->setCurrentIndex(remembered.inbound / 10);
  approach_->setCurrentIndex(remembered.approach / 10);
  type_->setCurrentIndex(0);
  entry_ = new QLabel(this);
  entry_->setObjectName(QStringLiteral("entry"));
  QFont bold = entry_->font();
  bold.setBold(true);
  entry_->setFont(bold);
  diagram_ = new HoldDiagramView(this);
  // Connected only after the lists are filled and set. Adding the first item to an empty combo box
  // already changes its index, which would run Evaluate before entry_ and diagram_ exist and
  // overwrite the remembered courses.
  for (QComboBox* list : {inbound_, approach_, type_}) {
    connect(list, &QComboBox::currentIndexChanged, this, &CHoldEntryDialog::Evaluate);
  }
  InitDialog();
  // The selections above were made before the connections, so the first entry and drawing need
  // this direct call.
  Evaluate();
}

QLayout* CHoldEntryDialog::CreateFieldsLayout(ScreenShape shape) {
  auto* controls = new QGridLayout;
  controls->setHorizontalSpacing(4);
  controls->setVerticalSpacing(1);
  // Square and Landscape share this arrangement. The empty row 7 takes the spare height and keeps
  // the lists at the top, while the drawing gets the spare width.
  if (shape != ScreenShape::Portrait) {
    // The lists and the entry on the left, the drawing on the right.
    controls->addWidget(inbound_label_, 0, 0);
    controls->addWidget(inbound_, 1, 0);
    controls->addWidget(approach_label_, 2, 0);
    controls->addWidget(approach_, 3, 0);
    controls->addWidget(type_label_, 4, 0);
    controls->addWidget(type_, 5, 0);
    controls->addWidget(entry_, 6, 0);
    controls->setRowStretch(7, 1);
    auto* row = new QHBoxLayout;
    row->addLayout(controls);
    row->addWidget(diagram_, 1);
    return row;
  }
  // The two courses side by side, the type with the entry beside it, the drawing below.
  controls->addWidget(inbound_label_, 0, 0);
  controls->addWidget(approach_label_, 0, 1);
  controls->addWidget(inbound_, 1, 0);
  controls->addWidget(approach_, 1, 1);
  controls->addWidget(type_label_, 2, 0);
  controls->addWidget(type_, 3, 0);
  controls->addWidget(entry_, 3, 1);
  auto* outer = new QVBoxLayout;
  outer->setSpacing(2);
  outer->addLayout(controls);
  outer->addWidget(diagram_, 1);
  return outer;
}

// Index 9 gives 90 degrees. Index 1 of the type list means a left-hand hold; the other item means
// right-hand.
void CHoldEntryDialog::Evaluate() {
  const int inbound = inbound_->currentIndex() * 10;
  const int approach = approach_->currentIndex() * 10;
  const bool left = type_->currentIndex() == 1;
  // Assigns through the returned reference, so the next dialog opened in this run starts with
  // these courses.
  RememberedHoldEntryCourses() = {inbound, approach};
  entry_->setText(QString::fromStdString(HoldEntryLabel(FindHoldEntry(inbound, approach, left))));
  // Only Landscape asks for the shorter racetrack; Square passes false even though its drawing
  // also stands beside the lists.
  diagram_->SetHold(inbound, approach, left, shape() == ScreenShape::Landscape);
}
