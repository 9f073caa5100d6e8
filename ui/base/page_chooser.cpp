/*
 * The tab widget holds the current page: the list and the arrows only set its index, and its
 * currentChanged signal brings both up to date through Follow. The circle between list and tabs
 * ends by itself, because setting an index that is already current emits no signal.
 */
#include "ui/base/page_chooser.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

CPageChooser::CPageChooser(QTabWidget* tabs, QWidget* parent) : QWidget(parent), tabs_(tabs) {
  setObjectName(QStringLiteral("pageChooser"));
  list_ = new QComboBox(this);
  list_->setObjectName(QStringLiteral("pageList"));
  // The titles are read once, here, so the pages must already be in `tabs`.
  for (int page = 0; page < tabs->count(); ++page) list_->addItem(tabs->tabText(page));
  list_->setMaxVisibleItems(tabs->count());
  previous_ = new QToolButton(this);
  previous_->setObjectName(QStringLiteral("previousPage"));
  previous_->setArrowType(Qt::LeftArrow);
  previous_->setToolTip(QStringLiteral("Previous page"));
  next_ = new QToolButton(this);
  next_->setObjectName(QStringLiteral("nextPage"));
  next_->setArrowType(Qt::RightArrow);
  next_->setToolTip(QStringLiteral("Next page"));
  for (QToolButton* arrow : {previous_, next_}) {
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setFixedWidth(list_->sizeHint().height());
  }
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  layout->addWidget(previous_);
  layout->addWidget(list_, 1);
  layout->addWidget(next_);

  tabs->tabBar()->hide();
  connect(list_, &QComboBox::currentIndexChanged, tabs, &QTabWidget::setCurrentIndex);
  connect(tabs, &QTabWidget::currentChanged, this, &CPageChooser::Follow);
  connect(previous_, &QToolButton::clicked, this,
          [this] { tabs_->setCurrentIndex(tabs_->currentIndex() - 1); });
  connect(next_, &QToolButton::clicked, this,
          [this] { tabs_->setCurrentIndex(tabs_->currentIndex() + 1); });
  // The signal reports later changes only, so the first state is set by hand.
  Follow(tabs->currentIndex());
}

void CPageChooser::Follow(int page) {
  list_->setCurrentIndex(page);
  // With three pages, page 2 turns "next" off (2 + 1 is not below 3); with no pages the index is
  // -1 and both arrows are off.
  previous_->setEnabled(page > 0);
  next_->setEnabled(page + 1 < tabs_->count());
}
