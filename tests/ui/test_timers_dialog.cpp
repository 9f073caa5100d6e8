/*
 * Drives the timers dialog and the timer options dialog with simulated mouse clicks and keys, then
 * checks the outcome in three places: what the widgets show, what the document's timers hold and
 * what is stored in the settings file. Time is a plain integer that the tests hand over at
 * start-up and move by hand, and a call to the frame's OnTick makes the program take notice of the
 * change. Dialogs that block are handled by a callback that runs while they are open. The helpers
 * at the top turn one user action, or one reading of the state, into one call.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/times/count_timer.h"
#include "times_test_steps.h"
#include "ui/base/help_window.h"
#include "ui/base/night_mode.h"
#include "ui/times/timer_alarm.h"
#include "ui/times/timer_options_dialog.h"
#include "ui/times/timer_value_display.h"
#include "ui/times/timers_dialog.h"

using namespace times_test;

namespace {

// The overload is picked by the pointer's static type: push and tool buttons come here, a
// QCheckBox* takes the next one and other widgets the last. A check box passed as a plain
// QAbstractButton* would therefore be clicked in its middle, not on its box.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
// A check box is tapped on its box.
void Click(QCheckBox* box) {
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}
void Click(QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center()); }

// "Close", as the user closes the dialog.
void CloseDialog(QDialog& d) {
  QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
}

// Clicks and answers the message boxes with OK; returns their texts.
QStringList ClickAnswering(QAbstractButton* button) {
  // The click may not return until the message box is answered, so the answer has to come from the
  // second callback. If no box appears the list is empty, which callers use to check that nothing
  // was asked.
  return WhileModal([&] { Click(button); }, [](QWidget* m) { PressMessageButton(m, "OK"); });
}

QString Value(CTimersDialog& d) { return QString::fromStdString(d.value()->look().text); }

// Reads the settings file, not the document, so a test can tell a changed timer from a saved one.
// A key that was never written gives an invalid QVariant.
QVariant Stored(TestApp& t, const QString& key) {
  return QSettings(t.settings_file(), QSettings::IniFormat)
      .value(QStringLiteral("Settings/") + key);
}

// Taps the value's left (minutes) or right (seconds) half and picks `n` from the pop-up.
bool PickFromValueMenu(CTimersDialog& d, bool seconds, int n) {
  CTimerValueDisplay* value = d.value();
  // A quarter and three quarters of the width are the middles of the two halves, well away from
  // the border between minutes and seconds.
  const QPoint at(seconds ? value->width() * 3 / 4 : value->width() / 4, value->height() / 2);
  QTest::mouseClick(value, Qt::LeftButton, {}, at);
  QApplication::processEvents();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return false;
  QStringList groups;
  for (QAction* a : menu->actions()) groups << a->text();
  if (groups != QStringList{"0-9", "10-19", "20-29", "30-39", "40-49", "50-59"}) return false;
  // Integer division finds the group: 42 gives 40 and the item "40-49", 7 gives 0 and "0-9".
  const int tens = n / 10 * 10;
  QAction* group = MenuItem(menu, QStringLiteral("%1-%2").arg(tens).arg(tens + 9));
  ClickMenuItem(menu, group);  // opens the sub-menu
  QMenu* sub = group->menu();
  // The click on the group may have opened the sub-menu already, so it is opened here only if it
  // is still hidden.
  if (!sub->isVisible()) OpenMenu(sub);
  ClickMenuItem(sub, MenuItem(sub, QString::number(n)));
  return true;
}

}  // namespace

// QtTest runs each private slot as a test of its own, and a failed QVERIFY or QCOMPARE leaves that
// slot at once. Each slot builds its own TestApp, so timers and settings don't carry over from one
// to the next. The TestApp is declared before the dialogs because they use its app and frame and
// must be destroyed first.
class TimersDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void upDownsButtonsAndTheStartingTime() {
    TestApp t;
    int64_t now = At(10, 0);
    QVERIFY(StartTimes(t, &now));
    CTimersDialog d(t.app(), 0, t.app().frame());
    d.show();
    QCOMPARE(Value(d), QStringLiteral("00:00"));
    Click(d.minutes_updown()->up());
    Click(d.minutes_updown()->up());
    for (int i = 0; i < 3; ++i) Click(d.seconds_updown()->up());
    QCOMPARE(Value(d), QStringLiteral("02:03"));
    Click(d.minutes_updown()->down());
    Click(d.seconds_updown()->down());
    QCOMPARE(Value(d), QStringLiteral("01:02"));
    Click(d.minutes_updown()->down());  // 62 seconds: above 60, so down to 00:02
    QCOMPARE(Value(d), QStringLiteral("00:02"));
    Click(d.seconds_updown()->down());
    Click(d.seconds_updown()->down());
    Click(d.seconds_updown()->down());  // nothing below 00:00
    QCOMPARE(Value(d), QStringLiteral("00:00"));
    for (int i = 0; i < 45; ++i) Click(d.seconds_updown()->up());
    Click(d.minutes_updown()->down());  // at 00:45 nothing changes
    QCOMPARE(Value(d), QStringLiteral("00:45"));

    // Count down, then restart.
    QVERIFY(!d.at_zero_list()->isEnabled());
    Click(d.count_down_box());
    QVERIFY(t.app().doc().timers()[0].counts_down());
    QVERIFY(d.at_zero_list()->isEnabled());
    QVERIFY(ChooseComboItem(d.at_zero_list(), "Restart"));
    // The mask leaves out the count-down flag, which is also set by now. Comparing both remaining
    // flags together proves that choosing one list entry clears the other.
    QCOMPARE(t.app().doc().timers()[0].options & (kTimerRestart | kTimerCountUpAfterZero),
             uint32_t(kTimerRestart));
    QVERIFY(ChooseComboItem(d.at_zero_list(), "Count up"));
    QCOMPARE(t.app().doc().timers()[0].options & (kTimerRestart | kTimerCountUpAfterZero),
             uint32_t(kTimerCountUpAfterZero));

    QVERIFY(d.start_text()->text().isEmpty());
    // The starting time is written as soon as the button is pressed, in seconds, without waiting
    // for the dialog to close.
    QCOMPARE(ClickAnswering(d.set_starting_button()), QStringList{"Starting time saved."});
    QCOMPARE(d.start_text()->text(), QStringLiteral("00:45"));
    QCOMPARE(Stored(t, "TimerVal0").toInt(), 45);

    // Running: the setting controls are off, Stop is on; the value is purple.
    QCOMPARE(ClickAnswering(d.start_button()), QStringList());
    QVERIFY(t.app().doc().timers()[0].running());
    // The casts give the list a single element type, which the loop needs as the widgets are of
    // different classes. On failure the object name tells which one was still enabled.
    for (QWidget* w :
         {static_cast<QWidget*>(d.start_button()), static_cast<QWidget*>(d.set_starting_button()),
          static_cast<QWidget*>(d.count_down_box()), static_cast<QWidget*>(d.at_zero_list()),
          static_cast<QWidget*>(d.start_text()), static_cast<QWidget*>(d.minutes_updown()),
          static_cast<QWidget*>(d.seconds_updown())}) {
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    }
    QVERIFY(d.stop_button()->isEnabled());
    QCOMPARE(DrawnLook(d.value()).ink, QStringLiteral("purple"));
    // One tick after a jump of ten seconds must take off all ten, 45 to 35: the value follows the
    // clock and not the number of ticks.
    now += 10;
    t.app().frame()->OnTick();
    QCOMPARE(t.app().doc().timers()[0].value, 35u);
    Click(d.reset_button());  // back to the start, still running
    QCOMPARE(Value(d), QStringLiteral("00:45"));
    QVERIFY(t.app().doc().timers()[0].running());
    Click(d.stop_button());
    QVERIFY(!t.app().doc().timers()[0].running());
    QVERIFY(d.start_button()->isEnabled() && d.minutes_updown()->isEnabled());
    QVERIFY(!d.stop_button()->isEnabled());
    QCOMPARE(DrawnLook(d.value()).ink, QStringLiteral("black"));

    // A count-down timer at 00:00 does not start, even with a start saved.
    for (int i = 0; i < 45; ++i) Click(d.seconds_updown()->down());
    QCOMPARE(ClickAnswering(d.start_button()),
             QStringList{"You must set a starting time to start a count down timer."});
    QVERIFY(!t.app().doc().timers()[0].running());
    Click(d.reset_button());
    QCOMPARE(Value(d), QStringLiteral("00:45"));
    // Counting up is blue.
    Click(d.count_down_box());
    Click(d.start_button());
    QCOMPARE(DrawnLook(d.value()).ink, QStringLiteral("blue"));
    CloseDialog(d);
  }

  void valuePopUpSetsMinutesOrSeconds() {
    TestApp t;
    int64_t now = At(10, 0);
    QVERIFY(StartTimes(t, &now));
    CTimersDialog d(t.app(), 1, t.app().frame());
    d.show();
    // The pop-up is opened by a click at a position in the window, so the window has to be on
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(PickFromValueMenu(d, false, 25));
    QCOMPARE(Value(d), QStringLiteral("25:00"));
    QVERIFY(PickFromValueMenu(d, true, 42));
    QCOMPARE(Value(d), QStringLiteral("25:42"));
    // Picking minutes must leave the seconds alone, and a single digit is shown with a leading
    // zero: 25:42 becomes 07:42, which is 462 seconds.
    QVERIFY(PickFromValueMenu(d, false, 7));
    QCOMPARE(Value(d), QStringLiteral("07:42"));
    QCOMPARE(t.app().doc().timers()[1].value, 7u * 60 + 42);
    // A running timer offers no pop-up.
    Click(d.start_button());
    QTest::mouseClick(d.value(), Qt::LeftButton, {}, d.value()->rect().center());
    QApplication::processEvents();
    QVERIFY(!QApplication::activePopupWidget());
    CloseDialog(d);
  }

  void tabsSwitchTheTimerAndClosingSavesAll() {
    TestApp t;
    int64_t now = At(10, 0);
    QVERIFY(StartTimes(t, &now));
    CTimersDialog d(t.app(), 0, t.app().frame());
    d.show();
    QTabBar* tabs = d.tabs();
    QCOMPARE(tabs->count(), 4);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QCOMPARE(d.number(), 2);
    Click(d.minutes_updown()->up());
    Click(d.count_down_box());
    QCOMPARE(t.app().doc().timers()[2].value, 60u);
    QCOMPARE(t.app().doc().timers()[0].value, 0u);
    QVERIFY(t.app().doc().timers()[2].counts_down());
    // The change is in the document already but not yet in the file; closing the dialog is what
    // writes it.
    QVERIFY(!Stored(t, "TimerOptions2").isValid());
    CloseDialog(d);
    // Options are stored for all four timers, including those that were never selected.
    for (int i = 0; i < 4; ++i) {
      QVERIFY(Stored(t, QStringLiteral("TimerOptions%1").arg(i)).isValid());
    }
    QCOMPARE(Stored(t, "TimerOptions2").toInt(), int(kTimerCountDown));
    // The default name is stored too, though nobody typed it. Names count from 1 and keys from 0,
    // hence "Timer 3" under TimerName2.
    QCOMPARE(Stored(t, "TimerName2").toString(), QStringLiteral("Timer 3"));
  }

  void aTimerStoppingByItselfRefreshesTheDialog() {
    TestApp t;
    // The presets go in before StartTimes, so that the timer comes up counting down with a start
    // of two seconds.
    t.PresetSetting("TimerOptions3", int(kTimerCountDown));
    t.PresetSetting("TimerVal3", 2);
    int64_t now = At(10, 0);
    QVERIFY(StartTimes(t, &now));
    CTimersDialog d(t.app(), 3, t.app().frame());
    d.show();
    Click(d.start_button());
    QVERIFY(!d.start_button()->isEnabled());
    // Three one-second steps from 2 carry the timer past zero. With neither Restart nor Count up
    // set, it stops there.
    for (int i = 0; i < 3; ++i) {
      now += 1;
      t.app().frame()->OnTick();
    }
    QVERIFY(!t.app().doc().timers()[3].running());
    // At once, not at the next repaint.
    QVERIFY(d.start_button()->isEnabled());
    QVERIFY(!d.stop_button()->isEnabled());
    // It passed zero without a sound: the value is drawn in red and its tab is red, until the
    // timer is touched (here by Reset).
    QVERIFY(CountPixels(d.value(), ShadeOf(Shade::Warning)) > 0);
    QCOMPARE(d.tabs()->tabTextColor(3), ShadeOf(Shade::Warning));
    // An invalid QColor means that the tab has no colour of its own and is drawn in the palette's.
    QCOMPARE(d.tabs()->tabTextColor(0), QColor());
    Click(d.reset_button());
    QCOMPARE(CountPixels(d.value(), ShadeOf(Shade::Warning)), 0);
    QCOMPARE(d.tabs()->tabTextColor(3), QColor());
    QCOMPARE(Value(d), QStringLiteral("00:02"));
    CloseDialog(d);
  }

  void optionsDialogTakesTitleTakeoffAndSound() {
    TestApp t;
    int64_t now = At(10, 0);
    QVERIFY(StartTimes(t, &now));
    QTemporaryDir folder;
    // The sound is copied to a temporary folder, which gives a path that only the file dialog can
    // have put into the timer. The folder is deleted when the test ends.
    const QString wave = folder.filePath(QStringLiteral("bell.wav"));
    QVERIFY(
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/alarm.wav"), wave));
    CTimerOptionsDialog d(t.app(), 1, t.app().frame());
    QCOMPARE(d.windowTitle(), QStringLiteral("Timer 2 Options"));
    d.show();
    QCOMPARE(d.title_field()->text(), QStringLiteral("Timer 2"));
    QVERIFY(!d.browse_button()->isEnabled() && !d.repeat_box()->isEnabled());
    ClickAndType(d.title_field(), QStringLiteral("Fuel tanks swap"));  // 15 typed, 10 taken
    QCOMPARE(d.title_field()->text(), QStringLiteral("Fuel tanks"));
    Click(d.takeoff_box());
    Click(d.play_sound_box());
    // The sound option is taken at once.
    QVERIFY(t.app().doc().timers()[1].options & kTimerPlaySound);
    QVERIFY(d.browse_button()->isEnabled() && d.play_button()->isEnabled());
    WhileModal([&] { Click(d.browse_button()); },
               [&](QWidget* m) {
                 auto* files = qobject_cast<QFileDialog*>(m);
                 if (!files) return;
                 // This is the object name of the line edit inside Qt's own file dialog; a native
                 // system dialog has no such child.
                 auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                 // A failure here only leaves the callback, but QtTest still records it against
                 // the test.
                 QVERIFY(name);
                 name->setFocus();
                 QTest::keyClicks(QApplication::focusWidget(), wave);
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
               });
    QCOMPARE(d.sound_field()->text(), wave);
    QCOMPARE(t.app().doc().timers()[1].sound, wave.toStdString());
    Click(d.play_button());
    QCOMPARE(t.app().frame()->timer_alarm().last_played(kTimerCount), wave);
    Click(d.repeat_box());
    QVERIFY(!(t.app().doc().timers()[1].options & kTimerRepeat));  // until OK
    Click(d.findChild<QPushButton*>(QStringLiteral("okButton")));
    const CountTimer& timer = t.app().doc().timers()[1];
    QCOMPARE(timer.name, std::string("Fuel tanks"));
    // Start on takeoff and Repeat reach the timer with OK, next to the sound flag that was set
    // earlier. The exact comparison also shows that no other flag was added.
    QCOMPARE(timer.options, uint32_t(kTimerStartOnTakeoff | kTimerPlaySound | kTimerRepeat));
  }

  void optionsCancelKeepsOnlyTheSoundChoice() {
    TestApp t;
    // At 23 characters this is longer than the 10 that can be typed into the title field, so it
    // can only come from the settings.
    t.PresetSetting("TimerName0", "A very long stored name");
    int64_t now = At(10, 0);
    CTimerView* view = StartTimes(t, &now);
    QVERIFY(view);
    CTimersDialog d(t.app(), 0, t.app().frame());
    d.show();
    QCOMPARE(d.tabs()->tabText(0), QStringLiteral("A very long stored name"));
    QString title;
    WhileModal([&] { Click(d.options_button()); },
               [&](QWidget* m) {
                 auto* o = qobject_cast<CTimerOptionsDialog*>(m);
                 if (!o) return;
                 // The text is copied out because the dialog is gone by the time it is compared.
                 title = o->title_field()->text();  // shown whole, never cut
                 SaveShot(o, QStringLiteral("timer_options"));
                 Click(o->takeoff_box());
                 Click(o->play_sound_box());
                 // Cancel can sit in the header or among the ordinary buttons, so the test uses
                 // the one that is showing.
                 o->header_cancel()->isVisible()
                     ? Click(o->header_cancel())
                     : Click(o->findChild<QPushButton*>(QStringLiteral("cancelButton")));
               });
    QCOMPARE(title, QStringLiteral("A very long stored name"));
    const CountTimer& timer = t.app().doc().timers()[0];
    // The takeoff box was ticked as well, but Cancel drops it; only the sound flag, taken at once,
    // stays.
    QCOMPARE(timer.options, uint32_t(kTimerPlaySound));
    QCOMPARE(timer.name, std::string("A very long stored name"));
    // OK renames the tab and saves the timer at once.
    WhileModal([&] { Click(d.options_button()); },
               [&](QWidget* m) {
                 auto* o = qobject_cast<CTimerOptionsDialog*>(m);
                 if (!o) return;
                 ClickAndType(o->title_field(), QStringLiteral("Hold"));
                 Click(o->findChild<QPushButton*>(QStringLiteral("okButton")));
               });
    QCOMPARE(d.tabs()->tabText(0), QStringLiteral("Hold"));
    QCOMPARE(Stored(t, "TimerName0").toString(), QStringLiteral("Hold"));
    QCOMPARE(Stored(t, "TimerOptions0").toInt(), int(kTimerPlaySound));
    SaveShot(&d, QStringLiteral("timers_dialog"));
    CloseDialog(d);
    // The view shows the new name once its Timers dialog closes.
    WhileModal([&] { Click(view->value_box(kTimer1)); },
               [](QWidget* m) {
                 if (auto* timers = qobject_cast<CTimersDialog*>(m)) CloseDialog(*timers);
               });
    QCOMPARE(view->label(kTimer1)->text(), QStringLiteral("Hold"));
  }

  void helpKeyOpensTheDialogsTopics() {
    TestApp t;
    int64_t now = At(10, 0);
    QVERIFY(StartTimes(t, &now));
    QFile file(":/nimbrel.htm");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // Each topic must exist as a named anchor in the built-in help page, or F1 would have nowhere
    // to go.
    for (const char* topic : {"Times", "Timers", "TimerOptions"}) {
      QVERIFY2(html.contains(QStringLiteral("name=\"%1\"").arg(QString::fromUtf8(topic))), topic);
    }
    CTimersDialog d(t.app(), 0, t.app().frame());
    d.show();
    // Key presses are meant for the active window, so each dialog must be active before F1 is
    // sent.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QTest::keyClick(&d, Qt::Key_F1);
    QCOMPARE(CHelpWindow::Instance().current_topic(), QStringLiteral("Timers"));
    CTimerOptionsDialog o(t.app(), 0, &d);
    o.show();
    QVERIFY(QTest::qWaitForWindowActive(&o));
    QTest::keyClick(&o, Qt::Key_F1);
    QCOMPARE(CHelpWindow::Instance().current_topic(), QStringLiteral("TimerOptions"));
    // The help window is one shared instance that does not belong to this test's dialogs, so
    // closing them would not hide it.
    CHelpWindow::Instance().hide();
  }
};

// Supplies main with a QApplication and runs the slots. The moc file is included below because a
// Q_OBJECT class defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TimersDialogTest)
#include "test_timers_dialog.moc"
