#include <pty.h>
#include <unistd.h>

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
#include "ui/base/up_down.h"
#include "ui/gps/gps_link.h"

using namespace gps_test;
using namespace times_test;

namespace {

// A pseudo-terminal standing in for a serial receiver: the program opens `path`, the test writes
// the receiver's sentences into the other end.
class FakeSerialReceiver {
 public:
  FakeSerialReceiver() {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0)
      path_ = QString::fromLocal8Bit(name);
  }
  ~FakeSerialReceiver() {
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }
  const QString& path() const { return path_; }
  // The list shows a device under /dev without that prefix.
  QString name() const { return path_.mid(5); }
  void Send(const QByteArray& sentence) {
    const QByteArray line = sentence + "\r\n";
    (void)!write(master_, line.constData(), static_cast<size_t>(line.size()));
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  QString path_;
};

QString Line(CGpsDialog* d, CGpsDialog::InfoLine line) { return d->info_line(line)->text(); }

// Empties the field as the user does (select all, delete), then types `text` key by key.
void Retype(QLineEdit* field, const QString& text) {
  ClickAndType(field, QString());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
  QTest::keyClicks(QApplication::focusWidget(), text);
}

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
      QCOMPARE(Line(d, CGpsDialog::kTime), QStringLiteral("Time: 0Z"));
      QCOMPARE(Line(d, CGpsDialog::kLatitude), QStringLiteral("Latitude: 0.000000"));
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
    int64_t now = At(12, 0, 7);
    CTimerView* view = StartTimes(t, &now);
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
      QCOMPARE(Line(d, CGpsDialog::kTime), QStringLiteral("Time: 0Z"));
      QVERIFY(!d->set_time_button()->isEnabled());

      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QCOMPARE(d->start_button()->text(), QStringLiteral("Stop"));
      QVERIFY(gpsd.WaitForClient());
      gpsd.Send(Rmc("093015", 22));
      gpsd.Send(Gga());
      QTRY_COMPARE_WITH_TIMEOUT(Line(d, CGpsDialog::kAltitude), QStringLiteral("Altitude: 1799"),
                                5000);
      QCOMPARE(Line(d, CGpsDialog::kTime), QStringLiteral("Time: 09:30:15Z"));
      QCOMPARE(Line(d, CGpsDialog::kHeading), QStringLiteral("Heading: 87"));
      QCOMPARE(Line(d, CGpsDialog::kSpeed), QStringLiteral("Speed: 22"));
      QCOMPARE(Line(d, CGpsDialog::kLatitude), QStringLiteral("Latitude: 4807.038000"));
      QCOMPARE(Line(d, CGpsDialog::kLongitude), QStringLiteral("Longitude: 1131.000000"));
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
    // The Times view shows the speed at once, and the fix's on the next tick.
    QVERIFY(view->gps_value()->isVisible());
    QVERIFY(view->label(kSpeed)->isVisible());
    now += 1;
    t.app().frame()->OnTick();
    QCOMPARE(view->gps_value()->text(), QStringLiteral("22"));
    SaveShot(t.app().frame(), QStringLiteral("times_view_gps_speed"));
  }

  void stopClearsTheValuesAndHidesTheSpeed() {
    TestApp t;
    FakeGpsd gpsd;
    PresetGpsd(t, gpsd);
    int64_t now = At(12, 0);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QVERIFY(gpsd.WaitForClient());
      gpsd.Send(Rmc("093015", 22));
      QTRY_COMPARE_WITH_TIMEOUT(Line(d, CGpsDialog::kSpeed), QStringLiteral("Speed: 22"), 5000);
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QCOMPARE(d->start_button()->text(), QStringLiteral("Start"));
      QCOMPARE(Line(d, CGpsDialog::kSpeed), QStringLiteral("Speed: 0"));
      QCOMPARE(Line(d, CGpsDialog::kTime), QStringLiteral("Time: 0Z"));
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
    int64_t now = At(12, 0);
    QVERIFY(StartTimes(t, &now));
    QStringList boxes;
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QVERIFY(gpsd.WaitForClient());
      gpsd.Send(Rmc("093015", 22));
      QTRY_COMPARE_WITH_TIMEOUT(Line(d, CGpsDialog::kSpeed), QStringLiteral("Speed: 22"), 5000);
      boxes = Answering([&] { gpsd.Drop(); }, 1);
      QCOMPARE(d->start_button()->text(), QStringLiteral("Start"));
      QVERIFY(!t.app().gps_link().running());
      QCOMPARE(Line(d, CGpsDialog::kSpeed), QStringLiteral("Speed: 0"));
      ClickClose(d);
    });
    QCOMPARE(boxes, QStringList{QStringLiteral("The GPS receiver was disconnected.")});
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
      seen = ClickAnswering(d->start_button());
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
    int64_t now = At(12, 0);
    QVERIFY(StartTimes(t, &now));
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

  // A leap second (23:59:60) is no time the clock can take: the clock is left alone, and the
  // user is told.
  void aTimeThatIsNoTimeOfDaySetsNothing() {
    TestApp t;
    FakeGpsd gpsd;
    PresetGpsd(t, gpsd);
    int64_t now = At(12, 0);
    QVERIFY(StartTimes(t, &now));
    int set = 0;
    t.app().frame()->SetSystemClockSetter([&](int64_t) {
      ++set;
      return QString();
    });
    QStringList seen;
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QVERIFY(gpsd.WaitForClient());
      gpsd.Send(Rmc("235960", 0));
      QTRY_VERIFY_WITH_TIMEOUT(d->set_time_button()->isEnabled(), 5000);
      seen = ClickAnswering(d->set_time_button());
      ClickClose(d);
    });
    QCOMPARE(set, 0);
    QCOMPARE(seen, QStringList{QStringLiteral(
                       "The GPS time 235960 is not a time of day: the clock is left as it is.")});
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
    int64_t now = At(12, 0);
    QVERIFY(StartTimes(t, &now));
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
    int64_t now = At(10, 0);
    CTimerView* view = StartTimes(t, &now);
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
    for (const Step& step : steps) {
      // The clock moves first: the frame's own tick may come while the speed arrives.
      now += 60;
      gpsd.Send(Rmc("100000", step.knots));
      QTRY_COMPARE(t.app().doc().gps_fix().ground_speed.load(), uint32_t(step.knots));
      t.app().frame()->OnTick();
      QCOMPARE(times.takeoff.value_or(0), step.takeoff);
      QCOMPARE(times.landing.value_or(0), step.landing);
      QCOMPARE(view->gps_value()->text(), QString::number(step.knots));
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
