/*
 * Shows a clock row for each location that is not hidden. The list is read from the store at
 * construction and later replaced only by OpenLocations, which writes it back and has BuildRows
 * recreate the labels. Redraw then fills in the time texts and remembers the UTC minute it drew,
 * which OnTick compares with the current one. Both read the time through utc_clock_, so a replaced
 * clock drives the texts as well as the tick test.
 */
#include "ui/timezones/time_zones_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/base/commands.h"
#include "core/timezones/utc_instant.h"
#include "core/timezones/zone_clock_text.h"
#include "ui/base/elided_label.h"
#include "ui/base/header_band.h"
#include "ui/timezones/time_zones_dialog.h"

namespace {

// The bold display font of the rows, 20 pixels high.
QFont RowFont(const QFont& base) {
  QFont font = base;
  font.setBold(true);
  font.setPixelSize(20);
  return font;
}

}  // namespace

// utc_clock_ is set before the body runs because BuildRows ends in Redraw, which calls it; calling
// an empty std::function throws.
CTimeZonesView::CTimeZonesView(AppHost& app, QWidget* parent)
    : CView(app, ID_VIEW_TIME_ZONES, parent), utc_clock_(UtcSecondsNow) {
  StoredClockLocations stored = ReadClockLocations(app.store());
  locations_ = std::move(stored.locations);
  keys_read_ = stored.keys_read;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, header_band::kHeight + 1, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("zoneRows"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content_ = new QWidget;
  content_->setAutoFillBackground(false);
  grid_ = new QGridLayout(content_);
  grid_->setContentsMargins(6, 4, 4, 4);
  grid_->setHorizontalSpacing(6);
  grid_->setVerticalSpacing(4);
  scroll_->setWidget(content_);
  scroll_->viewport()->setAutoFillBackground(false);
  layout->addWidget(scroll_);
  BuildRows();
}

void CTimeZonesView::AddEditMenuItems(QMenu* edit_menu) {
  QAction* action = edit_menu->addAction(QStringLiteral("Time Zones..."));
  connect(action, &QAction::triggered, this, &CTimeZonesView::OpenLocations);
}

void CTimeZonesView::SetUtcClock(std::function<int64_t()> clock) {
  utc_clock_ = std::move(clock);
  Redraw();
}

// One pair of labels per shown location; the times' column is as wide as "00:00+" so that the
// times line up whether or not they carry a mark.
void CTimeZonesView::BuildRows() {
  // Deleting a label also takes it out of the grid, so the cells are free for the new ones.
  for (auto& [name, time] : rows_) {
    delete name;
    delete time;
  }
  rows_.clear();
  // The stretch under the last row of an earlier list would widen a row of this one.
  for (int r = 0; r < grid_->rowCount(); ++r) grid_->setRowStretch(r, 0);
  const QFont row_font = RowFont(font());
  const int time_width = QFontMetrics(row_font).horizontalAdvance(QStringLiteral("00:00+")) + 2;
  int row = 0;
  for (const ClockLocation& location : locations_) {
    // row counts shown locations only: with the second of three hidden, the first and third get
    // rows 0 and 1.
    if (!location.shown()) continue;
    auto* name = new ElidedLabel(content_);
    name->setFont(row_font);
    name->setObjectName(QStringLiteral("zoneName%1").arg(row));
    name->SetFullText(QString::fromStdString(location.name));
    auto* time = new QLabel(content_);
    time->setFont(row_font);
    time->setObjectName(QStringLiteral("zoneTime%1").arg(row));
    time->setFixedWidth(time_width);
    time->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->addWidget(name, row, 0);
    grid_->addWidget(time, row, 1);
    rows_.emplace_back(name, time);
    ++row;
  }
  grid_->setColumnStretch(0, 1);
  // The empty row below the last label takes the spare height, which keeps the rows together at
  // the top.
  grid_->setRowStretch(row, 1);
  Redraw();
}

void CTimeZonesView::Redraw() {
  // Read once, so that the device's date, the texts and the remembered minute belong to the same
  // instant.
  const int64_t now = utc_clock_();
  const std::time_t seconds = static_cast<std::time_t>(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  const std::tm local = app().ToLocalTime(utc);
  // std::tm counts years from 1900 and months from 0: 124 and 2 become 2024 and 3.
  const CivilDate device{local.tm_year + 1900, static_cast<uint32_t>(local.tm_mon + 1),
                         static_cast<uint32_t>(local.tm_mday)};
  // Texts and labels are matched by index, so the texts must cover the shown locations in the
  // order BuildRows used.
  const std::vector<ZoneClockRow> texts = ZoneClockRows(locations_, now, device);
  for (size_t i = 0; i < texts.size() && i < rows_.size(); ++i) {
    rows_[i].second->setText(QString::fromStdString(texts[i].time));
  }
  drawn_minute_ = UtcMinute(now);
}

void CTimeZonesView::OnTick() {
  // Tests for a different minute, not a later one, so a clock that is set back is redrawn too.
  if (UtcMinute(utc_clock_()) != drawn_minute_) Redraw();
}

void CTimeZonesView::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  OpenLocations();
}

void CTimeZonesView::OpenLocations() {
  CTimeZonesDialog dialog(app(), locations_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  locations_ = dialog.locations();
  WriteClockLocations(app().store(), locations_, keys_read_);
  // Updated only after the write, which needs the earlier count: when 5 entries shrink to 3, this
  // write gets 5 and the next one 3.
  keys_read_ = static_cast<int32_t>(locations_.size());
  BuildRows();
}
