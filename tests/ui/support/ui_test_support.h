#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "ui/app/nimbrel_app.h"

class QWidget;
class QMessageBox;

// A Nimbrel application over a temporary data folder and settings file: nothing a test does
// touches the user's home.
class TestApp {
 public:
  explicit TestApp(QSize size = QSize(240, 320));
  ~TestApp();
  // Starts the program (settings, document, frame).
  bool Start();
  CNimbrelApp& app() { return *app_; }
  QString data_dir() const { return dir_.filePath(QStringLiteral("data")); }
  QString settings_file() const { return dir_.filePath(QStringLiteral("settings.ini")); }
  // Writes a setting before Start (integers or strings as QVariant).
  void PresetSetting(const QString& key, const QVariant& value);

 private:
  QTemporaryDir dir_;
  StartOptions options_;
  std::unique_ptr<CNimbrelApp> app_;
};

// Answers modal widgets that appear while `action` runs: `handler` gets each new modal widget
// (message box or dialog) and must close it. After `timeout_ms` every modal widget is closed so
// that nothing hangs. Returns the texts of the message boxes seen, in order.
QStringList WhileModal(const std::function<void()>& action,
                       const std::function<void(QWidget* modal)>& handler, int timeout_ms = 5000);

// Presses the button of a message box with this text ("OK", "Cancel").
void PressMessageButton(QWidget* modal, const QString& button_text);

// Saves a picture of a widget when NIMBREL_SHOTS names a folder (for looking at screens).
void SaveShot(QWidget* widget, const QString& name);
