/*
 * Turns the command line into start options and owns the objects the program runs on: settings
 * store, document, GPS link and main frame. InitInstance builds them in that order because the
 * later ones are constructed on the earlier ones, and the destructor takes them down from the
 * frame backwards. Other methods answer requests from views and dialogs by passing them on to the
 * document or the frame. View switches and clock readings test frame_ first, since views can call
 * in while the frame is still being constructed.
 */
#include "ui/app/nimbrel_app.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include "core/base/app_settings.h"
#include "core/base/clock_text.h"
#include "core/base/monotonic_clock.h"
#include "core/base/number_text.h"
#include "core/base/settings_keys.h"
#include "core/times/times_display.h"
#include "ui/app/main_frame.h"
#include "ui/base/first_frame_probe.h"
#include "ui/base/message_box.h"
#include "ui/base/night_mode.h"
#include "ui/base/notice_bar.h"
#include "ui/gps/gps_link.h"

// The default speed of 1 and the limit of 1000 are plain words in this text, so a change to
// StartOptions or kMaxGpsReplaySpeed has to be repeated here by hand.
QString StartUsage() {
  return QStringLiteral(
      "Usage: nimbrel [--data-dir DIR] [--settings FILE] [--size WxH]\n"
      "               [--gps-replay LOG [--gps-speed N]] [Qt options such as -platform "
      "offscreen]\n"
      "  --data-dir DIR   the data folder (aircraft.db, waypoints.db, ...) instead of "
      "<Documents>/Harvelt/Nimbrel\n"
      "  --settings FILE  an INI settings file instead of the user's settings\n"
      "  --size WxH       the window size in logical pixels, for example 240x320\n"
      "  --screenshot FILE  save the first view as a PNG picture once shown, then end;\n"
      "                     start-up messages go to standard error\n"
      "  --gps-replay LOG   replay a GPS receiver's NMEA log through the GPS link as if the\n"
      "                     receiver were plugged in (for example the installed\n"
      "                     demo-flight.nmea)\n"
      "  --gps-speed N      with --gps-replay: N times the log's own pace (above 0, at most\n"
      "                     1000; default 1)\n"
      "  --help, -h       this text\n");
}

// Works in two passes from args[1], as args[0] is the program itself. The first looks only for the
// help options, so that a bad argument ahead of them cannot end the parse with an error. The
// second reads the options in order; a repeated one keeps its last value.
std::optional<StartOptions> ParseStartOptions(const QStringList& args, QString* error) {
  StartOptions out;
  // Kept apart from out.gps_speed, where a typed 1 looks the same as the default. The pairing with
  // --gps-replay is tested after the loop because the two options may come in either order.
  bool speed_given = false;
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--help") || args[i] == QLatin1String("-h")) {
      out.help = true;
      return out;
    }
  }
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    // Moves i onto the value it takes, so the loop's own ++i goes on to the next option. arg stays
    // bound to the option, which is why the error text names it and not the value.
    auto value = [&](QString* into) {
      if (i + 1 >= args.size()) {
        *error = QStringLiteral("%1 needs a value").arg(arg);
        return false;
      }
      *into = args[++i];
      return true;
    };
    if (arg == QLatin1String("--data-dir")) {
      if (!value(&out.data_dir)) return std::nullopt;
    } else if (arg == QLatin1String("--settings")) {
      if (!value(&out.settings_file)) return std::nullopt;
    } else if (arg == QLatin1String("--screenshot")) {
      if (!value(&out.screenshot_file)) return std::nullopt;
    } else if (arg == QLatin1String("--gps-replay")) {
      if (!value(&out.gps_replay)) return std::nullopt;
      const QFileInfo log(out.gps_replay);
      if (!log.isFile() || !log.isReadable()) {
        *error = QStringLiteral("--gps-replay: cannot read %1").arg(out.gps_replay);
        return std::nullopt;
      }
    } else if (arg == QLatin1String("--gps-speed")) {
      QString text;
      if (!value(&text)) return std::nullopt;
      speed_given = true;
      double speed = 0;
      // Written as !(speed > 0) so that a NaN is refused too, every comparison with it being
      // false. 1000 itself passes; 0 and 1001 do not.
      if (!ParseWholeNumber(text.toStdString(), &speed) || !(speed > 0) ||
          speed > kMaxGpsReplaySpeed) {
        *error = QStringLiteral("--gps-speed wants a number above 0 and at most %1, not \"%2\"")
                     .arg(kMaxGpsReplaySpeed)
                     .arg(text);
        return std::nullopt;
      }
      out.gps_speed = speed;
    } else if (arg == QLatin1String("--size")) {
      QString text;
      if (!value(&text)) return std::nullopt;
      const QStringList parts = text.split(QLatin1Char('x'));
      // Both stay 0 unless the text splits into exactly two parts, so "240" or "1x2x3" fails the
      // range check below without a test of its own. "240x320" passes; each side may be 160 to
      // 4000, both ends included.
      int32_t w = 0, h = 0;
      if (parts.size() == 2) {
        ParseWholeInt32(parts[0].toStdString(), &w);
        ParseWholeInt32(parts[1].toStdString(), &h);
      }
      if (w < 160 || h < 160 || w > 4000 || h > 4000) {
        *error = QStringLiteral("--size wants WIDTHxHEIGHT, for example 240x320");
        return std::nullopt;
      }
      out.size = QSize(w, h);
    } else {
      *error = QStringLiteral("unknown option %1").arg(arg);
      return std::nullopt;
    }
  }
  if (speed_given && out.gps_replay.isEmpty()) {
    *error = QStringLiteral("--gps-speed goes with --gps-replay LOG");
    return std::nullopt;
  }
  return out;
}

