#pragma once
#include <QDialog>
#include <QString>
#include <string_view>

#include "ui/base/message_box.h"
#include "ui/base/screen_shape.h"

class AppHost;
class SettingsStore;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// A numeric field whose text is not free text (a segmented entry) clears itself on the keypad's
// "C"; other fields are emptied.
class KeypadClearable {
 public:
  virtual void ClearFromKeypad() = 0;

 protected:
  ~KeypadClearable() = default;
};

// Base of the calculator and editor dialogs: the title header, an on-screen keypad typing into
// the numeric field that last had the focus, layouts for portrait, landscape and square screens,
// help from the title, and the one-line field helpers.
//
// A derived dialog creates its controls in its constructor, registers its numeric fields with
// AddNumericField, and ends with InitDialog(). It places its controls in CreateFieldsLayout; the
// base puts the keypad below them (portrait) or beside them (landscape) and hides it on square
// screens.
class CKeypadDialog : public QDialog {
  Q_OBJECT
 public:
  enum Button { kOk = 1, kClose = 2, kCancel = 4 };

  // `app` is handed on to the dialogs built on this one; the field settings live in `store`.
  CKeypadDialog(AppHost& app, SettingsStore& store, const QString& title, QWidget* parent);

  QString title() const { return title_; }
  ScreenShape shape() const { return shape_; }
  QLineEdit* last_numeric_field() const { return last_field_; }
  QWidget* keypad() const { return keypad_; }
  QPushButton* header_cancel() const { return header_cancel_; }
  // The square screen's header "OK" of dialogs with OK and Cancel (nullptr for other dialogs).
  QPushButton* header_ok() const { return header_ok_; }

  // A keypad key: "0".."9", ".", ":", "-", "CE", "C" (or "" for the blank key).
  void PressKey(const QString& key);

  // Message box with the dialog's title as caption.
  int ShowMessage(const QString& text, MessageStyle style = MessageStyle::Information);

  // The field's text read as a decimal number (leading number; none gives 0.0).
  static double GetFieldNumber(const QLineEdit* field);
  // Writes the value with one decimal ("%.1f") and limits the field to 7 characters.
  static void SetFieldNumber(QLineEdit* field, double value);
  // Non-empty setting text becomes the field's text; otherwise the field keeps its text.
  void LoadFieldSetting(std::string_view key, QLineEdit* field);
  void SaveFieldSetting(std::string_view key, const QLineEdit* field);
  // The field reports its focus to the dialog (for the keypad).
  void AddNumericField(QLineEdit* field);

 protected:
  // Lays out the dialog; every derived constructor calls it once its controls exist.
  void InitDialog();
  virtual QLayout* CreateFieldsLayout(ScreenShape shape) = 0;
  // Buttons in the dialog's own row (OK, Close, Cancel); default Close.
  void SetButtons(int buttons) { buttons_ = buttons; }
  void SetSuppressHeader(bool suppress) { suppress_header_ = suppress; }
  // Dialogs without numeric fields show no keypad.
  void SetKeypadShown(bool shown) { keypad_shown_ = shown; }
  void SetSuppressSquareCancel(bool suppress) { suppress_square_cancel_ = suppress; }
  AppHost& app() { return app_; }

  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* BuildKeypad();
  QWidget* BuildButtonRow();
  void ApplyLayout();
  void PlaceHeaderCancel();

  AppHost& app_;
  SettingsStore& store_;
  QString title_;
  ScreenShape shape_ = ScreenShape::Portrait;
  QLineEdit* last_field_ = nullptr;
  QWidget* keypad_ = nullptr;
  QWidget* button_row_ = nullptr;
  QPushButton* header_cancel_ = nullptr;
  QPushButton* header_ok_ = nullptr;
  int buttons_ = kClose;
  bool suppress_header_ = false;
  bool keypad_shown_ = true;
  bool suppress_square_cancel_ = false;
};
