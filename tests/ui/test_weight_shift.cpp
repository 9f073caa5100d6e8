#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/app/commands.h"
#include "ui/aircraft/weight_shift_dialog.h"
#include "ui/app/main_frame.h"
#include "ui_test_support.h"

namespace {

// Types into a field with the on-screen keypad, as the pilot does.
void KeypadType(CWeightShiftDialog& d, QLineEdit* field, const QString& text) {
  d.activateWindow();  // a message box may have had the focus
  QVERIFY(QTest::qWaitForWindowActive(&d));
  field->setFocus();
  QApplication::processEvents();
  d.PressKey(QStringLiteral("C"));
  for (const QChar c : text) d.PressKey(QString(c));
}

// Presses "Calculate" and returns the message boxes shown (each answered with OK).
QStringList Calculate(CWeightShiftDialog& d) {
  return WhileModal([&] { QTest::mouseClick(d.calculate_button(), Qt::LeftButton); },
                    [](QWidget* m) { PressMessageButton(m, "OK"); });
}

}  // namespace

class WeightShiftTest : public QObject {
  Q_OBJECT

 private slots:
  void calculateFillsTheEmptyField_data() {
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("arm");
    QTest::addColumn<QString>("to_move");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("want_to_move");
    QTest::addColumn<QString>("want_distance");
    QTest::newRow("distance gives weight") << "2000"
                                           << "50"
                                           << ""
                                           << "0.5"
                                           << "20.0"
                                           << "0.5";
    QTest::newRow("weight gives distance") << "2000"
                                           << "50"
                                           << "20"
                                           << ""
                                           << "20"
                                           << "0.5";
    QTest::newRow("negative shift") << "2000"
                                    << "50"
                                    << ""
                                    << "-0.5"
                                    << "-20.0"
                                    << "-0.5";
    QTest::newRow("text counts as empty") << "2000"
                                          << "50"
                                          << "abc"
                                          << "1"
                                          << "40.0"
                                          << "1";
  }
  void calculateFillsTheEmptyField() {
    QFETCH(QString, weight);
    QFETCH(QString, arm);
    QFETCH(QString, to_move);
    QFETCH(QString, distance);
    TestApp t;
    QVERIFY(t.Start());
    CWeightShiftDialog d(t.app(), ID_CALC_WEIGHT_SHIFT, t.app().frame());
    d.show();
    KeypadType(d, d.aircraft_weight(), weight);
    KeypadType(d, d.arm_distance(), arm);
    d.weight_to_move()->setText(to_move);
    KeypadType(d, d.distance_to_move(), distance);
    QCOMPARE(Calculate(d), QStringList());
    QTEST(d.weight_to_move()->text(), "want_to_move");
    QTEST(d.distance_to_move()->text(), "want_distance");
  }

  void missingValuesAreReportedWithFocus_data() {
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("arm");
    QTest::addColumn<QString>("to_move");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no weight") << ""
                               << "50"
                               << "20"
                               << "Please enter the aircraft weight."
                               << "aircraftWeight";
    QTest::newRow("no arm") << "2000"
                            << "x"
                            << "20"
                            << "Please enter the arm distance."
                            << "armDistance";
    QTest::newRow("typed zero is empty")
        << "2000"
        << "50"
        << "0"
        << "Please enter either the distance to move or the weight to move."
        << "weightToMove";
  }
  void missingValuesAreReportedWithFocus() {
    QFETCH(QString, weight);
    QFETCH(QString, arm);
    QFETCH(QString, to_move);
    QFETCH(QString, message);
    TestApp t;
    QVERIFY(t.Start());
    CWeightShiftDialog d(t.app(), ID_CALC_WEIGHT_SHIFT, t.app().frame());
    d.show();
    d.aircraft_weight()->setText(weight);
    d.arm_distance()->setText(arm);
    KeypadType(d, d.weight_to_move(), to_move);  // the focus starts in "Weight to move"
    QString caption;
    const QStringList shown = WhileModal([&] { d.calculate_button()->click(); },
                                         [&](QWidget* m) {
                                           caption = m->windowTitle();
                                           PressMessageButton(m, "OK");
                                         });
    QCOMPARE(shown, QStringList{message});
    QCOMPARE(caption, QStringLiteral("Weight Shift"));
    QApplication::processEvents();
    QTEST(d.focusWidget() ? d.focusWidget()->objectName() : QString(), "focus");
    QVERIFY(d.distance_to_move()->text().isEmpty());
  }