// Only keeps the options. The document does not exist until InitInstance, so doc(), settings() and
// the other accessors built on it must not be called before that.
CNimbrelApp::CNimbrelApp(StartOptions options) : options_(std::move(options)) {}

// The link goes before the document because it was constructed on the document's GpsFix. store_ is
// left to the member destruction that follows, so it outlives all three. After a failed
// InitInstance some pointers are still empty, and resetting those does nothing.
CNimbrelApp::~CNimbrelApp() {
  frame_.reset();  // views save their state while the document still exists
  gps_link_.reset();
  doc_.reset();
}

// The folders end in a slash, ready for a file name to be appended. With an existing /data/fly as
// --data-dir, the data folder is "/data/fly/" and the default airport file "/data/usa.nav", beside
// the folder and not in it.
DataPaths CNimbrelApp::ResolvePaths() const {
  DataPaths paths;
  QString data = options_.data_dir;
  if (data.isEmpty()) {
    data = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Harvelt/Nimbrel");
  }
  data = QDir::cleanPath(QDir(data).absolutePath());
  paths.data_folder = data.toStdString() + "/";
  QDir parent(data);
  parent.cdUp();
  paths.default_airport_file = parent.filePath(QStringLiteral("usa.nav")).toStdString();
  paths.program_folder = QCoreApplication::applicationDirPath().toStdString() + "/";
  paths.shared_folder =
      QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/nimbrel"))
          .toStdString() +
      "/";
  return paths;
}

// The frame receives this object as its host, so the document and link that the host hands out
// must exist first. If the document cannot be opened, neither link nor frame is made.
bool CNimbrelApp::InitInstance() {
  store_ = std::make_unique<QtSettingsStore>(options_.settings_file);
  const AppSettings settings = LoadAppSettings(*store_);
  // The look is chosen before the first window shows.
  SetNightMode(store_->GetInt(keys::kNightMode, keys::kDefaultNightMode) == 1);
  doc_ = std::make_unique<CNimbrelDoc>(*store_, settings, ResolvePaths());
  if (!doc_->OnNewDocument()) return false;
  gps_link_ = std::make_unique<CGpsLink>(doc_->gps_fix());

  frame_ = std::make_unique<CMainFrame>(*this);
  frame_->show();
  // A replayed log comes in through the link, as a receiver would.
  if (!options_.gps_replay.isEmpty()) {
    // Held in a member because gps_replay() hands out a pointer to it; it stays null without
    // --gps-replay.
    gps_replay_ = std::make_unique<GpsEndpoint>();
    gps_replay_->kind = GpsEndpoint::Kind::Replay;
    gps_replay_->file = QFileInfo(options_.gps_replay).absoluteFilePath();
    gps_replay_->speed = options_.gps_speed;
    gps_link_->Start(*gps_replay_);
  }
  // Start-up messages appear once the window is up and the event loop runs.
  QTimer::singleShot(0, frame_.get(), [this] { ShowDocumentMessages(); });
  if (!options_.screenshot_file.isEmpty()) {
    FirstFrameProbe::OnFirstFrame(frame_.get(), [this] { SaveScreenshotAndQuit(); });
  }
  return true;
}

