/*
 * Lists the user waypoints held by the host and runs the actions on them. Changes go through
 * host_.waypoints(), after which FillList rebuilds the widget from that store; the row number
 * doubles as the index into the store, so the two must stay in step. Add and Edit open
 * CUserWaypointDialog modally and commit only on OK, while Delete asks first. Select records an
 * identifier and closes with Accepted, the two things the opener checks.
 */
#include "ui/navdata/user_waypoints_dialog.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

#include "core/navdata/waypoint_editor.h"
#include "ui/base/field_style.h"
#include "ui/navdata/user_waypoint_dialog.h"

CUserWaypointsDialog::CUserWaypointsDialog(NavHost& app, bool select, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("User Waypoints"), parent),
      host_(app),
      select_mode_(select) {
  setObjectName(QStringLiteral("userWaypointsDialog"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("waypointList"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Four buttons share a 240-pixel row.
  auto make = [this](const QString& text, const char* name) {
    return MakeRowButton(this, text, name);
  };
  add_ = make(QStringLiteral("Add"), "add");
  edit_ = make(QStringLiteral("Edit"), "edit");
  delete_ = make(QStringLiteral("Delete"), "delete");
  select_ = make(QStringLiteral("Select"), "select");
  // The button is created in both modes, so FillList can enable or disable it without testing the
  // mode.
  select_->setVisible(select_mode_);
  connect(add_, &QPushButton::clicked, this, &CUserWaypointsDialog::Add);
  connect(edit_, &QPushButton::clicked, this, &CUserWaypointsDialog::Edit);
  connect(delete_, &QPushButton::clicked, this, &CUserWaypointsDialog::Delete);
  connect(select_, &QPushButton::clicked, this, &CUserWaypointsDialog::Select);
  // A double click edits in selection mode too; choosing a waypoint there takes the Select button.
  connect(list_, &QListWidget::itemDoubleClicked, this, &CUserWaypointsDialog::Edit);

  SetButtons(kClose);
  SetKeypadShown(false);
  InitDialog();
  FillList(nullptr);
}

// The list with its buttons in a row below (in landscape, left of the "Close" column).
QLayout* CUserWaypointsDialog::CreateFieldsLayout(ScreenShape) {
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(3);
  for (QPushButton* button : {add_, edit_, delete_, select_}) {
    if (button == select_ && !select_mode_) continue;
    buttons->addWidget(button);
  }
  buttons->addStretch();
  auto* layout = new QVBoxLayout;
  layout->setSpacing(4);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  return layout;
}

// Clearing the widget also drops its current row, so one is chosen again here. With no waypoints
// none is set, currentRow() stays -1 and the row actions are disabled.
void CUserWaypointsDialog::FillList(const std::string* name) {
  const auto& waypoints = host_.waypoints().waypoints();
  list_->clear();
  for (const std::string& row : WaypointListRows(waypoints)) {
    list_->addItem(QString::fromStdString(row));
  }
  if (!waypoints.empty()) {
    const size_t row = name ? WaypointListSelection(waypoints, *name) : 0;
    list_->setCurrentRow(static_cast<int>(row));
  }
  const bool any = !waypoints.empty();
  edit_->setEnabled(any);
  delete_->setEnabled(any);
  select_->setEnabled(any);
}

// Silent on success. Callers refill the list either way, so after a failure it still shows what
// the store holds.
void CUserWaypointsDialog::Report(const Status& status) {
  if (!status) ShowMessage(QString::fromStdString(status.message), MessageStyle::Exclamation);
}

void CUserWaypointsDialog::Add() {
  CUserWaypointDialog editor(app(), UserWaypoint(), this);
  if (editor.exec() != QDialog::Accepted) return;
  Report(host_.waypoints().AddWaypoint(editor.waypoint()));
  // Selecting by the edited name keeps the selection on this waypoint, whichever row it now has.
  FillList(&editor.waypoint().name);
  list_->setFocus();
}

void CUserWaypointsDialog::Edit() {
  const int row = list_->currentRow();
  const auto& waypoints = host_.waypoints().waypoints();
  // currentRow() is -1 when no row is current, so the row is checked before it is used as an
  // index.
  if (row < 0 || static_cast<size_t>(row) >= waypoints.size()) return;
  CUserWaypointDialog editor(app(), waypoints[row], this);
  if (editor.exec() != QDialog::Accepted) return;
  Report(host_.waypoints().ReplaceWaypoint(row, editor.waypoint()));
  FillList(&editor.waypoint().name);
  list_->setFocus();
}

void CUserWaypointsDialog::Delete() {
  const int row = list_->currentRow();
  const auto& waypoints = host_.waypoints().waypoints();
  if (row < 0 || static_cast<size_t>(row) >= waypoints.size()) return;
  if (ShowMessage(QString::fromStdString(WaypointDeletePrompt(waypoints[row])),
                  MessageStyle::Question) != kIdOk) {
    return;
  }
  Report(host_.waypoints().DeleteWaypoint(row));
  // The deleted name can no longer be looked up, so the selection goes back to the first row.
  FillList(nullptr);
  list_->setFocus();
}

void CUserWaypointsDialog::Select() {
  const int row = list_->currentRow();
  const auto& waypoints = host_.waypoints().waypoints();
  if (row < 0 || static_cast<size_t>(row) >= waypoints.size()) return;
  // Must be set before accept(), since SelectUserWaypoint reads it once exec() returns; an empty
  // identifier counts there as no choice.
  selected_ = QString::fromStdString(waypoints[row].identifier);
  accept();
}
