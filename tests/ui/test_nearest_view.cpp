// The Nearest view as a pilot uses it: F6 from any view; the airports nearest the replayed
// receiver's fix, nearest first; without a fix, a place chosen in Options; a tap on a row opens
// the airport in the directory or plans direct to it.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>
#include <numbers>

#include "core/base/commands.h"
#include "core/gps/fix_age.h"
#include "replay_steps.h"
#include "ui/app/nimbrel_app.h"
#include "ui/inflight/nearest_options_dialog.h"
#include "ui/inflight/nearest_view.h"
#include "ui/navdata/airport_view.h"
#include "ui/planning/planning_view.h"

using namespace gps_test;
using namespace times_test;

namespace {

// The airports of the open file nearest a place (degrees, west positive), nearest first.
QStringList NearestByScan(const AirportFile& file, double lat, double lon, int count) {
  std::vector<std::pair<double, QString>> all;
  for (size_t i = 0; i < file.airport_count(); ++i) {
    Airport a;
    if (file.ReadAirportAt(i, &a) == 0) continue;
    all.emplace_back(MilesBetween(lat, lon, a.header.latitude / 3600.0, a.header.longitude / 3600.0),
                     QString::fromStdString(a.ident()));
  }
  std::sort(all.begin(), all.end());
  QStringList idents;
  for (int i = 0; i < count && i < int(all.size()); ++i) idents << all[i].second;
  return idents;
}

// F6 to the focused widget, as the pilot presses it.
CNearestView* PressNearestKey(TestApp& t) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus ? focus : t.app().frame(), Qt::Key_F6);
  QApplication::processEvents();
  return qobject_cast<CNearestView*>(t.app().frame()->current_view());
}

QMenu* OpenRowMenu(CNearestView* view, const QString& ident) {
  if (!TapListRow(view->list(), 0, ident)) return nullptr;
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

}  // namespace

class NearestViewTest : public QObject {
  Q_OBJECT

 private slots:
  // In cruise on the demo flight the list holds the airports nearest the fix in the order of a
  // scan of the whole file, with the distance to each; when the replay ends the fix ages out.
  void nearestToTheReplayedFix() {
    TestApp t;
    MakeReplayApp(t, kDemoLog, 40);
    TestClocks clocks;
    clocks.utc = At(16, 0);
    QVERIFY(StartTimesOnClocks(t, &clocks));
    t.app().gps_link().SetReplayPollMs(1);
    const QStringList problems = RestartReplayFromDialog(t);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    CNearestView* view = PressNearestKey(t);
    QVERIFY(view);
    int checked = 0;
    QStringList failures;
    const Replayed run = RunReplay(t, clocks, [&](int step) {
      const std::optional<GpsFreshFix> fix =
          FreshFix(t.app().gps_fix(), t.app().frame()->MonotonicNow());
      if (!fix || step % 60 != 0) return;
      const QStringList expected =
          NearestByScan(t.app().nav_data().file(), fix->latitude, fix->longitude, 20);
      const QStringList shown = ListColumn(view->list(), 0);
      if (shown != expected) failures << QStringLiteral("step %1: %2").arg(step).arg(shown.join(' '));
      Airport first;
      t.app().nav_data().file().ReadAirport(expected.first().toStdString(), &first);
      const double miles = MilesBetween(fix->latitude, fix->longitude,
                                        first.header.latitude / 3600.0,
                                        first.header.longitude / 3600.0);
      const double shown_miles = view->list()->topLevelItem(0)->text(2).toDouble();
      if (std::abs(shown_miles - miles) > (miles < 9.95 ? 0.051 : 0.51))
        failures << QStringLiteral("step %1: %2 nm shown, %3 nm").arg(step).arg(shown_miles).arg(miles);
      // In flight the times are at the ground speed.
      const QString gs = QStringLiteral("GPS fix · GS %1 kt").arg(fix->ground_speed);
      if (fix->ground_speed >= 30 && view->status_label()->text() != gs)
        failures << QStringLiteral("step %1: status %2").arg(step).arg(view->status_label()->text());
      if (fix->ground_speed > 100 && checked % 5 == 0) SaveShot(t.app().frame(), QStringLiteral("nearest_replay"));
      ++checked;
    });
    QVERIFY2(run.problems.isEmpty(), qPrintable(run.problems.join("; ")));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
    QVERIFY(checked > 10);
    // The log has ended: four seconds on, no fix, and no place chosen.
    clocks.Advance(4);
    t.app().frame()->OnTick();
    QCOMPARE(view->status_label()->text(),
             QStringLiteral("No GPS fix. Choose a place to list from in Options."));
    QCOMPARE(view->list()->topLevelItemCount(), 0);
    QVERIFY(!view->direct_button()->isEnabled());
  }

