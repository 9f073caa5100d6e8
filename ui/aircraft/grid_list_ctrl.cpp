/*
 * Provides a table with column properties, warning rows and a single cell editor laid over the
 * viewport. A tap or EditCell() leads to OpenEditor(), and FinishEdit() takes the text back,
 * stores it in the cell and emits gridCellChanged. The flag editing_ tells whether an edit is open
 * and makes the many ways of ending one harmless when they overlap. Methods that move or remove
 * the edited cell end the edit first; changes made directly on the model close the editor and drop
 * its text. Painting is shared between the cell delegate and paintEvent(), which must agree on
 * colours and line positions.
 */
#include "ui/aircraft/grid_list_ctrl.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "ui/aircraft/cell_edit.h"
#include "ui/base/night_mode.h"

namespace {

// Column properties kept on the column's heading item, so they move with the column.
constexpr int kReadOnlyRole = Qt::UserRole + 1;
// Characters the column's editor accepts; if empty, the setting for the whole list applies.
constexpr int kPermittedRole = Qt::UserRole + 2;
// An unset length reads as 0.
constexpr int kMaxLengthRole = Qt::UserRole + 3;
// Kept on a row's cells: the row is drawn in the warning shade.
constexpr int kWarningRole = Qt::UserRole + 4;

QColor CellColour(bool read_only) {
  return ShadeOf(read_only ? Shade::ReadOnlyCell : Shade::Paper);
}

// The selection of a list without the focus: a pale tint of the highlight over the cell.
QColor InactiveSelection(const QColor& cell, const QColor& highlight) {
  // For each colour part, 0.3 of the way to the highlight: a cell at 1.0 and a highlight at 0.5
  // give 0.85.
  constexpr double kTint = 0.3;
  return QColor::fromRgbF(cell.redF() + (highlight.redF() - cell.redF()) * kTint,
                          cell.greenF() + (highlight.greenF() - cell.greenF()) * kTint,
                          cell.blueF() + (highlight.blueF() - cell.blueF()) * kTint);
}

// Draws one cell: column colour or selection, one line of text inset by a space's width,
// aligned as the column says, and the grid lines on its right and bottom edges.
class GridCellDelegate : public QStyledItemDelegate {
 public:
  explicit GridCellDelegate(CGridListCtrl* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const int column = index.column();
    const QRect& rect = option.rect;
    // The model selects whole rows, but without full-row select only the first column shows it.
    const bool selected =
        (option.state & QStyle::State_Selected) && (list_->full_row_select() || column == 0);
    QColor back = CellColour(list_->IsColumnReadOnly(column));
    // Colours come from the Active group, so the list looks the same when its window is inactive.
    // The warning colour gives way to the highlighted text colour only while the list has the
    // focus.
    QColor fore = index.data(kWarningRole).toBool()
                      ? ShadeOf(Shade::Warning)
                      : option.palette.color(QPalette::Active, QPalette::Text);
    if (selected) {
      const QColor highlight = option.palette.color(QPalette::Active, QPalette::Highlight);
      if (list_->HasFocusWithin()) {
        back = highlight;
        fore = option.palette.color(QPalette::Active, QPalette::HighlightedText);
      } else {
        back = InactiveSelection(back, highlight);
      }
    }
    painter->save();
    painter->fillRect(rect, back);
    painter->setPen(ShadeOf(Shade::GridLine));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const int inset = option.fontMetrics.horizontalAdvance(QLatin1Char(' '));
    // The extra pixel at the right and bottom keeps text off the grid lines: a cell 60 wide with a
    // 4-pixel space leaves 60 - 4 - 5 = 51 for text.
    const QRect text_rect = rect.adjusted(inset, 0, -inset - 1, -1);
    const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                       Qt::ElideRight, text_rect.width());
    painter->setFont(option.font);
    painter->setPen(fore);
    painter->drawText(text_rect, list_->ColumnAlignment(column) | Qt::AlignVCenter, text);
    painter->restore();
  }

 private:
  CGridListCtrl* list_;
};

}  // namespace

