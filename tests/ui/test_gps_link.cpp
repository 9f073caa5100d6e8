#include <poll.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>

#include "core/base/number_text.h"
#include "core/base/settings_keys.h"
#include "core/base/settings_store.h"
#include "core/gps/gps_fix.h"
#include "gps_test_steps.h"
#include "ui/gps/gps_link.h"
#include "ui/gps/gps_ports.h"

Q_DECLARE_METATYPE(GpsEndpoint)

using gps_test::Serial;
using gps_test::SilentServer;
using gps_test::WaitUntil;

namespace {

const QByteArray kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";
const QByteArray kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
const QString kDisconnected = QStringLiteral("The GPS receiver was disconnected.");

// A pty pair from socat standing in for a receiver: the link reads `reader`; the test writes
// into `writer`. With `link_a`, the reader end is also reachable through that symbolic link.
class PtyPair {
 public:
  ~PtyPair() { Close(); }

  bool Open(const QString& link_a = {}) {
    QString a = QStringLiteral("pty,raw,echo=0");
    if (!link_a.isEmpty()) a += QStringLiteral(",link=") + link_a;
    socat_.setProgram(QStringLiteral("socat"));
    socat_.setArguments({"-d", "-d", a, "pty,raw,echo=0"});
    socat_.setReadChannel(QProcess::StandardError);
    socat_.start();
    if (!socat_.waitForStarted(5000)) return false;
    // socat names both ptys, then says it is ready.
    QByteArray log;
    while (!log.contains("starting data transfer loop")) {
      if (!socat_.waitForReadyRead(5000)) return false;
      log += socat_.readAllStandardError();
    }
    const QRegularExpression pty(QStringLiteral("PTY is (\\S+)"));
    auto it = pty.globalMatch(QString::fromUtf8(log));
    if (!it.hasNext()) return false;
    reader = it.next().captured(1);
    if (!it.hasNext()) return false;
    writer_path_ = it.next().captured(1);
    writer_.setFileName(writer_path_);
    return writer_.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }

  bool Write(const QByteArray& bytes) { return writer_.write(bytes) == bytes.size(); }

  // The far end goes away, as when the receiver is unplugged.
  void Close() {
    writer_.close();
    if (socat_.state() != QProcess::NotRunning) {
      socat_.kill();
      socat_.waitForFinished(5000);
    }
  }

  QString reader;

 private:
  QProcess socat_;
  QString writer_path_;
  QFile writer_;
};

GpsEndpoint Gpsd(const QString& host, quint16 port) {
  GpsEndpoint e;
  e.kind = GpsEndpoint::Kind::Gpsd;
  e.host = host;
  e.port = port;
  return e;
}

bool FixIsClear(const GpsFix& f) {
  return f.time == 0 && f.ground_speed == 0 && f.heading == 0 && f.altitude == 0 &&
         f.latitude_raw == 0 && f.longitude_raw == 0 && f.latitude == 0 && f.longitude == 0 &&
         f.rmc_count == 0 && f.rmc_at_ms == 0 && f.void_at_ms == 0;
}

// Starts the link and waits for its report: "" when it runs, else the message it failed with.
QString StartAndWait(CGpsLink& link, const GpsEndpoint& endpoint) {
  QSignalSpy started(&link, &CGpsLink::Started);
  QSignalSpy failed(&link, &CGpsLink::StartFailed);
  link.Start(endpoint);
  if (!WaitUntil([&] { return started.count() + failed.count() > 0; }, 10000))
    return QStringLiteral("no report");
  return failed.isEmpty() ? QString() : failed.at(0).at(0).toString();
}

// A port number no one listens on: one the system just gave out and took back.
quint16 RefusedPort() {
  QTcpServer server;
  if (!server.listen(QHostAddress::LocalHost, 0)) return 0;
  const quint16 port = server.serverPort();
  server.close();
  return port;
}

// The process's resident memory now, in kB (VmRSS).
qint64 ResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    int32_t kb = 0;
    const QByteArray number = line.mid(6).trimmed().split(' ').value(0);
    if (line.startsWith("VmRSS:") && ParseWholeInt32(number.toStdString(), &kb)) return kb;
  }
  return 0;
}

