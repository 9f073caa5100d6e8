/*
 * Builds a dialog that covers its parent's window and lets an on-screen keypad type into the
 * registered field that last had the focus. The constructor settles size and shape, InitDialog
 * builds the keypad and buttons once, and ApplyLayout arranges the same widgets anew when the
 * shape changes. The event filter notes the focused field in last_field_, and PressKey turns a
 * tapped key into key events for it, so the field's own editing rules apply as for a real
 * keyboard. Options such as the button set must be chosen before InitDialog, which reads them.
 */
#include "ui/base/keypad_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/base/settings_store.h"
#include "ui/base/field_style.h"
#include "ui/base/header_band.h"
#include "ui/base/help_window.h"
#include "ui/base/night_mode.h"
#include "ui/base/whole_text.h"

namespace {

// Keypad rows as laid out on screen; "" is the blank key.
const char* const kKeyRows[4][4] = {
    {"1", "2", "3", "CE"}, {"4", "5", "6", "C"}, {"7", "8", "9", ""}, {"0", ".", ":", "-"}};

constexpr int kKeyWidth = 26;  // keypad keys' minimum size
constexpr int kNarrowKeyWidth = 20;
constexpr int kKeyHeight = 22;
constexpr int kHeaderCancelWidth = 50;   // from 52 to 2 pixels left of the right edge
constexpr int kHeaderCancelHeight = 18;  // from 1 to 19 pixels from the top

QSize ScreenSizeFor(QWidget* parent) {
  if (parent && parent->window()) return parent->window()->size();
  return DefaultWindowSize(ScreenShape::Portrait);
}

void SendKey(QWidget* target, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

}  // namespace

CKeypadDialog::CKeypadDialog(AppHost& app, SettingsStore& store, const QString& title,
                             QWidget* parent)
    : QDialog(parent), app_(app), store_(store), title_(title) {
  setWindowTitle(CaptionFromTitle(title));
  setWindowModality(Qt::WindowModal);  // the help window stays usable
  FillWithPaper(this);
  const QSize screen = ScreenSizeFor(parent);
  shape_ = ShapeOf(screen);
  resize(screen);
  if (parent && parent->window()) move(parent->window()->pos());  // covers the screen
}

// Must run from the derived constructor: ApplyLayout calls CreateFieldsLayout, which is still pure
// virtual while this base is being constructed. With kOk and kCancel set, only_ok is false and the
// header gets two buttons; with kOk alone its single button accepts.
void CKeypadDialog::InitDialog() {
  keypad_ = BuildKeypad();
  button_row_ = BuildButtonRow();
  // A dialog that can only be confirmed (About) gets "OK" in the header instead of "Cancel".
  const bool only_ok = (buttons_ & kOk) && !(buttons_ & (kCancel | kClose));
  header_cancel_ = new QPushButton(only_ok ? QStringLiteral("OK") : QStringLiteral("Cancel"), this);
  header_cancel_->setObjectName(QStringLiteral("headerCancel"));
  header_cancel_->setAutoDefault(false);
  header_cancel_->setFocusPolicy(Qt::NoFocus);
  if (only_ok) {
    connect(header_cancel_, &QPushButton::clicked, this, &QDialog::accept);
  } else {
    connect(header_cancel_, &QPushButton::clicked, this, &QDialog::reject);
  }
  if (!only_ok && (buttons_ & kOk)) {
    // The button row is hidden on square screens: "OK" joins "Cancel" in the header.
    header_ok_ = new QPushButton(QStringLiteral("OK"), this);
    header_ok_->setObjectName(QStringLiteral("headerOk"));
    header_ok_->setFocusPolicy(Qt::NoFocus);
    connect(header_ok_, &QPushButton::clicked, this, &QDialog::accept);
  }
  // Push buttons in a dialog start as auto-default, so Enter in a field could press one. The
  // search also reaches buttons the derived class has made; one already marked as default is left
  // alone.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    if (!button->isDefault()) button->setAutoDefault(false);
  }
  ApplyLayout();
}