CGridListCtrl::CGridListCtrl(QWidget* parent) : QTableWidget(parent) {
  setEditTriggers(NoEditTriggers);  // only the cell editor below edits
  setSelectionMode(SingleSelection);
  setSelectionBehavior(SelectRows);
  setShowGrid(false);  // the cells draw their own lines
  setWordWrap(false);
  setTabKeyNavigation(false);
  setCornerButtonEnabled(false);
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerItem);
  setItemDelegate(new GridCellDelegate(this));

  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* header = horizontalHeader();
  header->setSectionsClickable(false);
  header->setSectionsMovable(false);
  header->setHighlightSections(false);
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(8);
  header->setSectionResizeMode(QHeaderView::Interactive);
  FollowNightMode(header, [header] {
    header->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 1px 3px; border: none; "
                                         "border-right: 1px solid %1; border-bottom: 1px solid %2; "
                                         "background: %3; }")
                              .arg(StyleColour(ShadeOf(Shade::HeaderRule)),
                                   StyleColour(ShadeOf(Shade::HeaderEdge)),
                                   StyleColour(ShadeOf(Shade::HeaderGround))));
  });
  ApplyRowHeight();

  // A child of the viewport, so cell positions in viewport coordinates serve directly as its
  // geometry.
  editor_ = new CCellEdit(viewport());
  // Hiding the editor or moving the focus can raise the second signal while the first is being
  // handled; FinishEdit() returns at once if the edit is already over.
  connect(editor_, &CCellEdit::finishRequested, this, &CGridListCtrl::FinishEdit);
  connect(editor_, &CCellEdit::focusLost, this, &CGridListCtrl::FinishEdit);

  // A scroll, or a column changing width, ends the edit first.
  auto scrolled = [this] {
    // Scrolling done by updateGeometries() to keep the edited cell visible must not end that same
    // edit.
    if (!keeping_cell_in_view_) EndEdit();
  };
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
  connect(header, &QHeaderView::sectionResized, this, [this] { EndEdit(); });

  // Rows or columns changed past the methods of this class: the edited cell may go away or
  // move, so the editor closes without storing anything.
  QAbstractItemModel* m = model();
  auto rows_changed = [this](const QModelIndex&, int first, int) {
    // With the editor on row 3, a change starting at row 2 or 3 closes it and one starting at row
    // 4 leaves it open. InsertRow() and DeleteRow() end the edit beforehand where needed, so their
    // text is stored rather than dropped.
    if (editing_ && first <= editor_->row()) CloseEditorQuietly();
  };
  auto columns_changed = [this](const QModelIndex&, int first, int) {
    if (editing_ && first <= editor_->column()) CloseEditorQuietly();
  };
  connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, this, rows_changed);
  connect(m, &QAbstractItemModel::rowsAboutToBeInserted, this, rows_changed);
  connect(m, &QAbstractItemModel::columnsAboutToBeRemoved, this, columns_changed);
  connect(m, &QAbstractItemModel::columnsAboutToBeInserted, this, columns_changed);
  connect(m, &QAbstractItemModel::modelAboutToBeReset, this, [this] { CloseEditorQuietly(); });
}

// The base class still takes down its scroll bars, header and model after this body, and signals
// from them would reach handlers that use members already gone. Clearing editing_ before the
// editor is deleted turns a late focus loss into a no-op.
CGridListCtrl::~CGridListCtrl() {
  horizontalScrollBar()->disconnect(this);
  verticalScrollBar()->disconnect(this);
  horizontalHeader()->disconnect(this);
  model()->disconnect(this);
  editing_ = false;
  delete editor_;
}

void CGridListCtrl::ApplyRowHeight() {
  // Text height plus 4: a font 16 pixels high gives rows of 20.
  const int height = fontMetrics().height() + 4;
  // The header doesn't let a row be smaller than its minimum, so the minimum has to follow the
  // font too.
  verticalHeader()->setMinimumSectionSize(height);
  verticalHeader()->setDefaultSectionSize(height);
  for (int row = 0; row < rowCount(); ++row) setRowHeight(row, height);
}

void CGridListCtrl::changeEvent(QEvent* event) {
  QTableWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) ApplyRowHeight();
}

// ---- Columns ----

QTableWidgetItem* CGridListCtrl::HeaderItem(int column) const {
  // Gives a column without a heading an empty one, because the column's properties need an item to
  // be stored on. The const_cast allows this from a const method. Returns nullptr for a column out
  // of range.
  if (column < 0 || column >= columnCount()) return nullptr;
  QTableWidgetItem* item = horizontalHeaderItem(column);
  if (!item) {
    item = new QTableWidgetItem;
    const_cast<CGridListCtrl*>(this)->setHorizontalHeaderItem(column, item);
  }
  return item;
}

