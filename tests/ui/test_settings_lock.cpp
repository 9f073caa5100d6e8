// Start-up and settings lock: a "<settings>.lock" left by a program that was killed while it
// wrote its settings does not hold up the next start; one whose holder is alive is left alone.
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "common_steps.h"
#include "ui/app/main_frame.h"
#include "ui/base/night_mode.h"
#include "ui/base/qt_settings_store.h"
#include "ui_test_support.h"

namespace {

// A process id that no process has: the highest the system gives, plus one.
qint64 DeadProcessId() {
  QFile max(QStringLiteral("/proc/sys/kernel/pid_max"));
  if (!max.open(QIODevice::ReadOnly)) return 4194304 + 1;
  return max.readAll().trimmed().toLongLong() + 1;
}

QMenu* ViewMenu(CMainFrame* frame) {
  for (QAction* a : frame->menuBar()->actions()) {
    if (a->text() == QLatin1String("View")) return a->menu();
  }
  return nullptr;
}

}  // namespace

class SettingsLockTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { SetNightMode(false); }

  // What a kill leaves: an empty lock file (killed before the holder wrote its id), or one naming
  // a process that has ended.
  void staleLockIsClearedAtStartAndTheFirstWriteGoesThrough_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("ended holder") << QByteArray::number(DeadProcessId()) +
                                         QByteArray("\nnimbrel\n\n");
  }

  void staleLockIsClearedAtStartAndTheFirstWriteGoesThrough() {
    QFETCH(QByteArray, content);
    TestApp t;
    t.PresetSetting(QStringLiteral("View"), 0);
    const QString lock = t.settings_file() + QStringLiteral(".lock");
    QVERIFY(WriteFileBytes(lock, content));
    QVERIFY(StartAnsweringOk(t));
    // Gone once the program is up, before anything was written: the first write cannot wait.
    QVERIFY(!QFileInfo::exists(lock));
    // A choice the pilot makes is stored.
    QMenu* view = ViewMenu(t.app().frame());
    QVERIFY(view);
    ClickMenuItem(view, MenuItem(view, QStringLiteral("Night mode")));
    QTRY_COMPARE(QSettings(t.settings_file(), QSettings::IniFormat)
                     .value(QStringLiteral("Settings/NightMode"))
                     .toInt(),
                 1);
    QVERIFY(!QFileInfo::exists(lock));
  }

  // The store clears such a lock as it opens, before anything is written: the first write of
  // the run does not wait for it to grow stale.
  void staleLockIsClearedWhenTheStoreOpens_data() {
    staleLockIsClearedAtStartAndTheFirstWriteGoesThrough_data();
  }

  void staleLockIsClearedWhenTheStoreOpens() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Nimbrel.ini"));
    QVERIFY(WriteFileBytes(file, QByteArray("[Settings]\nView=32881\n")));
    QVERIFY(WriteFileBytes(file + QStringLiteral(".lock"), content));
    QtSettingsStore store(file);
    QVERIFY(!QFileInfo::exists(file + QStringLiteral(".lock")));
    QCOMPARE(store.GetInt("View", 0), 32881);
    QCOMPARE(ReadFileBytes(file), QByteArray("[Settings]\nView=32881\n"));
  }

  // A value the file already holds is not written again (a start, a view switch back): the file
  // keeps its own spelling until a value really changes.
  void valueTheFileHoldsIsNotWrittenAgain() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Nimbrel.ini"));
    const QByteArray spelled("[Settings]\nView = 32881\nAirportSearch = san\n");
    QVERIFY(WriteFileBytes(file, spelled));
    {
      QtSettingsStore store(file);
      store.SetInt("View", 32881);
      store.SetString("AirportSearch", "san");
      store.Sync();
    }
    QCOMPARE(ReadFileBytes(file), spelled);
    {
      QtSettingsStore store(file);
      store.SetInt("View", 33030);
      store.SetString("AirportSearch", "san francisco");
      store.SetString("AirportSearch", "san francisco");
      store.Sync();
    }
    QSettings written(file, QSettings::IniFormat);
    QCOMPARE(written.value(QStringLiteral("Settings/View")).toInt(), 33030);
    QCOMPARE(written.value(QStringLiteral("Settings/AirportSearch")).toString(),
             QStringLiteral("san francisco"));
  }

  // Another running program that is writing the settings keeps its lock: the store opens
  // without taking it away (the program's own writes would wait for it, so the holder here is
  // this test, and nothing is written).
  void lockOfALiveHolderStays() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Nimbrel.ini"));
    QLockFile held(file + QStringLiteral(".lock"));
    QVERIFY(held.tryLock(0));
    {
      QtSettingsStore store(file);
      QCOMPARE(store.fileName(), file);
      QVERIFY(QFileInfo::exists(held.fileName()));
      qint64 pid = 0;
      QString host, application;
      QVERIFY(held.getLockInfo(&pid, &host, &application));
      QCOMPARE(pid, QCoreApplication::applicationPid());
    }
    held.unlock();
    QVERIFY(!QFileInfo::exists(held.fileName()));
  }
};

QTEST_MAIN(SettingsLockTest)
#include "test_settings_lock.moc"
