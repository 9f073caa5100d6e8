/*
 * Keeps the full text apart from the shown one, so each resize cuts afresh from the whole and a
 * widened label gets its text back.
 */
#include "ui/base/elided_label.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <algorithm>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  // Ignored keeps the text's width out of the layout, so shortening the text cannot resize the
  // label in turn.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setTextFormat(Qt::PlainText);
}

void ElidedLabel::SetFullText(const QString& text) {
  full_text_ = text;
  Elide();
}

QSize ElidedLabel::minimumSizeHint() const { return QSize(10, QLabel::minimumSizeHint().height()); }

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void ElidedLabel::Elide() {
  const int room = contentsRect().width() - 2 * margin();
  const QString shown = fontMetrics().elidedText(full_text_, Qt::ElideRight, std::max(room, 0));
  setToolTip(shown == full_text_ ? QString() : full_text_);
  if (text() != shown) setText(shown);
}