int CGridListCtrl::InsertColumn(int column, const QString& heading, Qt::Alignment alignment,
                                int width) {
  // An index out of range is moved to the nearest end: 9 in a list of three columns appends at 3,
  // which is the value returned.
  column = std::clamp(column, 0, columnCount());
  // The edited cell would move to the right, so its text is stored while its column number still
  // holds.
  if (editing_ && column <= editor_->column()) EndEdit();
  insertColumn(column);
  auto* item = new QTableWidgetItem(heading);
  item->setTextAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
  setHorizontalHeaderItem(column, item);
  setColumnWidth(column, width);
  // Creates the cells of existing rows at once, so that they get the flags set in ItemAt().
  for (int row = 0; row < rowCount(); ++row) ItemAt(row, column);
  return column;
}

void CGridListCtrl::DeleteColumn(int column) {
  if (column < 0 || column >= columnCount()) return;
  // Stores and announces the open text first; removing the column alone would make the model
  // handler discard it.
  EndEdit();
  removeColumn(column);
}

void CGridListCtrl::DeleteAllColumns() {
  EndEdit();
  setColumnCount(0);
}

void CGridListCtrl::SetColumnReadOnly(int column, bool read_only) {
  QTableWidgetItem* item = HeaderItem(column);
  if (!item) return;
  item->setData(kReadOnlyRole, read_only);
  // The edit that is open still stores its text; only later ones are refused.
  if (read_only && editing_ && editor_->column() == column) EndEdit();
  // The column colour also fills the area below the last row, so the whole viewport is repainted.
  viewport()->update();
}

bool CGridListCtrl::IsColumnReadOnly(int column) const {
  const QTableWidgetItem* item = horizontalHeaderItem(column);
  return item && item->data(kReadOnlyRole).toBool();
}

// Gives only the horizontal part; the delegate adds the vertical centring itself. Without a
// heading the column is aligned left.
Qt::Alignment CGridListCtrl::ColumnAlignment(int column) const {
  const QTableWidgetItem* item = horizontalHeaderItem(column);
  if (!item) return Qt::AlignLeft;
  return Qt::Alignment(item->textAlignment()) & Qt::AlignHorizontal_Mask;
}

// Read when an editor opens, so a change doesn't affect an edit in progress.
void CGridListCtrl::SetColumnPermittedChars(int column, const QString& chars) {
  if (QTableWidgetItem* item = HeaderItem(column)) item->setData(kPermittedRole, chars);
}

void CGridListCtrl::SetColumnMaxLength(int column, int max_length) {
  if (QTableWidgetItem* item = HeaderItem(column)) item->setData(kMaxLengthRole, max_length);
}

// ---- Rows and cells ----

QTableWidgetItem* CGridListCtrl::ItemAt(int row, int column) {
  // Row and column must be in range, which the callers check. New cells lack the editable flag,
  // leaving CCellEdit as the one way to edit.
  QTableWidgetItem* cell = item(row, column);
  if (!cell) {
    cell = new QTableWidgetItem;
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row, column, cell);
  }
  return cell;
}

int CGridListCtrl::InsertRow(int row, const QStringList& cells) {
  row = std::clamp(row, 0, rowCount());
  if (editing_ && row <= editor_->row()) EndEdit();
  insertRow(row);
  setRowHeight(row, verticalHeader()->defaultSectionSize());
  for (int column = 0; column < columnCount(); ++column) {
    // Columns without a matching text become empty and surplus texts are ignored: two texts in a
    // list of three columns leave the third cell blank.
    ItemAt(row, column)->setText(column < cells.size() ? cells[column] : QString());
  }
  return row;
}

void CGridListCtrl::DeleteRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  EndEdit();
  removeRow(row);
}

void CGridListCtrl::DeleteAllRows() {
  EndEdit();
  setRowCount(0);
}

void CGridListCtrl::SetItemText(int row, int column, const QString& text) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
  ItemAt(row, column)->setText(text);
  // Restarts an editor open on this cell with the new text; otherwise finishing the edit would
  // write the old text over it.
  if (editing_ && editor_->row() == row && editor_->column() == column) editor_->Restart(text);
}

// Returns the stored text. While the cell is being edited that is still the old value, so callers
// that need what was typed call EndEdit() first. A missing cell gives an empty string.
QString CGridListCtrl::ItemText(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell ? cell->text() : QString();
}

void CGridListCtrl::SetRowWarning(int row, bool warning) {
  if (row < 0 || row >= rowCount()) return;
  for (int column = 0; column < columnCount(); ++column) {
    // The flag goes on each cell because the delegate looks at one cell at a time; IsRowWarning()
    // reads just the first.
    ItemAt(row, column)->setData(kWarningRole, warning);
  }
}

bool CGridListCtrl::IsRowWarning(int row) const {
  const QTableWidgetItem* cell = item(row, 0);
  return cell && cell->data(kWarningRole).toBool();
}

