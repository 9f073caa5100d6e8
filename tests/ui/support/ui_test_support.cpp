#include "ui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <clocale>

TestApp::TestApp(QSize size) {
  std::setlocale(LC_NUMERIC, "C");
  options_.data_dir = data_dir();
  options_.settings_file = settings_file();
  options_.size = size;
}

TestApp::~TestApp() { app_.reset(); }

bool TestApp::Start() {
  app_ = std::make_unique<CNimbrelApp>(options_);
  return app_->InitInstance();
}

void TestApp::PresetSetting(const QString& key, const QVariant& value) {
  QSettings settings(settings_file(), QSettings::IniFormat);
  settings.setValue(QStringLiteral("Settings/") + key, value);
}

QStringList WhileModal(const std::function<void()>& action,
                       const std::function<void(QWidget* modal)>& handler, int timeout_ms) {
  QStringList texts;
  QTimer poll;
  QWidget* last = nullptr;
  int waited = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    waited += 20;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (waited > timeout_ms) {
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      else modal->close();
      return;
    }
    if (modal == last) return;
    last = modal;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) texts << box->text();
    handler(modal);
    last = nullptr;
  });
  poll.start(20);
  action();
  poll.stop();
  return texts;
}

void PressMessageButton(QWidget* modal, const QString& button_text) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (!box) return;
  for (QAbstractButton* button : box->buttons()) {
    if (button->text().remove(QLatin1Char('&')) == button_text) {
      button->click();
      return;
    }
  }
}

void SaveShot(QWidget* widget, const QString& name) {
  const QString folder = qEnvironmentVariable("NIMBREL_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  QApplication::processEvents();  // pending layouts first
  widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
