#include "ui/navdata/airport_search_dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include "core/base/settings_keys.h"
#include "core/navdata/airport_directory.h"
#include "ui/base/column_fit.h"
#include "ui/base/field_style.h"
#include "ui/base/qt_text.h"
#include "ui/navdata/airport_search_model.h"

namespace {
// Rows measured for the column widths, those in view first: enough for a screenful and its
// neighbours, so that thousands of results are not all read to lay out the list.
constexpr int kMeasuredRows = 60;
}  // namespace

CAirportSearchDialog::CAirportSearchDialog(NavHost& app, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Airport Search"), parent), host_(app) {
  setObjectName(QStringLiteral("airportSearchDialog"));
  prompt_ = new QLabel(this);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("resultCount"));
  count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("searchText"));
  text_->setMaxLength(static_cast<int>(kAirportSearchTextLimit));
  search_ = new QPushButton(QStringLiteral("Search"), this);
  search_->setObjectName(QStringLiteral("searchButton"));
  select_ = new QPushButton(QStringLiteral("Select"), this);
  select_->setObjectName(QStringLiteral("selectButton"));

  model_ = new CAirportSearchModel(host_.nav_data(), this);
  list_ = new QTreeView(this);
  list_->setObjectName(QStringLiteral("resultList"));
  list_->setModel(model_);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->header()->setStretchLastSection(false);
  list_->header()->setMinimumSectionSize(10);
  list_->header()->setResizeContentsPrecision(kMeasuredRows);
  list_->setTextElideMode(Qt::ElideRight);
  // The identifier as wide as it needs; name and city share the rest of the width and give up
  // room (eliding) only when their texts need more than the list has.
  KeepColumnsFitted(list_, {{1, 2}, true});

  wait_ = new QTimer(this);
  wait_->setInterval(10);
  connect(wait_, &QTimer::timeout, this, &CAirportSearchDialog::Follow);

  LoadFieldSetting(keys::kAirportSearch, text_);
  connect(search_, &QPushButton::clicked, this, &CAirportSearchDialog::Search);
  connect(text_, &QLineEdit::returnPressed, this, &CAirportSearchDialog::Search);
  connect(text_, &QLineEdit::textChanged, this, &CAirportSearchDialog::Follow);
  connect(select_, &QPushButton::clicked, this, &CAirportSearchDialog::Select);
  connect(list_, &QTreeView::doubleClicked, this, &CAirportSearchDialog::Select);

  FitButtonToText(search_);
  FitButtonToText(select_);
  SetButtons(kClose);
  SetKeypadShown(false);
  InitDialog();
  text_->setFocus();
  // The index of names and cities is built on a thread of its own; the list shows the stored
  // text's airports when it is ready.
  host_.nav_data().file().PrepareAirportSearch();
  Follow();
}

QLayout* CAirportSearchDialog::CreateFieldsLayout(ScreenShape shape) {
  prompt_->setText(shape == ScreenShape::Portrait ? QStringLiteral("Find what:")
                                                  : QStringLiteral("What to look for:"));
  auto* layout = new QVBoxLayout;
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  auto* heading = new QHBoxLayout;
  heading->addWidget(prompt_);
  heading->addWidget(count_, 1);
  layout->addLayout(heading);
  auto* entry = new QHBoxLayout;
  entry->setSpacing(4);
  entry->addWidget(text_, 1);
  entry->addWidget(search_);
  layout->addLayout(entry);
  layout->addWidget(list_, 1);
  // "Select" stands beside "Close" on portrait screens; on landscape screens (where "Close" has
  // a column of its own) and square ones (where the header "Cancel" replaces it) it stands under
  // the list.
  auto* close = findChild<QPushButton*>(QStringLiteral("closeButton"));
  auto* row = close ? qobject_cast<QBoxLayout*>(close->parentWidget()->layout()) : nullptr;
  if (shape != ScreenShape::Portrait || !row) {
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(select_);
    layout->addLayout(bottom);
  } else {
    row->insertWidget(row->indexOf(close), select_);
  }
  return layout;
}

void CAirportSearchDialog::Follow() {
  const AirportFile& file = host_.nav_data().file();
  const QString text = text_->text();
  if (text.isEmpty() || !file.is_open()) {
    wait_->stop();
    model_->Clear();
    count_->clear();
    return;
  }
  if (!file.airport_search_ready()) {
    wait_->start();
    return;
  }
  wait_->stop();
  model_->SetResults(file.FindAirports(text.toStdString()));
  const int found = model_->rowCount();
  count_->setText(found == 0   ? QString::fromLatin1(kNoAirportsFoundMessage)
                  : found == 1 ? QStringLiteral("1 airport")
                               : QStringLiteral("%L1 airports").arg(found));
}

void CAirportSearchDialog::Search() {
  wait_->stop();
  model_->Clear();
  count_->clear();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string text = text_->text().toStdString();
  const AirportSearchOutcome out = SearchAirportsFor(host_.nav_data(), app().store(), text);
  QApplication::restoreOverrideCursor();
  if (!out.message.empty()) {
    ShowMessage(QText(out.message));
    return;
  }
  Follow();
}

void CAirportSearchDialog::Select() {
  const QModelIndexList selected = list_->selectionModel()->selectedRows();
  ident_ = selected.isEmpty() ? QString() : model_->Ident(selected.first().row());
  if (!ident_.isEmpty()) app().store().SetString(keys::kAirportSearch, text_->text().toStdString());
  accept();
}
