#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "common_steps.h"
#include "core/times/count_timer.h"
#include "light_check.h"
#include "times_test_steps.h"
#include "ui/base/night_mode.h"
#include "ui/times/timer_alarm.h"
#include "ui/times/timer_value_display.h"
#include "ui/times/timers_dialog.h"

using namespace times_test;

namespace {

void Tap(QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center()); }

QString Text(CTimerView* view, TimesRole role) { return view->value_box(role)->text(); }

// Pixels of the current mode's warning shade (red by day) in the widget as drawn.
int WarningPixels(QWidget* widget) { return CountPixels(widget, ShadeOf(Shade::Warning)); }

// A flight log program in `folder`: a script that adds its arguments, one a line, and "end" to
// runs.txt each time it runs.
bool MakeFlightLogProgram(const QTemporaryDir& folder) {
  QFile file(folder.filePath(QStringLiteral("wexlow")));
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write("#!/bin/sh\n{ printf '%s\\n' \"$@\"; echo end; } >> \"$(dirname \"$0\")/runs.txt\"\n");
  file.close();
  return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What the flight log program wrote once runs.txt holds `expected` (or after 10 s).
QString FlightLogRuns(const QTemporaryDir& folder, const QString& expected) {
  const QString path = folder.filePath(QStringLiteral("runs.txt"));
  QString runs;
  // The comparison after it says what was written when the wait ends without it.
  static_cast<void>(QTest::qWaitFor(
      [&] {
        runs = QString::fromUtf8(ReadFileBytes(path));
        return runs == expected;
      },
      10000));
  return runs;
}

}  // namespace

class TimesViewTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { SetNightMode(false); }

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
    QCOMPARE(items, (QStringList{"Reset All", "Reset Startup Time", "Reset Takeoff Time",
                                 "Reset Landing Time", "Reset Shutdown Time", "Local Time",
                                 "Show HH:MM", "Copy", "Timers...", "Copy to Wexlow Flight Log...",
                                 "Add Flight to Logbook", "Add to Logbook at Shutdown"}));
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
    // Stopped, but it passed zero: red until touched.
    QCOMPARE(DrawnLook(view->value_box(kTimer1)).ink, QStringLiteral("red"));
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
    QVERIFY(MakeFlightLogProgram(folder));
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
    // Local clock times (UTC + 2); the durations do not change with the mode.
    const QString expected = QStringLiteral("/a\n10:05\n12:20\n02:15\n10:15\n12:10\n01:55\nend\n");
    QCOMPARE(FlightLogRuns(folder, expected), expected);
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

  // Setting the system time, an NTP step or a suspend moves no timer: they follow the monotonic
  // clock, one second a tick here, while the UTC clock jumps about. Event times stay UTC.
  void timersAndTheAlarmFollowTheMonotonicClock() {
    TestApp t;
    // Timer 1 counts down from 01:00, timer 2 counts up, timer 3 counts down from 00:02 and then
    // sounds with "Repeat"; all start on takeoff.
    t.PresetSetting("TimerOptions0", kTimerCountDown | kTimerStartOnTakeoff);
    t.PresetSetting("TimerVal0", 60);
    t.PresetSetting("TimerOptions1", int(kTimerStartOnTakeoff));
    t.PresetSetting("TimerOptions2",
                    kTimerCountDown | kTimerStartOnTakeoff | kTimerPlaySound | kTimerRepeat);
    t.PresetSetting("TimerVal2", 2);
    int64_t now = At(10, 0);
    int64_t monotonic_ms = 5000;
    CTimerView* view = StartTimes(t, &now, &monotonic_ms);
    QVERIFY(view);
    CMainFrame* frame = t.app().frame();
    Tap(view->value_box(kTakeoff));
    QCOMPARE(*t.app().doc().flight_times().takeoff, At(10, 0));
    // UTC jumps of an hour on, two hours back, a day on, 30 s back...
    const int64_t jumps[] = {3600, -7200, 86400, -30, 0, 5, -86400, 600};
    for (int tick = 1; tick <= 70; ++tick) {
      now += jumps[tick % 8];
      monotonic_ms += 1000;
      frame->OnTick();
      QCOMPARE(frame->last_tick_elapsed(), qint64(1));
      QCOMPARE(Text(view, kTimer1), QString::fromStdString(TimerText(60 - std::min(tick, 60))));
      QCOMPARE(Text(view, kTimer2), QString::fromStdString(TimerText(tick)));
      // Timer 3 passes zero on the third tick and rings for exactly a minute.
      QCOMPARE(frame->timer_alarm().repeating(2), tick >= 3 && tick < 63);
    }
    // Ticks a little early or late still count one second each, with nothing lost.
    const int64_t gaps[] = {990, 1010, 1004, 996, 1480, 520, 1000};
    const unsigned before = t.app().doc().timers()[1].value;
    for (int64_t gap : gaps) {
      monotonic_ms += gap;
      frame->OnTick();
      QCOMPARE(frame->last_tick_elapsed(), qint64(1));
    }
    QCOMPARE(t.app().doc().timers()[1].value, before + 7);
    // Landing is recorded at the UTC time of the moment.
    Tap(view->value_box(kLanding));
    QCOMPARE(*t.app().doc().flight_times().landing, now);
  }

  // A timer that passes zero shows it without a sound: its value flashes in the warning shade
  // until it is touched, here and in the Timers dialog, by day and at night.
  void aTimerAtZeroFlashesUntilTouched() {
    TestApp t;
    t.PresetSetting("TimerOptions0", kTimerCountDown | kTimerStartOnTakeoff);  // no sound
    t.PresetSetting("TimerVal0", 2);
    int64_t now = At(10, 0);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    CMainFrame* frame = t.app().frame();
    CTimeValueBox* box = view->value_box(kTimer1);
    Tap(view->value_box(kTakeoff));
    QCOMPARE(WarningPixels(box), 0);
    for (int i = 0; i < 3; ++i) {
      now += 1;
      frame->OnTick();
    }
    QVERIFY(!t.app().doc().timers()[0].running());
    QCOMPARE(Text(view, kTimer1), QStringLiteral("00:00"));
    // Both phases of the flash are drawn in red, and they differ.
    const int first = WarningPixels(box);
    const QImage first_picture = Picture(box);
    now += 1;
    frame->OnTick();
    const int second = WarningPixels(box);
    QVERIFY2(first > 0 && second > 0, qPrintable(QStringLiteral("%1 %2").arg(first).arg(second)));
    QVERIFY(ChangedShare(first_picture, Picture(box)) > 0.2);
    SaveShot(frame, QStringLiteral("times_alert_day"));

    // The Timers dialog opened from the menu shows it too, on the value and the timer's tab, until
    // the value is tapped.
    QMenu* menu = BarMenu(frame, "Times");
    OpenMenu(menu);
    int dialog_red = -1, after_tap = -1;
    QColor tab_colour;
    WhileModal([&] { ClickMenuItem(menu, MenuItem(menu, "Timers...")); },
               [&](QWidget* m) {
                 auto* d = qobject_cast<CTimersDialog*>(m);
                 if (!d) return;
                 dialog_red = WarningPixels(d->value());
                 tab_colour = d->tabs()->tabTextColor(0);
                 SaveShot(d, QStringLiteral("timers_alert_menu"));
                 QTest::mouseClick(d->value(), Qt::LeftButton, {}, QPoint(4, 4));
                 QApplication::processEvents();
                 if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
                 after_tap = WarningPixels(d->value());
                 d->reject();
               });
    QVERIFY(dialog_red > 0);
    QCOMPARE(tab_colour, ShadeOf(Shade::Warning));
    QCOMPARE(after_tap, 0);
    QVERIFY(!t.app().doc().timers()[0].alert);
    now += 1;
    frame->OnTick();
    QCOMPARE(WarningPixels(box), 0);

    // At night: the timer started again from its dialog, then the warning shade of night until a
    // tap on the value in the Times view.
    ChooseFromMenu(frame, "View", "Night mode");
    QVERIFY(IsNightMode());
    WhileModal([&] { Tap(box); },
               [](QWidget* m) {
                 auto* d = qobject_cast<CTimersDialog*>(m);
                 if (!d) return;
                 QTest::mouseClick(d->reset_button(), Qt::LeftButton);
                 QTest::mouseClick(d->start_button(), Qt::LeftButton);
                 d->reject();
               });
    QVERIFY(t.app().doc().timers()[0].running());
    for (int i = 0; i < 3; ++i) {
      now += 1;
      frame->OnTick();
    }
    QVERIFY(WarningPixels(box) > 0);
    const QString problems = NightLightProblems(Picture(frame), "a flashing timer at night");
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    SaveShot(frame, QStringLiteral("night_times_alert_portrait"));
    WhileModal([&] { Tap(box); },
               [](QWidget* m) {
                 if (auto* d = qobject_cast<CTimersDialog*>(m)) d->reject();
               });
    QCOMPARE(WarningPixels(box), 0);
    ChooseFromMenu(frame, "View", "Night mode");
  }

  // The current flight's times survive an exit and a restart until the pilot starts a new
  // flight; the exit question says so.
  void recordedTimesSurviveARestart() {
    TestApp t;
    int64_t now = At(9, 0);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    Tap(view->value_box(kStartup));
    now = At(9, 12);
    Tap(view->value_box(kTakeoff));
    QVERIFY(QFile::exists(t.data_dir() + QStringLiteral("/flight.txt")));
    // File > Exit asks; Cancel stays.
    QStringList asked = ChooseFromMenu(t.app().frame(), "File", "Exit", "Cancel");
    const QString question = QStringLiteral(
        "You currently have flight timers running, do you wish to exit the program?\n\nThe "
        "recorded times are kept: they show again when Nimbrel starts, until Times > Reset All "
        "begins a new flight.");
    QCOMPARE(asked, QStringList{question});
    QVERIFY(t.app().frame()->isVisible());
    asked = ChooseFromMenu(t.app().frame(), "File", "Exit", "OK");
    QCOMPARE(asked, QStringList{question});
    QVERIFY(!t.app().frame()->isVisible());

    now = At(10, 30);
    view = StartTimes(t, &now);
    QVERIFY(view);
    QCOMPARE(Text(view, kStartup), QStringLiteral("09:00"));
    QCOMPARE(Text(view, kTakeoff), QStringLiteral("09:12"));
    QCOMPARE(DrawnLook(view->value_box(kTakeoff)).ink, QStringLiteral("blue"));
    QCOMPARE(Text(view, kFlightTime), QStringLiteral("1.5"));  // 90 minutes, still running
    // A time the tick records (the GPS's automatic landing) is saved by the tick.
    t.app().doc().flight_times().landing = now;
    t.app().frame()->OnTick();
    QVERIFY(ReadFileBytes(t.data_dir() + QStringLiteral("/flight.txt"))
                .contains("\nLanding=2026-06-14T10:30:00Z\n"));
    // Reset All starts a new flight: the next start is empty.
    QCOMPARE(ChooseFromMenu(t.app().frame(), "Times", "Reset All"), QStringList());
    QCOMPARE(ChooseFromMenu(t.app().frame(), "File", "Exit"), QStringList());  // nothing runs
    view = StartTimes(t, &now);
    QVERIFY(view);
    QVERIFY(!t.app().doc().flight_times().AnyRecorded());
  }

  // A time that cannot be saved is told at once, and the exit question says the times are lost.
  void aFailedSaveIsToldAndTheExitQuestionSaysSo() {
    TestApp t;
    int64_t now = At(9, 0);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    // A file takes the data folder's place: nothing can be saved there.
    QVERIFY(QDir(t.data_dir()).removeRecursively());
    QVERIFY(WriteFileBytes(t.data_dir(), "x"));
    const QStringList told = WhileModal([&] { Tap(view->value_box(kStartup)); },
                                        [](QWidget* m) { PressMessageButton(m, "OK"); });
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].startsWith(QStringLiteral("Unable to save ")) &&
                 told[0].endsWith(QStringLiteral(
                     "\nThe times stay on the screen, but a restart would lose them.")),
             qPrintable(told[0]));
    QCOMPARE(Text(view, kStartup), QStringLiteral("09:00"));
    const QStringList asked = ChooseFromMenu(t.app().frame(), "File", "Exit", "Cancel");
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].startsWith(QStringLiteral(
                 "You currently have flight timers running, do you wish to exit the program?\n\n"
                 "The recorded flight times could not be saved (Unable to save ")) &&
                 asked[0].endsWith(QStringLiteral("): they are lost when the program ends.")),
             qPrintable(asked[0]));
    QVERIFY(t.app().frame()->isVisible());
  }

  // A damaged flight.txt is set aside with a message; the program starts with no times.
  void aDamagedFlightFileIsSetAside() {
    TestApp t;
    const QString path = t.data_dir() + QStringLiteral("/flight.txt");
    QVERIFY(WriteFileBytes(path, QByteArray("Version=1\nStartup=1e400\n")));
    t.PresetSetting("View", int(ID_VIEW_TIMES));
    bool started = false;
    const QStringList seen = WhileModal(
        [&] {
          started = t.Start();
          QApplication::processEvents();
        },
        [](QWidget* m) { PressMessageButton(m, QStringLiteral("OK")); });
    QVERIFY(started);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0], QStringLiteral("The flight times in ") + path +
                          QStringLiteral(" cannot be read (line 2 has no valid time); the Times "
                                         "view starts empty.\nThe file was kept as ") +
                          path + QStringLiteral(".damaged."));
    QVERIFY(!t.app().doc().flight_times().AnyRecorded());
    QCOMPARE(ReadFileBytes(path + QStringLiteral(".damaged")),
             QByteArray("Version=1\nStartup=1e400\n"));
    QVERIFY(!QFile::exists(path));
  }

  // "Copy to Wexlow Flight Log..." with what the log cannot hold: a flight over a day is refused
  // with a message; a takeoff without landing is asked about and sent as not recorded.
  void exportSaysWhatTheLogCannotHold() {
    TestApp t;
    QTemporaryDir folder;
    QVERIFY(MakeFlightLogProgram(folder));
    t.PresetSetting("Software/Harvelt Technologies/Wexlow Private/Path", folder.path());
    int64_t now = At(6, 0);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    CMainFrame* frame = t.app().frame();
    Tap(view->value_box(kStartup));
    now = At(6, 20);
    Tap(view->value_box(kTakeoff));
    now = At(8, 10) + 86400;
    Tap(view->value_box(kLanding));
    now = At(8, 30) + 86400;
    Tap(view->value_box(kShutdown));
    // A 26:30 ferry flight: Copy shows 26:30, the export says it cannot hold it.
    ChooseFromMenu(frame, "Times", "Show HH:MM");
    ChooseFromMenu(frame, "Times", "Copy");
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("Flight time\t26:30")));
    QCOMPARE(ChooseFromMenu(frame, "Times", "Copy to Wexlow Flight Log..."),
             QStringList{"The flight time of 26:30 is longer than the flight log can hold "
                         "(23:59), so nothing was copied to Wexlow. Please enter this flight in "
                         "the log by hand."});

    // Startup 08:05, takeoff 08:15, shutdown 10:20 with no landing: asked first.
    ChooseFromMenu(frame, "Times", "Reset All");
    now = At(8, 5);
    Tap(view->value_box(kStartup));
    now = At(8, 15);
    Tap(view->value_box(kTakeoff));
    now = At(10, 20);
    WhileModal([&] { Tap(view->value_box(kShutdown)); },
               [](QWidget* m) { PressMessageButton(m, "OK"); });
    const QString question = QStringLiteral(
        "No landing time has been recorded, so the air time is not known. Copy the flight to "
        "Wexlow without takeoff, landing and air time (they are sent as 00:00)?");
    QCOMPARE(ChooseFromMenu(frame, "Times", "Copy to Wexlow Flight Log...", "Cancel"),
             QStringList{question});
    QCOMPARE(ChooseFromMenu(frame, "Times", "Copy to Wexlow Flight Log...", "OK"),
             QStringList{question});
    // One run only: neither the refused flight nor the cancelled one was sent.
    const QString expected = QStringLiteral("/a\n08:05\n10:20\n02:15\n00:00\n00:00\n00:00\nend\n");
    QCOMPARE(FlightLogRuns(folder, expected), expected);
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
    // Timer 3 passes zero in flight and flashes.
    t.PresetSetting("TimerOptions2", kTimerCountDown | kTimerStartOnTakeoff);
    t.PresetSetting("TimerVal2", 30);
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
    const QString shape = QString::fromUtf8(QTest::currentDataTag());
    QVERIFY(t.app().doc().timers()[2].alert);
    QVERIFY(WarningPixels(view->value_box(kTimer3)) > 0);
    SaveShot(t.app().frame(), QStringLiteral("times_running_") + shape);
    now += 1;
    t.app().frame()->OnTick();  // the other phase of the flash
    SaveShot(t.app().frame(), QStringLiteral("times_flash_") + shape);
    // The Timers dialog on the flashing timer's tab (choosing the tab does not touch it).
    QMenu* menu = BarMenu(t.app().frame(), "Times");
    OpenMenu(menu);
    int red = -1;
    WhileModal([&] { ClickMenuItem(menu, MenuItem(menu, "Timers...")); },
               [&](QWidget* m) {
                 auto* d = qobject_cast<CTimersDialog*>(m);
                 if (!d) return;
                 QTest::mouseClick(d->tabs(), Qt::LeftButton, {}, d->tabs()->tabRect(2).center());
                 red = WarningPixels(d->value());
                 SaveShot(d, QStringLiteral("timers_alert_") + shape);
                 d->reject();
               });
    QVERIFY(red > 0);
    QVERIFY(t.app().doc().timers()[2].alert);
  }
};

QTEST_MAIN(TimesViewTest)
#include "test_times_view.moc"
