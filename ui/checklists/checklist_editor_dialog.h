#pragma once
#include "ui/base/keypad_dialog.h"
#include "ui/checklists/checklists_host.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Checklists": the whole checklist as a tree of aircraft, tabs, groups, subgroups and items.
// Add a sibling or a child, delete, and rename in place; OK writes checklist.db when the tree
// differs from the stored checklist, Cancel drops every change.
class CChecklistEditorDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CChecklistEditorDialog(ChecklistsHost& app, QWidget* parent = nullptr);

  QTreeWidget* tree() const { return tree_; }
  QPushButton* add_sibling_button() const { return add_sibling_; }
  QPushButton* add_child_button() const { return add_child_; }
  QPushButton* delete_button() const { return delete_; }

  void accept() override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  void Fill();
  QTreeWidgetItem* MakeNode(const QString& label, int level);
  void UpdateButtons();
  void AddSibling();
  void AddChild();
  void DeleteSelected();
  void StartEditing(QTreeWidgetItem* node);
  void OnLabelChanged(QTreeWidgetItem* node);

  ChecklistsHost& host_;
  QTreeWidget* tree_;
  QPushButton* add_sibling_;
  QPushButton* add_child_;
  QPushButton* delete_;
  bool label_refused_ = false;  // the last label edit was too long and went back
};
