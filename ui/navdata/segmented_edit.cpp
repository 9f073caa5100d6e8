#include "ui/navdata/segmented_edit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {

// Keys the model acts on; everything else only selects the current segment again.
bool ToEditKey(int key, EditKey* out) {
  switch (key) {
    case Qt::Key_Space:
      *out = EditKey::kSpace;
      return true;
    case Qt::Key_Right:
      *out = EditKey::kRight;
      return true;
    case Qt::Key_Left:
      *out = EditKey::kLeft;
      return true;
    case Qt::Key_Up:
      *out = EditKey::kUp;
      return true;
    case Qt::Key_Down:
      *out = EditKey::kDown;
      return true;
    case Qt::Key_Backspace:
      *out = EditKey::kBackspace;
      return true;
    case Qt::Key_Delete:
      *out = EditKey::kDelete;
      return true;
    default:
      return false;
  }
}

// Keys that belong to the dialog (focus moves, default button, cancel, help).
bool IsDialogKey(int key) {
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_F1:
      return true;
    default:
      return false;
  }
}

}  // namespace

SegmentedEdit::SegmentedEdit(std::unique_ptr<SegmentedEditModel> model, QWidget* parent)
    : QLineEdit(parent), model_(std::move(model)) {
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(false);
  setDragEnabled(false);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  Refresh();
}

void SegmentedEdit::Refresh() {
  const QString text = QString::fromStdString(model_->text());
  if (QLineEdit::text() != text) QLineEdit::setText(text);
  if (hasFocus() && whole_selected_) {
    selectAll();
  } else if (hasFocus()) {
    const int start = model_->selection_start();
    setSelection(start, model_->selection_end() - start);
  } else {
    deselect();
  }
}

void SegmentedEdit::ClearFromKeypad() {
  for (int i = 0; i < model_->segment_count(); ++i) {
    const SegmentedEditModel::Segment& s = model_->segment(i);
    model_->SetValue(i, std::clamp(0, s.minimum, s.maximum));
  }
  model_->Tap(0);
  model_->PressKey(EditKey::kOther);  // refreshes the model's text
  Refresh();
}

void SegmentedEdit::keyPressEvent(QKeyEvent* event) {
  if (IsDialogKey(event->key())) {
    event->ignore();
    return;
  }
  const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  EditKey key;
  whole_selected_ = false;
  if (event->matches(QKeySequence::SelectAll)) {
    // The whole field selected: what is typed next starts again from the first segment.
    model_->Tap(0);
    whole_selected_ = true;
  } else if (event->modifiers() & commands) {
    // Other shortcuts (paste, undo) have no place in a segmented field.
  } else if (ToEditKey(event->key(), &key)) {
    model_->PressKey(key);
  } else {
    for (const QChar c : event->text()) {
      if (c.unicode() < 128) model_->TypeChar(static_cast<char>(c.unicode()));
    }
  }
  Refresh();
  event->accept();
}

void SegmentedEdit::mousePressEvent(QMouseEvent* event) {
  whole_selected_ = false;
  if (event->button() == Qt::LeftButton) {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    model_->Tap(CharacterAt(event->position().toPoint()));
  }
  Refresh();
  event->accept();
}

int SegmentedEdit::CharacterAt(QPoint pos) {
  // cursorPositionAt gives the nearest gap between characters, which right of a character's
  // middle is the gap after it. The text's left edge lies half the first character before the
  // point where that gap changes from 0 to 1; from there the characters' advances are measured.
  const QString t = text();
  if (t.isEmpty()) return 0;
  int middle = -1;
  for (int x = 0; x < width() && middle < 0; ++x) {
    if (cursorPositionAt(QPoint(x, pos.y())) >= 1) middle = x;
  }
  if (middle < 0) return 0;
  const QFontMetricsF fm(font());
  const double offset = pos.x() - (middle - fm.horizontalAdvance(t.left(1)) / 2.0);
  for (int p = 0; p < t.size(); ++p) {
    if (offset < fm.horizontalAdvance(t.left(p + 1))) return p;
  }
  return static_cast<int>(t.size());
}

// Drags, releases and double taps neither move the caret nor change the selection.
void SegmentedEdit::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void SegmentedEdit::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void SegmentedEdit::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void SegmentedEdit::inputMethodEvent(QInputMethodEvent* event) { event->ignore(); }

void SegmentedEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Coming back to the field starts a new number in its segment.
  model_->Enter();
  whole_selected_ = false;
  Refresh();
}

QSize SegmentedEdit::sizeHint() const {
  // A line edit's hint is 17 "x" wide; the field needs its own text with every digit a 0.
  QString widest = QString::fromStdString(model_->text());
  for (QChar& c : widest) {
    if (c.isDigit()) c = QLatin1Char('0');
  }
  const QFontMetrics fm(font());
  const QSize base = QLineEdit::sizeHint();
  const int width = base.width() - fm.horizontalAdvance(QLatin1Char('x')) * 17 +
                    fm.horizontalAdvance(widest) + fm.horizontalAdvance(QLatin1Char('0'));
  return {width, base.height()};
}

QSize SegmentedEdit::minimumSizeHint() const { return sizeHint(); }
