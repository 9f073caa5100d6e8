// The sound libraries are loaded when the first sound plays, not at start: the program starts
// without Qt Multimedia, and the timers' alarm loads the sound module when it rings.
#include <QFile>
#include <QTest>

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

class SoundModuleTest : public QObject {
  Q_OBJECT

 private slots:
  void soundLibrariesLoadWhenTheFirstSoundPlays() {
    TestApp t;
    QVERIFY(t.Start());
    const QString at_start = MappedLibraries();
    QVERIFY(!at_start.isEmpty());
    QVERIFY(!at_start.contains(QStringLiteral("libQt6Multimedia")));
    QVERIFY(!at_start.contains(QStringLiteral("nimbrel-sound.so")));

    CTimerAlarm& alarm = t.app().frame()->timer_alarm();
    alarm.PlayOnce("");  // the program's own alarm
    QVERIFY(alarm.last_played(kTimerCount).endsWith(QStringLiteral("alarm.wav")));
    const QString after = MappedLibraries();
    QVERIFY(after.contains(QStringLiteral("nimbrel-sound.so")));
    QVERIFY(after.contains(QStringLiteral("libQt6Multimedia")));
  }
};

QTEST_MAIN(SoundModuleTest)
#include "test_sound_module.moc"
