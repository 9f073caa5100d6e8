// Every receiver log of the shared data replayed through the real link (a pty) and the frame's
// tick, as it came and with faults injected: no log may record a takeoff or landing that the
// speeds it sent do not show, and a flight at 100+ kt never lands.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>

#include "core/times/flight_times.h"
#include "gps_test_steps.h"
#include "nmea_faults.h"
#include "ui/base/notice_bar.h"

using namespace gps_test;
using namespace nmea_faults;
using namespace times_test;

namespace {

constexpr int kTakeoffSpeed = 40;
constexpr int64_t kFreshMs = 3000;  // a fix counts while younger than 3 s
constexpr uint32_t kSeed = 20260614;

QStringList LogPaths() {
  const QDir dir(qEnvironmentVariable("NIMBREL_SHARED_DATA") + QStringLiteral("/nmea"));
  QStringList paths;
  for (const QString& name : dir.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name))
    paths << dir.filePath(name);
  return paths;
}

// The reference's view of what was sent: the valid RMC speeds by the second they arrived in,
// split into lines as the link does, forgotten at each restart.
class Reference {
 public:
  void Restart() {
    pending_.clear();
    last_.reset();
    second_.clear();
  }
  void Bytes(const std::string& bytes, int64_t now_ms) {
    for (const char c : bytes) {
      if (c != '\n') {
        pending_ += c;
        continue;
      }
      if (const std::optional<double> knots = ReferenceRmcSpeed(pending_)) {
        last_ = Sent{*knots, now_ms};
        second_.push_back(*knots);
        ++valid_;
      }
      pending_.clear();
    }
  }
  // The whole knots a tick may have seen during the second now ending: the speed carried from
  // before it while still young, and every speed of the second.
  std::vector<int> Possible(const std::optional<double>& carried) const {
    std::vector<int> knots;
    if (carried) knots.push_back(int(*carried));
    for (const double k : second_) knots.push_back(int(k));
    return knots;
  }
  // What is carried into the next second (a speed under the age limit then).
  std::optional<double> Carry(int64_t next_ms) const {
    if (last_ && next_ms - last_->at_ms < kFreshMs) return last_->knots;
    return std::nullopt;
  }
  void EndSecond() { second_.clear(); }
  int valid() const { return valid_; }

 private:
  struct Sent {
    double knots;
    int64_t at_ms;
  };
  std::string pending_;
  std::optional<Sent> last_;
  std::vector<double> second_;
  int valid_ = 0;
};

struct Outcome {
  int seconds = 0;
  int restarts = 0;  // restarts and unplugs

  int valid_rmc = 0;
  bool takeoff = false;
  bool landing = false;
  QStringList problems;
};

// Drives one started program: its link on a pty receiver, its clocks by hand.
class Replayer {
 public:
  Replayer(TestApp& t, TestClocks& clocks, int takeoff_speed)
      : t_(t), clocks_(clocks), takeoff_speed_(takeoff_speed) {}

  // The Times menu's "Reset All", then, `in_flight`, a tap on Takeoff as the pilot does.
  bool NewFlight(bool in_flight) {
    ChooseFromMenu(t_.app().frame(), QStringLiteral("Times"), QStringLiteral("Reset All"));
    if (FlightTimes() != ::FlightTimes{}) return false;
    if (!in_flight) return true;
    auto* view = qobject_cast<CTimerView*>(t_.app().frame()->current_view());
    if (!view) return false;
    CTimeValueBox* box = view->value_box(kTakeoff);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    return FlightTimes().takeoff == clocks_.utc;
  }