// ---- Editing ----

void CGridListCtrl::EditCell(int row, int column) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
  // Asking for the cell already being edited keeps the typed text and only returns the focus to
  // the editor.
  const bool same_cell = editing_ && editor_->row() == row && editor_->column() == column;
  if (editing_ && !same_cell) EndEdit();
  setCurrentIndex(model()->index(row, column));
  if (same_cell) {
    editor_->setFocus(Qt::OtherFocusReason);
    return;
  }
  setFocus(Qt::OtherFocusReason);
  // For a read-only column, or with cell editing off, the call ends with the row selected and the
  // list focused.
  if (cell_editing_ && !IsColumnReadOnly(column)) OpenEditor(row, column);
}

void CGridListCtrl::OpenEditor(int row, int column) {
  // Scrolled while editing_ is still false, so the scroll bar handlers find no edit to end.
  ScrollCellIntoView(row, column);
  const QTableWidgetItem* heading = horizontalHeaderItem(column);
  QString permitted = heading ? heading->data(kPermittedRole).toString() : QString();
  if (permitted.isEmpty()) permitted = permitted_;
  const int max_length = heading ? heading->data(kMaxLengthRole).value<int>() : 0;
  editor_->setFont(font());
  editor_->Begin(row, column, ItemText(row, column), permitted, max_length,
                 ColumnAlignment(column));
  // Set after Begin() has given the editor its row and column, and before PlaceEditor(), which
  // does nothing unless an edit is open.
  editing_ = true;
  PlaceEditor();
  editor_->show();
  editor_->setFocus(Qt::OtherFocusReason);
  current_edit_row_ = row;
}

void CGridListCtrl::EndEdit() { FinishEdit(); }

void CGridListCtrl::FinishEdit() {
  if (!editing_) return;
  editing_ = false;  // from here on, the editor's loss of focus is no new end
  const int row = editor_->row();
  const int column = editor_->column();
  const QString text = editor_->EndText();
  // Moves the focus to the list before the editor is hidden, since Qt would otherwise pass it on
  // to another widget. The window's focusWidget() covers a window that isn't active, where
  // hasFocus() is false.
  if (editor_->hasFocus() || (window() && window()->focusWidget() == editor_)) {
    setFocus(Qt::OtherFocusReason);
  }
  editor_->hide();
  viewport()->update();
  // The cell may no longer exist once the focus has moved, so the range is tested again before
  // storing.
  if (row >= rowCount() || column >= columnCount()) return;
  ItemAt(row, column)->setText(text);
  // Emitted last, with the editor closed and the text stored, so a receiver may change the list or
  // open another edit. It is sent even if the text is the same as before.
  emit gridCellChanged(row, column, text);
}

// Ends the edit without storing the text or emitting gridCellChanged, for cells that are about to
// go away or move.
void CGridListCtrl::CloseEditorQuietly() {
  if (!editing_) return;
  editing_ = false;
  if (editor_->hasFocus() || (window() && window()->focusWidget() == editor_)) {
    setFocus(Qt::OtherFocusReason);
  }
  editor_->hide();
}

void CGridListCtrl::ScrollCellIntoView(int row, int column) {
  const int top = rowViewportPosition(row);
  if (top < 0 || top + rowHeight(row) > viewport()->height()) {
    // scrollTo() may also scroll sideways; the old position is put back because the horizontal
    // rule below differs.
    const int keep = horizontalScrollBar()->value();
    scrollTo(model()->index(row, column), EnsureVisible);
    horizontalScrollBar()->setValue(keep);
  }
  // Horizontally: a cell starting inside the view scrolls just enough to show its right end
  // (never past its left end); a cell starting outside brings its left end to the left edge.
  const int x = columnViewportPosition(column);
  const int right = viewport()->width();
  int dx = 0;
  // In a view 100 wide, a cell at 80 with width 50 sticks out by 30 and scrolls by 30. A cell at
  // 10 with width 120 also sticks out by 30 but scrolls only by 10, which brings its left end to
  // the edge. A cell at -20 scrolls by -20.
  if (x >= 0 && x <= right) {
    if (x + columnWidth(column) > right) dx = std::min(x + columnWidth(column) - right, x);
  } else {
    dx = x;
  }
  if (dx != 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
}

QRect CGridListCtrl::CellRect(int row, int column) const {
  QRect rect(columnViewportPosition(column), rowViewportPosition(row), columnWidth(column),
             rowHeight(row));
  // Keeps the editor inside the view: in a view 100 wide, a cell from 80 to 129 is cut at 99.
  rect.setRight(std::min(rect.right(), viewport()->width() - 1));
  return rect;
}

void CGridListCtrl::PlaceEditor() {
  if (editing_) editor_->setGeometry(CellRect(editor_->row(), editor_->column()));
}

// ---- Taps, focus and drawing ----

void CGridListCtrl::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // Returning before the base class keeps the present selection on a tap in the empty area.
  if (rowAt(point.y()) < 0 || columnAt(point.x()) < 0) {
    event->accept();  // no cell there: the tap is swallowed
    return;
  }
  EndEdit();  // a tap elsewhere (the open editor covers its own cell)
  // The owner may have changed the list on that notification: hit-test again.
  const int row = rowAt(point.y());
  const int column = columnAt(point.x());
  if (row < 0 || column < 0) {
    event->accept();
    return;
  }
  QTableWidget::mousePressEvent(event);
  // Opens the editor only if the base class really made this row current, and only for the left
  // button.
  if (event->button() == Qt::LeftButton && currentRow() == row && cell_editing_ &&
      !IsColumnReadOnly(column)) {
    OpenEditor(row, column);
  }
}

