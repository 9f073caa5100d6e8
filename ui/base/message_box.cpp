#include "ui/base/message_box.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>

#include "ui/base/header_band.h"
#include "ui/base/night_mode.h"
#include "ui/base/screen_shape.h"

namespace {

// The first shown window from `widget` up (a dialog driven before it is shown has none).
QWidget* VisibleWindowOf(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (w->window()->isVisible()) return w->window();
    w = w->window();
  }
  return nullptr;
}

// The text with a zero-width space after each character from the 16th on of a word, so that
// wrapping may break long words.
QString BreakableAnywhere(const QString& text) {
  constexpr int kLongWord = 16;
  QString out;
  int run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    out += c;
    if (run >= kLongWord && !c.isHighSurrogate()) out += QChar(0x200B);
  }
  return out;
}

// A message box no wider than the screen: Qt sizes a box for a desktop (up to half its width),
// which is wider than the pocket window; there the text wraps to the window's width instead.
class FittedMessageBox : public QMessageBox {
 public:
  FittedMessageBox(QWidget* parent, int max_width) : QMessageBox(parent), max_width_(max_width) {}

  bool event(QEvent* event) override {
    const bool done = QMessageBox::event(event);  // Qt resizes the box on a layout request
    if (event->type() == QEvent::LayoutRequest) Fit();
    return done;
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    Fit();
    if (QWidget* screen = VisibleWindowOf(parentWidget())) {
      // Centred over the window, never past its top or left edge (client areas: the window
      // system adds the same frame to both).
      const QRect area = screen->geometry();
      QRect box = geometry();
      box.moveCenter(area.center());
      box.moveLeft(std::max(box.left(), area.left()));
      box.moveTop(std::max(box.top(), area.top()));
      setGeometry(box);
    }
  }

 private:
  void Fit() {
    if (fitting_ || width() <= max_width_ || !layout()) return;
    fitting_ = true;
    QLayout* box_layout = layout();
    if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      label->setWordWrap(true);
      box_layout->invalidate();
      // A word wider than the screen (a long typed identifier) may break anywhere.
      if (box_layout->totalMinimumSize().width() > max_width_) {
        label->setText(BreakableAnywhere(label->text()));
      }
    }
    box_layout->invalidate();
    const int height = box_layout->hasHeightForWidth() ? box_layout->totalHeightForWidth(max_width_)
                                                       : box_layout->totalMinimumSize().height();
    setFixedSize(max_width_, std::max(height, box_layout->totalMinimumSize().height()));
    fitting_ = false;
  }

  int max_width_;
  bool fitting_ = false;
};

int ScreenWidthFor(QWidget* parent) {
  if (parent && parent->window()) return parent->window()->width();
  return DefaultWindowSize(ScreenShape::Portrait).width();
}

}  // namespace

int ShowMessage(QWidget* parent, const QString& title, const QString& text, MessageStyle style,
                MessageButtons buttons) {
  FittedMessageBox box(parent, ScreenWidthFor(parent));
  box.setWindowTitle(CaptionFromTitle(title));
  box.setText(text);
  switch (style) {
    case MessageStyle::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageStyle::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MessageStyle::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageStyle::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageStyle::Plain:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  if (IsNightMode() && style != MessageStyle::Plain) {
    box.setIconPixmap(PixmapForMode(box.iconPixmap()));
  }
  if (buttons == MessageButtons::Default) {
    buttons = style == MessageStyle::Question ? MessageButtons::OkCancel : MessageButtons::Ok;
  }
  switch (buttons) {
    case MessageButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Ok);
      break;
    case MessageButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    default:
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  const int pressed = box.exec();
  return pressed == QMessageBox::Ok || pressed == QMessageBox::Yes ? kIdOk : kIdCancel;
}
