#pragma once
// Steps shared by the GPS tests: stand-ins for gpsd and for a serial receiver, the clocks the
// frame and the link share, and the dialog opened from the Times view's Edit menu.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

#include "times_test_steps.h"
#include "ui/gps/gps_dialog.h"
#include "ui/gps/gps_link.h"

namespace gps_test {

// Runs the event loop until `done` holds, looking again every tenth of a millisecond (thousands
// of such waits stay fast); false after `timeout_ms`.
inline bool WaitUntil(const std::function<bool()>& done, int timeout_ms = 5000) {
  const QDeadlineTimer deadline(timeout_ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QThread::usleep(100);
  }
  return true;
}

// A pseudo-terminal standing in for a serial receiver: the program opens `path`, the test writes
// the receiver's bytes into the other end. Unplug closes both ends.
class FakeSerialReceiver {
 public:
  FakeSerialReceiver() {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0)
      path_ = QString::fromLocal8Bit(name);
  }
  ~FakeSerialReceiver() { Unplug(); }
  const QString& path() const { return path_; }
  // The list shows a device under /dev without that prefix.
  QString name() const { return path_.mid(5); }
  void Send(const QByteArray& sentence) { Write(sentence + "\r\n"); }
  // Writes the bytes as they are; false when they could not all be written.
  bool Write(const QByteArray& bytes) {
    qsizetype done = 0;
    while (master_ >= 0 && done < bytes.size()) {
      const ssize_t n = write(master_, bytes.constData() + done, size_t(bytes.size() - done));
      if (n <= 0) return false;
      done += n;
    }
    return done == bytes.size();
  }
  void Unplug() {
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    master_ = slave_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  QString path_;
};

inline GpsEndpoint Serial(const QString& device) {
  GpsEndpoint e;
  e.kind = GpsEndpoint::Kind::Serial;
  e.device = device;
  return e;
}

// The clocks a test moves by hand: UTC seconds and monotonic milliseconds, the latter read by
// the reader thread too.
struct TestClocks {
  int64_t utc = 0;
  std::atomic<int64_t> monotonic{1'000'000};
  void Advance(int seconds) {
    utc += seconds;
    monotonic += 1000 * int64_t(seconds);
  }
};

// A started program in the Times view on the test's clocks: the frame's UTC and monotonic
// clocks, and the link's, which stamps the fix (the fix's ages compare the reader's stamps with
// the frame's clock, so both are replaced together; the link takes it at its next Start).
inline CTimerView* StartTimesOnClocks(TestApp& t, TestClocks* clocks) {
  CTimerView* view = times_test::StartTimes(t, &clocks->utc);
  if (!view) return nullptr;
  const MonotonicClock monotonic = [clocks] { return clocks->monotonic.load(); };
  t.app().frame()->SetMonotonicClock(monotonic);
  t.app().gps_link().SetMonotonicClock(monotonic);
  return view;
}

// A local TCP port that never answers: its queue of connections is full, so a connection to it
// waits (as a host that does not answer, or a Bluetooth device still pairing, keeps the link
// opening). Closing it ends those waits.
class SilentServer {
 public:
  SilentServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 0) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    // Fills the queue: these connections are never taken, so later ones are not answered.
    for (int& filler : fillers_) {
      filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      (void)!connect(filler, reinterpret_cast<sockaddr*>(&address), length);
    }
  }
  ~SilentServer() { Close(); }
  quint16 port() const { return port_; }
  void Close() {
    for (int& fd : fillers_) {
      if (fd >= 0) close(fd);
      fd = -1;
    }
    if (listener_ >= 0) close(listener_);
    listener_ = -1;
  }

 private:
  int listener_ = -1;
  int fillers_[2] = {-1, -1};
  quint16 port_ = 0;
};

