#pragma once
#include <QAbstractButton>

class QLabel;

// The large item button of the checklist: a push button whose text wraps over as many lines as
// the item needs, left-aligned, so that a long item is never cut.
class CChecklistItemButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit CChecklistItemButton(QWidget* parent = nullptr);

  void SetItemText(const QString& text);
  QString item_text() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* label_;
};