  Outcome Run(const std::vector<ReplayStep>& steps) {
    Outcome out;
    const auto fail = [&](const QString& what) {
      if (out.problems.size() < 5) out.problems << what;
    };
    Reference reference;
    receiver_ = std::make_unique<FakeSerialReceiver>();
    if (!StartLink()) {
      fail(QStringLiteral("the link did not start"));
      return out;
    }
    const ::FlightTimes before = FlightTimes();
    std::optional<int64_t> takeoff = before.takeoff, landing = before.landing;
    std::optional<double> carried;
    uint64_t written = 0;
    for (const ReplayStep& step : steps) {
      switch (step.kind) {
        case ReplayStep::Kind::Bytes:
          if (!receiver_->Write(QByteArray::fromStdString(step.bytes))) fail("write failed");
          written += step.bytes.size();
          reference.Bytes(step.bytes, clocks_.monotonic);
          break;
        case ReplayStep::Kind::Restart:
          ++out.restarts;
          t_.app().gps_link().Stop();
          if (!StartLink()) fail(QStringLiteral("restart failed"));
          reference.Restart();
          carried.reset();
          written = 0;
          break;
        case ReplayStep::Kind::Unplug:
          ++out.restarts;
          receiver_->Unplug();
          if (!WaitUntil([&] { return !t_.app().gps_link().running(); }))
            fail(QStringLiteral("the unplug went unnoticed"));
          if (!t_.app().frame()->notice_bar()->isVisible())
            fail(QStringLiteral("no notice of the lost receiver"));
          receiver_ = std::make_unique<FakeSerialReceiver>();
          if (!StartLink()) fail(QStringLiteral("start after the unplug failed"));
          reference.Restart();
          carried.reset();
          written = 0;
          break;
        case ReplayStep::Kind::Second: {
          if (!WaitUntil([&] { return t_.app().gps_link().bytes_taken() == written; }))
            fail(QStringLiteral("the reader took %1 of %2 bytes")
                     .arg(t_.app().gps_link().bytes_taken())
                     .arg(written));
          t_.app().frame()->OnTick();
          ++out.seconds;
          const std::vector<int> seen = reference.Possible(carried);
          Check(FlightTimes().takeoff, &takeoff, seen, true, out, fail);
          Check(FlightTimes().landing, &landing, seen, false, out, fail);
          reference.EndSecond();
          clocks_.Advance(1);
          carried = reference.Carry(clocks_.monotonic);
          break;
        }
      }
    }
    t_.app().gps_link().Stop();
    receiver_.reset();
    out.valid_rmc = reference.valid();
    out.takeoff = FlightTimes().takeoff != before.takeoff;
    out.landing = FlightTimes().landing.has_value();
    return out;
  }

 private:
  ::FlightTimes& FlightTimes() { return t_.app().doc().flight_times(); }

  bool StartLink() {
    CGpsLink& link = t_.app().gps_link();
    link.Start(Serial(receiver_->path()));
    return WaitUntil([&] { return link.state() != CGpsLink::State::Connecting; }) &&
           link.state() == CGpsLink::State::Running;
  }

  // An event that appeared in this second must have been recorded now, from a speed sent: a
  // takeoff above the takeoff speed, a landing below it.
  template <typename Fail>
  void Check(const std::optional<int64_t>& event, std::optional<int64_t>* known,
             const std::vector<int>& seen, bool takeoff, const Outcome& out, const Fail& fail) {
    if (event == *known) return;
    *known = event;
    if (!event) return;
    const QString name = takeoff ? QStringLiteral("takeoff") : QStringLiteral("landing");
    if (*event != clocks_.utc) {
      fail(QStringLiteral("%1 at %2, not in the second %3").arg(name).arg(*event).arg(clocks_.utc));
      return;
    }
    bool shown = false;
    for (const int knots : seen) shown |= takeoff ? knots > takeoff_speed_ : knots < takeoff_speed_;
    if (!shown) {
      QStringList speeds;
      for (const int knots : seen) speeds << QString::number(knots);
      fail(QStringLiteral("%1 in second %2 with speeds sent [%3]")
               .arg(name)
               .arg(out.seconds)
               .arg(speeds.join(',')));
    }
  }

  TestApp& t_;
  TestClocks& clocks_;
  const int takeoff_speed_;
  std::unique_ptr<FakeSerialReceiver> receiver_;
};

// Every log's lines with the valid RMCs flown at 100 to 159 kt.
std::vector<std::string> Flown(const std::vector<std::string>& lines, uint32_t seed) {
  std::vector<std::string> flown;
  uint32_t knots = seed;
  for (const std::string& line : lines) {
    knots = knots * 1103515245u + 12345u;
    flown.push_back(FlownAt(line, 100 + (knots >> 16) % 60 + 0.4));
  }
  return flown;
}

}  // namespace

class GpsReplayTest : public QObject {
  Q_OBJECT

