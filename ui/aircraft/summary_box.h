#pragma once
#include <QWidget>
#include <vector>

#include "core/aircraft/loading_sheet.h"

class QPainter;

// Draws the loading summary: white over the whole rectangle, then each entry's label at the
// left and its value on the next line, indented by two digit widths; an entry outside its
// limits in pure red, the others in black.
void DrawLoadingSummary(QPainter& painter, const QRect& rect, const QFont& font,
                        const std::vector<SummaryEntry>& entries);
// The same entries in two columns, each label with its value right-aligned on one line, in
// reading order (the square screen's Loading tab).
void DrawCompactLoadingSummary(QPainter& painter, const QRect& rect, const QFont& font,
                               const std::vector<SummaryEntry>& entries);

// The owner-drawn summary box ("Info") of the weight and balance view. A tap on it emits
// clicked().
class CSummaryBox : public QWidget {
  Q_OBJECT
 public:
  explicit CSummaryBox(QWidget* parent = nullptr);

  // The entries to show; none for a blank box (no aircraft selected).
  void SetEntries(std::vector<SummaryEntry> entries);
  const std::vector<SummaryEntry>& entries() const { return entries_; }
  // Two lines of two entries each instead of a column of label and value lines.
  void SetCompact(bool compact);
  bool compact() const { return compact_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::vector<SummaryEntry> entries_;
  bool compact_ = false;
};
