// The weight and balance along a planned route, as a pilot gets it: a plan built in Flight
// Planning, its fuel used in Weight & Balance, and the status line naming where the CG leaves
// the envelope, in every screen shape.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>

#include "../core/route_test_support.h"
#include "common_steps.h"
#include "core/aircraft/aircraft_db_file.h"
#include "core/aircraft/fuel_policy.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/base/commands.h"
#include "times_test_steps.h"
#include "ui/aircraft/graph_dialog.h"
#include "ui/aircraft/grid_list_ctrl.h"
#include "ui/aircraft/wb_graph_widgets.h"
#include "ui/aircraft/weight_balance_view.h"
#include "ui/app/main_frame.h"
#include "ui/planning/fuel_plan_dialog.h"
#include "ui/planning/planning_view.h"
#include "ui_test_support.h"

namespace {

using times_test::ChooseFromMenu;

const char kUseFuel[] = "Use fuel in Weight && Balance";

QString DataFile(TestApp& t, const char* name) {
  return QDir(t.data_dir()).filePath(QString::fromLatin1(name));
}

// The sample aircraft and TWIN (route_test_support.h) with its aircraft N2TK; TWIN burns its
// tanks in sequence, with a 30 minute reserve and 10 % contingency. Weight & Balance holds N2TK
// with 22 lbs in the front tank and 100 in the rear.
//   At 100 kts and 50 lbs an hour, KSEA - OLM (about 37 NM) burns about 18.5 lbs, all from the
//   front tank: about 3.5 lbs left there, 1103.5 lbs at (40000 + 70 + 10000) / 1103.5 = 45.4 in,
//   aft of the 45.0 limit. Takeoff: 1122 lbs at 50440 / 1122 = 44.96; landing at KPDX (about 60
//   lbs burned, 38 of them from the rear): about 1062 lbs at 43.5. Both ends are within.
bool Prepare(TestApp& t, const QByteArray& loading) {
  AircraftDatabase db = MakeSampleDatabase();
  AircraftType twin = TwinTankType();
  const int32_t id = db.AddType(twin);
  Aircraft n2tk = TwinTankAircraft();
  n2tk.type_id = id;
  if (id == 0 || db.AddAircraft(n2tk) == 0) return false;
  if (!SaveAircraftDb(AircraftDbPath(t.data_dir().toStdString()), db).ok) return false;
  FuelPolicyTable policies;
  TypeFuelPolicy policy;
  policy.type_id = id;
  policy.reserve_minutes = 30;
  policy.contingency_percent = 10;
  policy.burn_order = BurnOrder::Sequence;
  policies.Set(policy);
  if (!WriteFuelPolicyFile(DataFile(t, kFuelPolicyFileName).toStdString(), policies).ok) {
    return false;
  }
  return WriteFileBytes(DataFile(t, "weight.txt"), loading);
}

const QByteArray kTwinLoading =
    "Aircraft=N2TK\r\nFuel=Custom\r\nFront=22.0,0.0\r\nRear=100.0,0.0\r\n";

CPlanningView* StartPlanning(TestApp& t) {
  t.PresetSetting("View", int(ID_VIEW_FLIGHT_PLANNING));
  if (!t.Start()) return nullptr;
  return qobject_cast<CPlanningView*>(t.app().frame()->current_view());
}

// Chooses TWIN and plans KSEA OLM KPDX at 100 kts without wind, as the pilot types it.
bool PlanTwinRoute(CPlanningView* v) {
  if (!ChooseComboItem(v->aircraft_list(), QStringLiteral("TWIN"))) return false;
  ClickAndType(v->route_field(), "KSEA OLM KPDX");
  ClickAndType(v->tas_field(), "100");
  ClickAndType(v->wind_direction_field(), "0");
  ClickAndType(v->wind_speed_field(), "0");
  QTest::mouseClick(v->calc_button(), Qt::LeftButton);
  return v->legs().size() == 3;
}

// The texts of the leg list's row whose first cell is `id` (empty when there is none).
QStringList RowWith(CPlanningView* v, const char* id) {
  QTreeWidget* list = v->leg_list();
  for (int r = 0; r < list->topLevelItemCount(); ++r) {
    if (list->topLevelItem(r)->text(0) != QLatin1String(id)) continue;
    QStringList texts;
    for (int c = 0; c < list->columnCount(); ++c) texts << list->topLevelItem(r)->text(c);
    return texts;
  }
  return {};
}

std::string Fixed1(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

}  // namespace

class WbRouteTest : public QObject {
  Q_OBJECT

 private slots:
  void pathMessageNamesTheWaypointInEveryShape_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }

