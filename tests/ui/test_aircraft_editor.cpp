/*
 * Works the aircraft type editor and its fuel tank, fuel quantity and graph dialogs through their
 * own widgets, within a program started over temporary data. A test takes a loaded sample type,
 * builds a dialog on it with the main frame as parent, edits fields and grid cells, and reads the
 * outcome from the messages, the dialog's result and the type it hands back. Dialogs are shown
 * directly and ended by their OK button, or run under AnswerModals, which is given one step for
 * each modal expected and returns the message texts. Several tests rely on the samples' contents,
 * such as tank capacities and whether the type is rotary.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "aircraft_dialog_steps.h"
#include "core/aircraft/fuel_quantity_form.h"
#include "core/aircraft/fuel_tank_form.h"
#include "screen_fit.h"
#include "ui/aircraft/aircraft_type_dialog.h"
#include "ui/aircraft/cell_edit.h"
#include "ui/aircraft/fuel_quantity_dialog.h"
#include "ui/aircraft/fuel_tank_dialog.h"
#include "ui/aircraft/graph_dialog.h"
#include "ui/app/main_frame.h"
#include "ui/base/help_window.h"
#include "ui/base/page_chooser.h"
#include "ui_test_support.h"

namespace {

// Refers into the program's own database, so it is valid only while `t` lives; the index is not
// checked. Tests that change a type, or compare with it later, take a copy.
const AircraftType& SampleType(TestApp& t, int index) {
  return t.app().doc().aircraft_db().types[index];
}

// Presses OK and returns the messages shown; the dialog stays open when a check fails.
QStringList PressOk(CEditorDialog& dialog) {
  return AnswerModals([&] { DialogButton(&dialog, "okButton")->click(); }, {});
}

// Focus and key checks depend on the window being active, so callers verify the result before they
// go on.
bool ShowActive(QWidget& w) {
  w.show();
  w.activateWindow();
  return QTest::qWaitForWindowActive(&w);
}

}  // namespace

class AircraftEditorTest : public QObject {
  Q_OBJECT

 private slots:
  // `case_index` selects the edit in the test's switch, and `message` is compared character for
  // character. The lateral rows use type 1, a rotary type, because the lateral grid is hidden for
  // the fixed-wing type 0.
  void eachFailedCheckShowsItsMessageOnItsTabWithTheFocusOnTheField_data() {
    QTest::addColumn<int>("type_index");
    QTest::addColumn<int>("case_index");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("tab");
    QTest::newRow("empty name") << 0 << 0 << "You must specify a name for this aircraft type." << 0;
    QTest::newRow("name taken") << 0 << 1 << "An aircraft type with this name already exists." << 0;
    QTest::newRow("no ramp weight")
        << 0 << 2 << "Please enter a maximum weight for the aircraft." << 1;
    QTest::newRow("envelope weight") << 0 << 3 << "Please enter a weight for lcation 3." << 2;
    QTest::newRow("envelope arm") << 0 << 4 << "Please enter an Arm for location 6." << 2;
    QTest::newRow("lateral arm") << 1 << 5 << "Please enter an Arm for lcation 8." << 4;
    QTest::newRow("lateral offset")
        << 1 << 6 << "Please enter a lateral offset for location 2." << 4;
    QTest::newRow("station arm") << 0 << 7 << "Error:\nNo Arm for station 4." << 5;
  }

  void eachFailedCheckShowsItsMessageOnItsTabWithTheFocusOnTheField() {
    QFETCH(int, type_index);
    QFETCH(int, case_index);
    QFETCH(QString, message);
    QFETCH(int, tab);
    TestApp t;
    QVERIFY(t.Start());
    const AircraftType type = SampleType(t, type_index);
    CAircraftTypeDialog d(t.app(), type, EditMode::Edit, t.app().frame());
    QVERIFY(ShowActive(d));
    // Performance is the last page (9), which no row expects. The tab check below therefore proves
    // that the failed check itself switched the page.
    d.tabs()->setCurrentIndex(kTabPerformance);
    QWidget* focus = nullptr;
    CGridListCtrl* grid = nullptr;
    int row = -1, column = -1;
    switch (case_index) {
      case 0:
        d.name()->clear();
        focus = d.name();
        break;
      case 1:
        d.name()->setText("r22");
        focus = d.name();
        break;
      case 2:
        d.max_ramp()->clear();
        focus = d.max_ramp();
        break;
      case 3:
        // Rows count from 0 here and from 1 in the messages, so row 2 is location 3. A weight of
        // "0" counts as not entered.
        grid = d.envelope_grid(), row = 2, column = 1;
        SetCell(grid, 2, 1, "0");
        break;
      case 4:
        grid = d.envelope_grid(), row = 5, column = 2;
        // A weight typed without an arm leaves the row half filled, which is what the check
        // reports. Case 5 does the same with a lateral offset and no arm.
        SetCell(grid, 5, 1, "1500");
        break;
      case 5:
        grid = d.lateral_grid(), row = 7, column = 1;
        SetCell(grid, 7, 2, "1.5");
        break;
      case 6:
        grid = d.lateral_grid(), row = 1, column = 2;
        SetCell(grid, 1, 2, "");
        break;
      case 7:
        grid = d.station_grid(), row = 3, column = 2;
        SetCell(grid, 3, 2, "0");
        break;
    }
    QCOMPARE(PressOk(d), QStringList{message});
    QVERIFY(d.isVisible());
    // Rejected is also the result of a dialog that has not been ended, so this shows that OK did
    // not accept.
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(d.tabs()->currentIndex(), tab);
    QCOMPARE(d.type(), type);  // the copy is untouched until OK passes
    // A failed plain field gets the focus itself. A failed grid cell is opened for editing, so the
    // focus lies in the cell's editor and not in the grid.
    if (focus) {
      QCOMPARE(d.focusWidget(), focus);
    } else {
      QVERIFY(grid->IsEditing());
      QCOMPARE(grid->cell_edit()->row(), row);
      QCOMPARE(grid->cell_edit()->column(), column);
      QCOMPARE(d.focusWidget(), grid->cell_edit());
    }
    d.reject();
  }

  void okHandsBackTheEditedCopyAndCancelDoesNot() {
    TestApp t;
    QVERIFY(t.Start());
    const AircraftType c172 = SampleType(t, 0);
    {
      CAircraftTypeDialog d(t.app(), c172, EditMode::Edit, t.app().frame());
      d.name()->setText("C172N");
      // exec() blocks until the dialog ends, so the Cancel has to come from a step that runs
      // inside its event loop.
      AnswerModals([&] { d.exec(); }, {Cancel<CAircraftTypeDialog>()});
      QCOMPARE(d.result(), int(QDialog::Rejected));
    }
    CAircraftTypeDialog d(t.app(), c172, EditMode::Edit, t.app().frame());
    d.name()->setText("C172N");
    d.max_ramp()->setText("2450");
    // Takeoff and landing weights left empty take the ramp weight, so both come back as 2450.
    d.max_takeoff()->clear();
    d.max_landing()->clear();
    // Weights are whole numbers and the fraction is cut off, not rounded: 1500.7 is stored as
    // 1500.
    SetCell(d.envelope_grid(), 0, 1, "1500.7");
    SetCell(d.station_grid(), 2, 1, "");  // the third station ends the list
    d.fuel_units()->setCurrentIndex(kLitres);
    d.tas()->setText("110");
    QCOMPARE(PressOk(d), QStringList());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    const AircraftType& out = d.type();
    QCOMPARE(out.name, std::string("C172N"));
    QCOMPARE(out.max_takeoff_weight, 2450.0);
    QCOMPARE(out.max_landing_weight, 2450.0);
    QCOMPARE(out.envelope[0].weight, 1500.0);
    QCOMPARE(out.station_count, 2);
    QVERIFY(out.Has(TypeFlags::FuelLitres));
    QCOMPARE(out.tas, 110.0);
    // The id has to survive the edit although the name has changed.
    QCOMPARE(out.id, c172.id);
  }

  // The other pages pick up the rotary box when the tab changes, not when the box is clicked. Each
  // part therefore sets the box on its own page first and then moves to the page it checks.
  void rotaryControlsFollowTheCheckBoxWhenTheTabChanges() {
    TestApp t;
    QVERIFY(t.Start());
    CAircraftTypeDialog d(t.app(), SampleType(t, 0), EditMode::Edit, t.app().frame());
    QVERIFY(ShowActive(d));
    d.tabs()->setCurrentIndex(kTabStations);
    QVERIFY(d.station_grid()->isColumnHidden(kStationLateral));
    d.tabs()->setCurrentIndex(kTabMac);
    QVERIFY(d.calculate_mac()->isVisible());
    QVERIFY(!d.leading_edge()->isEnabled());
    d.calculate_mac()->setChecked(true);
    QVERIFY(d.leading_edge()->isEnabled());
    // Topics are numbered by tab, and the MAC page is 3. For a rotary type the same page has its
    // own topic with a "b" at the end, checked further down.
    QCOMPARE(d.help_topic(), QStringLiteral("AircraftType3"));
    d.tabs()->setCurrentIndex(kTabLateral);
    QVERIFY(d.lateral_note()->isVisible());
    QVERIFY(!d.lateral_grid()->isVisible());

    d.tabs()->setCurrentIndex(kTabInfo);
    d.rotary()->setChecked(true);
    d.tabs()->setCurrentIndex(kTabStations);
    QVERIFY(!d.station_grid()->isColumnHidden(kStationLateral));
    QCOMPARE(d.station_grid()->horizontalHeaderItem(kStationLateral)->text(),
             QStringLiteral("Lat"));
    d.tabs()->setCurrentIndex(kTabMac);
    QVERIFY(d.mac_note()->isVisible());
    QVERIFY(!d.calculate_mac()->isVisible());
    QCOMPARE(d.mac_note()->text(), QStringLiteral("MAC settings do not apply to rotary aircraft."));
    QCOMPARE(d.help_topic(), QStringLiteral("AircraftType3b"));
    QTest::keyClick(&d, Qt::Key_F1);
    QCOMPARE(CHelpWindow::Instance().current_topic(), QStringLiteral("AircraftType3b"));
    // The help window is a single instance shared by the whole run, so it is hidden here and not
    // left open over later tests.
    CHelpWindow::Instance().hide();
    d.tabs()->setCurrentIndex(kTabLateral);
    QVERIFY(d.lateral_grid()->isVisible());
    // OK has not been pressed: the rotary flag reaches the dialog's copy earlier than the fields
    // that wait for OK.
    QVERIFY(d.type().Has(TypeFlags::Rotary));
  }

  void fuelBurnUnitFollowsTheChosenUnits() {
    TestApp t;
    QVERIFY(t.Start());
    CAircraftTypeDialog d(t.app(), SampleType(t, 0), EditMode::Edit, t.app().frame());
    QCOMPARE(d.fuel_burn_unit()->text(), QStringLiteral("Gallons/hour"));
    // The weight unit matters only while fuel is measured by weight: it turns pounds into
    // kilograms here, and the change to litres below sets it aside.
    d.fuel_units()->setCurrentIndex(kFuelWeight);
    QCOMPARE(d.fuel_burn_unit()->text(), QStringLiteral("Pounds/Hour"));
    d.weight_units()->setCurrentIndex(kKilograms);
    QCOMPARE(d.fuel_burn_unit()->text(), QStringLiteral("Kilograms/Hour"));
    d.fuel_units()->setCurrentIndex(kLitres);
    QCOMPARE(d.fuel_burn_unit()->text(), QStringLiteral("Litres/hour"));
  }

  void tanksAreAddedEditedAndDeletedUpToTheLimit() {
    TestApp t;
    QVERIFY(t.Start());
    CAircraftTypeDialog d(t.app(), SampleType(t, 0), EditMode::Edit, t.app().frame());
    d.fuel_units()->setCurrentIndex(kLitres);  // the Fuel Tank dialog shows the chosen unit
    QString unit;
    // The step runs after `fill` has returned, so it holds its own copy of `name`. `unit` is taken
    // by reference to bring the label's text back to the test.
    auto fill = [&](const QString& name) {
      return FillAndOk<CFuelTankDialog>([&unit, name](CFuelTankDialog& tank) {
        unit = tank.capacity_unit()->text();
        tank.name()->setText(name);
        tank.capacity()->setText("20");
        tank.arm()->setText("46");
      });
    };
    // The sample already has one tank, so five additions reach the limit of six. Each new tank
    // becomes the current row, which ends at 5.
    for (int i = 2; i <= 6; ++i) {
      AnswerModals([&] { d.AddTank(); }, {fill(QStringLiteral("Tank %1").arg(i))});
    }
    QCOMPARE(unit, QStringLiteral("Litres"));
    QCOMPARE(d.type().tank_count, 6);
    QCOMPARE(d.tank_list()->count(), 6);
    QCOMPARE(d.tank_list()->currentRow(), 5);
    QCOMPARE(d.startup_grid()->rowCount(), 6);
    QCOMPARE(d.startup_grid()->ItemText(5, 0), QStringLiteral("Tank 6"));
    // At the limit the message comes instead of the tank dialog, so no step is needed to fill one
    // in.
    QCOMPARE(AnswerModals([&] { d.AddTank(); }, {}),
             QStringList{"There is a limit of 6 fuel tanks."});

    SetCell(d.startup_grid(), 0, 1, "3.5");  // typed start-up fuel survives the list changes
    d.tank_list()->setCurrentRow(1);
    AnswerModals([&] { d.EditTank(); }, {FillAndOk<CFuelTankDialog>([](CFuelTankDialog& tank) {
                   QCOMPARE(tank.name()->text(), QStringLiteral("Tank 2"));
                   tank.name()->setText("Left wing");
                 })});
    QCOMPARE(d.tank_list()->item(1)->text(), QStringLiteral("Left wing"));
    QCOMPARE(d.startup_grid()->ItemText(0, 1), QStringLiteral("3.5"));

    // Cancelling the question keeps all six tanks. After the confirmed deletion the later ones
    // move up, so "Tank 3" goes from row 2 to row 1 and the start-up grid loses a row too.
    QCOMPARE(AnswerModals([&] { d.DeleteTank(); }, {PressCancel()}),
             QStringList{"Delete Left wing?"});
    QCOMPARE(d.type().tank_count, 6);
    AnswerModals([&] { d.DeleteTank(); }, {PressOk()});
    QCOMPARE(d.type().tank_count, 5);
    QCOMPARE(d.tank_list()->item(1)->text(), QStringLiteral("Tank 3"));
    QCOMPARE(d.startup_grid()->rowCount(), 5);

    QCOMPARE(PressOk(d), QStringList());
    QVERIFY(d.type().Has(TypeFlags::FuelLitres));
    // The start-up fuel typed before the tanks were renamed and deleted still belongs to the first
    // tank once OK has read the grid.
    QCOMPARE(d.type().tanks[0].startup_fuel, 3.5);
  }

  void presetsAreAddedUpToTheLimitAndChecked() {
    TestApp t;
    QVERIFY(t.Start());
    CAircraftTypeDialog d(t.app(), SampleType(t, 1), EditMode::Edit, t.app().frame());
    // Three steps answer three modals in turn: the dialog filled with 40 for a tank that holds 37,
    // the message this causes, and the same dialog again, still open, where 37 passes because it
    // equals the capacity.
    const QStringList seen =
        AnswerModals([&] { d.AddPreset(); },
                     {FillAndOk<CFuelQuantityDialog>([](CFuelQuantityDialog& q) {
                        q.title_field()->setText("Full");
                        SetCell(q.quantities(), 0, 2, "75");
                        SetCell(q.quantities(), 1, 2, "40");
                      }),
                      PressOk(), FillAndOk<CFuelQuantityDialog>([](CFuelQuantityDialog& q) {
                        QVERIFY(q.quantities()->IsEditing());  // the failing cell is being edited
                        QCOMPARE(q.quantities()->cell_edit()->row(), 1);
                        SetCell(q.quantities(), 1, 2, "37");
                      })});
    QCOMPARE(seen, QStringList{"Error:\nQuantity for Aux fuel is over capacity."});
    QCOMPARE(d.type().preset_count, 1);
    QCOMPARE(d.type().presets[0].quantities[1], 37.0);
    // Counting starts at 2 because "Full" is already the first preset. The amounts of 10 fit both
    // tanks, so no capacity message interrupts the loop.
    for (int i = 2; i <= kMaxPresets; ++i) {
      AnswerModals([&] { d.AddPreset(); },
                   {FillAndOk<CFuelQuantityDialog>([i](CFuelQuantityDialog& q) {
                     q.title_field()->setText(QStringLiteral("Load %1").arg(i));
                     SetCell(q.quantities(), 0, 2, "10");
                     SetCell(q.quantities(), 1, 2, "10");
                   })});
    }
    QCOMPARE(d.preset_list()->count(), kMaxPresets);
    QCOMPARE(AnswerModals([&] { d.AddPreset(); }, {}),
             QStringList{"There is a limit of 10 fuel quantities."});
    d.preset_list()->setCurrentRow(0);
    QCOMPARE(AnswerModals([&] { d.DeletePreset(); }, {PressOk()}), QStringList{"Delete Full?"});
    QCOMPARE(d.type().preset_count, kMaxPresets - 1);
  }

  void fuelQuantityDialogNamesTheTankOfAnEmptyQuantity() {
    TestApp t;
    QVERIFY(t.Start());
    const AircraftType r22 = SampleType(t, 1);
    CFuelQuantityDialog q(t.app(), FuelQuantityPreset{}, r22, true, t.app().frame());
    QCOMPARE(q.quantities()->rowCount(), 2);
    QVERIFY(q.quantities()->IsColumnReadOnly(kPresetCapacity));
    QCOMPARE(q.quantities()->ItemText(0, kPresetCapacity), QStringLiteral("75"));
    // One message is shown for each press, the title's before the quantities'. Once the title and
    // the first tank are filled, the next message names the second tank.
    QCOMPARE(PressOk(q), QStringList{"Please enter a title for this quantity."});
    q.title_field()->setText("Half");
    SetCell(q.quantities(), 0, 2, "37.5");
    QCOMPARE(PressOk(q), QStringList{"Please enter a quantity for Aux fuel"});
    SetCell(q.quantities(), 1, 2, "18");
    QCOMPARE(PressOk(q), QStringList());
    QCOMPARE(q.preset().quantities[0], 37.5);
  }

  void fuelTankDialogChecksTheTableInVariableMode() {
    TestApp t;
    QVERIFY(t.Start());
    const AircraftType r22 = SampleType(t, 1);
    CFuelTankDialog d(t.app(), r22.tanks[0], r22, t.app().frame());
    QVERIFY(ShowActive(d));
    QVERIFY(d.arm()->isVisible());
    QVERIFY(!d.table()->isVisible());
    QVERIFY(d.lateral()->isVisible());
    // The fixed arm field and the table take each other's place when the mode changes.
    d.arm_mode()->setCurrentIndex(kVariableArm);
    QVERIFY(!d.arm()->isVisible());
    QVERIFY(d.table()->isVisible());
    QCOMPARE(PressOk(d), QStringList{"Please enter a capacity for row 1."});
    // A capacity of 0 is valid in the table, unlike a weight of 0 in the envelope: the next
    // message is already about row 3, where 75.5 exceeds the tank's 75.
    SetCell(d.table(), 0, 1, "0");
    SetCell(d.table(), 0, 2, "108");
    SetCell(d.table(), 1, 1, "75");
    SetCell(d.table(), 1, 2, "109");
    SetCell(d.table(), 2, 1, "75.5");
    QCOMPARE(PressOk(d), QStringList{"Error:\nCapacity 3 is over tank capacity."});
    QCOMPARE(d.table()->cell_edit()->row(), 2);
    QCOMPARE(d.focusWidget(), d.table()->cell_edit());
    // The failed check left this cell open for editing, so its editor is closed before the cell is
    // set from here.
    d.table()->EndEdit();
    SetCell(d.table(), 2, 1, "");
    d.lateral()->setText("-10.5");
    QCOMPARE(PressOk(d), QStringList());
    // The emptied third row ends the table, which leaves two rows.
    QCOMPARE(d.tank().row_count, 2);
    QCOMPARE(d.tank().row_quantities[1], 75.0);  // equal to the capacity
    QCOMPARE(d.tank().lateral_arm, -10.5);

    CFuelTankDialog empty(t.app(), FuelTank{}, r22, t.app().frame());
    // Required fields are checked in the order name, capacity, arm, and each press reports the
    // first one still missing.
    QCOMPARE(PressOk(empty), QStringList{"Please enter a name for this fuel tank."});
    empty.name()->setText("Aux");
    QCOMPARE(PressOk(empty), QStringList{"Please enter the capacity for this fuel tank."});
    empty.capacity()->setText("20");
    QCOMPARE(PressOk(empty), QStringList{"Please enter the Arm for this fuel tank."});
  }

  void keypadAndTappedCellsTypeIntoTheGrids() {
    TestApp t;
    QVERIFY(t.Start());
    CAircraftTypeDialog d(t.app(), SampleType(t, 0), EditMode::Edit, t.app().frame());
    QVERIFY(ShowActive(d));
    d.tabs()->setCurrentIndex(kTabCg);
    CGridListCtrl* grid = d.envelope_grid();
    QTRY_VERIFY(grid->isVisible());
    const QRect cell = grid->visualRect(grid->model()->index(0, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(grid->IsEditing());
    // "C" empties the cell before the digits are entered. Without it the keys would not add up to
    // exactly 36.5.
    for (const char* key : {"C", "3", "6", ".", "5"}) d.PressKey(QString::fromUtf8(key));
    QCOMPARE(grid->cell_edit()->text(), QStringLiteral("36.5"));
    QTest::keyClick(grid->cell_edit(), Qt::Key_Return);
    QCOMPARE(grid->ItemText(0, 2), QStringLiteral("36.5"));

    d.PressKey("7");  // the cell editor has closed: the key goes nowhere
    QCOMPARE(grid->ItemText(0, 2), QStringLiteral("36.5"));

    d.tabs()->setCurrentIndex(kTabWeights);
    d.max_zero_fuel()->setFocus();
    // The point and the letter are refused, so "21.a5" leaves 215, and the keypad's point is
    // refused as well.
    QTest::keyClicks(d.max_zero_fuel(), "21.a5");  // digits only
    d.PressKey(".");
    QCOMPARE(d.max_zero_fuel()->text(), QStringLiteral("215"));
    d.tabs()->setCurrentIndex(kTabPerformance);
    d.PressKey("9");  // the field is on a hidden tab now
    QCOMPARE(d.max_zero_fuel()->text(), QStringLiteral("215"));
    QCOMPARE(PressOk(d), QStringList());
    QCOMPARE(d.type().envelope[0].arm, 36.5);
    QCOMPARE(d.type().max_zero_fuel_weight, 215.0);
  }

  void graphButtonChecksItsRowsBeforeOpening() {
    TestApp t;
    QVERIFY(t.Start());
    CAircraftTypeDialog d(t.app(), SampleType(t, 1), EditMode::Edit, t.app().frame());
    int opened = 0;
    bool lateral = false;
    AircraftType shown;
    // Replaces the graph dialog with a recorder, so a click returns at once and the arguments can
    // be checked. The type is copied for use after the call.
    d.SetGraphOpener([&](AircraftHost&, QWidget*, const AircraftType& type, bool lat) {
      ++opened;
      shown = type;
      lateral = lat;
    });
    d.tabs()->setCurrentIndex(kTabCg);
    SetCell(d.envelope_grid(), 1, 2, "");
    QCOMPARE(AnswerModals([&] { d.envelope_graph()->click(); }, {}),
             QStringList{"Please enter an Arm for location 2."});
    // A failed row check stops the click before the opener is called.
    QCOMPARE(opened, 0);
    SetCell(d.envelope_grid(), 1, 2, "96");
    d.envelope_graph()->click();
    QCOMPARE(opened, 1);
    // The graph gets what the grid holds now, although OK has not been pressed.
    QCOMPARE(shown.envelope[1].arm, 96.0);
    QVERIFY(!lateral);
    d.tabs()->setCurrentIndex(kTabLateral);
    d.lateral_graph()->click();
    QCOMPARE(opened, 2);
    QVERIFY(lateral);
  }

  void graphButtonsOpenTheGraphDialogWithoutItsMenu() {
    TestApp t;
    QVERIFY(t.Start());
    CAircraftTypeDialog d(t.app(), SampleType(t, 1), EditMode::Edit, t.app().frame());
    QList<GraphDialogMode> modes;
    auto close_graph = [&](QWidget* m) {
      if (auto* graph = qobject_cast<CGraphDialog*>(m)) {
        modes << graph->mode();
        // Queued so that the graph closes after this step has returned, not in the middle of it.
        QMetaObject::invokeMethod(graph, "reject", Qt::QueuedConnection);
      }
    };
    AnswerModals([&] { d.envelope_graph()->click(); }, {close_graph});
    AnswerModals([&] { d.lateral_graph()->click(); }, {close_graph});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(modes, (QList<GraphDialogMode>{GraphDialogMode::TypeEditorCg(),
                                            GraphDialogMode::TypeEditorLateral()}));
  }

  void helpFileHasATopicForEveryTabAndDialog() {
    TestApp t;
    QVERIFY(t.Start());
    CHelpWindow::Instance();  // loads the resources
    QFile file(":/nimbrel.htm");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QStringList topics = {"AircraftType3b", "FuelTank", "FuelQuantity", "Aircraft", "AircraftList"};
    for (int tab = 0; tab < kTypeEditorTabCount; ++tab)
      topics << QStringLiteral("AircraftType%1").arg(tab);
    for (const QString& topic : topics) {
      // The closing quote is part of the search, so "AircraftType3b" does not pass for a missing
      // "AircraftType3".
      QVERIFY2(html.contains("name=\"" + topic + "\""), qPrintable(topic));
    }
  }

  void pictures_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }

  void pictures() {
    QFETCH(QSize, size);
    const QString suffix = QString::fromUtf8(QTest::currentDataTag());
    TestApp t(size);
    QVERIFY(t.Start());
    AircraftType r22 = SampleType(t, 1);
    r22.presets[0] = {"Full", {75, 37}};
    r22.preset_count = 1;
    // A tank with table rows opens in variable mode, so its first picture below needs no mode
    // change.
    r22.tanks[0].row_count = 3;
    r22.tanks[0].row_quantities = {0, 40, 75};
    r22.tanks[0].row_arms = {108.2, 108.5, 108.6};
    CAircraftTypeDialog d(t.app(), r22, EditMode::Edit, t.app().frame());
    // The dialog takes the screen's size when it is built, and the second check shows that showing
    // it does not change that.
    QCOMPARE(d.size(), size);
    QVERIFY(ShowActive(d));
    QCOMPARE(d.size(), size);
    for (int tab = 0; tab < kTypeEditorTabCount; ++tab) {
      d.tabs()->setCurrentIndex(tab);
      SaveShot(&d, QStringLiteral("type_editor_%1_%2").arg(tab).arg(suffix));
    }
    d.tabs()->setCurrentIndex(kTabInfo);
    // Two pages look different for a fixed-wing type, so the box is cleared and both are visited
    // again to be redrawn and pictured.
    d.rotary()->setChecked(false);
    d.tabs()->setCurrentIndex(kTabMac);
    SaveShot(&d, QStringLiteral("type_editor_3_fixed_wing_%1").arg(suffix));
    d.tabs()->setCurrentIndex(kTabLateral);
    SaveShot(&d, QStringLiteral("type_editor_4_fixed_wing_%1").arg(suffix));

    CFuelTankDialog tank(t.app(), r22.tanks[0], r22, t.app().frame());
    QVERIFY(ShowActive(tank));
    QCOMPARE(tank.size(), size);
    SaveShot(&tank, QStringLiteral("fuel_tank_variable_%1").arg(suffix));
    tank.arm_mode()->setCurrentIndex(kFixedArm);
    SaveShot(&tank, QStringLiteral("fuel_tank_fixed_%1").arg(suffix));
    CFuelQuantityDialog quantity(t.app(), r22.presets[0], r22, false, t.app().frame());
    QVERIFY(ShowActive(quantity));
    QCOMPARE(quantity.size(), size);
    SaveShot(&quantity, QStringLiteral("fuel_quantity_%1").arg(suffix));
    // On a square screen OK and Cancel sit in the header; other shapes hide them there. The preset
    // equals both capacities (75 and 37), so the click is accepted without a message.
    if (size.width() == size.height()) {
      QVERIFY(quantity.header_ok()->isVisible());
      QVERIFY(quantity.header_cancel()->isVisible());
      quantity.header_ok()->click();
      QCOMPARE(quantity.result(), int(QDialog::Accepted));
    } else {
      QVERIFY(!quantity.header_ok()->isVisible());
    }
  }

  // Ten page titles cannot share one row of a small screen: every one is in the page list, which
  // chooses the page, and the arrows step through the pages; no tab bar scrolls.
  void pagesAreChosenFromTheListAndTheArrows_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }

  void pagesAreChosenFromTheListAndTheArrows() {
    QFETCH(QSize, size);
    TestApp t(size);
    QVERIFY(t.Start());
    CAircraftTypeDialog d(t.app(), SampleType(t, 0), EditMode::Edit, t.app().frame());
    QVERIFY(ShowActive(d));
    CPageChooser* pages = d.page_chooser();
    QVERIFY(pages && pages->isVisible());
    // The page list stands in for the tab bar, and its entries must follow the order of the tabs,
    // since positions are compared with tab numbers below.
    QVERIFY(!d.tabs()->tabBar()->isVisible());
    QCOMPARE(pages->list()->count(), kTypeEditorTabCount);
    for (int tab = 0; tab < kTypeEditorTabCount; ++tab) {
      QCOMPARE(pages->list()->itemText(tab), QString::fromUtf8(TypeEditorTabTitle(tab)));
    }
    QVERIFY(ChooseComboItem(pages->list(), QStringLiteral("Fuel Tanks")));
    QCOMPARE(d.tabs()->currentIndex(), 6);
    QTest::mouseClick(pages->next_button(), Qt::LeftButton);
    QCOMPARE(d.tabs()->currentIndex(), 7);
    QCOMPARE(pages->list()->currentText(), QStringLiteral("Fuel Quantities"));
    // Two more steps lead from page 7 to 9, the last one. The next arrow is then disabled and does
    // not wrap round; the previous arrow behaves the same way on page 0.
    QTest::mouseClick(pages->next_button(), Qt::LeftButton);
    QTest::mouseClick(pages->next_button(), Qt::LeftButton);
    QCOMPARE(pages->list()->currentText(), QStringLiteral("Performance"));
    QVERIFY(!pages->next_button()->isEnabled());
    QVERIFY(ChooseComboItem(pages->list(), QStringLiteral("Weights")));
    QTest::mouseClick(pages->previous_button(), Qt::LeftButton);
    QCOMPARE(d.tabs()->currentIndex(), 0);
    QVERIFY(!pages->previous_button()->isEnabled());
    CheckWindowFit(&d, t.app().frame());
    d.reject();
  }
};

// Creates the QApplication and runs the private slots in the order they are declared, each once
// for every row of its _data slot if it has one. The generated code is included after it because
// the class is defined in this source file.
QTEST_MAIN(AircraftEditorTest)
#include "test_aircraft_editor.moc"
