#pragma once
// Steps of the tests that replay a receiver log through the program (--gps-replay) on the
// test's clocks, a second at a time.
#include <QComboBox>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

#include "gps_test_steps.h"

namespace gps_test {

// The made-up demo flight shipped with the program (KRNT to KTIW).
inline const QString kDemoLog = QStringLiteral(NIMBREL_DEMO_NMEA);

// Great-circle nautical miles by the spherical law of cosines (degrees, west positive): a
// reference apart from the code's haversine.
inline double MilesBetween(double lat1, double lon1, double lat2, double lon2) {
  constexpr double r = std::numbers::pi / 180;
  const double c = std::sin(lat1 * r) * std::sin(lat2 * r) +
                   std::cos(lat1 * r) * std::cos(lat2 * r) * std::cos((lon1 - lon2) * r);
  return std::acos(std::clamp(c, -1.0, 1.0)) / r * 60;
}

// What the frame's ticks saw of the replay, second by second.
struct Replayed {
  int seconds = 0;
  std::optional<int> takeoff_step, landing_step;
  QStringList problems;
};

// The replay's first second has been fed (the link was just started on the test's clocks);
// then a second at a time: the clocks move on, the reader feeds what is due, the frame ticks.
// `at_step` runs after each tick (the pilot's taps). Ends when the log has ended.
inline Replayed RunReplay(TestApp& t, TestClocks& clocks,
                   const std::function<void(int step)>& at_step = nullptr) {
  Replayed out;
  CGpsLink& link = t.app().gps_link();
  const FlightTimes& times = t.app().doc().flight_times();
  const int64_t utc0 = clocks.utc;
  for (int step = 0; step < 4000; ++step) {
    if (step > 0) clocks.Advance(1);
    if (!WaitUntil(
            [&] { return !link.running() || link.replay_fed_to_ms() >= clocks.monotonic; })) {
      out.problems << QStringLiteral("the replay did not follow the clock at step %1").arg(step);
      return out;
    }
    if (!link.running()) return out;
    t.app().frame()->OnTick();
    ++out.seconds;
    if (times.takeoff && !out.takeoff_step) out.takeoff_step = int(*times.takeoff - utc0);
    if (times.landing && !out.landing_step) out.landing_step = int(*times.landing - utc0);
    if (at_step) at_step(step);
  }
  out.problems << QStringLiteral("the replay never ended");
  return out;
}

// Opens the GPS dialog and, with the replay as the source, stops and starts it again as the
// pilot does (the start takes the test's clocks); returns what went wrong.
inline QStringList RestartReplayFromDialog(TestApp& t) {
  QStringList problems;
  CGpsLink& link = t.app().gps_link();
  const QStringList boxes = WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
    const QString expected =
        QStringLiteral("Replay: ") + QFileInfo(link.endpoint().file).fileName();
    if (d->port_list()->currentText() != expected)
      problems << QStringLiteral("source shown: ") + d->port_list()->currentText();
    if (d->start_button()->text() != QStringLiteral("Stop"))
      problems << QStringLiteral("the replay does not run at start");
    QTest::mouseClick(d->start_button(), Qt::LeftButton);
    if (link.running()) problems << QStringLiteral("Stop did not stop the replay");
    QTest::mouseClick(d->start_button(), Qt::LeftButton);
    if (!WaitUntil([&] { return link.state() == CGpsLink::State::Running; }))
      problems << QStringLiteral("the replay did not start again");
    if (link.endpoint().kind != GpsEndpoint::Kind::Replay)
      problems << QStringLiteral("Start took another source");
    ClickClose(d);
  });
  problems << boxes;
  return problems;
}

inline void MakeReplayApp(TestApp& t, const QString& log, int takeoff_speed) {
  t.options().gps_replay = log;
  t.options().gps_speed = 1;
  t.PresetSetting("TakeoffGS", takeoff_speed);
}

}  // namespace gps_test