  void chosenPlaceOptionsAndDirectTo_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }
  // Without a fix: Options take a place, the shortest runway and a wind (a wrong wind is refused
  // and nothing is kept); a tap on a row opens the airport or plans direct to it.
  void chosenPlaceOptionsAndDirectTo() {
    QFETCH(QSize, size);
    TestApp t(size);
    QVERIFY(t.Start());
    CNearestView* view = PressNearestKey(t);
    QVERIFY(view);
    QCOMPARE(t.app().frame()->current_command(), int(ID_VIEW_NEAREST));
    QCOMPARE(view->list()->topLevelItemCount(), 0);

    auto fill = [&](const QString& dir, const QString& speed) {
      return WhileModal([&] { QTest::mouseClick(view->from_button(), Qt::LeftButton); },
                        [&](QWidget* m) {
                          auto* d = qobject_cast<CNearestOptionsDialog*>(m);
                          if (!d) return PressMessageButton(m, QStringLiteral("OK"));
                          ClickAndType(d->wind_direction_field(), dir);
                          ClickAndType(d->wind_speed_field(), speed);
                          ClickAndType(d->from_field(), QStringLiteral("ksea"));
                          ClickAndType(d->runway_field(), QStringLiteral("3000"));
                          SaveShot(d, QStringLiteral("nearest_options_") + QTest::currentDataTag());
                          // OK: in the header on a square screen, else in the button row.
                          QPushButton* ok = d->header_ok() && d->header_ok()->isVisible()
                                                ? d->header_ok()
                                                : d->findChild<QPushButton*>(QStringLiteral("okButton"));
                          WhileModal([&] { QTest::mouseClick(ok, Qt::LeftButton); },
                                     [&](QWidget* box) { PressMessageButton(box, QStringLiteral("OK")); });
                          if (d->isVisible()) d->reject();
                        });
    };
    fill(QStringLiteral("400"), QStringLiteral("10"));
    QCOMPARE(t.app().store().GetString("Nearest.From", ""), std::string());  // refused: nothing kept
    fill(QStringLiteral("160"), QStringLiteral("10"));
    QCOMPARE(t.app().store().GetString("Nearest.From", ""), std::string("KSEA"));
    QVERIFY2(view->status_label()->text().startsWith(QStringLiteral("No fix: from KSEA")),
             qPrintable(view->status_label()->text()));
    const QStringList idents = ListColumn(view->list(), 0);
    QVERIFY(idents.size() >= 2);
    QCOMPARE(idents.first(), QStringLiteral("KSEA"));
    QTreeWidgetItem* first = view->list()->topLevelItem(0);
    QCOMPARE(first->text(1), QStringLiteral("---"));  // no bearing to where you are
    QCOMPARE(first->text(2), QStringLiteral("0.0"));
    // Every row has a runway of 3,000 ft or more; the wind from 160° favours KSEA's 16s.
    for (int r = 0; r < view->list()->topLevelItemCount(); ++r)
      QVERIFY(view->list()->topLevelItem(r)->text(4).toInt() >= 3000);
    QVERIFY2(first->text(5).startsWith(QStringLiteral("16")), qPrintable(first->text(5)));
    SaveShot(t.app().frame(), QStringLiteral("nearest_") + QTest::currentDataTag());
    QCOMPARE(t.app().frame()->size(), size);

    // A tap on the second row: "Airport Directory" shows it there.
    QMenu* menu = OpenRowMenu(view, idents[1]);
    QVERIFY(menu);
    ClickMenuItem(menu, MenuItem(menu, QStringLiteral("Airport Directory")));
    QApplication::processEvents();
    auto* directory = qobject_cast<CAirportView*>(t.app().frame()->current_view());
    QVERIFY(directory);
    QCOMPARE(QString::fromStdString(t.app().nav_data().current_airport().ident()), idents[1]);

    // Back with F6; the first row direct: a plan from the present position.
    view = PressNearestKey(t);
    QVERIFY(view);
    menu = OpenRowMenu(view, idents[1]);
    QVERIFY(menu);
    ClickMenuItem(menu, MenuItem(menu, QStringLiteral("Direct to ") + idents[1]));
    QApplication::processEvents();
    auto* plan = qobject_cast<CPlanningView*>(t.app().frame()->current_view());
    QVERIFY(plan);
    QCOMPARE(plan->route_field()->text(), QStringLiteral("PPOS ") + idents[1]);
    QCOMPARE(plan->legs().size(), size_t(2));
    QVERIFY(t.app().waypoints().FindWaypoint("PPOS"));
    QCOMPARE(t.app().frame()->size(), size);
  }
};

QTEST_MAIN(NearestViewTest)
#include "test_nearest_view.moc"
