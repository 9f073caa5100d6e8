/*
 * Lets the pilot load one aircraft and shows at once whether it is within limits. The view works
 * on its own copies, type_ and aircraft_; an id of 0 in aircraft_ means that none is selected. A
 * typed figure is stored in type_, then Recompute calculates the loading and updates summary,
 * status and graph. A change of type, a database reload or an opened file goes through the loading
 * text instead: ApplyText writes it into the copies, RefreshLists fills the lists from them, and
 * Recompute comes last.
 */
#include "ui/aircraft/weight_balance_view.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProxyStyle>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/aircraft/graph_options.h"
#include "core/aircraft/load_sheet_page.h"
#include "core/aircraft/loading_sheet.h"
#include "core/aircraft/loading_text.h"
#include "core/aircraft/most_within_limits.h"
#include "core/aircraft/settings_densities.h"
#include "core/aircraft/weight_balance.h"
#include "core/base/clock_text.h"
#include "core/base/commands.h"
#include "core/base/file_io.h"
#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/base/text_codec.h"
#include "ui/aircraft/aircraft_list_dialog.h"
#include "ui/aircraft/details_dialog.h"
#include "ui/aircraft/graph_dialog.h"
#include "ui/aircraft/graph_menu.h"
#include "ui/aircraft/grid_list_ctrl.h"
#include "ui/aircraft/summary_box.h"
#include "ui/aircraft/wb_graph_widgets.h"
#include "ui/base/column_fit.h"
#include "ui/base/night_mode.h"
#include "ui/base/print_output.h"
#include "ui/base/qt_text.h"
#include "ui/base/text_file.h"
#include "ui/print/load_sheet_printer.h"
#include "ui/print/pdf_file.h"

namespace {

const QString kProgramTitle = QStringLiteral("Nimbrel");
const QString kNoAircraftSelected = QStringLiteral("No aircraft selected.");
const QString kWeightFilesFilter = QStringLiteral("Weight Files (*.wb)");
// The status line in the verdict's colour: the view's text colour, or the warning shade.
void ColourStatus(QLabel* status, bool ok) {
  // Within limits the text colour is inherited, so it follows the day and night palettes.
  QPalette pal;
  // The palette starts without colours of its own, so a passing verdict also removes the warning
  // shade set by an earlier one.
  if (!ok) pal.setColor(QPalette::WindowText, ShadeOf(Shade::Warning));
  status->setPalette(pal);
}

constexpr int kFuelValueColumnWidth = 40;  // "Load" and "Burn"
constexpr int kKeypadKeyHeight = 22;
constexpr int kControlPointSize = 8;

std::string S(const QString& text) { return text.toStdString(); }

// Tabs with half the usual side padding, so that four fit a square screen.
class CompactTabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_TabBarTabHSpace ? value / 2 : value;
  }
};

// What the number cells take: the characters of a number.
const QString kNumberChars = QStringLiteral("0123456789.-");

CGridListCtrl* MakeList(QWidget* parent, const char* name) {
  auto* list = new CGridListCtrl(parent);
  list->setObjectName(QString::fromUtf8(name));
  list->SetFullRowSelect(true);
  return list;
}

// Items sorted alphabetically without regard to case, each carrying its record's id.
void FillSorted(QComboBox* combo, std::vector<std::pair<QString, int32_t>> items) {
  // Names that differ only in case compare as equal and keep the order they came in. The order
  // matters beyond looks: SelectFirstType and OnTypeChanged take item 0 as the default.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
  // Clearing a combo box and adding its first item both change the current index. Without the
  // block OnTypeChanged or OnAircraftChanged would run on a half-filled list and replace the
  // working copies.
  const QSignalBlocker block(combo);
  combo->clear();
  for (const auto& [text, id] : items) combo->addItem(text, id);
}

void SelectItemWithId(QComboBox* combo, int32_t id) {
  const QSignalBlocker block(combo);
  // An id that no item carries gives -1 from findData, which leaves the combo box without a
  // selection.
  combo->setCurrentIndex(combo->findData(id));
}

int32_t IdOfItem(const QComboBox* combo, int index) {
  return combo->itemData(index).value<int32_t>();
}

// The folder that holds the data folder ("<Documents>/Harvelt"), where loading files go.
QString LoadingFolder(const DataPaths& paths) {
  QDir dir(QText(paths.data_folder));
  dir.cdUp();
  return dir.absolutePath();
}

}  // namespace

CWeightBalanceView::CWeightBalanceView(AircraftHost& app, QWidget* parent)
    : CCustomFormView(app, ID_VIEW_WEIGHT_BALANCE, parent), host_(app) {
  // The order counts: InitialUpdate fills the controls made here, and the database watch comes
  // last because its callback needs both the controls and the loaded copies.
  CreateControls();
  InitialUpdate();
  db_watch_ = std::make_unique<AircraftDbWatch>(app.aircraft(), [this] {
    // The loading text is built from the copies before Reload replaces them, so figures already
    // entered survive a change of the database. The last argument keeps the reload messages from
    // being shown, unlike after ChooseAircraft.
    Reload(type_.id, aircraft_.id, BuildLoadingText(type_, aircraft_), false);
  });
}

CWeightBalanceView::~CWeightBalanceView() = default;

// ---- Controls and layouts ----

