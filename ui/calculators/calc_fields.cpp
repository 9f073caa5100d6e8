/*
 * Builds the editable lists and scaled labels of the calculator dialogs. MakeKeypadNumberList
 * takes the plain list from MakeEditableList and adds the number filter and the keypad to its line
 * edit. Each control is made with a parent, which owns and deletes it.
 */
#include "ui/calculators/calc_fields.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/base/entry_filters.h"
#include "ui/base/keypad_dialog.h"

QComboBox* MakeEditableList(QWidget* parent, const char* name,
                            const std::vector<std::string>& items, int limit) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setEditable(true);
  // Enter in the field must not add the typed text to the list's items.
  list->setInsertPolicy(QComboBox::NoInsert);
  // What is typed is what counts: no completion from the items, which would turn a typed "1"
  // into "10", or a refused letter in an empty field into the first item.
  list->setCompleter(nullptr);
  for (const std::string& item : items) list->addItem(QString::fromStdString(item));
  // A combo box has a line edit only once it is editable, so this must follow setEditable(true).
  list->lineEdit()->setMaxLength(limit);
  list->lineEdit()->setAlignment(Qt::AlignRight);
  list->setMinimumContentsLength(limit);
  list->setIconSize(QSize(0, 0));
  // The width follows the character count, not the longest item. This policy also reserves room
  // for an icon, hence the zero icon size.
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return list;
}

QComboBox* MakeKeypadNumberList(CKeypadDialog& dialog, const char* name,
                                const std::vector<std::string>& items, int limit) {
  QComboBox* list = MakeEditableList(&dialog, name, items, limit);
  AcceptNumberCharsOnly(list->lineEdit());
  dialog.AddNumericField(list->lineEdit());
  return list;
}

std::vector<QLabel*> MakeScaledLabels(QWidget* parent, const std::vector<const char*>& texts,
                                      double scale) {
  QFont font = parent->font();
  font.setPointSizeF(font.pointSizeF() * scale);
  std::vector<QLabel*> labels;
  for (const char* text : texts) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setFont(font);
    labels.push_back(label);
  }
  return labels;
}
