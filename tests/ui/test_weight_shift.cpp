/*
 * Drives the weight shift dialog through its widgets and checks the fields, message boxes and
 * layout it produces. The rule under test is weight to move / aircraft weight = distance to move /
 * arm distance: the user leaves one of the two "to move" values empty and Calculate fills it. The
 * helpers enter text by keypad and collect the texts of the boxes that appear, so an empty list
 * means a silent calculation. The tests cover both directions of the formula, missing values, a
 * second calculation, the warning for implausible results, the hints and opening from the menu in
 * three screen shapes.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/base/commands.h"
#include "ui/aircraft/weight_shift_dialog.h"
#include "ui/app/main_frame.h"
#include "ui_test_support.h"

namespace {

// Types into a field with the on-screen keypad, as the pilot does.
void KeypadType(CWeightShiftDialog& d, QLineEdit* field, const QString& text) {
  d.activateWindow();  // a message box may have had the focus
  QVERIFY(QTest::qWaitForWindowActive(&d));
  // PressKey is given no field, so the focus decides where the keys go. It has to be set, and its
  // events handled, before the first key.
  field->setFocus();
  QApplication::processEvents();
  // "C" empties the field first, so the text replaces the old content instead of being added to
  // it. With an empty text no more keys follow and the field stays empty.
  d.PressKey(QStringLiteral("C"));
  for (const QChar c : text) d.PressKey(QString(c));
}

// Presses "Calculate" and returns the message boxes shown (each answered with OK).
QStringList Calculate(CWeightShiftDialog& d) {
  return WhileModal([&] { QTest::mouseClick(d.calculate_button(), Qt::LeftButton); },
                    [](QWidget* m) { PressMessageButton(m, "OK"); });
}

}  // namespace

// Qt Test runs the private slots as tests and feeds a slot from the rows of the function with the
// same name plus "_data". Each test builds its own TestApp, so no field content carries over.
// Where a dialog is declared, it comes after the TestApp and is therefore destroyed before it.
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
    // 0.5 / 50 x 2000 = 20. A calculated value is shown with one decimal ("20.0"), while the typed
    // field keeps its text.
    QTest::newRow("distance gives weight") << "2000"
                                           << "50"
                                           << ""
                                           << "0.5"
                                           << "20.0"
                                           << "0.5";
    // The reverse direction: 20 / 2000 x 50 = 0.5, and the typed "20" stays without a decimal.
    QTest::newRow("weight gives distance") << "2000"
                                           << "50"
                                           << "20"
                                           << ""
                                           << "20"
                                           << "0.5";
    // The sign carries through: -0.5 / 50 x 2000 = -20.
    QTest::newRow("negative shift") << "2000"
                                    << "50"
                                    << ""
                                    << "-0.5"
                                    << "-20.0"
                                    << "-0.5";
    // "abc" is no number, so the weight is treated as the value to find and overwritten: 1 / 50 x
    // 2000 = 40.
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
    // Set directly and not by keypad, because one row puts letters into this field.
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
    // The distance to move is empty in all three rows, so a row differs by the value it lacks. The
    // last column is the object name of the field that must hold the focus afterwards.
    QTest::newRow("no weight") << ""
                               << "50"
                               << "20"
                               << "Please enter the aircraft weight."
                               << "aircraftWeight";
    // "x" is not numeric and is reported just like an empty arm distance.
    QTest::newRow("no arm") << "2000"
                            << "x"
                            << "20"
                            << "Please enter the arm distance."
                            << "armDistance";
    // A zero weight does not count as entered, so both "to move" values are missing and the box
    // asks for either one.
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
    // Does the work of Calculate() itself because the box's title is needed too, and that has to
    // be read before OK closes the box.
    const QStringList shown = WhileModal([&] { d.calculate_button()->click(); },
                                         [&](QWidget* m) {
                                           caption = m->windowTitle();
                                           PressMessageButton(m, "OK");
                                         });
    QCOMPARE(shown, QStringList{message});
    QCOMPARE(caption, QStringLiteral("Weight Shift"));
    // Lets the focus change that follows the closing of the box take effect before it is read.
    QApplication::processEvents();
    // In the first two rows the focus has to leave "Weight to move", where the typing ended, for
    // the field that is missing. The null check turns "no focus at all" into an empty name, which
    // matches no row.
    QTEST(d.focusWidget() ? d.focusWidget()->objectName() : QString(), "focus");
    // A refused calculation must not write a result.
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
    // The first result now fills the weight field, so both values are present and nothing is left
    // to solve for.
    QCOMPARE(
        Calculate(d),
        QStringList{"Please leave either the distance to move or the weight to move value empty."});
    QTest::mouseClick(d.clear_distance_button(), Qt::LeftButton);
    QVERIFY(d.distance_to_move()->text().isEmpty());
    // Replaces the calculated 20.0; 40 / 2000 x 50 = 1.0 goes into the cleared distance.
    KeypadType(d, d.weight_to_move(), "40");
    QCOMPARE(Calculate(d), QStringList());
    QCOMPARE(d.distance_to_move()->text(), QStringLiteral("1.0"));
    // The calculated 1.0 now serves as input: 1.0 / 50 x 2000 = 40.0.
    QTest::mouseClick(d.clear_weight_button(), Qt::LeftButton);
    QVERIFY(d.weight_to_move()->text().isEmpty());
    QCOMPARE(Calculate(d), QStringList());
    QCOMPARE(d.weight_to_move()->text(), QStringLiteral("40.0"));
    SaveShot(&d, "weight_shift_portrait");
  }

  // 2400 lb with the distances swapped (arm 0.5, shift 50): 50 / 0.5 x 2400 = 240000 lb, more
  // than the aircraft, is shown with a warning; typed as meant (arm 50, shift 0.5) it is 24.0
  // without a word. Typing 3000 lb to move gives 3000 / 2400 x 50 = 62.5 and the warning too.
  void aShiftBeyondTheCarriedDistanceIsWarned() {
    TestApp t;
    QVERIFY(t.Start());
    CWeightShiftDialog d(t.app(), ID_CALC_WEIGHT_SHIFT, t.app().frame());
    d.show();
    // One text names both excesses because they occur together: the two ratios are equal, so the
    // weight exceeds the aircraft's exactly when the shift exceeds the arm.
    const QString warning = QStringLiteral(
        "The weight to move is more than the aircraft weight, and the CG shift more than the "
        "distance the weight is carried. \"Arm distance\" is how far the weight is carried (e.g. "
        "50), \"Distance to move\" the CG shift (e.g. 0.5): check that they are not swapped.");
    KeypadType(d, d.aircraft_weight(), "2400");
    KeypadType(d, d.arm_distance(), "0.5");
    KeypadType(d, d.distance_to_move(), "50");
    QCOMPARE(Calculate(d), QStringList{warning});
    QCOMPARE(d.weight_to_move()->text(), QStringLiteral("240000.0"));

    // The weight has to be emptied first; with both values filled, Calculate would ask for one to
    // be left empty.
    QTest::mouseClick(d.clear_weight_button(), Qt::LeftButton);
    KeypadType(d, d.arm_distance(), "50");
    KeypadType(d, d.distance_to_move(), "0.5");
    QCOMPARE(Calculate(d), QStringList());
    QCOMPARE(d.weight_to_move()->text(), QStringLiteral("24.0"));

    QTest::mouseClick(d.clear_distance_button(), Qt::LeftButton);
    KeypadType(d, d.weight_to_move(), "3000");
    QCOMPARE(Calculate(d), QStringList{warning});
    QCOMPARE(d.distance_to_move()->text(), QStringLiteral("62.5"));
  }

  // Each field keeps its label and has a hint under it, whole, in every shape.
  void everyFieldHasAHint_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }
  void everyFieldHasAHint() {
    QFETCH(QSize, size);
    TestApp t(size);
    QVERIFY(t.Start());
    CWeightShiftDialog d(t.app(), ID_CALC_WEIGHT_SHIFT, t.app().frame());
    d.show();
    QApplication::processEvents();
    const QStringList labels = {
        "Aircraft weight:", "Arm distance:", "Weight to move:", "Distance to move:"};
    // Labels, hints, fields and the index given to hint() must keep the same order, since the loop
    // pairs them by position.
    const QStringList hints = {"Total weight, e.g. 2400", "How far the weight is carried, e.g. 50",
                               "Weight carried that far, e.g. 24", "CG shift, e.g. 0.5"};
    QLineEdit* fields[] = {d.aircraft_weight(), d.arm_distance(), d.weight_to_move(),
                           d.distance_to_move()};
    for (int i = 0; i < 4; ++i) {
      // Four field labels plus four hints make at least eight.
      QVERIFY(d.findChildren<QLabel*>().size() >= 8);
      bool label_found = false;
      for (QLabel* l : d.findChildren<QLabel*>()) label_found |= l->text() == labels[i];
      QVERIFY2(label_found, qPrintable(labels[i]));
      QLabel* hint = d.hint(i);
      QVERIFY(hint->isVisible());
      QCOMPARE(hint->text(), hints[i]);
      // Right under its field.
      const QRect field(fields[i]->mapTo(&d, QPoint()), fields[i]->size());
      const QRect under(hint->mapTo(&d, QPoint()), hint->size());
      // QRect::bottom() is the last row inside the field. For a field with top 40 and height 20 it
      // is 59, so a hint top from 59 to 78 passes: below the field, and less than one field height
      // away.
      QVERIFY(under.top() >= field.bottom());
      QVERIFY(under.top() - field.bottom() < field.height());
      // The hint must lie wholly inside the dialog, not cut off at an edge.
      QVERIFY(d.rect().contains(under));
    }
    SaveShot(&d, "weight_shift_hints_" + QString(QTest::currentDataTag()));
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
    // Starts as the opposite of the expected value, so the comparison at the end fails if the
    // dialog never appears.
    bool keypad_seen = !keypad;
    WhileModal([&] { item->trigger(); },
               [&](QWidget* m) {
                 // Any other modal window is closed, which leaves the title empty and fails the
                 // test below.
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
                 // These inputs solve to 20.0 without a message box, so the direct call needs no
                 // handler for one.
                 d->Calculate();
                 const QString tag = size.width() == size.height()  ? "square"
                                     : size.width() > size.height() ? "landscape"
                                                                    : "portrait";
                 SaveShot(d, "weight_shift_menu_" + tag);
                 // The casts give the list one element type. Each position is mapped to dialog
                 // coordinates to show that the widget fits this screen shape.
                 for (QWidget* w : {static_cast<QWidget*>(d->calculate_button()),
                                    static_cast<QWidget*>(d->clear_distance_button()),
                                    static_cast<QWidget*>(d->distance_to_move())}) {
                   QVERIFY(d->rect().contains(QRect(w->mapTo(d, QPoint()), w->size())));
                 }
                 // Ends the dialog so that the triggered menu action can return.
                 d->reject();
               });
    QCOMPARE(title, QStringLiteral("Weight Shift"));
    QCOMPARE(keypad_seen, keypad);
  }
};

// Supplies main(). The moc file is included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(WeightShiftTest)
#include "test_weight_shift.moc"
