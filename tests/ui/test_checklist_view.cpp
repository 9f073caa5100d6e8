#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "common_steps.h"
#include "core/base/commands.h"
#include "core/base/file_io.h"
#include "core/checklists/checklist_store.h"
#include "ui/app/main_frame.h"
#include "ui/checklists/check_list_view.h"
#include "ui/checklists/checklist_editor_dialog.h"
#include "ui/checklists/checklist_item_button.h"
#include "ui_test_support.h"

namespace {

// B737 stored before A320; A320's first subgroup has three items, then one more subgroup; its
// group "Notes" has no subgroups (as one "Add Group" in the editor makes it).
const std::vector<ChecklistRecord> kChecklist = {{0, "B737"},
                                                 {1, "Normal"},
                                                 {2, "Cruise"},
                                                 {3, "Level"},
                                                 {4, "Autopilot:ON"},
                                                 {0, "A320"},
                                                 {1, "Normal"},
                                                 {2, "Before start"},
                                                 {3, "Cockpit"},
                                                 {4, "Battery:ON"},
                                                 {4, "Brief passengers"},
                                                 {4, "Mixture:rich:full"},
                                                 {3, "Exterior"},
                                                 {4, "Chocks:Removed"},
                                                 {2, "Taxi"},
                                                 {3, "Brakes"},
                                                 {2, "Notes"},
                                                 {1, "Emergency"},
                                                 {2, "Fire"},
                                                 {3, "Engine"},
                                                 {4, "Fuel:OFF"}};

struct ChecklistApp {
  explicit ChecklistApp(QSize size = {240, 320}) : t(size) {
    QDir().mkpath(t.data_dir());
    path = (t.data_dir() + QStringLiteral("/checklist.db")).toStdString();
    WriteFileAtomic(path, EncodeChecklistFile(BuildChecklistImage(kChecklist).image));
    t.PresetSetting(QStringLiteral("View"), int(ID_VIEW_CHECKLIST));
    started = t.Start();
    view = started ? qobject_cast<CCheckListView*>(t.app().frame()->current_view()) : nullptr;
    if (view) {
      QWidget* window = view->window();
      window->activateWindow();
      QApplication::setActiveWindow(window);
      (void)QTest::qWaitForWindowActive(window, 2000);
    }
  }
  TestApp t;
  std::string path;
  bool started = false;
  CCheckListView* view = nullptr;
};

QStringList Items(const CCheckListView* view) {
  QStringList out;
  for (int i = 0; i < view->item_list()->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = view->item_list()->topLevelItem(i);
    out << row->text(0) + QLatin1Char('|') + row->text(1);
  }
  return out;
}

// Sends a key to the widget that has the focus, as the keyboard does (the main window active
// again once a message box has closed).
void PressKey(Qt::Key key) {
  if (!QApplication::activeWindow() && MainFrame()) {
    MainFrame()->activateWindow();
    QApplication::setActiveWindow(MainFrame());
    (void)QTest::qWaitForWindowActive(MainFrame(), 2000);
  }
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus);
  QTest::keyClick(focus, key);
}

QStringList StepExpectingMessage(const std::function<void()>& step, const QString& answer) {
  return WhileModal(step, [&](QWidget* m) { PressMessageButton(m, answer); });
}

QTreeWidgetItem* Node(QTreeWidget* tree, const QString& text) {
  const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

void ClickNode(QTreeWidget* tree, QTreeWidgetItem* node) {
  tree->scrollToItem(node);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

// Opens the editor with Edit, runs `steps` on it, and returns the message boxes seen.
QStringList InEditor(CCheckListView* view,
                     const std::function<void(CChecklistEditorDialog* editor)>& steps) {
  return WhileModal([&] { QTest::mouseClick(view->edit_button(), Qt::LeftButton); },
                    [&](QWidget* modal) {
                      auto* editor = qobject_cast<CChecklistEditorDialog*>(modal);
                      if (!editor) return PressMessageButton(modal, QStringLiteral("OK"));
                      steps(editor);
                    });
}

// Starts renaming `node` in place (F2, as the keyboard does) and types `text` over its label,
// leaving the field open; returns the field.
QWidget* StartRenaming(CChecklistEditorDialog* editor, QTreeWidgetItem* node, const QString& text) {
  QTreeWidget* tree = editor->tree();
  ClickNode(tree, node);
  QTest::keyClick(tree, Qt::Key_F2);
  QWidget* field = QApplication::focusWidget();
  if (!qobject_cast<QLineEdit*>(field) || !tree->isAncestorOf(field)) return nullptr;
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, text);
  return field;
}

}  // namespace