const GpsPortEntry* FindDevice(const std::vector<GpsPortEntry>& ports, const QString& device) {
  for (const GpsPortEntry& p : ports)
    if (p.device == device) return &p;
  return nullptr;
}

}  // namespace

class GpsLinkTest : public QObject {
  Q_OBJECT

 private slots:
  // The example sentences written at the far end of a pty give the fix: RMC time, speed,
  // heading (84.4 + 3.1 west = 87.5, truncated 87), raw position; GGA 545.4 m x 3.3 = 1799.82
  // ft, truncated 1799. Unplugging ends the link with a message and a clear fix; plugging back
  // lets it start again.
  void SerialEndToEndAndUnplug() {
    GpsFix fix;
    CGpsLink link(fix);
    QSignalSpy lost(&link, &CGpsLink::Disconnected);
    PtyPair pty;
    QVERIFY(pty.Open());
    QCOMPARE(StartAndWait(link, Serial(pty.reader)), QString());
    QVERIFY(link.running());
    QVERIFY(pty.Write(kRmc + kGga));
    QTRY_COMPARE(fix.altitude.load(), 1799);
    QTRY_COMPARE(fix.time.load(), 123519u);
    QCOMPARE(fix.ground_speed.load(), 22u);
    QCOMPARE(fix.heading.load(), 87u);
    QCOMPARE(fix.latitude_raw.load(), 4807.038);
    QCOMPARE(fix.longitude_raw.load(), 1131.0);

    pty.Close();
    QTRY_COMPARE(lost.count(), 1);
    QCOMPARE(lost.at(0).at(0).toString(), kDisconnected);
    QVERIFY(!link.running());
    QVERIFY(FixIsClear(fix));

    PtyPair again;
    QVERIFY(again.Open());
    QCOMPARE(StartAndWait(link, Serial(again.reader)), QString());
    QVERIFY(link.running());
    QVERIFY(again.Write(kGga));
    QTRY_COMPARE(fix.altitude.load(), 1799);
    link.Stop();
    QCOMPARE(lost.count(), 1);  // a stop is not a disconnection
  }

  // Bytes arrive in pieces cut anywhere (inside a field, the checksum, between CR and LF); a
  // sentence with a wrong checksum or none and gpsd-style noise change nothing; another talker
  // counts.
  void SerialBytesSplitAnywhere() {
    GpsFix fix;
    CGpsLink link(fix);
    PtyPair pty;
    QVERIFY(pty.Open());
    QCOMPARE(StartAndWait(link, Serial(pty.reader)), QString());
    const QByteArray stream =
        "garbage without end of line" + QByteArray("\n") + kRmc +
        // Wrong checksum (6B): dropped, so the speed 99 must not appear.
        "$GPRMC,101010,A,4807.038,N,01131.000,E,099.0,084.4,230394,003.1,W*6B\r\n" + kGga +
        // Without a checksum (a line cut short looks so): refused, so 999 m must not appear.
        "$GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,999.0,M,46.9,M,,\r\n"
        // GN talker: 100 m x 3.3 = 330 ft, the last word.
        "$GNGGA,123520,4807.038,N,01131.000,E,1,08,0.9,100.0,M,46.9,M,,*52\r\n";
    const int cuts[] = {1, 3, 7, 2, 11, 5, 13, 1, 17, 4};
    int at = 0;
    for (int i = 0; at < stream.size(); ++i) {
      const int n = cuts[i % std::size(cuts)];
      QVERIFY(pty.Write(stream.mid(at, n)));
      at += n;
      QTest::qWait(1);  // lets the pieces reach the reader one by one
    }
    QTRY_COMPARE(fix.altitude.load(), 330);
    QCOMPARE(fix.time.load(), 123519u);
    QCOMPARE(fix.ground_speed.load(), 22u);
    QCOMPARE(fix.heading.load(), 87u);
  }

