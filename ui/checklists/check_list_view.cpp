/*
 * Lets a pilot walk through checklists held by the host. The selectors form a chain: a change of
 * aircraft refills the tabs, a tab the groups, a group the subgroups and a subgroup the item rows,
 * and each handler calls the next one itself. While a selector is being refilled, filling_ mutes
 * its change signal, so the chain runs once, on complete lists. Moving the current row updates the
 * large button's text, and every way of stepping ends in Step. After the editor closes, the whole
 * chain is run again from the aircraft down.
 */
#include "ui/checklists/check_list_view.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTreeWidget>
#include <algorithm>

#include "core/base/commands.h"
#include "ui/base/field_style.h"
#include "ui/base/night_mode.h"
#include "ui/base/qt_text.h"
#include "ui/checklists/checklist_editor_dialog.h"
#include "ui/checklists/checklist_item_button.h"

namespace {

constexpr int kOffsetRole = Qt::UserRole;    // a selector entry's record offset
constexpr int kTextRole = Qt::UserRole + 1;  // an item row's whole record text

// The button's text for an item: "Item: " and the item, and "\nCheck: " and the check.
QString ItemButtonText(const std::string& text) {
  const ChecklistItem parts = SplitChecklistItem(text);
  QString out = QStringLiteral("Item: ") + QText(parts.item);
  // The colon is looked for in the whole text, not in parts.check, so an item with a colon gets
  // its "Check:" line even if the check part is empty.
  if (text.find(':') != std::string::npos) out += QStringLiteral("\nCheck: ") + QText(parts.check);
  return out;
}

// Call this only with a current entry: an empty box has no data, and the conversion would then
// give offset 0, which looks like a real one.
uint32_t OffsetOf(const QComboBox* box) { return box->currentData(kOffsetRole).value<uint32_t>(); }

}  // namespace

CCheckListView::CCheckListView(ChecklistsHost& app, QWidget* parent)
    : CCustomFormView(app, ID_VIEW_CHECKLIST, parent), host_(app) {
  aircraft_ = new QComboBox(this);
  aircraft_->setObjectName(QStringLiteral("aircraftList"));
  aircraft_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  aircraft_->setMinimumContentsLength(8);
  edit_ = new QPushButton(QStringLiteral("Edit"), this);
  edit_->setObjectName(QStringLiteral("editButton"));
  FitButtonToText(edit_);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("tabs"));
  tabs_->setExpanding(false);
  tabs_->setUsesScrollButtons(true);
  tabs_->setElideMode(Qt::ElideNone);
  // A blank tab gives the bar its height before the first fill. It carries no tab data, which is
  // how OnTabChanged tells it from a real tab.
  tabs_->addTab(QStringLiteral(" "));
  group_ = new QComboBox(this);
  group_->setObjectName(QStringLiteral("groupList"));
  group_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  group_->setMinimumContentsLength(6);
  subgroup_ = new QComboBox(this);
  subgroup_->setObjectName(QStringLiteral("subgroupList"));
  subgroup_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  subgroup_->setMinimumContentsLength(6);

  items_ = new QTreeWidget(this);
  items_->setObjectName(QStringLiteral("itemList"));
  items_->setColumnCount(2);
  items_->setHeaderHidden(true);
  items_->setRootIsDecorated(false);
  items_->setSelectionMode(QAbstractItemView::SingleSelection);
  items_->setSelectionBehavior(QAbstractItemView::SelectRows);
  items_->setTextElideMode(Qt::ElideRight);
  items_->setMouseTracking(true);
  items_->header()->setStretchLastSection(false);
  items_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  items_->header()->setSectionResizeMode(1, QHeaderView::Fixed);
  // Two filters are needed because the events arrive at different objects: resizes at the
  // viewport, key presses at the list itself. The fixed second column is refitted only by our own
  // code, so the resize must be seen here.
  items_->viewport()->installEventFilter(this);
  // The current item stands out, also while the list has no focus.
  FollowNightMode(items_, [this] {
    items_->setStyleSheet(
        QStringLiteral("QTreeWidget::item:selected { background: %1; color: %2; }")
            .arg(StyleColour(ShadeOf(Shade::Selection)),
                 StyleColour(ShadeOf(Shade::SelectionText))));
  });
  items_->installEventFilter(this);
  // On a square screen the list gives its room to the item button first (two rows at least).
  items_->setMinimumHeight(items_->fontMetrics().height() * 2 + 8);

  item_button_ = new CChecklistItemButton(this);
  item_button_->setObjectName(QStringLiteral("itemButton"));

  // Qt makes the first entry added to an empty box or tab bar current and signals it. Without the
  // filling_ test the handler would run on a list holding one entry.
  connect(aircraft_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) OnAircraftChanged();
  });
  connect(tabs_, &QTabBar::currentChanged, this, [this] {
    if (!filling_) OnTabChanged();
  });
  connect(group_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) OnGroupChanged();
  });
  connect(subgroup_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) OnSubgroupChanged();
  });
  connect(items_, &QTreeWidget::currentItemChanged, this, [this] { OnItemChanged(); });
  connect(item_button_, &QAbstractButton::clicked, this, &CCheckListView::Step);
  connect(edit_, &QPushButton::clicked, this, &CCheckListView::OnEdit);
  // The dedicated step keys of a desktop keyboard (Space and Return reach the list itself).
  for (const QKeySequence& key :
       {QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_F9), QKeySequence(Qt::Key_F10),
        QKeySequence(Qt::Key_F11), QKeySequence(Qt::Key_F12)}) {
    auto* shortcut = new QShortcut(key, this);
    // The keys act only while the focus is in this view or one of its children, so they don't step
    // the list from elsewhere in the window.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &CCheckListView::Step);
  }

  Refill();
  ApplyLayout();
}

