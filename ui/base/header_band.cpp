#include "ui/base/header_band.h"

namespace header_band {

void Draw(QPainter& painter, int width, const QString& title, const QFont& base_font) {
  painter.save();
  QFont bold = base_font;
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(kTitleColor);
  painter.drawText(QRect(kTextLeft, 0, width - kTextLeft, kHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, CaptionFromTitle(title));
  painter.setPen(Qt::black);
  painter.drawLine(0, kHeight, width - 1, kHeight);
  painter.restore();
}

}  // namespace header_band

QString CaptionFromTitle(const QString& title) {
  QString out = title;
  out.replace(QStringLiteral("&&"), QStringLiteral("&"));
  return out;
}

QString HelpTopicFromTitle(const QString& title) {
  QString out = title;
  out.remove(QLatin1Char(' '));
  return out;
}
