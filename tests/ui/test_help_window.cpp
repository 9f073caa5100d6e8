// The help window: F1 opens it over the program's screen in every shape; its Close button and
// Escape close it, also where no window manager draws a title bar.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "common_steps.h"
#include "ui/app/main_frame.h"
#include "ui/base/help_window.h"
#include "ui_test_support.h"

class HelpWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void closesWithItsButtonAndEscapeInEveryShape_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }

  void closesWithItsButtonAndEscapeInEveryShape() {
    QFETCH(QSize, size);
    TestApp t(size);
    QVERIFY(StartAnsweringOk(t));
    QWidget* frame = t.app().frame();
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
    QTest::keyClick(frame, Qt::Key_F1);
    CHelpWindow& help = CHelpWindow::Instance();
    QTRY_VERIFY(help.isVisible());
    // Over the screen, its button in sight.
    QCOMPARE(help.geometry(), frame->geometry());
    auto* close = help.findChild<QPushButton*>(QStringLiteral("helpClose"));
    QVERIFY(close && close->isVisible());
    QCOMPARE(close->text(), QStringLiteral("Close"));
    t.CheckFit();
    SaveShot(&help, QStringLiteral("help_") + QString::fromUtf8(QTest::currentDataTag()));

    // Escape, pressed where the focus is.
    help.activateWindow();
    QApplication::setActiveWindow(&help);
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == &help);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!help.isVisible());

    // The button.
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
    QTest::keyClick(frame, Qt::Key_F1);
    QTRY_VERIFY(help.isVisible());
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!help.isVisible());
  }
};

QTEST_MAIN(HelpWindowTest)
#include "test_help_window.moc"