class ChecklistViewTest : public QObject {
  Q_OBJECT
 private slots:
  void OpensOnTheAlphabeticallyFirstAircraft() {
    ChecklistApp a;
    QVERIFY(a.view);
    QCOMPARE(a.view->aircraft_list()->currentText(), QStringLiteral("A320"));
    QCOMPARE(a.view->aircraft_list()->itemText(1), QStringLiteral("B737"));
    QCOMPARE(a.view->tab_bar()->count(), 2);
    QCOMPARE(a.view->tab_bar()->tabText(1), QStringLiteral("Emergency"));
    QCOMPARE(a.view->group_list()->currentText(), QStringLiteral("Before start"));
    QCOMPARE(a.view->subgroup_list()->currentText(), QStringLiteral("Cockpit"));
    QCOMPARE(Items(a.view), (QStringList{"Battery|ON", "Brief passengers|", "Mixture|rich:full"}));
    QCOMPARE(a.view->item_button()->item_text(), QStringLiteral("Item: Battery\nCheck: ON"));
    QCOMPARE(QApplication::focusWidget(), a.view->item_list());
  }

  void StepKeysWalkTheItemsAndOfferTheNextSubgroup() {
    ChecklistApp a;
    QVERIFY(a.view);
    PressKey(Qt::Key_Space);
    QCOMPARE(a.view->item_button()->item_text(), QStringLiteral("Item: Brief passengers"));
    PressKey(Qt::Key_Return);
    QCOMPARE(a.view->item_button()->item_text(), QStringLiteral("Item: Mixture\nCheck: rich:full"));
    SaveShot(a.view->window(), QStringLiteral("checklist_portrait"));
    // The end of the subgroup: Cancel stays, OK moves on.
    QStringList seen = StepExpectingMessage([] { PressKey(Qt::Key_F9); }, QStringLiteral("Cancel"));
    QCOMPARE(seen, QStringList{"This is the end of the Cockpit check list.\n\nClick OK to start "
                               "the Exterior check list."});
    QCOMPARE(a.view->subgroup_list()->currentText(), QStringLiteral("Cockpit"));
    seen = StepExpectingMessage([] { PressKey(Qt::Key_PageDown); }, QStringLiteral("OK"));
    QCOMPARE(seen.size(), 1);
    QCOMPARE(a.view->subgroup_list()->currentText(), QStringLiteral("Exterior"));
    QCOMPARE(a.view->item_button()->item_text(), QStringLiteral("Item: Chocks\nCheck: Removed"));
    // The last subgroup of the group: the end message alone, with one button.
    seen = StepExpectingMessage([&] { QTest::mouseClick(a.view->item_button(), Qt::LeftButton); },
                                QStringLiteral("OK"));
    QCOMPARE(seen, QStringList{"This is the end of the Exterior check list."});
    QCOMPARE(a.view->group_list()->currentText(), QStringLiteral("Before start"));
    // F10 to F12 step as well.
    QVERIFY(ChooseComboItem(a.view->subgroup_list(), QStringLiteral("Cockpit")));
    a.view->item_list()->setFocus();
    for (Qt::Key key : {Qt::Key_F10, Qt::Key_F11}) PressKey(key);
    QCOMPARE(a.view->item_button()->item_text(), QStringLiteral("Item: Mixture\nCheck: rich:full"));
    seen = StepExpectingMessage([] { PressKey(Qt::Key_F12); }, QStringLiteral("Cancel"));
    QCOMPARE(seen.size(), 1);
    // An empty subgroup ends at the first step.
    QVERIFY(ChooseComboItem(a.view->group_list(), QStringLiteral("Taxi")));
    QVERIFY(Items(a.view).isEmpty());
    seen = StepExpectingMessage([] { PressKey(Qt::Key_Space); }, QStringLiteral("OK"));
    QCOMPARE(seen, QStringList{"This is the end of the Brakes check list."});
  }

  void TabsAndAircraftRefillTheSelectors() {
    ChecklistApp a;
    QVERIFY(a.view);
    QTabBar* tabs = a.view->tab_bar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(a.view->group_list()->currentText(), QStringLiteral("Fire"));
    QCOMPARE(Items(a.view), QStringList{"Fuel|OFF"});
    QVERIFY(ChooseComboItem(a.view->aircraft_list(), QStringLiteral("B737")));
    QCOMPARE(a.view->tab_bar()->count(), 1);
    QCOMPARE(Items(a.view), QStringList{"Autopilot|ON"});
  }

