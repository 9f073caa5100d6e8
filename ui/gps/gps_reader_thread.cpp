#include "ui/gps/gps_reader_thread.h"

#include <QSerialPort>
#include <QTcpSocket>
#include <string_view>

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
  port->setReadBufferSize(CGpsLink::kReadBufferBytes);
  if (!port->open(QIODevice::ReadOnly)) return ErrorText(port->errorString());
  port->setDataTerminalReady(false);
  port->setRequestToSend(false);
  port->clearError();
  *out = std::move(port);
  return {};
}

// The host lookup inside the wait is not bounded by it: the link's open limit bounds what the
// user waits for.
QString OpenGpsd(const QString& host, quint16 port_number, std::unique_ptr<QIODevice>* out) {
  auto socket = std::make_unique<QTcpSocket>();
  // A full buffer stops reading from the socket: TCP holds the sender back, memory stays flat.
  socket->setReadBufferSize(CGpsLink::kReadBufferBytes);
  socket->connectToHost(host, port_number);
  if (!socket->waitForConnected(kConnectWaitMs)) return ErrorText(socket->errorString());
  socket->write(kGpsdWatch);
  *out = std::move(socket);
  return {};
}

}  // namespace

GpsReaderThread::GpsReaderThread(const GpsEndpoint& endpoint, GpsFix& fix, MonotonicClock clock,
                                 std::shared_ptr<GpsReaderControl> control)
    : endpoint_(endpoint), fix_(fix), clock_(std::move(clock)), control_(std::move(control)) {}

void GpsReaderThread::run() {
  std::unique_ptr<QIODevice> source;
  const QString error = endpoint_.kind == GpsEndpoint::Kind::Serial
                            ? OpenSerial(endpoint_.device, &source)
                            : OpenGpsd(endpoint_.host, endpoint_.port, &source);
  {
    std::lock_guard<std::mutex> lock(control_->mutex);
    if (control_->cancelled) return;  // let go while opening: the source closes unheard
    if (!error.isEmpty()) {
      emit Opened(error);
      return;
    }
    control_->reading = true;
    emit Opened(QString());
  }

  NmeaLineAssembler assembler;
  bool lost = false;
  char chunk[CGpsLink::kReadChunkBytes];
  // What the source's buffer holds, a chunk at a time; the buffer refills only from the event
  // loop, so a flood never keeps the reader from its quit.
  const auto read_all = [&] {
    while (!lost) {
      const qint64 n = source->read(chunk, sizeof chunk);
      if (n <= 0) break;
      const int64_t now_ms = clock_();
      for (const std::string& line : assembler.Feed(std::string_view(chunk, size_t(n))))
        fix_.Apply(ParseNmeaLine(line), now_ms);
      control_->bytes_taken += uint64_t(n);
    }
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
  if (device->bytesAvailable() > 0) read_all();

  exec();

  device->disconnect();
  device->close();
  source.reset();
  if (lost) emit SourceLost();
}
