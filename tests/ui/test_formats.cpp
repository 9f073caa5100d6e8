// Routes, checklists and the logbook in files of other programs: the File menu's "Import
// route..." and "Export route..." of Flight Planning, "Import..." and "Export..." of the
// checklist editor, and the Times menu's logbook.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/base/commands.h"
#include "core/base/file_io.h"
#include "core/checklists/checklist_outline.h"
#include "core/checklists/checklist_store.h"
#include "screen_fit.h"
#include "times_test_steps.h"
#include "ui/app/main_frame.h"
#include "ui/checklists/check_list_view.h"
#include "ui/checklists/checklist_editor_dialog.h"
#include "ui/planning/planning_view.h"
#include "ui_test_support.h"

namespace {

// Portrait, landscape and square, for the test that repeats its steps in each shape.
const QSize kShapes[] = {{240, 320}, {320, 240}, {240, 240}};

// Returns the bytes with no decoding or change of line ends, so a comparison also covers "\r\n"
// against "\n".
std::string FileText(const QString& path) {
  const FileBytes f = ReadWholeFile(path.toStdString());
  return std::string(f.bytes.begin(), f.bytes.end());
}

// QVERIFY expands to a plain return on failure, so this must be a void function. The failure is
// recorded, but only this helper is left and the calling test goes on.
void Write(const QString& path, const std::string& text) {
  QVERIFY(WriteFileAtomic(path.toStdString(), text).ok);
}

// Returns null if the app does not start or the current view is of another type, so callers check
// the pointer before using it. QVERIFY cannot stand here because the function returns a value. The
// view setting is stored before Start() so that it is there when the app starts.
CPlanningView* StartOnPlanning(TestApp& t) {
  t.PresetSetting("View", int(ID_VIEW_FLIGHT_PLANNING));
  if (!t.Start()) return nullptr;
  QWidget* window = t.app().frame();
  // Typed keys go to the focused widget of the active window, so the frame is activated first. The
  // wait lasts at most two seconds and its result is dropped: a platform that never reports
  // activation does not fail the test here.
  window->activateWindow();
  QApplication::setActiveWindow(window);
  (void)QTest::qWaitForWindowActive(window, 2000);
  return qobject_cast<CPlanningView*>(t.app().frame()->current_view());
}

// Types a route into the route field as the user does and taps Calc.
void TypeRoute(CPlanningView* v, const QString& route) {
  ClickAndType(v->route_field(), route);
  QTest::mouseClick(v->calc_button(), Qt::LeftButton);
}

// Opens the File menu from the bar and clicks the item; the chooser answers `path`; the
// message boxes are answered with `answer` and returned.
QStringList FileMenu(TestApp& t, CPlanningView* v, const QString& item, const QString& path,
                     const QString& answer = "OK") {
  // The replaced chooser hands back the path at once instead of asking. It captures the path by
  // value because it stays installed in the view after this function has returned, until the next
  // call replaces it.
  v->set_file_chooser(
      [path](bool, const QString&, const QString&, const QString&) { return path; });
  // Relies on File being the first menu in the bar.
  QMenu* file = t.app().frame()->menuBar()->actions()[0]->menu();
  OpenMenu(file);
  QAction* action = MenuItem(file, item);
  // A missing item comes back as a text, so the caller's comparison fails and names it, and the
  // null action is not clicked.
  if (!action) return {QStringLiteral("no item ") + item};
  // The result holds the text of the boxes that appeared, so an expected empty list means that the
  // command finished without a message.
  return WhileModal([&] { ClickMenuItem(file, action); },
                    [&](QWidget* m) { PressMessageButton(m, answer); });
}

// `before` lands between the XML declaration and the root element, the place where a document type
// declaration has to stand.
std::string GpxRoute(const std::string& points, const std::string& before = "") {
  return "<?xml version=\"1.0\"?>\n" + before +
         "<gpx version=\"1.1\" creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/1\"><rte>" +
         points + "</rte></gpx>\n";
}

// The number is the depth, from 0 for an aircraft to 4 for an item, and a record belongs to the
// nearest earlier one with a smaller depth. The second "Normal" is therefore under R22. A colon
// splits an item from its response, and "Brakes" has none.
const std::vector<ChecklistRecord> kChecklist = {
    {0, "C172"},       {1, "Normal"}, {2, "Before start"}, {3, "Cockpit"},
    {4, "Battery:ON"}, {4, "Brakes"}, {0, "R22"},          {1, "Normal"},
    {2, "Start"},      {3, "Engine"}, {4, "Clutch:ENGAGE"}};

// Writes kChecklist to checklist.db before the app starts, so the app finds it on starting, and
// then opens the checklist view. A constructor cannot return a failure: `view` stays null instead,
// and tests check it first.
struct ChecklistApp {
  explicit ChecklistApp(QSize size) : t(size) {
    // The app has not run yet, so its data directory may not exist.
    QDir().mkpath(t.data_dir());
    path = t.data_dir() + QStringLiteral("/checklist.db");
    WriteFileAtomic(path.toStdString(), EncodeChecklistFile(BuildChecklistImage(kChecklist).image));
    t.PresetSetting(QStringLiteral("View"), int(ID_VIEW_CHECKLIST));
    if (!t.Start()) return;
    view = qobject_cast<CCheckListView*>(t.app().frame()->current_view());
    QWidget* window = t.app().frame();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window, 2000);
  }
  TestApp t;
  QString path;
  CCheckListView* view = nullptr;
};

