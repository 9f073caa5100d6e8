/*
 * Shows the aircraft database as a two-level tree, types on top and their aircraft below, and
 * turns button presses into document operations. Tree nodes carry the kind and id of their record;
 * a handler reads the current node, looks the record up in the document and lets a modal editor
 * work on it. Once an editor or question is accepted, the document is changed first, then one
 * shared step rebuilds the tree and selects the affected record. The item selected last is stored
 * apart from the tree, so a caller can still ask for it after the dialog has closed.
 */
#include "ui/aircraft/aircraft_list_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/aircraft/aircraft_dialog.h"
#include "ui/aircraft/aircraft_type_dialog.h"

namespace {

constexpr int kIsTypeRole = Qt::UserRole;
constexpr int kCloseWidth = 50;
constexpr int kNarrowButtonWidth = 40;
constexpr int kLandscapeTreeWidth = 170;
// Kind and id sit under two roles of column 0. MakeItem writes them and ItemOf reads them, so both
// must use the same roles.
constexpr int kIdRole = Qt::UserRole + 1;

QTreeWidgetItem* MakeItem(const AircraftTreeItem& item) {
  auto* node = new QTreeWidgetItem(QStringList{QString::fromStdString(item.text)});
  node->setData(0, kIsTypeRole, item.is_type);
  node->setData(0, kIdRole, item.id);
  return node;
}

// The reverse of MakeItem. Without a node it returns an empty item, whose id 0 the handlers treat
// as nothing selected.
AircraftTreeItem ItemOf(const QTreeWidgetItem* node) {
  if (!node) return {};
  return {node->data(0, kIsTypeRole).toBool(), node->data(0, kIdRole).value<int32_t>(),
          node->text(0).toStdString()};
}

QPushButton* MakeButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromUtf8(name));
  // Qt makes push buttons in a dialog auto-default, which would let Enter press one of them.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// The command number is not used; passing a QString picks the other constructor.
CAircraftListDialog::CAircraftListDialog(AircraftHost& app, int, QWidget* parent)
    : CAircraftListDialog(app, QString(), parent) {}

CAircraftListDialog::CAircraftListDialog(AircraftHost& app, const QString& select_text,
                                         QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Aircraft List"), parent),
      host_(app),
      doc_(app.aircraft()) {
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("tree"));
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setIndentation(14);
  // A double click can activate an item and so open its editor; it must not fold the type at the
  // same time.
  tree_->setExpandsOnDoubleClick(false);
  tree_->header()->setSectionResizeMode(QHeaderView::Stretch);
  // The signal's arguments are dropped: EditItem works on the tree's current item.
  connect(tree_, &QTreeWidget::itemActivated, this, &CAircraftListDialog::EditItem);
  new_type_ = MakeButton(this, "newType");
  new_aircraft_ = MakeButton(this, "newAircraft");
  edit_ = MakeButton(this, "edit");
  copy_ = MakeButton(this, "copy");
  delete_ = MakeButton(this, "delete");
  connect(new_type_, &QPushButton::clicked, this, &CAircraftListDialog::NewType);
  connect(new_aircraft_, &QPushButton::clicked, this, &CAircraftListDialog::NewAircraft);
  connect(edit_, &QPushButton::clicked, this, &CAircraftListDialog::EditItem);
  connect(copy_, &QPushButton::clicked, this, &CAircraftListDialog::CopyItem);
  connect(delete_, &QPushButton::clicked, this, &CAircraftListDialog::DeleteItem);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // A null item, as when the tree loses its current item, leaves the last real selection in
    // place. Changed is what resets it.
    if (item) last_selected_ = ItemOf(item);
  });

  SetButtons(kClose);
  SetKeypadShown(false);
  Rebuild();
  if (!select_text.isEmpty()) {
    // The text is looked up in a freshly built model tree, and the result is matched by kind and
    // id to a node on screen, so Rebuild has to run first.
    SelectItem(FindTreeItem(BuildAircraftTree(doc_.aircraft_db()), select_text.toStdString()));
  }
  // The tree and buttons that CreateFieldsLayout arranges must exist by now.
  InitDialog();
  // In landscape the tree and its buttons take the width beside a narrow "Close".
  if (auto* close = findChild<QPushButton*>(QStringLiteral("closeButton"))) {
    close->setMinimumWidth(kCloseWidth);
  }
}

