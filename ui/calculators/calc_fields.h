#pragma once
#include <string>
#include <vector>

class CKeypadDialog;
class QComboBox;
class QLabel;
class QWidget;

// Controls the calculator dialogs share.

// An editable list with these items: typing limited to `limit` characters, right-aligned, as
// wide as `limit` characters, with no completion from the items (the text is what was typed or
// the item chosen). The caller adds its character filter and registers its line edit with the
// keypad.
QComboBox* MakeEditableList(QWidget* parent, const char* name,
                            const std::vector<std::string>& items, int limit);

// An editable list of numbers in `dialog`: MakeEditableList, taking number characters only, its
// field typed on the dialog's keypad.
QComboBox* MakeKeypadNumberList(CKeypadDialog& dialog, const char* name,
                                const std::vector<std::string>& items, int limit);

// One label for each text, in the parent's font scaled by `scale`.
std::vector<QLabel*> MakeScaledLabels(QWidget* parent, const std::vector<const char*>& texts,
                                      double scale);
