// Resident memory of the GPS link under a gpsd stream far faster than any receiver: a child
// process serves NMEA lines on a loopback port as fast as the socket takes them for N seconds
// (default 10); the link reads them as from gpsd. Prints the resident memory before, at its
// peak, and a few seconds after, and the bytes the reader took.
// Usage: gps_flood_bench [SECONDS]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>

#include "core/base/number_text.h"
#include "core/gps/gps_fix.h"
#include "ui/gps/gps_link.h"

namespace {

const char kLines[] =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

long ResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    int32_t kb = 0;
    if (line.startsWith("VmRSS:") &&
        ParseWholeInt32(line.mid(6).trimmed().split(' ').value(0).toStdString(), &kb)) {
      return kb;
    }
  }
  return 0;
}

// The child: one client, as many lines as it takes for `seconds`.
[[noreturn]] void Serve(int listener, int seconds) {
  const int client = accept(listener, nullptr, nullptr);
  std::string block;
  while (block.size() < (1u << 20)) block += kLines;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (client >= 0 && std::chrono::steady_clock::now() < end) {
    if (send(client, block.data(), block.size(), MSG_NOSIGNAL) <= 0) break;
  }
  if (client >= 0) close(client);
  _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  int32_t seconds = 10;
  if (argc > 1 && (!ParseWholeInt32(argv[1], &seconds) || seconds < 1 || seconds > 600)) {
    std::fprintf(stderr, "Usage: gps_flood_bench [SECONDS 1..600]\n");
    return 2;
  }
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener, 1) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("listen");
    return 1;
  }
  const pid_t child = fork();
  if (child == 0) Serve(listener, seconds);
  close(listener);

  QCoreApplication app(argc, argv);
  GpsFix fix;
  CGpsLink link(fix);
  const long before = ResidentKb();
  long peak = before;
  GpsEndpoint gpsd;
  gpsd.kind = GpsEndpoint::Kind::Gpsd;
  gpsd.host = QStringLiteral("127.0.0.1");
  gpsd.port = ntohs(address.sin_port);
  QObject::connect(&link, &CGpsLink::StartFailed, [](const QString& message) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    QCoreApplication::exit(1);
  });
  QElapsedTimer clock;
  clock.start();
  uint64_t taken_at_end = 0;
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    peak = std::max(peak, ResidentKb());
    if (!taken_at_end && (!link.running() || clock.elapsed() >= seconds * 1000)) {
      taken_at_end = link.bytes_taken();
    }
    if (clock.elapsed() >= (seconds + 3) * 1000) QCoreApplication::quit();
  });
  sampler.start(100);
  link.Start(gpsd);
  const int code = app.exec();
  const long after = ResidentKb();
  link.Stop();
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  std::printf("flood %d s: %.1f MB read (%.1f MB/s)\n", seconds, taken_at_end / 1e6,
              taken_at_end / 1e6 / seconds);
  std::printf("resident: before %.1f MB, peak %.1f MB, 3 s after %.1f MB\n", before / 1024.0,
              peak / 1024.0, after / 1024.0);
  std::printf("read bound: %lld bytes of socket buffer + %lld bytes in hand + one line\n",
              static_cast<long long>(CGpsLink::kReadBufferBytes),
              static_cast<long long>(CGpsLink::kReadChunkBytes));
  return code;
}
