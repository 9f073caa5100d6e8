#include "ui/gps/gps_reader_thread.h"

#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/base/file_io.h"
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

// Reads and schedules the log of a replay.
QString OpenReplay(const QString& path, std::vector<NmeaReplayLine>* lines) {
  const FileBytes file = ReadWholeFile(path.toStdString());
  if (!file.ok) return ErrorText(path + QStringLiteral(": ") + QString::fromStdString(file.error));
  if (file.bytes.size() > kNmeaReplayMaxBytes) {
    return ErrorText(path + QStringLiteral(": larger than 64 MB, not replayed."));
  }
  *lines = ScheduleNmeaLog(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  return {};
}

}  // namespace

GpsReaderThread::GpsReaderThread(const GpsEndpoint& endpoint, GpsFix& fix, MonotonicClock clock,
                                 std::shared_ptr<GpsReaderControl> control)
    : endpoint_(endpoint), fix_(fix), clock_(std::move(clock)), control_(std::move(control)) {}

void GpsReaderThread::run() {
  std::unique_ptr<QIODevice> source;
  std::vector<NmeaReplayLine> replay;
  const QString error = endpoint_.kind == GpsEndpoint::Kind::Serial
                            ? OpenSerial(endpoint_.device, &source)
                        : endpoint_.kind == GpsEndpoint::Kind::Gpsd
                            ? OpenGpsd(endpoint_.host, endpoint_.port, &source)
                            : OpenReplay(endpoint_.file, &replay);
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
  if (endpoint_.kind == GpsEndpoint::Kind::Replay) {
    RunReplay(replay);
    return;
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

void GpsReaderThread::RunReplay(const std::vector<NmeaReplayLine>& lines) {
  // The log's time runs `speed` times as fast as the monotonic clock from the start.
  const double speed = std::isfinite(endpoint_.speed) && endpoint_.speed > 0 ? endpoint_.speed : 1;
  const int64_t start_ms = clock_();
  size_t next = 0;
  bool ended = false;
  QTimer timer;
  timer.setSingleShot(true);
  const auto feed = [&] {
    const int64_t now_ms = clock_();
    const double log_ms = static_cast<double>(now_ms - start_ms) * speed;
    while (next < lines.size() && static_cast<double>(lines[next].due_ms) <= log_ms) {
      fix_.Apply(ParseNmeaLine(lines[next].text), now_ms);
      control_->bytes_taken += lines[next].text.size() + 1;
      ++next;
    }
    // The log ends a second after its last line, as a receiver that stopped sending.
    const double end_ms = lines.empty() ? 0 : static_cast<double>(lines.back().due_ms) + 1000;
    if (next == lines.size() && log_ms >= end_ms) {
      ended = true;
      exit();
      return;
    }
    control_->replay_fed_to_ms = now_ms;
    // Until the next line is due, but looking at the clock often.
    const double due = next < lines.size() ? static_cast<double>(lines[next].due_ms) : end_ms;
    const double wait = (due - log_ms) / speed;
    timer.start(static_cast<int>(std::clamp(wait, 1.0, double(control_->replay_poll_ms))));
  };
  connect(&timer, &QTimer::timeout, &timer, feed);
  feed();
  if (!ended) exec();
  if (ended) emit SourceLost();
}