void CWeightBalanceView::CreateControls() {
  type_combo_ = new QComboBox(this);
  type_combo_->setObjectName(QStringLiteral("typeCombo"));
  aircraft_combo_ = new QComboBox(this);
  aircraft_combo_->setObjectName(QStringLiteral("aircraftCombo"));
  for (QComboBox* combo : {type_combo_, aircraft_combo_}) {
    combo->setEditable(true);
    // Text typed into the box must not become an item: it would carry no record id, and IdOfItem
    // would read it as 0.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(40);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The box asks for room for a few characters instead of its longest name, so long names cannot
    // push the form wider than the screen.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(4);
  }
  aircraft_button_ = new QPushButton(QStringLiteral("Aircraft"), this);
  aircraft_button_->setObjectName(QStringLiteral("aircraftButton"));

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("statusText"));
  status_->setTextFormat(Qt::PlainText);
  // The callback reads verdict_ when the mode changes, so a warning is coloured again in the shade
  // of the new mode.
  FollowNightMode(status_, [this] { ColourStatus(status_, verdict_); });

  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("tabs"));
  tabs_->setExpanding(false);
  tabs_->setDrawBase(true);
  tabs_->setUsesScrollButtons(true);  // never wider than the screen
  auto* tab_style = new CompactTabStyle;
  // setStyle does not take ownership of the style; as a child of the tab bar it is deleted along
  // with it.
  tab_style->setParent(tabs_);
  tabs_->setStyle(tab_style);

  loading_list_ = MakeList(this, "loadingList");
  loading_list_->InsertColumn(0, QStringLiteral("Station"), Qt::AlignLeft);
  loading_list_->InsertColumn(1, QStringLiteral("Weight"), Qt::AlignRight);
  loading_list_->SetColumnReadOnly(0, true);
  // The permitted characters only narrow the typing. A text such as "1-2" consists of permitted
  // ones, so StoreCell still has to check the finished text with ReadLoadingNumber.
  loading_list_->SetColumnPermittedChars(1, kNumberChars);

  fuel_combo_ = new QComboBox(this);
  fuel_combo_->setObjectName(QStringLiteral("fuelCombo"));
  fuel_combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  fuel_combo_->setMinimumContentsLength(6);
  units_label_ = new QLabel(this);
  units_label_->setObjectName(QStringLiteral("unitsLabel"));
  fuel_list_ = MakeList(this, "fuelList");
  fuel_list_->InsertColumn(0, QStringLiteral("Tank"), Qt::AlignLeft);
  fuel_list_->InsertColumn(1, QStringLiteral("Load"), Qt::AlignRight, kFuelValueColumnWidth);
  fuel_list_->InsertColumn(2, QStringLiteral("Burn"), Qt::AlignRight, kFuelValueColumnWidth);
  fuel_list_->SetColumnReadOnly(0, true);
  fuel_list_->SetColumnPermittedChars(1, kNumberChars);
  fuel_list_->SetColumnPermittedChars(2, kNumberChars);

  details_list_ = MakeList(this, "detailsList");
  graph_area_ = new CGraphArea(this);
  // The area keeps these two addresses. New data is therefore assigned into type_ in place, and
  // the settings object has to outlive the view.
  graph_area_->SetType(&type_);
  graph_area_->SetOptions(&app().settings().graph_options);

  summary_box_ = new CSummaryBox(this);
  details_button_ = new QPushButton(QStringLiteral("Details"), this);
  details_button_->setObjectName(QStringLiteral("detailsButton"));
  graph_button_ = new QPushButton(QStringLiteral("Graph"), this);
  graph_button_->setObjectName(QStringLiteral("graphButton"));

  keypad_row_ = new QWidget(this);
  keypad_row_->setObjectName(QStringLiteral("keypadRow"));
  auto* keys = new QHBoxLayout(keypad_row_);
  keys->setContentsMargins(0, 0, 0, 0);
  keys->setSpacing(1);
  for (const char* k = kKeypadKeys; *k; ++k) {
    const char key = *k;
    auto* button = new QPushButton(QString(QLatin1Char(key)), keypad_row_);
    button->setObjectName(QStringLiteral("key_%1").arg(key == '<' ? QStringLiteral("back")
                                                                  : QString(QLatin1Char(key))));
    // A tap on a key leaves the focus where it is, so it does not end an open cell edit by itself;
    // PressKeypadKey calls EndEdit for that.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(8, kKeypadKeyHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    connect(button, &QPushButton::clicked, this, [this, key] { PressKeypadKey(key); });
    keys->addWidget(button);
    keys_.push_back(button);
  }

  connect(type_combo_, &QComboBox::currentIndexChanged, this, &CWeightBalanceView::OnTypeChanged);
  connect(aircraft_combo_, &QComboBox::currentIndexChanged, this,
          &CWeightBalanceView::OnAircraftChanged);
  connect(fuel_combo_, &QComboBox::currentIndexChanged, this, &CWeightBalanceView::OnFuelChanged);
  connect(tabs_, &QTabBar::currentChanged, this, &CWeightBalanceView::OnTabChanged);
  connect(aircraft_button_, &QPushButton::clicked, this, &CWeightBalanceView::ChooseAircraft);
  connect(details_button_, &QPushButton::clicked, this, &CWeightBalanceView::ShowDetails);
  connect(summary_box_, &CSummaryBox::clicked, this, &CWeightBalanceView::ShowDetails);
  connect(graph_button_, &QPushButton::clicked, this, &CWeightBalanceView::ShowGraph);
  for (CGridListCtrl* list : {loading_list_, fuel_list_, details_list_}) {
    connect(list, &CGridListCtrl::gridCellChanged, this,
            [this, list](int row, int, const QString&) { OnCellChanged(list, row); });
    list->viewport()->installEventFilter(this);  // resized once the scroll bars are placed
  }
  setFocusProxy(loading_list_);

  // A dense sheet: the controls use a smaller font than the header band.
  QFont small = font();
  small.setPointSize(kControlPointSize);
  // This comes after the controls are made, since one created later would miss the small font.
  // Direct children are enough, as Qt passes the font on to the children of those, such as the
  // keypad keys.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setFont(small);
}

