// Night mode: View > "Night mode" switches the whole program to the dim look at once, the
// setting keeps it from one start to the next, and the dialogs, message boxes, menus and
// owner-drawn pictures opened at night are dark with their marks still drawn.
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTest>

#include "common_steps.h"
#include "core/base/commands.h"
#include "light_check.h"
#include "ui/aircraft/wb_graph_widgets.h"
#include "ui/aircraft/weight_balance_view.h"
#include "ui/app/main_frame.h"
#include "ui/base/help_window.h"
#include "ui/base/night_mode.h"
#include "ui/navdata/airport_view.h"
#include "ui_test_support.h"

namespace {

QMenu* ViewMenu(CMainFrame* frame) {
  for (QAction* a : frame->menuBar()->actions()) {
    if (a->text() == QLatin1String("View")) return a->menu();
  }
  return nullptr;
}

QAction* NightItem(CMainFrame* frame) {
  QMenu* view = ViewMenu(frame);
  return view ? MenuItem(view, QStringLiteral("Night mode")) : nullptr;
}

// Clicks View > Night mode as the user does.
void ClickNightMode(CMainFrame* frame) {
  QMenu* view = ViewMenu(frame);
  QVERIFY(view);
  QAction* item = MenuItem(view, QStringLiteral("Night mode"));
  QVERIFY(item);
  ClickMenuItem(view, item);
}

QVariant StoredNightMode(TestApp& t) {
  return QSettings(t.settings_file(), QSettings::IniFormat).value("Settings/NightMode");
}

}  // namespace

class NightModeTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { SetNightMode(false); }

  void menuItemSwitchesTheLookAndTheNextStartKeepsIt() {
    TestApp t;
    QVERIFY(StartAnsweringOk(t));
    QVERIFY(!IsNightMode());
    QVERIFY(NightItem(t.app().frame()) && NightItem(t.app().frame())->isCheckable());
    QVERIFY(!NightItem(t.app().frame())->isChecked());
    QVERIFY(!StoredNightMode(t).isValid());  // nothing written before the user chooses
    QVERIFY(MeasureLight(Picture(t.app().frame())).mean > 150);

    ClickNightMode(t.app().frame());
    QVERIFY(IsNightMode());
    QCOMPARE(StoredNightMode(t).toInt(), 1);
    QVERIFY(NightItem(t.app().frame())->isChecked());
    QString problems = NightLightProblems(Picture(t.app().frame()), "after the click");
    QVERIFY2(problems.isEmpty(), qPrintable(problems));

    // The next start opens in the night look, from the first picture on.
    t.app().frame()->close();
    QVERIFY(StartAnsweringOk(t));
    QVERIFY(IsNightMode());
    QVERIFY(NightItem(t.app().frame())->isChecked());
    problems = NightLightProblems(Picture(t.app().frame()), "at the next start");
    QVERIFY2(problems.isEmpty(), qPrintable(problems));

    // Back to day, and the start after that is in the day look.
    ClickNightMode(t.app().frame());
    QVERIFY(!IsNightMode());
    QCOMPARE(StoredNightMode(t).toInt(), 0);
    t.app().frame()->close();
    QVERIFY(StartAnsweringOk(t));
    QVERIFY(!IsNightMode());
    QVERIFY(!NightItem(t.app().frame())->isChecked());
    QVERIFY(MeasureLight(Picture(t.app().frame())).mean > 150);
  }

  // Only 1 chooses the night look; whatever else is stored gives the day look.
  void storedSettingChoosesTheLookAtStart_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("night");
    QTest::newRow("1") << QVariant(1) << true;
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("2") << QVariant(2) << false;
    QTest::newRow("-1") << QVariant(-1) << false;
    QTest::newRow("letters") << QVariant("on") << false;
    QTest::newRow("empty") << QVariant("") << false;
  }

  void storedSettingChoosesTheLookAtStart() {
    QFETCH(QVariant, stored);
    QFETCH(bool, night);
    SetNightMode(!night);  // the start must change the look, not keep the one before
    TestApp t;
    t.PresetSetting("NightMode", stored);
    QVERIFY(StartAnsweringOk(t));
    QCOMPARE(IsNightMode(), night);
    QCOMPARE(NightItem(t.app().frame())->isChecked(), night);
  }

  // The day look of the pictures is the classic one; at night every colour is dim and the
  // warning stays apart from the ink.
  void graphLooksFollowTheMode() {
    const GraphLook classic;
    const GraphLook day = ScreenGraphLook();
    QCOMPARE(day.background, QColor(255, 255, 255));
    QCOMPARE(day.background, classic.background);
    QCOMPARE(day.envelope_fill, classic.envelope_fill);
    QCOMPARE(day.envelope_outline, classic.envelope_outline);
    QCOMPARE(day.ink, classic.ink);
    QCOMPARE(day.ramp, classic.ramp);
    QCOMPARE(day.takeoff, classic.takeoff);
    QCOMPARE(day.landing, classic.landing);
    QCOMPARE(day.zero_fuel, classic.zero_fuel);
    QCOMPARE(day.out_of_limits, QColor(255, 0, 0));
    SetNightMode(true);
    const GraphLook night = ScreenGraphLook();
    for (const QColor& c :
         {night.background, night.envelope_fill, night.envelope_outline, night.ink, night.ramp,
          night.takeoff, night.landing, night.out_of_limits}) {
      QVERIFY2(LumaOf(c.rgb()) <= 185, qPrintable(c.name()));
    }
    QVERIFY(LumaOf(night.background.rgb()) < 20);
    // Points stand out from each other and from the ground.
    const QColor points[] = {night.ramp, night.takeoff, night.landing, night.zero_fuel,
                             night.out_of_limits};
    for (const QColor& a : points) {
      QVERIFY(LumaOf(a.rgb()) - LumaOf(night.background.rgb()) > 80);
      for (const QColor& b : points) {
        if (&a == &b) continue;
        const int apart = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                          std::abs(a.blue() - b.blue());
        QVERIFY2(apart >= 60, qPrintable(a.name() + QLatin1Char(' ') + b.name()));
      }
    }
    // The classic look (paper, printouts) stays the day look at night.
    QCOMPARE(GraphLook().background, QColor(255, 255, 255));
  }

  // W&B: the graph and details dialogs opened at night, and the view's own pictures switched
  // while it is open.
  void weightBalancePicturesAtNight() {
    TestApp t;
    t.PresetSetting("View", int(ID_VIEW_WEIGHT_BALANCE));
    QVERIFY(StartAnsweringOk(t));
    auto* view = qobject_cast<CWeightBalanceView*>(t.app().frame()->current_view());
    QVERIFY(view);
    ClickNightMode(t.app().frame());
    for (QPushButton* button : {view->graph_button(), view->details_button()}) {
      QString problems;
      const QString name = button->text();
      WhileModal([&] { QTest::mouseClick(button, Qt::LeftButton); },
                 [&](QWidget* modal) {
                   problems = NightLightProblems(Picture(modal), name) + QLatin1Char(' ');
                   SaveShot(modal, QStringLiteral("night_wb_") + name.toLower());
                   modal->close();
                 });
      QVERIFY2(!problems.isEmpty(), qPrintable(name + " did not open"));
      QVERIFY2(problems.trimmed().isEmpty(), qPrintable(problems));
    }
  }

  // The help opened at night, and switched back to day while open.
  void helpAtNight() {
    TestApp t;
    t.PresetSetting("NightMode", 1);
    QVERIFY(StartAnsweringOk(t));
    QTest::keyClick(t.app().frame(), Qt::Key_F1);
    QWidget* help = &CHelpWindow::Instance();
    QTRY_VERIFY(help->isVisible());
    help->resize(240, 320);
    const QString problems = NightLightProblems(Picture(help), "help");
    SaveShot(help, QStringLiteral("night_help"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    ClickNightMode(t.app().frame());
    QVERIFY(MeasureLight(Picture(help)).mean > 150);
    help->close();
  }

  // Airport directory: the runway drawing and a message box at night.
  void runwayDrawingAndMessageBoxAtNight() {
    TestApp t;
    t.PresetSetting("View", int(ID_VIEW_AIRPORT_DIRECTORY));
    t.PresetSetting("NightMode", 1);
    QVERIFY(StartAnsweringOk(t));
    auto* view = qobject_cast<CAirportView*>(t.app().frame()->current_view());
    QVERIFY(view);
    TapAndType(view->ident_box(), QStringLiteral("KSEA"));
    QTest::mouseClick(view->show_button(), Qt::LeftButton);
    QTabBar* tabs = view->tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QVERIFY(view->view_runways_button()->isEnabled());
    QString problems;
    WhileModal([&] { QTest::mouseClick(view->view_runways_button(), Qt::LeftButton); },
               [&](QWidget* modal) {
                 problems = NightLightProblems(Picture(modal), "runways") + QLatin1Char(' ');
                 SaveShot(modal, QStringLiteral("night_runways"));
                 modal->close();
               });
    QVERIFY2(!problems.isEmpty(), "the runways did not open");
    QVERIFY2(problems.trimmed().isEmpty(), qPrintable(problems));

    // An unknown identifier: the message box, its icon dimmed.
    problems.clear();
    ClickAndType(view->ident_box(), QStringLiteral("Q"));
    const QStringList seen =
        WhileModal([&] { QTest::mouseClick(view->show_button(), Qt::LeftButton); },
                   [&](QWidget* modal) {
                     problems = NightLightProblems(Picture(modal), "message") + QLatin1Char(' ');
                     SaveShot(modal, QStringLiteral("night_message"));
                     PressMessageButton(modal, QStringLiteral("OK"));
                   });
    QCOMPARE(seen.size(), 1);
    QVERIFY2(problems.trimmed().isEmpty(), qPrintable(problems));
  }

  // Every field, drop-down, check box and radio button keeps a visible outline at night, on
  // every screen in every shape and in the preferences: at least 3:1 against its ground.
  void controlOutlinesStandOutAtNight() {
    const int views[] = {ID_VIEW_WEIGHT_BALANCE,  ID_VIEW_TIMES,     ID_VIEW_AIRPORT_DIRECTORY,
                         ID_VIEW_FLIGHT_PLANNING, ID_VIEW_CHECKLIST, ID_VIEW_TIME_ZONES,
                         ID_VIEW_NEAREST};
    for (const QSize size : {QSize(240, 320), QSize(320, 240), QSize(240, 240)}) {
      for (int id : views) {
        TestApp t(size);
        t.PresetSetting("View", id);
        t.PresetSetting("NightMode", 1);
        QVERIFY(StartAnsweringOk(t));
        QWidget* frame = t.app().frame();
        QTest::mouseMove(frame, QPoint(1, 1));
        const QImage picture = Picture(frame);
        const QString what =
            QStringLiteral("view %1 at %2x%3").arg(id).arg(size.width()).arg(size.height());
        const QString problems = OutlineContrastProblems(frame, picture, what);
        // The times, time zones and nearest views have no such controls.
        if (id == ID_VIEW_TIMES || id == ID_VIEW_TIME_ZONES || id == ID_VIEW_NEAREST) {
          QVERIFY2(problems.isEmpty() || problems.endsWith(QStringLiteral("no control found")),
                   qPrintable(problems));
        } else {
          QVERIFY2(problems.isEmpty(), qPrintable(problems));
        }
        if (id == ID_VIEW_FLIGHT_PLANNING && size == QSize(240, 320)) {
          SaveShot(frame, QStringLiteral("night_outlines_planning"));
        }
      }
    }
    // The preferences, every tab.
    TestApp t;
    t.PresetSetting("NightMode", 1);
    QVERIFY(StartAnsweringOk(t));
    QMenu* file = t.app().frame()->menuBar()->actions()[0]->menu();
    QStringList problems;
    WhileModal([&] { ClickMenuItem(file, MenuItem(file, QStringLiteral("Preferences..."))); },
               [&](QWidget* modal) {
                 auto* tabs = modal->findChild<QTabBar*>();
                 for (int tab = 0; tabs && tab < tabs->count(); ++tab) {
                   QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
                   QTest::mouseMove(modal, QPoint(1, 1));
                   const QString p = OutlineContrastProblems(
                       modal, Picture(modal), QStringLiteral("preferences tab %1").arg(tab));
                   if (!p.isEmpty()) problems << p;
                   SaveShot(modal, QStringLiteral("night_preferences_%1").arg(tab));
                 }
                 if (!tabs) problems << QStringLiteral("no tabs");
                 QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cancelButton")),
                                   Qt::LeftButton);
               });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
  }
};

QTEST_MAIN(NightModeTest)
#include "test_night_mode.moc"
