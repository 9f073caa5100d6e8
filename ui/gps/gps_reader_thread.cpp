#include "ui/gps/gps_reader_thread.h"

#include <QIODevice>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/base/file_io.h"
#include "core/gps/gps_fix.h"
#include "core/gps/nmea.h"
#include "ui/gps/gps_io.h"

namespace {

constexpr int kConnectWaitMs = 3000;
// Asks gpsd to stream the receiver's sentences as they come; its own JSON replies are lines that
// do not begin with "$" and are ignored by the parser.
constexpr char kGpsdWatch[] = "?WATCH={\"enable\":true,\"nmea\":true};\n";

QString ErrorText(const QString& reason) { return QStringLiteral("Error: ") + reason; }

// Opens a serial device or connects to gpsd through the connection module.
QString OpenSource(const GpsEndpoint& endpoint, std::unique_ptr<QIODevice>* out) {
  const GpsIo* io = LoadGpsIo();
  if (!io) return ErrorText(QString::fromLatin1(kGpsIoMissing));
  const QString reason =
      endpoint.kind == GpsEndpoint::Kind::Serial
          ? io->open_serial(endpoint.device, CGpsLink::kReadBufferBytes, out)
          : io->open_gpsd(endpoint.host, endpoint.port, CGpsLink::kReadBufferBytes,
                          kConnectWaitMs, kGpsdWatch, out);
  return reason.isEmpty() ? QString() : ErrorText(reason);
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
  const QString error = endpoint_.kind == GpsEndpoint::Kind::Replay
                            ? OpenReplay(endpoint_.file, &replay)
                            : OpenSource(endpoint_, &source);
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
  LoadGpsIo()->watch_loss(device, source_gone);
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
