#include "ui/base/column_fit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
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

// The width each shown column's texts need (0 for hidden columns).
std::vector<int> ContentWidths(QAbstractItemView* list, QHeaderView* header, int columns) {
  std::vector<int> widths(columns, 0);
  for (int c = 0; c < columns; ++c) {
    if (!header->isSectionHidden(c)) widths[c] = ContentWidth(list, header, c);
  }
  return widths;
}

// Sets the columns to their content widths and shares out the viewport's spare width.
void ShareOut(QAbstractItemView* list, QHeaderView* header, const ColumnFit& fit,
              std::vector<int> widths) {
  const int columns = static_cast<int>(widths.size());
  header->setStretchLastSection(false);
  std::vector<int> shown;
  int total = 0;
  for (int c = 0; c < columns; ++c) {
    if (header->isSectionHidden(c)) continue;
    shown.push_back(c);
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

// What the content widths were measured with. The views measure at most
// resizeContentsPrecision() rows, starting from those in view: a longer list measures again
// when scrolled or when its viewport's height changes. A change of width alone (a scroll bar
// coming or going) keeps them.
struct MeasureKey {
  int columns = -1;
  int rows = -1;
  int height = -1;
  int scrolled = -1;
  bool header_hidden = false;
  std::vector<bool> hidden;
  QFont font;

  static MeasureKey Of(QAbstractItemView* list, QHeaderView* header, int columns) {
    MeasureKey key;
    key.columns = columns;
    key.rows = list->model()->rowCount();
    const int precision = header->resizeContentsPrecision();
    if (precision >= 0 && key.rows > precision) {
      key.height = list->viewport()->height();
      key.scrolled = list->verticalScrollBar()->value();
    }
    key.header_hidden = header->isHidden();
    key.hidden.resize(columns);
    for (int c = 0; c < columns; ++c) key.hidden[c] = header->isSectionHidden(c);
    key.font = list->font();
    return key;
  }
  bool operator==(const MeasureKey&) const = default;
};

// Refits its list whenever its viewport changes size or its rows or headings change. The content
// widths are kept until the rows, headings or fonts change, so that a resize only shares out
// the width again.
class ColumnFitter : public QObject {
 public:
  ColumnFitter(QAbstractItemView* list, ColumnFit fit) : QObject(list), fit_(std::move(fit)) {
    list->viewport()->installEventFilter(this);
    Watch(list->model());
  }

  void Fit() {
    // Measuring lays the rows out, which may show a scroll bar and resize the viewport: that
    // resize fits again once this fit is done instead of measuring in the middle of it.
    if (fitting_) {
      again_ = true;
      return;
    }
    fitting_ = true;
    for (int pass = 0; pass < 3; ++pass) {
      again_ = false;
      FitOnce();
      if (!again_) break;
    }
    fitting_ = false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::Show:
        Fit();
        break;
      case QEvent::FontChange:
      case QEvent::StyleChange:
      case QEvent::Polish:
        measured_ = false;
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void FitOnce() {
    // The list deletes its model while it is itself being destroyed: by then it is no longer an
    // item view, and the model's last signals must not reach it.
    auto* list = qobject_cast<QAbstractItemView*>(parent());
    if (!list) return;
    if (list->model() != model_) {
      Watch(list->model());
      measured_ = false;
    }
    QHeaderView* header = HeaderOf(list);
    const int columns = list->model() && header ? list->model()->columnCount() : 0;
    if (columns == 0) return;
    if (!measured_ || !(MeasureKey::Of(list, header, columns) == key_)) {
      measured_ = true;  // a change while measuring clears it again
      widths_ = ContentWidths(list, header, columns);
      key_ = MeasureKey::Of(list, header, columns);  // as laid out for the measure
    }
    ShareOut(list, header, fit_, widths_);
  }

  void Watch(QAbstractItemModel* model) {
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (!model) return;
    const auto refit = [this] {
      measured_ = false;
      Fit();
    };
    const auto forget = [this] { measured_ = false; };
    connect(model, &QAbstractItemModel::rowsInserted, this, refit);
    connect(model, &QAbstractItemModel::rowsRemoved, this, refit);
    connect(model, &QAbstractItemModel::modelReset, this, refit);
    connect(model, &QAbstractItemModel::dataChanged, this, refit);
    connect(model, &QAbstractItemModel::headerDataChanged, this, refit);
    connect(model, &QAbstractItemModel::columnsInserted, this, refit);
    connect(model, &QAbstractItemModel::layoutChanged, this, forget);
    connect(model, &QAbstractItemModel::rowsMoved, this, forget);
    connect(model, &QAbstractItemModel::columnsRemoved, this, forget);
    connect(model, &QAbstractItemModel::columnsMoved, this, forget);
  }

  ColumnFit fit_;
  QPointer<QAbstractItemModel> model_;
  bool measured_ = false;
  bool fitting_ = false;
  bool again_ = false;
  MeasureKey key_;
  std::vector<int> widths_;
};

}  // namespace

void FitColumnsToContent(QAbstractItemView* list, const ColumnFit& fit) {
  QHeaderView* header = HeaderOf(list);
  const int columns = list->model() && header ? list->model()->columnCount() : 0;
  if (columns == 0) return;
  ShareOut(list, header, fit, ContentWidths(list, header, columns));
}

void KeepColumnsFitted(QAbstractItemView* list, ColumnFit fit) {
  auto* fitter = new ColumnFitter(list, std::move(fit));
  fitter->Fit();
}