 private slots:
  // The logs live in the shared data beside the repository; without them (a checkout alone)
  // there is nothing to replay, as for the core's tests of the same logs.
  void initTestCase() {
    if (LogPaths().isEmpty()) QSKIP("no shared receiver logs (NIMBREL_SHARED_DATA/nmea)");
    QVERIFY2(LogPaths().size() >= 27, "shared receiver logs missing");
  }

  // The reference reading, on the sentences of the faults it stands against.
  void theReferenceReadsOnlyWholeValidRmcs() {
    const std::string good = "$GPRMC,123519,A,4807.038,N,01131.000,E,122.4,084.4,230394,003.1,W*6B";
    QCOMPARE(ReferenceRmcSpeed(good).value_or(-1), 122.4);
    QCOMPARE(ReferenceRmcSpeed(std::string(3, '\0') + good).value_or(-1), 122.4);
    for (const char* bad : {"$GPRMC,123600,A,4807.0",  // cut short
                            "$GPRMC,123519,A,4807.038,N,01131.000,E,122.4,084.4,230394,003.1,W*6A",
                            "$GPRMC,123519,A,4807.038,N,01131.000,E,122.4,084.4,230394,003.1,W",
                            "$GPRMC,123519,V,,,,,,,230394,,,N*53",  // void
                            "$PGRMC,1,2,3*00"}) {
      QVERIFY2(!ReferenceRmcSpeed(bad), bad);
    }
    // Flown at another speed: the checksum follows.
    const std::string flown = FlownAt(good + "\r\n", 150);
    QCOMPARE(flown,
             std::string("$GPRMC,123519,A,4807.038,N,01131.000,E,150.0,084.4,230394,003.1,W*") +
                 Checksum("GPRMC,123519,A,4807.038,N,01131.000,E,150.0,084.4,230394,003.1,W") +
                 "\r\n");
    QCOMPARE(ReferenceRmcSpeed(flown.substr(0, flown.size() - 2)).value_or(-1), 150.0);
  }

  // The injector gives the same steps for the same seed, and over the logs it strikes with
  // every fault: cuts, NULs, void runs, restarts and unplugs; without faults it only adds the
  // seconds.
  void theInjectorIsRepeatableAndStrikesEveryFault() {
    int restarts = 0, unplugs = 0, voids = 0, nuls = 0, seconds = 0;
    uint32_t seed = kSeed;
    for (const QString& path : LogPaths()) {
      const std::vector<std::string> lines = ReadLogLines(path.toStdString());
      ++seed;
      const std::vector<ReplayStep> steps = ReplaySteps(lines, AllFaults(), seed);
      const std::vector<ReplayStep> again = ReplaySteps(lines, AllFaults(), seed);
      QCOMPARE(steps.size(), again.size());
      for (size_t i = 0; i < steps.size(); ++i) QVERIFY(steps[i].bytes == again[i].bytes);
      for (const ReplayStep& step : steps) {
        restarts += step.kind == ReplayStep::Kind::Restart;
        unplugs += step.kind == ReplayStep::Kind::Unplug;
        seconds += step.kind == ReplayStep::Kind::Second;
        voids += int(std::count(step.bytes.begin(), step.bytes.end(), 'V') > 0 &&
                     step.bytes.find(",V,,,,,,,,,,N*") != std::string::npos);
        nuls += int(step.bytes.find('\0') != std::string::npos);
      }
      std::string plain;
      for (const ReplayStep& step : ReplaySteps(lines, {}, seed))
        if (step.kind == ReplayStep::Kind::Bytes) plain += step.bytes;
      std::string whole;
      for (const std::string& line : lines) whole += line;
      QVERIFY(plain == whole);
    }
    qInfo("%d seconds, %d restarts, %d unplugs, %d void seconds, %d steps with NULs", seconds,
          restarts, unplugs, voids, nuls);
    QVERIFY(restarts >= 10 && unplugs >= 3 && voids >= 10 && nuls >= 10);
  }

