/*
 * Edits all checklists as one tree of five levels, from aircraft down to items. FillWith turns a
 * flat list of records into nodes, and TreeRecords turns the nodes back into records for export,
 * import and OK. In between, changes live only in the tree: the host's image is replaced in accept
 * alone, so Cancel drops edits and imports together. TreeRecords must come before any use of the
 * tree's contents, because it first takes the label still being typed and reports whether that
 * label was refused.
 */
#include "ui/checklists/checklist_editor_dialog.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "core/base/file_io.h"
#include "core/checklists/checklist_import.h"
#include "core/checklists/checklist_outline.h"
#include "core/checklists/checklist_store.h"
#include "ui/base/field_style.h"

namespace {

constexpr int kLevelRole = Qt::UserRole;
constexpr size_t kImportMaxBytes = 10 * 1024 * 1024;
const QString kExportFilter = QStringLiteral("Checklist Outlines (*.txt)");
const QString kImportFilter = QStringLiteral(
    "Checklists (*.txt *.md *.markdown);;Checklist Outlines (*.txt);;Markdown (*.md *.markdown)");
constexpr int kAcceptedRole = Qt::UserRole + 1;   // the label before an edit that is refused
constexpr int kReadLabelRole = Qt::UserRole + 2;  // the label as read, when its bytes differ
constexpr int kReadBytesRole = Qt::UserRole + 3;  // and those bytes

struct LevelTexts {
  const char* add_sibling;
  const char* add_child;  // empty: hidden
  const char* remove;
  const char* question;  // the delete question's ending
};
// The row number is the record level, from 0 for an aircraft to 4 for an item, so the order of the
// rows must match the levels.
constexpr LevelTexts kLevels[] = {
    {"Add Aircraft", "Add Tab", "Delete Aircraft", " aircraft?"},
    {"Add Tab", "Add Group", "Delete Tab", " tab?"},
    {"Add Group", "Add Subgroup", "Delete Group", " group?"},
    {"Add SubGroup", "Add Item", "Delete SubGroup", " sub group?"},
    {"Add Item", "", "Delete Item", " item?"},
};

// No node gives -1, which callers must rule out before using the result as an index into kLevels.
int LevelOf(const QTreeWidgetItem* node) { return node ? node->data(0, kLevelRole).toInt() : -1; }

// A label left as it was read keeps its bytes (a text that is not well-formed UTF-8 shows
// replacement characters but is written back as it was).
std::string RecordText(const QTreeWidgetItem* node) {
  const QVariant read = node->data(0, kReadLabelRole);
  // The bytes are used only while the label still equals the one read. Once the user changes it,
  // the typed text is what gets stored.
  if (read.isValid() && read.toString() == node->text(0)) {
    return node->data(0, kReadBytesRole).toByteArray().toStdString();
  }
  return node->text(0).toStdString();
}

// Writes a node before its children, the order FillWith expects. An aircraft A with tabs T1 and
// T2, and a group G under T1, gives A 0, T1 1, G 2, T2 1.
void AppendRecords(const QTreeWidgetItem* node, std::vector<ChecklistRecord>* records) {
  records->push_back({static_cast<uint8_t>(LevelOf(node)), RecordText(node)});
  for (int i = 0; i < node->childCount(); ++i) AppendRecords(node->child(i), records);
}

// The tree with in-place label editing; the label being typed can be taken without leaving
// its field.
class LabelTree : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;

  void CommitOpenEditor() {
    if (state() != EditingState) return;
    // The open editor belongs to the current item: a change of the current item closes it.
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    // Writes the typed text into the node at once, so OnLabelChanged has run, and may have refused
    // it, before this method returns.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
};

}  // namespace