QLayout* CCheckListView::CreateFormLayout(ScreenShape shape) {
  auto* layout = new QVBoxLayout;
  layout->setSpacing(3);
  auto* top = new QHBoxLayout;
  top->setSpacing(4);
  top->addWidget(aircraft_, 1);
  top->addWidget(edit_);
  auto* selectors = new QHBoxLayout;
  selectors->setSpacing(4);
  selectors->addWidget(group_, 1);
  selectors->addWidget(subgroup_, 1);
  if (shape == ScreenShape::Landscape) {
    // Side by side: the list and its selectors left, the item right.
    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    left->addLayout(top);
    left->addWidget(tabs_);
    left->addLayout(selectors);
    left->addWidget(items_, 1);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    // The stretch factors share the width about 3 to 2: of 500 pixels, some 300 go to the list
    // side and 200 to the item button.
    row->addLayout(left, 3);
    row->addWidget(item_button_, 2);
    layout->addLayout(row, 1);
  } else {
    layout->addLayout(top);
    layout->addWidget(tabs_);
    layout->addLayout(selectors);
    layout->addWidget(items_, 1);
    layout->addWidget(item_button_);
  }
  return layout;
}

void CCheckListView::EnableSelectors(bool enabled) {
  // The aircraft list and Edit are left out on purpose: with no aircraft at all, Edit is still the
  // way to add one. Step tests the list's enabled state, because the shortcuts reach it even when
  // the button is disabled.
  for (QWidget* w : std::initializer_list<QWidget*>{items_, group_, subgroup_, item_button_, tabs_})
    w->setEnabled(enabled);
}

