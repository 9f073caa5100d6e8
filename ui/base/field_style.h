#pragma once
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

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

// A push button as narrow as its text allows (the style's default minimum is 80 pixels).
inline void FitButtonToText(QAbstractButton* button, int padding = 16) {
  button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + padding);
}