CChecklistEditorDialog::CChecklistEditorDialog(ChecklistsHost& app, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Checklists"), parent), host_(app) {
  tree_ = new LabelTree(this);
  tree_->setObjectName(QStringLiteral("checklistTree"));
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::SelectedClicked);
  tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tree_->header()->setStretchLastSection(false);
  add_sibling_ = new QPushButton(QStringLiteral("Add"), this);
  add_sibling_->setObjectName(QStringLiteral("addSibling"));
  add_child_ = new QPushButton(QStringLiteral("Add2"), this);
  add_child_->setObjectName(QStringLiteral("addChild"));
  delete_ = new QPushButton(QStringLiteral("Delete"), this);
  delete_->setObjectName(QStringLiteral("deleteNode"));
  // Wide enough for the longest text each button shows.
  for (QPushButton* b : {add_sibling_, add_child_, delete_}) {
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("Delete Aircraft")) + 16);
  }
  import_ = new QPushButton(QStringLiteral("Import..."), this);
  import_->setObjectName(QStringLiteral("importChecklists"));
  export_ = new QPushButton(QStringLiteral("Export..."), this);
  export_->setObjectName(QStringLiteral("exportChecklists"));
  // Import and Export ask for a path only through this callable: true asks for a name to save
  // under, false for an existing file. An empty answer means the user cancelled.
  choose_file_ = [this](bool save, const QString& caption, const QString& initial,
                        const QString& filter) {
    return save ? QFileDialog::getSaveFileName(this, caption, initial, filter)
                : QFileDialog::getOpenFileName(this, caption, initial, filter);
  };
  connect(import_, &QPushButton::clicked, this, &CChecklistEditorDialog::Import);
  connect(export_, &QPushButton::clicked, this, &CChecklistEditorDialog::Export);
  connect(add_sibling_, &QPushButton::clicked, this, &CChecklistEditorDialog::AddSibling);
  connect(add_child_, &QPushButton::clicked, this, &CChecklistEditorDialog::AddChild);
  connect(delete_, &QPushButton::clicked, this, &CChecklistEditorDialog::DeleteSelected);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
  // Qt sends itemChanged for a change of any data role, not just the label, so OnLabelChanged must
  // cope with calls caused by its own setData.
  connect(tree_, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* node) { OnLabelChanged(node); });

  Fill();
  // FillWith mutes the tree's signals, so the buttons don't follow by themselves and are set by
  // hand after each fill.
  UpdateButtons();
  SetButtons(kOk | kCancel);
  SetKeypadShown(false);
  InitDialog();
}

QLayout* CChecklistEditorDialog::CreateFieldsLayout(ScreenShape /*shape*/) {
  auto* layout = new QVBoxLayout;
  layout->setSpacing(3);
  layout->addWidget(tree_, 1);
  auto* buttons = new QGridLayout;
  buttons->setHorizontalSpacing(4);
  buttons->setVerticalSpacing(3);
  buttons->addWidget(add_sibling_, 0, 0);
  buttons->addWidget(add_child_, 0, 1);
  buttons->addWidget(delete_, 1, 0);
  buttons->addWidget(import_, 2, 0);
  buttons->addWidget(export_, 2, 1);
  layout->addLayout(buttons);
  return layout;
}

// The node belongs to no tree yet, so setting its data sends no signal. The caller must insert or
// delete it. The accepted label starts as the first label, which gives a refused first edit
// something to return to.
QTreeWidgetItem* CChecklistEditorDialog::MakeNode(const QString& label, int level) {
  auto* node = new QTreeWidgetItem;
  node->setText(0, label);
  node->setData(0, kLevelRole, level);
  node->setData(0, kAcceptedRole, label);
  node->setFlags(node->flags() | Qt::ItemIsEditable);
  return node;
}

void CChecklistEditorDialog::Fill() { FillWith(ChecklistRecords(host_.checklists().image())); }

// Levels must lie between 0 and kChecklistItem, as each one indexes latest.
void CChecklistEditorDialog::FillWith(const std::vector<ChecklistRecord>& records) {
  // Mutes the tree's own signals only. Its model still notifies the view, so the new nodes are
  // shown.
  const QSignalBlocker quiet(tree_);
  tree_->clear();
  // The records in pre-order: each one's parent is the latest node one level up.
  std::vector<QTreeWidgetItem*> latest(kChecklistItem + 1, nullptr);
  for (const ChecklistRecord& r : records) {
    QTreeWidgetItem* node = MakeNode(QString::fromStdString(r.text), r.level);
    // Tests whether the text survives the trip through QString. A lone byte 0xFF becomes a
    // replacement character, which is written back as three other bytes, so the original is kept
    // beside the label.
    if (node->text(0).toStdString() != r.text) {
      node->setData(0, kReadLabelRole, node->text(0));
      node->setData(0, kReadBytesRole, QByteArray::fromStdString(r.text));
    }
    if (r.level == 0) {
      tree_->addTopLevelItem(node);
    } else if (latest[r.level - 1]) {
      latest[r.level - 1]->addChild(node);
    } else {
      delete node;  // no parent: a store image never has one
      continue;
    }
    latest[r.level] = node;
    // A new node ends the branches below its level. After levels 0, 1, 2, 1 the second tab is
    // current and the old group is forgotten, so a subgroup coming next finds no parent instead of
    // landing under the wrong tab.
    for (size_t deeper = r.level + 1; deeper < latest.size(); ++deeper) latest[deeper] = nullptr;
  }
}