  void MidChecklistInEveryShape() {
    for (QSize size : {QSize(320, 240), QSize(240, 240)}) {
      ChecklistApp a(size);
      QVERIFY(a.view);
      PressKey(Qt::Key_Space);
      QCOMPARE(a.view->item_button()->item_text(), QStringLiteral("Item: Brief passengers"));
      QVERIFY(a.view->item_button()->isVisible());
      QVERIFY(a.view->item_button()->height() >=
              a.view->item_button()->heightForWidth(a.view->item_button()->width()));
      SaveShot(a.view->window(), size.width() == size.height()
                                     ? QStringLiteral("checklist_square")
                                     : QStringLiteral("checklist_landscape"));
    }
  }

  void EditorButtonsFollowTheSelectedLevel() {
    ChecklistApp a;
    QVERIFY(a.view);
    WhileModal([&] { QTest::mouseClick(a.view->edit_button(), Qt::LeftButton); },
               [&](QWidget* modal) {
                 auto* editor = qobject_cast<CChecklistEditorDialog*>(modal);
                 QVERIFY(editor);
                 QTreeWidget* tree = editor->tree();
                 tree->expandAll();
                 struct Case {
                   const char* node;
                   const char* sibling;
                   const char* child;
                   const char* remove;
                 } cases[] = {{"A320", "Add Aircraft", "Add Tab", "Delete Aircraft"},
                              {"Emergency", "Add Tab", "Add Group", "Delete Tab"},
                              {"Before start", "Add Group", "Add Subgroup", "Delete Group"},
                              {"Cockpit", "Add SubGroup", "Add Item", "Delete SubGroup"},
                              {"Battery:ON", "Add Item", "", "Delete Item"}};
                 for (const Case& c : cases) {
                   ClickNode(tree, Node(tree, c.node));
                   QCOMPARE(editor->add_sibling_button()->text(), QString(c.sibling));
                   QCOMPARE(editor->add_child_button()->isVisible(), *c.child != 0);
                   if (*c.child) QCOMPARE(editor->add_child_button()->text(), QString(c.child));
                   QCOMPARE(editor->delete_button()->text(), QString(c.remove));
                 }
                 SaveShot(editor, QStringLiteral("checklist_editor"));
                 QTest::mouseClick(editor->header_cancel() ? editor->header_cancel()
                                                           : editor->findChild<QPushButton*>(
                                                                 QStringLiteral("cancelButton")),
                                   Qt::LeftButton);
               });
  }

