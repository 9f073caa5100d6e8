// The track log and the GPS replay through the program itself: a log given with --gps-replay
// comes in through the GPS link as a receiver would, the automatic or tapped takeoff and landing
// follow its speeds, and the track file holds the fresh fixes between them. The replay's clock is
// the test's, moved a second at a time, so nothing waits on the wall clock.
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "core/base/number_text.h"
#include "core/gps/gpx_track_reader.h"
#include "gps_test_steps.h"
#include "replay_steps.h"
#include "ui/app/nimbrel_app.h"
#include "ui/base/notice_bar.h"

using namespace gps_test;
using namespace times_test;

namespace {

// One RMC of the log as the test reads it, without the program's parser: its second after the
// log's first sentence, whether it has a fix, its whole knots.
struct LogRmc {
  int second = 0;
  bool valid = false;
  int knots = 0;
};

int SecondOfDay(const QByteArray& hhmmss) {
  return hhmmss.mid(0, 2).toInt() * 3600 + hhmmss.mid(2, 2).toInt() * 60 + hhmmss.mid(4, 2).toInt();
}

std::vector<LogRmc> ReadLogRmcs(const QString& path) {
  QFile file(path);
  std::vector<LogRmc> out;
  if (!file.open(QIODevice::ReadOnly)) return out;
  int first = -1;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QList<QByteArray> f = line.split(',');
    if (f.size() < 10 || !f[0].endsWith("RMC")) continue;
    const int s = SecondOfDay(f[1]);
    if (first < 0) first = s;
    LogRmc r;
    r.second = s - first;
    r.valid = f[2] == "A";
    double knots = 0;
    if (r.valid && ParseWholeNumber(f[7].toStdString(), &knots)) r.knots = int(knots);
    out.push_back(r);
  }
  return out;
}

QString TrackName(int64_t takeoff) {
  return QDateTime::fromSecsSinceEpoch(takeoff, Qt::UTC)
             .toString(QStringLiteral("yyyy-MM-dd HHmm")) +
         QStringLiteral(".gpx");
}

QStringList TrackFiles(TestApp& t) {
  return QDir(t.data_dir() + QStringLiteral("/Tracks"))
      .entryList({QStringLiteral("*.gpx")}, QDir::Files, QDir::Name);
}

}  // namespace

class TrackLogTest : public QObject {
  Q_OBJECT

 private slots:
  // The demo flight at a takeoff speed of 40 kt: takeoff and landing where the log's speeds
  // pass 40 kt, and a track of every second between them, closed at the landing.
  void demoFlightThroughTheReplay() {
    const std::vector<LogRmc> rmcs = ReadLogRmcs(kDemoLog);
    QVERIFY(rmcs.size() > 1000);
    std::optional<int> takeoff, landing;
    for (const LogRmc& r : rmcs) {
      if (!r.valid) continue;
      if (!takeoff && r.knots > 40) takeoff = r.second;
      if (takeoff && !landing && r.knots < 40) landing = r.second;
    }
    QVERIFY(takeoff && landing);

    TestApp t;
    MakeReplayApp(t, kDemoLog, 40);
    TestClocks clocks;
    clocks.utc = At(10, 0);
    QVERIFY(StartTimesOnClocks(t, &clocks));
    t.app().gps_link().SetReplayPollMs(1);
    const QStringList problems = RestartReplayFromDialog(t);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    const int64_t utc0 = clocks.utc;
    const Replayed run = RunReplay(t, clocks);
    QVERIFY2(run.problems.isEmpty(), qPrintable(run.problems.join("; ")));
    QCOMPARE(run.seconds, rmcs.back().second + 1);
    QCOMPARE(run.takeoff_step, takeoff);
    QCOMPARE(run.landing_step, landing);

    // The end of the log is told like a receiver's loss.
    QVERIFY(t.app().frame()->notice_bar()->isVisible());
    QVERIFY(t.app().frame()->notice_bar()->text().contains(QStringLiteral("end of its log")));

    QCOMPARE(TrackFiles(t), QStringList{TrackName(utc0 + *takeoff)});
    const GpxTrackRead read = ReadGpxTrackFile(
        (t.data_dir() + QStringLiteral("/Tracks/") + TrackName(utc0 + *takeoff)).toStdString());
    QVERIFY2(read.ok, read.error.c_str());
    QCOMPARE(int(read.points.size()), *landing - *takeoff);
    // 2026-06-14 16:00:00 UTC is the log's first second.
    const int64_t log0 = QDateTime(QDate(2026, 6, 14), QTime(16, 0), Qt::UTC).toSecsSinceEpoch();
    QCOMPARE(read.points.front().utc.value_or(0), log0 + *takeoff);
    QCOMPARE(read.points.back().utc.value_or(0), log0 + *landing - 1);
    for (size_t i = 1; i < read.points.size(); ++i)
      QCOMPARE(*read.points[i].utc, *read.points[i - 1].utc + 1);
    QVERIFY(read.points.front().elevation_m && read.points.front().speed_knots);
  }

