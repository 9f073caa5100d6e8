/*
 * Drives the application's widgets with synthetic mouse, touch and key events and checks that what
 * they show fits the small screen. A TestApp owns the data folder, the start options and the
 * program; options and preset settings must be in place before Start builds the program from them.
 * The free helpers find the main window among the top-level widgets, so they need no TestApp, and
 * they skip the fit check while no main window is visible. WhileModal polls with a timer inside a
 * dialog's own event loop, which lets a test answer a dialog that blocks its caller.
 */
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <clocale>

#include "screen_fit.h"
#include "ui/app/main_frame.h"

TestApp::TestApp(QSize size) {
  // On Unix, QApplication takes over the user's locale. With a decimal comma there, C functions
  // such as strtod would read "3.5" as 3.
  std::setlocale(LC_NUMERIC, "C");
  options_.data_dir = data_dir();
  options_.settings_file = settings_file();
  options_.size = size;
  chosen_ = size;
}

TestApp::~TestApp() {
  // Without Start app_ is empty, and a closed frame is not visible; both skip the check. The check
  // reads live widgets, so it comes before the reset.
  if (app_ && app_->frame() && app_->frame()->isVisible()) CheckFit();
  app_.reset();
}

void TestApp::CheckFit() { CheckScreenFit(app_->frame(), chosen_); }

bool TestApp::Start() {
  app_ = std::make_unique<CNimbrelApp>(options_);
  // The result is kept rather than returned at once, so the clock setter is replaced even when the
  // start fails but leaves a frame.
  const bool started = app_->InitInstance();
  // Tests may run with the right to set the clock: no test ever sets the real one.
  if (CMainFrame* frame = app_->frame()) {
    frame->SetSystemClockSetter(
        [](int64_t) { return QStringLiteral("test stand-in: the system clock is not set"); });
  }
  return started;
}

void TestApp::PresetSetting(const QString& key, const QVariant& value) {
  // The local QSettings writes its changes to the file when it is destroyed on return, so a
  // program started afterwards reads them.
  QSettings settings(settings_file(), QSettings::IniFormat);
  settings.setValue(QStringLiteral("Settings/") + key, value);
}

QWidget* MainFrame() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == QLatin1String("mainFrame") && top->isVisible()) return top;
  }
  return nullptr;
}

QStringList WhileModal(const std::function<void()>& action,
                       const std::function<void(QWidget* modal)>& handler, int timeout_ms) {
  QStringList texts;
  QTimer poll;
  QWidget* last = nullptr;
  int waited = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // Counts the ticks of the whole action, not of one dialog: with 5000 the 251st tick (5020) is
    // the first past the limit. From then on each modal found is closed without reaching the
    // handler.
    waited += 20;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (waited > timeout_ms) {
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
      else
        modal->close();
      return;
    }
    // `last` is set only while the handler runs, so this stops a second entry for the same modal
    // from within it.
    if (modal == last) return;
    last = modal;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) texts << box->text();
    if (QWidget* screen = MainFrame()) CheckWindowFit(modal, screen);
    handler(modal);
    // A modal still open at the next tick goes to the handler again, and a new one that reuses the
    // address is not mistaken for the old.
    last = nullptr;
  });
  poll.start(20);
  action();
  poll.stop();
  return texts;
}

void PressMessageButton(QWidget* modal, const QString& button_text) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (!box) return;
  for (QAbstractButton* button : box->buttons()) {
    // text() returns a copy, so removing the mnemonic leaves the label alone: "&OK" matches "OK".
    if (button->text().remove(QLatin1Char('&')) == button_text) {
      button->click();
      return;
    }
  }
}