  void EditorAddsRenamesDeletesAndSavesOnlyChanges() {
    ChecklistApp a;
    QVERIFY(a.view);
    // OK without a change writes nothing: the file, removed meanwhile, stays away.
    QVERIFY(QFile::remove(QString::fromStdString(a.path)));
    WhileModal([&] { QTest::mouseClick(a.view->edit_button(), Qt::LeftButton); },
               [](QWidget* modal) {
                 QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("okButton")),
                                   Qt::LeftButton);
               });
    QVERIFY(!FileExists(a.path));

    // A group added after the first of A320's groups, named as typed; a group deleted with its
    // subgroups and items after the question.
    QStringList questions;
    WhileModal([&] { QTest::mouseClick(a.view->edit_button(), Qt::LeftButton); },
               [&](QWidget* modal) {
                 auto* editor = qobject_cast<CChecklistEditorDialog*>(modal);
                 QVERIFY(editor);
                 QTreeWidget* tree = editor->tree();
                 tree->expandAll();
                 ClickNode(tree, Node(tree, "Before start"));
                 QTest::mouseClick(editor->add_sibling_button(), Qt::LeftButton);
                 QWidget* field = editor->focusWidget();
                 QVERIFY(qobject_cast<QLineEdit*>(field));
                 QVERIFY(tree->isAncestorOf(field));
                 QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                 QTest::keyClicks(field, QStringLiteral("Climb"));
                 QTest::keyClick(field, Qt::Key_Return);
                 QTreeWidgetItem* parent = Node(tree, "Before start")->parent();
                 QTRY_COMPARE(parent->child(1)->text(0), QStringLiteral("Climb"));
                 ClickNode(tree, Node(tree, "Taxi"));
                 // The question opens inside this answer: answer it from the event loop.
                 QTimer answer;
                 QObject::connect(&answer, &QTimer::timeout, [&] {
                   auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                   if (!box) return;
                   questions << box->text();
                   PressMessageButton(box, QStringLiteral("Yes"));
                 });
                 answer.start(20);
                 QTest::mouseClick(editor->delete_button(), Qt::LeftButton);
                 answer.stop();
                 QVERIFY(!Node(tree, "Taxi"));
                 QVERIFY(!Node(tree, "Brakes"));
                 QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("okButton")),
                                   Qt::LeftButton);
               });
    QCOMPARE(questions, QStringList{"Delete the Taxi group?"});
    const ChecklistFileRead saved = DecodeChecklistFile(ReadWholeFile(a.path).bytes);
    QVERIFY(saved.status.ok);
    const auto records = ChecklistRecords(saved.image);
    QVERIFY(std::find(records.begin(), records.end(), ChecklistRecord{2, "Climb"}) !=
            records.end());
    QVERIFY(std::find(records.begin(), records.end(), ChecklistRecord{3, "Brakes"}) ==
            records.end());
    // The view is refilled and keeps its aircraft.
    QCOMPARE(a.view->aircraft_list()->currentText(), QStringLiteral("A320"));
    QVERIFY(ChooseComboItem(a.view->group_list(), QStringLiteral("Climb")));
  }

  void EditorRefusesATextTooLongForTheFile() {
    ChecklistApp a;
    QVERIFY(a.view);
    QStringList seen;
    WhileModal([&] { QTest::mouseClick(a.view->edit_button(), Qt::LeftButton); },
               [&](QWidget* modal) {
                 auto* editor = qobject_cast<CChecklistEditorDialog*>(modal);
                 QVERIFY(editor);
                 QTreeWidget* tree = editor->tree();
                 tree->expandAll();
                 QTreeWidgetItem* node = Node(tree, "Battery:ON");
                 ClickNode(tree, node);
                 QTest::keyClick(tree, Qt::Key_F2);  // rename in place
                 QWidget* field = editor->focusWidget();
                 QVERIFY(qobject_cast<QLineEdit*>(field));
                 // 255 letters: one more than a record holds.
                 QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                 QTest::keyClicks(field, QString(255, QLatin1Char('x')));
                 QTimer answer;
                 QObject::connect(&answer, &QTimer::timeout, [&] {
                   auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                   if (!box) return;
                   seen << box->text();
                   PressMessageButton(box, QStringLiteral("OK"));
                 });
                 answer.start(20);
                 QTest::keyClick(field, Qt::Key_Return);
                 QTRY_COMPARE(seen.size(), 1);
                 answer.stop();
                 QCOMPARE(node->text(0), QStringLiteral("Battery:ON"));
                 QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("okButton")),
                                   Qt::LeftButton);
               });
    QVERIFY(seen.value(0).startsWith(QStringLiteral("That text is 255 bytes long")));
    QCOMPARE(a.view->item_button()->item_text(), QStringLiteral("Item: Battery\nCheck: ON"));
  }

  // A group without subgroups shows no subgroup and no items: nothing of the group before stays.
  void GroupWithoutSubgroupsEmptiesTheList() {
    ChecklistApp a;
    QVERIFY(a.view);
    QCOMPARE(Items(a.view), (QStringList{"Battery|ON", "Brief passengers|", "Mixture|rich:full"}));
    QVERIFY(ChooseComboItem(a.view->group_list(), QStringLiteral("Notes")));
    QCOMPARE(a.view->subgroup_list()->count(), 0);
    QVERIFY(Items(a.view).isEmpty());
    QCOMPARE(a.view->item_button()->item_text(), QString());
    SaveShot(a.view->window(), QStringLiteral("checklist_empty_group"));
    // A step there has nothing to walk and says nothing.
    a.view->item_list()->setFocus();
    QCOMPARE(StepExpectingMessage([] { PressKey(Qt::Key_Space); }, QStringLiteral("OK")),
             QStringList());
    QVERIFY(ChooseComboItem(a.view->group_list(), QStringLiteral("Before start")));
    QCOMPARE(Items(a.view), (QStringList{"Battery|ON", "Brief passengers|", "Mixture|rich:full"}));
  }

  // The label being typed is kept by every way out that keeps changes, in every shape: OK in
  // the button row (the title band's OK on a square screen) while the label is still open, and
  // Return, which ends the edit, then OK.
  void EveryWayOutKeepsTheLabelBeingTyped_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("way");
    for (const QSize& size : {QSize(240, 320), QSize(320, 240), QSize(240, 240)}) {
      const QString shape = size.width() == size.height()  ? QStringLiteral("square")
                            : size.width() > size.height() ? QStringLiteral("landscape")
                                                           : QStringLiteral("portrait");
      QTest::newRow(qPrintable(shape + QStringLiteral(" OK"))) << size << QStringLiteral("OK");
      QTest::newRow(qPrintable(shape + QStringLiteral(" Return")))
          << size << QStringLiteral("Return");
    }
  }

  void EveryWayOutKeepsTheLabelBeingTyped() {
    QFETCH(QSize, size);
    QFETCH(QString, way);
    ChecklistApp a(size);
    QVERIFY(a.view);
    bool closed = false;
    InEditor(a.view, [&](CChecklistEditorDialog* editor) {
      editor->tree()->expandAll();
      QWidget* field =
          StartRenaming(editor, Node(editor->tree(), "Battery:ON"), QStringLiteral("Battery:OFF"));
      QVERIFY(field);
      if (way == QLatin1String("Return")) {
        // Return ends the edit (the dialog has no default button: it stays open).
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
        QVERIFY(editor->isVisible());
      }
      QPushButton* ok = size.width() == size.height()
                            ? editor->header_ok()
                            : editor->findChild<QPushButton*>(QStringLiteral("okButton"));
      QVERIFY(ok && ok->isVisible());
      QTest::mouseClick(ok, Qt::LeftButton);
      closed = !editor->isVisible();
      if (!closed) editor->reject();
    });
    QVERIFY(closed);
    const ChecklistFileRead saved = DecodeChecklistFile(ReadWholeFile(a.path).bytes);
    QVERIFY(saved.status.ok);
    const auto records = ChecklistRecords(saved.image);
    QVERIFY(std::find(records.begin(), records.end(), ChecklistRecord{4, "Battery:OFF"}) !=
            records.end());
    QCOMPARE(a.view->item_button()->item_text(), QStringLiteral("Item: Battery\nCheck: OFF"));
  }

  // A checklist.db that cannot be read is kept aside, the message says where, and the next OK of
  // the editor writes a new file beside it.
  void UnreadableFileIsKeptAsideAndTheMessageSaysWhere() {
    TestApp t;
    t.PresetSetting(QStringLiteral("View"), int(ID_VIEW_CHECKLIST));
    const QString path = t.data_dir() + QStringLiteral("/checklist.db");
    const std::vector<uint8_t> file = EncodeChecklistFile(BuildChecklistImage(kChecklist).image);
    QByteArray damaged(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
    damaged[10] = 2;  // a version this program does not know
    QVERIFY(WriteFileBytes(path, damaged));
    QStringList seen;
    WhileModal(
        [&] {
          QVERIFY(t.Start());
          QApplication::processEvents();
        },
        [&](QWidget* m) {
          if (auto* box = qobject_cast<QMessageBox*>(m)) seen << box->text();
          PressMessageButton(m, QStringLiteral("OK"));
        });
    const QString kept = path + QStringLiteral(".damaged");
    const QString about = seen.filter(QStringLiteral("checklist")).value(0);
    QVERIFY2(about.startsWith(QStringLiteral("Error:\nInvalid checklist file version.\nThe file "
                                             "was kept as ") +
                              kept),
             qPrintable(seen.join(QLatin1Char('|'))));
    QCOMPARE(ReadFileBytes(kept), damaged);
    auto* view = qobject_cast<CCheckListView*>(t.app().frame()->current_view());
    QVERIFY(view);
    view->window()->activateWindow();
    QApplication::setActiveWindow(view->window());
    InEditor(view, [&](CChecklistEditorDialog* editor) {
      // "Add Aircraft": after the first aircraft, or the first of an empty tree.
      if (QTreeWidgetItem* first = editor->tree()->topLevelItem(0))
        ClickNode(editor->tree(), first);
      QCOMPARE(editor->add_sibling_button()->text(), QStringLiteral("Add Aircraft"));
      QTest::mouseClick(editor->add_sibling_button(), Qt::LeftButton);
      QWidget* field = QApplication::focusWidget();
      QVERIFY(qobject_cast<QLineEdit*>(field));
      QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(field, QStringLiteral("PA28"));
      QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("okButton")),
                        Qt::LeftButton);
    });
    QCOMPARE(ReadFileBytes(kept), damaged);
    const ChecklistFileRead now = DecodeChecklistFile(ReadWholeFile(path.toStdString()).bytes);
    QVERIFY(now.status.ok);
    const auto records = ChecklistRecords(now.image);
    QVERIFY(std::find(records.begin(), records.end(), ChecklistRecord{0, "PA28"}) != records.end());
  }
};

QTEST_MAIN(ChecklistViewTest)
#include "test_checklist_view.moc"
