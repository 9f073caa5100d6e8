/*
 * Paints the loading summary as a column of label and value lines or as a compact two-column
 * table, and offers both as a widget that can be tapped. The two drawing functions work on any
 * painter, rectangle and font they are given and hold no state of their own. The widget's compact
 * flag picks the drawing function in paintEvent and the matching size in sizeHint, so a change to
 * the line layout of one has to be made in the other too.
 */
#include "ui/aircraft/summary_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/base/night_mode.h"

namespace {

constexpr int kMargin = 2;
// sizeHint reserves room for this many entries whatever SetEntries was given, so the box keeps its
// size while it is blank.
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
  // The value's indent from the rectangle's left edge: with digits 7 pixels wide it is 2 * (7 + 1)
  // = 16. The value's rectangle is narrowed by the same amount, so it still ends at the right
  // edge.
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

void DrawCompactLoadingSummary(QPainter& painter, const QRect& rect, const QFont& font,
                               const std::vector<SummaryEntry>& entries) {
  painter.save();
  const QColor paper = ShadeOf(Shade::Paper);
  painter.fillRect(rect, paper);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const int h = metrics.height();
  // The two columns apart by three spaces, a thin rule in the middle.
  const int gap = 3 * metrics.horizontalAdvance(QLatin1Char(' '));
  // With a width of 200 and a gap of 12 each column gets (200 - 4 - 12) / 2 = 92 pixels; the
  // second starts at 2 + 92 + 12 = 106 and ends at 198, one margin from the edge.
  const int column_width = (rect.width() - 2 * kMargin - gap) / 2;
  // A single entry leaves the second column empty, so no rule is drawn.
  if (entries.size() > 1) {
    const int x = rect.left() + kMargin + column_width + gap / 2;
    painter.setPen(ShadeOf(Shade::GridLine));
    painter.drawLine(x, rect.top() + kMargin, x, rect.bottom() - kMargin);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const SummaryEntry& entry = entries[i];
    const int column = static_cast<int>(i % 2);
    const QRect cell(rect.left() + kMargin + column * (column_width + gap),
                     rect.top() + kMargin + static_cast<int>(i / 2) * h, column_width, h);
    painter.setPen(ShadeOf(entry.ok ? Shade::Ink : Shade::Warning));
    const QString value = QString::fromStdString(entry.value);
    // A value too wide for its cell shortens the label, with an ellipsis, never the value.
    const int label_room = column_width - metrics.horizontalAdvance(value + QLatin1Char(' '));
    // A value wider than the column makes label_room negative, hence the lower bound of zero.
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     metrics.elidedText(QString::fromStdString(entry.label), Qt::ElideRight,
                                        std::max(label_room, 0)));
    painter.drawText(cell, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, value);
  }
  painter.restore();
}

CSummaryBox::CSummaryBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("summaryBox"));
  // The fixed vertical policy holds the box at the height of sizeHint, leaving spare height to its
  // neighbours.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

void CSummaryBox::SetEntries(std::vector<SummaryEntry> entries) {
  entries_ = std::move(entries);
  update();
}

void CSummaryBox::SetCompact(bool compact) {
  if (compact_ == compact) return;
  compact_ = compact;
  // The two layouts differ in size, so the parent layout has to ask for sizeHint again; a repaint
  // alone would keep the old height.
  updateGeometry();
  update();
}

QSize CSummaryBox::sizeHint() const {
  const QFontMetrics metrics(font());
  if (compact_) {
    // Two entries a line, three spaces apart.
    const int gap = 3 * metrics.horizontalAdvance(QLatin1Char(' '));
    const int entry = metrics.horizontalAdvance(QStringLiteral("Zero fuel: 88888 lbs"));
    return {2 * entry + gap + 2 * kMargin, kMostEntries / 2 * metrics.height() + 2 * kMargin};
  }
  const int value_x = 2 * (metrics.horizontalAdvance(QLatin1Char('0')) + 1);
  const int label_width = metrics.horizontalAdvance(QStringLiteral("Zero fuel:"));
  const int value_width = value_x + metrics.horizontalAdvance(QStringLiteral("88888 lbs"));
  return {std::max(label_width, value_width) + 2 * kMargin,
          2 * kMostEntries * metrics.height() + 2 * kMargin};
}

QSize CSummaryBox::minimumSizeHint() const { return sizeHint(); }

void CSummaryBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (compact_) {
    DrawCompactLoadingSummary(painter, rect(), font(), entries_);
  } else {
    DrawLoadingSummary(painter, rect(), font(), entries_);
  }
}

void CSummaryBox::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the box before the release does not count as a tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
  QWidget::mouseReleaseEvent(event);
}
