#include "ui/timezones/time_zone_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/timezones/zone_table.h"
#include "ui/base/fitted_combo_box.h"

CTimeZoneDialog::CTimeZoneDialog(AppHost& app, const QString& name, int64_t zone, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Time Zone"), parent) {
  setObjectName(QStringLiteral("timeZoneDialog"));
  name_label_ = new QLabel(QStringLiteral("Name:"), this);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("name"));
  // No typing limit: a longer name stays whole in the field and OK says what is wrong with it.
  name_->setText(name);
  zone_label_ = new QLabel(QStringLiteral("Time zone:"), this);
  // The names are wider than the screen: the box and its list elide them.
  zone_ = new FittedComboBox(this);
  zone_->setObjectName(QStringLiteral("zone"));
  zone_->setMaxVisibleItems(10);
  for (const ZoneInfo* row : ZonesByName()) {
    zone_->addItem(QString::fromUtf8(row->name), QVariant::fromValue<qlonglong>(row->id));
  }
  const int index = zone_->findData(QVariant::fromValue<qlonglong>(zone));
  zone_->setCurrentIndex(index);  // -1 (nothing chosen) for a zone not in the table

  SetButtons(kOk | kCancel);
  SetKeypadShown(false);
  InitDialog();
  name_->setFocus();
}

QLayout* CTimeZoneDialog::CreateFieldsLayout(ScreenShape) {
  auto* layout = new QVBoxLayout;
  layout->setSpacing(3);
  layout->addWidget(name_label_);
  layout->addWidget(name_);
  layout->addSpacing(4);
  layout->addWidget(zone_label_);
  layout->addWidget(zone_);
  layout->addStretch();
  return layout;
}

void CTimeZoneDialog::accept() {
  const std::string name = name_->text().toStdString();
  const std::string problem = LocationNameProblem(name);
  if (!problem.empty()) {
    ShowMessage(QString::fromStdString(problem), MessageStyle::Exclamation);
    name_->setFocus();
    return;
  }
  if (zone_->currentIndex() < 0) {
    ShowMessage(QStringLiteral("Choose a time zone."), MessageStyle::Exclamation);
    zone_->setFocus();
    return;
  }
  location_.name = name;
  location_.id = SignedZoneId(zone_->currentData().toLongLong(), true);
  CKeypadDialog::accept();
}
