/*
 * Lets the pilot pick an airport by typing, from the recent ones or by a search, and shows its
 * data on three tabs. These ways in all end in ShowAirport, which has the shared navigation data
 * look the identifier up and then redraws from that data; the view keeps no copy of the airport.
 * DrawCurrentTab decides which list is visible and what it holds. Info and Comm share one list, so
 * its rows are built again at each change of tab, while the runways have a list of their own.
 */
#include "ui/navdata/airport_view.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "core/base/commands.h"
#include "core/navdata/airport_directory.h"
#include "ui/base/entry_filters.h"
#include "ui/base/field_style.h"
#include "ui/base/night_mode.h"
#include "ui/base/whole_text.h"
#include "ui/navdata/airport_info_list.h"
#include "ui/navdata/airport_search_dialog.h"
#include "ui/navdata/runways_dialog.h"

namespace {

// Column widths of the lists (the first grows to fit its widest label).
constexpr int kInfoLabelWidth = 45;
constexpr int kInstructionLabelWidth = 5;
constexpr int kCommLabelWidth = 70;
constexpr int kRunwayLabelWidth = 50;
constexpr int kIdentMaxLength = 8;

}  // namespace

CAirportView::CAirportView(NavHost& app, QWidget* parent)
    : CCustomFormView(app, ID_VIEW_AIRPORT_DIRECTORY, parent), host_(app) {
  ident_label_ = new QLabel(QStringLiteral("Airport ident:"), this);
  ident_ = new QComboBox(this);
  ident_->setObjectName(QStringLiteral("identBox"));
  ident_->setEditable(true);
  // Typed text must not become an item by itself: the items come from the recent airports through
  // FillIdentList.
  ident_->setInsertPolicy(QComboBox::NoInsert);
  // An editable combo box completes inline by default, which would turn a short typed identifier
  // into a recent one.
  ident_->setCompleter(nullptr);
  ident_->setMaxVisibleItems(10);
  ident_->setMinimumContentsLength(5);
  ident_->lineEdit()->setMaxLength(kIdentMaxLength);
  TypeUpperCase(ident_->lineEdit());
  // Return reaches the line edit through the combo box, so its signal is the one to follow.
  connect(ident_->lineEdit(), &QLineEdit::returnPressed, this, &CAirportView::OnShow);
  show_ = new QPushButton(QStringLiteral("Show"), this);
  show_->setObjectName(QStringLiteral("showButton"));
  find_ = new QPushButton(QStringLiteral("Find"), this);
  find_->setObjectName(QStringLiteral("findButton"));
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("airportFileNotice"));
  notice_->setWordWrap(true);
  ShowInWarningShade(notice_);
  ShowFileNotice();

  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("tabs"));
  tabs_->setExpanding(false);
  tabs_->setDrawBase(true);
  // The order of the tabs must match AirportTab, because DrawCurrentTab casts the tab's index to
  // it.
  tabs_->addTab(QStringLiteral("Info"));
  tabs_->addTab(QStringLiteral("RWY"));
  tabs_->addTab(QStringLiteral("Comm"));
  tabs_->setCurrentIndex(static_cast<int>(AirportTab::Info));

  info_list_ = new CAirportInfoList(this);
  info_list_->setObjectName(QStringLiteral("infoList"));
  runway_list_ = new CAirportInfoList(this);
  runway_list_->setObjectName(QStringLiteral("runwayList"));
  view_runways_ = new QPushButton(QStringLiteral("View runways"), this);
  view_runways_->setObjectName(QStringLiteral("viewRunways"));

  connect(show_, &QPushButton::clicked, this, &CAirportView::OnShow);
  connect(find_, &QPushButton::clicked, this, &CAirportView::OnFind);
  connect(view_runways_, &QPushButton::clicked, this, &CAirportView::OnViewRunways);
  // This signal comes only from a choice by the user, so the setCurrentIndex call in ShowAirport
  // does not lead back here.
  connect(ident_, &QComboBox::activated, this,
          [this](int index) { ShowAirport(ident_->itemText(index)); });
  connect(tabs_, &QTabBar::currentChanged, this, [this] { DrawCurrentTab(); });

  FillIdentList();
  // The latest airport again; one missing from the file (another file was chosen since) leaves
  // the instructions without a message box while the screen is being built.
  const std::vector<std::string>& recent = app.nav_data().recent_airports();
  if (!recent.empty()) ShowAirport(QString::fromStdString(recent.front()), false);
  // Needed even after ShowAirport, which draws nothing when the airport is not found and is not
  // called when there is no recent one.
  DrawCurrentTab();
  ApplyLayout();
}

QLayout* CAirportView::CreateFormLayout(ScreenShape shape) {
  // The text comes first because the button is then fitted to it and DrawCurrentTab puts it into
  // the instructions.
  find_->setText(shape == ScreenShape::Landscape ? QStringLiteral("Lookup")
                                                 : QStringLiteral("Find"));
  for (QPushButton* button : {show_, find_, view_runways_}) FitButtonToText(button);
  auto* layout = new QVBoxLayout;
  layout->setSpacing(3);
  if (shape == ScreenShape::Landscape) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(ident_label_);
    row->addWidget(ident_, 1);
    row->addWidget(show_);
    row->addWidget(find_);
    layout->addLayout(row);
  } else {
    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(ident_label_);
    top->addWidget(ident_, 1);
    layout->addLayout(top);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addStretch();
    buttons->addWidget(show_);
    buttons->addWidget(find_);
    layout->addLayout(buttons);
  }
  layout->addWidget(notice_);
  layout->addWidget(tabs_);
  layout->addWidget(info_list_, 1);
  layout->addWidget(runway_list_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(view_runways_);
  layout->addLayout(bottom);
  DrawCurrentTab();  // the instructions name the search button as it now reads
  return layout;
}

