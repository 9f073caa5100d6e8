#include "ui/base/help_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/base/night_mode.h"

static void InitHelpResources() { Q_INIT_RESOURCE(nimbrel); }

namespace {

// The help's own colours (the headings' blue and rule) give way to the night shades at night.
class HelpBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  QVariant loadResource(int type, const QUrl& name) override {
    QVariant resource = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::HtmlResource || !IsNightMode()) return resource;
    QString html = QString::fromUtf8(resource.toByteArray());
    html.replace(QStringLiteral("color:#00009c"),
                 QStringLiteral("color:") + ShadeOf(Shade::Title).name());
    html.replace(QStringLiteral("solid black"),
                 QStringLiteral("solid ") + ShadeOf(Shade::Ink).name());
    return html;
  }
};

}  // namespace

CHelpWindow::CHelpWindow() : QWidget(nullptr, Qt::Window) {
  InitHelpResources();
  setWindowTitle(QStringLiteral("Nimbrel Help"));
  setObjectName(QStringLiteral("helpWindow"));
  browser_ = new HelpBrowser(this);
  browser_->setOpenExternalLinks(true);
  // At a switch the page is read again in the new colours, at the same topic.
  FollowNightMode(browser_, [this] {
    if (browser_->source().isEmpty()) {
      browser_->setSource(QUrl(QStringLiteral("qrc:/nimbrel.htm")));
      return;
    }
    browser_->reload();
    if (!topic_.isEmpty()) browser_->scrollToAnchor(topic_);
  });
  close_ = new QPushButton(QStringLiteral("Close"), this);
  close_->setObjectName(QStringLiteral("helpClose"));
  close_->setAutoDefault(false);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(4, 3, 4, 3);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(browser_, 1);
  layout->addLayout(buttons);
  resize(240, 320);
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

namespace {

// The program's screen: the main window, which owns every dialog that asks for help.
QWidget* ScreenWindow() {
  QWidget* window = QApplication::activeWindow();
  while (window && window->parentWidget()) window = window->parentWidget()->window();
  return window;
}

}  // namespace

void CHelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CHelpWindow::ShowTopic(const QString& topic) {
  topic_ = topic;
  QWidget* screen = ScreenWindow();
  if (screen && screen != this && !isVisible()) setGeometry(screen->geometry());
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
