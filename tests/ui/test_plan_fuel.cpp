#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common_steps.h"
#include "core/base/commands.h"
#include "times_test_steps.h"
#include "ui/aircraft/grid_list_ctrl.h"
#include "ui/aircraft/weight_balance_view.h"
#include "ui/app/main_frame.h"
#include "ui/planning/planning_view.h"
#include "ui_test_support.h"

namespace {

using times_test::ChooseFromMenu;

const char kUseFuel[] = "Use fuel in Weight && Balance";

QString WeightText(TestApp& t) { return QDir(t.data_dir()).filePath(QStringLiteral("weight.txt")); }

// Starts on the planning view with the C172 loaded with 40 of fuel in Weight & Balance.
CPlanningView* Start(TestApp& t) {
  if (!WriteFileBytes(WeightText(t),
                      "Aircraft=N123A\r\nPilot seat=170.0\r\nFuel=Custom\r\n"
                      "Main fuel=40.0,0.0\r\n")) {
    return nullptr;
  }
  t.PresetSetting("View", int(ID_VIEW_FLIGHT_PLANNING));
  if (!t.Start()) return nullptr;
  return qobject_cast<CPlanningView*>(t.app().frame()->current_view());
}

void PlanRoute(CPlanningView* v, const QString& route, const QString& tas) {
  ClickAndType(v->route_field(), route);
  ClickAndType(v->tas_field(), tas);
  ClickAndType(v->wind_direction_field(), "0");
  ClickAndType(v->wind_speed_field(), "0");
  QTest::mouseClick(v->calc_button(), Qt::LeftButton);
}

}  // namespace

class PlanFuelTest : public QObject {
  Q_OBJECT

 private slots:
  // The summary's fuel becomes the burn; Weight & Balance shows it with the loading kept.
  void routeFuelBecomesTheWeightAndBalanceBurn() {
    TestApp t;
    CPlanningView* v = Start(t);
    QVERIFY(v);
    QCOMPARE(v->aircraft_list()->currentText(), QStringLiteral("C172"));
    PlanRoute(v, "KSEA KPDX", "100");
    const QString summary = v->summary_label()->text();
    const qsizetype at = summary.indexOf(QStringLiteral("Fuel: "));
    QVERIFY2(at > 0, qPrintable(summary));
    const QString fuel = summary.mid(at + 6).trimmed();  // "%.1f" of the route's fuel
    QVERIFY(fuel != QStringLiteral("0.0"));

    const QStringList seen = ChooseFromMenu(t.app().frame(), "Edit", kUseFuel);
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join('|')));
    QTRY_COMPARE(t.app().frame()->current_command(), int(ID_VIEW_WEIGHT_BALANCE));
    auto* wb = qobject_cast<CWeightBalanceView*>(t.app().frame()->current_view());
    QVERIFY(wb);
    QCOMPARE(wb->fuel_list()->ItemText(0, 1), QStringLiteral("40.0"));
    QCOMPARE(wb->fuel_list()->ItemText(0, 2), fuel);
    SaveShot(t.app().frame(), "plan_fuel_in_weight_balance");
  }

  // A route without ground speed has no time: refused with the message, the loading unchanged.
  void legWithoutTimeIsRefused() {
    TestApp t;
    CPlanningView* v = Start(t);
    QVERIFY(v);
    PlanRoute(v, "KSEA KPDX", "0");
    const QByteArray before = ReadFileBytes(WeightText(t));
    const QStringList seen = ChooseFromMenu(t.app().frame(), "Edit", kUseFuel);
    QCOMPARE(seen,
             QStringList{"The leg KSEA - KPDX has no time, so the route's fuel is not known."});
    QCOMPARE(t.app().frame()->current_command(), int(ID_VIEW_FLIGHT_PLANNING));
    QCOMPARE(ReadFileBytes(WeightText(t)), before);
  }

  // Less fuel than the fuel plan's minimum at ramp (start-up fuel and the route's) is refused
  // with what is missing.
  void routeLongerThanTheFuelIsRefused() {
    TestApp t;
    CPlanningView* v = Start(t);
    QVERIFY(v);
    PlanRoute(v, "KSEA KBOS", "100");  // far beyond 38 of fuel at 9 an hour
    const QStringList seen = ChooseFromMenu(t.app().frame(), "Edit", kUseFuel);
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen[0].startsWith(QStringLiteral("The loading holds 40.0 gal at ramp: ")) &&
                 seen[0].contains(QStringLiteral(" gal less than the minimum of ")),
             qPrintable(seen[0]));
    QCOMPARE(t.app().frame()->current_command(), int(ID_VIEW_FLIGHT_PLANNING));
  }
};

QTEST_MAIN(PlanFuelTest)
#include "test_plan_fuel.moc"