void CWeightBalanceView::SetUpTabs(bool square) {
  const int wanted = square ? 4 : 2;
  // The count alone tells the two sets of tabs apart, so a new layout with the same set leaves the
  // tabs and the selection untouched.
  if (tabs_->count() == wanted) return;
  const int keep = tabs_->count() > 0 ? current_tab() : kLoadingTab;
  // Removing and adding tabs changes the current one several times; unblocked, each change would
  // run OnTabChanged and move the focus. The caller has to call UpdateVisibility afterwards,
  // because the final selection is not signalled either.
  const QSignalBlocker block(tabs_);
  while (tabs_->count() > 0) tabs_->removeTab(0);
  const std::pair<const char*, int> all[] = {
      {"Loading", kLoadingTab}, {"Fuel", kFuelTab}, {"Details", kDetailsTab}, {"Graph", kGraphTab}};
  for (int i = 0; i < wanted; ++i) {
    const int index = tabs_->addTab(QString::fromUtf8(all[i].first));
    tabs_->setTabData(index, all[i].second);
  }
  // The kept tab's constant doubles as its index, so the constants must number the tabs from 0 in
  // the order of the table above. Going from four tabs to two, Fuel stays selected, while Details
  // and Graph fall back to the first tab.
  tabs_->setCurrentIndex(keep < wanted ? keep : 0);
}

int CWeightBalanceView::current_tab() const {
  const int index = tabs_->currentIndex();
  return index < 0 ? kLoadingTab : tabs_->tabData(index).value<int>();
}

// Builds a new layout around the same controls for each screen shape. Controls that a shape leaves
// out, such as the keypad on a square screen or the details list beside the side column, remain
// children of the view and are hidden by UpdateVisibility.
QLayout* CWeightBalanceView::CreateFormLayout(ScreenShape shape) {
  const bool square = shape == ScreenShape::Square;
  SetUpTabs(square);

  auto* combos = new QHBoxLayout;
  combos->setSpacing(3);
  combos->addWidget(type_combo_, 1);
  combos->addWidget(aircraft_combo_, 1);
  if (!square) combos->addWidget(aircraft_button_);

  // The status text: one line, two on square screens.
  const bool two_lines = square || route_check_.has_path;
  status_->setWordWrap(two_lines);
  // A fixed height keeps the lists from moving when the message changes length. With a line
  // spacing of 13 pixels it is 15 for one line and 28 for two. UpdateStatus uses the same sum, so
  // the two must be changed together.
  status_->setFixedHeight(status_->fontMetrics().lineSpacing() * (two_lines ? 2 : 1) + 2);

  // The units label beside the fuel combo, or under it where the lists are narrow.
  QBoxLayout* fuel_row = nullptr;
  if (shape == ScreenShape::Portrait) {
    fuel_row = new QVBoxLayout;
  } else {
    fuel_row = new QHBoxLayout;
  }
  fuel_row->setSpacing(shape == ScreenShape::Portrait ? 1 : 4);
  fuel_row->addWidget(fuel_combo_, 1);
  fuel_row->addWidget(units_label_);

  auto* page = new QVBoxLayout;
  page->setSpacing(2);
  page->addWidget(tabs_);
  // The lists share the spare height by equal stretch factors, but one tab's controls are visible
  // at a time and hidden ones take no room, so the visible list gets it.
  page->addWidget(loading_list_, 1);
  // Square screens have no side column: the summary sits under the Loading list.
  summary_box_->SetCompact(square);
  if (square) page->addWidget(summary_box_);
  page->addLayout(fuel_row);
  page->addWidget(fuel_list_, 1);
  if (square) {
    page->addWidget(details_list_, 1);
    page->addWidget(graph_area_, 1);
  }

  if (square) {
    auto* outer = new QVBoxLayout;
    outer->setSpacing(3);
    outer->addLayout(combos);
    outer->addWidget(status_);
    outer->addLayout(page, 1);
    UpdateVisibility();
    // RefreshLists skips the details table on the other shapes, so it may be out of date when the
    // screen becomes square.
    RebuildDetails();
    return outer;
  }

  // Beside the lists: the summary box with "Details" and "Graph" below it. On the low
  // landscape screen the column starts beside the status line.
  const bool portrait = shape == ScreenShape::Portrait;
  auto* side = new QVBoxLayout;
  side->setSpacing(3);
  // Skips the height of the tab bar, so that the summary starts about level with the list beside
  // it.
  if (portrait) side->addSpacing(tabs_->sizeHint().height());
  side->addWidget(summary_box_);
  side->addWidget(details_button_);
  side->addWidget(graph_button_);
  side->addStretch();

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  grid->addLayout(combos, 0, 0, 1, 2);
  grid->addWidget(status_, 1, 0, 1, portrait ? 2 : 1);
  grid->addLayout(page, 2, 0);
  // In portrait the side column occupies row 2 beside the page, with the keypad in row 3 below
  // both. In landscape it spans rows 1 and 2, next to a status line that is one column wide.
  grid->addLayout(side, portrait ? 2 : 1, 1, portrait ? 1 : 2, 1);
  if (portrait) grid->addWidget(keypad_row_, 3, 0, 1, 2);
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(0, 1);
  UpdateVisibility();
  return grid;
}

