#pragma once
#include <QObject>
#include <QString>
#include <memory>

struct GpsFix;
class GpsReaderThread;

// Where the receiver's NMEA comes from: a serial device at 4800 8-N-1, or gpsd's TCP service.
struct GpsEndpoint {
  enum class Kind { Serial, Gpsd };
  Kind kind = Kind::Serial;
  QString device;                              // serial: /dev/ttyUSB0, /dev/ttyACM0 ...
  QString host = QStringLiteral("localhost");  // gpsd
  quint16 port = 2947;                         // gpsd
};

// The receiver link: a reader thread (below normal priority) assembles the NMEA lines and fills
// the fix; the user interface only reads the fix's atomics and never waits on the source.
class CGpsLink : public QObject {
  Q_OBJECT
 public:
  explicit CGpsLink(GpsFix& fix, QObject* parent = nullptr);
  ~CGpsLink() override;  // stops a running link

  // Opens the source and starts the reader. On failure the link stays stopped and the result is
  // the message to show: "Error: " and the system's reason. Empty on success.
  QString Start(const GpsEndpoint& endpoint);
  // Closes the source, ends the reader and clears the fix. Does nothing when not running.
  void Stop();
  bool running() const { return reader_ != nullptr; }

 signals:
  // The source went away while running (receiver unplugged, port error, gpsd closed): the link
  // has stopped and cleared the fix; `message` says so.
  void Disconnected(const QString& message);

 private:
  void OnSourceLost(unsigned generation);

  GpsFix& fix_;
  std::unique_ptr<GpsReaderThread> reader_;  // while running
  unsigned generation_ = 0;                  // counts the starts; tells a stale end from this one
};
