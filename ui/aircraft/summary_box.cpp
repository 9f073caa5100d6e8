#include "ui/aircraft/summary_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/base/night_mode.h"

namespace {

constexpr int kMargin = 2;
constexpr int kMostEntries = 4;  // "Ramp:", "Zero fuel:", "Takeoff:", "Landing:"

}  // namespace

void DrawLoadingSummary(QPainter& painter, const QRect& rect, const QFont& font,
                        const std::vector<SummaryEntry>& entries) {
  painter.save();
  const QColor paper = ShadeOf(Shade::Paper);
  painter.fillRect(rect, paper);
  painter.setFont(font);
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(paper);
  const QFontMetrics metrics(font);
  const int w = metrics.horizontalAdvance(QLatin1Char('0'));
  const int h = metrics.height();
  const int value_x = 2 * (w + 1);
  int y = rect.top() + kMargin;
  for (const SummaryEntry& entry : entries) {
    painter.setPen(ShadeOf(entry.ok ? Shade::Ink : Shade::Warning));
    painter.drawText(QRect(rect.left() + kMargin, y, rect.width() - kMargin, h),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdString(entry.label));
    y += h;
    painter.drawText(QRect(rect.left() + value_x, y, rect.width() - value_x, h),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdString(entry.value));
    y += h;
  }
  painter.restore();
}

CSummaryBox::CSummaryBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("summaryBox"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

void CSummaryBox::SetEntries(std::vector<SummaryEntry> entries) {
  entries_ = std::move(entries);
  update();
}

QSize CSummaryBox::sizeHint() const {
  const QFontMetrics metrics(font());
  const int value_x = 2 * (metrics.horizontalAdvance(QLatin1Char('0')) + 1);
  const int label_width = metrics.horizontalAdvance(QStringLiteral("Zero fuel:"));
  const int value_width = value_x + metrics.horizontalAdvance(QStringLiteral("88888 lbs"));
  return {std::max(label_width, value_width) + 2 * kMargin,
          2 * kMostEntries * metrics.height() + 2 * kMargin};
}

QSize CSummaryBox::minimumSizeHint() const { return sizeHint(); }

void CSummaryBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawLoadingSummary(painter, rect(), font(), entries_);
}

void CSummaryBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
  QWidget::mouseReleaseEvent(event);
}
