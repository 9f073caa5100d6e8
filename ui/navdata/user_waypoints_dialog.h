#pragma once
#include <QString>
#include <string>

#include "core/base/status.h"
#include "ui/base/keypad_dialog.h"
#include "ui/navdata/nav_host.h"

class QListWidget;
class QPushButton;

// "User Waypoints": the document's waypoint list with Add, Edit and Delete, each saved to
// waypoints.db at once. With `select` on it also offers "Select", which closes it with OK and
// the selected identifier.
class CUserWaypointsDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CUserWaypointsDialog(NavHost& app, bool select, QWidget* parent = nullptr);

  // The identifier chosen with "Select" (empty otherwise).
  const QString& selected_identifier() const { return selected_; }

  QListWidget* list() const { return list_; }
  QPushButton* add_button() const { return add_; }
  QPushButton* edit_button() const { return edit_; }
  QPushButton* delete_button() const { return delete_; }
  QPushButton* select_button() const { return select_; }

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  // One row per waypoint; selects the last row named `name`, else row 0.
  void FillList(const std::string* name);
  void Add();
  void Edit();
  void Delete();
  void Select();
  // Reports a failed save of waypoints.db.
  void Report(const Status& status);

  NavHost& host_;
  bool select_mode_;
  QString selected_;
  QListWidget* list_;
  QPushButton* add_;
  QPushButton* edit_;
  QPushButton* delete_;
  QPushButton* select_;
};