QWidget* CKeypadDialog::BuildKeypad() {
  auto* pad = new QWidget(this);
  pad->setObjectName(QStringLiteral("keypad"));
  auto* grid = new QGridLayout(pad);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const QString key = QString::fromUtf8(kKeyRows[r][c]);
      auto* button = new QPushButton(key, pad);
      button->setObjectName(key.isEmpty() ? QStringLiteral("key_blank")
                                          : QStringLiteral("key_") + key);
      button->setFocusPolicy(Qt::NoFocus);
      button->setAutoDefault(false);
      button->setMinimumSize(kKeyWidth, kKeyHeight);
      button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      // The key is captured by value because the button outlives this turn of the loop. The blank
      // key is wired too: PressKey types nothing for it but still gives the field the focus.
      connect(button, &QPushButton::clicked, this, [this, key] { PressKey(key); });
      grid->addWidget(button, r, c);
    }
  }
  return pad;
}

QWidget* CKeypadDialog::BuildButtonRow() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch();
  auto add = [&](int flag, const QString& text, const char* name, void (QDialog::*slot)()) {
    if (!(buttons_ & flag)) return;
    // The style's minimum button width would push a landscape keypad column past 320 pixels.
    QPushButton* button = MakeRowButton(row, text, name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, slot);
    layout->addWidget(button);
  };
  add(kOk, QStringLiteral("OK"), "okButton", &QDialog::accept);
  add(kCancel, QStringLiteral("Cancel"), "cancelButton", &QDialog::reject);
  add(kClose, QStringLiteral("Close"), "closeButton", &QDialog::reject);
  return row;
}

// Runs again whenever the shape changes. CreateFieldsLayout must then return a new layout, because
// the previous one is nested in the outer layout and deleted with it; the controls survive, as a
// layout does not own its widgets. The old layout has to go first, since setLayout does not
// replace an existing one.
void CKeypadDialog::ApplyLayout() {
  if (QLayout* old = layout()) delete old;
  const bool square = shape_ == ScreenShape::Square;
  keypad_->setVisible(!square && keypad_shown_);
  button_row_->setVisible(!square);
  const bool can_close = buttons_ & (kCancel | kClose | kOk);
  header_cancel_->setVisible(square && can_close && !suppress_square_cancel_);
  if (header_ok_) header_ok_->setVisible(square && !suppress_square_cancel_);
  PlaceHeaderCancel();

  // Beside the fields on the low landscape screen the keys are narrower, so that the fields
  // keep the width they need within 320 pixels.
  const int key_width = shape_ == ScreenShape::Landscape ? kNarrowKeyWidth : kKeyWidth;
  // Four keys and three gaps of 2 need at least 4 * 20 + 6 = 86 pixels in landscape, against 4 *
  // 26 + 6 = 110 otherwise.
  for (QPushButton* key : keypad_->findChildren<QPushButton*>()) {
    key->setMinimumSize(key_width, kKeyHeight);
  }
  QLayout* fields = CreateFieldsLayout(shape_);
  // Fields that can grow downwards (a list) take the free height; others stand at the top.
  const bool fields_grow = fields && (fields->expandingDirections() & Qt::Vertical);
  QBoxLayout* outer = nullptr;
  if (shape_ == ScreenShape::Landscape) {
    outer = new QHBoxLayout;
    auto* side = new QVBoxLayout;
    if (keypad_shown_) side->addWidget(keypad_);
    side->addStretch();
    side->addWidget(button_row_);
    auto* left = new QVBoxLayout;
    if (fields) left->addLayout(fields);
    if (!fields_grow) left->addStretch();
    outer->addLayout(left, 3);
    // Without the keypad the side holds only the buttons and takes no more than their width.
    outer->addLayout(side, keypad_shown_ ? 2 : 0);
  } else {
    outer = new QVBoxLayout;
    if (fields) outer->addLayout(fields);
    if (!fields_grow) outer->addStretch();
    if (!square) {
      if (keypad_shown_) outer->addWidget(keypad_);
      outer->addWidget(button_row_);
    }
  }
  // The band fills rows 0 to 19 and its rule row 20, so a top margin of 24 leaves three free rows.
  const int top = suppress_header_ ? 4 : header_band::kHeight + 4;
  outer->setContentsMargins(4, top, 4, 4);
  outer->setSpacing(3);
  setLayout(outer);
}