void CChecklistEditorDialog::UpdateButtons() {
  const int level = LevelOf(tree_->currentItem());
  // The range test guards the index into kLevels; -1 stands for no current node.
  if (level < 0 || level > kChecklistItem) {
    // Nothing selected: the first button adds an aircraft at the end.
    add_sibling_->setText(kLevels[0].add_sibling);
    add_child_->setVisible(false);
    delete_->setText(QStringLiteral("Delete"));
    delete_->setEnabled(false);
    return;
  }
  add_sibling_->setText(kLevels[level].add_sibling);
  add_child_->setText(kLevels[level].add_child);
  // Items are the lowest level: their empty text hides the button.
  add_child_->setVisible(*kLevels[level].add_child != '\0');
  delete_->setText(kLevels[level].remove);
  delete_->setEnabled(true);
}

void CChecklistEditorDialog::StartEditing(QTreeWidgetItem* node) {
  // The node must be current before its editor opens, because CommitOpenEditor looks for the open
  // editor at the current index.
  tree_->setCurrentItem(node);
  tree_->scrollToItem(node);
  tree_->setFocus();
  tree_->editItem(node, 0);
}

void CChecklistEditorDialog::AddSibling() {
  QTreeWidgetItem* selected = tree_->currentItem();
  // A sibling takes the level of the selected node; with nothing selected it is a new aircraft.
  const int level = selected ? LevelOf(selected) : 0;
  QTreeWidgetItem* node = MakeNode(QStringLiteral("New"), level);
  QTreeWidgetItem* parent = selected ? selected->parent() : nullptr;
  if (!selected) {
    tree_->addTopLevelItem(node);
  } else if (parent) {
    // Goes straight after the selected node: with the second of three groups selected, at index 1,
    // the new one gets index 2 and the third moves to 3.
    parent->insertChild(parent->indexOfChild(selected) + 1, node);
  } else {
    tree_->insertTopLevelItem(tree_->indexOfTopLevelItem(selected) + 1, node);
  }
  StartEditing(node);
}

void CChecklistEditorDialog::AddChild() {
  QTreeWidgetItem* selected = tree_->currentItem();
  if (!selected) {
    AddSibling();
    return;
  }
  // An item can't have children; a deeper level would have no row in kLevels.
  if (LevelOf(selected) >= kChecklistItem) return;
  QTreeWidgetItem* node = MakeNode(QStringLiteral("New"), LevelOf(selected) + 1);
  selected->addChild(node);
  // A child of a collapsed node isn't visible, so the parent is opened before the label is edited.
  selected->setExpanded(true);
  StartEditing(node);
}

void CChecklistEditorDialog::DeleteSelected() {
  QTreeWidgetItem* selected = tree_->currentItem();
  if (!selected) return;
  const int level = LevelOf(selected);
  const QString ending =
      level >= 0 && level <= kChecklistItem ? QString(kLevels[level].question) : QString();
  // For a tab labelled "Climb" this reads "Delete the Climb tab?".
  const QString question = QStringLiteral("Delete the ") + selected->text(0) + ending;
  if (::ShowMessage(this, title(), question, MessageStyle::Question, MessageButtons::YesNo) !=
      kIdOk) {
    return;
  }
  // Deleting a QTreeWidgetItem also takes it out of its tree, so no separate removal is needed.
  delete selected;  // with everything under it
  tree_->setFocus();
  UpdateButtons();
}

void CChecklistEditorDialog::OnLabelChanged(QTreeWidgetItem* node) {
  // The limit counts UTF-8 bytes, not characters: "é" takes two.
  const QByteArray bytes = node->text(0).toUtf8();
  if (static_cast<size_t>(bytes.size()) <= kChecklistTextLimit) {
    // This sends itemChanged again. The second call stores the same value, which Qt treats as no
    // change, and so the calls end there.
    node->setData(0, kAcceptedRole, node->text(0));
    return;
  }
  // Tells TreeRecords, which may be the one committing this label, that the text was not taken.
  label_refused_ = true;
  // Too long for a record: the label goes back to what it was, never cut.
  const QString previous = node->data(0, kAcceptedRole).toString();
  {
    // Putting the old label back is not an edit, so it must not come through this handler again.
    const QSignalBlocker quiet(tree_);
    node->setText(0, previous);
  }
  ShowMessage(QStringLiteral("That text is %1 bytes long; a checklist text holds at most %2 bytes "
                             "(fewer characters when they are not plain letters). The text was "
                             "not changed.")
                  .arg(bytes.size())
                  .arg(kChecklistTextLimit));
}

