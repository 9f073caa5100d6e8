/*
 * Drives the aircraft list dialog the way a user would and checks the result in three places: the
 * tree, the document's database in memory and aircraft.db on disk. Each test starts its own
 * TestApp, opens the list or a command that leads to it, and passes AnswerModals an action
 * together with the steps that answer the dialogs it raises, in order. The message texts that come
 * back are compared with the expected ones. The tests count on the starting data: C172 (type 1)
 * with N123A (aircraft 1), and R22 (type 2) with N22R.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "aircraft_dialog_steps.h"
#include "core/aircraft/aircraft_db_file.h"
#include "core/base/commands.h"
#include "ui/aircraft/aircraft_dialog.h"
#include "ui/aircraft/aircraft_list_dialog.h"
#include "ui/aircraft/aircraft_type_dialog.h"
#include "ui/app/main_frame.h"
#include "ui_test_support.h"

namespace {

// The file does not exist until something is saved, so several tests use its absence as proof that
// nothing was written.
QString DbPath(TestApp& t) { return t.data_dir() + "/aircraft.db"; }

// What aircraft.db on disk holds (an empty database when it is missing or unreadable).
AircraftDatabase OnDisk(TestApp& t) {
  // The file is read afresh on every call, so comparing the result with InMemory shows that the
  // last change really reached the disk.
  const AircraftDbRead read = ReadAircraftDbFile(DbPath(t).toStdString());
  return read.kind == AircraftDbReadKind::Ok ? read.database : AircraftDatabase{};
}

// This is a reference to the live database, not a snapshot. A test that needs the earlier state
// must copy it before it acts.
const AircraftDatabase& InMemory(TestApp& t) { return t.app().doc().aircraft_db(); }

// Flattens the two tree levels into one list, with aircraft indented by two spaces. A type C172
// holding N123A gives "C172", "  N123A", so order and parentage are checked in one comparison.
QStringList TreeTexts(const CAircraftListDialog& list) {
  QStringList out;
  for (int i = 0; i < list.tree()->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* type = list.tree()->topLevelItem(i);
    out << type->text(0);
    for (int a = 0; a < type->childCount(); ++a) out << "  " + type->child(a)->text(0);
  }
  return out;
}

// Clicks a button as the user does.
void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Taps the tree's item with this text; false when there is none.
bool ClickItem(CAircraftListDialog& list, const QString& text) {
  // The recursive flag is needed because aircraft are children of the type items; without it just
  // the types would be found.
  const QList<QTreeWidgetItem*> found =
      list.tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  if (found.isEmpty()) return false;
  // Scrolling comes before the rectangle is read, since the click position is in viewport
  // coordinates and an item out of view could not be hit.
  list.tree()->scrollToItem(found.first());
  const QPoint at = list.tree()->visualItemRect(found.first()).center();
  QTest::mouseClick(list.tree()->viewport(), Qt::LeftButton, {}, at);
  // Confirms that the click landed, so callers can wrap the call in QVERIFY and stop before acting
  // on the wrong item.
  return list.tree()->currentItem() == found.first();
}

// Asks the dialog for its selection instead of reading the tree, which covers the dialog's own
// lookup too.
QString Selected(const CAircraftListDialog& list) {
  return QString::fromStdString(list.SelectedItem().text);
}

// An empty argument leaves that field as the dialog has it, so a step can change the weight alone
// but can't clear a field. The texts are captured by value because the step runs later, when the
// arguments may be gone.
ModalStep FillAircraft(const QString& ident, const QString& weight = {}, const QString& arm = {}) {
  return FillAndOk<CAircraftDialog>([=](CAircraftDialog& d) {
    if (!ident.isEmpty()) d.registration()->setText(ident);
    if (!weight.isEmpty()) d.empty_weight()->setText(weight);
    if (!arm.isEmpty()) d.empty_arm()->setText(arm);
  });
}

}  // namespace

class AircraftListTest : public QObject {
  Q_OBJECT

 private slots:
  // The text given to the constructor may name an aircraft or a type. N123A yields both ids, while
  // R22 yields its type with an aircraft id of 0.
  void treeShowsTypesWithTheirAircraftAndSelectsTheGivenText() {
    TestApp t;
    QVERIFY(t.Start());
    CAircraftListDialog list(t.app(), QStringLiteral("N123A"), t.app().frame());
    list.show();
    QCOMPARE(TreeTexts(list), (QStringList{"C172", "  N123A", "R22", "  N22R"}));
    QCOMPARE(Selected(list), QStringLiteral("N123A"));
    QCOMPARE(list.tree()->currentItem()->parent()->text(0), QStringLiteral("C172"));
    QCOMPARE(list.selected_type_id(), 1);
    QCOMPARE(list.selected_aircraft_id(), 1);
    // A double tap on an item edits it.
    QTreeWidgetItem* n22r = list.tree()->topLevelItem(1)->child(0);
    const QPoint at = list.tree()->visualItemRect(n22r).center();
    QString opened;
    AnswerModals(
        [&] {
          // The list was opened on N123A, so the first click moves to N22R before the double click
          // asks to edit it.
          QTest::mouseClick(list.tree()->viewport(), Qt::LeftButton, {}, at);
          QTest::mouseDClick(list.tree()->viewport(), Qt::LeftButton, {}, at);
        },
        {[&](QWidget* m) {
          // The registration is read before Cancel closes the dialog. If some other dialog came
          // up, opened stays empty and the comparison below fails.
          if (auto* d = qobject_cast<CAircraftDialog*>(m)) opened = d->registration()->text();
          Cancel<CAircraftDialog>()(m);
        }});
    QCOMPARE(opened, QStringLiteral("N22R"));
    CAircraftListDialog by_type(t.app(), QStringLiteral("R22"), t.app().frame());
    QCOMPARE(Selected(by_type), QStringLiteral("R22"));
    QCOMPARE(by_type.selected_aircraft_id(), 0);
  }

  void newAircraftIsAddedUnderTheSelectedTypeAndWritten() {
    TestApp t;
    QVERIFY(t.Start());
    // Makes sure the file is absent at the start, so the disk comparison at the end can't be met
    // by an older file.
    QVERIFY(!QFile::exists(DbPath(t)));
    CAircraftListDialog list(t.app(), QStringLiteral("R22"), t.app().frame());
    list.show();
    int32_t type_shown = 0;
    bool lateral_shown = false;
    const QStringList seen = AnswerModals(
        [&] { Click(list.new_aircraft_button()); },
        {FillAndOk<CAircraftDialog>([&](CAircraftDialog& d) {
           type_shown = d.type_list()->currentData().toInt();
           lateral_shown = !d.lateral()->isHidden();
           QTest::keyClicks(d.registration(), "g-abcd");  // typed letters become upper case
         }),
         PressOk(), FillAircraft({}, "1371", "104"), PressOk(), FillAircraft({}, "900")});
    // Two attempts are refused before the third succeeds: no weight, then 1371, which is above the
    // type's maximum, then 900. The ident is typed once and still ends up in the tree, so a
    // refused OK keeps what was entered.
    QCOMPARE(seen, (QStringList{"Please enter an empty weight for the aircraft.",
                                "The specified empty weight is greater then the maximum weight "
                                "for the aircraft type."}));
    QCOMPARE(type_shown, 2);
    QVERIFY(lateral_shown);
    QCOMPARE(TreeTexts(list), (QStringList{"C172", "  N123A", "R22", "  N22R", "  G-ABCD"}));
    QCOMPARE(Selected(list), QStringLiteral("G-ABCD"));
    QVERIFY(list.database_changed());
    const Aircraft& added = InMemory(t).aircraft.back();
    // The starting aircraft use ids 1 and 2, so the next one gets 3.
    QCOMPARE(added.id, 3);
    QCOMPARE(added.type_id, 2);
    QCOMPARE(added.empty_weight, 900.0);
    QCOMPARE(OnDisk(t), InMemory(t));
  }

  void cancelledDialogsChangeNothingAndWriteNothing() {
    TestApp t;
    QVERIFY(t.Start());
    // Copied on purpose: a reference would be compared with itself at the end and would match
    // whatever happened.
    const AircraftDatabase before = InMemory(t);
    CAircraftListDialog list(t.app(), QStringLiteral("N123A"), t.app().frame());
    list.show();
    AnswerModals([&] { Click(list.new_aircraft_button()); }, {Cancel<CAircraftDialog>()});
    AnswerModals([&] { Click(list.new_type_button()); }, {Cancel<CAircraftTypeDialog>()});
    AnswerModals([&] { Click(list.copy_button()); }, {Cancel<CAircraftDialog>()});
    // Delete asks through a message box, not an edit dialog, hence the different cancel step.
    AnswerModals([&] { Click(list.delete_button()); }, {PressCancel()});
    QCOMPARE(InMemory(t), before);
    QVERIFY(!list.database_changed());
    QVERIFY(!QFile::exists(DbPath(t)));
  }

  void editWithoutChangesDoesNotRewriteTheFile() {
    TestApp t;
    QVERIFY(t.Start());
    CAircraftListDialog list(t.app(), QStringLiteral("N123A"), t.app().frame());
    list.show();
    // A real change writes the file.
    AnswerModals([&] { Click(list.edit_button()); }, {FillAircraft({}, "1600")});
    // Shows that an edit does write here, which gives meaning to the file's absence further down.
    QVERIFY(QFile::exists(DbPath(t)));
    QCOMPARE(OnDisk(t).aircraft[0].empty_weight, 1600.0);
    // With the file gone, OK without changes (aircraft and type) must not write it again.
    QVERIFY(QFile::remove(DbPath(t)));
    AnswerModals([&] { Click(list.edit_button()); }, {FillAndOk<CAircraftDialog>({})});
    // Selecting the type makes the same Edit button open the type dialog instead of the aircraft
    // one.
    QVERIFY(ClickItem(list, "C172"));
    AnswerModals([&] { Click(list.edit_button()); }, {FillAndOk<CAircraftTypeDialog>({})});
    QVERIFY(!QFile::exists(DbPath(t)));
    // An OK without changes must leave the time stamp alone as well; the starting value of 0 makes
    // the later check for a value above 0 meaningful.
    QCOMPARE(InMemory(t).types[0].modified_time, 0);
    // A changed type is replaced with a new modified time and written.
    AnswerModals([&] { Click(list.edit_button()); },
                 {FillAndOk<CAircraftTypeDialog>(
                     [](CAircraftTypeDialog& d) { d.name()->setText("C172S"); })});
    QCOMPARE(TreeTexts(list).first(), QStringLiteral("C172S"));
    QCOMPARE(Selected(list), QStringLiteral("C172S"));
    QVERIFY(InMemory(t).types[0].modified_time > 0);
    QCOMPARE(OnDisk(t), InMemory(t));
  }

  void renamingAnAircraftChecksOnlyOtherIdents() {
    TestApp t;
    QVERIFY(t.Start());
    CAircraftListDialog list(t.app(), QStringLiteral("N123A"), t.app().frame());
    list.show();
    const QStringList seen = AnswerModals([&] { Click(list.edit_button()); },
                                          {FillAircraft("N22R"), PressOk(), FillAircraft("N123A")});
    // One message for two attempts: N22R belongs to another aircraft and is refused, while N123A
    // is the edited aircraft's own ident and passes.
    QCOMPARE(seen, QStringList{"An aircraft with this ident already exists."});
    QVERIFY(!QFile::exists(DbPath(t)));  // renamed to its own ident: nothing changed
    AnswerModals([&] { Click(list.edit_button()); }, {FillAircraft("N123B")});
    QCOMPARE(Selected(list), QStringLiteral("N123B"));
    QCOMPARE(OnDisk(t).aircraft[0].ident, std::string("N123B"));
  }

  void copyNeedsAnIdentOrNameOfItsOwn() {
    TestApp t;
    QVERIFY(t.Start());
    CAircraftListDialog list(t.app(), QStringLiteral("N123A"), t.app().frame());
    list.show();
    QStringList seen =
        AnswerModals([&] { Click(list.copy_button()); },
                     {FillAndOk<CAircraftDialog>({}), PressOk(), FillAircraft("N124A")});
    // The copy dialog opens with the source's ident, so pressing OK untouched clashes with the
    // original until N124A is entered.
    QCOMPARE(seen, QStringList{"An aircraft with this ident already exists."});
    QCOMPARE(TreeTexts(list), (QStringList{"C172", "  N123A", "  N124A", "R22", "  N22R"}));
    // The weight was not entered in any step, so 1550 must have come from N123A. The copy is last
    // in the vector, although the tree shows it under C172.
    QCOMPARE(InMemory(t).aircraft.back().empty_weight, 1550.0);
    QCOMPARE(InMemory(t).aircraft.back().id, 3);

    QVERIFY(ClickItem(list, "R22"));
    seen = AnswerModals([&] { Click(list.copy_button()); },
                        {FillAndOk<CAircraftTypeDialog>({}), PressOk(),
                         FillAndOk<CAircraftTypeDialog>([](CAircraftTypeDialog& d) {
                           d.name()->setText("r22");  // letter case does not make it new
                         }),
                         PressOk(), FillAndOk<CAircraftTypeDialog>([](CAircraftTypeDialog& d) {
                           d.name()->setText("R22 Beta");
                         })});
    // The same message is expected twice, for the unchanged "R22" and for "r22".
    QCOMPARE(seen, (QStringList{"An aircraft type with this name already exists.",
                                "An aircraft type with this name already exists."}));
    QCOMPARE(Selected(list), QStringLiteral("R22 Beta"));
    const AircraftType& copy = InMemory(t).types.back();
    QCOMPARE(copy.id, 3);
    // No step sets the lateral data, so the 7 shows that it is copied along with the type.
    QCOMPARE(copy.lateral_count, 7);
    QVERIFY(copy.modified_time > 0);
    QCOMPARE(OnDisk(t), InMemory(t));
  }

  void newTypeStartsEmptyInTheUnitsOfThePreference() {
    TestApp t;
    QVERIFY(t.Start());
    // Set before the list is created, so that the new type dialog finds the metric preference in
    // place.
    t.app().settings().metric = true;
    CAircraftListDialog list(t.app(), {}, t.app().frame());
    list.show();
    AnswerModals([&] { Click(list.new_type_button()); },
                 {FillAndOk<CAircraftTypeDialog>([](CAircraftTypeDialog& d) {
                    // A failed QCOMPARE in this lambda marks the test as failed but returns from
                    // the lambda alone; the steps after it still run.
                    QCOMPARE(d.name()->text(), QString());
                    QCOMPARE(d.weight_units()->currentText(), QStringLiteral("Kilograms"));
                    QCOMPARE(d.arm_units()->currentText(), QStringLiteral("Centimetres"));
                  }),
                  PressOk(), FillAndOk<CAircraftTypeDialog>([](CAircraftTypeDialog& d) {
                    d.name()->setText("DR400");
                    d.max_ramp()->setText("1000");
                  })});
    QCOMPARE(Selected(list), QStringLiteral("DR400"));
    const AircraftType& added = InMemory(t).types.back();
    QCOMPARE(added.flags, TypeFlags::WeightKilograms | TypeFlags::ArmCentimetres);
    // Just the ramp weight was entered, so the landing weight of 1000 is filled in from it.
    QCOMPARE(added.max_landing_weight, 1000.0);
    QVERIFY(added.modified_time > 0);
    QCOMPARE(OnDisk(t), InMemory(t));
  }

  void deleteAsksFirstAndKeepsTheLastType() {
    TestApp t;
    QVERIFY(t.Start());
    CAircraftListDialog list(t.app(), QStringLiteral("N22R"), t.app().frame());
    list.show();
    QCOMPARE(AnswerModals([&] { Click(list.delete_button()); }, {PressOk()}),
             QStringList{"Delete N22R?"});
    QCOMPARE(TreeTexts(list), (QStringList{"C172", "  N123A", "R22"}));
    // With its aircraft gone, the selection falls back to the type, so the next two aircraft are
    // added under R22.
    QCOMPARE(Selected(list), QStringLiteral("R22"));
    QCOMPARE(OnDisk(t).aircraft.size(), size_t(1));

    AnswerModals([&] { Click(list.new_aircraft_button()); }, {FillAircraft("N1", "900", "100")});
    AnswerModals([&] { Click(list.new_aircraft_button()); }, {FillAircraft("N2", "900", "100")});
    QVERIFY(ClickItem(list, "R22"));
    QCOMPARE(AnswerModals([&] { Click(list.delete_button()); }, {PressOk()}),
             QStringList{"Delete the R22 type and all the related aircraft?"});
    // N1 and N2 disappear together with R22, while the other type's aircraft stays.
    QCOMPARE(TreeTexts(list), (QStringList{"C172", "  N123A"}));
    QCOMPARE(OnDisk(t), InMemory(t));

    QVERIFY(ClickItem(list, "C172"));
    // The refusal is a plain message with no question before it, so no answering step is listed,
    // yet its text is still reported.
    QCOMPARE(AnswerModals([&] { Click(list.delete_button()); }, {}),
             QStringList{"This aircraft type can not be deleted - at least one type must be "
                         "defined."});
    QCOMPARE(InMemory(t).types.size(), size_t(1));
    QVERIFY(ClickItem(list, "N123A"));
    AnswerModals([&] { Click(list.delete_button()); }, {PressOk()});  // the last aircraft may go
    QCOMPARE(TreeTexts(list), QStringList{"C172"});
    QCOMPARE(OnDisk(t), InMemory(t));
  }

  void failedSaveIsShownAndTheChangeStaysInMemory() {
    TestApp t;
    QVERIFY(t.Start());
    // Done after Start, so start-up is not affected. The inner folder keeps aircraft.db from being
    // empty, so it can't simply be removed to make room for a file.
    QVERIFY(QDir().mkpath(DbPath(t) + "/blocked"));  // a folder where the file should go
    CAircraftListDialog list(t.app(), QStringLiteral("N123A"), t.app().frame());
    list.show();
    QString caption;
    const QStringList seen =
        AnswerModals([&] { Click(list.copy_button()); }, {FillAircraft("N9"), [&](QWidget* m) {
                                                            // The caption has to be read before OK is pressed,
                                                            // while the box is still there.
                                                            caption = m->windowTitle();
                                                            PressMessageButton(m, "OK");
                                                          }});
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen[0].startsWith("Unable to save " + DbPath(t)), qPrintable(seen[0]));
    QCOMPARE(caption, QStringLiteral("Aircraft List"));
    // Two starting aircraft plus the copy: the failed save does not roll the change back.
    QCOMPARE(InMemory(t).aircraft.size(), size_t(3));
    QCOMPARE(Selected(list), QStringLiteral("N9"));
    // The failed save must leave what was at the path untouched.
    QVERIFY(QFileInfo(DbPath(t)).isDir());
  }

  void editCommandOpensTheListAndReportsWhatChanged() {
    TestApp t;
    QVERIFY(t.Start());
    QAction* command = t.app().frame()->ActionFor(ID_EDIT_AIRCRAFT);
    QVERIFY(command && command->isEnabled());
    QString title;
    AnswerModals([&] { command->trigger(); }, {[&](QWidget* m) {
                   // If the command opened anything else, title stays empty and the check below
                   // fails.
                   if (auto* list = qobject_cast<CAircraftListDialog*>(m)) {
                     title = list->title();
                     PostClick(DialogButton(list, "closeButton"));
                   }
                 }});
    QCOMPARE(title, QStringLiteral("Aircraft List"));

    AircraftListOutcome outcome;
    AnswerModals(
        [&] { outcome = RunAircraftList(t.app(), t.app().frame(), "N22R"); },
        {[](QWidget* m) {
           auto* list = qobject_cast<CAircraftListDialog*>(m);
           QVERIFY(list);
           // A list that has just opened reports no change, so the changed flag in the outcome
           // must come from the copy that follows.
           QVERIFY(!list->database_changed());
           PostClick(list->copy_button());
         },
         FillAircraft("N23R"), [](QWidget* m) { PostClick(DialogButton(m, "closeButton")); }});
    // The outcome describes the selection when the list closes: the copy N23R, with the next free
    // id 3, under type 2.
    QVERIFY(outcome.changed);
    QCOMPARE(outcome.type_id, 2);
    QCOMPARE(outcome.aircraft_id, 3);
  }

  void pictures_data() {
    // Qt Test runs pictures() once for each row here. The row name also ends up in the picture
    // file names, as in "aircraft_list_portrait".
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }

  void pictures() {
    QFETCH(QSize, size);
    const QString suffix = QString::fromUtf8(QTest::currentDataTag());
    TestApp t(size);
    QVERIFY(t.Start());
    CAircraftListDialog list(t.app(), QStringLiteral("N123A"), t.app().frame());
    // Checked before and after show(), since showing a window can change its size; the dialog must
    // match the app's size both times.
    QCOMPARE(list.size(), size);
    list.show();
    QCOMPARE(list.size(), size);
    SaveShot(&list, "aircraft_list_" + suffix);
    // The buttons read the same in every shape.
    QCOMPARE(list.edit_button()->text(), QStringLiteral("Edit"));
    QCOMPARE(list.delete_button()->text(), QStringLiteral("Delete"));
    t.CheckFit();
    // Each aircraft gets its own dialog, shown without a modal loop and destroyed at the end of
    // the pass, so nothing is confirmed or saved.
    for (const Aircraft& a : InMemory(t).aircraft) {
      CAircraftDialog d(t.app(), a, EditMode::Edit, t.app().frame());
      d.show();
      QCOMPARE(d.size(), size);
      SaveShot(&d, QStringLiteral("aircraft_%1_%2").arg(QString::fromStdString(a.ident), suffix));
      t.CheckFit();
    }
  }
};

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is declared in a
// .cpp file, and it must come after the class.
QTEST_MAIN(AircraftListTest)
#include "test_aircraft_list.moc"
