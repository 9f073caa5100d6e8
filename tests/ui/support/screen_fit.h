#pragma once
#include <QSize>
#include <QStringList>

class QWidget;

// Screen-fit checks for the pocket window, run after the event loop has processed what is
// pending:
// - the main window still has the size the test chose (content never resizes it);
// - every visible dialog, message box and the help window lies within the main window, which
//   stands for the device's screen (Qt's file chooser only when it was fitted to the screen);
// - no visible label, button, check box, radio button, tab or header text is elided or clipped:
//   its text fits its widget, and the widget is not cut by its window or a parent (a widget in a
//   scrolling area may be scrolled out of sight);
// - every tab lies within its bar and no tab bar shows scroll arrows: each title is read without
//   scrolling.
// Each problem names the widget (object name, class, text) and the sizes.
QStringList ScreenFitProblems(QWidget* main_window, const QSize& chosen);
// The same checks for one window (a dialog or message box) against the screen's rectangle.
QStringList WindowFitProblems(QWidget* window, QWidget* main_window);

// Fails the running test with every problem found.
void CheckScreenFit(QWidget* main_window, const QSize& chosen);
// Fails the running test when `window` (a dialog shown by the test) does not fit.
void CheckWindowFit(QWidget* window, QWidget* main_window);
