#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QToolButton>

#include "core/gps/gps_dialog_form.h"
#include "core/gps/gps_fix.h"
#include "core/times/count_timer.h"
#include "core/times/flight_times.h"
#include "gps_test_steps.h"
#include "ui/base/help_window.h"
#include "ui/base/night_mode.h"
#include "ui/base/notice_bar.h"
#include "ui/base/up_down.h"
#include "ui/gps/gps_link.h"

using namespace gps_test;
using namespace times_test;

namespace {

QString Line(CGpsDialog* d, CGpsDialog::InfoLine line) { return d->info_line(line)->text(); }

// Empties the field as the user does (select all, delete), then types `text` key by key.
void Retype(QLineEdit* field, const QString& text) {
  ClickAndType(field, QString());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
  QTest::keyClicks(QApplication::focusWidget(), text);
}

void Tap(QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center()); }

// A receiver without a fix: an RMC with status V and no values.
QByteArray VoidRmc() { return WithChecksum("GPRMC,100000.00,V,,,,,,,,,,N"); }

int StoredInt(TestApp& t, const char* key) {
  return QSettings(t.settings_file(), QSettings::IniFormat)
      .value(QStringLiteral("Settings/") + QLatin1String(key), -999)
      .toInt();
}

}  // namespace

class GpsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Opening with the link stopped, in each screen shape: the gpsd entry last and chosen by
  // "GPSSource", "Start", the stored takeoff speed, no time yet.
  void opensWithTheStoredChoices_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }

  void opensWithTheStoredChoices() {
    QFETCH(QSize, size);
    TestApp t(size);
    t.PresetSetting("GPSSource", 1);
    t.PresetSetting("GPSDHost", "::1");
    t.PresetSetting("TakeoffGS", 45);
    int64_t now = At(12, 0);
    QVERIFY(StartTimes(t, &now));
    bool seen = false;
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QCOMPARE(d->port_list()->currentText(), QStringLiteral("gpsd ([::1]:2947)"));
      QCOMPARE(d->port_list()->currentIndex(), d->port_list()->count() - 1);
      QCOMPARE(d->start_button()->text(), QStringLiteral("Start"));
      QCOMPARE(d->takeoff_field()->text(), QStringLiteral("45"));
      // Nothing known yet: no value shows as 0.
      QCOMPARE(d->state_line()->text(), QStringLiteral("No receiver"));
      const QString none[] = {"Time: —",  "Altitude: —", "Heading: —",
                              "Speed: —", "Latitude: —", "Longitude: —"};
      for (int i = 0; i < CGpsDialog::kInfoLineCount; ++i)
        QCOMPARE(Line(d, CGpsDialog::InfoLine(i)), none[i]);
      QVERIFY(!d->set_time_button()->isEnabled());
      SaveShot(d, QStringLiteral("gps_dialog_stopped_") + QTest::currentDataTag());
      seen = true;
      ClickClose(d);
    });
    QVERIFY(seen);
    QCOMPARE(StoredInt(t, "TakeoffGS"), 45);
    QCOMPARE(StoredInt(t, "GPSSource"), 1);
    QCOMPARE(StoredInt(t, "GPSPort"), -999);  // not written for the gpsd entry
  }

  // F1 opens the help at the dialog's own topic, which the help file has.
  void helpOpensAtTheGpsTopic() {
    TestApp t;
    int64_t now = At(12, 0);
    QVERIFY(StartTimes(t, &now));
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QTest::keyClick(d, Qt::Key_F1);
      ClickClose(d);
    });
    QCOMPARE(CHelpWindow::Instance().current_topic(), QStringLiteral("GPS"));
    QFile file(QStringLiteral(":/nimbrel.htm"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("<a name=\"GPS\">")));
    CHelpWindow::Instance().hide();
  }

  // Opening, Start on the gpsd entry, the values once a second, Set system time through the
  // stand-in setter, the takeoff speed typed, Close; the link keeps running and the Times view
  // shows the speed.
  void startReadsTheReceiverAndCloseKeepsItRunning() {
    TestApp t;
    FakeGpsd gpsd;
    PresetGpsd(t, gpsd);
    TestClocks clocks;
    clocks.utc = At(12, 0, 7);
    CTimerView* view = StartTimesOnClocks(t, &clocks);
    QVERIFY(view);
    QVERIFY(!view->gps_value()->isVisible());
    QList<int64_t> clock_set;
    t.app().frame()->SetSystemClockSetter([&](int64_t utc) {
      clock_set << utc;
      return QString();
    });
    bool checked = false;
    const QStringList boxes = WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("GPS"));
      const QString gpsd_entry = QStringLiteral("gpsd (127.0.0.1:%1)").arg(gpsd.port());
      QCOMPARE(d->port_list()->currentText(), gpsd_entry);
      QCOMPARE(d->port_list()->itemText(d->port_list()->count() - 1), gpsd_entry);
      QCOMPARE(d->start_button()->text(), QStringLiteral("Start"));
      QCOMPARE(d->takeoff_field()->text(), QStringLiteral("0"));
      QCOMPARE(Line(d, CGpsDialog::kTime), QStringLiteral("Time: —"));
      QVERIFY(!d->set_time_button()->isEnabled());

      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QCOMPARE(d->start_button()->text(), QStringLiteral("Stop"));
      QVERIFY(gpsd.WaitForClient());
      QTRY_COMPARE_WITH_TIMEOUT(d->state_line()->text(), QStringLiteral("Searching…"), 5000);
      gpsd.Send(Rmc("093015", 22));
      gpsd.Send(Gga());
      QTRY_COMPARE_WITH_TIMEOUT(Line(d, CGpsDialog::kAltitude), QStringLiteral("Altitude: 1799 ft"),
                                5000);
      QCOMPARE(d->state_line()->text(), QStringLiteral("Fix 0 s"));
      QCOMPARE(Line(d, CGpsDialog::kTime), QStringLiteral("Time: 09:30:15Z"));
      QCOMPARE(Line(d, CGpsDialog::kHeading), QStringLiteral("Heading: 87°M"));
      QCOMPARE(Line(d, CGpsDialog::kSpeed), QStringLiteral("Speed: 22 kt"));
      // 4807.038 N: 48 degrees 7.038 minutes, 7' 2.28", to the whole second 7.033 minutes;
      // 01131.000 E: 11 degrees 31 minutes.
      QCOMPARE(Line(d, CGpsDialog::kLatitude), QStringLiteral("Latitude: 48:07.03 N"));
      QCOMPARE(Line(d, CGpsDialog::kLongitude), QStringLiteral("Longitude: 11:31.00 E"));
      QVERIFY(d->set_time_button()->isEnabled());
      QTest::mouseClick(d->set_time_button(), Qt::LeftButton);
      // 09:30:15 UTC on the clock's date, 2026-06-14.
      QCOMPARE(clock_set, QList<int64_t>{At(9, 30, 15)});

      ClickAndType(d->takeoff_field(), QStringLiteral("40"));
      QCOMPARE(d->takeoff_field()->text(), QStringLiteral("40"));
      SaveShot(d, QStringLiteral("gps_dialog_running"));
      ClickClose(d);
      checked = true;
    });
    QVERIFY(checked);
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
    QVERIFY(t.app().gps_link().running());
    QCOMPARE(t.app().settings().takeoff_gs, 40);
    QCOMPARE(StoredInt(t, "TakeoffGS"), 40);
    QCOMPARE(StoredInt(t, "GPSSource"), 1);
    // The Times view shows the field at once, and the fix's speed with its age on the next tick.
    QVERIFY(view->gps_value()->isVisible());
    QVERIFY(view->label(kSpeed)->isVisible());
    clocks.Advance(1);
    t.app().frame()->OnTick();
    QCOMPARE(view->gps_value()->text(), QStringLiteral("22 kt · Fix 1 s"));
    SaveShot(t.app().frame(), QStringLiteral("times_view_gps_speed"));
  }

  void stopClearsTheValuesAndHidesTheSpeed() {
    TestApp t;
    FakeGpsd gpsd;
    PresetGpsd(t, gpsd);
    TestClocks clocks;
    clocks.utc = At(12, 0);
    CTimerView* view = StartTimesOnClocks(t, &clocks);
    QVERIFY(view);
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QVERIFY(gpsd.WaitForClient());
      gpsd.Send(Rmc("093015", 22));
      QTRY_COMPARE_WITH_TIMEOUT(Line(d, CGpsDialog::kSpeed), QStringLiteral("Speed: 22 kt"), 5000);
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QCOMPARE(d->start_button()->text(), QStringLiteral("Start"));
      QCOMPARE(Line(d, CGpsDialog::kSpeed), QStringLiteral("Speed: —"));
      QCOMPARE(Line(d, CGpsDialog::kTime), QStringLiteral("Time: —"));
      QVERIFY(!d->set_time_button()->isEnabled());
      ClickClose(d);
    });
    QVERIFY(!t.app().gps_link().running());
    QVERIFY(!view->gps_value()->isVisible());
    QVERIFY(!view->label(kSpeed)->isVisible());
  }

  // The receiver goes away while the dialog is open: the dialog says so and offers Start again.
  void aLostReceiverIsReportedInTheDialog() {
    TestApp t;
    FakeGpsd gpsd;
    PresetGpsd(t, gpsd);
    TestClocks clocks;
    clocks.utc = At(12, 0);
    QVERIFY(StartTimesOnClocks(t, &clocks));
    QStringList boxes;
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QVERIFY(gpsd.WaitForClient());
      gpsd.Send(Rmc("093015", 22));
      QTRY_COMPARE_WITH_TIMEOUT(Line(d, CGpsDialog::kSpeed), QStringLiteral("Speed: 22 kt"), 5000);
      boxes = Answering([&] { gpsd.Drop(); }, 1);
      QCOMPARE(d->start_button()->text(), QStringLiteral("Start"));
      QVERIFY(!t.app().gps_link().running());
      QCOMPARE(Line(d, CGpsDialog::kSpeed), QStringLiteral("Speed: —"));
      QCOMPARE(d->state_line()->text(), QStringLiteral("No receiver"));
      ClickClose(d);
    });
    QCOMPARE(boxes, QStringList{QStringLiteral("The GPS receiver was disconnected.")});
    // Seen in the dialog: no notice is left over the view.
    QVERIFY(!t.app().frame()->notice_bar()->isVisible());
  }

  // Nothing listens at the gpsd address: the link's error shows and the button stays "Start".
  void aFailedStartShowsTheLinksError() {
    TestApp t;
    quint16 closed_port = 0;
    {
      QTcpServer probe;
      QVERIFY(probe.listen(QHostAddress::LocalHost));
      closed_port = probe.serverPort();
    }
    t.PresetSetting("GPSSource", 1);
    t.PresetSetting("GPSDHost", "127.0.0.1");
    t.PresetSetting("GPSDPort", int(closed_port));
    int64_t now = At(12, 0);
    QVERIFY(StartTimes(t, &now));
    QStringList seen;
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      // The refusal comes after Start has returned.
      seen = Answering([&] { QTest::mouseClick(d->start_button(), Qt::LeftButton); }, 1);
      QCOMPARE(d->start_button()->text(), QStringLiteral("Start"));
      ClickClose(d);
    });
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen[0].startsWith(QStringLiteral("Error: ")) && seen[0].size() > 7,
             qPrintable(seen[0]));
    QVERIFY(!t.app().gps_link().running());
  }

  // The setter's refusal is shown as the system gives it.
  void aRefusedClockShowsTheSystemsText() {
    TestApp t;
    FakeGpsd gpsd;
    PresetGpsd(t, gpsd);
    TestClocks clocks;
    clocks.utc = At(12, 0);
    QVERIFY(StartTimesOnClocks(t, &clocks));
    t.app().frame()->SetSystemClockSetter(
        [](int64_t) { return QStringLiteral("Operation not permitted"); });
    QStringList seen;
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QVERIFY(gpsd.WaitForClient());
      gpsd.Send(Rmc("235959", 0));
      QTRY_VERIFY_WITH_TIMEOUT(d->set_time_button()->isEnabled(), 5000);
      QCOMPARE(Line(d, CGpsDialog::kTime), QStringLiteral("Time: 23:59:59Z"));
      seen = ClickAnswering(d->set_time_button());
      ClickClose(d);
    });
    QCOMPARE(seen, QStringList{QStringLiteral("Error: Operation not permitted")});
  }

  // A leap second (23:59:60) is no time the clock can take: its RMC is no fix, so "Set system
  // time" stays disabled and nothing is set; the next second's fix sets 23:59:59 of the day.
  void aLeapSecondIsNoFixAndSetsNothing() {
    TestApp t;
    FakeGpsd gpsd;
    PresetGpsd(t, gpsd);
    TestClocks clocks;
    clocks.utc = At(12, 0);
    QVERIFY(StartTimesOnClocks(t, &clocks));
    QList<int64_t> set;
    t.app().frame()->SetSystemClockSetter([&](int64_t utc) {
      set << utc;
      return QString();
    });
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QVERIFY(gpsd.WaitForClient());
      const QByteArray leap = Rmc("235960", 0);
      gpsd.Send(leap);
      QVERIFY(
          WaitUntil([&] { return t.app().gps_link().bytes_taken() == uint64_t(leap.size() + 2); }));
      QCOMPARE(t.app().doc().gps_fix().rmc_count.load(), 0u);
      QVERIFY(!d->set_time_button()->isEnabled());
      QCOMPARE(d->state_line()->text(), QStringLiteral("Searching…"));
      gpsd.Send(Rmc("235959", 0));
      QTRY_VERIFY_WITH_TIMEOUT(d->set_time_button()->isEnabled(), 5000);
      QTest::mouseClick(d->set_time_button(), Qt::LeftButton);
      ClickClose(d);
    });
    QCOMPARE(set, QList<int64_t>{At(23, 59, 59)});
  }

  // "GPSPort" is a port's number, not its place: 3 with ports 1, 3 and 5 chooses the second.
  // Start opens the chosen serial device; Close keeps the number of the chosen port, and the gpsd
  // entry leaves it as it was.
  void portNumberChoosesTheEntryAndCloseKeepsTheChoice() {
    FakeSerialReceiver receivers[3];
    for (const FakeSerialReceiver& r : receivers) QVERIFY(r.path().startsWith("/dev/"));
    TestApp t;
    t.PresetSetting("GPSDevices",
                    receivers[0].path() + ";" + receivers[1].path() + ";" + receivers[2].path());
    t.PresetSetting("GPSPortNumbers", "1=dev:" + receivers[0].path() + ";3=dev:" +
                                          receivers[1].path() + ";5=dev:" + receivers[2].path());
    t.PresetSetting("GPSPort", 3);
    TestClocks clocks;
    clocks.utc = At(12, 0);
    QVERIFY(StartTimesOnClocks(t, &clocks));
    QStringList boxes = WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QComboBox* list = d->port_list();
      // The system's own ports (if any) come first; these three follow in their order.
      const int first = list->findText(receivers[0].name());
      QVERIFY(first >= 0);
      QCOMPARE(list->findText(receivers[1].name()), first + 1);
      QCOMPARE(list->findText(receivers[2].name()), first + 2);
      QCOMPARE(list->currentText(), receivers[1].name());

      QVERIFY(ChooseComboItem(list, receivers[2].name()));
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QCOMPARE(d->start_button()->text(), QStringLiteral("Stop"));
      receivers[2].Send(Rmc("093015", 22));
      QTRY_COMPARE_WITH_TIMEOUT(Line(d, CGpsDialog::kTime), QStringLiteral("Time: 09:30:15Z"),
                                5000);
      ClickClose(d);
    });
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
    QVERIFY(t.app().gps_link().running());
    QCOMPARE(t.app().settings().gps_port, 5);
    QCOMPARE(StoredInt(t, "GPSPort"), 5);
    QCOMPARE(StoredInt(t, "GPSSource"), 0);

    boxes = WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QCOMPARE(d->port_list()->currentText(), receivers[2].name());
      QCOMPARE(d->start_button()->text(), QStringLiteral("Stop"));
      QVERIFY(ChooseComboItem(d->port_list(), QStringLiteral("gpsd (localhost:2947)")));
      ClickClose(d);
    });
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
    QCOMPARE(StoredInt(t, "GPSSource"), 1);
    QCOMPARE(StoredInt(t, "GPSPort"), 5);
    QCOMPARE(t.app().settings().gps_source, 1);
  }

  // Automatic takeoff and landing at the threshold, through a running link and the frame's
  // tick: with 40 knots, 0, 35 and 40 record nothing, 41 takeoff, 39 landing, 45 nothing more;
  // with 0 knots nothing at all.
  void automaticTimesAtTheThreshold_data() {
    QTest::addColumn<int>("takeoff_speed");
    QTest::newRow("40 knots") << 40;
    QTest::newRow("off") << 0;
  }

  void automaticTimesAtTheThreshold() {
    QFETCH(int, takeoff_speed);
    TestApp t;
    FakeGpsd gpsd;
    PresetGpsd(t, gpsd);
    t.PresetSetting("TakeoffGS", takeoff_speed);
    t.PresetSetting("TimerOptions1", int(kTimerStartOnTakeoff));  // timer 2
    TestClocks clocks;
    clocks.utc = At(10, 0);
    CTimerView* view = StartTimesOnClocks(t, &clocks);
    QVERIFY(view);
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      ClickClose(d);
    });
    QVERIFY(t.app().gps_link().running());
    QVERIFY(gpsd.WaitForClient());
    const FlightTimes& times = t.app().doc().flight_times();
    const CountTimer& timer2 = t.app().doc().timers()[1];
    struct Step {
      int knots;
      int64_t takeoff;  // expected after the tick; 0 none
      int64_t landing;
    };
    const bool on = takeoff_speed != 0;
    const Step steps[] = {{0, 0, 0},
                          {35, 0, 0},
                          {40, 0, 0},
                          {41, on ? At(10, 4) : 0, 0},
                          {39, on ? At(10, 4) : 0, on ? At(10, 5) : 0},
                          {45, on ? At(10, 4) : 0, on ? At(10, 5) : 0}};
    uint32_t sent = 0;
    for (const Step& step : steps) {
      // The clocks move first: the frame's own tick may come while the speed arrives.
      clocks.Advance(60);
      gpsd.Send(Rmc("100000", step.knots));
      ++sent;
      QVERIFY(WaitUntil([&] { return t.app().doc().gps_fix().rmc_count == sent; }));
      t.app().frame()->OnTick();
      QCOMPARE(times.takeoff.value_or(0), step.takeoff);
      QCOMPARE(times.landing.value_or(0), step.landing);
      QCOMPARE(view->gps_value()->text(), QStringLiteral("%1 kt · Fix 0 s").arg(step.knots));
      // The view repaints at once: a recorded takeoff runs blue until the landing turns it red.
      const QString takeoff_ink = DrawnLook(view->value_box(kTakeoff)).ink;
      QCOMPARE(takeoff_ink, step.landing   ? QStringLiteral("red")
                            : step.takeoff ? QStringLiteral("blue")
                                           : QStringLiteral("black"));
      // "Start on takeoff" starts with the automatic takeoff and keeps running after landing.
      QCOMPARE(timer2.running(), step.takeoff != 0);
    }
    QVERIFY(!times.startup.has_value());
  }

  // The square screen's header button closes the dialog keeping the choices, as Close does: it
  // says "Close".
  void theSquareHeaderButtonSaysWhatItDoes() {
    TestApp t(QSize(240, 240));
    t.PresetSetting("TakeoffGS", 40);
    int64_t now = At(12, 0);
    QVERIFY(StartTimes(t, &now));
    QString header;
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QPushButton* button = d->findChild<QPushButton*>(QStringLiteral("headerCancel"));
      QVERIFY(button && button->isVisible());
      header = button->text();
      Retype(d->takeoff_field(), QStringLiteral("33"));
      QTest::mouseClick(button, Qt::LeftButton);
    });
    QCOMPARE(header, QStringLiteral("Close"));
    QCOMPARE(StoredInt(t, "TakeoffGS"), 33);
  }

  // A link started in flight on a receiver that has no fix yet (only void RMCs) records no
  // landing, however long it searches; the first fresh fix below the takeoff speed does.
  void startInFlightOnASearchingReceiverRecordsNoLanding() {
    TestApp t;
    FakeGpsd gpsd;
    PresetGpsd(t, gpsd);
    t.PresetSetting("TakeoffGS", 40);
    TestClocks clocks;
    clocks.utc = At(10, 0);
    CTimerView* view = StartTimesOnClocks(t, &clocks);
    QVERIFY(view);
    Tap(view->value_box(kTakeoff));  // the pilot tapped the takeoff
    const FlightTimes& times = t.app().doc().flight_times();
    QCOMPARE(times.takeoff.value_or(0), At(10, 0));
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      ClickClose(d);
    });
    QVERIFY(gpsd.WaitForClient());
    QVERIFY(WaitUntil([&] { return t.app().gps_link().state() == CGpsLink::State::Running; }));
    for (int second = 0; second < 10; ++second) {
      clocks.Advance(1);
      gpsd.Send(VoidRmc());
      t.app().frame()->OnTick();
      QVERIFY(!times.landing.has_value());
    }
    QCOMPARE(view->gps_value()->text(), QStringLiteral("Searching…"));
    clocks.Advance(1);
    gpsd.Send(Rmc("100011", 20));
    QVERIFY(WaitUntil([&] { return t.app().doc().gps_fix().rmc_count == 1u; }));
    t.app().frame()->OnTick();
    QCOMPARE(times.landing.value_or(0), At(10, 0, 11));
  }

  // "Set system time" takes only a fresh fix: enabled while the last valid RMC is under 3 s
  // old, disabled once a void RMC follows it or it grows older.
  void setSystemTimeOnlyWithAFreshFix() {
    TestApp t;
    FakeGpsd gpsd;
    PresetGpsd(t, gpsd);
    TestClocks clocks;
    clocks.utc = At(12, 0);
    QVERIFY(StartTimesOnClocks(t, &clocks));
    QList<int64_t> clock_set;
    t.app().frame()->SetSystemClockSetter([&](int64_t utc) {
      clock_set << utc;
      return QString();
    });
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QVERIFY(gpsd.WaitForClient());
      gpsd.Send(Rmc("093015", 22));
      QTRY_VERIFY_WITH_TIMEOUT(d->set_time_button()->isEnabled(), 5000);
      clocks.Advance(1);
      gpsd.Send(VoidRmc());  // the receiver lost its fix
      QTRY_VERIFY_WITH_TIMEOUT(!d->set_time_button()->isEnabled(), 5000);
      QCOMPARE(d->state_line()->text(), QStringLiteral("Searching…"));
      QCOMPARE(Line(d, CGpsDialog::kTime), QStringLiteral("Time: —"));
      clocks.Advance(1);
      gpsd.Send(Rmc("093017", 22));
      QTRY_VERIFY_WITH_TIMEOUT(d->set_time_button()->isEnabled(), 5000);
      clocks.Advance(2);  // 2 s old: still fresh
      QTRY_COMPARE_WITH_TIMEOUT(d->state_line()->text(), QStringLiteral("Fix 2 s"), 5000);
      QVERIFY(d->set_time_button()->isEnabled());
      clocks.Advance(1);  // 3 s old: stale, the receiver silent
      QTRY_VERIFY_WITH_TIMEOUT(!d->set_time_button()->isEnabled(), 5000);
      QCOMPARE(d->state_line()->text(), QStringLiteral("Searching…"));
      ClickClose(d);
    });
    QVERIFY(clock_set.isEmpty());
  }

  // Start returns at once, whatever the source does: the dialog says "Connecting…" and offers
  // "Stop" while gpsd does not answer; Stop ends the attempt at once; an attempt that takes too
  // long ends with a message.
  void startNeverBlocksTheWindow() {
    SilentServer silent;
    TestApp t;
    t.PresetSetting("GPSSource", 1);
    t.PresetSetting("GPSDHost", "127.0.0.1");
    t.PresetSetting("GPSDPort", int(silent.port()));
    int64_t now = At(12, 0);
    QVERIFY(StartTimes(t, &now));
    QStringList boxes;
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QLabel* state = d->findChild<QLabel*>(QStringLiteral("gpsState"));
      QVERIFY(state);
      QCOMPARE(state->text(), QStringLiteral("No receiver"));
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QCOMPARE(state->text(), QStringLiteral("Connecting…"));
      QCOMPARE(d->start_button()->text(), QStringLiteral("Stop"));
      SaveShot(d, QStringLiteral("gps_dialog_connecting"));
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QCOMPARE(state->text(), QStringLiteral("No receiver"));
      QCOMPARE(d->start_button()->text(), QStringLiteral("Start"));

      t.app().gps_link().SetOpenLimitMs(300);
      boxes = Answering([&] { QTest::mouseClick(d->start_button(), Qt::LeftButton); }, 1);
      QCOMPARE(d->start_button()->text(), QStringLiteral("Start"));
      QCOMPARE(state->text(), QStringLiteral("No receiver"));
      ClickClose(d);
    });
    QCOMPARE(boxes,
             QStringList{QStringLiteral("Error: The GPS receiver did not answer within 0.3 s.")});
    // Seen in the dialog: no notice is left over the view.
    auto* notice = t.app().frame()->findChild<QLabel*>(QStringLiteral("noticeBar"));
    QVERIFY(!notice->isVisible());
    // Closed while still connecting: the failure comes as the notice over the view.
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QCOMPARE(d->state_line()->text(), QStringLiteral("Connecting…"));
      ClickClose(d);
    });
    QVERIFY(WaitUntil([&] { return notice->isVisible(); }));
    QCOMPARE(notice->text(),
             QStringLiteral("Error: The GPS receiver did not answer within 0.3 s. "
                            "Automatic takeoff and landing are off. Tap to close."));
    silent.Close();
  }

  // A receiver lost while the dialog is closed: a notice over every view until it is tapped,
  // and "No receiver" in the Times view's GPS field (in every shape, landscape too), where the
  // fix's speed with its age stood.
  void aReceiverLostWhileTheDialogIsClosed_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }
  void aReceiverLostWhileTheDialogIsClosed() {
    QFETCH(QSize, size);
    const QString shape = QString::fromUtf8(QTest::currentDataTag());
    TestApp t(size);
    FakeGpsd gpsd;
    PresetGpsd(t, gpsd);
    TestClocks clocks;
    clocks.utc = At(12, 0);
    CTimerView* view = StartTimesOnClocks(t, &clocks);
    QVERIFY(view);
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      ClickClose(d);
    });
    QVERIFY(gpsd.WaitForClient());
    gpsd.Send(Rmc("120000", 122));
    QVERIFY(WaitUntil([&] { return t.app().doc().gps_fix().rmc_count == 1u; }));
    clocks.Advance(1);
    t.app().frame()->OnTick();
    QLabel* field = view->gps_value();
    const QString sep = size == QSize(240, 320) ? QStringLiteral(" · ") : QStringLiteral("\n");
    QCOMPARE(field->text(), QStringLiteral("122 kt") + sep + QStringLiteral("Fix 1 s"));
    QVERIFY(field->isVisible() && view->label(kSpeed)->isVisible());
    QVERIFY(view->rect().contains(field->geometry()));
    SaveShot(t.app().frame(), QStringLiteral("times_gps_fix_") + shape);
    // The dialog with the widest values it can show.
    gpsd.Send(WithChecksum("GPRMC,235959,A,8959.999,S,17959.999,W,999.9,359.9,140626,,"));
    gpsd.Send(WithChecksum("GPGGA,235959,8959.999,S,17959.999,W,1,08,0.9,-9999.9,M,46.9,M,,"));
    QVERIFY(WaitUntil([&] { return t.app().doc().gps_fix().rmc_count == 2u; }));
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QCOMPARE(Line(d, CGpsDialog::kSpeed), QStringLiteral("Speed: 999 kt"));
      SaveShot(d, QStringLiteral("gps_dialog_fix_") + shape);
      ClickClose(d);
    });

    auto* notice = t.app().frame()->findChild<QLabel*>(QStringLiteral("noticeBar"));
    QVERIFY(notice);
    QVERIFY(!notice->isVisible());
    gpsd.Drop();
    QVERIFY(WaitUntil([&] { return !t.app().gps_link().running(); }));
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("The GPS receiver was disconnected. Automatic takeoff "
                                            "and landing are off. Tap to close."));
    clocks.Advance(1);
    t.app().frame()->OnTick();
    QCOMPARE(field->text(), QStringLiteral("No receiver"));
    QVERIFY(field->isVisible());
    SaveShot(t.app().frame(), QStringLiteral("times_gps_lost_") + shape);
    // It stays over every view, on top, until tapped.
    for (const char* name : {"Weight - Balance", "Checklist", "Times"}) {
      QCOMPARE(ChooseFromMenu(t.app().frame(), QStringLiteral("View"), QString::fromUtf8(name)),
               QStringList());
      QApplication::processEvents();
      QVERIFY2(notice->isVisible(), name);
      QWidget* view_now = t.app().frame()->current_view();
      const QPoint middle = notice->geometry().center();
      QCOMPARE(t.app().frame()->childAt(middle), notice);
      QVERIFY(view_now->geometry().contains(notice->geometry()));
      if (QString::fromUtf8(name) == QStringLiteral("Weight - Balance")) {
        SaveShot(t.app().frame(), QStringLiteral("notice_over_wb_") + shape);
        // Nothing bright at night: the notice too.
        ChooseFromMenu(t.app().frame(), QStringLiteral("View"), QStringLiteral("Night mode"));
        QVERIFY(IsNightMode());
        SaveShot(t.app().frame(), QStringLiteral("night_notice_over_wb_") + shape);
        ChooseFromMenu(t.app().frame(), QStringLiteral("View"), QStringLiteral("Night mode"));
        QVERIFY(!IsNightMode());
      }
    }
    QTest::mouseClick(notice, Qt::LeftButton);
    QVERIFY(!notice->isVisible());
    // The field keeps saying it until the pilot starts or stops the link.
    view = qobject_cast<CTimerView*>(t.app().frame()->current_view());
    QVERIFY(view);
    clocks.Advance(1);
    t.app().frame()->OnTick();
    QCOMPARE(view->gps_value()->text(), QStringLiteral("No receiver"));
    QVERIFY(view->gps_value()->isVisible());
    SaveShot(t.app().frame(), QStringLiteral("times_gps_no_receiver_") + shape);
  }

  // The takeoff ground speed field takes up to two digits, typed or pasted whole; the arrows
  // stay within 0..99; an empty field stores 0.
  void takeoffSpeedFieldTakesTwoDigitsWhole() {
    TestApp t;
    t.PresetSetting("TakeoffGS", 40);
    int64_t now = At(12, 0);
    QVERIFY(StartTimes(t, &now));
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QLineEdit* field = d->takeoff_field();
      QCOMPARE(field->text(), QStringLiteral("40"));
      struct Typed {
        const char* text;
        const char* field;
      };
      // Each key the field cannot take is refused as it is typed.
      const Typed typed[] = {{"abc", ""},     {"nan", ""},   {"150", "15"}, {"-5", "5"},
                             {"1e400", "14"}, {"4.5", "45"}, {"99", "99"},  {"", ""}};
      for (const Typed& c : typed) {
        Retype(field, QString::fromUtf8(c.text));
        QCOMPARE(field->text(), QString::fromUtf8(c.field));
      }
      // Pasted text the field cannot hold whole is refused whole, never cut.
      for (const char* pasted : {"150", "nan", "1e400", "-5", "4.5", "12345678901234567890"}) {
        Retype(field, QStringLiteral("7"));
        QApplication::clipboard()->setText(QString::fromUtf8(pasted));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("7"));
      }
      QApplication::clipboard()->setText(QStringLiteral("38"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(field->text(), QStringLiteral("38"));
      // The arrows: within 0..99, from what the field holds.
      QToolButton* up = d->takeoff_updown()->up();
      QToolButton* down = d->takeoff_updown()->down();
      QTest::mouseClick(up, Qt::LeftButton);
      QCOMPARE(field->text(), QStringLiteral("39"));
      Retype(field, QStringLiteral("99"));
      QTest::mouseClick(up, Qt::LeftButton);
      QCOMPARE(field->text(), QStringLiteral("99"));
      Retype(field, QString());
      QTest::mouseClick(down, Qt::LeftButton);
      QCOMPARE(field->text(), QStringLiteral("0"));
      QTest::mouseClick(up, Qt::LeftButton);
      QCOMPARE(field->text(), QStringLiteral("1"));
      // Empty: automatic times off.
      Retype(field, QString());
      QCOMPARE(field->text(), QString());
      ClickClose(d);
    });
    QCOMPARE(t.app().settings().takeoff_gs, 0);
    QCOMPARE(StoredInt(t, "TakeoffGS"), 0);
  }

  // A stored speed the field would not take (a hand-edited settings file) shows whole; kept, it
  // is stored as 0 on Close with a message.
  void aStoredSpeedOutOfRangeBecomesZeroWithAMessage() {
    for (const int stored : {150, -5}) {
      TestApp t;
      t.PresetSetting("TakeoffGS", stored);
      int64_t now = At(12, 0);
      QVERIFY(StartTimes(t, &now));
      QStringList seen;
      WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
        QCOMPARE(d->takeoff_field()->text(), QString::number(stored));
        seen = ClickClose(d);
      });
      QCOMPARE(seen, QStringList{QString::fromUtf8(kTakeoffSpeedRangeMessage)});
      QCOMPARE(t.app().settings().takeoff_gs, 0);
      QCOMPARE(StoredInt(t, "TakeoffGS"), 0);
    }
  }
};

QTEST_MAIN(GpsDialogTest)
#include "test_gps_dialog.moc"
