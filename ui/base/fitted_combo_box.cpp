#include "ui/base/fitted_combo_box.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <algorithm>

FittedComboBox::FittedComboBox(QWidget* parent) : QComboBox(parent) {
  // A plain list popup (not one placed over the box at the current item, as some styles do),
  // so that the number of visible rows holds.
  setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(8);
  view()->setTextElideMode(Qt::ElideRight);
}

void FittedComboBox::showPopup() {
  QComboBox::showPopup();
  QWidget* popup = view()->window();
  if (popup == window()) return;
  const QRect area(window()->mapToGlobal(QPoint(0, 0)), window()->size());
  QRect rect = popup->geometry();
  // As wide as the items need, within the window.
  const int wanted =
      view()->sizeHintForColumn(0) + view()->verticalScrollBar()->sizeHint().width() +
      (rect.width() - view()->viewport()->width() - view()->verticalScrollBar()->width());
  rect.setWidth(std::min(std::max(rect.width(), wanted), area.width()));
  rect.setHeight(std::min(rect.height(), area.height()));
  rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() + 1 - rect.width()));
  rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() + 1 - rect.height()));
  popup->setGeometry(rect);
}
