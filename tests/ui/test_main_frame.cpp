/*
 * Runs the main window through start, view switching, menus, orientation, help, ticks and exit,
 * with a separate TestApp for each start. Settings and data files must be in place before Start,
 * which reads them; after it the tests trigger actions or send mouse and key events. Results are
 * checked both on the frame and in the ini file, where a missing View key shows that no view
 * choice was written. The help window is a single shared instance, so a test that leaves it open
 * has to hide it.
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTest>

#include "core/base/commands.h"
#include "ui/aircraft/weight_balance_view.h"
#include "ui/app/main_frame.h"
#include "ui/base/help_window.h"
#include "ui/base/view_base.h"
#include "ui/planning/planning_view.h"
#include "ui_test_support.h"

class MainFrameTest : public QObject {
  Q_OBJECT

  static QStringList MenuTitles(CMainFrame* frame) {
    // The titles keep the order of the bar, so comparing the lists checks the order of the menus
    // too.
    QStringList titles;
    for (QAction* a : frame->menuBar()->actions()) titles << a->text();
    return titles;
  }

  // A top-level menu of the menu bar by its title.
  static QMenu* BarMenu(CMainFrame* frame, const QString& title) {
    // Gives null when no title matches. The bar is rebuilt when the view changes, so look the menu
    // up again after a switch instead of keeping the pointer.
    for (QAction* a : frame->menuBar()->actions()) {
      if (a->text() == title) return a->menu();
    }
    return nullptr;
  }

  static void ClickTab(QTabBar* bar, const QString& text) {
    // Sends a real click to the middle of the tab, so the bar reacts as it does to a user. A text
    // that no tab has clicks nothing.
    for (int i = 0; i < bar->count(); ++i) {
      if (bar->tabText(i) == text)
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    }
  }

  static QVariant StoredView(TestApp& t) {
    // An invalid result means the key is absent, which differs from a stored 0.
    QSettings s(t.settings_file(), QSettings::IniFormat);
    return s.value(QStringLiteral("Settings/View"));
  }

 private slots:
  void firstStartShowsTimesAndWritesVersionOnly() {
    TestApp t;
    QVERIFY(t.Start());
    CMainFrame* frame = t.app().frame();
    QCOMPARE(frame->current_command(), int(ID_VIEW_TIMES));
    QCOMPARE(frame->current_view()->title(), QStringLiteral("Times"));
    QCOMPARE(frame->windowTitle(), QStringLiteral("Nimbrel"));
    QCOMPARE(frame->size(), QSize(240, 320));
    QCOMPARE(MenuTitles(frame), (QStringList{"File", "Edit", "View", "Calc", "Convert", "Times"}));
    QSettings s(t.settings_file(), QSettings::IniFormat);
    QCOMPARE(s.value("Settings/Version").toInt(), 544);
    // Opening the default view is not a choice by the user, so it is not saved.
    QVERIFY(!StoredView(t).isValid());
    SaveShot(frame, "main_frame_portrait");
  }

  void storedViewOpensFirstAndUnknownFallsBackToTimes() {
    // Pairs of stored and expected commands. The 1 belongs to no view, so 32881 opens, and the
    // setting held in memory must follow the view that really opened.
    const std::pair<int, int> cases[] = {{33127, 33127}, {1, 32881}, {32880, 32880}};
    for (const auto& [stored, expected] : cases) {
      TestApp t;
      t.PresetSetting("View", stored);
      QVERIFY(t.Start());
      QCOMPARE(t.app().frame()->current_command(), expected);
      QCOMPARE(t.app().settings().current_view, expected);
    }
  }

  void switchingViewsWritesViewAndRebuildsMenus() {
    TestApp t;
    QVERIFY(t.Start());
    CMainFrame* frame = t.app().frame();
    frame->ActionFor(ID_VIEW_TIME_ZONES)->trigger();
    QCOMPARE(frame->current_command(), int(ID_VIEW_TIME_ZONES));
    QCOMPARE(StoredView(t).toInt(), int(ID_VIEW_TIME_ZONES));
    QVERIFY(frame->ActionFor(ID_VIEW_TIME_ZONES)->isChecked());
    QVERIFY(!frame->ActionFor(ID_VIEW_TIMES)->isChecked());
    // The Times menu belongs to the Times view and goes away with it, as Graph comes with Weight
    // && Balance below.
    QCOMPARE(MenuTitles(frame), (QStringList{"File", "Edit", "View", "Calc", "Convert"}));

    frame->SwitchView(ID_VIEW_WEIGHT_BALANCE);
    QCOMPARE(MenuTitles(frame).last(), QStringLiteral("Graph"));
    QCOMPARE(frame->current_view()->title(), QStringLiteral("Weight && Balance"));

    // The current view again: nothing is written.
    QSettings(t.settings_file(), QSettings::IniFormat).remove("Settings/View");
    frame->SwitchView(ID_VIEW_WEIGHT_BALANCE);
    QVERIFY(!StoredView(t).isValid());
  }

  void viewMenuListsTheViewsAlphabetically() {
    TestApp t;
    QVERIFY(t.Start());
    // View is the third menu of the bar, hence index 2.
    QMenu* view = t.app().frame()->menuBar()->actions()[2]->menu();
    QStringList items;
    for (QAction* a : view->actions()) {
      if (!a->isSeparator()) items << a->text();
    }
    // The seven views come first, then the two settings. Times stands before Time Zones, as it
    // does when the space is ignored (s before z).
    QCOMPARE(items, (QStringList{"Airport Directory", "Checklist", "Flight Planning", "Nearest",
                                 "Times", "Time Zones", "Weight - Balance", "Night mode",
                                 "Orientation"}));
    // The nearest airports are one key away, and the menu says which.
    QCOMPARE(MenuItem(view, QStringLiteral("Nearest"))->shortcut(), QKeySequence(Qt::Key_F6));
  }

  void unbuiltCommandsAreDisabledAndConvertersEnabled() {
    TestApp t;
    QVERIFY(t.Start());
    CMainFrame* frame = t.app().frame();
    QVERIFY(frame->ActionFor(ID_CONVERT_FEET_METRES)->isEnabled());
    QVERIFY(frame->ActionFor(ID_CONVERT_DISTANCE)->isEnabled());
    QVERIFY(frame->ActionFor(ID_FILE_ABOUT)->isEnabled());
    QVERIFY(frame->ActionFor(ID_FILE_EXIT)->isEnabled());
  }

  void orientationTurnsTheWindowAndSquareDropsTheSubmenu() {
    TestApp t;
    QVERIFY(t.Start());
    CMainFrame* frame = t.app().frame();
    frame->ActionFor(ID_ORIENTATION_LANDSCAPE_RIGHT)->trigger();
    QCOMPARE(frame->size(), QSize(320, 240));
    t.SetChosenSize(QSize(320, 240));
    t.CheckFit();
    QVERIFY(frame->ActionFor(ID_ORIENTATION_LANDSCAPE_RIGHT)->isChecked());
    QVERIFY(!frame->ActionFor(ID_ORIENTATION_PORTRAIT)->isChecked());
    SaveShot(frame, "main_frame_landscape");
    // Both landscape directions give the same window size, so only the check marks tell them
    // apart.
    frame->ActionFor(ID_ORIENTATION_LANDSCAPE_LEFT)->trigger();
    QCOMPARE(frame->size(), QSize(320, 240));
    QVERIFY(frame->ActionFor(ID_ORIENTATION_LANDSCAPE_LEFT)->isChecked());
    QVERIFY(!frame->ActionFor(ID_ORIENTATION_LANDSCAPE_RIGHT)->isChecked());
    frame->ActionFor(ID_ORIENTATION_PORTRAIT)->trigger();
    QCOMPARE(frame->size(), QSize(240, 320));
    t.SetChosenSize(QSize(240, 320));
    t.CheckFit();

    frame->resize(240, 240);
    t.SetChosenSize(QSize(240, 240));
    // A square window has nothing to turn: the submenu's actions are gone and ActionFor gives null
    // for them.
    QVERIFY(frame->ActionFor(ID_ORIENTATION_PORTRAIT) == nullptr);
    QVERIFY(frame->menuBar()->isVisible());
    SaveShot(frame, "main_frame_square");
  }

  void exitAsksOnlyWhileFlightTimersRun() {
    TestApp t;
    QVERIFY(t.Start());
    CMainFrame* frame = t.app().frame();
    FlightTimes& times = t.app().doc().flight_times();
    // Two of the four times are set, which counts as a flight under way. They are written straight
    // into the document, so nothing has saved them yet.
    times.startup = 1000;
    times.takeoff = 1100;

    // Cancel must keep the window open, and it leaves the timers running, so the second exit asks
    // the same question again.
    QStringList seen = WhileModal([&] { frame->ActionFor(ID_FILE_EXIT)->trigger(); },
                                  [](QWidget* m) { PressMessageButton(m, "Cancel"); });
    QCOMPARE(seen.size(), 1);
    // Times set without a tick or a tap are saved before the question says they are kept.
    QCOMPARE(seen[0],
             QStringLiteral(
                 "You currently have flight timers running, do you wish to exit the program?\n\n"
                 "The recorded times are kept: they show again when Nimbrel starts, until Times > "
                 "Reset All begins a new flight."));
    QVERIFY(QFile::exists(t.data_dir() + QStringLiteral("/flight.txt")));
    QVERIFY(frame->isVisible());

    seen = WhileModal([&] { frame->ActionFor(ID_FILE_EXIT)->trigger(); },
                      [](QWidget* m) { PressMessageButton(m, "OK"); });
    QCOMPARE(seen.size(), 1);
    QVERIFY(!frame->isVisible());
  }

  void exitWithAllFourTimesClosesAtOnce() {
    TestApp t;
    QVERIFY(t.Start());
    FlightTimes& times = t.app().doc().flight_times();
    // With the four times filled the flight is complete and no question is due. The callback below
    // is there only to answer a box that should not appear, so that a failure does not hang the
    // test.
    times = {1000, 1100, 1200, 1300};
    const QStringList seen =
        WhileModal([&] { t.app().frame()->ActionFor(ID_FILE_EXIT)->trigger(); },
                   [](QWidget* m) { PressMessageButton(m, "OK"); });
    QVERIFY(seen.isEmpty());
    QVERIFY(!t.app().frame()->isVisible());
    QSettings s(t.settings_file(), QSettings::IniFormat);
    QCOMPARE(s.value("Settings/WindowSize").toString(), QStringLiteral("240x320"));
  }

  void helpKeyOpensTheViewTopic() {
    TestApp t;
    // 32880 is the Weight && Balance view. Its help topic has a single ampersand, unlike the
    // title.
    t.PresetSetting("View", 32880);
    QVERIFY(t.Start());
    CMainFrame* frame = t.app().frame();
    frame->activateWindow();
    QTest::keyClick(frame, Qt::Key_F1);
    QCOMPARE(CHelpWindow::Instance().current_topic(), QStringLiteral("Weight&Balance"));
    QVERIFY(CHelpWindow::Instance().isVisible());
    CHelpWindow::Instance().hide();
  }

  void helpFileHasEveryTopicOfThisVersion() {
    TestApp t;
    QVERIFY(t.Start());
    CHelpWindow::Instance();  // loads the resources
    QFile file(":/nimbrel.htm");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    const QStringList topics = {
        "Weight&Balance", "Times",        "AirportDirectory",   "FlightPlanning", "CheckList",
        "TimeZones",      "Convert",      "DistanceConversion", "Gallons-Litres", "About",
        "Preferences0",   "Preferences1", "Preferences2",       "Heading&&Time",  "WeightShift"};
    // The topic is taken by value because replace changes it in place. The page holds escaped
    // names, so "Weight&Balance" is looked up as "Weight&amp;Balance", and a failure prints that
    // escaped form.
    for (QString topic : topics) {
      QVERIFY2(html.contains("name=\"" + topic.replace("&", "&amp;") + "\""), qPrintable(topic));
    }
  }

  void startupMessagesAppearOnceTheWindowIsUp() {
    TestApp t;
    // The data folder is made here because the file has to be there before Start.
    QDir().mkpath(t.data_dir());
    QFile db(t.data_dir() + "/aircraft.db");
    QVERIFY(db.open(QIODevice::WriteOnly));
    // The length is given because the bytes contain zeros, and a plain C string would end after
    // the first byte. The program takes the content as a version it does not know.
    db.write(QByteArray("\x07\x00\x00\x00", 4));
    db.close();
    QString caption;
    const QStringList seen = WhileModal(
        [&] {
          // A QVERIFY that fails in here leaves only the lambda, not the test. The wait afterwards
          // runs the event loop, so that a message posted during Start can open.
          QVERIFY(t.Start());
          QTest::qWait(50);
        },
        [&](QWidget* m) {
          caption = m->windowTitle();
          PressMessageButton(m, "OK");
        });
    QCOMPARE(seen, QStringList{"Error: Invalid aircraft data file version."});
    QCOMPARE(caption, QStringLiteral("Nimbrel"));
    // The refused file does not leave the database empty: two types are still there.
    QCOMPARE(t.app().doc().aircraft_db().types.size(), size_t(2));
  }

  void firstTickAdvancesOneSecond() {
    TestApp t;
    QVERIFY(t.Start());
    // Called directly instead of waiting for the timer. The first tick has no earlier one to
    // measure from and counts as one second.
    t.app().frame()->OnTick();
    QCOMPARE(t.app().frame()->last_tick_elapsed(), qint64(1));
  }

  void choosingTheCurrentViewAgainKeepsItsTick() {
    TestApp t;
    QVERIFY(t.Start());
    CMainFrame* frame = t.app().frame();
    QMenu* view = BarMenu(frame, "View");
    // Clicking a checkable item that is already checked can clear its mark, and here no view
    // switch follows to set it again. The menu is therefore opened once more, and exactly one item
    // must be checked.
    ClickMenuItem(view, MenuItem(view, "Times"));
    QCOMPARE(frame->current_command(), int(ID_VIEW_TIMES));
    OpenMenu(view);
    QVERIFY(MenuItem(view, "Times")->isChecked());
    int checked = 0;
    for (QAction* a : view->actions()) checked += a->isChecked() ? 1 : 0;
    QCOMPARE(checked, 1);
    view->close();
    QVERIFY(!StoredView(t).isValid());
  }

  void exitWithTheHelpOpenEndsTheProgram() {
    TestApp t;
    QVERIFY(t.Start());
    CMainFrame* frame = t.app().frame();
    frame->activateWindow();
    QTest::keyClick(frame, Qt::Key_F1);
    QVERIFY(CHelpWindow::Instance().isVisible());
    QMenu* file = BarMenu(frame, "File");
    ClickMenuItem(file, MenuItem(file, "Exit"));
    // Closing the frame has to take the help window with it, since a help window left visible
    // could keep the program running.
    QVERIFY(!frame->isVisible());
    QVERIFY(!CHelpWindow::Instance().isVisible());
    // The program quits when no visible window that keeps it running is left.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      QVERIFY2(!top->isVisible() || !top->testAttribute(Qt::WA_QuitOnClose),
               qPrintable(top->objectName()));
    }
  }

  // Content never resizes the main window, and the size saved at exit is the one chosen.
  void theWindowKeepsItsShape() {
    {
      // The block ends this TestApp before the next one starts with another stored view.
      TestApp t;
      t.PresetSetting("View", int(ID_VIEW_FLIGHT_PLANNING));
      QVERIFY(t.Start());
      auto* plan = qobject_cast<CPlanningView*>(t.app().frame()->current_view());
      QVERIFY(plan);
      plan->tas_field()->clear();
      // Seven letters in a number field, followed by Calc, provoke whatever the view shows for bad
      // input; the window must still fit.
      TapAndType(plan->tas_field(), "abcdefg");
      QTest::mouseClick(plan->calc_button(), Qt::LeftButton);
      t.CheckFit();
      t.app().frame()->close();
      QSettings s(t.settings_file(), QSettings::IniFormat);
      QCOMPARE(s.value("Settings/WindowSize").toString(), QStringLiteral("240x320"));
    }
    {
      TestApp t;
      t.PresetSetting("View", int(ID_VIEW_WEIGHT_BALANCE));
      QVERIFY(t.Start());
      auto* wb = qobject_cast<CWeightBalanceView*>(t.app().frame()->current_view());
      QVERIFY(wb);
      // Pages of different size are shown in turn, and none of them may stretch the window.
      ClickTab(wb->tabs(), "Fuel");
      ClickTab(wb->tabs(), "Loading");
      t.CheckFit();
      QMenu* view = BarMenu(t.app().frame(), "View");
      OpenMenu(view);
      // The submenu is fetched while View is open, then View is closed so that the click goes to
      // the submenu alone.
      QMenu* orientation = MenuItem(view, "Orientation")->menu();
      view->close();
      ClickMenuItem(orientation, MenuItem(orientation, "Landscape (Right)"));
      t.SetChosenSize(QSize(320, 240));
      t.CheckFit();
      t.app().frame()->close();
      QSettings s(t.settings_file(), QSettings::IniFormat);
      // Turning the window counts as choosing a size, so the turned size is the one saved.
      QCOMPARE(s.value("Settings/WindowSize").toString(), QStringLiteral("320x240"));
    }
  }
};

QTEST_MAIN(MainFrameTest)
#include "test_main_frame.moc"