// Depends on the screen shape and the current tab, so it has to run after either of them changes.
void CWeightBalanceView::UpdateVisibility() {
  const bool square = shape() == ScreenShape::Square;
  aircraft_button_->setVisible(!square);
  summary_box_->setVisible(!square || current_tab() == kLoadingTab);
  details_button_->setVisible(!square);
  graph_button_->setVisible(!square);
  keypad_row_->setVisible(shape() == ScreenShape::Portrait);
  const int n = current_tab();
  loading_list_->setVisible(n == kLoadingTab);
  fuel_combo_->setVisible(n == kFuelTab);
  units_label_->setVisible(n == kFuelTab);
  fuel_list_->setVisible(n == kFuelTab);
  details_list_->setVisible(square && n == kDetailsTab);
  graph_area_->setVisible(square && n == kGraphTab);
}

bool CWeightBalanceView::eventFilter(QObject* watched, QEvent* event) {
  // The viewport is watched, not the list, because a scroll bar that appears narrows the viewport
  // while the list keeps its size. The event is still passed on, so the list handles its own
  // resize.
  if (event->type() == QEvent::Resize &&
      (watched == loading_list_->viewport() || watched == fuel_list_->viewport() ||
       watched == details_list_->viewport())) {
    SizeColumns();
  }
  return CCustomFormView::eventFilter(watched, event);
}

void CWeightBalanceView::SizeColumns() {
  // A list with more rows than fit on a page shows a vertical scroll bar.
  auto width_for = [](const CGridListCtrl* list, int rows) {
    // With 150 pixels inside the frame, a scroll bar of 16 and more rows than fit, 134 remain:
    // each loading column gets 67. The fuel list would give 134 - 2 * 40 = 54 to the tank names.
    int w = list->ClientWidth();
    if (list->CountPerPage() < rows) w -= list->ScrollBarWidth();
    return std::max(w, 0);
  };
  const int loading = width_for(loading_list_, StationCount(type_));
  loading_list_->setColumnWidth(0, loading / 2);
  loading_list_->setColumnWidth(1, loading / 2);
  const int fuel = width_for(fuel_list_, TankCount(type_));
  // On a very narrow list the two value columns keep their width and the name column shrinks, to
  // zero at the least.
  fuel_list_->setColumnWidth(0, std::max(fuel - 2 * kFuelValueColumnWidth, 0));
  fuel_list_->setColumnWidth(1, kFuelValueColumnWidth);
  fuel_list_->setColumnWidth(2, kFuelValueColumnWidth);
  // The details table's columns as wide as their texts, so "ARM Limit" reads whole.
  FitColumnsToContent(details_list_);
}

// ---- Initial update ----

void CWeightBalanceView::InitialUpdate() {
  // The tabs must exist before the lists are filled, since the code below selects one of them and
  // sets the visibility by it.
  SetUpTabs(shape() == ScreenShape::Square);
  FillTypeCombo();

  // "weight.txt": the data folder's, or the program folder's as a fallback.
  const std::string path = host_.paths().DataOrProgramFile(kWeightTextFileName);
  bool applied = false;
  if (FileExists(path)) {
    const FileBytes file = ReadWholeFile(path);
    if (file.ok) {
      // The file's bytes are in code page 1252, while the loading text is handled as UTF-8, so
      // they are converted before they are applied.
      const std::string text =
          Cp1252ToUtf8({reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()});
      const LoadingApply result =
          ApplyLoadingText(text, host_.aircraft().aircraft_db(), type_, aircraft_);
      applied = result.ok;
      if (applied) {
        SelectTypeItem(type_.id);
        FillAircraftCombo(type_.id);
        SelectAircraftItem(aircraft_.id);
      } else {
        // ApplyText is not used here because it would open its message box at once, while the view
        // is still being built.
        pending_message_ = result.message;
      }
    }
  }
  if (applied) {
    RefreshLists();
    Recompute();
  } else {
    // Reached when there is no file, when it cannot be read and when its text is refused. The
    // lists and results are then filled through OnAircraftChanged.
    SelectFirstType();
  }
  if (!pending_message_.empty()) {
    // Shown once the window is up, as a plain message box with the program's title.
    QTimer::singleShot(0, this, [this] {
      // The message is taken out of the member before the box opens, which leaves nothing behind
      // to be shown twice. With the view as its context, the timer does not fire once the view is
      // gone.
      const std::string text = std::exchange(pending_message_, {});
      ::ShowMessage(this, kProgramTitle, QText(text), MessageStyle::Plain);
    });
  }

  tabs_->setCurrentIndex(0);
  UpdateVisibility();
  loading_list_->setFocus();
  ApplyLayout();
}

void CWeightBalanceView::SelectFirstType() {
  if (type_combo_->count() == 0) return;
  SelectItemWithId(type_combo_, IdOfItem(type_combo_, 0));
  const AircraftType* type = host_.aircraft().aircraft_db().FindType(IdOfItem(type_combo_, 0));
  if (!type) return;
  // A copy, so that figures entered here stay out of the database's own record.
  type_ = FreshTypeCopy(*type);
  FillAircraftCombo(type->id);
  if (aircraft_combo_->count() > 0) SelectAircraftItem(IdOfItem(aircraft_combo_, 0));
  // The selection above was made with signals blocked, so the handler is called by hand. For a
  // type without aircraft the index is -1 and it returns at once.
  OnAircraftChanged(aircraft_combo_->currentIndex());
}

// ---- Combo boxes ----

