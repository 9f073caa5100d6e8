#pragma once
#include <QComboBox>

// A drop-down list whose items may be wider than the screen: the list opens as a scrolling list
// of at most maxVisibleItems() rows that stays within the box's window (the screen), items
// elided at the right.
class FittedComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit FittedComboBox(QWidget* parent = nullptr);

  void showPopup() override;
};