// Clicks a button of the editor whose answer comes from message boxes opened inside the click:
// each box's text is kept and `answer` pressed.
QStringList ClickAnswering(QPushButton* button, const QString& answer) {
  // The click does not return while a box it opened is waiting, so the answer must come from a
  // timer that fires inside the box's own event loop. The timer is started before the click for
  // that reason.
  QStringList seen;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The editor is modal too, so it is the active modal widget when no box is open. The cast
    // skips it and the next tick looks again.
    if (!box) return;
    CheckWindowFit(box, MainFrame());
    seen << box->text();
    PressMessageButton(box, answer);
  });
  timer.start(20);
  QTest::mouseClick(button, Qt::LeftButton);
  timer.stop();
  return seen;
}

// As in FileMenu, the chooser keeps its own copy of the path. It stays set until replaced, so a
// test sets it before a button that needs another file.
void ChooseInEditor(CChecklistEditorDialog* editor, const QString& path) {
  editor->set_file_chooser(
      [path](bool, const QString&, const QString&, const QString&) { return path; });
}

}  // namespace

class FormatsTest : public QObject {
  Q_OBJECT

 private slots:
  // A route exported as a flight plan and as GPX comes back as the same route; the text line
  // is the route.
  void routeExportsAndImportsBack() {
    TestApp t;
    CPlanningView* v = StartOnPlanning(t);
    QVERIFY(v);
    TypeRoute(v, "KSEA SEA BTG KPDX");
    QCOMPARE(v->legs().size(), size_t(4));
    // A copy, since the route typed before the import replaces the view's legs. There is one entry
    // per point, the departure included: four names give four.
    const std::vector<PlanLeg> legs = v->legs();
    // The menu command is the same for all three exports and only the file name differs, so the
    // extension selects the format.
    for (const QString name : {"trip.fpl", "trip.gpx"}) {
      const QString path = QDir(t.data_dir()).filePath(name);
      QCOMPARE(FileMenu(t, v, "Export route...", path), QStringList{});
      QVERIFY(QFile::exists(path));
      // Puts another route in the field, so that the old one can come back only from the file.
      TypeRoute(v, "KPDX");
      QCOMPARE(FileMenu(t, v, "Import route...", path), QStringList{});
      QCOMPARE(v->route_field()->text(), QStringLiteral("KSEA SEA BTG KPDX"));
      QCOMPARE(v->legs(), legs);
    }
    const QString text = QDir(t.data_dir()).filePath("trip.txt");
    QCOMPARE(FileMenu(t, v, "Export route...", text), QStringList{});
    QCOMPARE(FileText(text), std::string("KSEA SEA BTG KPDX\n"));
    // The places were all known, so the imports must not have created user waypoints for them.
    QCOMPARE(t.app().doc().waypoints().count(), size_t(0));
  }