void CWeightBalanceView::FillTypeCombo() {
  std::vector<std::pair<QString, int32_t>> items;
  for (const auto& [name, id] : host_.aircraft().aircraft_db().TypeNames())
    items.emplace_back(QText(name), id);
  FillSorted(type_combo_, std::move(items));
}

void CWeightBalanceView::FillAircraftCombo(int32_t type_id) {
  std::vector<std::pair<QString, int32_t>> items;
  for (const Aircraft* a : host_.aircraft().aircraft_db().AircraftOfType(type_id)) {
    items.emplace_back(QText(a->ident), a->id);
  }
  FillSorted(aircraft_combo_, std::move(items));
}

void CWeightBalanceView::SelectTypeItem(int32_t type_id) { SelectItemWithId(type_combo_, type_id); }

void CWeightBalanceView::SelectAircraftItem(int32_t aircraft_id) {
  SelectItemWithId(aircraft_combo_, aircraft_id);
}

void CWeightBalanceView::OnTypeChanged(int index) {
  if (index < 0) return;
  const AircraftDatabase& db = host_.aircraft().aircraft_db();
  const AircraftType* type = db.FindType(IdOfItem(type_combo_, index));
  if (!type) return;
  // The loading is turned into text while type_ still holds the old type; this carries the entered
  // figures over to the new one. The old aircraft's key is taken out, as it would otherwise name
  // the aircraft to load.
  std::string text = WithoutAircraftKey(BuildLoadingText(type_, aircraft_));
  type_ = FreshTypeCopy(*type);
  FillAircraftCombo(type->id);
  if (aircraft_combo_->count() > 0) {
    SelectAircraftItem(IdOfItem(aircraft_combo_, 0));
    if (const Aircraft* aircraft = db.FindAircraft(IdOfItem(aircraft_combo_, 0))) {
      aircraft_ = *aircraft;
    }
  }
  // The line of the newly chosen aircraft takes the place of the key removed above.
  text.insert(0, AircraftLine(aircraft_.ident));
  ApplyText(text);
  RefreshLists();
  Recompute();
}

void CWeightBalanceView::OnAircraftChanged(int index) {
  if (index < 0) return;
  if (const Aircraft* aircraft =
          host_.aircraft().aircraft_db().FindAircraft(IdOfItem(aircraft_combo_, index))) {
    // Just the aircraft is replaced. The stations and tanks in type_ keep their loading, so the
    // pilot can compare two aircraft of one type with the same load.
    aircraft_ = *aircraft;
  }
  RefreshLists();
  Recompute();
  UpdateGraphArea();
  tabs_->update();
}

void CWeightBalanceView::OnFuelChanged(int index) {
  if (index >= 0) ApplyFuelSelection(index);
}

void CWeightBalanceView::OnTabChanged() {
  const int n = current_tab();
  // Recompute does not touch the details table, so edits made on the other tabs reach it here.
  if (n == kDetailsTab) RebuildDetails();
  // This goes before the focus changes below, since a list that is still hidden could not take the
  // focus at once.
  UpdateVisibility();
  // The shown list takes the focus that the hidden one had.
  if (n == kLoadingTab) loading_list_->setFocus();
  if (n == kFuelTab) fuel_list_->setFocus();
  if (n == kDetailsTab) details_list_->setFocus();
  if (n == kGraphTab) tabs_->setFocus();
}

// ---- Loading ----

bool CWeightBalanceView::ApplyText(const std::string& text) {
  // ApplyLoadingText works directly on type_ and aircraft_. The lists and results are not updated
  // here, so callers follow up with RefreshLists and Recompute. A refusal without a message is
  // passed on silently as false.
  const LoadingApply result =
      ApplyLoadingText(text, host_.aircraft().aircraft_db(), type_, aircraft_);
  if (!result.ok) {
    if (!result.message.empty()) {
      ::ShowMessage(this, kProgramTitle, QText(result.message), MessageStyle::Plain);
    }
    return false;
  }
  // The text may name another type or aircraft than the combo boxes show, so both are set again
  // from the copies.
  SelectTypeItem(type_.id);
  FillAircraftCombo(type_.id);
  SelectAircraftItem(aircraft_.id);
  return true;
}

void CWeightBalanceView::RefreshLists() {
  loading_list_->DeleteAllRows();
  fuel_list_->DeleteAllRows();
  details_list_->DeleteAllRows();
  status_->clear();
  // Without an aircraft the view is left blank: lists, status, fuel choice and summary are
  // emptied, and Recompute returns early too, so nothing fills them again.
  if (aircraft_.id == 0) {
    const QSignalBlocker block(fuel_combo_);
    fuel_combo_->clear();
    units_label_->clear();
    summary_box_->SetEntries({});
    return;
  }
  for (int i = 0; i < StationCount(type_); ++i) {
    const Station& s = type_.stations[i];
    loading_list_->AddRow({QText(s.name), QText(LoadingCellText(s.loaded_weight))});
  }
  for (int i = 0; i < TankCount(type_); ++i) {
    const FuelTank& tank = type_.tanks[i];
    fuel_list_->AddRow({QText(tank.name), QText(LoadingCellText(tank.loaded_quantity)),
                        QText(LoadingCellText(tank.fuel_burned))});
  }
  SizeColumns();
  {
    // Filling the box would otherwise call OnFuelChanged for passing selections. The final choice
    // is applied once, after the block has ended.
    const QSignalBlocker block(fuel_combo_);
    fuel_combo_->clear();
    for (const std::string& item : FuelComboItems(type_)) fuel_combo_->addItem(QText(item));
    fuel_combo_->setCurrentIndex(FuelComboIndex(type_));
  }
  ApplyFuelSelection(fuel_combo_->currentIndex());
  units_label_->setText(QText(FuelUnitsLabel(type_)));
  if (shape() == ScreenShape::Square) RebuildDetails();
}

