/*
 * Converts a number typed in one unit into two others, each shown beside its label. The command
 * picks one table at construction, and that table supplies the title, the unit names, the labels
 * and the conversion itself. Picking another unit relabels and converts at once; the Convert
 * button runs the same conversion.
 */
#include "ui/app/unit_list_converter_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/base/commands.h"
#include "core/base/conversions.h"
#include "ui/app/nimbrel_app.h"
#include "ui/base/entry_filters.h"
#include "ui/base/field_style.h"

// Any command but ID_CONVERT_GALLONS_LITRES gets the distance table. table_ is a reference, so the
// table must outlive the dialog.
CUnitListConverterDialog::CUnitListConverterDialog(CNimbrelApp& app, int command, QWidget* parent)
    : CKeypadDialog(
          app, app.store(),
          QString::fromUtf8(command == ID_CONVERT_GALLONS_LITRES ? VolumeConversion().title
                                                                 : DistanceConversion().title),
          parent),
      table_(command == ID_CONVERT_GALLONS_LITRES ? VolumeConversion() : DistanceConversion()) {
  input_ = MakeNumberField(this);
  input_->setObjectName(QStringLiteral("input"));
  AcceptNumberCharsOnly(input_);
  from_label_ = new QLabel(QStringLiteral("From:"), this);
  units_ = new QComboBox(this);
  units_->setObjectName(QStringLiteral("units"));
  for (const char* unit : table_.units) units_->addItem(QString::fromUtf8(unit));
  convert_ = new QPushButton(QStringLiteral("Convert"), this);
  convert_->setObjectName(QStringLiteral("convert"));
  first_ = MakeResultLabel(this);
  first_->setObjectName(QStringLiteral("firstResult"));
  second_ = MakeResultLabel(this);
  second_->setObjectName(QStringLiteral("secondResult"));
  first_label_ = new QLabel(this);
  second_label_ = new QLabel(this);
  AddNumericField(input_);
  // Connected once the list is filled: adding the first item moves the index from -1 to 0, which
  // would run this before the result labels exist. The UpdateLabels() call below makes up for that
  // missed signal.
  connect(units_, &QComboBox::currentIndexChanged, this, [this] {
    UpdateLabels();
    Convert();
  });
  connect(convert_, &QPushButton::clicked, this, &CUnitListConverterDialog::Convert);
  UpdateLabels();
  InitDialog();
}

QLayout* CUnitListConverterDialog::CreateFieldsLayout(ScreenShape) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->addWidget(input_, 0, 0);
  grid->addWidget(units_, 0, 1);
  grid->addWidget(convert_, 1, 1);
  grid->addWidget(first_, 2, 0);
  grid->addWidget(first_label_, 2, 1);
  grid->addWidget(second_, 3, 0);
  grid->addWidget(second_label_, 3, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  // In no grid cell, so if visible it would sit at the dialog's top left corner, over the fields.
  from_label_->hide();
  return grid;
}

void CUnitListConverterDialog::UpdateLabels() {
  // The index is -1 while nothing is selected; row 0 then supplies the labels.
  const int index = std::max(0, units_->currentIndex());
  first_label_->setText(QString::fromUtf8(table_.rows[index].first_label));
  second_label_->setText(QString::fromUtf8(table_.rows[index].second_label));
}

void CUnitListConverterDialog::Convert() {
  const UnitListResult out =
      ConvertUnitList(table_, units_->currentIndex(), GetFieldNumber(input_));
  first_->setText(QString::fromStdString(out.first));
  second_->setText(QString::fromStdString(out.second));
}
