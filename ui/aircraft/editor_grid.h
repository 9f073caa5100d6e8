#pragma once
#include <QString>
#include <array>
#include <initializer_list>
#include <string>

#include "ui/aircraft/grid_list_ctrl.h"

// Editor tables on CGridListCtrl: columns sized for their contents, rows filled from and read
// back into the forms' text arrays.

struct EditorGridColumn {
  const char* heading;
  const char* widest;  // a sample of the widest text the column shows
  Qt::Alignment alignment = Qt::AlignRight;
  bool read_only = false;
  int max_length = 0;    // longest typed text; 0 = no limit
  bool stretch = false;  // shares the width left over by the other columns
};

// A grid with these columns; numbered grids get a read-only "#" column first and `rows` rows
// numbered from 1.
CGridListCtrl* MakeEditorGrid(QWidget* parent, std::initializer_list<EditorGridColumn> columns,
                              int rows = 0, bool numbered = true);

// Width that shows `sample` (and the heading) in a cell of the grid.
int GridColumnWidth(const CGridListCtrl* grid, const char* sample, const char* heading = "");

template <size_t Columns, size_t Rows>
void FillGridRows(CGridListCtrl* grid,
                  const std::array<std::array<std::string, Columns>, Rows>& rows,
                  int first_column = 1) {
  for (int r = 0; r < static_cast<int>(Rows) && r < grid->rowCount(); ++r) {
    for (int c = 0; c < static_cast<int>(Columns); ++c) {
      grid->SetItemText(r, first_column + c, QString::fromStdString(rows[r][c]));
    }
  }
}

template <size_t Columns, size_t Rows>
void ReadGridRows(const CGridListCtrl* grid,
                  std::array<std::array<std::string, Columns>, Rows>& rows, int first_column = 1) {
  for (int r = 0; r < static_cast<int>(Rows); ++r) {
    for (int c = 0; c < static_cast<int>(Columns); ++c) {
      rows[r][c] =
          r < grid->rowCount() ? grid->ItemText(r, first_column + c).toStdString() : std::string();
    }
  }
}
