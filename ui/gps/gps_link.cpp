#include "ui/gps/gps_link.h"

#include "core/gps/gps_fix.h"
#include "ui/gps/gps_reader_thread.h"

CGpsLink::CGpsLink(GpsFix& fix, QObject* parent) : QObject(parent), fix_(fix) {}

CGpsLink::~CGpsLink() { Stop(); }

QString CGpsLink::Start(const GpsEndpoint& endpoint) {
  Stop();
  auto reader = std::make_unique<GpsReaderThread>(endpoint, fix_);
  const unsigned generation = ++generation_;
  // Queued into this thread: the reader's end is handled here, unless this run was stopped or
  // replaced meanwhile.
  connect(
      reader.get(), &GpsReaderThread::SourceLost, this,
      [this, generation] { OnSourceLost(generation); }, Qt::QueuedConnection);
  reader->start(QThread::LowPriority);
  if (!reader->isRunning() && !reader->isFinished())
    return QStringLiteral("Error: ") + tr("Unable to start the reader.");
  const QString error = reader->WaitForOpen();
  if (!error.isEmpty()) {
    reader->wait();
    return error;
  }
  reader_ = std::move(reader);
  return {};
}

void CGpsLink::Stop() {
  if (!reader_) return;
  reader_->quit();
  reader_->wait();
  reader_.reset();
  fix_.Clear();
}

void CGpsLink::OnSourceLost(unsigned generation) {
  if (!reader_ || generation != generation_) return;
  Stop();
  emit Disconnected(tr("The GPS receiver was disconnected."));
}
