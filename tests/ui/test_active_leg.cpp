// The active leg's band in Flight Planning on the replayed demo flight (KRNT to KTIW): with the
// plan computed and a fresh fix it names the next waypoint with the distance to it; it goes when
// the fix does.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <cmath>
#include <numbers>

#include "core/base/commands.h"
#include "core/gps/fix_age.h"
#include "replay_steps.h"
#include "ui/app/nimbrel_app.h"
#include "ui/planning/planning_view.h"

using namespace gps_test;
using namespace times_test;

namespace {

// The number before " nm" in a band line.
double MilesIn(const QString& line) {
  // "KTIW 12.3 nm" splits into three words with "nm" at 2, which gives 12.3. A line without "nm",
  // or starting with it, gives -1, too far from a real distance to pass the comparison below.
  const QStringList words = line.split(QLatin1Char(' '));
  const int at = int(words.indexOf(QStringLiteral("nm")));
  return at > 0 ? words[at - 1].toDouble() : -1;
}

}  // namespace

class ActiveLegTest : public QObject {
  Q_OBJECT

 private slots:
  void bandFollowsTheReplayedFlight_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }
  void bandFollowsTheReplayedFlight() {
    QFETCH(QSize, size);
    TestApp t(size);
    MakeReplayApp(t, kDemoLog, 40);
    // Written before the start below, because the program reads its settings then. The replay's
    // poll interval can be set only afterwards, on the running program's link.
    t.PresetSetting("Plan.TAS", QStringLiteral("110"));
    TestClocks clocks;
    clocks.utc = At(16, 0);
    QVERIFY(StartTimesOnClocks(t, &clocks));
    t.app().gps_link().SetReplayPollMs(1);
    QVERIFY(RestartReplayFromDialog(t).isEmpty());

    // The pilot opens Flight Planning, types the route and taps Calc.
    QMenu* views = BarMenu(t.app().frame(), QStringLiteral("View"));
    QVERIFY(views);
    OpenMenu(views);
    ClickMenuItem(views, MenuItem(views, QStringLiteral("Flight Planning")));
    auto* plan = qobject_cast<CPlanningView*>(t.app().frame()->current_view());
    QVERIFY(plan);
    ClickAndType(plan->route_field(), QStringLiteral("KRNT KTIW"));
    QTest::mouseClick(plan->calc_button(), Qt::LeftButton);
    QCOMPARE(plan->legs().size(), size_t(2));

    Airport ktiw;
    QVERIFY(t.app().nav_data().file().ReadAirport("KTIW", &ktiw) != 0);
    int shown = 0;
    QStringList failures;
    // Problems are collected in a list because a QVERIFY inside the lambda would leave just the
    // lambda and let the replay go on.
    const Replayed run = RunReplay(t, clocks, [&](int step) {
      const std::optional<GpsFreshFix> fix =
          FreshFix(t.app().gps_fix(), t.app().frame()->MonotonicNow());
      if (!fix) {
        if (plan->active_leg_band()->isVisible()) failures << QStringLiteral("band without a fix");
        return;
      }
      if (!plan->active_leg_band()->isVisible()) {
        failures << QStringLiteral("no band at step %1").arg(step);
        return;
      }
      const QStringList lines = plan->active_leg_band()->text().split(QLatin1Char('\n'));
      // The airport's header holds arc seconds, so dividing by 3600 gives degrees: 171000 becomes
      // 47.5.
      const double miles = MilesBetween(fix->latitude, fix->longitude,
                                        ktiw.header.latitude / 3600.0,
                                        ktiw.header.longitude / 3600.0);
      // Below 9.95 nm the band is held to one decimal, so rounding may differ by 0.05; from there
      // on to whole miles, by 0.5. Each limit has a little room added: 12.4 shown as 12 differs by
      // 0.4 and passes.
      if (lines.size() != 2 || !lines[0].startsWith(QStringLiteral("KTIW ")) ||
          !lines[1].startsWith(QStringLiteral("KTIW ")) ||
          std::abs(MilesIn(lines[0]) - miles) > (miles < 9.95 ? 0.051 : 0.51)) {
        failures << QStringLiteral("step %1: %2 (%3 nm)").arg(step).arg(lines.join(" / ")).arg(miles);
      }
      // `shown` counts only steps faster than 100, and the comparison sees the count before the
      // increment. The picture is therefore taken once, at the 101st such step, and the later
      // check that `shown` exceeds 100 proves that this step was reached.
      if (fix->ground_speed > 100 && shown++ == 100) {
        SaveShot(t.app().frame(), QStringLiteral("active_leg_") + QTest::currentDataTag());
      }
    });
    QVERIFY2(run.problems.isEmpty(), qPrintable(run.problems.join("; ")));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 5).join("; ")));
    QVERIFY(shown > 100);
    // The replay is over, so no new fix arrives while the clocks move on. The tick makes the frame
    // look at the fix's age again, and the band has to go.
    clocks.Advance(4);
    t.app().frame()->OnTick();
    QVERIFY(!plan->active_leg_band()->isVisible());
    QCOMPARE(t.app().frame()->size(), size);
  }
};

QTEST_MAIN(ActiveLegTest)
#include "test_active_leg.moc"