  // A place the airport file does not know: asked first; Cancel changes nothing, OK creates the
  // user waypoint and the route uses it.
  void newPlacesBecomeUserWaypointsAfterAsking() {
    TestApp t;
    CPlanningView* v = StartOnPlanning(t);
    QVERIFY(v);
    TypeRoute(v, "KPDX");
    const QString path = QDir(t.data_dir()).filePath("farm.gpx");
    Write(path, GpxRoute("<rtept lat=\"47.449889\" lon=\"-122.311778\"><name>KSEA</name></rtept>"
                         "<rtept lat=\"46.9\" lon=\"-122.8\"><name>Farm strip</name></rtept>"));
    // Cancel comes first: the OK that follows then asks the same question again, which shows that
    // the refused import left nothing behind.
    QStringList seen = FileMenu(t, v, "Import route...", path, "Cancel");
    QCOMPARE(seen.size(), 1);
    // "Farm strip" becomes FARMST: the space is dropped, the letters are raised and six are kept.
    // The comparison stops before the position, and the end of the text is checked separately.
    QVERIFY2(seen[0].startsWith("The route needs a new user waypoint:\nFARMST Farm strip  "),
             qPrintable(seen[0]));
    QVERIFY(seen[0].endsWith("\nCreate it?"));
    QCOMPARE(v->route_field()->text(), QStringLiteral("KPDX"));
    QCOMPARE(t.app().doc().waypoints().count(), size_t(0));

    seen = FileMenu(t, v, "Import route...", path, "OK");
    QCOMPARE(seen.size(), 1);
    QCOMPARE(v->route_field()->text(), QStringLiteral("KSEA FARMST"));
    QCOMPARE(v->legs().size(), size_t(2));
    const std::optional<UserWaypoint> farm = t.app().doc().waypoints().FindWaypoint("FARMST");
    QVERIFY(farm);
    QCOMPARE(farm->name, std::string("Farm strip"));
    // Positions are kept in seconds of arc: 46.9 x 3600 = 168840. The file's longitude of -122.8
    // is stored as +442080.
    QCOMPARE(farm->latitude, int32_t(46.9 * 3600));
    QCOMPARE(farm->longitude, int32_t(122.8 * 3600));  // west positive
    // Saved: the file holds it.
    const DecodedWaypoints file = DecodeWaypointsFile(
        ReadWholeFile(QDir(t.data_dir()).filePath("waypoints.db").toStdString()).bytes);
    QCOMPARE(file.waypoints.size(), size_t(1));
    // Imported again: the same waypoint, nothing asked.
    QCOMPARE(FileMenu(t, v, "Import route...", path), QStringList{});
    QCOMPARE(t.app().doc().waypoints().count(), size_t(1));
  }