bool CChecklistEditorDialog::TreeRecords(std::vector<ChecklistRecord>* records) {
  // Cleared before the commit so that only a refusal of the label open now counts, not one from an
  // earlier edit. On false the user has already been told why, and callers just return.
  label_refused_ = false;
  static_cast<LabelTree*>(tree_)->CommitOpenEditor();
  if (label_refused_) return false;
  records->clear();
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    AppendRecords(tree_->topLevelItem(i), records);
  }
  return true;
}

void CChecklistEditorDialog::Export() {
  std::vector<ChecklistRecord> records;
  // Exports the tree as it stands, including changes not yet confirmed with OK.
  if (!TreeRecords(&records)) return;
  if (records.empty()) {
    ShowMessage(QStringLiteral("There is no checklist to export."));
    return;
  }
  const QString initial =
      QString::fromStdString(JoinPath(host_.paths().data_folder, "Checklists.txt"));
  QString path = choose_file_(true, QStringLiteral("Export checklists"), initial, kExportFilter);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".txt");
  const Status saved = WriteFileAtomic(path.toStdString(), WriteChecklistOutline(records));
  if (!saved) ShowMessage(QString::fromStdString(saved.message), MessageStyle::Error);
}

void CChecklistEditorDialog::Import() {
  std::vector<ChecklistRecord> current;
  // Taken before the file is chosen, so the merge starts from the edited tree, not from the host's
  // stored image.
  if (!TreeRecords(&current)) return;
  const QString path =
      choose_file_(false, QStringLiteral("Import checklists"),
                   QString::fromStdString(host_.paths().data_folder), kImportFilter);
  if (path.isEmpty()) return;
  const QString name = QFileInfo(path).fileName();
  const auto refuse = [&](const std::string& why) {
    ShowMessage(QStringLiteral("Unable to import %1:\n").arg(name) + QString::fromStdString(why),
                MessageStyle::Error);
  };
  const std::string file = path.toStdString();
  // Checked before reading, so a huge file is never loaded. The limit is 10 * 1024 * 1024 =
  // 10485760 bytes, and a file of exactly that size is still read.
  if (QFileInfo(path).size() > static_cast<qint64>(kImportMaxBytes)) {
    return refuse("larger than 10 MB: not read");
  }
  const FileBytes bytes = ReadWholeFile(file);
  if (!bytes.ok) return refuse(bytes.error);
  // A view into bytes, not a copy, so bytes must live until the parsing is done.
  const std::string_view text(reinterpret_cast<const char*>(bytes.bytes.data()),
                              bytes.bytes.size());
  const ChecklistOutlineRead read =
      IsMarkdownChecklistPath(file) ? ReadChecklistMarkdown(text) : ReadChecklistOutline(text);
  if (!read.status) return refuse(read.status.message);
  if (read.records.empty()) return refuse("the file holds no checklist.");
  const ChecklistMerge merge = MergeChecklistAircraft(current, read.records);
  const QString question =
      QString::fromStdString(ChecklistImportQuestion(name.toStdString(), merge));
  if (::ShowMessage(this, title(), question, MessageStyle::Question) != kIdOk) return;
  // Only the tree changes here. The merged records reach the host when the dialog is accepted.
  FillWith(merge.records);
  tree_->setFocus();
  UpdateButtons();
}

void CChecklistEditorDialog::accept() {
  // Every way out that keeps the changes (OK in the row or the title band, Return) takes the
  // label being typed first; a label refused there keeps the dialog open.
  std::vector<ChecklistRecord> records;
  if (!TreeRecords(&records)) return;
  const ChecklistImageBuild built = BuildChecklistImage(records);
  // Returning without calling the base accept keeps the dialog open, so the user can correct the
  // tree and try again.
  if (!built.status) {
    ShowMessage(QString::fromStdString(built.status.message));
    return;
  }
  // An unchanged tree builds an image that doesn't differ, and OK then closes the dialog without a
  // save.
  if (host_.checklists().Differs(built.image)) {
    host_.checklists().ReplaceImage(built.image);
    const Status saved = host_.SaveChecklists();
    if (!saved) ShowMessage(QString::fromStdString(saved.message), MessageStyle::Error);
  }
  CKeypadDialog::accept();
}