  // gpsd: the link asks for the NMEA stream, ignores gpsd's JSON lines, reads the sentences, and
  // ends with a message when gpsd closes the connection.
  void GpsdStreamAndClose() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    GpsFix fix;
    CGpsLink link(fix);
    QSignalSpy lost(&link, &CGpsLink::Disconnected);
    QCOMPARE(StartAndWait(link, Gpsd(QStringLiteral("127.0.0.1"), server.serverPort())), QString());
    QVERIFY(link.running());
    QTRY_VERIFY(server.hasPendingConnections());
    std::unique_ptr<QTcpSocket> gpsd(server.nextPendingConnection());
    QTRY_VERIFY(gpsd->canReadLine());
    QCOMPARE(gpsd->readLine(), QByteArray("?WATCH={\"enable\":true,\"nmea\":true};\n"));

    gpsd->write(
        "{\"class\":\"VERSION\",\"release\":\"3.22\",\"proto_major\":3,\"proto_minor\":14}\r\n" +
        kRmc + "{\"class\":\"WATCH\",\"enable\":true,\"nmea\":true}\r\n" + kGga);
    QTRY_COMPARE(fix.altitude.load(), 1799);
    QCOMPARE(fix.time.load(), 123519u);
    QCOMPARE(fix.heading.load(), 87u);

