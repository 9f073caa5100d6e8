#pragma once
#include <QComboBox>
#include <QLineEdit>

// A text the program puts into a field goes in whole: the field's typing limit grows to hold it
// (a limit would cut it silently).
inline void SetWholeText(QLineEdit* field, const QString& text) {
  if (field->maxLength() < text.size()) field->setMaxLength(static_cast<int>(text.size()));
  field->setText(text);
}

inline void SetWholeEditText(QComboBox* combo, const QString& text) {
  if (QLineEdit* field = combo->lineEdit()) {
    SetWholeText(field, text);
  } else {
    combo->setEditText(text);
  }
}