void SaveShot(QWidget* widget, const QString& name) {
  // Every pictured screen is checked for fit, pictures or not.
  if (QWidget* screen = MainFrame()) CheckWindowFit(widget->window(), screen);
  const QString folder = qEnvironmentVariable("NIMBREL_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // pending layouts first
  widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void OpenMenu(QMenu* menu) {
  if (menu->isVisible()) menu->close();  // closed and opened again, as the user would
  QWidget* owner = menu->parentWidget();
  QPoint at = owner ? owner->mapToGlobal(QPoint(0, owner->height())) : QPoint(0, 0);
  menu->popup(at);
  QApplication::processEvents();
}

QMenu* OpenMenuHolding(QAction* item) {
  for (QObject* owner : item->associatedObjects()) {
    auto* menu = qobject_cast<QMenu*>(owner);
    if (!menu) continue;
    QList<QMenu*> chain{menu};
    // A submenu's parent widget is the menu that holds it. For B inside A the chain becomes {A,
    // B}, so the outer menu opens first.
    for (QWidget* up = menu->parentWidget(); qobject_cast<QMenu*>(up); up = up->parentWidget()) {
      chain.prepend(static_cast<QMenu*>(up));
    }
    for (QMenu* m : chain) OpenMenu(m);
    return menu;
  }
  return nullptr;
}

void ClickMenuItem(QMenu* menu, QAction* item) {
  if (!menu->isVisible()) OpenMenu(menu);
  // Read only once the menu is open, since showing it lays out its items.
  const QRect place = menu->actionGeometry(item);
  QTest::mouseMove(menu, place.center());
  QTest::mouseClick(menu, Qt::LeftButton, {}, place.center());
  QApplication::processEvents();
}

QAction* MenuItem(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (action->text().remove(QLatin1Char('&')) == QString(text).remove(QLatin1Char('&'))) {
      return action;
    }
  }
  return nullptr;
}

bool ChooseComboItem(QComboBox* combo, const QString& text) {
  const int index = combo->findText(text);
  if (index < 0) return false;
  combo->showPopup();
  QApplication::processEvents();
  QAbstractItemView* list = combo->view();
  const QModelIndex item = list->model()->index(index, combo->modelColumn(), list->rootIndex());
  // A row scrolled out of view has a rectangle outside the viewport, and a click there would miss
  // it.
  list->scrollTo(item);
  const QPoint at = list->visualRect(item).center();
  QTest::mouseMove(list->viewport(), at);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  return combo->currentText() == text;  // a list may reorder itself on the choice
}

QStringList ListColumn(QAbstractItemView* list, int column) {
  QStringList texts;
  const QAbstractItemModel* model = list->model();
  for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
    texts << model->index(r, column, list->rootIndex()).data().toString();
  }
  return texts;
}

bool TapListRow(QAbstractItemView* list, int column, const QString& text) {
  const int row = static_cast<int>(ListColumn(list, column).indexOf(text));
  if (row < 0) return false;
  const QModelIndex item = list->model()->index(row, column, list->rootIndex());
  list->scrollTo(item);
  QApplication::processEvents();
  const QPoint at = list->visualRect(item).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  // Finding the text is not enough: the tap must also have made that row the current one.
  return list->currentIndex().row() == row;
}

void TouchAndHold(QWidget* widget, QPoint pos) {
  static QPointingDevice* screen = QTest::createTouchDevice();
  // The temporary sequence sends its event when it is destroyed at the end of the statement, so
  // the press arrives before the wait begins.
  QTest::touchEvent(widget, screen).press(0, pos, widget);
  QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200);
  QTest::touchEvent(widget, screen).release(0, pos, widget);
  QApplication::processEvents();
}

namespace {

// Taps a field, its window made active first, and returns the widget the tap gave the focus in
// that window (a nested modal dialog offscreen is not always made the application's active
// window, so the application's focus widget may lie elsewhere).
QWidget* TapForFocus(QWidget* field) {
  QWidget* window = field->window();
  if (!window->isActiveWindow()) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QTest::qWaitForWindowActive(window, 2000);
  }
  QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
  QWidget* focus = window->focusWidget();
  // The focus lies in the field, or in the widget the field belongs to (an editable combo box
  // takes the keys of its line edit).
  const bool related =
      focus && (focus == field || field->isAncestorOf(focus) || focus->isAncestorOf(field));
  return related ? focus : nullptr;
}

}  // namespace

void TapAndType(QWidget* field, const QString& text) {
  QWidget* focus = TapForFocus(field);
  // On failure QVERIFY2 leaves this helper only; the test is marked failed, but its next lines
  // still run.
  QVERIFY2(focus, qPrintable(QStringLiteral("the tap gave %1 no focus").arg(field->objectName())));
  QTest::keyClicks(focus, text);
}

void ClickAndType(QWidget* field, const QString& text) {
  QWidget* focus = TapForFocus(field);
  QVERIFY2(focus, qPrintable(QStringLiteral("the tap gave %1 no focus").arg(field->objectName())));
  // Selects the old content so that the first typed character replaces it. With an empty `text`
  // nothing is typed and the old content stays.
  QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(focus, text);
}