    gpsd->close();
    QTRY_COMPARE(lost.count(), 1);
    QCOMPARE(lost.at(0).at(0).toString(), kDisconnected);
    QVERIFY(!link.running());
    QVERIFY(FixIsClear(fix));
  }

  // A source that cannot be opened: "Error: " and the system's reason, reported after Start has
  // returned; the link is stopped and counts as lost.
  void StartFailures_data() {
    QTest::addColumn<GpsEndpoint>("endpoint");
    QTest::addColumn<QString>("expected");  // whole message, or empty: any reason after "Error: "
    QTest::newRow("no such device") << Serial(QStringLiteral("/dev/nimbrel-no-such-receiver"))
                                    << QStringLiteral("Error: No such file or directory");
    QTest::newRow("not a device") << Serial(QStringLiteral("/proc/version")) << QString();
    QTest::newRow("gpsd refused") << Gpsd(QStringLiteral("127.0.0.1"), RefusedPort())
                                  << QStringLiteral("Error: Connection refused");
  }
  void StartFailures() {
    QFETCH(GpsEndpoint, endpoint);
    QFETCH(QString, expected);
    GpsFix fix;
    CGpsLink link(fix);
    const QString message = StartAndWait(link, endpoint);
    if (expected.isEmpty()) {
      QVERIFY2(message.startsWith(QStringLiteral("Error: ")) && message.size() > 8,
               qPrintable(message));
    } else {
      QCOMPARE(message, expected);
    }
    QVERIFY(!link.running());
    QVERIFY(link.lost());
  }

  // Stop and Start over and over on the same receiver; each run reads, each stop clears; a
  // Start while running replaces the run; the link's destruction ends a running reader.
  void StopStartRepeatedly() {
    PtyPair pty;
    QVERIFY(pty.Open());
    GpsFix fix;
    {
      CGpsLink link(fix);
      QSignalSpy lost(&link, &CGpsLink::Disconnected);
      for (int i = 0; i <= 21; ++i) {
        QCOMPARE(StartAndWait(link, Serial(pty.reader)), QString());
        QVERIFY(pty.Write(kGga));
        QTRY_COMPARE(fix.altitude.load(), 1799);
        if (i % 3 == 0) continue;  // the next Start replaces this run
        link.Stop();
        QVERIFY(!link.running());
        QVERIFY(FixIsClear(fix));
        link.Stop();  // twice is harmless
      }
      QVERIFY(link.running());
      QCOMPARE(lost.count(), 0);
    }  // destroyed while running
    QVERIFY(FixIsClear(fix));
    // The receiver is free for another link.
    CGpsLink next(fix);
    QCOMPARE(StartAndWait(next, Serial(pty.reader)), QString());
    QVERIFY(pty.Write(kRmc));
    QTRY_COMPARE(fix.time.load(), 123519u);
  }

  // Start never waits for the source: against a gpsd address that does not answer it returns
  // at once, connecting; Stop then returns at once too, and the abandoned attempt never reports.
  // A start after it runs as usual.
  void StartAndStopNeverWaitForTheSource() {
    SilentServer silent;
    QVERIFY(silent.port() != 0);
    GpsFix fix;
    CGpsLink link(fix);
    QSignalSpy started(&link, &CGpsLink::Started);
    QSignalSpy failed(&link, &CGpsLink::StartFailed);
    link.Start(Gpsd(QStringLiteral("127.0.0.1"), silent.port()));
    QCOMPARE(link.state(), CGpsLink::State::Connecting);
    QVERIFY(link.running());
    QCoreApplication::processEvents();
    QCOMPARE(started.count() + failed.count(), 0);
    link.Stop();
    QCOMPARE(link.state(), CGpsLink::State::Stopped);
    QVERIFY(!link.lost());  // stopped by the pilot
    silent.Close();         // the abandoned attempt ends now, unheard

    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    link.Start(Gpsd(QStringLiteral("127.0.0.1"), server.serverPort()));
    QVERIFY(WaitUntil([&] { return started.count() == 1; }));
    QCOMPARE(link.state(), CGpsLink::State::Running);
    QVERIFY(WaitUntil([&] { return server.hasPendingConnections(); }));
    std::unique_ptr<QTcpSocket> gpsd(server.nextPendingConnection());
    gpsd->write(kRmc);
    QVERIFY(WaitUntil([&] { return fix.time == 123519u; }));
    QCOMPARE(failed.count(), 0);
  }

  // An open that takes longer than the limit fails with a message; the link is stopped.
  void AnOpenOverTheLimitFails() {
    SilentServer silent;
    GpsFix fix;
    CGpsLink link(fix);
    link.SetOpenLimitMs(200);
    QCOMPARE(StartAndWait(link, Gpsd(QStringLiteral("127.0.0.1"), silent.port())),
             QStringLiteral("Error: The GPS receiver did not answer within 0.2 s."));
    QCOMPARE(link.state(), CGpsLink::State::Stopped);
    QVERIFY(link.lost());
    silent.Close();  // the abandoned attempt ends sooner
  }

  // The reader stamps each valid RMC with the link's clock and counts them; Stop and Start clear
  // the fix with its stamps, so a restarted link has no fix until a new RMC comes.
  void StampsComeFromTheLinksClockAndStartsClearThem() {
    std::atomic<int64_t> now{5'000'000};
    GpsFix fix;
    CGpsLink link(fix);
    link.SetMonotonicClock([&now] { return now.load(); });
    PtyPair pty;
    QVERIFY(pty.Open());
    QCOMPARE(StartAndWait(link, Serial(pty.reader)), QString());
    QVERIFY(pty.Write(kRmc));
    QTRY_COMPARE(fix.rmc_count.load(), 1u);
    QCOMPARE(fix.rmc_at_ms.load(), 5'000'000);
    now += 1500;
    QVERIFY(pty.Write(kRmc));
    QTRY_COMPARE(fix.rmc_count.load(), 2u);
    QCOMPARE(fix.rmc_at_ms.load(), 5'001'500);

    QCOMPARE(StartAndWait(link, Serial(pty.reader)), QString());  // a restart
    QVERIFY(FixIsClear(fix));
    QVERIFY(pty.Write(kRmc));
    QTRY_COMPARE(fix.rmc_count.load(), 1u);
    link.Stop();
    QVERIFY(FixIsClear(fix));
  }

  // A gpsd stream far faster than the reader: the socket's buffer is bounded, so the program's
  // memory stays flat (within 4 MB, while 64 MB go through; an unbounded buffer took the whole
  // of the system's socket buffer, and a copy of it, 9 to 10 MB here) and every byte is read.
  void AFloodOfGpsdKeepsMemoryBounded() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    GpsFix fix;
    CGpsLink link(fix);
    QCOMPARE(StartAndWait(link, Gpsd(QStringLiteral("127.0.0.1"), server.serverPort())), QString());
    QVERIFY(WaitUntil([&] { return server.hasPendingConnections(); }));
    std::unique_ptr<QTcpSocket> gpsd(server.nextPendingConnection());
    QByteArray block;
    while (block.size() < 64 * 1024) block += kRmc + kGga;
    constexpr qint64 kTotal = 64ll * 1024 * 1024;
    const qint64 blocks = kTotal / block.size();
    const int fd = dup(int(gpsd->socketDescriptor()));
    QVERIFY(fd >= 0);
    const qint64 before = ResidentKb();
    std::atomic<bool> sent{false};
    std::thread flood([&] {
      for (qint64 i = 0; i < blocks; ++i) {
        qsizetype at = 0;
        while (at < block.size()) {
          const ssize_t n =
              send(fd, block.constData() + at, size_t(block.size() - at), MSG_NOSIGNAL);
          if (n > 0) {
            at += n;
            continue;
          }
          // The socket is Qt's, not blocking: wait until the reader makes room.
          pollfd room{fd, POLLOUT, 0};
          if (errno != EAGAIN || poll(&room, 1, 10000) <= 0) return;
        }
      }
      sent = true;
    });
    qint64 peak = before;
    const bool all = WaitUntil(
        [&] {
          peak = std::max(peak, ResidentKb());
          return sent && link.bytes_taken() == uint64_t(blocks * block.size());
        },
        60000);
    flood.join();
    close(fd);
    QVERIFY2(all, qPrintable(QStringLiteral("%1 of %2 bytes read")
                                 .arg(link.bytes_taken())
                                 .arg(blocks * block.size())));
    qInfo("resident before %lld kB, peak %lld kB over %lld MB", before, peak, kTotal >> 20);
    QVERIFY2(peak - before < 4 * 1024, qPrintable(QString::number(peak - before)));
    QCOMPARE(fix.time.load(), 123519u);
  }

  // A receiver lost while the user stops the link: the stop wins, no message comes later.
  void UnplugRacingStopGivesNoMessage() {
    GpsFix fix;
    CGpsLink link(fix);
    QSignalSpy lost(&link, &CGpsLink::Disconnected);
    PtyPair pty;
    QVERIFY(pty.Open());
    QCOMPARE(StartAndWait(link, Serial(pty.reader)), QString());
    pty.Close();
    link.Stop();
    PtyPair again;
    QVERIFY(again.Open());
    QCOMPARE(StartAndWait(link, Serial(again.reader)), QString());
    QVERIFY(again.Write(kGga));
    QTRY_COMPARE(fix.altitude.load(), 1799);
    QVERIFY(link.running());
    QCOMPARE(lost.count(), 0);
  }

  // A device named in "GPSDevices" is offered with a number that stays the same on every call
  // and when it disappears and comes back.
  void EnumerationKeepsNumbers() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString gps = dir.filePath(QStringLiteral("gps0"));
    const QString other = dir.filePath(QStringLiteral("gps1"));
    MemorySettingsStore store;
    store.SetString(keys::kGPSDevices, (other + ";" + gps + ";/dev/nimbrel-absent").toStdString());

    auto pty = std::make_unique<PtyPair>();
    QVERIFY(pty->Open(gps));
    const auto first = EnumerateGpsPorts(store);
    const GpsPortEntry* entry = FindDevice(first, gps);
    QVERIFY(entry);
    QVERIFY(entry->number >= 1);
    QVERIFY(!entry->name.isEmpty());
    QVERIFY(!FindDevice(first, other));
    QVERIFY(!FindDevice(first, QStringLiteral("/dev/nimbrel-absent")));
    const int number = entry->number;
    QCOMPARE(FindDevice(EnumerateGpsPorts(store), gps)->number, number);

    pty.reset();
    QVERIFY(!FindDevice(EnumerateGpsPorts(store), gps));
    // Another device appears meanwhile; it gets a number of its own.
    PtyPair other_pty;
    QVERIFY(other_pty.Open(other));
    const auto with_other = EnumerateGpsPorts(store);
    QVERIFY(FindDevice(with_other, other));
    QVERIFY(FindDevice(with_other, other)->number != number);

    pty = std::make_unique<PtyPair>();
    QVERIFY(pty->Open(gps));
    const auto back = EnumerateGpsPorts(store);
    QVERIFY(FindDevice(back, gps));
    QCOMPARE(FindDevice(back, gps)->number, number);
    for (size_t i = 0; i < back.size(); ++i)
      for (size_t j = i + 1; j < back.size(); ++j) QVERIFY(back[i].number != back[j].number);
  }
};

QTEST_GUILESS_MAIN(GpsLinkTest)
#include "test_gps_link.moc"