void CWeightBalanceView::ApplyFuelSelection(int item) {
  // True means that the choice itself sets the tank loads. They are then copied to the Load column
  // with one decimal, 24 as "24.0", and the column is locked so that typing cannot contradict the
  // choice. Otherwise the column is opened for typing.
  if (ApplyFuelChoice(type_, item)) {
    for (int t = 0; t < TankCount(type_) && t < fuel_list_->rowCount(); ++t) {
      fuel_list_->SetItemText(t, 1, QText(FormatNumber("%.1f", type_.tanks[t].loaded_quantity)));
    }
    fuel_list_->SetColumnReadOnly(1, true);
    Recompute();
  } else {
    fuel_list_->SetColumnReadOnly(1, false);
  }
  update();
}

void CWeightBalanceView::Recompute() {
  if (aircraft_.id == 0) return;
  // Fetched anew each time because type_ may just have been replaced by a fresh copy, and needed
  // before ComputeLoading, which works on type_.
  type_.burn_order = host_.aircraft().fuel_policies().For(type_.id).burn_order;
  ComputeLoading(type_, aircraft_, DensitiesOf(app().settings()));
  // The summary and both checks below read the results that ComputeLoading left in type_, so they
  // have to follow it.
  summary_box_->SetEntries(SummaryEntries(type_));
  const LimitCheck check = CheckLimits(type_);
  // Must be set before UpdateStatus, which reads has_path to choose between one line and two.
  route_check_ = CheckRoutePath(type_);
  // With a route the status names where the path leaves the envelope (or that it stays in),
  // after the message of a failing condition.
  if (!route_check_.has_path) {
    UpdateStatus(check.message, check.ok);
  } else if (check.ok) {
    UpdateStatus(route_check_.message, route_check_.ok);
  } else {
    // The joined message counts as failed even if the route check passed: one failing condition is
    // enough for the warning shade.
    UpdateStatus(check.message + "\n" + route_check_.message, false);
  }
  UpdateGraphArea();
}

void CWeightBalanceView::UpdateGraphArea() {
  // Called even if the same graph stays in view, because SetLateral also repaints it, and type_
  // has usually changed in place.
  graph_area_->SetLateral(DrawsLateralGraph(type_, host_.lateral_switches().view));
}

void CWeightBalanceView::UpdateStatus(const std::string& message, bool ok) {
  // Remembered for the night mode callback, which colours the label again without a new verdict.
  verdict_ = ok;
  // Two lines, wrapped, while a route's message is shown; one on narrow screens otherwise.
  const bool two_lines = shape() == ScreenShape::Square || route_check_.has_path;
  status_->setWordWrap(two_lines);
  status_->setFixedHeight(status_->fontMetrics().lineSpacing() * (two_lines ? 2 : 1) + 2);
  status_->setText(QText(message));
  status_->setToolTip(QText(message));  // the whole text where one line cuts it short
  ColourStatus(status_, ok);
}

void CWeightBalanceView::RebuildDetails() {
  details_list_->DeleteAllRows();
  // The columns come from the details table itself and may differ between types, so they are
  // rebuilt along with the rows. Without an aircraft the list stays without columns.
  details_list_->DeleteAllColumns();
  if (aircraft_.id == 0) return;
  const DetailsTable table = BuildLoadingDetails(type_, aircraft_);
  for (size_t c = 0; c < table.columns.size(); ++c) {
    details_list_->InsertColumn(static_cast<int>(c), QText(table.columns[c]),
                                c == 0 ? Qt::AlignLeft : Qt::AlignRight);
  }
  for (size_t r = 0; r < table.rows.size(); ++r) {
    QStringList cells;
    for (const std::string& cell : table.rows[r]) cells << QText(cell);
    const int row = details_list_->AddRow(cells);
    // The out_of_limits flags run parallel to the rows, so the table must hold one for each row.
    details_list_->SetRowWarning(row, table.out_of_limits[r]);
  }
  SizeColumns();
}

void CWeightBalanceView::OnCellChanged(CGridListCtrl* list, int row) {
  if (list == fuel_list_ && row >= 0 && row < TankCount(type_)) {
    // Both value cells of the row are read again whichever was edited, so the signal's column is
    // not needed. The checks of the row against type_ keep the references passed here within its
    // tanks and stations.
    StoreCell(list, row, 1, LoadingColumn::Load, type_.tanks[row].loaded_quantity);
    StoreCell(list, row, 2, LoadingColumn::Burn, type_.tanks[row].fuel_burned);
  } else if (list == loading_list_ && row >= 0 && row < StationCount(type_)) {
    StoreCell(list, row, 1, LoadingColumn::Weight, type_.stations[row].loaded_weight);
  }
  Recompute();
}

void CWeightBalanceView::StoreCell(CGridListCtrl* list, int row, int column, LoadingColumn kind,
                                   double& value) {
  // The parameter value refers to a field in type_, so an accepted number goes straight into the
  // loading. A refused one leaves the field as it was, which is why it can restore the cell's
  // text.
  const LoadingNumber number = ReadLoadingNumber(S(list->ItemText(row, column)), kind);
  if (number.ok()) {
    value = number.value;
    return;
  }
  // Refused: the cell shows the value it had, and the pilot is told the range.
  list->SetItemText(row, column, QText(LoadingCellText(value)));
  ShowMessage(QText(number.message));
}

