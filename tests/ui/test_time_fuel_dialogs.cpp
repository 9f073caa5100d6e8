// Time/Speed/Distance, Fuel Burn, Fuel Quantity, Time and Descent Rate, driven as the pilot does.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "core/base/commands.h"
#include "ui/app/main_frame.h"
#include "ui/calculators/descent_dialog.h"
#include "ui/calculators/fuel_quantity_calc_dialog.h"
#include "ui/calculators/rate_time_dialog.h"
#include "ui/calculators/time_dialog.h"
#include "ui_test_support.h"

namespace {

// Clicks the button and returns the texts of the message boxes shown (each answered with OK),
// checking that each carries the dialog's title.
QStringList Click(QPushButton* button, const QString& title) {
  // The captions are gathered beside the texts that WhileModal returns, because a box's title can
  // be read only while the box is open, before OK is pressed.
  QStringList captions;
  const QStringList seen = WhileModal([&] { QTest::mouseClick(button, Qt::LeftButton); },
                                      [&](QWidget* m) {
                                        captions << m->windowTitle();
                                        PressMessageButton(m, QStringLiteral("OK"));
                                      });
  // The returned list says no more than "wrong caption", so the title that was found goes to the
  // test log here.
  for (const QString& caption : captions) {
    if (caption != title) qWarning("message caption %s", qPrintable(caption));
  }
  // With no box shown both lists are empty, the counts are 0 and 0, and the empty list goes back;
  // callers compare that with QStringList() to prove silence. One foreign title replaces all the
  // texts by a single marker, so a caller's QCOMPARE fails whatever text it expected.
  return captions.size() == seen.size() && captions.count(title) == captions.size()
             ? seen
             : QStringList{QStringLiteral("wrong caption")};
}

// Types the text into the field (emptied first); an empty text leaves the field empty.
void Type(QLineEdit* field, const QString& text) {
  ClickAndType(field, text);
  // An empty text has no keystroke that could replace the old content. Delete removes a selection
  // or one character, so this relies on ClickAndType leaving the focus in the field with its
  // content selected.
  if (text.isEmpty()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
}

// Opens the dialog of a Calc menu item through the menu and hands it to `use`, which closes it.
template <typename Dialog>
void OpenFromMenu(TestApp& t, int command, const std::function<void(Dialog&)>& use) {
  // The QVERIFY checks below return from this helper alone, not from the calling test, which goes
  // on with its next statement after a failure.
  QAction* item = t.app().frame()->ActionFor(command);
  QVERIFY(item && item->isEnabled());
  QMenu* menu = nullptr;
  // An action can sit in several widgets at once, so its owners are searched and the first one
  // that is a menu is taken.
  for (QObject* owner : item->associatedObjects()) {
    if (!menu) menu = qobject_cast<QMenu*>(owner);
  }
  QVERIFY(menu);
  // Set once a dialog of the expected type has turned up. Without it, a menu item that opens
  // nothing would skip `use` and all its checks, and the test would pass.
  bool seen = false;
  WhileModal([&] { ClickMenuItem(menu, item); },
             [&](QWidget* modal) {
               auto* d = qobject_cast<Dialog*>(modal);
               // Another modal widget, such as a message box, is answered with OK so that its
               // event loop ends. `seen` stays false for it, and the check at the end fails if no
               // Dialog follows.
               if (!d) return PressMessageButton(modal, QStringLiteral("OK"));
               seen = true;
               use(*d);
               // The dialog is closed here and not by `use`. A failed check inside `use` returns
               // from that lambda alone, so this line still runs and the modal loop ends instead
               // of hanging the test.
               d->reject();
             });
  QVERIFY(seen);
}

}  // namespace

// QtTest runs a function ending in _data before the test of the same name and then calls that test
// once for each row. In both tables an empty message means that no message box may appear.
class TimeFuelDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Typed and shown values have the order of the columns: speed, distance, time. The one field
  // left empty is the unknown; a solved row changes that field alone, and a refused row shows just
  // what was typed.
  void timeSpeedDistance_data() {
    QTest::addColumn<QStringList>("typed");  // speed, distance, time
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("message");
    const QString none;
    // 1:30 is 1.5 hours, and 120 / 1.5 = 80. The result carries one decimal, while the typed "120"
    // is not reformatted.
    QTest::newRow("speed") << QStringList{"", "120", "1:30"} << QStringList{"80.0", "120", "1:30"}
                           << none;
    // 250 / 100 = 2.5 hours, shown as 2:30.
    QTest::newRow("time") << QStringList{"100", "250", ""} << QStringList{"100", "250", "2:30"}
                          << none;
    // 0:20 is a third of an hour, and 95 / 3 = 31.67, rounded to 31.7.
    QTest::newRow("distance") << QStringList{"95", "", "0:20"} << QStringList{"95", "31.7", "0:20"}
                              << none;
    // A bare number is not taken as minutes or as hours, so 90 is refused and the distance stays
    // empty.
    QTest::newRow("no colon") << QStringList{"100", "", "90"} << QStringList{"100", "", "90"}
                              << "Invalid time format, must be hh:mm.";
    QTest::newRow("two colons") << QStringList{"100", "", "1:2:3"}
                                << QStringList{"100", "", "1:2:3"}
                                << "Invalid time format, must be hh:mm.";
    // With three values there is no unknown to solve for. These three even disagree, since 250 at
    // 100 takes 2:30, and none of them is overwritten.
    QTest::newRow("all three") << QStringList{"100", "250", "2:00"}
                               << QStringList{"100", "250", "2:00"}
                               << "Please leave one value empty.";
    // One value leaves two unknowns, so the message asks for one of the two that are missing.
    QTest::newRow("only distance") << QStringList{"", "120", ""} << QStringList{"", "120", ""}
                                   << "Please enter a speed or a time.";
    // A time of 0:00 or a speed of 0 was typed: the message says so, not that none was.
    QTest::newRow("time 0:00 and a distance")
        << QStringList{"", "120", "0:00"} << QStringList{"", "120", "0:00"}
        << "No result: the time is 0:00. Please enter a longer time or a speed.";
    // Solving for the time would divide 120 by 0, so there is no result and the time field stays
    // empty.
    QTest::newRow("speed 0 and a distance")
        << QStringList{"0", "120", ""} << QStringList{"0", "120", ""}
        << "No result: the speed is 0. Please enter a speed above 0 or a time.";
    // The minus sign can be typed, and 250 / -100 would give -2.5 hours; the calculation refuses
    // it, not the field.
    QTest::newRow("negative time")
        << QStringList{"-100", "250", ""} << QStringList{"-100", "250", ""}
        << "No result: the time would be negative.";
    // The field drops the letters as they are typed, so "1a2b0" becomes 120 and 240 / 120 gives
    // 2:00.
    QTest::newRow("letters refused")
        << QStringList{"1a2b0", "240", ""} << QStringList{"120", "240", "2:00"} << none;
  }
  void timeSpeedDistance() {
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    QFETCH(QString, message);
    TestApp t;
    QVERIFY(t.Start());
    CTimeSpeedDistanceDialog d(t.app(), ID_CALC_TIME_SPEED_DISTANCE, t.app().frame());
    d.show();
    // The order must match the speed, distance, time order of the table, because the index i picks
    // both the field and its text.
    QLineEdit* fields[3] = {d.rate_field(), d.amount_field(), d.time_field()};
    for (int i = 0; i < 3; ++i) Type(fields[i], typed[i]);
    const QStringList seen = Click(d.calculate_button(), QStringLiteral("Time/Speed/Distance"));
    QCOMPARE(seen, message.isEmpty() ? QStringList() : QStringList{message});
    // Fields are compared after the click in refused rows too, which shows that a refusal leaves
    // them as typed.
    QCOMPARE((QStringList{fields[0]->text(), fields[1]->text(), fields[2]->text()}), shown);
    // One row alone is saved, since all rows would write under the same name.
    if (QByteArray(QTest::currentDataTag()) == "distance") SaveShot(&d, "time_speed_distance");
  }

