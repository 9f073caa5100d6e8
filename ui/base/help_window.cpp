#include "ui/base/help_window.h"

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