  // Each log as it came, on the ground (takeoff speed 40: none of them moves that fast) and
  // after a tapped takeoff: no takeoff anywhere, and a landing exactly where a fresh valid
  // speed below 40 arrived.
  void everyLogAsItCame() {
    QElapsedTimer took;
    took.start();
    TestApp t;
    t.PresetSetting("TakeoffGS", kTakeoffSpeed);
    TestClocks clocks;
    clocks.utc = At(10, 0);
    QVERIFY(StartTimesOnClocks(t, &clocks));
    Replayer replay(t, clocks, kTakeoffSpeed);
    int landed = 0;
    for (const QString& path : LogPaths()) {
      const std::vector<std::string> lines = ReadLogLines(path.toStdString());
      QVERIFY2(!lines.empty(), qPrintable(path));
      const QString name = QFileInfo(path).fileName();
      for (const bool in_flight : {false, true}) {
        QVERIFY(replay.NewFlight(in_flight));
        const Outcome out = replay.Run(ReplaySteps(lines, {}, 0));
        QVERIFY2(out.problems.isEmpty(), qPrintable(name + ": " + out.problems.join("; ")));
        QVERIFY2(!out.takeoff, qPrintable(name));
        // Only a log with valid fixes lands the tapped takeoff; most of them do.
        if (out.landing) QVERIFY2(in_flight && out.valid_rmc > 0, qPrintable(name));
        if (in_flight && !out.landing && out.valid_rmc > 0)
          qInfo("%s: %d RMCs the reference takes, none taken", qPrintable(name), out.valid_rmc);
        landed += out.landing ? 1 : 0;
      }
    }
    QVERIFY(landed >= 20);
    qInfo("27 logs, twice each, through the pty in %lld ms", took.elapsed());
  }

  // A log whose own speeds pass the takeoff speed records the takeoff there: bt451 drives at up
  // to 32 kt, so with 10 kt it takes off.
  void aLogThatMovesTakesOff() {
    TestApp t;
    t.PresetSetting("TakeoffGS", 10);
    TestClocks clocks;
    clocks.utc = At(10, 0);
    QVERIFY(StartTimesOnClocks(t, &clocks));
    Replayer replay(t, clocks, 10);
    const QString path =
        qEnvironmentVariable("NIMBREL_SHARED_DATA") + QStringLiteral("/nmea/bt451.log");
    QVERIFY(replay.NewFlight(false));
    const Outcome out = replay.Run(ReplaySteps(ReadLogLines(path.toStdString()), {}, 0));
    QVERIFY2(out.problems.isEmpty(), qPrintable(out.problems.join("; ")));
    QVERIFY(out.takeoff);
  }

  // Every log with faults injected (cuts, void runs, restarts, unplugs, NULs, repeats, swaps),
  // the same for every run: on the ground nothing takes off and every landing comes from a
  // fresh speed sent; flown at 100+ kt after a tapped takeoff, nothing lands.
  void everyLogWithFaults() {
    QElapsedTimer took;
    took.start();
    TestApp t;
    t.PresetSetting("TakeoffGS", kTakeoffSpeed);
    TestClocks clocks;
    clocks.utc = At(10, 0);
    QVERIFY(StartTimesOnClocks(t, &clocks));
    Replayer replay(t, clocks, kTakeoffSpeed);
    uint32_t seed = kSeed;
    int seconds = 0, restarts = 0;
    QStringList problems;
    for (const QString& path : LogPaths()) {
      const std::vector<std::string> lines = ReadLogLines(path.toStdString());
      const QString name = QFileInfo(path).fileName();
      ++seed;
      QVERIFY(replay.NewFlight(true));
      const Outcome ground = replay.Run(ReplaySteps(lines, AllFaults(), seed));
      if (!ground.problems.isEmpty()) problems << name + ": " + ground.problems.join("; ");
      if (ground.takeoff) problems << name + ": took off on the ground";

      QVERIFY(replay.NewFlight(true));
      const Outcome flight = replay.Run(ReplaySteps(Flown(lines, seed), AllFaults(), seed));
      if (!flight.problems.isEmpty()) problems << name + " flown: " + flight.problems.join("; ");
      if (flight.landing) problems << name + ": landed at 100+ kt";
      seconds += ground.seconds + flight.seconds;
      restarts += ground.restarts + flight.restarts;
    }
    qInfo("27 logs with faults, twice each (%d seconds, %d restarts), in %lld ms", seconds,
          restarts, took.elapsed());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
  }
};

QTEST_MAIN(GpsReplayTest)
#include "test_gps_replay.moc"
