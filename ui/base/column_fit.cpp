#include "ui/base/column_fit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace {

int ContentWidth(QTreeView* list, int column) {
  int width = std::max(0, list->sizeHintForColumn(column));  // -1 for an empty list
  if (!list->isHeaderHidden()) width = std::max(width, list->header()->sectionSizeHint(column));
  return width;
}

// Refits its list when the viewport changes size; refits after row changes once the event loop
// has run, so a burst of inserted rows costs one fit.
class ColumnFitter : public QObject {
 public:
  ColumnFitter(QTreeView* list, ColumnFit fit) : QObject(list), list_(list), fit_(std::move(fit)) {
    list->viewport()->installEventFilter(this);
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, [this] { Fit(); });
    Watch(list->model());
  }

  void Fit() {
    if (list_->model() != model_) Watch(list_->model());
    FitColumnsToContent(list_, fit_);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) pending_.start();
    return QObject::eventFilter(watched, event);
  }

 private:
  void Watch(QAbstractItemModel* model) {
    model_ = model;
    if (!model) return;
    const auto later = [this] { pending_.start(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, later);
    connect(model, &QAbstractItemModel::rowsRemoved, this, later);
    connect(model, &QAbstractItemModel::modelReset, this, later);
    connect(model, &QAbstractItemModel::dataChanged, this, later);
    connect(model, &QAbstractItemModel::headerDataChanged, this, later);
    connect(model, &QAbstractItemModel::columnsInserted, this, later);
  }

  QTreeView* list_;
  ColumnFit fit_;
  QAbstractItemModel* model_ = nullptr;
  QTimer pending_;
};

}  // namespace

void FitColumnsToContent(QTreeView* list, const ColumnFit& fit) {
  const int columns = list->model() ? list->model()->columnCount() : 0;
  if (columns == 0) return;
  list->header()->setStretchLastSection(false);
  std::vector<int> widths(columns);
  int total = 0;
  for (int c = 0; c < columns; ++c) {
    widths[c] = list->isColumnHidden(c) ? 0 : ContentWidth(list, c);
    total += widths[c];
  }
  std::vector<int> spare;
  for (int c : fit.spare) {
    if (c >= 0 && c < columns && !list->isColumnHidden(c)) spare.push_back(c);
  }
  if (spare.empty()) {
    for (int c = 0; c < columns; ++c) {
      if (!list->isColumnHidden(c)) spare.push_back(c);
    }
  }
  const int room = list->viewport()->width() - total;
  if (room > 0) {
    const int share = room / static_cast<int>(spare.size());
    for (int c : spare) widths[c] += share;
    widths[spare.back()] += room - share * static_cast<int>(spare.size());
  } else if (room < 0 && fit.shrink) {
    // Each spare column gives up part of what it has above its heading's width.
    std::vector<int> floor(columns, 0);
    int give = 0;
    for (int c : spare) {
      floor[c] = std::min(widths[c], list->header()->sectionSizeHint(c));
      give += widths[c] - floor[c];
    }
    const int need = std::min(-room, give);
    int taken = 0;
    for (size_t i = 0; i < spare.size() && give > 0; ++i) {
      const int c = spare[i];
      const int part =
          i + 1 == spare.size()
              ? need - taken
              : static_cast<int>(static_cast<long long>(need) * (widths[c] - floor[c]) / give);
      widths[c] -= part;
      taken += part;
    }
  }
  for (int c = 0; c < columns; ++c) {
    if (!list->isColumnHidden(c)) list->setColumnWidth(c, widths[c]);
  }
}

void KeepColumnsFitted(QTreeView* list, ColumnFit fit) {
  auto* fitter = new ColumnFitter(list, std::move(fit));
  fitter->Fit();
}
