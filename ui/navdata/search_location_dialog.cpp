/*
 * Lets the user search the airport data by text and pick a row. The kind list decides which search
 * runs, which columns the results have and whether "View" is enabled; changing it empties the
 * results through ApplyKind. Search fills the rows, View opens the details of the selected
 * navigation aid, and Select stores the row's identifier and accepts the dialog. Rows carry their
 * position as item data, which View needs to find the exact record again.
 */
#include "ui/navdata/search_location_dialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <span>

#include "core/navdata/lat_lon.h"
#include "ui/navdata/view_nav_aid_dialog.h"

namespace {

constexpr int kSearchTextMaxChars = 20;

// Heading and smallest starting width, in pixels, of one results column.
struct Column {
  const char* heading;
  int width;
};
// The order of entries here must match the order in which Search fills the cells: identifier,
// name, detail, and for navigation aids the position.
constexpr Column kAirportColumns[] = {{"Ident", 40}, {"Name", 100}, {"City", 80}};
// Navigation aids may share an identifier: their position tells them apart.
constexpr Column kNavAidColumns[] = {{"Ident", 40}, {"Name", 100}, {"Type", 60}, {"Position", 150}};
// Item data of a navigation-aid row: its position in arc-seconds.
constexpr int kLatitudeRole = Qt::UserRole;
constexpr int kLongitudeRole = Qt::UserRole + 1;

// The returned span points into the constant tables above, so it stays valid after the call. Its
// length gives the number of columns: 4 for navigation aids, 3 for airports.
std::span<const Column> ColumnsFor(bool navaids) {
  if (navaids) return kNavAidColumns;
  return kAirportColumns;
}

QString PositionText(int32_t latitude, int32_t longitude, bool seconds) {
  return QString::fromStdString(FormatLatitude(latitude, seconds) + " " +
                                FormatLongitude(longitude, seconds));
}

}  // namespace

CSearchLocationDialog::CSearchLocationDialog(NavHost& app, SearchKind initial_kind, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Search Location"), parent), host_(app) {
  setObjectName(QStringLiteral("searchLocationDialog"));
  kind_label_ = new QLabel(QStringLiteral("What to search:"), this);
  kind_list_ = new QComboBox(this);
  kind_list_->setObjectName(QStringLiteral("kind"));
  kind_list_->addItems({QStringLiteral("Airports"), QStringLiteral("NAV Aids")});
  // The index is set before the signal is connected below, so this does not run ApplyKind; the
  // constructor calls it once itself.
  kind_list_->setCurrentIndex(initial_kind == SearchKind::kNavAids ? 1 : 0);
  text_label_ = new QLabel(QStringLiteral("What to look for:"), this);
  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("searchText"));
  text_->setMaxLength(kSearchTextMaxChars);
  search_ = new QPushButton(QStringLiteral("Search"), this);
  search_->setObjectName(QStringLiteral("search"));
  results_ = new QTreeWidget(this);
  results_->setObjectName(QStringLiteral("results"));
  results_->setRootIsDecorated(false);
  results_->setSelectionMode(QAbstractItemView::SingleSelection);
  results_->setSelectionBehavior(QAbstractItemView::SelectRows);
  results_->setAllColumnsShowFocus(true);
  results_->setUniformRowHeights(true);
  results_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  results_->header()->setStretchLastSection(false);
  view_ = new QPushButton(QStringLiteral("View"), this);
  view_->setObjectName(QStringLiteral("view"));
  select_ = new QPushButton(QStringLiteral("Select"), this);
  select_->setObjectName(QStringLiteral("select"));

  connect(kind_list_, &QComboBox::currentIndexChanged, this, &CSearchLocationDialog::ApplyKind);
  connect(search_, &QPushButton::clicked, this, &CSearchLocationDialog::Search);
  // Return in the text field starts the search just as the button does.
  connect(text_, &QLineEdit::returnPressed, this, &CSearchLocationDialog::Search);
  connect(view_, &QPushButton::clicked, this, &CSearchLocationDialog::View);
  connect(select_, &QPushButton::clicked, this, &CSearchLocationDialog::Select);
  connect(results_, &QTreeWidget::itemDoubleClicked, this, &CSearchLocationDialog::Select);

  SetButtons(kClose);
  SetKeypadShown(false);
  InitDialog();
  // Sets the columns and the state of "View" for the initial kind, which no signal has done yet.
  ApplyKind();
  text_->setFocus();
}

SearchKind CSearchLocationDialog::kind() const {
  // Relies on the order of addItems in the constructor: index 1 is "NAV Aids". Any other index,
  // including -1 for no choice, counts as airports.
  return kind_list_->currentIndex() == 1 ? SearchKind::kNavAids : SearchKind::kAirports;
}