void CCheckListView::Refill(const std::optional<QString>& aircraft) {
  filling_ = true;
  aircraft_->clear();
  const std::vector<std::string> names = host_.checklists().AircraftNames();
  std::vector<int> order(names.size());
  for (size_t i = 0; i < names.size(); ++i) order[i] = static_cast<int>(i);
  // Sorts indices, not names, as the host knows an aircraft by its place in AircraftNames. For the
  // names "Zulu", "alpha" the order becomes 1, 0, so row 0 shows "alpha" and carries 1 as its
  // data. Names that differ only in case keep the host's order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return QText(names[a]).compare(QText(names[b]), Qt::CaseInsensitive) < 0;
  });
  for (int i : order) aircraft_->addItem(QText(names[i]), i);
  EnableSelectors(!names.empty());
  int select = 0;
  if (aircraft) {
    for (int i = 0; i < aircraft_->count(); ++i) {
      if (aircraft_->itemText(i).compare(*aircraft, Qt::CaseInsensitive) == 0) {
        select = i;
        break;
      }
    }
  }
  // Set while the signal is muted. OnAircraftChanged is called by hand below, since choosing the
  // index that is already current would send no signal.
  aircraft_->setCurrentIndex(names.empty() ? -1 : select);
  filling_ = false;
  if (names.empty()) {
    group_->clear();
    subgroup_->clear();
    items_->clear();
    item_button_->SetItemText(QString());
    return;
  }
  OnAircraftChanged();
}

void CCheckListView::OnAircraftChanged() {
  filling_ = true;
  while (tabs_->count() > 0) tabs_->removeTab(0);
  const int index = aircraft_->currentIndex();
  std::vector<ChecklistEntry> tabs;
  // The data is the aircraft's index in the host's list; the row number would pick the wrong
  // aircraft once the names are sorted.
  if (index >= 0) tabs = host_.checklists().Tabs(aircraft_->currentData().toInt());
  for (const ChecklistEntry& tab : tabs) {
    const int at = tabs_->addTab(QText(tab.text));
    tabs_->setTabData(at, tab.offset);
  }
  if (tabs.empty()) tabs_->addTab(QStringLiteral(" "));  // keeps the bar's height
  tabs_->setCurrentIndex(0);
  filling_ = false;
  if (tabs.empty()) {
    group_->clear();
    subgroup_->clear();
    items_->clear();
    item_button_->SetItemText(QString());
    return;
  }
  OnTabChanged();
  items_->setFocus();
}

void CCheckListView::OnTabChanged() {
  const QVariant offset = tabs_->tabData(tabs_->currentIndex());
  // The blank placeholder tab has no offset, so there is nothing to load for it.
  if (!offset.isValid()) return;
  filling_ = true;
  group_->clear();
  for (const ChecklistEntry& g : host_.checklists().Groups(offset.value<uint32_t>())) {
    // The offset goes in as the entry's user data, under Qt::UserRole, which is the role OffsetOf
    // reads back.
    group_->addItem(QText(g.text), g.offset);
  }
  group_->setCurrentIndex(group_->count() > 0 ? 0 : -1);
  subgroup_->clear();
  items_->clear();
  item_button_->SetItemText(QString());
  filling_ = false;
  // Called even when the tab has no groups; the lower levels then find no current entry and stay
  // empty.
  OnGroupChanged();
}

void CCheckListView::OnGroupChanged() {
  // What belonged to the group before goes, also when the new group has no subgroups.
  filling_ = true;
  subgroup_->clear();
  if (group_->currentIndex() >= 0) {
    for (const ChecklistEntry& s : host_.checklists().Subgroups(OffsetOf(group_))) {
      subgroup_->addItem(QText(s.text), s.offset);
    }
  }
  subgroup_->setCurrentIndex(subgroup_->count() > 0 ? 0 : -1);
  filling_ = false;
  OnSubgroupChanged();
}

void CCheckListView::OnSubgroupChanged() {
  items_->clear();
  item_button_->SetItemText(QString());
  if (subgroup_->currentIndex() < 0) return;
  for (const std::string& text : host_.checklists().Items(OffsetOf(subgroup_))) {
    const ChecklistItem parts = SplitChecklistItem(text);
    // Giving the list as parent appends the row and makes the list its owner, so clear() deletes
    // it.
    auto* row = new QTreeWidgetItem(items_);
    row->setText(0, QText(parts.item));
    row->setText(1, QText(parts.check));
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    row->setData(0, kTextRole, QText(text));
    row->setToolTip(0, QText(text));
  }
  // The width depends on the texts just added, so it is measured once after the last row.
  FitCheckColumn();
  // Making the first row current also puts its text on the item button, through OnItemChanged. An
  // empty subgroup has no row 0, and the button stays blank.
  SelectItem(0);
  items_->setFocus();
  update();
}

