#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/base/settings_keys.h"
#include "core/base/settings_store.h"
#include "core/gps/gps_fix.h"
#include "ui/gps/gps_link.h"
#include "ui/gps/gps_ports.h"

Q_DECLARE_METATYPE(GpsEndpoint)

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

GpsEndpoint Serial(const QString& device) {
  GpsEndpoint e;
  e.kind = GpsEndpoint::Kind::Serial;
  e.device = device;
  return e;
}

GpsEndpoint Gpsd(const QString& host, quint16 port) {
  GpsEndpoint e;
  e.kind = GpsEndpoint::Kind::Gpsd;
  e.host = host;
  e.port = port;
  return e;
}

bool FixIsClear(const GpsFix& f) {
  return f.time == 0 && f.ground_speed == 0 && f.heading == 0 && f.altitude == 0 &&
         f.latitude_raw == 0 && f.longitude_raw == 0 && f.latitude == 0 && f.longitude == 0;
}

// A port number no one listens on: one the system just gave out and took back.
quint16 RefusedPort() {
  QTcpServer server;
  if (!server.listen(QHostAddress::LocalHost, 0)) return 0;
  const quint16 port = server.serverPort();
  server.close();
  return port;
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
    QCOMPARE(link.Start(Serial(pty.reader)), QString());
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
    QCOMPARE(link.Start(Serial(again.reader)), QString());
    QVERIFY(link.running());
    QVERIFY(again.Write(kGga));
    QTRY_COMPARE(fix.altitude.load(), 1799);
    link.Stop();
    QCOMPARE(lost.count(), 1);  // a stop is not a disconnection
  }

  // Bytes arrive in pieces cut anywhere (inside a field, the checksum, between CR and LF); a
  // sentence with a wrong checksum and gpsd-style noise change nothing; another talker counts.
  void SerialBytesSplitAnywhere() {
    GpsFix fix;
    CGpsLink link(fix);
    PtyPair pty;
    QVERIFY(pty.Open());
    QCOMPARE(link.Start(Serial(pty.reader)), QString());
    const QByteArray stream =
        "garbage without end of line" + QByteArray("\n") + kRmc +
        // Wrong checksum (6B): dropped, so the speed 99 must not appear.
        "$GPRMC,101010,A,4807.038,N,01131.000,E,099.0,084.4,230394,003.1,W*6B\r\n" + kGga +
        // GN talker without a checksum: 100 m x 3.3 = 330 ft, the last word.
        "$GNGGA,123520,4807.038,N,01131.000,E,1,08,0.9,100.0,M,46.9,M,,\r\n";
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
    QCOMPARE(link.Start(Gpsd(QStringLiteral("127.0.0.1"), server.serverPort())), QString());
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

  // A source that cannot be opened: "Error: " and the system's reason, the link stays stopped
  // and the fix as it was.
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
    fix.time = 101010;
    CGpsLink link(fix);
    const QString message = link.Start(endpoint);
    if (expected.isEmpty()) {
      QVERIFY2(message.startsWith(QStringLiteral("Error: ")) && message.size() > 8,
               qPrintable(message));
    } else {
      QCOMPARE(message, expected);
    }
    QVERIFY(!link.running());
    QCOMPARE(fix.time.load(), 101010u);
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
        QCOMPARE(link.Start(Serial(pty.reader)), QString());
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
    QCOMPARE(next.Start(Serial(pty.reader)), QString());
    QVERIFY(pty.Write(kRmc));
    QTRY_COMPARE(fix.time.load(), 123519u);
  }

  // A receiver lost while the user stops the link: the stop wins, no message comes later.
  void UnplugRacingStopGivesNoMessage() {
    GpsFix fix;
    CGpsLink link(fix);
    QSignalSpy lost(&link, &CGpsLink::Disconnected);
    PtyPair pty;
    QVERIFY(pty.Open());
    QCOMPARE(link.Start(Serial(pty.reader)), QString());
    pty.Close();
    link.Stop();
    PtyPair again;
    QVERIFY(again.Open());
    QCOMPARE(link.Start(Serial(again.reader)), QString());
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
