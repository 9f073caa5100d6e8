#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "core/checklists/checklist_store.h"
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
  QPushButton* import_button() const { return import_; }
  QPushButton* export_button() const { return export_; }

  // Asks for a file path ("" when cancelled); the file dialogs unless replaced (tests).
  using FileChooser = std::function<QString(bool save, const QString& caption,
                                            const QString& initial, const QString& filter)>;
  void set_file_chooser(FileChooser chooser) { choose_file_ = std::move(chooser); }

  void accept() override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  void Fill();
  void FillWith(const std::vector<ChecklistRecord>& records);
  // The tree's records, with the label being typed taken first; false when it was refused.
  bool TreeRecords(std::vector<ChecklistRecord>* records);
  // "Import...": an outline or a Markdown checklist, joined to the tree after asking.
  void Import();
  // "Export...": the tree as the outline nimbrel-tool checklist reads and writes.
  void Export();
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
  QPushButton* import_;
  QPushButton* export_;
  FileChooser choose_file_;
  bool label_refused_ = false;  // the last label edit was too long and went back
};
