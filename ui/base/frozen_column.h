#pragma once

class QTreeView;

// Keeps the first column of a report list in view while the other columns scroll sideways: a
// second view of the same rows, showing only that column, lies over the list's left edge while
// the list is wider than its viewport. Selection and vertical scrolling are shared.
void FreezeFirstColumn(QTreeView* list);

// The overlay view of a list passed to FreezeFirstColumn (nullptr for other lists).
QTreeView* FrozenColumnOf(const QTreeView* list);