  // Hostile and over-long files: a message, and the route and the waypoints stay as they were.
  void hostileRouteFilesChangeNothing() {
    TestApp t;
    CPlanningView* v = StartOnPlanning(t);
    QVERIFY(v);
    TypeRoute(v, "KSEA KPDX");
    std::string many;
    // One point more than the 25 a flight plan holds.
    for (int i = 0; i < 26; ++i) many += "<rtept lat=\"47\" lon=\"-122\"><name>P</name></rtept>";
    struct Case {
      const char* file;
      std::string text;
      const char* says;
    };
    // `says` is a part of the expected message, so the parser's own wording around it may vary. In
    // the first case &b; would expand to four copies of &a;, but the declaration itself must be
    // refused. The last has the byte 0xFC alone, which is not valid UTF-8, the encoding XML
    // assumes when none is declared.
    const Case cases[] = {
        {"dtd.gpx",
         GpxRoute("<rtept lat=\"1\" lon=\"2\"><name>&b;</name></rtept>",
                  "<!DOCTYPE gpx [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"),
         "document type declaration (DTD) is not accepted"},
        {"cut.fpl",
         "<flight-plan xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\">"
         "<waypoint-table><waypoint><identifier>A</ident",
         "cut short"},
        {"long.gpx", GpxRoute(many), "The route has 26 points; a flight plan holds at most 25"},
        {"latin.gpx", GpxRoute("<rtept lat=\"1\" lon=\"2\"><name>Z\xFC</name></rtept>"),
         "not well-formed"},
    };
    // The same app serves all the cases, so the route and waypoints are compared after each file,
    // before the next one is tried.
    for (const Case& c : cases) {
      const QString path = QDir(t.data_dir()).filePath(c.file);
      Write(path, c.text);
      const QStringList seen = FileMenu(t, v, "Import route...", path);
      QCOMPARE(seen.size(), 1);
      QVERIFY2(
          seen[0].startsWith(QStringLiteral("Unable to import the route from %1:\n").arg(c.file)),
          qPrintable(seen[0]));
      QVERIFY2(seen[0].contains(c.says), qPrintable(seen[0]));
      QCOMPARE(v->route_field()->text(), QStringLiteral("KSEA KPDX"));
      QCOMPARE(t.app().doc().waypoints().count(), size_t(0));
    }
  }

  // In each shape: Import and Export are in the editor; an exported checklist imported again
  // and exported is the same file byte for byte, and OK then leaves checklist.db alone.
  void checklistOutlineRoundTripInEveryShape() {
    for (const QSize shape : kShapes) {
      ChecklistApp a(shape);
      QVERIFY(a.view);
      // Read before the editor opens, to be compared with the file after OK.
      const std::string before = FileText(a.path);
      const QString first = QDir(a.t.data_dir()).filePath("first.txt");
      const QString second = QDir(a.t.data_dir()).filePath("second.txt");
      QStringList questions;
      WhileModal(
          [&] { QTest::mouseClick(a.view->edit_button(), Qt::LeftButton); },
          [&](QWidget* modal) {
            auto* editor = qobject_cast<CChecklistEditorDialog*>(modal);
            // Another modal window can turn up in place of the editor. It is closed with OK so
            // that the click on the edit button can return. A failed check in this lambda leaves
            // only the lambda, not the test.
            if (!editor) return PressMessageButton(modal, "OK");
            QVERIFY(editor->import_button()->isVisible());
            QVERIFY(editor->export_button()->isVisible());
            CheckWindowFit(editor, MainFrame());
            SaveShot(
                editor,
                QStringLiteral("checklist_editor_%1x%2").arg(shape.width()).arg(shape.height()));
            ChooseInEditor(editor, first);
            QTest::mouseClick(editor->export_button(), Qt::LeftButton);
            ChooseInEditor(editor, first);
            // Both aircraft in the file are already in the tree, so the import asks about
            // replacing them. The second export then shows what the replaced tree holds.
            questions << ClickAnswering(editor->import_button(), "OK");
            ChooseInEditor(editor, second);
            QTest::mouseClick(editor->export_button(), Qt::LeftButton);
            QTest::mouseClick(editor->findChild<QPushButton*>("okButton"), Qt::LeftButton);
          });
      // The outline is compared with one written straight from kChecklist. Comparing the two
      // exports alone would miss an error that both share.
      QCOMPARE(FileText(first), WriteChecklistOutline(kChecklist));
      QCOMPARE(FileText(second), FileText(first));
      QCOMPARE(questions,
               QStringList{"Import 2 aircraft from first.txt?\nReplaces: C172, R22\nOK in the "
                           "editor keeps the checklists; Cancel there leaves them as they were."});
      QCOMPARE(FileText(a.path), before);
    }
  }

