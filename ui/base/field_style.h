#pragma once
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// A numeric entry field with a text limit.
inline QLineEdit* MakeNumberField(QWidget* parent, int max_length = 7) {
  auto* field = new QLineEdit(parent);
  field->setMaxLength(max_length);
  field->setAlignment(Qt::AlignRight);
  field->setMinimumWidth(48);
  return field;
}

// A read-only result shown like a sunken field.
inline QLabel* MakeResultLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(48);
  label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// A button of a row of buttons: as narrow as its text allows (the style's minimum would push a
// 240-pixel row past the screen), and of the row's fixed height.
inline QPushButton* MakeRowButton(QWidget* parent, const QString& text, const char* name) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setMinimumWidth(button->fontMetrics().horizontalAdvance(text) + 16);
  button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return button;
}

// A push button as narrow as its text allows (the style's default minimum is 80 pixels).
inline void FitButtonToText(QAbstractButton* button, int padding = 16) {
  button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + padding);
}