// A local TCP server that speaks for gpsd: it takes one client and sends it NMEA lines.
class FakeGpsd {
 public:
  FakeGpsd() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection,
                     [this] { client_ = server_.nextPendingConnection(); });
  }
  quint16 port() const { return server_.serverPort(); }
  bool WaitForClient() {
    return QTest::qWaitFor([this] { return client_ != nullptr; }, 5000);
  }
  void Send(const QByteArray& sentence) {
    if (!client_) return;
    client_->write(sentence + "\r\n");
    client_->flush();
  }
  // The service goes away.
  void Drop() {
    if (client_) client_->abort();
    server_.close();
  }

 private:
  QTcpServer server_;
  QTcpSocket* client_ = nullptr;
};

// "$" + body + "*hh" with the body's checksum.
inline QByteArray WithChecksum(const QByteArray& body) {
  unsigned char sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  return "$" + body + "*" + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper();
}

// RMC at hhmmss with the ground speed in knots; 084.4 true + 3.1 W gives heading 87.
inline QByteArray Rmc(const char* hhmmss, int knots) {
  return WithChecksum(QByteArray("GPRMC,") + hhmmss + ",A,4807.038,N,01131.000,E," +
                      QByteArray::number(knots) + ".4,084.4,140626,003.1,W");
}
// GGA with 545.4 m: 1799 ft at the factor 3.3.
inline QByteArray Gga() {
  return WithChecksum("GPGGA,093015,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
}

// Settings that point the dialog at the stand-in service.
inline void PresetGpsd(TestApp& t, const FakeGpsd& gpsd) {
  t.PresetSetting("GPSSource", 1);
  t.PresetSetting("GPSDHost", "127.0.0.1");
  t.PresetSetting("GPSDPort", int(gpsd.port()));
}

// Opens Edit > GPS... in the Times view as the user does; `steps` acts on the dialog (and must
// close it). Message boxes it does not expect are answered "OK" and listed.
inline QStringList WithGpsDialog(CMainFrame* frame, const std::function<void(CGpsDialog*)>& steps) {
  QMenu* edit = times_test::BarMenu(frame, QStringLiteral("Edit"));
  if (!edit) return {QStringLiteral("no Edit menu")};
  OpenMenu(edit);
  QAction* gps = MenuItem(edit, QStringLiteral("GPS..."));
  if (!gps) return {QStringLiteral("no GPS... item")};
  return WhileModal([&] { ClickMenuItem(edit, gps); },
                    [&](QWidget* modal) {
                      if (auto* dialog = qobject_cast<CGpsDialog*>(modal)) {
                        steps(dialog);
                      } else {
                        PressMessageButton(modal, QStringLiteral("OK"));
                      }
                    });
}

// Runs `action` inside a dialog's steps, answering with "OK" the message boxes that come up
// meanwhile (the steps' own answerer waits until they end), and waits up to 5 seconds for
// `boxes` of them to come. Returns their texts.
inline QStringList Answering(const std::function<void()>& action, int boxes = 0) {
  int answered = 0;
  return WhileModal(
      [&] {
        action();
        QTest::qWaitFor([&] { return answered >= boxes; }, 5000);
      },
      [&](QWidget* m) {
        if (!qobject_cast<QMessageBox*>(m)) return;
        ++answered;
        PressMessageButton(m, QStringLiteral("OK"));
      });
}

// Clicks a button and answers the message boxes it brings up with "OK"; returns their texts.
inline QStringList ClickAnswering(QAbstractButton* button) {
  return Answering([&] { QTest::mouseClick(button, Qt::LeftButton); });
}

// The dialog's own way out on this screen: "Close", or the header button on a square screen.
// Message boxes that come up are answered "OK"; returns their texts.
inline QStringList ClickClose(CGpsDialog* dialog) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
    const QString name = b->objectName();
    if ((name == QLatin1String("closeButton") || name == QLatin1String("headerCancel")) &&
        b->isVisible()) {
      return ClickAnswering(b);
    }
  }
  return {QStringLiteral("no visible Close")};
}

}  // namespace gps_test