  // A Markdown checklist adds its aircraft; OK saves it. A broken outline names its line and
  // leaves the tree; Cancel after an import leaves checklist.db.
  void checklistImportsMarkdownAndReportsBadLines() {
    ChecklistApp a(QSize(240, 320));
    QVERIFY(a.view);
    const QString md = QDir(a.t.data_dir()).filePath("PA28.md");
    // One to four # marks stand for depths 0 to 3 and list lines for depth 4. The checkbox "[ ]"
    // and the space after a colon are dropped, so "- [ ] Instruments: Check" is stored as
    // "Instruments:Check".
    Write(md,
          "# PA28\n## Normal\n### Taxi\n#### Brakes\n- Brakes: Test\n- [ ] Instruments: "
          "Check\n");
    const QString bad = QDir(a.t.data_dir()).filePath("bad.txt");
    Write(bad, "C172\n  Normal\n        Skipped:levels\n");
    const std::string before = FileText(a.path);
    QStringList messages;
    WhileModal([&] { QTest::mouseClick(a.view->edit_button(), Qt::LeftButton); },
               [&](QWidget* modal) {
                 auto* editor = qobject_cast<CChecklistEditorDialog*>(modal);
                 if (!editor) return PressMessageButton(modal, "OK");
                 ChooseInEditor(editor, bad);
                 messages << ClickAnswering(editor->import_button(), "OK");
                 // C172 and R22 are still there: the failed import added no part of its file. The
                 // good import below makes it three.
                 QCOMPARE(editor->tree()->topLevelItemCount(), 2);
                 ChooseInEditor(editor, md);
                 messages << ClickAnswering(editor->import_button(), "OK");
                 QCOMPARE(editor->tree()->topLevelItemCount(), 3);
                 QTest::mouseClick(editor->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
               });
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages[0].startsWith("Unable to import bad.txt:\nLine 3: "),
             qPrintable(messages[0]));
    QVERIFY(messages[1].startsWith("Import 1 aircraft from PA28.md?\nAdds: PA28"));
    QCOMPARE(FileText(a.path), before);  // Cancel

    // The cancelled import was thrown away with the editor, so the same file is imported again,
    // this time ending with OK.
    WhileModal([&] { QTest::mouseClick(a.view->edit_button(), Qt::LeftButton); },
               [&](QWidget* modal) {
                 auto* editor = qobject_cast<CChecklistEditorDialog*>(modal);
                 if (!editor) return PressMessageButton(modal, "OK");
                 ChooseInEditor(editor, md);
                 ClickAnswering(editor->import_button(), "OK");
                 QTest::mouseClick(editor->findChild<QPushButton*>("okButton"), Qt::LeftButton);
               });
    const ChecklistFileRead saved = DecodeChecklistFile(ReadWholeFile(a.path.toStdString()).bytes);
    QVERIFY(saved.status.ok);
    // The new aircraft comes after the existing ones, which keep their order.
    std::vector<ChecklistRecord> expected = kChecklist;
    for (const ChecklistRecord& r : std::vector<ChecklistRecord>{{0, "PA28"},
                                                                 {1, "Normal"},
                                                                 {2, "Taxi"},
                                                                 {3, "Brakes"},
                                                                 {4, "Brakes:Test"},
                                                                 {4, "Instruments:Check"}}) {
      expected.push_back(r);
    }
    QCOMPARE(ChecklistRecords(saved.image), expected);
  }

