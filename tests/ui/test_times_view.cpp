#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "core/times/count_timer.h"
#include "times_test_steps.h"
#include "ui/times/timer_alarm.h"
#include "ui/times/timers_dialog.h"

using namespace times_test;

namespace {

void Tap(QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center()); }

QString Text(CTimerView* view, TimesRole role) { return view->value_box(role)->text(); }

}  // namespace

class TimesViewTest : public QObject {
  Q_OBJECT

 private slots:
  void eventButtonsRecordOnceWithTheirColours() {
    TestApp t;
    int64_t now = At(10, 0);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    // Nothing recorded: every event shows the clock, black and unframed.
    QCOMPARE(Text(view, kStartup), QStringLiteral("10:00"));
    QCOMPARE(DrawnLook(view->value_box(kStartup)).ink, QStringLiteral("black"));
    QCOMPARE(Text(view, kFlightTime), QStringLiteral("0.0"));
    // Landing before takeoff and shutdown before startup do nothing.
    Tap(view->value_box(kLanding));
    Tap(view->value_box(kShutdown));
    QVERIFY(!t.app().doc().flight_times().AnyRecorded());

    Tap(view->value_box(kStartup));
    Drawn startup = DrawnLook(view->value_box(kStartup));
    QCOMPARE(startup.ink, QStringLiteral("blue"));
    QVERIFY(startup.framed);
    now = At(10, 7, 30);
    t.app().frame()->OnTick();
    QCOMPARE(Text(view, kStartup), QStringLiteral("10:00"));
    QCOMPARE(Text(view, kLowerClock), QStringLiteral("12:07"));  // local, UTC + 2
    QCOMPARE(Text(view, kFlightTime), QStringLiteral("0.1"));    // 7 minutes, truncated
    QCOMPARE(DrawnLook(view->value_box(kFlightTime)).ink, QStringLiteral("blue"));
    Tap(view->value_box(kTakeoff));
    now = At(10, 9);
    Tap(view->value_box(kStartup));  // a second tap changes nothing
    QCOMPARE(*t.app().doc().flight_times().startup, At(10, 0));

    now = At(11, 19);
    Tap(view->value_box(kLanding));
    QCOMPARE(Text(view, kLanding), QStringLiteral("11:19"));
    QCOMPARE(DrawnLook(view->value_box(kTakeoff)).ink, QStringLiteral("red"));
    QVERIFY(!DrawnLook(view->value_box(kTakeoff)).framed);
    QCOMPARE(DrawnLook(view->value_box(kLanding)).ink, QStringLiteral("red"));
    // 10:07 to 11:19 is 72 minutes; a recorded end adds 5: 77 minutes shows 1.2.
    QCOMPARE(Text(view, kAirTime), QStringLiteral("1.2"));
    QCOMPARE(DrawnLook(view->value_box(kAirTime)).ink, QStringLiteral("red"));
    QCOMPARE(DrawnLook(view->value_box(kStartup)).ink, QStringLiteral("blue"));

    now = At(11, 25);
    Tap(view->value_box(kShutdown));
    QCOMPARE(Text(view, kShutdown), QStringLiteral("11:25"));
    QCOMPARE(Text(view, kFlightTime), QStringLiteral("1.5"));  // 85 + 5 = 90 minutes
    QCOMPARE(DrawnLook(view->value_box(kStartup)).ink, QStringLiteral("red"));
    QCOMPARE(DrawnLook(view->value_box(kFlightTime)).ink, QStringLiteral("red"));
    QCOMPARE(DrawnLook(view->value_box(kUpperClock)).ink, QStringLiteral("black"));
  }

  void shutdownWhileAirborneAsksFirst() {
    TestApp t;
    int64_t now = At(9, 0);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    Tap(view->value_box(kStartup));
    Tap(view->value_box(kTakeoff));
    now = At(9, 40);
    QString caption;
    QStringList asked = WhileModal([&] { Tap(view->value_box(kShutdown)); },
                                   [&](QWidget* m) {
                                     caption = m->windowTitle();
                                     PressMessageButton(m, "Cancel");
                                   });
    QCOMPARE(asked, QStringList{"Do you want to record shutdown time before recording landing "
                                "time?"});
    QCOMPARE(caption, QStringLiteral("Nimbrel"));
    QVERIFY(!t.app().doc().flight_times().shutdown);
    asked = WhileModal([&] { Tap(view->value_box(kShutdown)); },
                       [&](QWidget* m) { PressMessageButton(m, "OK"); });
    QCOMPARE(asked.size(), 1);
    QCOMPARE(*t.app().doc().flight_times().shutdown, At(9, 40));
    QVERIFY(!t.app().doc().flight_times().landing);
    // Air time keeps running.
    now = At(9, 52);
    t.app().frame()->OnTick();
    QCOMPARE(Text(view, kAirTime), QStringLiteral("0.8"));
    QCOMPARE(DrawnLook(view->value_box(kAirTime)).ink, QStringLiteral("blue"));
  }