void CWeightBalanceView::PressKeypadKey(char key) {
  // The keypad is shown in portrait, where there are two tabs, so index 1 is the fuel list.
  CGridListCtrl* list = tabs_->currentIndex() == 1 ? fuel_list_ : loading_list_;
  list->EndEdit();  // a cell being typed in is stored first, as a tap on a key would do
  // The keys go to the row last edited in this list, or to the first row if none was. The check
  // below covers an empty list and a row that has since disappeared.
  const int row = list->current_edit_row();
  if (row < 0 || row >= list->rowCount()) return;
  // The '<' key stands for backspace and is handed on as '\b'. Keys work on column 1, the weight
  // or the tank's load; burn figures are typed in their cells.
  const std::string text = KeypadEdit(S(list->ItemText(row, 1)), key == '<' ? '\b' : key);
  const LoadingNumber number =
      ReadLoadingNumber(text, list == fuel_list_ ? LoadingColumn::Load : LoadingColumn::Weight);
  if (!number.ok()) {
    ShowMessage(QText(number.message));  // the key is not taken
    // The cell's text has not been changed at this point, so the editor opens again on the value
    // from before the key.
    list->EditCell(row, 1);
    return;
  }
  // The text goes into the cell, not the parsed number: a half-typed "12." keeps its point for the
  // next key.
  list->SetItemText(row, 1, QText(text));
  list->EditCell(row, 1);  // selects and focuses the row; opens the editor on an editable cell
  if (list == fuel_list_) {
    // Stored with each key, so the summary and status follow the typing without waiting for the
    // edit to end.
    if (row < TankCount(type_)) type_.tanks[row].loaded_quantity = number.value;
  } else if (row < StationCount(type_)) {
    type_.stations[row].loaded_weight = number.value;
  }
  Recompute();
}

// ---- Buttons ----

void CWeightBalanceView::ShowDetails() {
  if (aircraft_.id == 0) {
    ShowMessage(kNoAircraftSelected);
    return;
  }
  CDetailsDialog dialog(host_, type_, aircraft_, this);
  dialog.exec();
}

void CWeightBalanceView::ShowGraph() {
  if (aircraft_.id == 0) {
    ShowMessage(kNoAircraftSelected);
    return;
  }
  CGraphDialog dialog(host_, type_, GraphDialogMode::WeightBalance(), this);
  dialog.exec();
  UpdateGraphArea();  // the option bits may have changed
}

void CWeightBalanceView::ChooseAircraft() {
  // Both ids and the loading text are taken before the dialog runs: the database watch may call
  // Reload while it is open and replace the copies.
  const int32_t type_id = type_.id;
  const int32_t aircraft_id = aircraft_.id;
  std::string text = BuildLoadingText(type_, aircraft_);
  {
    // The inner block destroys the dialog before Reload shows its messages.
    CAircraftListDialog list(host_, QText(aircraft_.ident), this);
    list.exec();
  }

  // The list may have added, changed or deleted types and aircraft.
  Reload(type_id, aircraft_id, std::move(text), true);
}

void CWeightBalanceView::Reload(int32_t type_id, int32_t aircraft_id, std::string text,
                                bool report) {
  FillTypeCombo();
  SelectTypeItem(type_id);
  // The old key is dropped and, below, the ident that ReloadAircraft found is put in front. An
  // aircraft whose ident was changed in the list is thus looked up under its present one.
  text = WithoutAircraftKey(std::move(text));
  const AircraftReload reload =
      ReloadAircraft(host_.aircraft().aircraft_db(), type_id, aircraft_id);
  if (report) {
    for (const std::string& message : reload.messages) ShowMessage(QText(message));
  }
  if (reload.ident.empty()) {
    // An empty ident means that no aircraft can be shown. The copies are reset in place, so the
    // graph area's pointer to type_ stays valid.
    aircraft_ = Aircraft{};
    type_ = AircraftType{};
    text.clear();
    SelectTypeItem(0);
    FillAircraftCombo(0);
  } else {
    text.insert(0, AircraftLine(reload.ident));
  }
  ApplyText(text);
  RefreshLists();
  Recompute();
}

// ---- Files ----

void CWeightBalanceView::AddFileMenuItems(QMenu* file_menu) {
  // In menu texts a single ampersand marks the shortcut letter, so a visible one is written twice.
  QAction* save = file_menu->addAction(QStringLiteral("Save weight && balance..."));
  save->setObjectName(QStringLiteral("saveWeightBalance"));
  connect(save, &QAction::triggered, this, &CWeightBalanceView::SaveWeightBalance);
  QAction* open = file_menu->addAction(QStringLiteral("Open weight && balance..."));
  open->setObjectName(QStringLiteral("openWeightBalance"));
  connect(open, &QAction::triggered, this, &CWeightBalanceView::OpenWeightBalance);
  QAction* print = file_menu->addAction(QStringLiteral("Print load sheet..."));
  print->setObjectName(QStringLiteral("printLoadSheet"));
  connect(print, &QAction::triggered, this, &CWeightBalanceView::PrintLoadSheet);
  file_menu->addSeparator();
}

