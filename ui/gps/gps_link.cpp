#include "ui/gps/gps_link.h"

#include <algorithm>

#include "core/gps/gps_fix.h"
#include "ui/gps/gps_reader_thread.h"

namespace {

// A reader that was let go is waited for this long when the link ends (program exit); one still
// stuck in the system's open after that is left to the process's end.
constexpr unsigned long kReleasedWaitMs = 3000;

}  // namespace

CGpsLink::CGpsLink(GpsFix& fix, QObject* parent) : QObject(parent), fix_(fix) {
  open_timer_.setSingleShot(true);
}

CGpsLink::~CGpsLink() {
  Stop();
  for (const QPointer<GpsReaderThread>& reader : released_) {
    if (reader && reader->wait(kReleasedWaitMs)) delete reader.data();
  }
}

void CGpsLink::Start(const GpsEndpoint& endpoint) {
  Stop();
  lost_ = false;
  endpoint_ = endpoint;
  fix_.Clear();
  const unsigned generation = ++generation_;
  control_ = std::make_shared<GpsReaderControl>();
  control_->replay_poll_ms = replay_poll_ms_;
  reader_ =
      std::make_unique<GpsReaderThread>(endpoint, fix_, clock_ ? clock_ : MonotonicMs, control_);
  // Queued into this thread, and heard only while this run is the current one.
  connect(
      reader_.get(), &GpsReaderThread::Opened, this,
      [this, generation](const QString& error) { OnOpened(generation, error); },
      Qt::QueuedConnection);
  connect(
      reader_.get(), &GpsReaderThread::SourceLost, this,
      [this, generation] { OnSourceLost(generation); }, Qt::QueuedConnection);
  open_timer_.disconnect();
  connect(&open_timer_, &QTimer::timeout, this, [this, generation] { OnOpenTimeout(generation); });
  state_ = State::Connecting;
  open_timer_.start(open_limit_ms_);
  reader_->start(QThread::LowPriority);
}

void CGpsLink::Stop() {
  lost_ = false;
  if (!reader_) return;
  Release();
  state_ = State::Stopped;
  fix_.Clear();
}

void CGpsLink::Release() {
  open_timer_.stop();
  reader_->disconnect(this);
  bool reading = false;
  {
    std::lock_guard<std::mutex> lock(control_->mutex);
    control_->cancelled = true;
    reading = control_->reading;
  }
  if (reading || reader_->isFinished()) {
    // Its event loop answers at once; afterwards nothing of it touches the fix.
    reader_->quit();
    reader_->wait();
    reader_.reset();
  } else {
    // Still in the system's open: it ends by itself, sees that it was let go and reads nothing.
    GpsReaderThread* reader = reader_.release();
    connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    if (reader->isFinished()) reader->deleteLater();
    released_.erase(std::remove(released_.begin(), released_.end(), nullptr), released_.end());
    released_.emplace_back(reader);
  }
  control_.reset();
}

uint64_t CGpsLink::bytes_taken() const { return control_ ? control_->bytes_taken.load() : 0; }

int64_t CGpsLink::replay_fed_to_ms() const {
  return control_ ? control_->replay_fed_to_ms.load() : -1;
}

void CGpsLink::OnOpened(unsigned generation, const QString& error) {
  if (!reader_ || generation != generation_ || state_ != State::Connecting) return;
  open_timer_.stop();
  if (error.isEmpty()) {
    state_ = State::Running;
    emit Started();
    return;
  }
  reader_->wait();  // it ends right after reporting
  reader_.reset();
  control_.reset();
  state_ = State::Stopped;
  lost_ = true;
  emit StartFailed(error);
}

void CGpsLink::OnOpenTimeout(unsigned generation) {
  if (!reader_ || generation != generation_ || state_ != State::Connecting) return;
  Release();
  state_ = State::Stopped;
  lost_ = true;
  fix_.Clear();
  emit StartFailed(tr("Error: The GPS receiver did not answer within %1 s.")
                       .arg(QString::number(open_limit_ms_ / 1000.0, 'g', 3)));
}

void CGpsLink::OnSourceLost(unsigned generation) {
  if (!reader_ || generation != generation_) return;
  Stop();
  lost_ = true;
  emit Disconnected(endpoint_.kind == GpsEndpoint::Kind::Replay
                        ? tr("The GPS replay has come to the end of its log.")
                        : tr("The GPS receiver was disconnected."));
}