QLayout* CSearchLocationDialog::CreateFieldsLayout(ScreenShape) {
  auto* top = new QGridLayout;
  top->setHorizontalSpacing(4);
  top->setVerticalSpacing(2);
  top->addWidget(kind_label_, 0, 0);
  top->addWidget(kind_list_, 0, 1);
  top->addWidget(text_label_, 1, 0, 1, 2);
  auto* find = new QHBoxLayout;
  find->setSpacing(4);
  find->addWidget(text_, 1);
  find->addWidget(search_);
  top->addLayout(find, 2, 0, 1, 2);
  top->setColumnStretch(1, 1);

  auto* actions = new QHBoxLayout;
  actions->setSpacing(4);
  actions->addWidget(view_);
  actions->addWidget(select_);
  actions->addStretch();

  auto* layout = new QVBoxLayout;
  layout->setSpacing(3);
  layout->addLayout(top);
  layout->addWidget(results_, 1);
  layout->addLayout(actions);
  return layout;
}

// Rows of the former kind are dropped first, since their cells and item data would be read under
// the wrong kind. The column count is then set from the table for the new kind, so the width loop
// below stays within both the headings and the table.
void CSearchLocationDialog::ApplyKind() {
  const bool navaids = kind() == SearchKind::kNavAids;
  results_->clear();
  const std::span<const Column> columns = ColumnsFor(navaids);
  QStringList headings;
  for (const Column& c : columns) headings << QString::fromUtf8(c.heading);
  results_->setColumnCount(static_cast<int>(headings.size()));
  results_->setHeaderLabels(headings);
  for (int i = 0; i < headings.size(); ++i) results_->setColumnWidth(i, columns[i].width);
  view_->setEnabled(navaids);
}

void CSearchLocationDialog::Search() {
  const std::string text = text_->text().toStdString();
  // Leaves before the list is cleared, so the results of an earlier search stay. Only a truly
  // empty text is stopped; spaces are passed on to the search.
  if (text.empty()) {
    ShowMessage(QStringLiteral("Please enter the text you wish to search for."));
    return;
  }
  const bool navaids = kind() == SearchKind::kNavAids;
  const NavData& nav = host_.nav_data();
  // The rows come back as a list of their own, so the old items can be cleared and rebuilt from
  // it.
  const std::vector<SearchRow> rows = navaids ? nav.SearchNavAids(text) : nav.SearchAirports(text);
  results_->clear();
  for (const SearchRow& row : rows) {
    QStringList cells{QString::fromStdString(row.ident), QString::fromStdString(row.name),
                      QString::fromStdString(row.detail)};
    // Only navigation aids have a fourth column; the seconds setting chooses how its coordinates
    // are written.
    if (navaids) cells << PositionText(row.latitude, row.longitude, app().settings().seconds);
    auto* item = new QTreeWidgetItem(cells);
    item->setToolTip(1, item->text(1));  // long names are cut in the column
    // The raw integers are kept beside the formatted text, because text may be shown in a coarser
    // format and could not give back the exact position.
    item->setData(0, kLatitudeRole, row.latitude);
    item->setData(0, kLongitudeRole, row.longitude);
    results_->addTopLevelItem(item);
  }
  // Identifiers, types and positions are short: their columns widen when the font needs more.
  const std::span<const Column> columns = ColumnsFor(navaids);
  for (int c = 0; c < results_->columnCount(); ++c) {
    // Name keeps its table width for both kinds, and so does City for airports. That leaves column
    // 0 to widen for airports, and columns 0, 2 and 3 for navigation aids.
    if (c == 1 || (c == 2 && !navaids)) continue;
    results_->resizeColumnToContents(c);
    // The table width is the lower limit: "Ident" starts at 40, so contents needing 31 leave it at
    // 40, and contents needing 52 widen it to 52.
    results_->setColumnWidth(c, std::max(columns[c].width, results_->columnWidth(c)));
  }
  // The list is already empty by now, so a search without a match doesn't leave old rows behind
  // the message.
  if (rows.empty()) {
    ShowMessage(navaids ? QStringLiteral("No nav aids found.")
                        : QStringLiteral("No airports found."));
  }
}

void CSearchLocationDialog::View() {
  // Airport rows have no details dialog, so View also checks the kind itself instead of relying on
  // the disabled button.
  if (kind() != SearchKind::kNavAids) return;
  QTreeWidgetItem* item = results_->currentItem();
  // In Qt an item can be current without being selected; both are required here and in Select, so
  // that a row that isn't highlighted is not used.
  if (!item || !item->isSelected()) return;
  NavAid record;
  std::string name;
  // The row's own navigation aid, found by its identifier and position.
  if (host_.nav_data().FindNavAidAt(item->text(0).toStdString(),
                                    item->data(0, kLatitudeRole).toInt(),
                                    item->data(0, kLongitudeRole).toInt(), &record, &name)) {
    // Runs modally on local copies of the record and name, which live until exec returns. If the
    // lookup finds nothing, no dialog opens.
    CViewNavAidDialog details(app(), record, name, this);
    details.exec();
  }
  // Gives the focus back to the list so that the arrow keys go on from the same row.
  results_->setFocus();
}

void CSearchLocationDialog::Select() {
  QTreeWidgetItem* item = results_->currentItem();
  // Set anew on each call, so an identifier from an earlier selection can't remain. The dialog is
  // accepted in either case, and callers have to test for an empty identifier.
  identifier_ = item && item->isSelected() ? item->text(0) : QString();
  accept();
}
