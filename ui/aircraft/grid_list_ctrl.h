#pragma once
#include <QString>
#include <QStringList>
#include <QTableWidget>

class CCellEdit;

// A report list with editable cells. Columns may be read-only (drawn light grey, never
// edited); a tap on an editable cell of the tapped row opens an edit box over the cell. Enter,
// Escape (which keeps the old text), a tap elsewhere, a scroll or any other loss of focus ends
// the edit; every ended edit stores its text in the cell and then emits gridCellChanged once.
//
// Use the methods below to fill and change the list: they end an open edit before rows or
// columns go away. Column properties (read-only, permitted characters, length limit) belong to
// the column and move with it when columns are inserted or deleted.
class CGridListCtrl : public QTableWidget {
  Q_OBJECT
 public:
  explicit CGridListCtrl(QWidget* parent = nullptr);
  ~CGridListCtrl() override;

  // Columns. The alignment applies to the heading and the cells; returns the column's index.
  int InsertColumn(int column, const QString& heading, Qt::Alignment alignment = Qt::AlignLeft,
                   int width = 60);
  void DeleteColumn(int column);
  void DeleteAllColumns();
  void SetColumnReadOnly(int column, bool read_only);
  bool IsColumnReadOnly(int column) const;
  Qt::Alignment ColumnAlignment(int column) const;
  // Characters that may be typed into this column's cells; empty falls back to the list's set.
  void SetColumnPermittedChars(int column, const QString& chars);
  // Longest text typed into this column's cells; 0 means no limit.
  void SetColumnMaxLength(int column, int max_length);

  // Characters that may be typed into any cell; empty means any character.
  void SetPermittedChars(const QString& chars) { permitted_ = chars; }
  const QString& permitted_chars() const { return permitted_; }
  // Whether taps open the cell editor at all (on by default).
  void SetCellEditing(bool enabled) { cell_editing_ = enabled; }
  bool cell_editing() const { return cell_editing_; }
  // Full-row selection highlights every cell of the selected row, otherwise only the first.
  void SetFullRowSelect(bool full_row) { full_row_select_ = full_row; }
  bool full_row_select() const { return full_row_select_; }

  // Rows. InsertRow and AddRow return the new row's index.
  int InsertRow(int row, const QStringList& cells = {});
  int AddRow(const QStringList& cells) { return InsertRow(rowCount(), cells); }
  void DeleteRow(int row);
  void DeleteAllRows();
  void SetItemText(int row, int column, const QString& text);
  QString ItemText(int row, int column) const;
  // A row whose text is drawn in the warning shade (a value out of limits).
  void SetRowWarning(int row, bool warning);
  bool IsRowWarning(int row) const;

  // Selects and focuses the row and, on an editable column, opens the editor on the cell.
  void EditCell(int row, int column);
  // Ends an open edit as a loss of focus would (the text is kept and notified).
  void EndEdit();
  bool IsEditing() const { return editing_; }
  // The row of the cell edit most recently started in this list; 0 before any.
  int current_edit_row() const { return current_edit_row_; }
  // The list's one cell editor (hidden while no cell is edited).
  CCellEdit* cell_edit() const { return editor_; }

  // Width inside the frame, not counting a vertical scroll bar.
  int ClientWidth() const;
  // Whole rows that fit in the visible area.
  int CountPerPage() const;
  int ScrollBarWidth() const;
  // The focus is in the list or in its open editor.
  bool HasFocusWithin() const;

 signals:
  // An edit of (row, column) ended; the cell already holds `text` (the old text if cancelled).
  void gridCellChanged(int row, int column, const QString& text);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void updateGeometries() override;

 private:
  void ApplyRowHeight();
  void OpenEditor(int row, int column);
  void FinishEdit();
  void CloseEditorQuietly();
  void ScrollCellIntoView(int row, int column);
  QRect CellRect(int row, int column) const;
  void PlaceEditor();
  QTableWidgetItem* HeaderItem(int column) const;
  QTableWidgetItem* ItemAt(int row, int column);

  CCellEdit* editor_ = nullptr;
  bool editing_ = false;
  bool keeping_cell_in_view_ = false;  // the list's own scroll, which ends no edit
  int current_edit_row_ = 0;
  QString permitted_;
  bool cell_editing_ = true;
  bool full_row_select_ = true;
};