// Only typed text is checked here; recent airports and search results go straight to ShowAirport.
// A failed check leaves the airport on show as it was.
void CAirportView::OnShow() {
  const QString text = ident_->currentText();
  const Status check = CheckAirportIdent(text.toStdString());
  if (!check) {
    ShowMessage(QString::fromStdString(check.message));
    return;
  }
  ShowAirport(text);
}

void CAirportView::OnFind() {
  CAirportSearchDialog dialog(host_, this);
  // The dialog can be accepted with no row selected. Its empty identifier must stop here, since
  // ShowAirport would take it as a request to clear the current airport.
  if (dialog.exec() != QDialog::Accepted || dialog.ident().isEmpty()) return;
  ShowAirport(dialog.ident());
}

void CAirportView::OnViewRunways() {
  const NavData& nav = host_.nav_data();
  // Asked again because the button's enabled state dates from the last draw and this method can
  // also be called directly.
  if (!CanViewRunways(nav)) return;
  CRunwaysDialog dialog(app(), nav.current_airport(), this);
  dialog.exec();
}

void CAirportView::ShowAirport(const QString& ident, bool report_not_found) {
  switch (ShowAirportIdent(host_.nav_data(), ident.toStdString())) {
    case AirportShowResult::NotFound:
      if (report_not_found) {
        ShowMessage(
            QString::fromStdString(AirportNotFoundMessage(host_.nav_data(), host_.airport_path())));
      }
      // The lists and the identifier box stay as they were; only the message, if wanted, tells of
      // the failure.
      return;
    case AirportShowResult::Cleared:
      FillRunwayList();
      DrawCurrentTab();
      return;
    case AirportShowResult::Shown:
      FillIdentList();
      FillRunwayList();
      DrawCurrentTab();
      // The list was just rebuilt, so the item is looked up again by its whole text. If it is not
      // there, findText gives -1, and selecting that empties the edit text; this is why the text
      // is set afterwards and not before.
      ident_->setCurrentIndex(
          ident_->findText(ident, Qt::MatchFixedString | Qt::MatchCaseSensitive));
      SetWholeEditText(ident_, ident);
      return;
  }
}

void CAirportView::Refresh() {
  ShowFileNotice();
  FillRunwayList();
  DrawCurrentTab();
}

void CAirportView::ShowFileNotice() {
  const std::string notice =
      AirportFileNotice(host_.nav_data(), host_.airport_path(), host_.airport_is_sample());
  notice_->setText(QString::fromStdString(notice));
  // A hidden label takes no room in the layout, so the lists get its space when there is nothing
  // to say.
  notice_->setVisible(!notice.empty());
}

void CAirportView::FillIdentList() {
  // Clearing the box empties its edit text, and the first item added becomes the current one. The
  // text is saved here and put back at the end, so refilling the list does not lose what was
  // typed.
  const QString text = ident_->currentText();
  const QSignalBlocker block(ident_);
  ident_->clear();
  for (const std::string& id : host_.nav_data().recent_airports()) {
    ident_->addItem(QString::fromStdString(id));
  }
  SetWholeEditText(ident_, text);
}

void CAirportView::FillRunwayList() {
  const NavData& nav = host_.nav_data();
  std::vector<InfoRow> rows;
  // Without a current airport the rows stay empty, which clears the runways of the one shown
  // before.
  if (nav.has_current_airport()) {
    rows = AirportRunwayRows(nav.current_airport(), app().settings().metric);
  }
  runway_list_->SetRows(rows, kRunwayLabelWidth);
}

void CAirportView::DrawCurrentTab() {
  const NavData& nav = host_.nav_data();
  const auto tab = static_cast<AirportTab>(tabs_->currentIndex());
  const bool runways = tab == AirportTab::Runways;
  // Hide before showing, so that the form never asks for room for both lists.
  for (QWidget* w : std::initializer_list<QWidget*>{info_list_, runway_list_, view_runways_}) {
    // With the runways tab chosen, the comparison holds for the information list alone; otherwise
    // it holds for the runway list and its button. So just the widgets about to disappear are
    // hidden. isVisibleTo also works before the view itself is on screen.
    if (w->isVisibleTo(this) && (w == info_list_) == runways) w->hide();
  }
  info_list_->setVisible(!runways);
  runway_list_->setVisible(runways);
  view_runways_->setVisible(runways);
  if (runways) {
    FillRunwayList();
    view_runways_->setEnabled(CanViewRunways(nav));
    return;
  }
  const AppSettings& settings = app().settings();
  std::vector<InfoRow> rows =
      AirportTabRows(nav, tab, settings.metric, settings.seconds, find_->text().toStdString());
  if (tab == AirportTab::Comm) {
    // Widening to the values keeps long frequency lines from wrapping; the list scrolls sideways
    // instead.
    info_list_->SetRows(rows, kCommLabelWidth, 0, true);
  } else if (nav.has_current_airport()) {
    info_list_->SetRows(rows, kInfoLabelWidth);
  } else {
    // The instruction lines, written for a narrower font, read as one paragraph.
    InfoRow paragraph;
    // Joins the values with single spaces, so "Type an ident" and "or search." become "Type an
    // ident or search." The labels are dropped, and the paragraph's own empty label keeps the
    // first column at its 5 pixels.
    for (const InfoRow& row : rows) {
      paragraph.value += (paragraph.value.empty() ? "" : " ") + row.value;
    }
    info_list_->SetRows({paragraph}, kInstructionLabelWidth);
  }
}