  // The keypad types the time; "CE" beside a field empties it so that it is solved next.
  void fuelBurnWithTheKeypadAndClearButtons() {
    TestApp t;
    QVERIFY(t.Start());
    CFuelBurnDialog d(t.app(), ID_CALC_FUEL_BURN, t.app().frame());
    d.show();
    Type(d.rate_field(), "8.4");
    // PressKey is given no target field, so the time field must have the focus before the keys are
    // pressed.
    d.time_field()->setFocus();
    for (const char* key : {"2", ":", "1", "5"}) d.PressKey(QString::fromLatin1(key));
    QCOMPARE(d.time_field()->text(), QStringLiteral("2:15"));
    QCOMPARE(Click(d.calculate_button(), "Fuel Burn"), QStringList());
    // 2:15 is 2.25 hours, and 8.4 * 2.25 = 18.9.
    QCOMPARE(d.amount_field()->text(), QStringLiteral("18.9"));
    // The first calculation has filled the amount, so all three fields hold a value now and the
    // same press is refused.
    QCOMPARE(Click(d.calculate_button(), "Fuel Burn"),
             QStringList{"Please leave one value empty."});
    // The buttons are counted in field order: 0 belongs to the rate and 2 to the time.
    QTest::mouseClick(d.clear_button(2), Qt::LeftButton);
    QVERIFY(d.time_field()->text().isEmpty());
    Type(d.amount_field(), "30");
    Type(d.rate_field(), "8");
    QCOMPARE(Click(d.calculate_button(), "Fuel Burn"), QStringList());
    // 30 / 8 = 3.75 hours, shown as 3:45.
    QCOMPARE(d.time_field()->text(), QStringLiteral("3:45"));
    SaveShot(&d, "fuel_burn");
    // With rate and time both cleared, the amount alone cannot be solved, and the refusal must
    // leave it at 30.
    QTest::mouseClick(d.clear_button(0), Qt::LeftButton);
    QTest::mouseClick(d.clear_button(2), Qt::LeftButton);
    QCOMPARE(Click(d.calculate_button(), "Fuel Burn"),
             QStringList{"Please enter a fuel burn or a time."});
    QCOMPARE(d.amount_field()->text(), QStringLiteral("30"));
    QVERIFY(d.rate_field()->text().isEmpty());
  }

