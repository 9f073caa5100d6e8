#pragma once
// Steps shared by the GPS dialog tests: a stand-in gpsd service and the dialog opened from the
// Times view's Edit menu.
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "times_test_steps.h"
#include "ui/gps/gps_dialog.h"

namespace gps_test {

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
