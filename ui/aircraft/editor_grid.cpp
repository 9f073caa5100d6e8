/*
 * Builds the grids used by the editors and keeps their flexible columns fitted to the visible
 * width. MakeEditorGrid measures and inserts the columns, adds the rows, and attaches a
 * ColumnFitter if some column stretches. The width measured for a stretching column also becomes
 * its minimum. From then on the fitter works by itself, driven by viewport and header resizes, and
 * is destroyed with the grid.
 */
#include "ui/aircraft/editor_grid.h"

#include <QEvent>
#include <QHeaderView>
#include <algorithm>
#include <vector>

namespace {

// Widens the stretching columns so that together they fill the width the other columns leave,
// each never narrower than its contents need; beyond that the grid scrolls sideways.
class ColumnFitter : public QObject {
 public:
  ColumnFitter(CGridListCtrl* grid, std::vector<std::pair<int, int>> stretch)
      : QObject(grid), grid_(grid), stretch_(std::move(stretch)) {
    // Watches the viewport, not the grid, because a scroll bar appearing changes only the
    // viewport's width.
    grid->viewport()->installEventFilter(this);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
      // Setting widths in Fit emits this signal again; fitting_ stops that from recursing.
      if (!fitting_ && !IsStretch(column)) Fit();
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) Fit();
    return QObject::eventFilter(watched, event);
  }

 private:
  bool IsStretch(int column) const {
    return std::any_of(stretch_.begin(), stretch_.end(),
                       [column](const auto& s) { return s.first == column; });
  }

  void Fit() {
    int fixed = 0;
    for (int c = 0; c < grid_->columnCount(); ++c) {
      if (!IsStretch(c) && !grid_->isColumnHidden(c)) fixed += grid_->columnWidth(c);
    }
    const int count = static_cast<int>(stretch_.size());
    int room = grid_->viewport()->width() - fixed;
    fitting_ = true;
    for (int i = 0; i < count; ++i) {
      // Each column gets an equal part of what is still left, so the last one also absorbs the
      // rounding. With 200 pixels and minimums of 120 and 50, the first takes 120 and the second
      // the remaining 80. If room is negative, the minimum wins.
      const int share = room / (count - i);
      const int width = std::max(stretch_[i].second, share);
      grid_->setColumnWidth(stretch_[i].first, width);
      room -= width;
    }
    fitting_ = false;
  }

  CGridListCtrl* grid_;
  std::vector<std::pair<int, int>> stretch_;  // column, narrowest width
  bool fitting_ = false;
};

}  // namespace

CGridListCtrl* MakeEditorGrid(QWidget* parent, std::initializer_list<EditorGridColumn> columns,
                              int rows, bool numbered) {
  auto* grid = new CGridListCtrl(parent);
  std::vector<std::pair<int, int>> stretch;
  int column = 0;
  if (numbered) {
    // The number column shifts the others by one, which matches the default first_column of 1 in
    // FillGridRows and ReadGridRows.
    grid->InsertColumn(column, QStringLiteral("#"), Qt::AlignRight, GridColumnWidth(grid, "20"));
    grid->SetColumnReadOnly(column++, true);
  }
  for (const EditorGridColumn& c : columns) {
    const int width = GridColumnWidth(grid, c.widest, c.heading);
    grid->InsertColumn(column, QString::fromUtf8(c.heading), c.alignment, width);
    grid->SetColumnReadOnly(column, c.read_only);
    if (c.max_length > 0) grid->SetColumnMaxLength(column, c.max_length);
    if (c.stretch) stretch.emplace_back(column, width);
    ++column;
  }
  for (int r = 0; r < rows; ++r) {
    grid->AddRow(numbered ? QStringList{QString::number(r + 1)} : QStringList{});
  }
  // The grid owns the fitter as its parent. Nothing is fitted here; the first resize does that.
  if (!stretch.empty()) new ColumnFitter(grid, std::move(stretch));
  return grid;
}

int GridColumnWidth(const CGridListCtrl* grid, const char* sample, const char* heading) {
  const QFontMetrics metrics = grid->fontMetrics();
  const int text = std::max(metrics.horizontalAdvance(QString::fromUtf8(sample)),
                            metrics.horizontalAdvance(QString::fromUtf8(heading)));
  // The cells inset their text by a space on each side and elide what does not fit.
  return text + 2 * metrics.horizontalAdvance(QLatin1Char(' ')) + 2;
}
