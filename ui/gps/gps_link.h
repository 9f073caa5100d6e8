#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/monotonic_clock.h"

struct GpsFix;
class GpsReaderThread;
struct GpsReaderControl;

// Where the receiver's NMEA comes from: a serial device at 4800 8-N-1, gpsd's TCP service, or a
// receiver's log replayed at its own pace (times `speed`) as if the receiver were plugged in.
struct GpsEndpoint {
  enum class Kind { Serial, Gpsd, Replay };
  Kind kind = Kind::Serial;
  QString device;                              // serial: /dev/ttyUSB0, /dev/ttyACM0 ...
  QString host = QStringLiteral("localhost");  // gpsd
  quint16 port = 2947;                         // gpsd
  QString file;                                // replay: the NMEA log
  double speed = 1;                            // replay: times the log's own pace
};

// The receiver link: a reader thread (below normal priority) opens the source, assembles the
// NMEA lines and fills the fix, stamping each sentence with the monotonic clock; the user
// interface only reads the fix's atomics and never waits on the source, not even while it opens.
class CGpsLink : public QObject {
  Q_OBJECT
 public:
  enum class State { Stopped, Connecting, Running };

  // How long a source may take to open (a Bluetooth serial device, gpsd's host lookup and
  // connection) before the start counts as failed.
  static constexpr int kDefaultOpenLimitMs = 10000;

  explicit CGpsLink(GpsFix& fix, QObject* parent = nullptr);
  ~CGpsLink() override;  // stops a running link

  // Clears the fix and begins opening the source in the reader's thread; returns at once in
  // Connecting. Then Started (Running), or StartFailed with "Error: " and the reason (Stopped).
  // A running link is stopped first.
  void Start(const GpsEndpoint& endpoint);
  // Ends the reader (a reader still opening is left to end by itself, unheard) and clears the
  // fix. Does nothing when stopped. Never waits on the source.
  void Stop();
  State state() const { return state_; }
  // The source of the last Start.
  const GpsEndpoint& endpoint() const { return endpoint_; }
  // Connecting or Running: a reader exists.
  bool running() const { return state_ != State::Stopped; }
  // The link ended by itself (the source went away, or the start failed) and has been neither
  // started nor stopped since: the pilot has to hear of it.
  bool lost() const { return lost_; }

  // The clock that stamps the sentences: the frame's, so that ages compare like with like
  // (tests replace both). Taken by the next Start.
  void SetMonotonicClock(MonotonicClock clock) { clock_ = std::move(clock); }
  void SetOpenLimitMs(int ms) { open_limit_ms_ = ms; }
  // A replay looks at the clock at least this often (a test's clock, moved by hand, wants 1).
  static constexpr int kDefaultReplayPollMs = 20;
  void SetReplayPollMs(int ms) { replay_poll_ms_ = ms < 1 ? 1 : ms; }
  // Bytes the current reader has passed through the parser since Start (tests wait on it).
  uint64_t bytes_taken() const;
  // A replay: the monotonic time (of the link's clock) up to which every line due has been fed
  // into the fix; -1 before the first. Tests move their clock, then wait for this to follow.
  int64_t replay_fed_to_ms() const;

  // What the reader holds of unread input at most: the source's read buffer and one chunk in
  // hand (the line assembler adds at most one line).
  static constexpr qint64 kReadBufferBytes = 16 * 1024;
  static constexpr qint64 kReadChunkBytes = 4 * 1024;

 signals:
  void Started();
  void StartFailed(const QString& message);
  // The source went away while running (receiver unplugged, port error, gpsd closed): the link
  // has stopped and cleared the fix; `message` says so.
  void Disconnected(const QString& message);

 private:
  void OnOpened(unsigned generation, const QString& error);
  void OnSourceLost(unsigned generation);
  void OnOpenTimeout(unsigned generation);
  // Lets the current reader go: signals cut, an opening reader left to end by itself.
  void Release();

  GpsFix& fix_;
  GpsEndpoint endpoint_;
  State state_ = State::Stopped;
  bool lost_ = false;
  MonotonicClock clock_;
  int open_limit_ms_ = kDefaultOpenLimitMs;
  int replay_poll_ms_ = kDefaultReplayPollMs;
  std::unique_ptr<GpsReaderThread> reader_;  // while Connecting or Running
  std::shared_ptr<GpsReaderControl> control_;
  std::vector<QPointer<GpsReaderThread>> released_;  // readers still opening after a Stop
  QTimer open_timer_;
  unsigned generation_ = 0;  // counts the starts; tells a stale report from this run's
};