  void menuResetsFollowTheRecordedTimes() {
    TestApp t;
    int64_t now = At(8, 0);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    CMainFrame* frame = t.app().frame();
    QMenu* menu = BarMenu(frame, "Times");
    QVERIFY(menu);
    QStringList items;
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator()) items << a->text();
    }
    QCOMPARE(items,
             (QStringList{"Reset All", "Reset Startup Time", "Reset Takeoff Time",
                          "Reset Landing Time", "Reset Shutdown Time", "Local Time", "Show HH:MM",
                          "Copy", "Timers...", "Copy to Wexlow Flight Log..."}));
    OpenMenu(menu);
    for (const char* item : {"Reset All", "Reset Startup Time", "Reset Takeoff Time",
                             "Reset Landing Time", "Reset Shutdown Time"}) {
      QVERIFY2(!MenuItem(menu, item)->isEnabled(), item);
    }
    menu->close();
    for (TimesRole role : {kStartup, kTakeoff, kLanding, kShutdown}) Tap(view->value_box(role));
    OpenMenu(menu);
    for (const char* item : {"Reset All", "Reset Startup Time", "Reset Takeoff Time",
                             "Reset Landing Time", "Reset Shutdown Time"}) {
      QVERIFY2(MenuItem(menu, item)->isEnabled(), item);
    }
    menu->close();
    // Takeoff takes landing with it; startup takes shutdown.
    QCOMPARE(ChooseFromMenu(frame, "Times", "Reset Takeoff Time"), QStringList());
    const FlightTimes& times = t.app().doc().flight_times();
    QVERIFY(!times.takeoff && !times.landing && times.startup && times.shutdown);
    QCOMPARE(DrawnLook(view->value_box(kLanding)).ink, QStringLiteral("black"));
    QCOMPARE(ChooseFromMenu(frame, "Times", "Reset Startup Time"), QStringList());
    QVERIFY(!times.AnyRecorded());
    Tap(view->value_box(kStartup));
    Tap(view->value_box(kTakeoff));
    QCOMPARE(ChooseFromMenu(frame, "Times", "Reset Landing Time"), QStringList());  // disabled
    QVERIFY(times.startup && times.takeoff);
    QCOMPARE(ChooseFromMenu(frame, "Times", "Reset All"), QStringList());
    QVERIFY(!times.AnyRecorded());
    QCOMPARE(Text(view, kFlightTime), QStringLiteral("0.0"));
  }

  void modesSwapTheClocksAndSurviveAViewSwitch() {
    TestApp t;
    int64_t now = At(10, 0);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    CMainFrame* frame = t.app().frame();
    Tap(view->value_box(kStartup));
    now = At(10, 30);
    frame->OnTick();
    QCOMPARE(view->label(kUpperClock)->text(), QStringLiteral("Zulu Time"));
    QCOMPARE(Text(view, kUpperClock), QStringLiteral("10:30"));
    QCOMPARE(ChooseFromMenu(frame, "Times", "Local Time"), QStringList());
    QCOMPARE(view->label(kUpperClock)->text(), QStringLiteral("Local Time"));
    QCOMPARE(view->label(kLowerClock)->text(), QStringLiteral("Zulu Time"));
    QCOMPARE(Text(view, kUpperClock), QStringLiteral("12:30"));
    QCOMPARE(Text(view, kLowerClock), QStringLiteral("10:30"));
    QCOMPARE(Text(view, kStartup), QStringLiteral("12:00"));
    QCOMPARE(Text(view, kFlightTime), QStringLiteral("0.5"));
    QCOMPARE(ChooseFromMenu(frame, "Times", "Show HH:MM"), QStringList());
    QCOMPARE(Text(view, kFlightTime), QStringLiteral("00:30"));
    QMenu* menu = BarMenu(frame, "Times");
    OpenMenu(menu);
    QVERIFY(MenuItem(menu, "Local Time")->isChecked());
    QVERIFY(MenuItem(menu, "Show HH:MM")->isChecked());
    menu->close();

    // Away and back through the View menu: the modes are kept in "TimeView".
    QCOMPARE(ChooseFromMenu(frame, "View", "Flight Planning"), QStringList());
    QCOMPARE(frame->current_command(), int(ID_VIEW_FLIGHT_PLANNING));
    QCOMPARE(QSettings(t.settings_file(), QSettings::IniFormat).value("Settings/TimeView").toInt(),
             3);
    QCOMPARE(ChooseFromMenu(frame, "View", "Times"), QStringList());
    view = qobject_cast<CTimerView*>(frame->current_view());
    QVERIFY(view);
    QCOMPARE(view->mode(), (TimeViewMode{true, true}));
    QCOMPARE(view->label(kUpperClock)->text(), QStringLiteral("Local Time"));
    QCOMPARE(Text(view, kFlightTime), QStringLiteral("00:30"));
    menu = BarMenu(frame, "Times");
    OpenMenu(menu);
    QVERIFY(MenuItem(menu, "Local Time")->isChecked());
    menu->close();
    // Back to UTC and decimal.
    ChooseFromMenu(frame, "Times", "Local Time");
    ChooseFromMenu(frame, "Times", "Show HH:MM");
    QCOMPARE(Text(view, kStartup), QStringLiteral("10:00"));
    QCOMPARE(view->mode(), (TimeViewMode{false, false}));
  }

  void copyPutsTheLogOnTheClipboard() {
    TestApp t;
    int64_t now = At(10, 0);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    CMainFrame* frame = t.app().frame();
    QCOMPARE(ChooseFromMenu(frame, "Times", "Copy"), QStringList());
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Startup\t00:00\r\nTakeoff\t00:00\r\nLanding\t00:00\r\nShutdown\t"
                            "00:00\r\nFlight time\t0.0\r\nAir time\t0.0"));
    Tap(view->value_box(kStartup));
    now = At(10, 12);
    Tap(view->value_box(kTakeoff));
    now = At(11, 24);
    Tap(view->value_box(kLanding));
    now = At(11, 30);
    Tap(view->value_box(kShutdown));
    ChooseFromMenu(frame, "Times", "Local Time");
    QCOMPARE(ChooseFromMenu(frame, "Times", "Copy"), QStringList());
    // Flight 90 + 5 minutes = 1.5, air 72 + 5 = 1.2; times in local (UTC + 2).
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Startup\t12:00\r\nTakeoff\t12:12\r\nLanding\t13:24\r\nShutdown\t"
                            "13:30\r\nFlight time\t1.5\r\nAir time\t1.2"));
  }

  void ticksAdvanceTheTimersAndTakeoffStartsTheMarkedOnes() {
    TestApp t;
    // Timer 1: start on takeoff, counting down from 00:03, then stop, with its sound.
    t.PresetSetting("TimerOptions0", kTimerStartOnTakeoff | kTimerCountDown | kTimerPlaySound);
    t.PresetSetting("TimerVal0", 3);
    // Timer 2: counting up, started on takeoff too. Timer 3: not on takeoff.
    t.PresetSetting("TimerOptions1", int(kTimerStartOnTakeoff));
    t.PresetSetting("TimerName1", "Tanks");
    int64_t now = At(10, 0);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    CMainFrame* frame = t.app().frame();
    QCOMPARE(view->label(kTimer2)->text(), QStringLiteral("Tanks"));
    QCOMPARE(Text(view, kTimer1), QStringLiteral("00:03"));
    Tap(view->value_box(kTakeoff));
    QCOMPARE(DrawnLook(view->value_box(kTimer1)).ink, QStringLiteral("purple"));
    QCOMPARE(DrawnLook(view->value_box(kTimer2)).ink, QStringLiteral("blue"));
    QCOMPARE(DrawnLook(view->value_box(kTimer3)).ink, QStringLiteral("black"));
    const QString texts[][2] = {{"00:02", "00:01"}, {"00:01", "00:02"}, {"00:00", "00:03"}};
    for (const auto& want : texts) {
      now += 1;
      frame->OnTick();
      QCOMPARE(Text(view, kTimer1), want[0]);
      QCOMPARE(Text(view, kTimer2), want[1]);
    }
    QVERIFY(frame->timer_alarm().last_played(0).isEmpty());
    // A tick 2 seconds late: timer 1 passes zero, sounds the program's alarm and stops.
    now += 2;
    frame->OnTick();
    QCOMPARE(frame->last_tick_elapsed(), 2);
    QCOMPARE(Text(view, kTimer1), QStringLiteral("00:00"));
    QCOMPARE(DrawnLook(view->value_box(kTimer1)).ink, QStringLiteral("black"));
    QCOMPARE(Text(view, kTimer2), QStringLiteral("00:05"));
    QVERIFY(frame->timer_alarm().last_played(0).endsWith(QStringLiteral("alarm.wav")));
    QVERIFY(QFile::exists(frame->timer_alarm().last_played(0)));
    // A tapped landing stops the takeoff timers.
    Tap(view->value_box(kLanding));
    QVERIFY(!t.app().doc().timers()[1].running());
    now += 5;
    frame->OnTick();
    QCOMPARE(Text(view, kTimer2), QStringLiteral("00:05"));
  }

  void aRepeatingAlarmStopsWhenTouchedOrAfterAMinute() {
    TestApp t;
    t.PresetSetting("TimerOptions2", kTimerCountDown | kTimerPlaySound | kTimerRepeat);
    t.PresetSetting("TimerVal2", 1);
    int64_t now = At(10, 0);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    CMainFrame* frame = t.app().frame();
    CountTimer& timer = t.app().doc().timers()[2];
    auto ring = [&] {
      timer.Reset();
      timer.Start();
      now += 2;
      frame->OnTick();
    };
    ring();
    QVERIFY(frame->timer_alarm().repeating(2));
    now += 59;
    frame->OnTick();
    QVERIFY(frame->timer_alarm().repeating(2));
    now += 1;
    frame->OnTick();
    QVERIFY(!frame->timer_alarm().repeating(2));
    // A tap on the timer's value touches it (and opens its dialog).
    ring();
    QVERIFY(frame->timer_alarm().repeating(2));
    int tab = -1;
    WhileModal([&] { Tap(view->value_box(kTimer3)); },
               [&](QWidget* m) {
                 if (auto* d = qobject_cast<CTimersDialog*>(m)) {
                   tab = d->tabs()->currentIndex();
                   d->reject();
                 }
               });
    QCOMPARE(tab, 2);
    QVERIFY(!frame->timer_alarm().repeating(2));
  }

  void timersCommandOpensTheFirstTimer() {
    TestApp t;
    t.PresetSetting("TimerName0", "Approach");
    int64_t now = At(10, 0);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    QString title;
    int tab = -1;
    QStringList names;
    QMenu* menu = BarMenu(t.app().frame(), "Times");
    OpenMenu(menu);
    WhileModal([&] { ClickMenuItem(menu, MenuItem(menu, "Timers...")); },
               [&](QWidget* m) {
                 if (auto* d = qobject_cast<CTimersDialog*>(m)) {
                   title = d->windowTitle();
                   tab = d->tabs()->currentIndex();
                   for (int i = 0; i < d->tabs()->count(); ++i) names << d->tabs()->tabText(i);
                   d->reject();
                 }
               });
    QCOMPARE(title, QStringLiteral("Timers"));
    QCOMPARE(tab, 0);
    QCOMPARE(names, (QStringList{"Approach", "Timer 2", "Timer 3", "Timer 4"}));
  }

  void exportMessagesWithoutTheProgram_data() {
    QTest::addColumn<QVariant>("version");
    QTest::addColumn<bool>("path");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing installed") << QVariant() << false
                                       << "Pocket Wexlow is not installed.  Please visit our "
                                          "website for information on Wexlow Flight Log.";
    QTest::newRow("version 3.12") << QVariant(786) << false
                                  << "Error: Invalid Pocket Wexlow version.\n\nThis function "
                                     "requires Pocket Wexlow v3.13 or higher.";
    QTest::newRow("version 3.13 without a path")
        << QVariant(787) << false
        << "Pocket Wexlow is not installed.  Please visit our website for information on Wexlow "
           "Flight Log.";
    QTest::newRow("no shutdown") << QVariant() << true
                                 << "No flight time has been recorded, therefore there is no "
                                    "flight time information to copy to Wexlow.";
  }
  void exportMessagesWithoutTheProgram() {
    QFETCH(QVariant, version);
    QFETCH(bool, path);
    QFETCH(QString, message);
    TestApp t;
    if (version.isValid()) t.PresetSetting("Software/Harvelt Technologies/Wexlow/Version", version);
    QTemporaryDir folder;
    if (path) t.PresetSetting("Software/Harvelt Technologies/Wexlow Private/Path", folder.path());
    int64_t now = At(10, 0);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    Tap(view->value_box(kStartup));
    QCOMPARE(ChooseFromMenu(t.app().frame(), "Times", "Copy to Wexlow Flight Log..."),
             QStringList{message});
  }

  void exportStartsTheProgramWithTheTimes() {
    TestApp t;
    QTemporaryDir folder;
    // The flight log program: a script that writes its arguments, one a line.
    const QString script = folder.filePath(QStringLiteral("wexlow"));
    {
      QFile file(script);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(
          "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.part\"\n"
          "mv \"$(dirname \"$0\")/args.part\" \"$(dirname \"$0\")/args.txt\"\n");
      file.close();
      file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    t.PresetSetting("Software/Harvelt Technologies/Wexlow Commercial/Path", folder.path());
    int64_t now = At(8, 5);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    Tap(view->value_box(kStartup));
    now = At(8, 15);
    Tap(view->value_box(kTakeoff));
    now = At(10, 10);
    Tap(view->value_box(kLanding));
    now = At(10, 20);
    Tap(view->value_box(kShutdown));
    ChooseFromMenu(t.app().frame(), "Times", "Local Time");
    QCOMPARE(ChooseFromMenu(t.app().frame(), "Times", "Copy to Wexlow Flight Log..."),
             QStringList());
    const QString written = folder.filePath(QStringLiteral("args.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(written), 10000);
    QFile file(written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Local clock times (UTC + 2); the durations do not change with the mode.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("/a\n10:05\n12:20\n02:15\n10:15\n12:10\n01:55\n"));
    QVERIFY(t.app().doc().flight_times().shutdown);
  }

  void exportThatCannotStartSaysWhy() {
    TestApp t;
    QTemporaryDir folder;  // holds no program
    t.PresetSetting("Software/Harvelt Technologies/Wexlow Private/Path", folder.path());
    int64_t now = At(8, 5);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    Tap(view->value_box(kStartup));
    Tap(view->value_box(kShutdown));
    const QStringList shown =
        ChooseFromMenu(t.app().frame(), "Times", "Copy to Wexlow Flight Log...");
    QCOMPARE(shown.size(), 1);
    const QString prefix = QStringLiteral("Error: Unable to start Pocket Wexlow.\n");
    QVERIFY2(shown[0].startsWith(prefix) && shown[0].size() > prefix.size(), qPrintable(shown[0]));
  }

  void runningTimersInEachShape_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }
  void runningTimersInEachShape() {
    QFETCH(QSize, size);
    TestApp t(size);
    t.PresetSetting("TimerOptions0", kTimerCountDown | kTimerStartOnTakeoff);
    t.PresetSetting("TimerVal0", 300);
    t.PresetSetting("TimerOptions1", int(kTimerStartOnTakeoff));
    t.PresetSetting("TimerName3", "Long title");  // ten characters
    int64_t now = At(9, 58);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    Tap(view->value_box(kStartup));
    now = At(10, 4);
    t.app().frame()->OnTick();
    Tap(view->value_box(kTakeoff));
    for (int i = 0; i < 75; ++i) {
      now += 1;
      t.app().frame()->OnTick();
    }
    QCOMPARE(Text(view, kTimer1), QStringLiteral("03:45"));
    QCOMPARE(Text(view, kTimer2), QStringLiteral("01:15"));
    // Every value lies on the view, and its text fits its box.
    for (int role = 0; role < kTimesRoleCount; ++role) {
      if (role == kSpeed) continue;
      CTimeValueBox* box = view->value_box(static_cast<TimesRole>(role));
      QVERIFY(box->isVisible());
      QVERIFY2(view->rect().contains(box->geometry()), qPrintable(box->objectName()));
      const bool timer = role >= kTimer1 && role <= kTimer4;
      const QFontMetrics metrics(timer ? view->timer_font() : view->large_font());
      QVERIFY2(metrics.horizontalAdvance(box->text()) + 4 <= box->width(),
               qPrintable(box->objectName()));
      QVERIFY2(metrics.height() + 2 <= box->height(), qPrintable(box->objectName()));
    }
    QCOMPARE(view->label(kTimer4)->text(), QStringLiteral("Long title"));
    // The GPS field: hidden until shown, then on a row of its own (portrait) or beside the
    // clocks (landscape and square), within the view.
    QVERIFY(!view->gps_value()->isVisible() && !view->label(kSpeed)->isVisible());
    view->SetGpsShown(true);
    view->SetGpsText(QStringLiteral("Searching…"));
    QCOMPARE(view->gps_value()->text(), QStringLiteral("Searching…"));
    QVERIFY(view->gps_value()->isVisible() && view->label(kSpeed)->isVisible());
    QVERIFY(view->rect().contains(view->gps_value()->geometry()));
    QVERIFY(view->large_font().pixelSize() >= 12);
    SaveShot(t.app().frame(),
             QStringLiteral("times_running_") + QString::fromUtf8(QTest::currentDataTag()));
  }
};

QTEST_MAIN(TimesViewTest)
#include "test_times_view.moc"