// The header buttons stand outside the layout and are placed by hand. At a width of 240 "Cancel"
// covers 188 to 237 and "OK" 136 to 185, with 2 pixels between them.
void CKeypadDialog::PlaceHeaderCancel() {
  header_cancel_->setGeometry(width() - 2 - kHeaderCancelWidth, 1, kHeaderCancelWidth,
                              kHeaderCancelHeight);
  header_cancel_->raise();
  if (header_ok_) {
    header_ok_->setGeometry(width() - 4 - 2 * kHeaderCancelWidth, 1, kHeaderCancelWidth,
                            kHeaderCancelHeight);
    header_ok_->raise();
  }
}

void CKeypadDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Before InitDialog there are no buttons to place. Later, within one shape, the layout adapts by
  // itself and only the header buttons need moving.
  if (!keypad_) return;
  const ScreenShape now = ShapeOf(size());
  if (now != shape_) {
    shape_ = now;
    ApplyLayout();
  } else {
    PlaceHeaderCancel();
  }
}

void CKeypadDialog::AddNumericField(QLineEdit* field) {
  field->installEventFilter(this);
  // An editable list passes the focus of its text to itself.
  auto* combo = qobject_cast<QComboBox*>(field->parentWidget());
  if (combo && combo->lineEdit() == field) combo->installEventFilter(this);
}

// Only gaining the focus is noted, so a field stays the keypad's target after the focus moves to a
// control that is not registered.
bool CKeypadDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (auto* field = qobject_cast<QLineEdit*>(watched)) {
      last_field_ = field;
    } else if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo->lineEdit()) {
      last_field_ = combo->lineEdit();
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CKeypadDialog::PressKey(const QString& key) {
  QLineEdit* field = last_field_;
  // A field that is out of sight (on another tab, or a closed cell editor) takes no keys.
  if (!field || !field->isVisible()) return;
  if (key == QLatin1String("C")) {
    if (auto* own = dynamic_cast<KeypadClearable*>(field)) {
      own->ClearFromKeypad();
    } else {
      field->clear();
    }
  } else if (key == QLatin1String("CE")) {
    SendKey(field, Qt::Key_Backspace, QString());
  } else if (!key.isEmpty() && field->text().size() < field->maxLength()) {
    // For these keys the Qt key code equals the character code: "5" is 0x35, the value of
    // Qt::Key_5.
    SendKey(field, key.at(0).unicode(), key);
  }
  field->setFocus();
}

int CKeypadDialog::ShowMessage(const QString& text, MessageStyle style) {
  return ::ShowMessage(this, title_, text, style);
}

double CKeypadDialog::GetFieldNumber(const QLineEdit* field) {
  return ParseLeadingNumber(field->text().toStdString());
}

// The limit is set before the text because setText cuts at the current limit. 12345.6 has 7
// characters and keeps the limit at 7; 123456.7 has 8 and raises it to 8, until a later call with
// a shorter number puts it back.
void CKeypadDialog::SetFieldNumber(QLineEdit* field, double value) {
  const QString text = QString::fromStdString(FormatNumber("%.1f", value));
  // Never cut a longer number short: the limit grows to hold it.
  field->setMaxLength(std::max<int>(7, static_cast<int>(text.size())));
  field->setText(text);
}

// A missing key reads as empty text, just like a field saved empty; in both cases the text already
// in the field stays.
void CKeypadDialog::LoadFieldSetting(std::string_view key, QLineEdit* field) {
  const std::string text = store_.GetString(key, "");
  if (!text.empty()) SetWholeText(field, QString::fromStdString(text));
}

void CKeypadDialog::SaveFieldSetting(std::string_view key, const QLineEdit* field) {
  store_.SetString(key, field->text().toStdString());
}

void CKeypadDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (suppress_header_) return;
  QPainter painter(this);
  header_band::Draw(painter, width(), title_, font());
}

void CKeypadDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp(HelpTopicFromTitle(title_));
    return;
  }
  QDialog::keyPressEvent(event);
}
