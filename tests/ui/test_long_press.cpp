// Tap and hold opens the pop-up menus a right click opens.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "core/base/commands.h"
#include "ui/aircraft/graph_dialog.h"
#include "ui/aircraft/wb_graph_widgets.h"
#include "ui/app/main_frame.h"
#include "ui/planning/planning_view.h"
#include "ui_test_support.h"

namespace {

// Separators become "-", so a comparison also checks where the groups divide.
QStringList Texts(const QMenu* menu) {
  QStringList texts;
  for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return texts;
}

// The pop-up menu open now (closed after reading), as texts.
QStringList TakeOpenMenu() {
  // An active popup that is not a menu, or none at all, gives an empty list, which fails the
  // comparisons instead of crashing.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return {};
  // The texts are copied before the menu closes, as its actions may not outlive it.
  const QStringList texts = Texts(menu);
  menu->close();
  QApplication::processEvents();
  return texts;
}

}  // namespace

class LongPressTest : public QObject {
  Q_OBJECT

 private slots:
  void holdingARouteOrQuickPickFieldOpensItsMenu() {
    TestApp t;
    // The stored view makes the planning view current at start; otherwise the cast below gives
    // null.
    t.PresetSetting("View", int(ID_VIEW_FLIGHT_PLANNING));
    QVERIFY(t.Start());
    auto* v = qobject_cast<CPlanningView*>(t.app().frame()->current_view());
    QVERIFY(v);
    const QString route_before = v->route_field()->text();

    TouchAndHold(v->route_field(), v->route_field()->rect().center());
    QCOMPARE(TakeOpenMenu(), (QStringList{"Search", "Airports", "Nav", "User", "-", "Clear"}));
    QCOMPARE(v->route_field()->text(), route_before);  // lifting the finger chose nothing

    TouchAndHold(v->tas_field(), v->tas_field()->rect().center());
    QCOMPARE(TakeOpenMenu(), (QStringList{"100-150", "150-200"}));
    TouchAndHold(v->wind_direction_field(), v->wind_direction_field()->rect().center());
    QVERIFY(TakeOpenMenu().contains(QStringLiteral("270-350")));
    TouchAndHold(v->wind_speed_field(), v->wind_speed_field()->rect().center());
    QVERIFY(TakeOpenMenu().contains(QStringLiteral("30")));

    // A short tap opens nothing.
    QTest::mouseClick(v->route_field(), Qt::LeftButton, {}, v->route_field()->rect().center());
    QApplication::processEvents();
    QVERIFY(QApplication::activePopupWidget() == nullptr);
  }

  void holdingTheGraphOpensTheGraphMenuAndIsNoTap() {
    TestApp t;
    QVERIFY(t.Start());
    // Index 1 needs at least two aircraft types in the database.
    const AircraftType r22 = t.app().doc().aircraft_db().types[1];  // R22: lateral limits
    CGraphDialog dialog(t.app(), r22, GraphDialogMode::WeightBalance(), t.app().frame());
    dialog.show();
    CGraphArea* area = dialog.graph_area();
    QSignalSpy taps(area, &CGraphArea::tapped);

    // The graph's menu runs its own loop: read it from there.
    QStringList seen;
    // TouchAndHold does not return while the menu's own loop runs, so reading the menu after it
    // would be too late. The timer still fires inside that loop, every 20 ms; it reads the menu
    // and closes it, which ends the loop. Later ticks find no popup and leave the list alone.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
      if (QApplication::activePopupWidget()) seen = TakeOpenMenu();
    });
    poll.start(20);
    TouchAndHold(area, area->rect().center());
    poll.stop();
    QCOMPARE(seen, (QStringList{"Lateral", "Lines", "Ramp", "Takeoff", "Zero fuel", "Landing"}));
    // The hold must not count as a tap as well. The short click below proves that the spy does see
    // taps.
    QCOMPARE(taps.count(), 0);

    QTest::mouseClick(area->current_graph(), Qt::LeftButton, {}, QPoint(30, 40));
    QCOMPARE(taps.count(), 1);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    dialog.close();
  }
};

QTEST_MAIN(LongPressTest)
#include "test_long_press.moc"
