/*
 * Fills a two-column table with labels and values and works out its column widths. SetRows
 * measures the texts and keeps the resulting widths in members; ApplyColumnWidths turns them into
 * pixel sizes for the present width of the list. A later change of width repeats only that last
 * step, so the texts are not measured again.
 */
#include "ui/navdata/airport_info_list.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

namespace {

constexpr int kCellPadding = 8;  // left and right padding of a cell's text

}  // namespace

CAirportInfoList::CAirportInfoList(QWidget* parent) : QTableWidget(0, 2, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setShowGrid(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setWordWrap(true);
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Kept very small so that a label column of 5 pixels, as the airport view asks for, is not
  // widened.
  horizontalHeader()->setMinimumSectionSize(2);
  verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 2);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void CAirportInfoList::SetRows(const std::vector<InfoRow>& rows, int label_width,
                               int value_min_width, bool widen_to_values) {
  clearContents();
  setRowCount(static_cast<int>(rows.size()));
  const QFontMetrics metrics = fontMetrics();
  int widest_label = 0;
  int widest_value = 0;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const QString label = QString::fromStdString(rows[i].label);
    const QString value = QString::fromStdString(rows[i].value);
    auto* label_item = new QTableWidgetItem(label);
    auto* value_item = new QTableWidgetItem(value);
    label_item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    value_item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(i, 0, label_item);
    setItem(i, 1, value_item);
    if (!label.isEmpty()) widest_label = std::max(widest_label, metrics.horizontalAdvance(label));
    widest_value = std::max(widest_value, metrics.horizontalAdvance(value));
  }
  // Empty labels add no padding: a request for 5 stays 5, while a widest label of 60 with a
  // request for 45 gives 68.
  label_width_ = std::max(label_width, widest_label > 0 ? widest_label + kCellPadding : 0);
  value_min_width_ = value_min_width;
  widen_to_values_ = widen_to_values;
  if (widen_to_values_) value_min_width_ = std::max(value_min_width_, widest_value + kCellPadding);
  ApplyColumnWidths();
  scrollToTop();
}

QString CAirportInfoList::Text(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell ? cell->text() : QString();
}

// Room for the scroll bar is taken off even while it is hidden, so the wrapping does not change
// when it appears: 240 wide with a frame of 1 and a bar of 16 leaves 222.
int CAirportInfoList::ClientWidth() const {
  return width() - 2 * frameWidth() -
         style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void CAirportInfoList::ApplyColumnWidths() {
  setColumnWidth(0, label_width_);
  // Row heights follow from how the values wrap, so both widths must be set before the rows are
  // resized.
  setColumnWidth(1, std::max(value_min_width_, ClientWidth() - label_width_));
  resizeRowsToContents();
}

void CAirportInfoList::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  if (event->size().width() != event->oldSize().width()) ApplyColumnWidths();
}
