/*
 * Keeps a tree's first column in view while the rest scrolls sideways, by laying a second tree
 * over it. Both trees share one model and one selection, so rows and highlights agree without
 * copying. A helper object, owned by the list, moves the overlay when the list's size, columns or
 * scroll range change and ties the two vertical scroll positions together.
 */
#include "ui/base/frozen_column.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

namespace {

constexpr char kOverlayName[] = "frozenColumn";

// Places the overlay over the list's first column and shows it while the list scrolls sideways.
class FrozenColumn : public QObject {
 public:
  FrozenColumn(QTreeView* list, QTreeView* overlay) : QObject(list), list_(list), view_(overlay) {
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
    connect(list->header(), &QHeaderView::sectionResized, this, [this] { Place(); });
    connect(list->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { Place(); });
    // The link runs both ways without looping, because setValue() emits nothing when the value is
    // already set.
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, view_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, list->verticalScrollBar(),
            &QScrollBar::setValue);
    Place();
  }

  void Place() {
    // Signals of the list's parts can arrive while the list is being destroyed.
    if (!qobject_cast<QTreeView*>(parent())) return;
    const int columns = list_->model() ? list_->model()->columnCount() : 0;
    // Repeated at each placement, so columns added to the model since the last one are hidden too.
    for (int c = 1; c < columns; ++c) view_->setColumnHidden(c, true);
    // A maximum above 0 means the columns are wider than the viewport; otherwise the list's own
    // first column is in view and the overlay hides.
    const bool scrolls = list_->horizontalScrollBar()->maximum() > 0;
    const int frame = list_->frameWidth();
    const int width = list_->columnWidth(0);
    view_->setColumnWidth(0, width);
    // Covers the heading as well as the rows: with a list frame of 1, a column of 80, a viewport
    // height of 200 and a header of 20, the frameless overlay sits at (1, 1), 80 wide and 220
    // high.
    view_->setGeometry(frame, frame, width + view_->frameWidth() * 2,
                       list_->viewport()->height() + list_->header()->height());
    view_->setVisible(scrolls && columns > 0);
    view_->verticalScrollBar()->setValue(list_->verticalScrollBar()->value());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) Place();
    return QObject::eventFilter(watched, event);
  }

 private:
  QTreeView* list_;
  QTreeView* view_;
};

}  // namespace

void FreezeFirstColumn(QTreeView* list) {
  auto* overlay = new QTreeView(list);
  overlay->setObjectName(QLatin1String(kOverlayName));
  overlay->setModel(list->model());
  // Must follow setModel(), which gives the overlay a selection model of its own. The list needs
  // its model before this function is called, as both are read just once.
  overlay->setSelectionModel(list->selectionModel());
  overlay->setRootIsDecorated(false);
  overlay->setUniformRowHeights(true);
  overlay->setAllColumnsShowFocus(true);
  overlay->setSelectionBehavior(list->selectionBehavior());
  overlay->setSelectionMode(list->selectionMode());
  // Keyboard focus stays with the list when the overlay is clicked.
  overlay->setFocusPolicy(Qt::NoFocus);
  overlay->setFrameShape(QFrame::NoFrame);
  overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  overlay->header()->setSectionsMovable(false);
  overlay->header()->setStretchLastSection(false);
  new FrozenColumn(list, overlay);
}

QTreeView* FrozenColumnOf(const QTreeView* list) {
  // Direct children only, so an overlay nested deeper is not taken for this list's; nullptr when
  // the list has none.
  return list->findChild<QTreeView*>(QLatin1String(kOverlayName), Qt::FindDirectChildrenOnly);
}
