/*
 * Sets the clock by reading it, replacing its whole seconds and writing it back; on Windows it
 * changes nothing and returns a message saying so.
 */
#include "ui/gps/system_clock.h"

#include <cerrno>
#include <cstring>
#include <ctime>

QString SetSystemUtcSeconds(int64_t utc_seconds) {
#ifdef _WIN32
  (void)utc_seconds;
  return QStringLiteral("Setting the clock is not supported on this system");
#else
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return QString::fromLocal8Bit(strerror(errno));
  now.tv_sec = static_cast<time_t>(utc_seconds);
  if (clock_settime(CLOCK_REALTIME, &now) != 0) return QString::fromLocal8Bit(strerror(errno));
  return QString();
#endif
}