// Sends out the pending messages itself, so that they reach standard error before the program ends
// even if the start-up timer has not fired yet.
void CNimbrelApp::SaveScreenshotAndQuit() {
  ShowDocumentMessages();
  const bool saved = frame_->grab().save(options_.screenshot_file, "PNG");
  if (!saved) {
    QTextStream(stderr) << "nimbrel: cannot write " << options_.screenshot_file << "\n";
  }
  // exit() only tells the event loop to return, so the frame is still alive here.
  QCoreApplication::exit(saved ? 0 : 1);
}

void CNimbrelApp::ShowDocumentMessages() {
  for (const UserMessage& m : doc_->TakeMessages()) {
    if (!options_.screenshot_file.isEmpty()) {
      QTextStream(stderr) << "nimbrel: " << QString::fromStdString(m.text) << "\n";
      continue;
    }
    const MessageStyle style = m.icon == UserMessage::Icon::Error ? MessageStyle::Error
                               : m.icon == UserMessage::Icon::Exclamation
                                   ? MessageStyle::Exclamation
                                   : MessageStyle::Information;
    ShowMessage(frame_.get(), QStringLiteral("Nimbrel"), QString::fromStdString(m.text), style);
  }
}

// The leading :: is needed: inside the class the plain name finds this member, which takes no
// arguments, and hides the free function. ToLocalTime below needs it for the same reason.
void CNimbrelApp::SavePreferences() { ::SavePreferences(*store_, settings()); }

std::tm CNimbrelApp::ToLocalTime(const std::tm& utc) const {
  return ::ToLocalTime(utc, doc_->settings().time_zone_offset);
}

QWidget* CNimbrelApp::main_window() { return frame_.get(); }

void CNimbrelApp::SwitchView(int command) {
  if (frame_) frame_->SwitchView(command);
}

// While the frame is being built (its views made) frame_ is not yet set: the system clocks.
int64_t CNimbrelApp::UtcNow() const { return frame_ ? frame_->UtcNow() : UtcSecondsNow(); }

int64_t CNimbrelApp::MonotonicNow() const {
  return frame_ ? frame_->MonotonicNow() : MonotonicMs();
}

QString CNimbrelApp::SetSystemUtc(int64_t utc_seconds) {
  if (!frame_) return QStringLiteral("There is no main window.");
  return frame_->SetSystemUtc(utc_seconds);
}

void CNimbrelApp::AcknowledgeGpsNotice() {
  if (frame_) frame_->notice_bar()->Acknowledge();
}

// Null until the frame exists, so callers have to test it. The alarm belongs to the frame and must
// not be kept beyond it.
CTimerAlarm* CNimbrelApp::timer_alarm() { return frame_ ? &frame_->timer_alarm() : nullptr; }

// The phase comes from the frame's counted seconds, not from a state of each view, so views that
// ask at the same count flash together.
bool CNimbrelApp::TimerFlashOn() const {
  return frame_ && TimerFlashPhase(frame_->counted_seconds());
}

// The connection is tied to receiver: Qt drops it when that object is destroyed, so refresh may
// safely use the receiver. Before the frame exists nothing is connected.
void CNimbrelApp::OnTimerStoppedItself(QObject* receiver, std::function<void()> refresh) {
  if (!frame_) return;
  QObject::connect(frame_.get(), &CMainFrame::TimerStoppedItself, receiver,
                   [refresh = std::move(refresh)](int) { refresh(); });
}