  // The selections are stored by a calculation and come back when the dialog opens again.
  void fuelQuantitySelectionsRoundTrip() {
    TestApp t;
    QVERIFY(t.Start());
    OpenFromMenu<CFuelQuantityCalcDialog>(t, ID_CALC_FUEL_QUANTITY, [](CFuelQuantityCalcDialog& d) {
      // These are the selections with no earlier calculation stored, and the result reads 0.0
      // before anything is calculated.
      QCOMPARE(d.units_list()->currentText(), QStringLiteral("U.S. Gallons"));
      QCOMPARE(d.fuel_type_list()->currentText(), QStringLiteral("AVGas"));
      QCOMPARE(d.result_list()->currentText(), QStringLiteral("Pounds"));
      QCOMPARE(d.result()->text(), QStringLiteral("0.0"));
      Type(d.quantity_field(), "50");
      QCOMPARE(Click(d.calculate_button(), "Fuel Quantity"), QStringList());
      // 50 gallons of AVGas at 6.01 pounds each are 300.5 pounds.
      QCOMPARE(d.result()->text(), QStringLiteral("300.5"));
      QVERIFY(ChooseComboItem(d.result_list(), "Kilos"));  // a change calculates
      QCOMPARE(d.result()->text(), QStringLiteral("136.3"));
      SaveShot(&d, "fuel_quantity");
      // The typed 50 stays and now means pounds. "Kilos" does not survive the refill: the
      // selection moves to U.S. Gallons and the result is calculated again without a press of the
      // button.
      QVERIFY(ChooseComboItem(d.units_list(), "Pounds"));  // refills the result list
      QCOMPARE(d.result_list()->count(), 3);
      QCOMPARE(d.result_list()->currentText(), QStringLiteral("U.S. Gallons"));
      QCOMPARE(d.result()->text(), QStringLiteral("8.3"));  // 50 / 6.01
      QVERIFY(ChooseComboItem(d.fuel_type_list(), "Jet A"));
      QCOMPARE(d.result()->text(), QStringLiteral("7.1"));  // 50 / 7.0
      QVERIFY(ChooseComboItem(d.result_list(), "Litres"));
      QCOMPARE(d.result()->text(), QStringLiteral("27.0"));  // 50 / 1.85
    });
    // The dialog was closed with reject(), so these values come from its calculations and do not
    // depend on the dialog being accepted.
    QSettings s(t.settings_file(), QSettings::IniFormat);
    QCOMPARE(s.value("Settings/Fuel units").toString(), QStringLiteral("Pounds"));
    QCOMPARE(s.value("Settings/Fuel type").toString(), QStringLiteral("Jet A"));
    QCOMPARE(s.value("Settings/Fuel result").toString(), QStringLiteral("Litres"));
    OpenFromMenu<CFuelQuantityCalcDialog>(t, ID_CALC_FUEL_QUANTITY, [](CFuelQuantityCalcDialog& d) {
      QCOMPARE(d.units_list()->currentText(), QStringLiteral("Pounds"));
      QCOMPARE(d.fuel_type_list()->currentText(), QStringLiteral("Jet A"));
      QCOMPARE(d.result_list()->currentText(), QStringLiteral("Litres"));
      // The result unit goes back to gallons first, so 100 pounds of Jet A at 7.0 give 14.29,
      // shown as 14.3.
      QVERIFY(ChooseComboItem(d.result_list(), "U.S. Gallons"));
      Type(d.quantity_field(), "100");
      QCOMPARE(Click(d.calculate_button(), "Fuel Quantity"), QStringList());
      QCOMPARE(d.result()->text(), QStringLiteral("14.3"));
      // Too large for a shown result: a message and "---", and the selections are not stored.
      QVERIFY(ChooseComboItem(d.units_list(), "U.S. Gallons"));  // 100 gallons: 700.0 pounds
      QCOMPARE(d.result()->text(), QStringLiteral("700.0"));
      Type(d.quantity_field(), "999999999");
      QCOMPARE(Click(d.calculate_button(), "Fuel Quantity"),
               QStringList{"No result: the quantity is too large."});
      QCOMPARE(d.result()->text(), QStringLiteral("---"));
    });
    // These are the selections of the 700.0 pound calculation, the last one that gave a result.
    // Choosing gallons as the unit had moved the result list on to Pounds.
    QCOMPARE(s.value("Settings/Fuel units").toString(), QStringLiteral("U.S. Gallons"));
    QCOMPARE(s.value("Settings/Fuel result").toString(), QStringLiteral("Pounds"));
  }

