#pragma once
#include <QString>
#include <QThread>
#include <future>

#include "ui/gps/gps_link.h"

struct GpsFix;

// The reader of one running link: opens the source inside its own thread, reports the outcome,
// then feeds every byte received through the line assembler and the parser into the fix until
// it is told to quit or the source goes away. Everything it creates lives and dies in the
// thread, so the user interface never waits on the source.
class GpsReaderThread : public QThread {
  Q_OBJECT
 public:
  GpsReaderThread(const GpsEndpoint& endpoint, GpsFix& fix);

  // Blocks until the source has been opened or has failed: empty, or "Error: " and the reason.
  QString WaitForOpen();

 signals:
  // Emitted from the reader's thread when the source went away (after it was closed); the
  // thread then ends.
  void SourceLost();

 protected:
  void run() override;

 private:
  const GpsEndpoint endpoint_;
  GpsFix& fix_;
  std::promise<QString> opened_;
  std::future<QString> open_result_;
};