  void secondCalculateAsksToLeaveOneEmptyUntilCleared() {
    TestApp t;
    QVERIFY(t.Start());
    CWeightShiftDialog d(t.app(), ID_CALC_WEIGHT_SHIFT, t.app().frame());
    d.show();
    KeypadType(d, d.aircraft_weight(), "2000");
    KeypadType(d, d.arm_distance(), "50");
    KeypadType(d, d.distance_to_move(), "0.5");
    QCOMPARE(Calculate(d), QStringList());
    QCOMPARE(d.weight_to_move()->text(), QStringLiteral("20.0"));
    QCOMPARE(
        Calculate(d),
        QStringList{"Please leave either the distance to move or the weight to move value empty."});
    QTest::mouseClick(d.clear_distance_button(), Qt::LeftButton);
    QVERIFY(d.distance_to_move()->text().isEmpty());
    KeypadType(d, d.weight_to_move(), "40");
    QCOMPARE(Calculate(d), QStringList());
    QCOMPARE(d.distance_to_move()->text(), QStringLiteral("1.0"));
    QTest::mouseClick(d.clear_weight_button(), Qt::LeftButton);
    QVERIFY(d.weight_to_move()->text().isEmpty());
    QCOMPARE(Calculate(d), QStringList());
    QCOMPARE(d.weight_to_move()->text(), QStringLiteral("40.0"));
    SaveShot(&d, "weight_shift_portrait");
  }

  void calcMenuOpensTheDialogInEveryShape_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("keypad");
    QTest::newRow("portrait") << QSize(240, 320) << true;
    QTest::newRow("landscape") << QSize(320, 240) << true;
    QTest::newRow("square") << QSize(240, 240) << false;
  }
  void calcMenuOpensTheDialogInEveryShape() {
    QFETCH(QSize, size);
    QFETCH(bool, keypad);
    TestApp t(size);
    QVERIFY(t.Start());
    QAction* item = t.app().frame()->ActionFor(ID_CALC_WEIGHT_SHIFT);
    QVERIFY(item && item->isEnabled());
    QString title;
    bool keypad_seen = !keypad;
    WhileModal([&] { item->trigger(); },
               [&](QWidget* m) {
                 auto* d = qobject_cast<CWeightShiftDialog*>(m);
                 if (!d) {
                   m->close();
                   return;
                 }
                 title = d->windowTitle();
                 keypad_seen = d->keypad()->isVisible();
                 d->aircraft_weight()->setText("2000");
                 d->arm_distance()->setText("50");
                 d->distance_to_move()->setText("0.5");
                 d->Calculate();
                 const QString tag = size.width() == size.height()  ? "square"
                                     : size.width() > size.height() ? "landscape"
                                                                    : "portrait";
                 SaveShot(d, "weight_shift_menu_" + tag);
                 for (QWidget* w : {static_cast<QWidget*>(d->calculate_button()),
                                    static_cast<QWidget*>(d->clear_distance_button()),
                                    static_cast<QWidget*>(d->distance_to_move())}) {
                   QVERIFY(d->rect().contains(QRect(w->mapTo(d, QPoint()), w->size())));
                 }
                 d->reject();
               });
    QCOMPARE(title, QStringLiteral("Weight Shift"));
    QCOMPARE(keypad_seen, keypad);
  }
};

QTEST_MAIN(WeightShiftTest)
#include "test_weight_shift.moc"
