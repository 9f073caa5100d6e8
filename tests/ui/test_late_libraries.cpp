// Libraries that only some pilots need load when first needed, not at start: the timers' alarm
// loads the sound module (Qt Multimedia) when it first plays, and the GPS link the connection
// module (Qt SerialPort and Qt Network) when the ports are first listed. (This test program links
// Qt Network itself for the GPS tests' fake servers, so only SerialPort tells the GPS module.)
#include <QFile>
#include <QTest>

#include "gps_test_steps.h"
#include "ui/app/main_frame.h"
#include "ui/times/timer_alarm.h"
#include "ui_test_support.h"

namespace {

// The libraries mapped into this process.
QString MappedLibraries() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) ? QString::fromLatin1(maps.readAll()) : QString();
}

}  // namespace

class LateLibrariesTest : public QObject {
  Q_OBJECT

 private slots:
  void soundAndGpsLibrariesLoadWhenFirstNeeded() {
    TestApp t;
    QVERIFY(t.Start());
    const QString at_start = MappedLibraries();
    QVERIFY(!at_start.isEmpty());
    QVERIFY(!at_start.contains(QStringLiteral("libQt6Multimedia")));
    QVERIFY(!at_start.contains(QStringLiteral("nimbrel-sound.so")));
    QVERIFY(!at_start.contains(QStringLiteral("libQt6SerialPort")));
    QVERIFY(!at_start.contains(QStringLiteral("nimbrel-gps-io.so")));

    CTimerAlarm& alarm = t.app().frame()->timer_alarm();
    alarm.PlayOnce("");  // the program's own alarm
    QVERIFY(alarm.last_played(kTimerCount).endsWith(QStringLiteral("alarm.wav")));
    const QString after = MappedLibraries();
    QVERIFY(after.contains(QStringLiteral("nimbrel-sound.so")));
    QVERIFY(after.contains(QStringLiteral("libQt6Multimedia")));
    QVERIFY(!after.contains(QStringLiteral("libQt6SerialPort")));

    // The GPS dialog lists the serial ports.
    const QStringList boxes = gps_test::WithGpsDialog(
        t.app().frame(), [](CGpsDialog* d) { gps_test::ClickClose(d); });
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join("; ")));
    const QString with_gps = MappedLibraries();
    QVERIFY(with_gps.contains(QStringLiteral("nimbrel-gps-io.so")));
    QVERIFY(with_gps.contains(QStringLiteral("libQt6SerialPort")));
  }
};

QTEST_MAIN(LateLibrariesTest)
#include "test_late_libraries.moc"