QLayout* CAircraftListDialog::CreateFieldsLayout(ScreenShape shape) {
  const bool wide = shape == ScreenShape::Landscape;
  new_type_->setText(QStringLiteral("New Type"));
  new_aircraft_->setText(QStringLiteral("New Aircraft"));
  // The buttons read the same in every shape.
  edit_->setText(QStringLiteral("Edit"));
  copy_->setText(QStringLiteral("Copy"));
  delete_->setText(QStringLiteral("Delete"));
  // Side by side in portrait the buttons share a small screen's width; in landscape they keep
  // their full width beside the tree.
  for (QPushButton* b : {new_type_, new_aircraft_, edit_, copy_, delete_}) {
    // sizeHint depends on the caption, so the texts have to be set before this loop.
    b->setMinimumWidth(wide ? b->sizeHint().width() : kNarrowButtonWidth);
  }
  if (wide) {
    tree_->setMinimumWidth(kLandscapeTreeWidth);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(tree_, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    for (QPushButton* b : {new_type_, new_aircraft_, edit_, copy_, delete_}) buttons->addWidget(b);
    buttons->addStretch();
    row->addLayout(buttons);
    return row;
  }
  // Lifts the 170 pixel minimum that the landscape branch puts on the same tree.
  tree_->setMinimumWidth(0);
  auto* layout = new QVBoxLayout;
  layout->setSpacing(3);
  layout->addWidget(tree_, 1);
  auto* buttons = new QGridLayout;
  buttons->setSpacing(2);
  // Six grid columns let both rows fill the same width: two buttons of three columns each, then
  // three buttons of two.
  buttons->addWidget(new_type_, 0, 0, 1, 3);
  buttons->addWidget(new_aircraft_, 0, 3, 1, 3);
  buttons->addWidget(edit_, 1, 0, 1, 2);
  buttons->addWidget(copy_, 1, 2, 1, 2);
  buttons->addWidget(delete_, 1, 4, 1, 2);
  layout->addLayout(buttons);
  return layout;
}

// Deletes the old nodes, so a QTreeWidgetItem pointer must not be kept across this call. The
// selection goes too; callers restore it by kind and id.
void CAircraftListDialog::Rebuild() {
  tree_->clear();
  for (const AircraftTreeBranch& branch : BuildAircraftTree(doc_.aircraft_db())) {
    QTreeWidgetItem* type = MakeItem(branch.type);
    for (const AircraftTreeItem& aircraft : branch.aircraft) type->addChild(MakeItem(aircraft));
    tree_->addTopLevelItem(type);
  }
  tree_->expandAll();
}

AircraftTreeItem CAircraftListDialog::SelectedItem() const { return ItemOf(tree_->currentItem()); }

// Kind and id are matched together: {true, 3} can only hit a top-level node and {false, 3} only a
// child. The text is not compared. Making the node current also updates last_selected_ through the
// tree's signal.
bool CAircraftListDialog::SelectItem(const AircraftTreeItem& wanted) {
  if (wanted.id == 0) return false;
  for (int t = 0; t < tree_->topLevelItemCount(); ++t) {
    QTreeWidgetItem* type = tree_->topLevelItem(t);
    QTreeWidgetItem* found = nullptr;
    if (wanted.is_type && ItemOf(type).id == wanted.id) found = type;
    for (int a = 0; !found && !wanted.is_type && a < type->childCount(); ++a) {
      if (ItemOf(type->child(a)).id == wanted.id) found = type->child(a);
    }
    if (found) {
      tree_->setCurrentItem(found);
      tree_->scrollToItem(found);
      return true;
    }
  }
  return false;
}

int32_t CAircraftListDialog::selected_type_id() const {
  // A selected type answers directly. For an aircraft the type comes from its record: type_id 4
  // gives 4, and an id the database does not have gives 0.
  if (last_selected_.is_type) return last_selected_.id;
  const Aircraft* a = doc_.aircraft_db().FindAircraft(last_selected_.id);
  return a ? a->type_id : 0;
}

int32_t CAircraftListDialog::selected_aircraft_id() const {
  return last_selected_.is_type ? 0 : last_selected_.id;
}

void CAircraftListDialog::Changed(const Status& saved, const AircraftTreeItem& item) {
  changed_ = true;
  Rebuild();
  // Cleared after the rebuild and before selecting, so an item that no longer exists is not
  // reported. If SelectItem finds nothing, the selection stays empty.
  last_selected_ = {};
  SelectItem(item);
  if (!saved) ShowMessage(QString::fromStdString(saved.message), MessageStyle::Error);
}

void CAircraftListDialog::NewType() {
  CAircraftTypeDialog dialog(host_, NewAircraftType(app().settings().metric), EditMode::New, this);
  if (dialog.exec() != QDialog::Accepted) return;
  AircraftType type = dialog.type();
  // The time is stamped when the new record is accepted, not when the editor opens.
  type.modified_time = ModifiedTimeNow();
  int32_t id = 0;
  const Status saved = doc_.AddType(std::move(type), &id);
  // The new id is known only after AddType has filled it in; the text can stay empty because
  // SelectItem ignores it.
  Changed(saved, {true, id, {}});
}

void CAircraftListDialog::NewAircraft() {
  Aircraft aircraft;
  // The type is worked out from the current selection before the editor opens.
  aircraft.type_id = TypeForNewAircraft(doc_.aircraft_db(), SelectedItem());
  CAircraftDialog dialog(host_, aircraft, EditMode::New, this);
  if (dialog.exec() != QDialog::Accepted) return;
  int32_t id = 0;
  const Status saved = doc_.AddAircraft(dialog.aircraft(), &id);
  Changed(saved, {false, id, {}});
}

void CAircraftListDialog::EditItem() {
  const AircraftTreeItem item = SelectedItem();
  if (item.id == 0) return;
  if (item.is_type) {
    EditType(item.id, false);
  } else {
    EditAircraft(item.id, false);
  }
}

void CAircraftListDialog::CopyItem() {
  const AircraftTreeItem item = SelectedItem();
  if (item.id == 0) return;
  if (item.is_type) {
    EditType(item.id, true);
  } else {
    EditAircraft(item.id, true);
  }
}

void CAircraftListDialog::EditType(int32_t id, bool copy) {
  const AircraftType* record = doc_.aircraft_db().FindType(id);
  if (!record) return;
  // Taken by value: the record pointer leads into the database, which ReplaceType changes, and the
  // old state is needed for the comparison below.
  const AircraftType before = copy ? CopyOfType(*record) : *record;
  CAircraftTypeDialog dialog(host_, before, copy ? EditMode::Copy : EditMode::Edit, this);
  if (dialog.exec() != QDialog::Accepted) return;
  AircraftType edited = dialog.type();
  if (copy) {
    edited.modified_time = ModifiedTimeNow();
    int32_t new_id = 0;
    const Status saved = doc_.AddType(std::move(edited), &new_id);
    Changed(saved, {true, new_id, {}});
    return;
  }
  const Status saved = doc_.ReplaceType(edited);
  // Looked up again after the replace. If the stored record equals the earlier copy, the tree is
  // not rebuilt and changed_ is not set.
  const AircraftType* now = doc_.aircraft_db().FindType(id);
  if (now && *now == before) return;  // nothing changed, nothing written
  Changed(saved, {true, id, {}});
}

void CAircraftListDialog::EditAircraft(int32_t id, bool copy) {
  const Aircraft* record = doc_.aircraft_db().FindAircraft(id);
  if (!record) return;
  // For a copy, too, the editor starts from the record as it stands; only the mode tells it that a
  // new aircraft is wanted.
  const Aircraft before = *record;
  CAircraftDialog dialog(host_, before, copy ? EditMode::Copy : EditMode::Edit, this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (copy) {
    int32_t new_id = 0;
    const Status saved = doc_.AddAircraft(dialog.aircraft(), &new_id);
    Changed(saved, {false, new_id, {}});
    return;
  }
  const Status saved = doc_.ReplaceAircraft(dialog.aircraft());
  const Aircraft* now = doc_.aircraft_db().FindAircraft(id);
  if (now && *now == before) return;
  Changed(saved, {false, id, {}});
}

void CAircraftListDialog::DeleteItem() {
  const AircraftTreeItem item = SelectedItem();
  if (item.id == 0) return;
  const AircraftDatabase& db = doc_.aircraft_db();
  const DeleteQuestion question = AskDelete(db, item);
  if (!question.allowed) {
    // A refusal without a text ends silently.
    if (!question.text.empty()) ShowMessage(QString::fromStdString(question.text));
    return;
  }
  if (ShowMessage(QString::fromStdString(question.text), MessageStyle::Question) != kIdOk) return;
  // Afterwards the deleted aircraft's type, or the first type, is selected.
  AircraftTreeItem next{true, 0, {}};
  if (!item.is_type) {
    // Must be read before the delete, while the aircraft's record still exists. Deleting an
    // aircraft of type 7 makes type 7 the next selection.
    if (const Aircraft* a = db.FindAircraft(item.id)) next.id = a->type_id;
  }
  const Status saved = item.is_type ? doc_.DeleteType(item.id) : doc_.DeleteAircraft(item.id);
  // Runs after the delete, so a deleted type cannot be picked again. When no type is left the id
  // stays 0 and nothing is selected.
  if (next.id == 0 && !db.types.empty()) next.id = db.types.front().id;
  Changed(saved, next);
}

AircraftListOutcome RunAircraftList(AircraftHost& app, QWidget* parent,
                                    const QString& select_text) {
  CAircraftListDialog dialog(app, select_text, parent);
  // The result of exec is not needed, because changes reach the document while the dialog is open.
  dialog.exec();
  return {dialog.database_changed(), dialog.selected_type_id(), dialog.selected_aircraft_id()};
}