  // One dialog stays open through all steps, because each step builds on the total the one before
  // has left.
  void timeRunningTotal() {
    TestApp t;
    QVERIFY(t.Start());
    OpenFromMenu<CTimeDialog>(t, ID_CALC_TIME, [](CTimeDialog& d) {
      QCOMPARE(d.total()->text(), QStringLiteral("0:00"));
      QCOMPARE(d.time_field()->placeholderText(), QStringLiteral("hh:mm"));
      struct Step {
        const char* typed;
        bool add;
        const char* total;
        const char* message;
      } steps[] = {{"1:45", true, "1:45", nullptr},
                   {"0:30", true, "2:15", nullptr},
                   {"90", true, "2:15", "Invalid time format, must be hh:mm."},
                   {"0:75", false, "1:00", nullptr},
                   {"-1:00", false, "1:00",
                    "Please enter the time without a minus sign: the \"-\" button subtracts it."},
                   {"3:00", false, "0:00", nullptr}};
      for (const Step& step : steps) {
        Type(d.time_field(), QString::fromLatin1(step.typed));
        // Taken before the click, while the typed 3:00 is still in the field; the click empties
        // it.
        if (QByteArray(step.total) == "0:00") SaveShot(&d, "time_before_subtracting");
        const QStringList seen =
            Click(step.add ? d.add_button() : d.subtract_button(), QStringLiteral("Time"));
        QCOMPARE(d.total()->text(), QString::fromLatin1(step.total));
        if (step.message) {
          QCOMPARE(seen, QStringList{QString::fromLatin1(step.message)});
          QCOMPARE(d.time_field()->text(), QString::fromLatin1(step.typed));  // kept
        } else {
          QCOMPARE(seen, QStringList());
          QVERIFY(d.time_field()->text().isEmpty());
          // Pending events are handled first so that a queued change of focus has taken place when
          // it is checked.
          QApplication::processEvents();
          QCOMPARE(QApplication::focusWidget(), d.time_field());
        }
        // The total 2:15 also belongs to the refused "90" step, so the message is tested to save
        // the picture once.
        if (QByteArray(step.total) == "2:15" && !step.message) SaveShot(&d, "time");
      }
    });
  }

