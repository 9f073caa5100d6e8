/*
 * Edits one grid cell's text in a small box that the owning list opens, reads and closes. Begin
 * resets the state for a cell, and typed keys, input method text and pastes are then checked
 * against the same permitted set before QLineEdit receives them. Ending an edit changes nothing in
 * the grid: the box only emits a signal, and the receiver takes the result from EndText. That
 * result depends on the cancelled flag, so the flag has to be settled before the signal goes out.
 */
#include "ui/aircraft/cell_edit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The clipboard text up to its first line break.
QString FirstLine(const QString& text) {
  // Either character ends the line, so "12\r\n34" gives "12" with no stray carriage return.
  const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
  return end < 0 ? text : text.left(end);
}

}  // namespace

CCellEdit::CCellEdit(QWidget* parent) : QLineEdit(parent) {
  // The style sheet below selects the box by this name, so the two must change together.
  setObjectName(QStringLiteral("cellEdit"));
  setFrame(false);
  // Dropped text would be inserted without passing AllPermitted.
  setAcceptDrops(false);
  setDragEnabled(false);
  setStyleSheet(
      QStringLiteral("QLineEdit#cellEdit { border: 1px solid palette(shadow); padding: 0px; "
                     "background: palette(base); }"));
  hide();
}

// Neither shows the box nor gives it the focus; that is left to the caller.
void CCellEdit::Begin(int row, int column, const QString& start_text, const QString& permitted,
                      int max_length, Qt::Alignment alignment) {
  row_ = row;
  column_ = column;
  start_text_ = start_text;
  permitted_ = permitted;
  cancelled_ = false;
  // The empty case is tested first because all_of is true for an empty range, and an empty set
  // here means free text, not numbers.
  const bool numeric =
      !permitted.isEmpty() && std::all_of(permitted.begin(), permitted.end(), [](QChar c) {
        return c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u',';
      });
  setInputMethodHints(numeric ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone);
  setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
  // Must come before setText, which cuts text to the current limit. A limit of 3 with the starting
  // text "12345" becomes 5; 32767 is QLineEdit's own default.
  setMaxLength(max_length > 0 ? std::max<int>(max_length, static_cast<int>(start_text.size()))
                              : 32767);
  // Text where the cell draws it: a space's width in, less the frame and the box's own margin.
  const int inset = std::max(0, fontMetrics().horizontalAdvance(QLatin1Char(' ')) - 3);
  setTextMargins(inset, 0, inset, 0);
  setText(start_text);
  selectAll();
}

// Row, column, permitted set and cancelled flag stay as they are. The length limit is only ever
// raised here, so the new text is not cut.
void CCellEdit::Restart(const QString& start_text) {
  start_text_ = start_text;
  if (maxLength() < start_text.size()) setMaxLength(static_cast<int>(start_text.size()));
  setText(start_text);
  selectAll();
}

// Empty text passes, which lets through keys that carry no text and input method events that
// commit nothing. The comparison is case-sensitive.
bool CCellEdit::AllPermitted(const QString& text) const {
  if (permitted_.isEmpty()) return true;
  return std::all_of(text.begin(), text.end(), [this](QChar c) { return permitted_.contains(c); });
}

void CCellEdit::PasteClipboard() {
  QString text = QApplication::clipboard()->text();
  if (permitted_.isEmpty()) {
    text = FirstLine(text);
  } else {
    while (text.endsWith(u'\n') || text.endsWith(u'\r')) text.chop(1);
    // Only trailing line breaks were trimmed, so one inside the text counts as a character. With
    // digits permitted, "12\n" pastes 12 but "12\n34" is refused whole.
    if (!AllPermitted(text)) {
      QApplication::beep();
      return;
    }
  }
  // Inserting an empty string would still delete the selected text, so an empty clipboard must not
  // get this far.
  if (!text.isEmpty()) insert(text);  // insert() keeps to the length limit
}

void CCellEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter and Escape stop here; passed on to a surrounding dialog, they could press its
      // default button or close it.
      event->accept();
      emit finishRequested();
      return;
    case Qt::Key_Escape:
      event->accept();
      // Set before the signal, because a directly connected receiver may call EndText at once.
      cancelled_ = true;
      emit finishRequested();
      return;
    default:
      break;
  }
  // Caught before the base class, whose own paste would skip the permitted set.
  if (event->matches(QKeySequence::Paste)) {
    event->accept();
    PasteClipboard();
    return;
  }
  const QString typed = event->text();
  const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
  // Control characters such as Backspace fail isPrint and go on to QLineEdit as editing keys, as
  // do Ctrl and Meta shortcuts.
  if (!command && !typed.isEmpty() && typed.at(0).isPrint() && !AllPermitted(typed)) {
    event->accept();
    QApplication::beep();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CCellEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!AllPermitted(event->commitString())) {
    QApplication::beep();
    // Passes on the composition text without the commit string, so the display of the composition
    // stays current while the refused characters are left out.
    QInputMethodEvent refused(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&refused);
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

void CCellEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The editor's own pop-up menu takes the focus only for a moment.
  if (event->reason() != Qt::PopupFocusReason) emit focusLost();
}

// The edit box's own pop-up menu, whose paste keeps to the character rules.
void CCellEdit::contextMenuEvent(QContextMenuEvent* event) {
  auto* menu = new QMenu(this);
  // popup() below returns at once, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  auto add = [&](const QString& text, const char* name, bool enabled, auto slot) {
    QAction* action = menu->addAction(text, this, slot);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
  };
  const bool selected = hasSelectedText();
  add(QStringLiteral("Cu&t"), "edit-cut", selected, &QLineEdit::cut);
  add(QStringLiteral("&Copy"), "edit-copy", selected, &QLineEdit::copy);
  add(QStringLiteral("&Paste"), "edit-paste", !QApplication::clipboard()->text().isEmpty(),
      &CCellEdit::PasteClipboard);
  menu->addSeparator();
  add(QStringLiteral("Select &All"), "select-all", !text().isEmpty(), &QLineEdit::selectAll);
  menu->popup(event->globalPos());
}

// The selection clipboard would paste past the character rules: no middle-button paste.
void CCellEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  QLineEdit::mousePressEvent(event);
}

// QLineEdit does its middle-button paste on release, so blocking the press alone would not stop
// it.
void CCellEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}
