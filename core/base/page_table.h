#pragma once
#include <string>
#include <vector>

// The texts of a printed page: labelled header values and tables. The printing library paints
// them; nothing here knows about fonts or paper.

// A labelled value of a page's header ("Aircraft", "N123A").
struct PageField {
  std::string label;
  std::string value;
  bool operator==(const PageField&) const = default;
};

struct PageColumn {
  std::string title;
  bool right_aligned = false;  // numbers
  bool operator==(const PageColumn&) const = default;
};

// Plain rows, totals (printed bold) and rows that report a limit exceeded (printed bold and
// marked).
enum class PageRowStyle { Plain, Total, Alert };

struct PageRow {
  std::vector<std::string> cells;  // one per column
  PageRowStyle style = PageRowStyle::Plain;
  bool operator==(const PageRow&) const = default;
};

struct PageTable {
  std::vector<PageColumn> columns;
  std::vector<PageRow> rows;
  bool operator==(const PageTable&) const = default;
};
