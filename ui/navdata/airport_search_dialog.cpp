#include "ui/navdata/airport_search_dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/base/settings_keys.h"
#include "core/navdata/airport_directory.h"
#include "ui/base/column_fit.h"
#include "ui/base/field_style.h"

CAirportSearchDialog::CAirportSearchDialog(NavHost& app, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Airport Search"), parent), host_(app) {
  setObjectName(QStringLiteral("airportSearchDialog"));
  prompt_ = new QLabel(this);
  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("searchText"));
  text_->setMaxLength(static_cast<int>(kAirportSearchTextLimit));
  search_ = new QPushButton(QStringLiteral("Search"), this);
  search_->setObjectName(QStringLiteral("searchButton"));
  select_ = new QPushButton(QStringLiteral("Select"), this);
  select_->setObjectName(QStringLiteral("selectButton"));

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("resultList"));
  list_->setColumnCount(3);
  list_->setHeaderLabels({QStringLiteral("Ident"), QStringLiteral("Name"), QStringLiteral("City")});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->header()->setStretchLastSection(false);
  list_->header()->setMinimumSectionSize(10);
  list_->setTextElideMode(Qt::ElideRight);
  // The identifier as wide as it needs; name and city share the rest of the width and give up
  // room (eliding) only when their texts need more than the list has.
  KeepColumnsFitted(list_, {{1, 2}, true});

  LoadFieldSetting(keys::kAirportSearch, text_);
  connect(search_, &QPushButton::clicked, this, &CAirportSearchDialog::Search);
  connect(text_, &QLineEdit::returnPressed, this, &CAirportSearchDialog::Search);
  connect(select_, &QPushButton::clicked, this, &CAirportSearchDialog::Select);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, &CAirportSearchDialog::Select);

  FitButtonToText(search_);
  FitButtonToText(select_);
  SetButtons(kClose);
  SetKeypadShown(false);
  InitDialog();
  text_->setFocus();
}

QLayout* CAirportSearchDialog::CreateFieldsLayout(ScreenShape shape) {
  prompt_->setText(shape == ScreenShape::Portrait ? QStringLiteral("Find what:")
                                                  : QStringLiteral("What to look for:"));
  auto* layout = new QVBoxLayout;
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  layout->addWidget(prompt_);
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

void CAirportSearchDialog::Search() {
  list_->clear();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const AirportSearchOutcome out =
      SearchAirportsFor(host_.nav_data(), app().store(), text_->text().toStdString());
  QApplication::restoreOverrideCursor();
  if (!out.message.empty()) {
    ShowMessage(QString::fromStdString(out.message));
    return;
  }
  QList<QTreeWidgetItem*> items;
  for (const SearchRow& r : out.rows) {
    auto* item =
        new QTreeWidgetItem({QString::fromStdString(r.ident), QString::fromStdString(r.name),
                             QString::fromStdString(r.detail)});
    item->setToolTip(1, item->text(1));
    item->setToolTip(2, item->text(2));
    items << item;
  }
  list_->addTopLevelItems(items);
}

void CAirportSearchDialog::Select() {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  ident_ = selected.isEmpty() ? QString() : selected.first()->text(0);
  accept();
}
