/*
 * Edits a private copy of a location list: locations_ is the data, and the list widget's rows
 * mirror it index for index. A tick in a check box lives only in the widget until TakeChecks
 * copies it into the ids. Adding, removing and editing therefore run TakeChecks first, then change
 * locations_, then let FillList rebuild the rows from it. Closing collects the ticks a last time
 * and ends as accepted, after which the caller reads locations().
 */
#include "ui/timezones/time_zones_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "ui/base/field_style.h"
#include "ui/timezones/time_zone_dialog.h"

CTimeZonesDialog::CTimeZonesDialog(AppHost& app, std::vector<ClockLocation> locations,
                                   QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Time Zones"), parent),
      locations_(std::move(locations)) {
  setObjectName(QStringLiteral("timeZonesDialog"));
  list_label_ = new QLabel(QStringLiteral("Locations:"), this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("locationList"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  list_->setTextElideMode(Qt::ElideRight);
  auto make = [this](const QString& text, const char* name) {
    return MakeRowButton(this, text, name);
  };
  add_ = make(QStringLiteral("Add"), "add");
  remove_ = make(QStringLiteral("Remove"), "remove");
  edit_ = make(QStringLiteral("Edit"), "edit");
  connect(add_, &QPushButton::clicked, this, &CTimeZonesDialog::Add);
  connect(remove_, &QPushButton::clicked, this, &CTimeZonesDialog::Remove);
  connect(edit_, &QPushButton::clicked, this, &CTimeZonesDialog::Edit);
  connect(list_, &QListWidget::itemDoubleClicked, this, &CTimeZonesDialog::Edit);
  connect(list_, &QListWidget::currentRowChanged, this, &CTimeZonesDialog::UpdateButtons);

  SetButtons(kClose);
  SetKeypadShown(false);
  InitDialog();
  header_cancel()->setText(QStringLiteral("Close"));  // square screens: it closes as "Close"
  FillList(0);
}

QLayout* CTimeZonesDialog::CreateFieldsLayout(ScreenShape) {
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(3);
  for (QPushButton* button : {add_, remove_, edit_}) buttons->addWidget(button);
  buttons->addStretch();
  auto* layout = new QVBoxLayout;
  layout->setSpacing(3);
  layout->addWidget(list_label_);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  return layout;
}

// Rows in list order, checked when shown.
void CTimeZonesDialog::FillList(int selected) {
  list_->clear();
  for (const ClockLocation& location : locations_) {
    // Passing list_ to the constructor appends the item and gives the list ownership, so clear()
    // above deletes the old ones.
    auto* item = new QListWidgetItem(QString::fromStdString(location.name), list_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(location.shown() ? Qt::Checked : Qt::Unchecked);
  }
  if (!locations_.empty()) {
    // After the last of three rows is removed, selected is 2 and the size is 2, so row 1 becomes
    // current. The empty test matters because std::clamp is undefined when the upper bound, here
    // -1, is below the lower.
    list_->setCurrentRow(std::clamp(selected, 0, static_cast<int>(locations_.size()) - 1));
  }
  // Needed besides the currentRowChanged connection: filling an empty list that had no current row
  // emits no signal, and the buttons would stay enabled.
  UpdateButtons();
}

void CTimeZonesDialog::UpdateButtons() {
  const bool any = list_->currentRow() >= 0;
  remove_->setEnabled(any);
  edit_->setEnabled(any);
}

void CTimeZonesDialog::TakeChecks() {
  for (int row = 0; row < list_->count() && row < static_cast<int>(locations_.size()); ++row) {
    ClockLocation& location = locations_[row];
    location.id = SignedZoneId(location.zone(), list_->item(row)->checkState() == Qt::Checked);
  }
}

void CTimeZonesDialog::Add() {
  CTimeZoneDialog editor(app(), QString(), kNewLocationZone, this);
  if (editor.exec() != QDialog::Accepted) return;
  TakeChecks();
  locations_.push_back(editor.location());
  FillList(static_cast<int>(locations_.size()) - 1);
  list_->setFocus();
}

void CTimeZonesDialog::Remove() {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(locations_.size())) return;
  // A nameless location (stored by an older version) is asked about without a gap.
  const QString name = QString::fromStdString(locations_[row].name).trimmed();
  const QString question = name.isEmpty() ? QStringLiteral("Remove this location?")
                                          : QStringLiteral("Remove ") + name + QStringLiteral("?");
  if (ShowMessage(question, MessageStyle::Question) != kIdOk) return;
  // Must precede the erase, while rows and locations still pair up; afterwards the removed row's
  // tick would go to the location that moved into its place.
  TakeChecks();
  locations_.erase(locations_.begin() + row);
  FillList(row);
  list_->setFocus();
}

void CTimeZonesDialog::Edit() {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(locations_.size())) return;
  CTimeZoneDialog editor(app(), QString::fromStdString(locations_[row].name),
                         locations_[row].zone(), this);
  if (editor.exec() != QDialog::Accepted) return;
  TakeChecks();
  locations_[row].name = editor.location().name;
  // The editor hands back a shown id every time, so the shown state comes from the old entry,
  // which TakeChecks has just refreshed. Otherwise editing a hidden location would show it.
  locations_[row].id = SignedZoneId(editor.location().zone(), locations_[row].shown());
  FillList(row);
  list_->setFocus();
}

// Ends in the base class's accept(), so exec() returns Accepted and the caller takes the list even
// if only ticks changed.
void CTimeZonesDialog::reject() {
  TakeChecks();
  CKeypadDialog::accept();
}