void CGridListCtrl::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  // Each column keeps its colour below the last row.
  const int height = viewport()->height();
  // This background is drawn before the cells, which then paint over it. The column lines stand on
  // the last pixel of each column, where the delegate draws its own, so they run on without a
  // step.
  painter.fillRect(event->rect(), ShadeOf(Shade::Paper));
  for (int column = 0; column < columnCount(); ++column) {
    const int x = columnViewportPosition(column);
    const int width = columnWidth(column);
    if (width <= 0) continue;
    painter.fillRect(QRect(x, 0, width, height), CellColour(IsColumnReadOnly(column)));
    painter.setPen(ShadeOf(Shade::GridLine));
    painter.drawLine(x + width - 1, 0, x + width - 1, height);
  }
  // Only one painter can be active on the viewport at a time, and the base class opens its own.
  painter.end();

  QTableWidget::paintEvent(event);

  const int row = currentRow();
  // The dotted frame marks the current row across all columns. It is absent during an edit,
  // because the focus is then in the editor and not in the list.
  if (hasFocus() && row >= 0 && columnCount() > 0) {
    const int left = columnViewportPosition(0);
    const int last = columnCount() - 1;
    const int right = columnViewportPosition(last) + columnWidth(last);
    QRect rect(left, rowViewportPosition(row), right - left, rowHeight(row));
    const bool selected = selectionModel()->isRowSelected(row, QModelIndex());
    QPainter focus(viewport());
    QPen pen(
        palette().color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text));
    pen.setStyle(Qt::DotLine);
    focus.setPen(pen);
    // A one-pixel pen draws a rectangle one pixel larger than its size, hence the reduction.
    focus.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}

void CGridListCtrl::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  PlaceEditor();
}

// Scroll ranges and the visible area settle after rows and columns change: an open editor
// keeps its whole cell in view.
void CGridListCtrl::updateGeometries() {
  QTableWidget::updateGeometries();
  // Tested after the base class has run, as its scroll bar changes can end the edit. The second
  // flag stops a nested call caused by the scrolling below.
  if (!editing_ || keeping_cell_in_view_) return;
  keeping_cell_in_view_ = true;
  ScrollCellIntoView(editor_->row(), editor_->column());
  keeping_cell_in_view_ = false;
  PlaceEditor();
}

void CGridListCtrl::focusInEvent(QFocusEvent* event) {
  QTableWidget::focusInEvent(event);
  // Selection colours and the dotted frame depend on the focus, so all cells are repainted, not
  // just the current one.
  viewport()->update();
}

void CGridListCtrl::focusOutEvent(QFocusEvent* event) {
  QTableWidget::focusOutEvent(event);
  viewport()->update();
}

// ---- Measures ----

int CGridListCtrl::ClientWidth() const { return contentsRect().width(); }

int CGridListCtrl::CountPerPage() const {
  // Rows share one height, so the first stands for all, and an empty list uses the default. Only
  // whole rows count: a view 110 high with rows of 20 gives 5.
  const int height = rowCount() > 0 ? rowHeight(0) : verticalHeader()->defaultSectionSize();
  return height > 0 ? viewport()->height() / height : 0;
}

int CGridListCtrl::ScrollBarWidth() const {
  // The style's width for a scroll bar, whether or not one is showing.
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

bool CGridListCtrl::HasFocusWithin() const {
  // Counting the editor keeps the selected row in the full highlight colour during an edit.
  return hasFocus() || (editing_ && editor_->hasFocus());
}