void CWeightBalanceView::PrintLoadSheet() {
  if (aircraft_.id == 0) {
    ShowMessage(kNoAircraftSelected);
    return;
  }
  const LoadSheetPage page = BuildLoadSheetPage(type_, aircraft_, LocalDateText(UtcSecondsNow()));
  // The page, the type and the options are fixed before the print dialog opens, so a database
  // reload while it is open cannot change the sheet halfway through.
  const AircraftType type = type_;
  const int32_t options = app().settings().graph_options;
  PrintJob job;
  // The title carries the doubled ampersand of menu texts; the job's caption needs the plain one.
  job.caption = title().replace(QStringLiteral("&&"), QStringLiteral("&"));
  job.dialog_title = QStringLiteral("Print load sheet");
  job.pdf_initial_path =
      QDir(LoadingFolder(host_.paths())).filePath(QText("Load sheet " + aircraft_.ident + ".pdf"));
  job.set_up_page = SetUpPrintedPage;
  // These functions refer to local variables, so PrintPages has to be done with the job before
  // this function returns.
  job.paint = [&](QPagedPaintDevice& device) {
    return ::PrintLoadSheet(device, page, type, options);
  };
  job.save_pdf = [&](const std::string& path) {
    return SaveLoadSheetPdf(path, page, type, options);
  };
  PrintPages(this, job);
}

void CWeightBalanceView::SaveWeightBalance() {
  QFileDialog dialog(this, QStringLiteral("Save weight & balance"));
  dialog.setObjectName(QStringLiteral("saveLoadingDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(kWeightFilesFilter);
  dialog.setDefaultSuffix(QStringLiteral("wb"));
  const QString folder = LoadingFolder(host_.paths());
  dialog.setDirectory(folder);
  // The suggested name has no suffix; the default one set above turns it into "WeightBalance.wb"
  // if the pilot adds none.
  dialog.selectFile(QDir(folder).filePath(QStringLiteral("WeightBalance")));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveLoadingTo(dialog.selectedFiles().first());
}

void CWeightBalanceView::OpenWeightBalance() {
  QFileDialog dialog(this, QStringLiteral("Open weight & balance"));
  dialog.setObjectName(QStringLiteral("openLoadingDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(kWeightFilesFilter);
  dialog.setDefaultSuffix(QStringLiteral("wb"));
  dialog.setDirectory(LoadingFolder(host_.paths()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenLoadingFrom(dialog.selectedFiles().first());
}

bool CWeightBalanceView::SaveLoadingTo(const QString& path) {
  return SaveTextFile(this, S(path), BuildLoadingText(type_, aircraft_));
}

void CWeightBalanceView::OpenLoadingFrom(const QString& path) {
  const std::optional<std::string> text = LoadTextFile(this, S(path));
  // A file that could not be loaded leaves the present loading as it is.
  if (!text) return;
  // The result can be ignored: the lists and figures are redrawn from the copies whether the text
  // was accepted or not.
  ApplyText(*text);
  RefreshLists();
  Recompute();
}

std::string CWeightBalanceView::WeightTextPath() {
  // Saving goes to the data folder even if the loading was read from the program folder. From then
  // on the saved file is the one that InitialUpdate finds first.
  return host_.paths().DataFile(kWeightTextFileName);
}

void CWeightBalanceView::OnCloseView() {
  // Keeps the loading for the next start of the view, where InitialUpdate reads it back.
  SaveTextFile(this, WeightTextPath(), BuildLoadingText(type_, aircraft_));
}

void CWeightBalanceView::AddEditMenuItems(QMenu* edit_menu) {
  edit_menu->addSeparator();
  QAction* fuel = edit_menu->addAction(QStringLiteral("Most fuel within limits"), this,
                                       &CWeightBalanceView::ShowMostFuel);
  fuel->setObjectName(QStringLiteral("mostFuel"));
  QMenu* payload = edit_menu->addMenu(QStringLiteral("Most payload in"));
  payload->setObjectName(QStringLiteral("mostPayload"));
  for (int i = 0; i < StationCount(type_); ++i) {
    // The first station without a name ends the list: with the third of four unnamed, the menu
    // offers the first two.
    if (type_.stations[i].name.empty()) break;
    // The entry holds the station's index, not its name, so the menu fits the type it was built
    // for. ShowMostPayload checks the index again in case the type has changed since.
    payload->addAction(QText(type_.stations[i].name), this, [this, i] { ShowMostPayload(i); });
  }
  // An empty submenu is disabled as well, which happens for a type without named stations.
  payload->setEnabled(aircraft_.id != 0 && !payload->actions().isEmpty());
  fuel->setEnabled(aircraft_.id != 0);
}

void CWeightBalanceView::ShowMostFuel() {
  if (aircraft_.id == 0) {
    ShowMessage(QStringLiteral("No aircraft selected."));
    return;
  }
  const MostFuel most = FindMostFuel(type_, aircraft_, DensitiesOf(app().settings()));
  ShowMessage(QText(most.message), most.ok ? MessageStyle::Information : MessageStyle::Error);
}

void CWeightBalanceView::ShowMostPayload(int station) {
  if (aircraft_.id == 0 || station >= StationCount(type_)) return;
  const MostPayload most =
      FindMostPayload(type_, aircraft_, DensitiesOf(app().settings()), station);
  ShowMessage(QText(most.message), most.ok ? MessageStyle::Information : MessageStyle::Error);
}

// ---- Graph menu ----

QMenu* CWeightBalanceView::CreateViewMenu(QWidget* parent) {
  GraphMenuTarget target;
  // The menu works on the settings and the switch through these addresses, so both have to outlive
  // it.
  target.options = &app().settings().graph_options;
  target.lateral_switch = &host_.lateral_switches().view;
  // A function instead of a fixed answer, so the menu can ask about the type that is loaded at
  // that moment.
  target.lateral_available = [this] { return HasLateralLimits(type_); };
  target.changed = [this] { UpdateGraphArea(); };
  return CreateGraphMenu(parent, std::move(target));
}
