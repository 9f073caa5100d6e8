/*
 * Converts between two units in both directions, with a row of widgets for each direction. The
 * command picks the unit pair in the constructor, which builds both rows from it. A click on a
 * row's button passes that row's index to Convert, which reads the input and writes the result
 * label.
 */
#include "ui/app/convert_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/base/commands.h"
#include "core/base/conversions.h"
#include "ui/app/nimbrel_app.h"
#include "ui/base/entry_filters.h"
#include "ui/base/field_style.h"

CConvertDialog::CConvertDialog(CNimbrelApp& app, int command, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Convert"), parent),
      pair_(FindTwoWayConversion(command)) {
  // A command that names no two-way pair falls back to Fahrenheit and Celsius, because the loop
  // below and Convert both use pair_ without a check.
  if (!pair_) pair_ = FindTwoWayConversion(ID_CONVERT_FAHRENHEIT_CELSIUS);
  for (int i = 0; i < 2; ++i) {
    const bool forward = i == 0;
    Row& r = rows_[i];
    r.from_unit =
        new QLabel(QString::fromUtf8(forward ? pair_->left_unit : pair_->right_unit), this);
    r.to_unit = new QLabel(QString::fromUtf8(forward ? pair_->right_unit : pair_->left_unit), this);
    r.input = MakeNumberField(this, 5);
    r.input->setObjectName(QStringLiteral("input%1").arg(i));
    AcceptNumberCharsOnly(r.input);
    r.convert = new QPushButton(QStringLiteral("Convert"), this);
    r.convert->setObjectName(QStringLiteral("convert%1").arg(i));
    r.convert->setMinimumWidth(56);  // lets the landscape row and keypad share 320 pixels
    r.result = MakeResultLabel(this);
    r.result->setObjectName(QStringLiteral("result%1").arg(i));
    AddNumericField(r.input);
    // The index is captured by value, as the loop variable is gone by the time of a click.
    connect(r.convert, &QPushButton::clicked, this, [this, i] { Convert(i); });
  }
  InitDialog();
}

QLayout* CConvertDialog::CreateFieldsLayout(ScreenShape) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  for (int i = 0; i < 2; ++i) {
    const Row& r = rows_[i];
    // Three grid rows per direction: row 0 uses grid rows 0 and 1, grid row 2 is the gap, and row
    // 1 uses grid rows 3 and 4.
    const int top = i * 3;
    grid->addWidget(r.from_unit, top, 0);
    grid->addWidget(r.to_unit, top, 2);
    grid->addWidget(r.input, top + 1, 0);
    grid->addWidget(r.convert, top + 1, 1);
    grid->addWidget(r.result, top + 1, 2);
    if (i == 0) grid->setRowMinimumHeight(2, 10);
  }
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  return grid;
}

void CConvertDialog::Convert(int index) {
  Row& r = rows_[index];
  // Index 0 converts left to right, index 1 right to left, matching the unit labels set in the
  // constructor.
  const ConversionText out = ConvertTwoWay(*pair_, index == 0, r.input->text().toStdString());
  if (out.ok) r.result->setText(QString::fromStdString(out.text));
}
