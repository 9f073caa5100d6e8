#pragma once
#include <QString>

class QWidget;

// Message-box styles the program uses, and the button codes ShowMessage returns.
enum class MessageStyle { Information, Question, Exclamation, Error, Plain };
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// The buttons of a box: by default OK and Cancel for a question and OK for the others.
enum class MessageButtons { Default, Ok, OkCancel, YesNo };

// Shows a modal message box whose caption is `title` with "&&" shown as "&". Returns kIdOk for
// OK or Yes, kIdCancel for Cancel, No or a closed box.
int ShowMessage(QWidget* parent, const QString& title, const QString& text,
                MessageStyle style = MessageStyle::Information,
                MessageButtons buttons = MessageButtons::Default);
