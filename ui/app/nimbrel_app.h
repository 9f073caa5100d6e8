#pragma once
#include <QSize>
#include <QString>
#include <QStringList>
#include <ctime>
#include <memory>
#include <optional>

#include "core/app/nimbrel_doc.h"
#include "ui/base/qt_settings_store.h"

class CGpsLink;
class CMainFrame;

// Command-line options of the nimbrel program (Qt's own options are taken by QApplication).
struct StartOptions {
  QString data_dir;       // --data-dir DIR: the data folder instead of <Documents>/Harvelt/Nimbrel
  QString settings_file;  // --settings FILE: INI file instead of the user's settings
  QSize size;             // --size WxH: window size in logical pixels
  QString screenshot_file;  // --screenshot FILE: save the first view as PNG and end
  bool help = false;        // --help or -h: print the usage and end
};

// Parses the options; on a bad option returns nullopt and sets `error`. "--help" or "-h" anywhere
// gives options with `help` set and nothing else, whatever the other arguments are.
std::optional<StartOptions> ParseStartOptions(const QStringList& args, QString* error);

// The usage text of the nimbrel program, ending in a line break.
QString StartUsage();

// The application object: the settings store, the document and the main frame.
class CNimbrelApp {
 public:
  explicit CNimbrelApp(StartOptions options);
  ~CNimbrelApp();

  // Start-up: settings, "Version", the document, the frame with the stored view. False ends
  // the program.
  bool InitInstance();

  CNimbrelDoc& doc() { return *doc_; }
  SettingsStore& store() { return *store_; }
  AppSettings& settings() { return doc_->settings(); }
  CMainFrame* frame() { return frame_.get(); }
  // The GPS receiver link; it fills doc().gps_fix() while running and stops with the program.
  CGpsLink& gps_link() { return *gps_link_; }
  const StartOptions& options() const { return options_; }

  // Shows the document's pending messages (caption "Nimbrel"); with --screenshot, writes them to
  // standard error instead, as no one is there to close them.
  void ShowDocumentMessages();
  // Writes the densities, preference bits and time-zone offset.
  void SavePreferences();
  // UTC to the user's local time (custom offset, or the system zone when it is 0).
  std::tm ToLocalTime(const std::tm& utc) const;

 private:
  DataPaths ResolvePaths() const;
  // Saves the main window to options_.screenshot_file and ends the program (1 if not saved).
  void SaveScreenshotAndQuit();

  StartOptions options_;
  std::unique_ptr<QtSettingsStore> store_;
  std::unique_ptr<CNimbrelDoc> doc_;
  std::unique_ptr<CGpsLink> gps_link_;  // stopped before the document goes
  std::unique_ptr<CMainFrame> frame_;
};
