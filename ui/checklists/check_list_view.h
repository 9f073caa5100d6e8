#pragma once
#include <QString>
#include <optional>

#include "ui/base/custom_form_view.h"
#include "ui/checklists/checklists_host.h"

class CChecklistItemButton;
class QComboBox;
class QPushButton;
class QTabBar;
class QTreeWidget;

// The "Checklist" view: aircraft, tab, group and subgroup selectors over the document's
// checklists, the subgroup's items, and the large item button. Each step (the button, Space,
// Return, Page Down or F9 to F12) selects the next item; at the end of a subgroup the view offers
// the next one. "Edit" opens the checklist editor.
class CCheckListView : public CCustomFormView {
  Q_OBJECT
 public:
  explicit CCheckListView(ChecklistsHost& app, QWidget* parent = nullptr);

  // The next item, or the end of the subgroup.
  void Step();
  // Fills the selectors again and selects the aircraft named (letter case ignored), else the
  // alphabetically first.
  void Refill(const std::optional<QString>& aircraft = std::nullopt);

  QComboBox* aircraft_list() const { return aircraft_; }
  QPushButton* edit_button() const { return edit_; }
  QTabBar* tab_bar() const { return tabs_; }
  QComboBox* group_list() const { return group_; }
  QComboBox* subgroup_list() const { return subgroup_; }
  QTreeWidget* item_list() const { return items_; }
  CChecklistItemButton* item_button() const { return item_button_; }

 protected:
  QLayout* CreateFormLayout(ScreenShape shape) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void OnAircraftChanged();
  void OnTabChanged();
  void OnGroupChanged();
  void OnSubgroupChanged();
  void OnItemChanged();
  void OnEdit();
  void SelectItem(int row);
  void EnableSelectors(bool enabled);
  void FitCheckColumn();

  ChecklistsHost& host_;
  QComboBox* aircraft_;
  QPushButton* edit_;
  QTabBar* tabs_;
  QComboBox* group_;
  QComboBox* subgroup_;
  QTreeWidget* items_;
  CChecklistItemButton* item_button_;
  bool filling_ = false;  // selector changes made while filling run their own follow-up
};