  // A made-up log without dates and with a lost fix: the pilot taps Takeoff and Landing; the
  // track holds the fresh fixes between, on the day of the program's clock, none while the fix
  // was lost.
  void madeUpLogWithTappedTimes() {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("made-up.nmea"));
    {
      QFile file(log);
      QVERIFY(file.open(QIODevice::WriteOnly));
      for (int s = 0; s < 15; ++s) {
        const QByteArray time =
            QTime(11, 59, 58).addSecs(s).toString(QStringLiteral("HHmmss")).toLatin1();
        if (s >= 5 && s <= 7) {
          file.write(WithChecksum("GPRMC," + time + ",V,,,,,,,,,,N") + "\r\n");
          continue;
        }
        file.write(WithChecksum("GPRMC," + time + ",A,4716.0000,N,12234.0000,W,080.0,180.0,,,,A") +
                   "\r\n");
        file.write(
            WithChecksum("GPGGA," + time + ",4716.0000,N,12234.0000,W,1,08,0.9,300.0,M,,M,,") +
            "\r\n");
      }
    }
    TestApp t;
    MakeReplayApp(t, log, 0);
    TestClocks clocks;
    clocks.utc = At(10, 0);
    CTimerView* view = StartTimesOnClocks(t, &clocks);
    QVERIFY(view);
    t.app().gps_link().SetReplayPollMs(1);
    const QStringList problems = RestartReplayFromDialog(t);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    const Replayed run = RunReplay(t, clocks, [&](int step) {
      CTimeValueBox* box = step == 2    ? view->value_box(kTakeoff)
                           : step == 10 ? view->value_box(kLanding)
                                        : nullptr;
      if (box) QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    });
    QVERIFY2(run.problems.isEmpty(), qPrintable(run.problems.join("; ")));
    QCOMPARE(run.takeoff_step, 2);
    QCOMPARE(run.landing_step, 10);
    const QStringList files = TrackFiles(t);
    QCOMPARE(files.size(), 1);
    const GpxTrackRead read =
        ReadGpxTrackFile((t.data_dir() + QStringLiteral("/Tracks/") + files[0]).toStdString());
    QVERIFY2(read.ok, read.error.c_str());
    // Ticks 3 and 4, then 8, 9 and 10 (5 to 7 had no fix); the log's 11:59:58 is second 0.
    const int64_t log0 =
        QDateTime(QDate(2026, 6, 14), QTime(11, 59, 58), Qt::UTC).toSecsSinceEpoch();
    std::vector<int64_t> seconds;
    for (const TrackPoint& p : read.points) seconds.push_back(p.utc.value_or(0) - log0);
    QCOMPARE(seconds, (std::vector<int64_t>{3, 4, 8, 9, 10}));
    QCOMPARE(read.points[0].elevation_m.value_or(0), 300.0);
    // Seven decimals in the file: a centimetre.
    QVERIFY(qAbs(read.points[0].latitude - (47 + 16.0 / 60)) < 1e-7);
    QVERIFY(qAbs(read.points[0].longitude + (122 + 34.0 / 60)) < 1e-7);
  }

  // A track that the program left open (it ended in flight) is closed at the next start, and
  // the pilot is told.
  void cutTrackIsClosedAtStart() {
    TestApp t;
    const QString folder = t.data_dir() + QStringLiteral("/Tracks");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/2026-06-13 2200.gpx");
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"Nimbrel\" "
          "xmlns=\"http://www.topografix.com/GPX/1/1\">\n <trk>\n  <name>x</name>\n  <trkseg>\n"
          "   <trkpt lat=\"47.0000000\" lon=\"-122.0000000\"><time>2026-06-13T22:00:00Z</time>"
          "</trkpt>\n   <trkpt lat=\"47.0010000\" lon=\"-122.0000000\"><time>2026-06-13T22:00:01Z"
          "</time></trkpt>\n   <trkpt lat=\"47.00");
    }
    QStringList texts = WhileModal(
        [&] {
          QVERIFY(t.Start());
          QApplication::processEvents();
        },
        [](QWidget* m) { PressMessageButton(m, QStringLiteral("OK")); });
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].contains(QStringLiteral("2026-06-13 2200.gpx")) &&
                 texts[0].contains(QStringLiteral("closed")),
             qPrintable(texts[0]));
    const GpxTrackRead read = ReadGpxTrackFile(path.toStdString());
    QVERIFY2(read.ok, read.error.c_str());
    QCOMPARE(int(read.points.size()), 2);
  }

  // On the real monotonic clock at 1000 times the log's pace, the demo flight (21 minutes)
  // plays through and ends.
  void realClockAtHighSpeed() {
    TestApp t;
    t.options().gps_replay = kDemoLog;
    t.options().gps_speed = 1000;
    int64_t now = At(10, 0);
    QVERIFY(StartTimes(t, &now));
    CGpsLink& link = t.app().gps_link();
    QVERIFY(WaitUntil([&] { return link.bytes_taken() > 0 || !link.running(); }, 20000));
    QVERIFY(WaitUntil([&] { return !link.running(); }, 60000));
    QVERIFY(t.app().frame()->notice_bar()->text().contains(QStringLiteral("end of its log")));
  }

  // The replay shows as the source in the GPS dialog, fitting every shape.
  void dialogShowsTheReplayInEveryShape_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }
  void dialogShowsTheReplayInEveryShape() {
    QFETCH(QSize, size);
    TestApp t(size);
    MakeReplayApp(t, kDemoLog, 40);
    TestClocks clocks;
    clocks.utc = At(10, 0);
    QVERIFY(StartTimesOnClocks(t, &clocks));
    t.app().gps_link().SetReplayPollMs(1);
    QVERIFY(RestartReplayFromDialog(t).isEmpty());
    // Into the cruise: 300 seconds of the log.
    for (int i = 0; i < 300; ++i) {
      clocks.Advance(1);
      QVERIFY(WaitUntil([&] { return t.app().gps_link().replay_fed_to_ms() >= clocks.monotonic; }));
    }
    bool seen = false;
    WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QCOMPARE(d->port_list()->currentText(), QStringLiteral("Replay: demo-flight.nmea"));
      QVERIFY(d->state_line()->text().startsWith(QStringLiteral("Fix ")));
      QVERIFY(d->info_line(CGpsDialog::kSpeed)->text().contains(QStringLiteral("110")));
      SaveShot(d, QStringLiteral("gps_dialog_replay_") + QTest::currentDataTag());
      seen = true;
      ClickClose(d);
    });
    QVERIFY(seen);
    // The replay is for this run only: the stored source is not changed.
    QSettings settings(t.settings_file(), QSettings::IniFormat);
    QVERIFY(!settings.contains(QStringLiteral("Settings/GPSSource")));
  }

  // --gps-replay and --gps-speed on the command line: a clear message for each bad one.
  void commandLineOptions() {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("a.nmea"));
    QFile file(log);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString program = QStringLiteral("nimbrel");
    QString error;
    std::optional<StartOptions> o =
        ParseStartOptions({program, QStringLiteral("--gps-replay"), log}, &error);
    QVERIFY(o);
    QCOMPARE(o->gps_replay, log);
    QCOMPARE(o->gps_speed, 1.0);
    o = ParseStartOptions({program, QStringLiteral("--gps-replay"), log,
                           QStringLiteral("--gps-speed"), QStringLiteral("2.5")},
                          &error);
    QVERIFY(o);
    QCOMPARE(o->gps_speed, 2.5);
    o = ParseStartOptions({program, QStringLiteral("--gps-replay"), log,
                           QStringLiteral("--gps-speed"), QStringLiteral("1000")},
                          &error);
    QVERIFY(o);
    for (const char* bad : {"0", "-1", "nan", "inf", "1e400", "0x10", "1001", "", "fast", "2x"}) {
      error.clear();
      o = ParseStartOptions({program, QStringLiteral("--gps-replay"), log,
                             QStringLiteral("--gps-speed"), QString::fromLatin1(bad)},
                            &error);
      QVERIFY2(!o, bad);
      QVERIFY2(
          error.startsWith(QStringLiteral("--gps-speed wants a number above 0 and at most 1000")),
          qPrintable(error));
    }
    o = ParseStartOptions({program, QStringLiteral("--gps-speed"), QStringLiteral("2")}, &error);
    QVERIFY(!o);
    QCOMPARE(error, QStringLiteral("--gps-speed goes with --gps-replay LOG"));
    o = ParseStartOptions({program, QStringLiteral("--gps-replay"), dir.filePath("missing.nmea")},
                          &error);
    QVERIFY(!o);
    QVERIFY(error.startsWith(QStringLiteral("--gps-replay: cannot read ")));
    o = ParseStartOptions({program, QStringLiteral("--gps-replay"), dir.path()}, &error);
    QVERIFY(!o);
    o = ParseStartOptions({program, QStringLiteral("--gps-replay")}, &error);
    QVERIFY(!o);
    QCOMPARE(error, QStringLiteral("--gps-replay needs a value"));
  }
};

QTEST_MAIN(TrackLogTest)
#include "test_track_log.moc"
