#pragma once
#include <QSize>
#include <QString>
#include <QStringList>
#include <ctime>
#include <memory>
#include <optional>

#include "core/app/nimbrel_doc.h"
#include "ui/aircraft/aircraft_host.h"
#include "ui/base/qt_settings_store.h"
#include "ui/checklists/checklists_host.h"
#include "ui/inflight/inflight_host.h"
#include "ui/planning/planning_host.h"
#include "ui/times/times_host.h"

class CGpsLink;
class CMainFrame;
struct GpsEndpoint;

// Command-line options of the nimbrel program (Qt's own options are taken by QApplication).
struct StartOptions {
  QString data_dir;       // --data-dir DIR: the data folder instead of <Documents>/Harvelt/Nimbrel
  QString settings_file;  // --settings FILE: INI file instead of the user's settings
  QSize size;             // --size WxH: window size in logical pixels
  QString screenshot_file;  // --screenshot FILE: save the first view as PNG and end
  bool help = false;        // --help or -h: print the usage and end
  QString gps_replay;       // --gps-replay LOG: the GPS link replays this receiver log
  double gps_speed = 1;     // --gps-speed N: the replay N times as fast as the log's own pace
};

// The fastest replay --gps-speed allows.
inline constexpr double kMaxGpsReplaySpeed = 1000;

// Parses the options; on a bad option returns nullopt and sets `error`. "--help" or "-h" anywhere
// gives options with `help` set and nothing else, whatever the other arguments are.
std::optional<StartOptions> ParseStartOptions(const QStringList& args, QString* error);

// The usage text of the nimbrel program, ending in a line break.
QString StartUsage();

// The application object: the settings store, the document and the main frame. It is the host of
// every view and dialog.
class CNimbrelApp final : public TimesHost,
                          public AircraftHost,
                          public PlanningHost,
                          public InflightHost,
                          public ChecklistsHost {
 public:
  explicit CNimbrelApp(StartOptions options);
  ~CNimbrelApp();

  // Start-up: settings, "Version", the document, the frame with the stored view. False ends
  // the program.
  bool InitInstance();

  CNimbrelDoc& doc() { return *doc_; }
  CMainFrame* frame() { return frame_.get(); }
  const StartOptions& options() const { return options_; }

  // Shows the document's pending messages (caption "Nimbrel"); with --screenshot, writes them to
  // standard error instead, as no one is there to close them.
  void ShowDocumentMessages();
  // Writes the densities, preference bits and time-zone offset.
  void SavePreferences();

  // AppHost
  SettingsStore& store() override { return *store_; }
  AppSettings& settings() override { return doc_->settings(); }
  QWidget* main_window() override;
  void SwitchView(int command) override;
  int64_t UtcNow() const override;
  int64_t MonotonicNow() const override;
  std::tm ToLocalTime(const std::tm& utc) const override;
  // NavHost
  NavData& nav_data() override { return doc_->nav_data(); }
  WaypointStore& waypoints() override { return doc_->waypoints(); }
  const std::string& airport_path() const override { return doc_->airport_path(); }
  bool airport_is_sample() const override { return doc_->airport_is_sample(); }
  // GpsHost: the receiver link fills gps_fix() while running and stops with the program.
  GpsFix& gps_fix() override { return doc_->gps_fix(); }
  std::optional<int64_t> recorded_takeoff() const override { return doc_->flight_times().takeoff; }
  CGpsLink& gps_link() override { return *gps_link_; }
  QString SetSystemUtc(int64_t utc_seconds) override;
  void AcknowledgeGpsNotice() override;
  const GpsEndpoint* gps_replay() const override { return gps_replay_.get(); }
  // TimesHost
  CountTimers& timers() override { return doc_->timers(); }
  FlightTimes& flight_times() override { return doc_->flight_times(); }
  Status KeepFlightTimes() override { return doc_->KeepFlightTimes(); }
  CTimerAlarm* timer_alarm() override;
  bool TimerFlashOn() const override;
  void OnTimerStoppedItself(QObject* receiver, std::function<void()> refresh) override;
  // AircraftHost and PlanningHost
  AircraftDocument& aircraft() override { return *doc_; }
  LateralSwitches& lateral_switches() override { return doc_->lateral_switches(); }
  const DataPaths& paths() const override { return doc_->paths(); }
  // ChecklistsHost
  ChecklistStore& checklists() override { return doc_->checklists(); }
  Status SaveChecklists() override { return doc_->SaveChecklists(); }

 private:
  DataPaths ResolvePaths() const;
  // Saves the main window to options_.screenshot_file and ends the program (1 if not saved).
  void SaveScreenshotAndQuit();

  StartOptions options_;
  std::unique_ptr<QtSettingsStore> store_;
  std::unique_ptr<CNimbrelDoc> doc_;
  std::unique_ptr<CGpsLink> gps_link_;       // stopped before the document goes
  std::unique_ptr<GpsEndpoint> gps_replay_;  // with --gps-replay
  std::unique_ptr<CMainFrame> frame_;
};
