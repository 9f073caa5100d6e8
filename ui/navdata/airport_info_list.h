#pragma once
#include <QTableWidget>
#include <vector>

#include "core/navdata/airport_rows.h"

// A list of label and value rows without headings (the airport directory's information and
// runway lists). The first column has a fixed width; the second fills the rest of the width
// (less the scroll bar) or, when its texts are wider, grows to the widest one. Long values of a
// filling column wrap onto further lines.
class CAirportInfoList : public QTableWidget {
  Q_OBJECT
 public:
  explicit CAirportInfoList(QWidget* parent = nullptr);

  // Replaces the rows. `label_width` is the least width of the first column (it grows to fit the
  // widest label); `value_min_width` the least width of the second.
  void SetRows(const std::vector<InfoRow>& rows, int label_width, int value_min_width = 0,
               bool widen_to_values = false);
  QString Text(int row, int column) const;
  // Width inside the frame less the vertical scroll bar.
  int ClientWidth() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ApplyColumnWidths();

  int label_width_ = 45;
  int value_min_width_ = 0;
  bool widen_to_values_ = false;
};