  // The distance is shown in whole miles and the time as minutes and seconds. Rows with a message
  // expect 4nm and 02:51, which are the results of the first calculation that descent() makes
  // before it types the row.
  void descent_data() {
    QTest::addColumn<QStringList>("typed");  // current, desired, ground speed, rate
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("message");
    const QString none;
    // 5500 feet at 500 a minute take 11 minutes; 120 knots cover 2 miles a minute, so 22.
    QTest::newRow("example") << QStringList{"8500", "3000", "120", "500"} << "22nm"
                             << "11:00" << none;
    // Nothing to descend is a valid answer of zero, not an error.
    QTest::newRow("level") << QStringList{"5000", "5000", "120", "500"} << "0nm"
                           << "00:00" << none;
    // 2000 / 700 = 2.857 minutes, or 2:51; at 1.5 miles a minute that is 4.29, shown as 4nm.
    QTest::newRow("seconds") << QStringList{"4000", "2000", "90", "700"} << "4nm"
                             << "02:51" << none;
    // A typed 0 is a real altitude and is told apart from the empty field of the row "desired
    // empty". 3000 / 500 gives 6 minutes and 12 miles.
    QTest::newRow("desired 0") << QStringList{"3000", "0", "120", "500"} << "12nm"
                               << "06:00" << none;
    // 2.995 minutes are 2 minutes and 59.7 seconds. The seconds round to 60 and must carry into
    // the minutes: 03:00, not 02:60.
    QTest::newRow("seconds carry") << QStringList{"2995", "0", "120", "1000"} << "6nm"
                                   << "03:00" << none;
    QTest::newRow("desired empty") << QStringList{"3000", "", "120", "500"} << "4nm"
                                   << "02:51"
                                   << "Please enter the desired altitude.";
    QTest::newRow("no current") << QStringList{"", "3000", "120", "500"} << "4nm"
                                << "02:51"
                                << "Please enter the current altitude.";
    QTest::newRow("climb") << QStringList{"3000", "3500", "120", "500"} << "4nm"
                           << "02:51"
                           << "The desired altitude is above the current altitude.";
    QTest::newRow("no speed") << QStringList{"3000", "0", "", "500"} << "4nm"
                              << "02:51"
                              << "Please enter the ground speed.";
    // A negative speed gets its own message, different from the one for an empty field.
    QTest::newRow("negative speed") << QStringList{"3000", "0", "-120", "500"} << "4nm"
                                    << "02:51"
                                    << "The ground speed must be greater than 0.";
    // A rate of 0 gets the message for a missing rate; it would otherwise be the divisor of the
    // time.
    QTest::newRow("no rate") << QStringList{"3000", "0", "120", "0"} << "4nm"
                             << "02:51"
                             << "Please enter the descent rate.";
    QTest::newRow("negative rate") << QStringList{"3000", "0", "120", "-500"} << "4nm"
                                   << "02:51"
                                   << "The descent rate must be greater than 0.";
  }
  void descent() {
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    TestApp t;
    QVERIFY(t.Start());
    CDescentDialog d(t.app(), ID_CALC_DESCENT_RATE, t.app().frame());
    d.show();
    // The rate comes filled in before the user types; the other inputs have no such check.
    QCOMPARE(d.rate_field()->text(), QStringLiteral("500"));
    // A first calculation whose results a failed check must leave in place.
    Type(d.current_altitude_field(), "4000");
    Type(d.desired_altitude_field(), "2000");
    Type(d.ground_speed_field(), "90");
    Type(d.rate_field(), "700");
    // This must succeed without a message, or the labels would not hold the 4nm and 02:51 that the
    // refused rows expect.
    QCOMPARE(Click(d.calculate_button(), "Descent Rate"), QStringList());
    QLineEdit* fields[4] = {d.current_altitude_field(), d.desired_altitude_field(),
                            d.ground_speed_field(), d.rate_field()};
    for (int i = 0; i < 4; ++i) Type(fields[i], typed[i]);
    QCOMPARE(Click(d.calculate_button(), "Descent Rate"),
             message.isEmpty() ? QStringList() : QStringList{message});
    // QTEST compares with the named column of the current row, which is why distance and time are
    // not fetched above.
    QTEST(d.distance()->text(), "distance");
    QTEST(d.time()->text(), "time");
    if (QByteArray(QTest::currentDataTag()) == "example") SaveShot(&d, "descent");
  }
};

// The widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TimeFuelDialogsTest)
#include "test_time_fuel_dialogs.moc"
