#include "ui/base/column_fit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

namespace {

// The column header of a tree or table view.
QHeaderView* HeaderOf(QAbstractItemView* list) {
  if (auto* tree = qobject_cast<QTreeView*>(list)) return tree->header();
  if (auto* table = qobject_cast<QTableView*>(list)) return table->horizontalHeader();
  return nullptr;
}

int ContentWidth(QAbstractItemView* list, QHeaderView* header, int column) {
  int width = std::max(0, list->sizeHintForColumn(column));  // -1 for an empty list
  if (!header->isHidden()) width = std::max(width, header->sectionSizeHint(column));
  return width;
}

// Refits its list whenever its viewport changes size or its rows or headings change.
class ColumnFitter : public QObject {
 public:
  ColumnFitter(QAbstractItemView* list, ColumnFit fit) : QObject(list), fit_(std::move(fit)) {
    list->viewport()->installEventFilter(this);
    Watch(list->model());
  }

  void Fit() {
    // The list deletes its model while it is itself being destroyed: by then it is no longer an
    // item view, and the model's last signals must not reach it.
    auto* list = qobject_cast<QAbstractItemView*>(parent());
    if (!list) return;
    if (list->model() != model_) Watch(list->model());
    FitColumnsToContent(list, fit_);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) Fit();
    return QObject::eventFilter(watched, event);
  }

 private:
  void Watch(QAbstractItemModel* model) {
    model_ = model;
    if (!model) return;
    const auto refit = [this] { Fit(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, refit);
    connect(model, &QAbstractItemModel::rowsRemoved, this, refit);
    connect(model, &QAbstractItemModel::modelReset, this, refit);
    connect(model, &QAbstractItemModel::dataChanged, this, refit);
    connect(model, &QAbstractItemModel::headerDataChanged, this, refit);
    connect(model, &QAbstractItemModel::columnsInserted, this, refit);
  }

  ColumnFit fit_;
  QAbstractItemModel* model_ = nullptr;
};

}  // namespace

void FitColumnsToContent(QAbstractItemView* list, const ColumnFit& fit) {
  QHeaderView* header = HeaderOf(list);
  const int columns = list->model() && header ? list->model()->columnCount() : 0;
  if (columns == 0) return;
  header->setStretchLastSection(false);
  std::vector<int> widths(columns);
  std::vector<int> shown;
  int total = 0;
  for (int c = 0; c < columns; ++c) {
    if (header->isSectionHidden(c)) continue;
    shown.push_back(c);
    widths[c] = ContentWidth(list, header, c);
    total += widths[c];
  }
  std::vector<int> spare;
  for (int c : fit.spare) {
    if (c >= 0 && c < columns && !header->isSectionHidden(c)) spare.push_back(c);
  }
  if (spare.empty()) spare = shown;
  if (spare.empty()) return;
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
      floor[c] = std::min(widths[c], header->sectionSizeHint(c));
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
  for (int c : shown) header->resizeSection(c, widths[c]);
}

void KeepColumnsFitted(QAbstractItemView* list, ColumnFit fit) {
  auto* fitter = new ColumnFitter(list, std::move(fit));
  fitter->Fit();
}
