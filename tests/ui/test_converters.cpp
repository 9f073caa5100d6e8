/*
 * Drives the unit conversion dialogs as a user would and checks the text they show. A test starts
 * a TestApp, builds a dialog on its frame or opens it through a menu action, fills an input,
 * presses convert and reads the result fields. The two-way dialogs are addressed by row, while the
 * distance and gallons dialogs take one input in a chosen unit and give two results. Start() must
 * succeed before the frame is used, so QVERIFY ends the test otherwise. LastCalcResult() lies
 * outside the dialogs and is checked beside their text.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/base/commands.h"
#include "core/base/conversions.h"
#include "ui/app/convert_dialog.h"
#include "ui/app/main_frame.h"
#include "ui/app/unit_list_converter_dialog.h"
#include "ui_test_support.h"

// QTest runs the private slots in the order of declaration. A failed QVERIFY or QCOMPARE returns
// from the slot, and the locals are then destroyed in reverse order, so a dialog goes before the
// app that owns its parent frame.
class ConvertersTest : public QObject {
  Q_OBJECT

 private slots:
  void twoWayRowsConvertFromTheKeypad() {
    TestApp t;
    QVERIFY(t.Start());
    CConvertDialog d(t.app(), ID_CONVERT_FAHRENHEIT_CELSIUS, t.app().frame());
    d.show();
    QCOMPARE(d.row(0).from_unit->text(), QStringLiteral("Fahrenheit"));
    QCOMPARE(d.row(0).to_unit->text(), QStringLiteral("Celsius"));
    QCOMPARE(d.row(1).from_unit->text(), QStringLiteral("Celsius"));
    QVERIFY(d.row(0).result->text().isEmpty() && d.row(1).result->text().isEmpty());
    // PressKey is given no target, so the first row's input needs the focus before the keys are
    // sent.
    d.row(0).input->setFocus();
    QApplication::processEvents();
    for (const char* key : {"2", "1", "2"}) d.PressKey(key);
    QTest::mouseClick(d.row(0).convert, Qt::LeftButton);
    QCOMPARE(d.row(0).result->text(), QStringLiteral("100.0"));
    // The field shows a rounded value while LastCalcResult() keeps more digits: 180 x 0.55555 =
    // 99.999, shown as 100.0. An exact 5/9 would give 100 and fail this tolerance.
    QVERIFY(qAbs(LastCalcResult() - 99.999) < 1e-9);

    QTest::keyClicks(d.row(1).input, "100");
    QTest::mouseClick(d.row(1).convert, Qt::LeftButton);
    QCOMPARE(d.row(1).result->text(), QStringLiteral("212.0"));
    QCOMPARE(d.row(0).input->maxLength(), 5);
    SaveShot(&d, "convert_temperature");
    t.CheckFit();
  }

  void emptyInputLeavesResultAndLastValue() {
    TestApp t;
    QVERIFY(t.Start());
    CConvertDialog d(t.app(), ID_CONVERT_MILLIBARS_INCHES, t.app().frame());
    QTest::keyClicks(d.row(0).input, "1013");
    d.row(0).convert->click();
    QCOMPARE(d.row(0).result->text(), QStringLiteral("29.91"));
    d.row(0).input->clear();
    // LastCalcResult() can be assigned to, so 7.0 serves as a marker: a conversion of the empty
    // input would overwrite it.
    LastCalcResult() = 7.0;
    d.row(0).convert->click();
    QCOMPARE(d.row(0).result->text(), QStringLiteral("29.91"));
    QCOMPARE(LastCalcResult(), 7.0);
  }

  void everyConvertMenuItemOpensItsDialog() {
    TestApp t;
    QVERIFY(t.Start());
    const std::pair<int, QString> items[] = {{ID_CONVERT_FAHRENHEIT_CELSIUS, "Convert"},
                                             {ID_CONVERT_POUNDS_KILOGRAMS, "Convert"},
                                             {ID_CONVERT_MILLIBARS_INCHES, "Convert"},
                                             {ID_CONVERT_FEET_METRES, "Convert"},
                                             {ID_CONVERT_INCHES_CENTIMETRES, "Convert"},
                                             {ID_CONVERT_INCHES_MILLIMETRES, "Convert"},
                                             {ID_CONVERT_DISTANCE, "Distance Conversion"},
                                             {ID_CONVERT_GALLONS_LITRES, "Gallons-Litres"}};
    for (const auto& [command, title] : items) {
      QString seen;
      // The handler must close the dialog, because a modal dialog holds up trigger() until it
      // ends. The title is copied out first, and it stays empty, failing the comparison, if no
      // dialog appears.
      WhileModal([&] { t.app().frame()->ActionFor(command)->trigger(); },
                 [&](QWidget* m) {
                   seen = m->windowTitle();
                   if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
                 });
      QCOMPARE(seen, title);
    }
  }

  void distanceConverterAddsHalfATenth() {
    TestApp t;
    QVERIFY(t.Start());
    CUnitListConverterDialog d(t.app(), ID_CONVERT_DISTANCE, t.app().frame());
    d.show();
    QCOMPARE(d.units()->currentText(), QStringLiteral("Statute Miles"));
    QCOMPARE(d.first_label()->text(), QStringLiteral("Nautical Miles"));
    QCOMPARE(d.second_label()->text(), QStringLiteral("Kilometres"));
    QTest::keyClicks(d.input(), "100");
    d.findChild<QPushButton*>("convert")->click();
    // Plain rounding to one decimal would show 100 miles, about 160.93 km, as 160.9. With 0.05
    // added it becomes 160.98 and shows as 161.0.
    QCOMPARE(d.first_result()->text(), QStringLiteral("87.0"));
    QCOMPARE(d.second_result()->text(), QStringLiteral("161.0"));
    SaveShot(&d, "convert_distance");
    t.CheckFit();

    d.units()->setCurrentIndex(2);  // choosing a unit converts at once
    // The two labels name the units that are not chosen, so they change with the selection. The
    // input still holds 100, now taken as kilometres, about 53.996 nautical miles.
    QCOMPARE(d.first_label()->text(), QStringLiteral("Nautical Miles"));
    QCOMPARE(d.second_label()->text(), QStringLiteral("Statute Miles"));
    QCOMPARE(d.first_result()->text(), QStringLiteral("54.0"));

    d.input()->setText("0");
    // The index has to differ from the current 2, since a combo box reports no change when the
    // same index is set. Zero must stay 0.0; an added 0.05 could round up to 0.1.
    d.units()->setCurrentIndex(0);
    QCOMPARE(d.first_result()->text(), QStringLiteral("0.0"));
    QCOMPARE(d.second_result()->text(), QStringLiteral("0.0"));
  }

  void volumeConverter() {
    TestApp t;
    QVERIFY(t.Start());
    CUnitListConverterDialog d(t.app(), ID_CONVERT_GALLONS_LITRES, t.app().frame());
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Gallons-Litres"));
    QCOMPARE(d.units()->currentText(), QStringLiteral("US Gallons"));
    QTest::keyClicks(d.input(), "10");
    d.findChild<QPushButton*>("convert")->click();
    // No half tenth is added here: 10 US gallons are about 8.327 imperial gallons, and 8.377 would
    // show as 8.4.
    QCOMPARE(d.first_result()->text(), QStringLiteral("8.3"));
    QCOMPARE(d.second_result()->text(), QStringLiteral("37.9"));
    SaveShot(&d, "convert_volume");
    t.CheckFit();
  }

  void dialogsFitEveryScreenShape() {
    for (const QSize size : {QSize(240, 320), QSize(320, 240), QSize(240, 240)}) {
      TestApp t(size);
      QVERIFY(t.Start());
      for (const int command : {int(ID_CONVERT_FEET_METRES), int(ID_CONVERT_MILLIBARS_INCHES)}) {
        CConvertDialog c(t.app(), command, t.app().frame());
        c.show();
        // Pending show and resize events are handled before the size is read. The dialog must then
        // cover the whole screen in each shape.
        QApplication::processEvents();
        QCOMPARE(c.size(), size);
        t.CheckFit();
      }
      for (const int command : {int(ID_CONVERT_DISTANCE), int(ID_CONVERT_GALLONS_LITRES)}) {
        CUnitListConverterDialog d(t.app(), command, t.app().frame());
        d.show();
        QApplication::processEvents();
        QCOMPARE(d.size(), size);
        t.CheckFit();
      }
    }
  }

  // The pictures of the other shapes show the fields and the results the user gets.
  void convertersInLandscapeAndSquareShowTheirResults() {
    for (const QSize size : {QSize(320, 240), QSize(240, 240)}) {
      TestApp t(size);
      QVERIFY(t.Start());
      // Both shapes are 240 high, so the width tells them apart. The suffix gives the two passes
      // different picture names.
      const QString suffix = size.width() == 320 ? "landscape" : "square";
      CConvertDialog c(t.app(), ID_CONVERT_POUNDS_KILOGRAMS, t.app().frame());
      c.show();
      QCOMPARE(c.row(0).from_unit->text(), QStringLiteral("Pounds"));
      QCOMPARE(c.row(0).to_unit->text(), QStringLiteral("Kilograms"));
      QVERIFY(c.row(0).input->isVisible() && c.row(0).result->isVisible());
      TapAndType(c.row(0).input, "100");
      QTest::mouseClick(c.row(0).convert, Qt::LeftButton);
      QCOMPARE(c.row(0).result->text(), QStringLiteral("45.4"));  // 100 x 0.4536 = 45.36
      SaveShot(&c, "convert_weight_" + suffix);
      t.CheckFit();
      // The first dialog lives until the end of the loop body, so it is closed here to keep it
      // from staying open beside the next one.
      c.close();

      CUnitListConverterDialog d(t.app(), ID_CONVERT_DISTANCE, t.app().frame());
      d.show();
      QCOMPARE(d.units()->currentText(), QStringLiteral("Statute Miles"));
      TapAndType(d.input(), "100");
      QTest::mouseClick(d.findChild<QPushButton*>("convert"), Qt::LeftButton);
      QVERIFY(d.first_result()->isVisible() && d.second_result()->isVisible());
      QCOMPARE(d.first_label()->text(), QStringLiteral("Nautical Miles"));
      QCOMPARE(d.first_result()->text(), QStringLiteral("87.0"));
      QCOMPARE(d.second_result()->text(), QStringLiteral("161.0"));
      SaveShot(&d, "convert_distance_" + suffix);
      t.CheckFit();
    }
    TestApp t;
    QVERIFY(t.Start());
    QString about;
    WhileModal([&] { t.app().frame()->ActionFor(ID_FILE_ABOUT)->trigger(); },
               [&](QWidget* m) {
                 SaveShot(m, "about");
                 // The text is copied while the dialog is still open, since the label may be gone
                 // once it has been accepted.
                 if (auto* label = m->findChild<QLabel*>()) about = label->text();
                 if (auto* d = qobject_cast<QDialog*>(m)) d->accept();
               });
    QVERIFY2(about.contains(QStringLiteral("Nimbrel")), qPrintable(about));
  }
};

QTEST_MAIN(ConvertersTest)
#include "test_converters.moc"
