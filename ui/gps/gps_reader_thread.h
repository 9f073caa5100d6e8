#pragma once
#include <QString>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/base/monotonic_clock.h"
#include "core/gps/nmea_replay.h"
#include "ui/gps/gps_link.h"

struct GpsFix;

// Shared by the link and one reader: the link's Stop and the reader's step from opening to
// reading exclude each other, so a stopped reader never touches the fix.
struct GpsReaderControl {
  std::mutex mutex;
  bool cancelled = false;  // the link let the reader go
  bool reading = false;    // the source is open and the reader fills the fix
  std::atomic<uint64_t> bytes_taken{0};
  std::atomic<int64_t> replay_fed_to_ms{-1};            // CGpsLink::replay_fed_to_ms
  int replay_poll_ms = CGpsLink::kDefaultReplayPollMs;  // set before the reader starts
};

// The reader of one running link: opens the source inside its own thread, reports the outcome,
// then feeds the bytes received, a bounded chunk at a time, through the line assembler and the
// parser into the fix until it is told to quit or the source goes away. A replay feeds the log's
// lines when they are due by the monotonic clock, and goes away at the log's end. Everything it
// creates lives and dies in the thread.
class GpsReaderThread : public QThread {
  Q_OBJECT
 public:
  GpsReaderThread(const GpsEndpoint& endpoint, GpsFix& fix, MonotonicClock clock,
                  std::shared_ptr<GpsReaderControl> control);

 signals:
  // From the reader's thread: the source opened (empty) or failed ("Error: " and the reason).
  // Not sent by a reader that was let go.
  void Opened(const QString& error);
  // The source went away while reading (after it was closed); the thread then ends.
  void SourceLost();

 protected:
  void run() override;

 private:
  // The replay's loop, after its log has been read and scheduled.
  void RunReplay(const std::vector<NmeaReplayLine>& lines);

  const GpsEndpoint endpoint_;
  GpsFix& fix_;
  const MonotonicClock clock_;
  const std::shared_ptr<GpsReaderControl> control_;
};
