#pragma once
#include <vector>

class QAbstractItemView;

// Report lists (tree or table views) whose columns take the width their texts need (heading
// included) and share out the room left over, so a column is neither cut while space is free nor
// padded while another is cut.

struct ColumnFit {
  // Columns that share the spare width in equal parts (every column when empty).
  std::vector<int> spare;
  // When the texts need more room than the viewport has, the spare columns give it up in
  // proportion to their widths (their texts elide) instead of the list scrolling sideways; they
  // keep at least their headings' width.
  bool shrink = false;
};

// Sets every column to its content width, then shares the viewport's spare width out as `fit`
// says.
void FitColumnsToContent(QAbstractItemView* list, const ColumnFit& fit = {});

// Fits the columns now and again whenever the list's viewport is resized or rows change.
void KeepColumnsFitted(QAbstractItemView* list, ColumnFit fit = {});