  // Times > Add Flight to Logbook once shutdown is recorded, and automatically at shutdown with
  // the setting; aircraft and places come from the flight plan's entries.
  void completedFlightsGoToTheLogbook() {
    using namespace times_test;
    TestApp t;
    t.PresetSetting("Plan.Aircraft", "C172");
    t.PresetSetting("Plan.Route", "KRNT SEA KTIW");
    // The view is handed the address of `now`, so assigning to it moves the clock between taps.
    int64_t now = At(10, 0, 30);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    CMainFrame* frame = t.app().frame();
    QMenu* menu = BarMenu(frame, "Times");
    OpenMenu(menu);
    // With no shutdown recorded the flight is not complete, so the item is disabled.
    QVERIFY(!MenuItem(menu, "Add Flight to Logbook")->isEnabled());
    menu->close();
    auto tap = [](QWidget* box) {
      QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    };
    tap(view->value_box(kStartup));
    // The seconds show that times are cut to minutes before they are subtracted. 10:12:59 to
    // 11:02:01 is just over 49 minutes, but the row has 11:02 - 10:12 = 0:50. In the same way
    // 10:00:30 to 11:12 gives 1:12.
    now = At(10, 12, 59);
    tap(view->value_box(kTakeoff));
    now = At(11, 2, 1);
    tap(view->value_box(kLanding));
    now = At(11, 12);
    tap(view->value_box(kShutdown));
    const QString logbook = QDir(t.data_dir()).filePath("logbook.csv");
    // The automatic setting is still off, so recording the shutdown must not have written a file.
    QVERIFY(!QFile::exists(logbook));
    QCOMPARE(ChooseFromMenu(frame, "Times", "Add Flight to Logbook"),
             QStringList{"The flight was added to logbook.csv."});
    // The first and last entries of the route become From and To; SEA between them is left out.
    const std::string row = "2026-06-14,C172,KRNT,KTIW,10:00,10:12,11:02,11:12,1:12,0:50\r\n";
    const std::string header =
        "Date,Aircraft,From,To,Off-block,Takeoff,Landing,On-block,Flight time,Air time\r\n";
    QCOMPARE(FileText(logbook), header + row);
    QCOMPARE(ChooseFromMenu(frame, "Times", "Add Flight to Logbook"),
             QStringList{"This flight is already in the logbook; it was not added again."});
    // The repeated command must not have added a second row.
    QCOMPARE(FileText(logbook), header + row);

    // Automatic: the setting, then a new flight across midnight.
    QCOMPARE(ChooseFromMenu(frame, "Times", "Add to Logbook at Shutdown"), QStringList{});
    OpenMenu(menu);
    QVERIFY(MenuItem(menu, "Add to Logbook at Shutdown")->isChecked());
    SaveShot(menu, QStringLiteral("times_menu_logbook"));
    // The menu may reach at most one pixel below the frame, so its last items stay on the screen.
    QVERIFY(menu->geometry().bottom() <= frame->geometry().bottom() + 1);
    menu->close();
    // Clears the first flight's times, so the next startup begins a new flight.
    QCOMPARE(ChooseFromMenu(frame, "Times", "Reset All"), QStringList{});
    now = At(23, 50);
    tap(view->value_box(kStartup));
    // Half an hour is added in seconds to pass midnight, to 00:20. The row keeps the date of the
    // startup and counts 0:30, not a negative time.
    now = At(23, 50) + 30 * 60;
    const QStringList seen = WhileModal([&] { tap(view->value_box(kShutdown)); },
                                        [](QWidget* m) { PressMessageButton(m, "OK"); });
    // The automatic entry is silent, unlike the menu command, which answers with a message.
    QCOMPARE(seen, QStringList{});
    // The row is added below the first without a second header. Takeoff and landing were not
    // recorded, so their fields and the air time stay empty.
    QCOMPARE(FileText(logbook), header + row + "2026-06-14,C172,KRNT,KTIW,23:50,,,00:20,0:30,\r\n");
  }
};

QTEST_MAIN(FormatsTest)
#include "test_formats.moc"
