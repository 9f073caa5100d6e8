/*
 * Shows a read-only view of one loading: a details table, the list of failed limit checks and a
 * graph. The constructor creates the controls, fills them from the dialog's own copies of the
 * records and only then has the base class lay them out. The table and the failures are computed
 * once, while the graph can change as long as the dialog is open. Its options and lateral switch
 * belong to the host and are reached by pointer, so a choice in the graph menu acts on the shared
 * settings and not on a private copy.
 */
#include "ui/aircraft/details_dialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/aircraft/graph_options.h"
#include "core/aircraft/loading_sheet.h"
#include "core/aircraft/weight_balance.h"
#include "ui/aircraft/graph_menu.h"
#include "ui/aircraft/wb_graph_widgets.h"
#include "ui/base/column_fit.h"
#include "ui/base/frozen_column.h"
#include "ui/base/night_mode.h"

// Both records are copied into members, so later changes to the caller's objects do not show here.
CDetailsDialog::CDetailsDialog(AircraftHost& app, const AircraftType& type,
                               const Aircraft& aircraft, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Weight && Balance"), parent),
      host_(app),
      type_(type),
      aircraft_(aircraft) {
  setObjectName(QStringLiteral("detailsDialog"));
  table_ = new QTreeWidget(this);
  table_->setObjectName(QStringLiteral("detailsTable"));
  table_->setRootIsDecorated(false);
  // Lets the tree take every row's height from one row instead of measuring each.
  table_->setUniformRowHeights(true);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setAllColumnsShowFocus(true);
  table_->header()->setStretchLastSection(false);
  // Moving sections would let another column take the place of the frozen first one.
  table_->header()->setSectionsMovable(false);
  FreezeFirstColumn(table_);  // "Position" stays in view while a wide table scrolls
  failures_ = new QLabel(this);
  failures_->setObjectName(QStringLiteral("detailsFailures"));
  failures_->setWordWrap(true);
  failures_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ShowInWarningShade(failures_);
  // At most three lines of failures show at once; more scroll, so the table and the graph keep
  // their room.
  failure_area_ = new QScrollArea(this);
  failure_area_->setObjectName(QStringLiteral("detailsFailureArea"));
  failure_area_->setFrameShape(QFrame::NoFrame);
  // The label follows the width of the area, so long failures wrap; with the horizontal bar off,
  // nothing can run out sideways.
  failure_area_->setWidgetResizable(true);
  failure_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  failure_area_->setWidget(failures_);
  failure_area_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  graph_area_ = new CGraphArea(this);
  graph_area_->setObjectName(QStringLiteral("detailsGraph"));
  graph_area_->SetType(&type_);
  // The same options object that OpenGraphMenu hands to the menu, so both work on one set of
  // values.
  graph_area_->SetOptions(&this->app().settings().graph_options);
  connect(graph_area_, &CGraphArea::tapped, this, &CDetailsDialog::OpenGraphMenu);
  connect(graph_area_, &CGraphArea::menuRequested, this, &CDetailsDialog::OpenGraphMenu);
  UpdateGraph();
  FillTable();
  ShowFailures();
  SetKeypadShown(false);
  SetButtons(kClose);
  // Comes last because the layout needs the controls to exist. It also cannot move into the base
  // constructor, where this class's CreateFieldsLayout override is not yet in effect.
  InitDialog();
}

// Appends rows without clearing old ones, so it is meant to run once per dialog.
void CDetailsDialog::FillTable() {
  const DetailsTable table = BuildLoadingDetails(type_, aircraft_);
  QStringList headings;
  for (const std::string& column : table.columns) headings << QString::fromStdString(column);
  table_->setColumnCount(static_cast<int>(headings.size()));
  table_->setHeaderLabels(headings);
  for (int c = 0; c < static_cast<int>(table.columns.size()); ++c) {
    const Qt::Alignment align = (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    table_->headerItem()->setTextAlignment(c, align);
  }
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const auto& row = table.rows[r];
    // Giving the table as parent both appends the row and hands over its ownership.
    auto* item = new QTreeWidgetItem(table_);
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
      item->setText(c, QString::fromStdString(row[c]));
      item->setTextAlignment(c, (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
      // The flag belongs to the row, so every cell of a row out of limits is shaded.
      if (table.out_of_limits[r]) item->setForeground(c, ShadeOf(Shade::Warning));
    }
  }
  // Runs after the rows are in, so that their texts can count towards the widths.
  KeepColumnsFitted(table_);
}

// Every failing check, one a line: the status line shows only the last.
void CDetailsDialog::ShowFailures() {
  // The check works on a copy, so type_, which the graph uses, stays untouched.
  AircraftType checked = type_;
  const LimitReport report = CheckAllLimits(checked);
  QStringList lines;
  for (const std::string& failure : report.failures) lines << QString::fromStdString(failure);
  failures_->setText(lines.join(QLatin1Char('\n')));
  failure_area_->setVisible(!lines.isEmpty());
  // As high as the failures, up to three lines (a wrapped line scrolls).
  const int shown = std::clamp(static_cast<int>(lines.size()), 1, 3);
  failure_area_->setMaximumHeight(shown * failures_->fontMetrics().lineSpacing());
}

// Runs at construction and again after each menu change, since the host's switch helps decide
// which graph is drawn.
void CDetailsDialog::UpdateGraph() {
  graph_area_->SetLateral(DrawsLateralGraph(type_, host_.lateral_switches().details));
}

void CDetailsDialog::OpenGraphMenu() {
  GraphMenuTarget target;
  target.options = &app().settings().graph_options;
  target.lateral_switch = &host_.lateral_switches().details;
  target.lateral_available = [this] { return HasLateralLimits(type_); };
  target.changed = [this] { UpdateGraph(); };
  QMenu* menu = CreateGraphPopupMenu(this, std::move(target), HasLateralLimits(type_));
  // exec() blocks until the menu closes, so the callbacks above can capture this, and the menu can
  // be deleted right afterwards.
  menu->exec(graph_area_->mapToGlobal(graph_area_->rect().center()));
  delete menu;
}

QLayout* CDetailsDialog::CreateFieldsLayout(ScreenShape) {
  auto* layout = new QVBoxLayout;
  layout->setSpacing(3);
  layout->addWidget(failure_area_);
  // Table and graph have equal stretch and share the spare height; the failure area has none.
  layout->addWidget(table_, 1);
  layout->addWidget(graph_area_, 1);
  return layout;
}
