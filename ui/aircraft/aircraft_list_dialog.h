#pragma once
#include <cstdint>

#include "core/aircraft/aircraft_list_model.h"
#include "core/base/status.h"
#include "ui/aircraft/aircraft_host.h"
#include "ui/base/keypad_dialog.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Aircraft List": the document's aircraft types with their aircraft as a tree, and the buttons
// that add, edit, copy and delete them. Every change goes through the document, which writes
// aircraft.db at once; a failed save is shown and the change stays in memory.
class CAircraftListDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  // `select_text`: an ident or a type name whose item is selected when the dialog opens.
  CAircraftListDialog(AircraftHost& app, const QString& select_text = {},
                      QWidget* parent = nullptr);
  // Edit > "Aircraft...".
  CAircraftListDialog(AircraftHost& app, int command, QWidget* parent);

  // After the dialog closed: whether any type or aircraft was added, changed or deleted, and
  // the item selected last (the type of a selected aircraft; 0 when none).
  bool database_changed() const { return changed_; }
  int32_t selected_type_id() const;
  int32_t selected_aircraft_id() const;

  QTreeWidget* tree() const { return tree_; }
  QPushButton* new_type_button() const { return new_type_; }
  QPushButton* new_aircraft_button() const { return new_aircraft_; }
  QPushButton* edit_button() const { return edit_; }
  QPushButton* copy_button() const { return copy_; }
  QPushButton* delete_button() const { return delete_; }
  // The selected item (id 0 when nothing is selected).
  AircraftTreeItem SelectedItem() const;
  // Selects the item and scrolls it into view; false when it is not in the tree.
  bool SelectItem(const AircraftTreeItem& item);

 public slots:
  void NewType();
  void NewAircraft();
  void EditItem();
  void CopyItem();
  void DeleteItem();

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  void Rebuild();
  void EditType(int32_t id, bool copy);
  void EditAircraft(int32_t id, bool copy);
  // After a document operation: marks the change, rebuilds the tree, selects `item`, and shows
  // a failed save.
  void Changed(const Status& saved, const AircraftTreeItem& item);

  AircraftHost& host_;
  AircraftDocument& doc_;
  QTreeWidget* tree_;
  QPushButton* new_type_;
  QPushButton* new_aircraft_;
  QPushButton* edit_;
  QPushButton* copy_;
  QPushButton* delete_;
  bool changed_ = false;
  AircraftTreeItem last_selected_;
};

// What the Aircraft List dialog left behind: whether the database changed, and the ids of the
// type and aircraft selected when it closed (0 when none).
struct AircraftListOutcome {
  bool changed = false;
  int32_t type_id = 0;
  int32_t aircraft_id = 0;
};

// Runs the Aircraft List modally with the item of `select_text` (an ident or a type name)
// selected.
AircraftListOutcome RunAircraftList(AircraftHost& app, QWidget* parent, const QString& select_text);
