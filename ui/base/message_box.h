#pragma once
#include <QString>

class QWidget;

// Message-box styles the program uses, and the button codes ShowMessage returns.
enum class MessageStyle { Information, Question, Exclamation, Error, Plain };
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// Shows a modal message box whose caption is `title` with "&&" shown as "&". Question boxes
// have OK and Cancel; the others OK. Returns kIdOk or kIdCancel.
int ShowMessage(QWidget* parent, const QString& title, const QString& text,
                MessageStyle style = MessageStyle::Information);
