/*
 * Drives the flight planning view through a running program and checks what the user would see and
 * what ends up in files. Small helpers start the program on that view, fill its fields, read list
 * rows and menu texts, and answer the dialogs that open. The usual path is to fill the fields,
 * compute, and then compare the list and the summary with fixed texts or with the core's own
 * result for the same fields. Settings are checked after leaving the view, since that is when they
 * are saved. The program is built anew in every test, but the last calculator result is reached
 * through a free function, so the test that changes it sets it back.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include "core/base/commands.h"
#include "core/base/conversions.h"
#include "core/planning/flight_plan.h"
#include "core/planning/fuel_plan.h"
#include "core/planning/plan_fields.h"
#include "ui/app/main_frame.h"
#include "ui/planning/planning_view.h"
#include "ui_test_support.h"

namespace {

// Starts the program on the planning view.
CPlanningView* StartOnPlanning(TestApp& t) {
  // Has to come before Start() to decide the first view. A null result means that the start failed
  // or that another view is showing.
  t.PresetSetting("View", int(ID_VIEW_FLIGHT_PLANNING));
  if (!t.Start()) return nullptr;
  return qobject_cast<CPlanningView*>(t.app().frame()->current_view());
}

// Sets the texts directly, without key presses, so what the fields accept from the keyboard is not
// tested through here. It leaves the aircraft as it is and does not ask for a computation; a test
// that needs fresh rows calls Calc() or clicks the button afterwards.
void Enter(CPlanningView* v, const QString& route, const QString& tas, const QString& dir,
           const QString& speed, bool mag) {
  v->route_field()->setText(route);
  v->tas_field()->setText(tas);
  v->wind_direction_field()->setText(dir);
  v->wind_speed_field()->setText(speed);
  v->mag_check()->setChecked(mag);
}

// The row must exist, since topLevelItem() gives null for a row out of range. Fuel plan rows count
// as rows here too, after the legs.
QStringList RowTexts(QTreeWidget* list, int row) {
  QStringList texts;
  for (int c = 0; c < list->columnCount(); ++c) texts << list->topLevelItem(row)->text(c);
  return texts;
}

// What the core computes for the view's fields, as the view shows it.
PlanDisplay Expected(CNimbrelApp& app, CPlanningView* v) {
  LocationLookup lookup = app.doc().location_lookup();
  // Uses the fields as they are now, so it matches the list only while nothing has been edited
  // since the last computation.
  return ComputeFlightPlan(MakePlanInputs(v->CurrentFields(), v->plan_type().fuel_burn), lookup)
      .display;
}

// Checks the shown plan against a fresh computation by the core. A failed QCOMPARE returns from
// this helper, not from the test that called it, though the test is still marked as failed.
void ComparesToCore(CNimbrelApp& app, CPlanningView* v) {
  const PlanDisplay expected = Expected(app, v);
  QTreeWidget* list = v->leg_list();
  // The legs, then the fuel plan's rows (a route of two waypoints or more).
  const int fuel_rows = int(FuelPlanRows(v->fuel_plan()).size());
  // With three waypoints and six fuel rows, for example, the list must hold nine rows.
  QCOMPARE(list->topLevelItemCount(), int(expected.rows.size()) + fuel_rows);
  // Fuel rows must be there exactly when the route has two waypoints or more and the fuel plan
  // succeeded. A lone waypoint must therefore have none.
  QCOMPARE(fuel_rows > 0, expected.rows.size() >= 2 && v->fuel_plan().ok);
  // The loop stops at the last leg, so the fuel rows are counted above but their texts are not
  // compared.
  for (int r = 0; r < int(expected.rows.size()); ++r) {
    QStringList want;
    for (const std::string& s : expected.rows[r]) want << QString::fromStdString(s);
    QCOMPARE(RowTexts(list, r), want);
  }
  QCOMPARE(v->summary_label()->text(), QString::fromStdString(expected.summary));
}

// Finds the first entry whose text matches exactly, including the dots of "Save flight plan...".
// Gives null when there is none.
QAction* Item(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

// Separators have no text of their own, so they become "-". One comparison then covers both the
// entries and the places of the lines between them.
QStringList Texts(QMenu* menu) {
  QStringList texts;
  for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return texts;
}

// The file dialogs answer with this path.
void ChooseFile(CPlanningView* v, const QString& path) {
  // The path is captured by value because the view keeps the function after this helper has
  // returned. It answers opening and saving alike until another one is set, which lets a test save
  // a file and then open the same one.
  v->set_file_chooser(
      [path](bool, const QString&, const QString&, const QString&) { return path; });
}

void TriggerFileItem(CMainFrame* frame, const QString& text) {
  // The File menu is taken by position, so it has to stay the first one in the menu bar.
  QMenu* file = frame->menuBar()->actions()[0]->menu();
  QAction* item = Item(file, text);
  QVERIFY2(item, qPrintable(text));
  item->trigger();
}

// Answers "Search Location": searches `text` among airports (kind 0) or navigation aids (1) and
// selects the row of `ident`.
std::function<void(QWidget*)> SearchAndSelect(int kind, const QString& text, const QString& ident) {
  // The arguments are copied because the handler runs later, when the dialog opens. Any other
  // modal widget is answered with OK instead.
  return [kind, text, ident](QWidget* modal) {
    if (modal->objectName() != QStringLiteral("searchLocationDialog")) {
      return PressMessageButton(modal, "OK");
    }
    modal->findChild<QComboBox*>("kind")->setCurrentIndex(kind);
    modal->findChild<QLineEdit*>("searchText")->setText(text);
    modal->findChild<QPushButton*>("search")->click();
    auto* results = modal->findChild<QTreeWidget*>("results");
    // The results exist once the search button has been clicked. If no row has the identifier, the
    // current row stays as it was and "select" is still pressed, so the caller must check what was
    // chosen.
    for (int i = 0; i < results->topLevelItemCount(); ++i) {
      if (results->topLevelItem(i)->text(0) == ident)
        results->setCurrentItem(results->topLevelItem(i));
    }
    modal->findChild<QPushButton*>("select")->click();
  };
}

}  // namespace

// Steps that may open a message box run inside WhileModal, because the box would otherwise wait
// for a user and block the test. The texts it returns are then compared, so an unexpected message
// fails the test as well.
class PlanningViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Letters typed into TAS and the wind fields do not get in; the setting holds the number.
  void numberFieldsTakeOnlyNumbers() {
    TestApp t;
    CPlanningView* v = StartOnPlanning(t);
    QVERIFY(v);
    t.app().frame()->activateWindow();
    // Without an active window the application has no focus widget, and the keys below are sent to
    // that widget.
    QVERIFY(QTest::qWaitForWindowActive(t.app().frame()));
    v->route_field()->setText(QStringLiteral("KSEA KPDX"));
    struct Typed {
      QLineEdit* field;
      const char* keys;
      const char* shown;
    };
    // The letters are mixed in between the digits so that they must be dropped one by one: "1a2b0"
    // leaves 120. In "x1e5" the e must not pass as an exponent, so 15 remains.
    for (const Typed& c :
         {Typed{v->tas_field(), "1a2b0", "120"}, Typed{v->wind_direction_field(), "n27o0", "270"},
          Typed{v->wind_speed_field(), "x1e5", "15"}}) {
      QTest::mouseClick(c.field, Qt::LeftButton);
      // Sending the keys to the focus widget, after checking that it is the field, also proves
      // that a click is enough to start typing there.
      QWidget* focus = QApplication::focusWidget();
      QCOMPARE(focus, c.field);
      // Selecting everything and deleting it removes the value the field started with, which would
      // otherwise mix with the typed digits.
      QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(focus, Qt::Key_Delete);
      QTest::keyClicks(focus, QString::fromLatin1(c.keys));
      QCOMPARE(c.field->text(), QString::fromLatin1(c.shown));
    }
    WhileModal([&] { v->calc_button()->click(); }, [](QWidget* m) { PressMessageButton(m, "OK"); });
    // Counts the rows of the route alone. The list itself also holds the fuel plan's rows.
    QCOMPARE(v->leg_row_count(), 2);
    // Leaving the view saves its fields.
    t.app().frame()->SwitchView(ID_VIEW_TIMES);
    QSettings s(t.settings_file(), QSettings::IniFormat);
    QCOMPARE(s.value("Settings/Plan.TAS").toString(), QStringLiteral("120"));
    QCOMPARE(s.value("Settings/Plan.WindDir").toString(), QStringLiteral("270"));
    QCOMPARE(s.value("Settings/Plan.WindSpeed").toString(), QStringLiteral("15"));
  }

  void firstRunOffersTheTypesCruiseSpeed() {
    TestApp t;
    CPlanningView* v = StartOnPlanning(t);
    QVERIFY(v);
    // Nothing but the view is preset, so the aircraft and its speed come from the program's own
    // defaults.
    QCOMPARE(v->plan_type().name, std::string("C172"));
    QCOMPARE(v->tas_field()->text(), QStringLiteral("100"));
  }

  void multiLegPlanThroughANavAid() {
    TestApp t;
    CPlanningView* v = StartOnPlanning(t);
    QVERIFY(v);
    QCOMPARE(v->title(), QStringLiteral("Flight Planning"));
    QCOMPARE(v->aircraft_list()->currentText(), QStringLiteral("C172"));
    // Lower case, outer spaces and a double space are deliberate. The route is put in upper case
    // and trimmed at its ends, the double space inside stays, and it must not count as an empty
    // waypoint: three legs come out.
    Enter(v, "  ksea  btg kpdx ", "100", "270", "20", false);
    QTest::mouseClick(v->calc_button(), Qt::LeftButton);
    QCOMPARE(v->route_field()->text(), QStringLiteral("KSEA  BTG KPDX"));  // ends trimmed
    QCOMPARE(v->legs().size(), size_t(3));
    QTreeWidget* list = v->leg_list();
    QCOMPARE(v->leg_row_count(), 3);
    QCOMPARE(list->headerItem()->text(7), QStringLiteral("ETE"));
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("KSEA"));
    QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("BTG"));
    // The last waypoint has no leg after it, so its seven other columns are empty.
    QCOMPARE(RowTexts(list, 2), (QStringList{"KPDX", "", "", "", "", "", "", ""}));
    // 0x00B0 is the degree sign, which ends the text in the MT column.
    QVERIFY(list->topLevelItem(0)->text(2).endsWith(QChar(0x00B0)));
    // A west wind on a southbound route: heading right of course, ground speed below TAS.
    QVERIFY(list->topLevelItem(0)->text(4).toInt() < 100);
    QVERIFY(v->summary_label()->text().startsWith(QStringLiteral("Total time: ")));
    QVERIFY(v->summary_label()->text().contains(QStringLiteral("  Fuel: ")));
    ComparesToCore(t.app(), v);
    const struct {
      QSize size;
      const char* name;
    } shapes[] = {{{240, 320}, "planning_view_portrait"},
                  {{320, 240}, "planning_view_landscape"},
                  {{240, 240}, "planning_view_square"}};
    for (const auto& shape : shapes) {
      t.app().frame()->resize(shape.size);
      t.SetChosenSize(shape.size);
      // Lets the event loop handle the resize and the new layout. The size, the picture and the
      // fit would otherwise be taken too early.
      QTest::qWait(50);
      QCOMPARE(t.app().frame()->size(), shape.size);  // nothing forces a wider window
      SaveShot(t.app().frame(), shape.name);
      t.CheckFit();
    }
    // Every column is wide enough for its texts.
    const QFontMetrics fm(list->font());
    // Runs over the fuel rows as well as the legs, with the widths left by the last shape, the
    // square one. The strict comparison leaves at least one pixel to spare.
    for (int c = 0; c < list->columnCount(); ++c) {
      for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QVERIFY(fm.horizontalAdvance(list->topLevelItem(r)->text(c)) < list->columnWidth(c));
      }
    }
  }

  void messagesOfTheComputation() {
    TestApp t;
    CPlanningView* v = StartOnPlanning(t);
    QVERIFY(v);
    // A valid plan comes first, so that two rows are in the list for the wind errors to leave
    // untouched.
    Enter(v, "KSEA KPDX", "100", "0", "0", false);
    v->Calc();
    QCOMPARE(v->leg_row_count(), 2);
    // The cases also pin the accepted limits. Direction 361 is refused, while 360 passes and lets
    // the speed check see 91; speed 90 passes in turn and lets the route be looked up. A wind
    // error keeps the two old rows, but an unknown identifier empties the list, so that case has
    // to come last.
    struct Case {
      const char* route;
      const char* dir;
      const char* speed;
      const char* message;
      int rows_after;
    } cases[] = {
        {"KSEA KPDX", "361", "0", "Error: Invalid wind heading (361)", 2},
        {"KSEA KPDX", "360", "91", "Error: Invalid wind speed (91)", 2},
        {"KSEA NOWHERE KPDX", "360", "90", "Identifier NOWHERE not found.", 0},
    };
    for (const Case& c : cases) {
      Enter(v, c.route, "100", c.dir, c.speed, false);
      const QStringList seen =
          WhileModal([&] { v->Calc(); }, [](QWidget* m) { PressMessageButton(m, "OK"); });
      // Comparing with a list of one text also proves that the error is shown once and that no
      // second message follows.
      QCOMPARE(seen, QStringList{QString::fromLatin1(c.message)});
      QCOMPARE(v->leg_row_count(), c.rows_after);
    }
    // A lone waypoint: one row, no summary.
    Enter(v, "KSEA", "100", "0", "0", false);
    v->Calc();
    QCOMPARE(v->leg_row_count(), 1);
    QVERIFY(v->summary_label()->text().isEmpty());
  }

  void settingsKeptAcrossViewsAndRuns() {
    QString route, dir;
    {
      TestApp t;
      CPlanningView* v = StartOnPlanning(t);
      QVERIFY(v);
      QVERIFY(ChooseComboItem(v->aircraft_list(), "R22"));
      Enter(v, "KSEA SEA KPDX", "95", "270", "15", true);
      t.app().frame()->SwitchView(ID_VIEW_TIMES);
      QSettings s(t.settings_file(), QSettings::IniFormat);
      QCOMPARE(s.value("Settings/Plan.Aircraft").toString(), QStringLiteral("R22"));
      QCOMPARE(s.value("Settings/Plan.TAS").toString(), QStringLiteral("95"));
      QCOMPARE(s.value("Settings/Plan.Route").toString(), QStringLiteral("KSEA SEA KPDX"));
      // The sign carries the magnetic check box: 270 with the box checked is stored as -270.
      // Reading it back must give 270 in the field and a checked box.
      QCOMPARE(s.value("Settings/Plan.WindDir").toString(), QStringLiteral("-270"));
      QCOMPARE(s.value("Settings/Plan.WindSpeed").toString(), QStringLiteral("15"));
      // Back to the view: the same entries and a computed plan.
      t.app().frame()->SwitchView(ID_VIEW_FLIGHT_PLANNING);
      // The view is fetched again after the switch instead of using the earlier pointer, which may
      // no longer be the view on the screen.
      v = qobject_cast<CPlanningView*>(t.app().frame()->current_view());
      QCOMPARE(v->aircraft_list()->currentText(), QStringLiteral("R22"));
      QVERIFY(v->mag_check()->isChecked());
      QCOMPARE(v->wind_direction_field()->text(), QStringLiteral("270"));
      // Calc() is not called in this test, so the three rows show that opening the view computes
      // the plan by itself.
      QCOMPARE(v->leg_row_count(), 3);
      QCOMPARE(t.app().doc().current_type_id(), v->plan_type().id);
    }
    // A later run with those settings ("r2" matches R22 ignoring case).
    TestApp t;
    // Besides the case, the stored text is shorter than the name, so the beginning of a name must
    // be enough to find the type.
    t.PresetSetting("Plan.Aircraft", "r2");
    t.PresetSetting("Plan.TAS", "95");
    t.PresetSetting("Plan.Route", "KSEA SEA KPDX");
    t.PresetSetting("Plan.WindDir", "-270");
    t.PresetSetting("Plan.WindSpeed", "15");
    CPlanningView* v = StartOnPlanning(t);
    QVERIFY(v);
    QCOMPARE(v->aircraft_list()->currentText(), QStringLiteral("R22"));
    QCOMPARE(v->plan_type().name, std::string("R22"));
    QCOMPARE(v->tas_field()->text(), QStringLiteral("95"));
    QVERIFY(v->mag_check()->isChecked());
    QCOMPARE(v->wind_speed_field()->text(), QStringLiteral("15"));
    QCOMPARE(v->leg_row_count(), 3);
    ComparesToCore(t.app(), v);
  }

  void flightPlanFileRoundTripThroughTheFileMenu() {
    TestApp t;
    CPlanningView* v = StartOnPlanning(t);
    QVERIFY(v);
    Enter(v, "KSEA BTG KPDX", "110", "270", "12", true);
    v->Calc();
    const QString path = QDir(t.data_dir()).filePath("trip.fp");
    ChooseFile(v, path);
    TriggerFileItem(t.app().frame(), "Save flight plan...");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so the comparison covers the exact bytes: the
    // order of the keys, the CR LF line ends and the negative direction for a magnetic wind.
    QCOMPARE(file.readAll(),
             QByteArray("Aircraft=C172\r\nTAS=110\r\nRoute=KSEA BTG KPDX\r\nWindDir=-270\r\n"
                        "WindSpeed=12\r\n"));
    file.close();

    // Every field gets a value different from the saved one, so none can look restored merely
    // because it was left alone.
    Enter(v, "KPDX", "90", "10", "5", false);
    v->Calc();
    // The chooser set before saving is still in place and answers with the same path.
    TriggerFileItem(t.app().frame(), "Open flight plan...");
    QCOMPARE(v->route_field()->text(), QStringLiteral("KSEA BTG KPDX"));
    QCOMPARE(v->tas_field()->text(), QStringLiteral("110"));
    QCOMPARE(v->wind_direction_field()->text(), QStringLiteral("270"));
    QVERIFY(v->mag_check()->isChecked());
    QCOMPARE(v->leg_row_count(), 3);

    // An unknown type: the message, the fields keep their values, the plan is computed.
    QFile unknown(QDir(t.data_dir()).filePath("unknown.fp"));
    QVERIFY(unknown.open(QIODevice::WriteOnly));
    unknown.write("Aircraft=B747\r\nTAS=450\r\nRoute=KPDX\r\nWindDir=0\r\nWindSpeed=0\r\n");
    // Closing writes the buffered text to disk before the view reads the file.
    unknown.close();
    const QStringList seen = WhileModal([&] { v->OpenPlanFrom(unknown.fileName()); },
                                        [](QWidget* m) { PressMessageButton(m, "OK"); });
    QCOMPARE(seen, QStringList{"Unknown aircraft type in flight plan.\n"});
    // The file's route is KPDX, so the old route shows that nothing of it was taken over before
    // the type was refused.
    QCOMPARE(v->route_field()->text(), QStringLiteral("KSEA BTG KPDX"));
    const QStringList missing =
        WhileModal([&] { v->OpenPlanFrom(QDir(t.data_dir()).filePath("none.fp")); },
                   [](QWidget* m) { PressMessageButton(m, "OK"); });
    // Only the start of the message is fixed here; what follows the line break is not compared.
    QCOMPARE(missing.size(), 1);
    QVERIFY(missing[0].startsWith("Error, Unable to open file.\n"));
  }

  void gpxExportWritesTheRoutePointsInOrder() {
    TestApp t;
    CPlanningView* v = StartOnPlanning(t);
    QVERIFY(v);
    Enter(v, "KSEA SEA BTG KPDX", "100", "0", "0", false);
    v->Calc();
    const QString path = QDir(t.data_dir()).filePath("route.gpx");
    ChooseFile(v, path);
    TriggerFileItem(t.app().frame(), "Export route...");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList names;
    QList<QPointF> points;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QStringLiteral("rtept")) {
        points << QPointF(xml.attributes().value("lon").toDouble(),
                          xml.attributes().value("lat").toDouble());
      }
      // A name counts once a route point has been seen. A name that stands earlier, such as one
      // for the whole route, would otherwise shift the list against the points.
      if (xml.isStartElement() && xml.name() == QStringLiteral("name") && !points.isEmpty()) {
        names << xml.readElementText();
      }
    }
    // The loop also ends at a parsing error, so this tells a broken file from one read to its end.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(names, (QStringList{"KSEA", "SEA", "BTG", "KPDX"}));
    QCOMPARE(points.size(), 4);
    const auto& legs = v->legs();
    for (int i = 0; i < 4; ++i) {
      // The legs hold arc seconds, 3600 to a degree, with west longitudes positive. A point at
      // 122.5 degrees west is 441000 in the leg and -122.5 in the file, so the longitudes are
      // added where the latitudes are subtracted. The tolerance allows for rounding in the written
      // text.
      QVERIFY(qAbs(points[i].y() - legs[i].latitude / 3600.0) < 1e-5);
      QVERIFY(qAbs(points[i].x() + legs[i].longitude / 3600.0) < 1e-5);  // GPX: east positive
    }
    QVERIFY(points[0].x() < -122 && points[3].y() < 45.7);  // Seattle west; Portland south

    // Nothing computed: a message and no file.
    Enter(v, "", "100", "0", "0", false);
    // Runs outside WhileModal, since an empty route is expected to clear the plan without a
    // message.
    v->Calc();
    const QString none = QDir(t.data_dir()).filePath("none.gpx");
    // A path is offered all the same, so an export that went ahead would leave a file to be found
    // below.
    ChooseFile(v, none);
    const QStringList seen =
        WhileModal([&] { v->ExportRoute(); }, [](QWidget* m) { PressMessageButton(m, "OK"); });
    QCOMPARE(seen, QStringList{"There is no computed route to export."});
    QVERIFY(!QFile::exists(none));
  }

  void quickPickMenusAndRouteMenu() {
    TestApp t;
    CPlanningView* v = StartOnPlanning(t);
    QVERIFY(v);
    // A result of zero adds no entry to the menus, so the TAS menu holds just its two ranges.
    LastCalcResult() = 0;
    // The pointers delete the menus. Being declared after the TestApp, they are destroyed before
    // it and its view.
    std::unique_ptr<QMenu> tas(v->BuildQuickPickMenu(v->tas_field(), v));
    QCOMPARE(Texts(tas.get()), (QStringList{"100-150", "150-200"}));
    QMenu* fast = Item(tas.get(), "150-200")->menu();
    // Eleven entries match steps of 5 with both ends included: 50 / 5 + 1.
    QCOMPARE(fast->actions().size(), 11);
    Item(fast, "155")->trigger();
    QCOMPARE(v->tas_field()->text(), QStringLiteral("155"));

    std::unique_ptr<QMenu> dir(v->BuildQuickPickMenu(v->wind_direction_field(), v));
    QCOMPARE(Texts(Item(dir.get(), "270-350")->menu()),
             (QStringList{"270", "280", "290", "300", "310", "320", "340", "350"}));

    // A result other than zero comes first in the menu, shown with one decimal: 12.34 becomes
    // 12.3. With the sixteen speeds from 0 to 30 that makes 17 entries.
    LastCalcResult() = 12.34;
    std::unique_ptr<QMenu> speed(v->BuildQuickPickMenu(v->wind_speed_field(), v));
    const QStringList speeds = Texts(speed.get());
    QCOMPARE(speeds.size(), 17);
    QCOMPARE(speeds.first(), QStringLiteral("12.3"));
    QCOMPARE(speeds[1], QStringLiteral("0"));
    QCOMPARE(speeds.last(), QStringLiteral("30"));
    speed->actions().first()->trigger();
    QCOMPARE(v->wind_speed_field()->text(), QStringLiteral("12.3"));
    // The result outlives this TestApp, so it is cleared for the tests that follow.
    LastCalcResult() = 0;

    // The route menu: airports and navigation aids used lately, then Clear.
    Enter(v, "KPDX SEA", "100", "0", "0", false);
    // The plan is computed before the menu is built, so that SEA is already among the aids used
    // lately.
    v->Calc();
    std::unique_ptr<QMenu> route(v->BuildRouteMenu(v));
    QCOMPARE(Texts(route.get()), (QStringList{"Search", "Airports", "Nav", "User", "-", "Clear"}));
    QVERIFY(Texts(Item(route.get(), "Nav")->menu()).contains("SEA"));
    Item(Item(route.get(), "Nav")->menu(), "SEA")->trigger();
    // The identifier is added after a space even though the route already ends with it; repeats
    // are kept.
    QCOMPARE(v->route_field()->text(), QStringLiteral("KPDX SEA SEA"));
    Item(route.get(), "Clear")->trigger();
    QVERIFY(v->route_field()->text().isEmpty());
    QCOMPARE(v->leg_row_count(), 0);
    QVERIFY(v->summary_label()->text().isEmpty());
  }

  void routeSearchAppendsTheIdentifierFound() {
    TestApp t;
    CPlanningView* v = StartOnPlanning(t);
    QVERIFY(v);
    Enter(v, "KSEA", "100", "0", "0", false);
    std::unique_ptr<QMenu> route(v->BuildRouteMenu(v));
    const QStringList seen = WhileModal([&] { Item(route.get(), "Search")->trigger(); },
                                        SearchAndSelect(0, "Portland", "KPDX"));
    // The search dialog itself must add no text to the list, so anything in it is an unexpected
    // message.
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join('|')));
    QCOMPARE(v->route_field()->text(), QStringLiteral("KSEA KPDX"));
    // Nothing here asks for a computation, so the second row shows that picking an identifier
    // updates the plan.
    QCOMPARE(v->leg_row_count(), 2);
  }

  void typeWithoutAirspeedKeepsTas() {
    TestApp t;
    CPlanningView* v = StartOnPlanning(t);
    QVERIFY(v);
    // A copy of the current type keeps its other values valid, and the speed of zero stands for a
    // type without an airspeed.
    AircraftType slow = v->plan_type();
    slow.tas = 0;
    slow.name = "GLIDER";
    int32_t id = 0;
    QVERIFY(t.app().doc().AddType(slow, &id).ok);
    // The list offers the new type once the view opens again.
    t.app().frame()->SwitchView(ID_VIEW_TIMES);
    t.app().frame()->SwitchView(ID_VIEW_FLIGHT_PLANNING);
    v = qobject_cast<CPlanningView*>(t.app().frame()->current_view());
    QVERIFY(v);
    // 77 differs from the 100 of the first type, so finding it unchanged proves that choosing
    // GLIDER left the field alone. The document's current type must change even so.
    v->tas_field()->setText("77");
    QVERIFY(ChooseComboItem(v->aircraft_list(), "GLIDER"));
    QCOMPARE(v->tas_field()->text(), QStringLiteral("77"));
    QCOMPARE(t.app().doc().current_type_id(), id);
    // The counterpart: a type that has an airspeed replaces what was typed.
    QVERIFY(ChooseComboItem(v->aircraft_list(), v->aircraft_list()->itemText(0)));
    QCOMPARE(v->tas_field()->text(), QStringLiteral("100"));
  }
};

QTEST_MAIN(PlanningViewTest)
#include "test_planning_view.moc"