  // Plan, use its fuel, and read the status line: the path leaves the envelope at OLM although
  // takeoff and landing are within; the graph draws the path.
  void pathMessageNamesTheWaypointInEveryShape() {
    QFETCH(QSize, size);
    TestApp t(size);
    QVERIFY(Prepare(t, kTwinLoading));
    CPlanningView* v = StartPlanning(t);
    QVERIFY(v);
    QVERIFY(PlanTwinRoute(v));
    // The fuel plan follows the legs: "Resv", the reserve of 30 min at 50 lbs an hour is 25.0.
    QCOMPARE(RowWith(v, "Resv"),
             (QStringList{"Resv", "", "", "", "", "00:30:00", "25.0", ""}));
    SaveShot(t.app().frame(),
             QStringLiteral("wb_route_plan_") + QString::fromLatin1(QTest::currentDataTag()));

    const QStringList seen = ChooseFromMenu(t.app().frame(), "Edit", kUseFuel);
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join('|')));
    QTRY_COMPARE(t.app().frame()->current_command(), int(ID_VIEW_WEIGHT_BALANCE));
    auto* wb = qobject_cast<CWeightBalanceView*>(t.app().frame()->current_view());
    QVERIFY(wb);
    // In sequence: the whole route's fuel, about 60, with 22 from the front tank first.
    QCOMPARE(wb->fuel_list()->ItemText(0, 2), QStringLiteral("22.0"));
    const QString status = wb->status_label()->text();
    static const QRegularExpression message(
        QStringLiteral("^CG leaves the envelope at OLM: 45\\.[0-9] in, aft limit 45\\.0$"));
    QVERIFY2(message.match(status).hasMatch(), qPrintable(status));
    QVERIFY(!wb->limit_verdict());
    QVERIFY(wb->type_copy().results.takeoff_ok);
    QVERIFY(wb->type_copy().results.landing_ok);
    QCOMPARE(wb->route_check().first_out, 1);
    // The graph shows the path, its first point out ringed in red (the only red of a graph
    // whose points are all within): the square screen's Graph tab, else the Graph dialog.
    if (size == QSize(240, 240)) {
      QTabBar* tabs = wb->tabs();
      QTest::mouseClick(tabs, Qt::LeftButton, {},
                        tabs->tabRect(CWeightBalanceView::kGraphTab).center());
      QTRY_COMPARE(wb->current_tab(), int(CWeightBalanceView::kGraphTab));
      QVERIFY(times_test::CountPixels(wb->graph_area(), QColor(255, 0, 0)) > 0);
    } else {
      int red = -1;
      WhileModal([&] { QTest::mouseClick(wb->graph_button(), Qt::LeftButton); },
                 [&](QWidget* m) {
                   if (auto* dialog = qobject_cast<CGraphDialog*>(m)) {
                     red = times_test::CountPixels(dialog->graph_area(), QColor(255, 0, 0));
                     SaveShot(m, QStringLiteral("wb_route_graph_") +
                                     QString::fromLatin1(QTest::currentDataTag()));
                   }
                   m->close();
                 });
      QVERIFY2(red > 0, qPrintable(QString::number(red)));
    }
    SaveShot(t.app().frame(),
             QStringLiteral("wb_route_") + QString::fromLatin1(QTest::currentDataTag()));
  }

  // Too little fuel for the fuel plan: refused with what is missing, in the fuel unit.
  void useFuelRefusesLessThanTheMinimum() {
    TestApp t;
    QVERIFY(Prepare(t, "Aircraft=N2TK\r\nFuel=Custom\r\nFront=22.0,0.0\r\nRear=40.0,0.0\r\n"));
    CPlanningView* v = StartPlanning(t);
    QVERIFY(v);
    QVERIFY(PlanTwinRoute(v));
    const FuelPlan& plan = v->fuel_plan();
    QVERIFY(plan.ok);
    // 62.0 loaded; minimum = trip + 10 % + 25.0 reserve, more than 62.
    QVERIFY(plan.minimum_ramp > 62);
    const QStringList seen = ChooseFromMenu(t.app().frame(), "Edit", kUseFuel);
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen[0].startsWith(QStringLiteral("The loading holds 62.0 lbs at ramp: ")) &&
                 seen[0].contains(QStringLiteral(" lbs less than the minimum of ")),
             qPrintable(seen[0]));
    QCOMPARE(t.app().frame()->current_command(), int(ID_VIEW_FLIGHT_PLANNING));
  }

  // The fuel plan settings dialog: typed values become the type's settings in fuelplan.txt.
  void fuelPlanSettingsAreTypedAndKept() {
    TestApp t;
    QVERIFY(Prepare(t, kTwinLoading));
    CPlanningView* v = StartPlanning(t);
    QVERIFY(v);
    QVERIFY(PlanTwinRoute(v));
    const QStringList seen = WhileModal(
        [&] {
          QMenu* edit = times_test::BarMenu(t.app().frame(), "Edit");
          OpenMenu(edit);
          ClickMenuItem(edit, MenuItem(edit, QStringLiteral("Fuel plan settings...")));
        },
        [&](QWidget* m) {
          auto* dialog = qobject_cast<CFuelPlanDialog*>(m);
          if (!dialog) {
            PressMessageButton(m, QStringLiteral("OK"));
            return;
          }
          ClickAndType(dialog->reserve_field(), "45");
          ClickAndType(dialog->alternate_field(), "khio");
          for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (b->isVisible() && b->text() == QStringLiteral("OK")) {
              QTest::mouseClick(b, Qt::LeftButton);
              return;
            }
          }
        });
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join('|')));
    QCOMPARE(v->fuel_plan().reserve_minutes, 45.0);
    QCOMPARE(v->fuel_plan().alternate, std::string("KHIO"));
    QCOMPARE(RowWith(v, "KHIO").value(6),
             QString::fromStdString(Fixed1(v->fuel_plan().alternate_fuel)));
    const QByteArray file = ReadFileBytes(DataFile(t, kFuelPolicyFileName));
    QVERIFY2(file.contains(",45.0,10.0,KHIO,sequence\r\n"), file.constData());
  }
};

QTEST_MAIN(WbRouteTest)
#include "test_wb_route.moc"