void CCheckListView::SelectItem(int row) {
  QTreeWidgetItem* item = items_->topLevelItem(row);
  if (!item) return;
  items_->setCurrentItem(item);
  item->setSelected(true);
  items_->scrollToItem(item);
}

void CCheckListView::OnItemChanged() {
  QTreeWidgetItem* item = items_->currentItem();
  item_button_->SetItemText(item ? ItemButtonText(item->data(0, kTextRole).toString().toStdString())
                                 : QString());
}

void CCheckListView::Step() {
  if (!items_->isEnabled()) return;
  const QList<QTreeWidgetItem*> selected = items_->selectedItems();
  // With nothing selected, -1 makes the first row the next one. In a list of 5 rows, a = 3 moves
  // to row 4, and a = 4 fails 5 < 5 and goes on to the end of the subgroup. An empty list goes
  // there too, as 0 < 0 is false.
  const int a = selected.isEmpty() ? -1 : items_->indexOfTopLevelItem(selected.front());
  const int n = items_->topLevelItemCount();
  if (a + 1 < n) {
    SelectItem(a + 1);
    items_->setFocus();
    return;
  }
  const int b = subgroup_->currentIndex();
  if (b < 0) return;
  const QString end =
      QStringLiteral("This is the end of the %1 check list.").arg(subgroup_->itemText(b));
  // The last subgroup only reports its end: Step never moves on to another group or tab.
  if (b + 1 >= subgroup_->count()) {
    ShowMessage(end, MessageStyle::Information, MessageButtons::Ok);
    return;
  }
  const QString next =
      QStringLiteral("\n\nClick OK to start the %1 check list.").arg(subgroup_->itemText(b + 1));
  if (ShowMessage(end + next, MessageStyle::Information, MessageButtons::OkCancel) == kIdOk) {
    // filling_ is false here, so the signal runs OnSubgroupChanged, which loads the new items and
    // selects the first.
    subgroup_->setCurrentIndex(b + 1);  // runs the subgroup change
  }
}

void CCheckListView::FitCheckColumn() {
  // The checks get what they need up to 45 % of the width; the items get the rest.
  const int width = items_->viewport()->width();
  int wanted = 0;
  const QFontMetrics metrics(items_->font());
  for (int i = 0; i < items_->topLevelItemCount(); ++i) {
    const QString check = items_->topLevelItem(i)->text(1);
    if (!check.isEmpty()) wanted = std::max(wanted, metrics.horizontalAdvance(check) + 12);
  }
  // In a viewport 400 pixels wide the limit is 180: a longest check of 100 pixels gets 112 with
  // its margin, while one of 200 is held to 180. Without any checks the column shrinks to 0.
  items_->setColumnWidth(1, std::min(wanted, width * 45 / 100));
}

bool CCheckListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == items_->viewport() && event->type() == QEvent::Resize) FitCheckColumn();
  if (watched == items_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
      Step();
      // Consumes the key, so the list's own handling of Space and Return doesn't act on the row as
      // well.
      return true;
    }
  }
  return CCustomFormView::eventFilter(watched, event);
}

void CCheckListView::focusInEvent(QFocusEvent* event) {
  CCustomFormView::focusInEvent(event);
  // Hands the focus on to the list, where Space and Return are caught by the event filter.
  items_->setFocus();
}

void CCheckListView::OnEdit() {
  // Taken before the editor can change the names. Refill runs after OK and Cancel alike, so the
  // view returns to this aircraft's first tab and first item; if the name is gone, the first
  // aircraft is chosen.
  const QString name = aircraft_->currentText();
  {
    CChecklistEditorDialog editor(host_, this);
    editor.exec();
  }
  Refill(name);
}
