#include "ui/aircraft/editor_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "ui/aircraft/cell_edit.h"
#include "ui/aircraft/grid_list_ctrl.h"

namespace {

// Beside the header's "Cancel" (which spans 52 to 2 pixels left of the right edge).
constexpr int kHeaderOkRight = 54;
constexpr int kHeaderOkWidth = 40;
constexpr int kHeaderButtonHeight = 18;
constexpr int kNarrowButtonWidth = 50;

}  // namespace

CEditorDialog::CEditorDialog(CNimbrelApp& app, const QString& title, QWidget* parent)
    : CKeypadDialog(app, title, parent) {
  SetButtons(kOk | kCancel);
  header_ok_ = new QPushButton(QStringLiteral("OK"), this);
  header_ok_->setObjectName(QStringLiteral("headerOk"));
  header_ok_->setFocusPolicy(Qt::NoFocus);
  header_ok_->setAutoDefault(false);
  header_ok_->hide();
  connect(header_ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void CEditorDialog::InitEditorDialog() {
  InitDialog();
  // OK and Cancel may be narrower than a push button's usual minimum, so that in landscape the
  // column beside the fields is no wider than the keypad.
  for (const char* name : {"okButton", "cancelButton"}) {
    if (auto* button = findChild<QPushButton*>(QString::fromUtf8(name))) {
      button->setMinimumWidth(kNarrowButtonWidth);
    }
  }
  PlaceHeaderOk();
}

void CEditorDialog::AddNumericGrid(CGridListCtrl* grid) { AddNumericField(grid->cell_edit()); }

void CEditorDialog::ReportProblem(const std::string& message, QLineEdit* field) {
  ShowMessage(QString::fromStdString(message));
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

void CEditorDialog::ReportProblem(const std::string& message, CGridListCtrl* grid, int row,
                                  int column) {
  grid->setCurrentCell(row, column);
  grid->scrollToItem(grid->item(row, column));
  ShowMessage(QString::fromStdString(message));
  grid->EditCell(row, column);
}

void CEditorDialog::resizeEvent(QResizeEvent* event) {
  CKeypadDialog::resizeEvent(event);
  PlaceHeaderOk();
}

void CEditorDialog::PlaceHeaderOk() {
  if (!header_ok_) return;
  header_ok_->setVisible(shape() == ScreenShape::Square);
  header_ok_->setGeometry(width() - kHeaderOkRight - kHeaderOkWidth, 1, kHeaderOkWidth,
                          kHeaderButtonHeight);
  header_ok_->raise();
}
