#include "ui/gps/gps_reader_thread.h"

#include <QSerialPort>
#include <QTcpSocket>
#include <memory>
#include <string_view>

#include "core/base/monotonic_clock.h"
#include "core/gps/gps_fix.h"
#include "core/gps/nmea.h"

namespace {

constexpr int kConnectWaitMs = 3000;
// Asks gpsd to stream the receiver's sentences as they come; its own JSON replies are lines that
// do not begin with "$" and are ignored by the parser.
constexpr char kGpsdWatch[] = "?WATCH={\"enable\":true,\"nmea\":true};\n";

QString ErrorText(const QString& reason) { return QStringLiteral("Error: ") + reason; }

// Opens the serial device read-only at 4800 8-N-1 without flow control; DTR and RTS off where
// the device allows it (a pty refuses, which does not matter).
QString OpenSerial(const QString& device, std::unique_ptr<QIODevice>* out) {
  auto port = std::make_unique<QSerialPort>(device);
  port->setBaudRate(QSerialPort::Baud4800);
  port->setDataBits(QSerialPort::Data8);
  port->setParity(QSerialPort::NoParity);
  port->setStopBits(QSerialPort::OneStop);
  port->setFlowControl(QSerialPort::NoFlowControl);
  if (!port->open(QIODevice::ReadOnly)) return ErrorText(port->errorString());
  port->setDataTerminalReady(false);
  port->setRequestToSend(false);
  port->clearError();
  *out = std::move(port);
  return {};
}

QString OpenGpsd(const QString& host, quint16 port_number, std::unique_ptr<QIODevice>* out) {
  auto socket = std::make_unique<QTcpSocket>();
  socket->connectToHost(host, port_number);
  if (!socket->waitForConnected(kConnectWaitMs)) return ErrorText(socket->errorString());
  socket->write(kGpsdWatch);
  *out = std::move(socket);
  return {};
}

}  // namespace

GpsReaderThread::GpsReaderThread(const GpsEndpoint& endpoint, GpsFix& fix)
    : endpoint_(endpoint), fix_(fix), open_result_(opened_.get_future()) {}

QString GpsReaderThread::WaitForOpen() { return open_result_.get(); }

void GpsReaderThread::run() {
  std::unique_ptr<QIODevice> source;
  const QString error = endpoint_.kind == GpsEndpoint::Kind::Serial
                            ? OpenSerial(endpoint_.device, &source)
                            : OpenGpsd(endpoint_.host, endpoint_.port, &source);
  if (!error.isEmpty()) {
    opened_.set_value(error);
    return;
  }

  NmeaLineAssembler assembler;
  bool lost = false;
  const auto read_all = [&] {
    if (lost) return;
    const QByteArray bytes = source->readAll();
    for (const std::string& line :
         assembler.Feed(std::string_view(bytes.constData(), bytes.size())))
      fix_.Apply(ParseNmeaLine(line), MonotonicMs());
  };
  // The source is closed only after the event loop has ended, outside its own notification: a
  // port whose far end has gone keeps reporting errors until then, and they are ignored.
  const auto source_gone = [&] {
    if (lost) return;
    lost = true;
    exit();
  };
  QIODevice* device = source.get();
  connect(device, &QIODevice::readyRead, device, read_all);
  if (auto* port = qobject_cast<QSerialPort*>(device)) {
    connect(port, &QSerialPort::errorOccurred, port, [&](QSerialPort::SerialPortError e) {
      if (e == QSerialPort::ReadError || e == QSerialPort::ResourceError) source_gone();
    });
  } else if (auto* socket = qobject_cast<QTcpSocket*>(device)) {
    connect(socket, &QAbstractSocket::disconnected, socket, source_gone);
    connect(socket, &QAbstractSocket::errorOccurred, socket, source_gone);
  }
  opened_.set_value({});
  if (device->bytesAvailable() > 0) read_all();

  exec();

  device->disconnect();
  device->close();
  source.reset();
  if (lost) emit SourceLost();
}
