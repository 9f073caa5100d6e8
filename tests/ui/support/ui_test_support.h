#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "ui/app/nimbrel_app.h"

class QAbstractItemView;
class QAction;
class QComboBox;
class QMenu;
class QWidget;
class QMessageBox;

// A Nimbrel application over a temporary data folder and settings file: nothing a test does
// touches the user's home. When it ends (after the test's steps) it checks that the screens
// still fit the shape the test chose (screen_fit.h), unless the program was closed.
class TestApp {
 public:
  explicit TestApp(QSize size = QSize(240, 320));
  ~TestApp();
  // Starts the program (settings, document, frame).
  bool Start();
  CNimbrelApp& app() { return *app_; }
  QString data_dir() const { return dir_.filePath(QStringLiteral("data")); }
  QString settings_file() const { return dir_.filePath(QStringLiteral("settings.ini")); }
  // The command-line options the program starts with (changed before Start).
  StartOptions& options() { return options_; }
  // Writes a setting before Start (integers or strings as QVariant).
  void PresetSetting(const QString& key, const QVariant& value);
  // The window shape the user chose (the start size, or the one a test turns the window to).
  QSize chosen_size() const { return chosen_; }
  void SetChosenSize(QSize size) { chosen_ = size; }
  // Checks the screen fit now (the main window's size, dialogs shown, texts).
  void CheckFit();

 private:
  QTemporaryDir dir_;
  QSize chosen_;
  StartOptions options_;
  std::unique_ptr<CNimbrelApp> app_;
};

// The visible main window (the screen), or nullptr.
QWidget* MainFrame();

// Answers modal widgets that appear while `action` runs: `handler` gets each new modal widget
// (message box or dialog), once its fit on the screen is checked (screen_fit.h), and must
// close it. After `timeout_ms` every modal widget is closed so
// that nothing hangs. Returns the texts of the message boxes seen, in order.
QStringList WhileModal(const std::function<void()>& action,
                       const std::function<void(QWidget* modal)>& handler, int timeout_ms = 5000);

// Presses the button of a message box with this text ("OK", "Cancel").
void PressMessageButton(QWidget* modal, const QString& button_text);

// Checks the fit of the widget's window on the screen (screen_fit.h) and saves a picture of the
// widget when NIMBREL_SHOTS names a folder (for looking at screens).
void SaveShot(QWidget* widget, const QString& name);

// Opens a pop-up menu as the user does: it shows (and updates its items) below its owner; an
// open menu is closed and opened again.
void OpenMenu(QMenu* menu);
// The menu of the menu bar that holds `item` (directly or in a submenu), opened from the bar down
// to it as the user does; null when no menu holds it.
QMenu* OpenMenuHolding(QAction* item);
// Clicks an item of the menu (opening it first when it is closed); a disabled item does nothing.
void ClickMenuItem(QMenu* menu, QAction* item);
// The menu's item with this text (mnemonic "&" ignored), or nullptr.
QAction* MenuItem(QMenu* menu, const QString& text);

// Chooses the list item with this text from a combo box's drop-down, as a tap does.
bool ChooseComboItem(QComboBox* combo, const QString& text);

// The texts of a list's column, top to bottom.
QStringList ListColumn(QAbstractItemView* list, int column);
// Scrolls a list to the first row whose `column` holds `text` and taps it; false when no row does.
bool TapListRow(QAbstractItemView* list, int column, const QString& text);

// Holds a touch still on `widget` at `pos` until the press-and-hold interval has passed, then
// lifts it (the long press of a touch screen).
void TouchAndHold(QWidget* widget, QPoint pos);

// Taps a field (its window made active first) and types `text` into the widget that then has
// the focus, as the user does.
void TapAndType(QWidget* field, const QString& text);
// The same, replacing what the field held.
void ClickAndType(QWidget* field, const QString& text);
