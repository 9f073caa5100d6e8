/*
 * Paints a title band with a rule beneath it, and derives two forms of a title, one for display
 * and one for help. Draw applies the display form itself, so callers pass the raw title.
 */
#include "ui/base/header_band.h"

#include "ui/base/night_mode.h"

namespace header_band {

QColor TitleColor() { return ShadeOf(Shade::Title); }

void Draw(QPainter& painter, int width, const QString& title, const QFont& base_font) {
  painter.save();
  QFont bold = base_font;
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(TitleColor());
  painter.drawText(QRect(kTextLeft, 0, width - kTextLeft, kHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, CaptionFromTitle(title));
  painter.setPen(ShadeOf(Shade::Ink));
  painter.drawLine(0, kHeight, width - 1, kHeight);
  painter.restore();
}

}  // namespace header_band

QString CaptionFromTitle(const QString& title) {
  QString out = title;
  out.replace(QStringLiteral("&&"), QStringLiteral("&"));
  return out;
}

// Ampersands stay doubled: "A && B" gives "A&&B".
QString HelpTopicFromTitle(const QString& title) {
  QString out = title;
  out.remove(QLatin1Char(' '));
  return out;
}
