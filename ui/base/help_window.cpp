#include "ui/base/help_window.h"

#include <QTextBrowser>
#include <QVBoxLayout>

static void InitHelpResources() { Q_INIT_RESOURCE(nimbrel); }

CHelpWindow::CHelpWindow() : QWidget(nullptr, Qt::Window) {
  InitHelpResources();
  setWindowTitle(QStringLiteral("Nimbrel Help"));
  setObjectName(QStringLiteral("helpWindow"));
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(true);
  browser_->setSource(QUrl(QStringLiteral("qrc:/nimbrel.htm")));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(360, 480);
  // An open help window never keeps the program running once the main window closes.
  setAttribute(Qt::WA_QuitOnClose, false);
}

CHelpWindow*& CHelpWindow::Existing() {
  static CHelpWindow* window = nullptr;
  return window;
}

CHelpWindow& CHelpWindow::Instance() {
  CHelpWindow*& window = Existing();
  if (!window) window = new CHelpWindow();
  return *window;
}

void CHelpWindow::CloseIfOpen() {
  if (CHelpWindow* window = Existing()) window->close();
}

void CHelpWindow::ShowTopic(const QString& topic) {
  topic_ = topic;
  show();
  raise();
  activateWindow();
  if (topic.isEmpty()) {
    browser_->scrollToAnchor(QStringLiteral("Top"));
  } else {
    browser_->scrollToAnchor(topic);
  }
}

void ShowHelp(const QString& topic) { CHelpWindow::Instance().ShowTopic(topic); }
