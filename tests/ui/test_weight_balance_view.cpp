/*
 * Drives the weight and balance view with mouse clicks and key strokes and checks what its lists,
 * labels, summary and files then hold. A test builds its own TestApp, gets the view through
 * StartView or StartViewAfter, and types values with TypeInCell. The view keeps copies of the
 * chosen type and aircraft, and the tests compare the widgets with those copies, so a value that
 * reaches the one but not the other shows up. Dialogs and message boxes block their caller and are
 * therefore answered from a callback given to WhileModal. After a second Start the view has to be
 * fetched again with View.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "common_steps.h"
#include "core/aircraft/graph_options.h"
#include "core/aircraft/loading_sheet.h"
#include "core/aircraft/weight_balance.h"
#include "core/base/commands.h"
#include "ui/aircraft/aircraft_list_dialog.h"
#include "ui/aircraft/cell_edit.h"
#include "ui/aircraft/details_dialog.h"
#include "ui/aircraft/graph_dialog.h"
#include "ui/aircraft/grid_list_ctrl.h"
#include "ui/aircraft/summary_box.h"
#include "ui/aircraft/wb_graph_widgets.h"
#include "ui/aircraft/weight_balance_view.h"
#include "ui/app/main_frame.h"
#include "ui_test_support.h"

namespace {

// Compared for exact equality, by HasPixel as well as with palette colours, so blended shades at
// the edges of letters do not count as red.
const QColor kRed(255, 0, 0);

// Handles the pending events first, so that a view that was just opened has settled before a test
// looks at it. Gives null when the current view is of another class, which callers catch with
// QVERIFY.
CWeightBalanceView* View(TestApp& t) {
  QApplication::processEvents();
  return qobject_cast<CWeightBalanceView*>(t.app().frame()->current_view());
}

// Starts the program with the weight and balance view current.
CWeightBalanceView* StartView(TestApp& t) {
  // The setting has to be stored before Start, because the program picks its first view from it
  // while starting.
  t.PresetSetting("View", int(ID_VIEW_WEIGHT_BALANCE));
  if (!t.Start()) return nullptr;
  return View(t);
}

// Starts on the Times view, lets `prepare` change the document, then opens the view.
template <typename Prepare>
CWeightBalanceView* StartViewAfter(TestApp& t, Prepare prepare) {
  if (!t.Start()) return nullptr;
  // The change comes before SwitchView, so the view fills its lists from the changed database. A
  // QVERIFY that fails inside `prepare` leaves only that lambda: the test is marked as failed, but
  // the view is still opened.
  prepare(t.app().doc());
  t.app().frame()->SwitchView(ID_VIEW_WEIGHT_BALANCE);
  return View(t);
}

// A tap on a cell, typing, and Enter: the pilot's way of entering a value.
bool TypeInCell(CGridListCtrl* list, int row, int column, const QString& text) {
  // Layout work may still be pending after a tab or type change; it has to be done before the
  // cell's rectangle is asked for, or the click lands in the wrong place.
  QApplication::processEvents();
  const QRect cell = list->visualRect(list->model()->index(row, column));
  // A row of -1, as RowOf gives for a name it does not find, ends here with false instead of a
  // click somewhere in the list.
  if (!cell.isValid()) return false;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  // The tap must have opened the editor; a cell that does not open for editing makes the function
  // return false before anything is typed.
  if (!list->IsEditing()) return false;
  // With the old text selected, the first key replaces it. An empty `text` presses no key before
  // Enter, so it leaves the cell as it was and succeeds only on a cell that was already empty.
  list->cell_edit()->selectAll();
  QTest::keyClicks(list->cell_edit(), text);
  QTest::keyClick(list->cell_edit(), Qt::Key_Return);
  // Compares with the text exactly as typed: after "170" the cell must read "170", not "170.0". A
  // false result thus also covers input that the editor did not take and values that were refused.
  return !list->IsEditing() && list->ItemText(row, column) == text;
}

// Looks the row up by the text of its first column and gives the first match, or -1 when no row
// carries the name.
int RowOf(CGridListCtrl* list, const QString& name) {
  for (int row = 0; row < list->rowCount(); ++row) {
    if (list->ItemText(row, 0) == name) return row;
  }
  return -1;
}

// Keeps the order of the entries, so comparing the result also checks how the combo box is sorted.
QStringList ComboItems(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// Draws the widget into an image and looks for one pixel of exactly this colour. Only what the
// widget paints at its present size and scroll position is seen, so a row that is scrolled away
// has to be brought into view first.
bool HasPixel(QWidget* widget, const QColor& colour) {
  const QImage image = widget->grab().toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == colour) return true;
    }
  }
  return false;
}

// Every visible control of the view lies wholly inside it.
QStringList ClippedControls(QWidget* view) {
  QStringList clipped;
  for (QWidget* w : view->findChildren<QWidget*>()) {
    // Only direct children count: the inner parts of lists and combo boxes may well extend past
    // their own parent. Controls that are hidden in the current shape or tab are left out.
    if (!w->isVisibleTo(view) || w->parentWidget() != view) continue;
    const QRect r(w->mapTo(view, QPoint()), w->size());
    // A control squeezed below 8 pixels in height counts as clipped too, even if it lies inside
    // the view. A control without an object name adds an empty string, which still makes the
    // result differ from an empty list.
    if (!view->rect().contains(r) || r.height() < 8) clipped << w->objectName();
  }
  return clipped;
}

// Runs `open`, which shows a pop-up menu; lists the menu's items and triggers `choose`.
QStringList PopupItems(const std::function<void()>& open, const QString& choose) {
  // The pop-up menu holds up `open` until it is closed, so a timer that fires in the meantime has
  // to read and answer it. If no menu appears, the result is empty.
  QStringList items;
  QTimer pick;
  int waited = 0;
  QObject::connect(&pick, &QTimer::timeout, [&] {
    waited += 20;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    // Only the first tick that sees the menu lists and triggers. A second trigger would switch a
    // checkable item back again.
    if (items.isEmpty()) {
      for (QAction* a : menu->actions()) {
        // The "*" records the check mark as it was before `choose` is triggered, so an item
        // switched on by this call is still listed without it.
        if (!a->isSeparator()) items << a->text() + (a->isChecked() ? "*" : "");
      }
      for (QAction* a : menu->actions()) {
        if (a->text() == choose) a->trigger();
      }
    }
    menu->close();
  });
  // Started before `open`, since no statement after that call runs while the menu is showing.
  pick.start(20);
  open();
  return items;
}

// Types the station weights into the Loading list, row by row, as the pilot does.
void TypeStations(CGridListCtrl* list, const std::vector<std::pair<QString, QString>>& weights) {
  // Returns nothing so that QVERIFY2 can be used in it. A failed check leaves this function only;
  // the calling test runs on, already marked as failed.
  for (const auto& [name, weight] : weights) {
    const int row = RowOf(list, name);
    QVERIFY2(row >= 0, qPrintable(name));
    // TypeInCell clicks at the cell's position in the viewport, so a row below the visible part
    // has to be scrolled up first.
    list->scrollToItem(list->item(row, 1));
    QVERIFY2(TypeInCell(list, row, 1, weight), qPrintable(name));
  }
}

// The heavy C172 loading of the report (full fuel is the default): zero fuel 2350 lb at 49.34.
const std::vector<std::pair<QString, QString>> kHeavyC172 = {{"Pilot seat", "180"},
                                                             {"Right seat", "170"},
                                                             {"Rear left", "200"},
                                                             {"Baggage 1", "100"},
                                                             {"Baggage 2", "150"}};
// The lighter one: zero fuel 2040 lb at 97040 / 2040 = 47.57, aft of 35.8 to 47.
const std::vector<std::pair<QString, QString>> kLightC172 = {
    {"Pilot seat", "120"}, {"Rear left", "200"}, {"Baggage 1", "120"}, {"Baggage 2", "50"}};

// Answers every message box with OK.
QStringList AnswerOk(const std::function<void()>& action) {
  // Gives the texts of the boxes in the order they were shown; an empty list means that the action
  // ran without any message.
  return WhileModal(action, [](QWidget* m) { PressMessageButton(m, "OK"); });
}

// A C172 copy with two presets and no aircraft of its own, and a type without aircraft.
void AddPresetType(CNimbrelDoc& doc) {
  // Works on a copy of the type taken from the database and hands it to AddType under a new name.
  // C172 has to exist, as the pointer is not checked.
  AircraftType type = *doc.aircraft_db().FindTypeByName("C172");
  type.name = "C172P";
  // The count tells how many entries of `presets` are in use, so it has to match the two that are
  // filled in below.
  type.preset_count = 2;
  type.presets[0].name = "Tabs";
  // Quantities are indexed like the tanks of the type: 34 in the first tank, later expected as
  // "34.0" in the first row of the fuel list.
  type.presets[0].quantities[0] = 34;
  type.presets[1].name = "Empty";
  type.presets[1].quantities[0] = 0;
  int32_t id = 0;
  // The new type's id comes back through `id`; the aircraft needs it to belong to this type rather
  // than to the C172 it was copied from.
  QVERIFY(doc.AddType(type, &id).ok);
  Aircraft plane;
  plane.type_id = id;
  plane.ident = "N345P";
  plane.empty_weight = 1600;
  plane.empty_arm = 39;
  QVERIFY(doc.AddAircraft(plane).ok);
}

}  // namespace

// Qt Test runs the private slots one after another, and a slot whose name ends in _data supplies
// the rows for the test of the same name. The tests share no members: each one starts its own
// TestApp, so one that fails does not leave a loading behind for the next.
class WeightBalanceViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Without a stored loading the view takes the first entry of both combo boxes. The default
  // window is portrait, which is why the list has a keypad below it and there are two tabs,
  // Details and Graph being reached by buttons.
  void firstStartSelectsTheFirstTypeAndAircraftWithinLimits() {
    TestApp t;
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    // The doubled ampersand is Qt's way to show a single one where "&" would mark a shortcut key.
    // Window captions, compared further down, have just one.
    QCOMPARE(view->title(), QStringLiteral("Weight && Balance"));
    QCOMPARE(ComboItems(view->type_combo()), (QStringList{"C172", "R22"}));
    QCOMPARE(view->type_combo()->currentText(), QStringLiteral("C172"));
    QCOMPARE(ComboItems(view->aircraft_combo()), QStringList{"N123A"});
    QCOMPARE(view->aircraft_copy().ident, std::string("N123A"));
    QCOMPARE(view->loading_list()->rowCount(), 6);
    QCOMPARE(view->loading_list()->ItemText(0, 0), QStringLiteral("Pilot seat"));
    QCOMPARE(view->loading_list()->ItemText(0, 1), QString());  // weight 0 shows empty
    QVERIFY(view->loading_list()->IsColumnReadOnly(0));
    QVERIFY(!view->loading_list()->IsColumnReadOnly(1));
    QCOMPARE(view->status_label()->text(), QStringLiteral("Aircraft is within limits."));
    QVERIFY(view->limit_verdict());
    // The normal text colour depends on the palette, so the check is only that it is not red.
    QVERIFY(view->status_label()->palette().color(QPalette::WindowText) != kRed);
    QVERIFY(view->loading_list()->hasFocus());
    QCOMPARE(view->tabs()->count(), 2);
  }

  // Follows one typed weight through the view: cell, type copy, results, status line and summary.
  // The same station is then changed several times, so each step also shows that the colours and
  // messages of the step before are taken back.
  void typedStationWeightRecomputesStatusColourAndSummary() {
    TestApp t;
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    CGridListCtrl* list = view->loading_list();
    QVERIFY(TypeInCell(list, RowOf(list, "Pilot seat"), 1, "170"));
    QCOMPARE(view->type_copy().stations[0].loaded_weight, 170.0);
    // N123A's empty weight of 1550 plus the 170 just typed.
    QCOMPARE(view->type_copy().results.zero_fuel_weight, 1720.0);
    QCOMPARE(view->status_label()->text(), QStringLiteral("Aircraft is within limits."));
    const std::vector<SummaryEntry> within = view->summary_box()->entries();
    // The box has to show what SummaryEntries makes of the view's own copy, so the two cannot
    // drift apart after a change.
    QCOMPARE(within, SummaryEntries(view->type_copy()));
    QCOMPARE(within.size(), size_t(3));  // no "Zero fuel:" without a max zero fuel weight
    QCOMPARE(within[0].label, std::string("Ramp:"));
    QVERIFY(!HasPixel(view->summary_box(), kRed));
    SaveShot(t.app().frame(), "wb_portrait_within_limits");

    // 500 in "Baggage 1": over weight, and the totals exceed every maximum weight.
    QVERIFY(TypeInCell(list, RowOf(list, "Baggage 1"), 1, "500"));
    // Zero fuel is 1550 + 170 + 500 = 2220, and 50 gallons at 6.01 bring the ramp weight to
    // 2520.5. The three totals fail together, but the status line has room for one message and
    // names the landing weight.
    QCOMPARE(view->status_label()->text(), QStringLiteral("Aircraft exceeds max landing weight."));
    QVERIFY(!view->limit_verdict());
    QCOMPARE(view->status_label()->palette().color(QPalette::WindowText), kRed);
    QVERIFY(HasPixel(view->status_label(), kRed));
    for (const SummaryEntry& e : view->summary_box()->entries()) QVERIFY(!e.ok);
    QVERIFY(HasPixel(view->summary_box(), kRed));
    SaveShot(t.app().frame(), "wb_portrait_limits_fail");

    // Only a station over its maximum: that station's message, and the totals stay black.
    QVERIFY(TypeInCell(list, RowOf(list, "Baggage 1"), 1, "160"));
    // Ramp weight is now 1550 + 170 + 160 + 300.5 = 2180.5, within the limits for the whole
    // aircraft, so just the station's own maximum is exceeded. The summary shows totals and has
    // nothing to mark.
    QCOMPARE(view->status_label()->text(), QStringLiteral("Baggage 1 is over weight."));
    QCOMPARE(view->status_label()->palette().color(QPalette::WindowText), kRed);
    QVERIFY(!HasPixel(view->summary_box(), kRed));

    // Letters do not get into a number cell: the weight stays as it was.
    QVERIFY(!TypeInCell(list, RowOf(list, "Baggage 1"), 1, "abc"));
    QCOMPARE(list->ItemText(RowOf(list, "Baggage 1"), 1), QStringLiteral("160"));
    QCOMPARE(view->type_copy().stations[4].loaded_weight, 160.0);
    QVERIFY(TypeInCell(list, RowOf(list, "Baggage 1"), 1, "0"));
    QCOMPARE(view->type_copy().stations[4].loaded_weight, 0.0);
    QCOMPARE(view->status_label()->text(), QStringLiteral("Aircraft is within limits."));
    QVERIFY(view->status_label()->palette().color(QPalette::WindowText) != kRed);
  }

  // The summary marks each total by itself. The limits are set up so that a single one is broken,
  // which would go unnoticed if the box coloured its entries by the overall verdict.
  void overweightTakeoffDrawsOnlyTakeoffInRed() {
    TestApp t;
    CWeightBalanceView* view = StartViewAfter(t, [](CNimbrelDoc& doc) {
      AircraftType type = *doc.aircraft_db().FindTypeByName("C172");
      // A maximum zero fuel weight adds the "Zero fuel:" entry to the summary. Raising ramp and
      // landing to 2600 leaves the takeoff limit of 2400 as the one that is exceeded; zero fuel is
      // 1550 + 600 = 2150, below 2300.
      type.max_zero_fuel_weight = 2300;
      type.max_ramp_weight = 2600;
      type.max_landing_weight = 2600;
      QVERIFY(doc.ReplaceType(type).ok);
    });
    QVERIFY(view);
    // Ramp 2450.5 within 2600, takeoff 2438.5 above 2400, landing 2378.4 inside the envelope.
    QVERIFY(TypeInCell(view->loading_list(), 0, 1, "600"));
    // The fuel list lies on the second tab, so the tab is changed before its cell is tapped.
    view->tabs()->setCurrentIndex(1);
    // Burning 10 gallons takes 60.1 lbs off the takeoff weight: 2438.5 - 60.1 = 2378.4.
    QVERIFY(TypeInCell(view->fuel_list(), 0, 2, "10"));
    const std::vector<SummaryEntry> entries = view->summary_box()->entries();
    QCOMPARE(entries.size(), size_t(4));
    QCOMPARE(entries[1].label, std::string("Zero fuel:"));
    QCOMPARE(entries[2].label, std::string("Takeoff:"));
    QVERIFY(entries[0].ok && entries[1].ok && !entries[2].ok && entries[3].ok);
    QVERIFY(HasPixel(view->summary_box(), kRed));
  }

  // Keypad keys change the text of the cell that was edited last, and the loading follows with
  // each key. The row is remembered after Enter has closed the editor, so a pilot can tap a cell
  // once and go on with the keys.
  void keypadTypesIntoTheLastEditedRow() {
    TestApp t;
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    QVERIFY(view->keypad_row()->isVisible());
    QCOMPARE(view->keypad_row()->findChildren<QPushButton*>().size(), 13);
    CGridListCtrl* list = view->loading_list();
    // The row is still empty, so typing nothing succeeds and changes no weight; it only makes row
    // 2 the row last edited.
    QVERIFY(TypeInCell(list, 2, 1, ""));  // starts an edit in row 2
    for (const char* key : {"1", "7", "0"}) {
      QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("key_") + key),
                        Qt::LeftButton);
    }
    QCOMPARE(list->ItemText(2, 1), QStringLiteral("170"));
    QCOMPARE(view->type_copy().stations[2].loaded_weight, 170.0);
    QVERIFY(list->IsEditing());  // the editor is open on the cell again
    // The '<' key removes the last character: "170", "17", "1", then an empty cell, which counts
    // as weight 0.
    for (int i = 0; i < 3; ++i) view->PressKeypadKey('<');
    QCOMPARE(list->ItemText(2, 1), QString());
    QCOMPARE(view->type_copy().stations[2].loaded_weight, 0.0);
    // Nine keys are pressed; the last one, '8', is dropped because the text is full.
    for (const char key : std::string("123456.78")) view->PressKeypadKey(key);
    QCOMPARE(list->ItemText(2, 1), QStringLiteral("123456.7"));  // 8 characters at most
    view->PressKeypadKey('<');
    view->PressKeypadKey('-');
    QCOMPARE(list->ItemText(2, 1), QStringLiteral("123456.-"));
    // The number is read as far as the text makes sense as one, so "123456.-" still counts as
    // 123456.
    QCOMPARE(view->type_copy().stations[2].loaded_weight, 123456.0);

    // On the Fuel tab the keypad changes even a read-only "Load" cell.
    view->tabs()->setCurrentIndex(1);
    QVERIFY(view->fuel_list()->isVisible() && !list->isVisible());
    // No fuel cell has been tapped yet, so the key goes to the first row's "Load" and shortens
    // "50.0" to "50.".
    view->PressKeypadKey('<');
    QCOMPARE(view->fuel_list()->ItemText(0, 1), QStringLiteral("50."));
    QCOMPARE(view->type_copy().tanks[0].loaded_quantity, 50.0);
    view->PressKeypadKey('<');
    view->PressKeypadKey('<');
    // Two more keys turn "50." into "50" and then "5", and the load follows the text down to 5.
    QCOMPARE(view->type_copy().tanks[0].loaded_quantity, 5.0);
    QVERIFY(!view->fuel_list()->IsEditing());
  }

  // Weights, loads and burns above 999999 are refused where they are typed, with a message; the
  // cell and the loading keep what they had.
  void numbersTooLargeForTheirColumnAreRefused() {
    // Covers both ways of entering a number, the editor and the keypad, because a value can pass
    // the limit through either of them. The limits themselves, -999999 and 999999, are still
    // accepted.
    TestApp t;
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    CGridListCtrl* list = view->loading_list();
    const int pilot = RowOf(list, "Pilot seat");
    QVERIFY(TypeInCell(list, pilot, 1, "170"));
    const QString weight_range = QStringLiteral("Please enter a weight from -999999 to 999999.");
    // The result of TypeInCell is not used, since a refused number makes it false by design. The
    // message appears while Enter is being handled, so it has to be answered from inside
    // WhileModal.
    QStringList shown = WhileModal([&] { TypeInCell(list, pilot, 1, "1000000"); },
                                   [](QWidget* m) {
                                     SaveShot(m, "wb_weight_refused");
                                     PressMessageButton(m, "OK");
                                   });
    QCOMPARE(shown, QStringList{weight_range});
    // The cell reads "170.0" and no longer "170" as typed: after a refusal it is filled again from
    // the loading.
    QCOMPARE(list->ItemText(pilot, 1), QStringLiteral("170.0"));
    QCOMPARE(view->type_copy().stations[0].loaded_weight, 170.0);
    // 309 nines are more than a double can hold (about 1.8e308), so this covers a number that
    // overflows on reading, not just one that is too large for the column.
    shown = AnswerOk([&] { TypeInCell(list, pilot, 1, QString(309, QLatin1Char('9'))); });
    QCOMPARE(shown, QStringList{weight_range});
    QCOMPARE(view->type_copy().stations[0].loaded_weight, 170.0);
    QVERIFY(TypeInCell(list, pilot, 1, "-999999"));
    QCOMPARE(view->type_copy().stations[0].loaded_weight, -999999.0);

    // The keypad takes no key that would make the number too large.
    QVERIFY(TypeInCell(list, pilot, 1, "9"));
    // One nine from the cell and five from the keypad give 999999, the largest number allowed. A
    // sixth key would make it 9999999 and is refused with the same message, leaving cell and
    // loading at 999999.
    for (const char* key : {"9", "9", "9", "9", "9"}) {
      QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("key_") + key),
                        Qt::LeftButton);
    }
    QCOMPARE(view->type_copy().stations[0].loaded_weight, 999999.0);
    shown = AnswerOk([&] {
      QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("key_9")), Qt::LeftButton);
    });
    QCOMPARE(shown, QStringList{weight_range});
    QCOMPARE(list->ItemText(pilot, 1), QStringLiteral("999999"));
    QCOMPARE(view->type_copy().stations[0].loaded_weight, 999999.0);

    // A burn of 1e308 (309 digits) is refused; the burn stays 0.
    QTest::mouseClick(view->tabs(), Qt::LeftButton, {}, view->tabs()->tabRect(1).center());
    QVERIFY(view->fuel_list()->isVisible());
    shown = AnswerOk(
        [&] { TypeInCell(view->fuel_list(), 0, 2, QLatin1Char('1') + QString(308, '0')); });
    QCOMPARE(shown,
             QStringList{QStringLiteral("Please enter a fuel burn from -999999 to 999999.")});
    // A burn of 0 is shown as an empty cell, like a weight of 0.
    QCOMPARE(view->fuel_list()->ItemText(0, 2), QString());
    QCOMPARE(view->type_copy().tanks[0].fuel_burned, 0.0);
  }

  // Pilot seat -1550 against N123A's 1550: the zero fuel condition weighs nothing, and its CG
  // (moment 1550 x 39 - 1550 x 37 = 3100 over 0) cannot be computed: "---" in the details.
  void conditionWithoutWeightShowsNoCgInTheDetails() {
    // The square shape is used because it has the details as a tab of the view; the third tab,
    // index 2, is the details list.
    TestApp t(QSize(240, 240));
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    QVERIFY(TypeInCell(view->loading_list(), 0, 1, "-1550"));
    QCOMPARE(view->type_copy().results.zero_fuel_weight, 0.0);
    QTest::mouseClick(view->tabs(), Qt::LeftButton, {}, view->tabs()->tabRect(2).center());
    CGridListCtrl* details = view->details_list();
    QVERIFY(details->isVisible());
    const int row = RowOf(details, "Zero fuel");
    QVERIFY(row >= 0);
    QStringList cells;
    for (int c = 0; c < details->columnCount(); ++c) cells << details->ItemText(row, c);
    // The weight is a true 0 and is printed, while the CG is replaced by "---" and the limits by a
    // dash, so that no result of dividing by zero reaches the pilot.
    QCOMPARE(cells, (QStringList{"Zero fuel", "0", "---", QStringLiteral("\u2014")}));
    SaveShot(t.app().frame(), "wb_square_details_without_weight");
  }

  // Picks each fuel choice in turn and follows it to the "Load" column, the tank and the weights.
  // The type from AddPresetType is used so that named presets appear between the fractions and
  // "Custom".
  void fuelChoicesSetTheLoads() {
    TestApp t;
    CWeightBalanceView* view = StartViewAfter(t, AddPresetType);
    QVERIFY(view);
    view->type_combo()->setCurrentIndex(view->type_combo()->findText("C172P"));
    // Choosing the type also chooses its first aircraft, here the only one it has.
    QCOMPARE(view->aircraft_copy().ident, std::string("N345P"));
    view->tabs()->setCurrentIndex(1);
    QCOMPARE(view->units_label()->text(), QStringLiteral("Units: Gallons"));
    QComboBox* fuel = view->fuel_combo();
    QCOMPARE(ComboItems(fuel),
             (QStringList{"Full", "3/4", "1/2", "1/4", "Tabs", "Empty", "Custom"}));
    QCOMPARE(fuel->currentText(), QStringLiteral("Full"));
    CGridListCtrl* list = view->fuel_list();
    QCOMPARE(list->ItemText(0, 0), QStringLiteral("Main fuel"));
    QCOMPARE(list->ItemText(0, 1), QStringLiteral("50.0"));
    // "Load" is set by the chosen fraction and locked; "Burn" is the pilot's own and stays open.
    QVERIFY(list->IsColumnReadOnly(1));
    QVERIFY(!list->IsColumnReadOnly(2));

    // The fractions are of the 50 gallon tank, so 3/4 gives 37.5. The presets hold the fixed
    // quantities set in AddPresetType, 34 and 0.
    const std::pair<QString, QString> choices[] = {
        {"3/4", "37.5"}, {"1/2", "25.0"}, {"1/4", "12.5"}, {"Tabs", "34.0"}, {"Empty", "0.0"}};
    for (const auto& [choice, load] : choices) {
      fuel->setCurrentIndex(fuel->findText(choice));
      QCOMPARE(list->ItemText(0, 1), load);
      QCOMPARE(view->type_copy().tanks[0].loaded_quantity, load.toDouble());
      QVERIFY(list->IsColumnReadOnly(1));
    }
    // The loop ended on "Empty". Going back to 3/4 gives "Custom" a load above 0 to keep, or the
    // next check could not tell keeping from clearing.
    fuel->setCurrentIndex(fuel->findText("3/4"));
    const double ramp = view->type_copy().results.ramp_weight;
    // 37.5 gallons at 6.01 lbs weigh 225.375, on top of the empty weight of 1600. QCOMPARE allows
    // doubles a tiny relative difference, so rounding in the last digits does not matter.
    QCOMPARE(ramp, 1600 + 37.5 * 6.01);

    // "Custom" keeps the loads and makes "Load" editable.
    fuel->setCurrentIndex(fuel->findText("Custom"));
    QCOMPARE(list->ItemText(0, 1), QStringLiteral("37.5"));
    QVERIFY(!list->IsColumnReadOnly(1));
    QVERIFY(TypeInCell(list, 0, 1, "20"));
    QCOMPARE(view->type_copy().tanks[0].loaded_quantity, 20.0);
    QCOMPARE(view->type_copy().results.ramp_weight, 1600 + 20 * 6.01);
    QVERIFY(TypeInCell(list, 0, 2, "8"));
    QCOMPARE(view->type_copy().tanks[0].fuel_burned, 8.0);
    // Of the 20 gallons loaded, 8 are burned on the way and 2 more are gone between ramp and
    // takeoff (about 12 lbs at 6.01), which leaves 10 at landing.
    QCOMPARE(view->type_copy().results.landing_weight, 1600 + 10 * 6.01);
    SaveShot(t.app().frame(), "wb_portrait_fuel_custom");

    // "Burn" stays editable under a fixed fraction.
    fuel->setCurrentIndex(fuel->findText("Full"));
    QVERIFY(TypeInCell(list, 0, 2, "5"));
    QCOMPARE(view->type_copy().tanks[0].fuel_burned, 5.0);
    // Choosing "Full" has replaced the 20 gallons typed under "Custom" with the tank's 50, and
    // typing a burn does not alter that load.
    QCOMPARE(view->type_copy().tanks[0].loaded_quantity, 50.0);
  }

  // The loading belongs to the pilot, not to the aircraft: it outlives a change of aircraft and is
  // matched by station and tank name on a change of type. What has no partner of the same name in
  // the new type is dropped or starts empty.
  void typeChangeCarriesLoadingByNameAndAircraftChangeKeepsIt() {
    TestApp t;
    // Adds a second C172 that is lighter by 50 lbs, to tell the two aircraft apart by their
    // results, and a type that has no aircraft at all.
    CWeightBalanceView* view = StartViewAfter(t, [](CNimbrelDoc& doc) {
      Aircraft second = *doc.aircraft_db().FindAircraftByIdent("N123A");
      second.ident = "N456B";
      second.empty_weight = 1500;
      QVERIFY(doc.AddAircraft(second).ok);
      AircraftType lonely = *doc.aircraft_db().FindTypeByName("R22");
      lonely.name = "Zlin";
      QVERIFY(doc.AddType(lonely).ok);
    });
    QVERIFY(view);
    QCOMPARE(ComboItems(view->aircraft_combo()), (QStringList{"N123A", "N456B"}));
    QVERIFY(TypeInCell(view->loading_list(), 0, 1, "170"));
    QVERIFY(TypeInCell(view->loading_list(), 4, 1, "40"));

    // Another aircraft of the type: weights and fuel stay.
    view->aircraft_combo()->setCurrentIndex(1);
    QCOMPARE(view->aircraft_copy().ident, std::string("N456B"));
    QCOMPARE(view->type_copy().stations[0].loaded_weight, 170.0);
    // The new aircraft's empty weight of 1500 with the old loading of 170 + 40.
    QCOMPARE(view->type_copy().results.zero_fuel_weight, 1500.0 + 210);

    // Custom fuel, so that the tank load is carried over by name.
    view->fuel_combo()->setCurrentIndex(view->fuel_combo()->count() - 1);
    QVERIFY(TypeInCell(view->fuel_list(), 0, 1, "30"));
    view->type_combo()->setCurrentIndex(view->type_combo()->findText("R22"));
    QCOMPARE(view->aircraft_copy().ident, std::string("N22R"));
    QCOMPARE(view->type_copy().name, std::string("R22"));
    // R22 has two stations, so the 40 lbs from the C172's row 4 have no place to go.
    QCOMPARE(view->loading_list()->rowCount(), 2);
    QCOMPARE(view->loading_list()->ItemText(0, 1), QStringLiteral("170.0"));  // "Pilot seat"
    QCOMPARE(view->loading_list()->ItemText(1, 1), QString());                // "Left seat"
    QCOMPARE(view->fuel_combo()->currentText(), QStringLiteral("Custom"));
    QCOMPARE(view->type_copy().tanks[0].loaded_quantity, 30.0);  // "Main fuel"
    QCOMPARE(view->type_copy().tanks[1].loaded_quantity, 0.0);   // "Aux fuel": not in the text
    QCOMPARE(view->units_label()->text(), QStringLiteral("Units: Litres"));
    // The expected text comes from CheckLimits itself, so the test holds whatever this loading
    // leads to. The function takes its argument as non-const, hence the cast on the view's
    // read-only copy.
    QCOMPARE(
        view->status_label()->text(),
        QString::fromStdString(CheckLimits(const_cast<AircraftType&>(view->type_copy())).message));

    // A type without aircraft keeps the aircraft, whose own type comes back.
    view->type_combo()->setCurrentIndex(view->type_combo()->findText("Zlin"));
    // The aircraft decides the type, not the other way round: with none to choose for "Zlin", N22R
    // stays and the type combo goes back to R22 together with the loading.
    QCOMPARE(view->aircraft_copy().ident, std::string("N22R"));
    QCOMPARE(view->type_combo()->currentText(), QStringLiteral("R22"));
    QCOMPARE(view->type_copy().name, std::string("R22"));
    QCOMPARE(view->type_copy().stations[0].loaded_weight, 170.0);
  }

  // Saves through the file dialog, changes type and weights, then opens the file again and expects
  // the first state back. The dialogs run modally, so their properties are copied out in the
  // callback and compared once the dialog is closed.
  void loadingFileRoundTripThroughTheMenus() {
    TestApp t;
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    QVERIFY(TypeInCell(view->loading_list(), 0, 1, "170"));
    view->fuel_combo()->setCurrentIndex(2);  // "1/2"
    const QString path = QDir(t.data_dir()).filePath("trip.wb");

    QString suffix, filter, proposed;
    const QStringList saved = WhileModal([&] { view->SaveWeightBalance(); },
                                         [&](QWidget* m) {
                                           auto* dialog = qobject_cast<QFileDialog*>(m);
                                           // A message box in place of the file dialog is answered
                                           // with OK so that the test does not hang; its text then
                                           // makes the comparison of `saved` with an empty list
                                           // fail.
                                           if (!dialog) return PressMessageButton(m, "OK");
                                           suffix = dialog->defaultSuffix();
                                           filter = dialog->nameFilters().join(";");
                                           proposed = dialog->selectedFiles().value(0);
                                           // The typed name lacks the suffix: the dialog adds it.
                                           dialog->findChild<QLineEdit*>("fileNameEdit")
                                               ->setText(QDir(t.data_dir()).filePath("trip"));
                                           // QFileDialog declares accept() as protected, while
                                           // QDialog has it public. The call is virtual, so the
                                           // cast still reaches the file dialog's own handling,
                                           // including the added suffix.
                                           static_cast<QDialog*>(dialog)->accept();
                                         });
    QCOMPARE(saved, QStringList());
    QCOMPARE(suffix, QStringLiteral("wb"));
    QCOMPARE(filter, QStringLiteral("Weight Files (*.wb)"));
    QCOMPARE(QFileInfo(proposed).completeBaseName(), QStringLiteral("WeightBalance"));
    // The proposed folder is the one that contains the data folder, not the data folder itself.
    QCOMPARE(QFileInfo(proposed).dir(), QFileInfo(t.data_dir()).dir());  // "Harvelt"
    // Stations without weight are left out, lines end in CR LF, and a tank's line holds its load
    // and burn: half of 50 gallons is 25.0, with 0.0 burned.
    QCOMPARE(ReadFileBytes(path), QByteArray("Aircraft=N123A\r\nPilot seat=170.0\r\nFuel=1/2\r\n"
                                             "Main fuel=25.0,0.0\r\n"));

    // Change everything, then open the file again.
    QVERIFY(TypeInCell(view->loading_list(), 0, 1, "90"));
    // Moving to the other type makes the opened file bring back type and aircraft as well, not
    // just a weight in a list that is already there.
    view->type_combo()->setCurrentIndex(view->type_combo()->findText("R22"));
    const QStringList opened =
        WhileModal([&] { view->OpenWeightBalance(); },
                   [&](QWidget* m) {
                     auto* dialog = qobject_cast<QFileDialog*>(m);
                     if (!dialog) return PressMessageButton(m, "OK");
                     dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
                     static_cast<QDialog*>(dialog)->accept();
                   });
    QCOMPARE(opened, QStringList());
    QCOMPARE(view->type_combo()->currentText(), QStringLiteral("C172"));
    QCOMPARE(view->aircraft_combo()->currentText(), QStringLiteral("N123A"));
    QCOMPARE(view->loading_list()->ItemText(0, 1), QStringLiteral("170.0"));
    QCOMPARE(view->fuel_combo()->currentText(), QStringLiteral("1/2"));
    QCOMPARE(view->type_copy().tanks[0].loaded_quantity, 25.0);
    QCOMPARE(view->status_label()->text(), QStringLiteral("Aircraft is within limits."));

    QMenu* file = t.app().frame()->menuBar()->actions()[0]->menu();
    QStringList items;
    for (QAction* a : file->actions()) items << a->text();
    QCOMPARE(items.mid(0, 2),
             (QStringList{"Save weight && balance...", "Open weight && balance..."}));
  }

  // Opens and saves by path, without the file dialog, to reach the error cases. A file that is
  // refused must leave the current loading untouched, so the 170 typed at the start is checked
  // again after the refusals.
  void loadingFileMessages() {
    TestApp t;
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    QVERIFY(TypeInCell(view->loading_list(), 0, 1, "170"));
    const QDir dir(t.data_dir());

    QString caption;
    // Keeps the caption of the last box shown; WhileModal itself returns only the texts.
    auto answer = [&](QWidget* m) {
      caption = m->windowTitle();
      PressMessageButton(m, "OK");
    };
    QStringList shown =
        WhileModal([&] { view->OpenLoadingFrom(dir.filePath("missing.wb")); }, answer);
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].startsWith("Error, Unable to open file.\n"));
    // A reason has to follow the fixed first line. Its wording depends on the system, so only its
    // presence is checked.
    QVERIFY(shown[0].size() > int(strlen("Error, Unable to open file.\n")));
    QCOMPARE(caption, QStringLiteral("Nimbrel"));

    QVERIFY(WriteFileBytes(dir.filePath("other.wb"),
                           "Aircraft=N999\r\nPilot seat=80.0\r\nFuel=Full\r\n"));
    shown = WhileModal([&] { view->OpenLoadingFrom(dir.filePath("other.wb")); }, answer);
    QCOMPARE(shown, QStringList{"Unknown aircraft.\nN999"});
    QCOMPARE(caption, QStringLiteral("Nimbrel"));
    // The aircraft is looked up before any weight is taken over: neither the selection nor the
    // 80.0 of the file's pilot seat gets through.
    QCOMPARE(view->aircraft_copy().ident, std::string("N123A"));
    QCOMPARE(view->type_copy().stations[0].loaded_weight, 170.0);
    QCOMPARE(view->loading_list()->ItemText(0, 1), QStringLiteral("170.0"));

    // No "Aircraft" value: not applied, no message.
    QVERIFY(WriteFileBytes(dir.filePath("bare.wb"), "Pilot seat=80.0\r\n"));
    QCOMPARE(AnswerOk([&] { view->OpenLoadingFrom(dir.filePath("bare.wb")); }), QStringList());
    QCOMPARE(view->type_copy().stations[0].loaded_weight, 170.0);

    // A station missing from the text is emptied.
    QVERIFY(WriteFileBytes(dir.filePath("baggage.wb"), "Aircraft=N123A\r\nBaggage 1=12.5\r\n"));
    QCOMPARE(AnswerOk([&] { view->OpenLoadingFrom(dir.filePath("baggage.wb")); }), QStringList());
    // This file does name a known aircraft, so it replaces the whole loading: Baggage 1 gets 12.5,
    // and the pilot seat, which it does not mention, goes from 170 to 0.
    QCOMPARE(view->type_copy().stations[0].loaded_weight, 0.0);
    QCOMPARE(view->type_copy().stations[4].loaded_weight, 12.5);
    QCOMPARE(view->loading_list()->ItemText(0, 1), QString());

    // A failed save is reported and leaves what was there: a folder cannot be replaced.
    QVERIFY(QDir().mkpath(dir.filePath("keep.wb")));
    QVERIFY(WriteFileBytes(dir.filePath("keep.wb/inside"), "old"));
    bool ok = true;
    shown = WhileModal([&] { ok = view->SaveLoadingTo(dir.filePath("keep.wb")); }, answer);
    QVERIFY(!ok);
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].startsWith("Unable to save "));
    QCOMPARE(caption, QStringLiteral("Nimbrel"));
    QCOMPARE(ReadFileBytes(dir.filePath("keep.wb/inside")), QByteArray("old"));
    // The folder keep.wb is not listed because the filter asks for files. The names are exactly
    // those written above, so the failed save has left no extra .wb file behind.
    QCOMPARE(QDir(t.data_dir()).entryList({QStringLiteral("*.wb")}, QDir::Files),
             (QStringList{"baggage.wb", "bare.wb", "other.wb"}));
  }

  // Names are UTF-8 inside the program and one byte per character in the file, so a station name
  // with an umlaut has to be converted both when saving and when opening.
  void loadingFilesAreWindows1252OnDisk() {
    TestApp t;
    CWeightBalanceView* view = StartViewAfter(t, [](CNimbrelDoc& doc) {
      AircraftType type = *doc.aircraft_db().FindTypeByName("C172");
      type.stations[0].name = "Pilot \u00e4";
      QVERIFY(doc.ReplaceType(type).ok);
    });
    QVERIFY(view);
    QCOMPARE(view->loading_list()->ItemText(0, 0), QString::fromUtf8("Pilot \u00e4"));
    QVERIFY(TypeInCell(view->loading_list(), 0, 1, "170"));
    const QString path = QDir(t.data_dir()).filePath("umlaut.wb");
    QVERIFY(view->SaveLoadingTo(path));
    // The letter takes two bytes in UTF-8, C3 A4, but the single byte E4 in the file. The escape
    // ends at the '=' because that is no hexadecimal digit.
    QVERIFY(ReadFileBytes(path).startsWith("Aircraft=N123A\r\nPilot \xe4=170.0\r\n"));
    QVERIFY(TypeInCell(view->loading_list(), 0, 1, "20"));
    QCOMPARE(AnswerOk([&] { view->OpenLoadingFrom(path); }), QStringList());
    // The 170 comes back only if the name read from the file matches the station again. A name
    // converted wrongly would leave the station unmatched and its weight at 0.
    QCOMPARE(view->type_copy().stations[0].loaded_weight, 170.0);
  }

  // The loading is kept in weight.txt in the data folder. It is written when the window closes or
  // another view is chosen, and read at the next start, all on one TestApp so that both runs share
  // the folder.
  void weightTextKeepsTheLoadingAcrossRuns() {
    TestApp t;
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    const QString weight_txt = QDir(t.data_dir()).filePath("weight.txt");
    QVERIFY(!QFile::exists(weight_txt));
    view->type_combo()->setCurrentIndex(view->type_combo()->findText("R22"));
    QVERIFY(TypeInCell(view->loading_list(), 1, 1, "80"));
    view->fuel_combo()->setCurrentIndex(view->fuel_combo()->findText("Custom"));
    QVERIFY(TypeInCell(view->fuel_list(), 1, 1, "20"));
    QVERIFY(TypeInCell(view->fuel_list(), 1, 2, "5"));
    QVERIFY(t.app().frame()->close());
    const QByteArray written = ReadFileBytes(weight_txt);
    // The main tank keeps the 75.0 it had when "Custom" was chosen, as that choice leaves the
    // loads alone. Both tanks are listed, the stations only where they carry weight.
    QCOMPARE(written, QByteArray("Aircraft=N22R\r\nLeft seat=80.0\r\nFuel=Custom\r\n"
                                 "Main fuel=75.0,0.0\r\nAux fuel=20.0,5.0\r\n"));

    // The next run starts with that loading.
    QVERIFY(t.Start());
    // The second Start has made a new view; the old pointer belongs to the first run and must not
    // be used any more.
    view = View(t);
    QVERIFY(view);
    QCOMPARE(view->type_combo()->currentText(), QStringLiteral("R22"));
    QCOMPARE(view->aircraft_combo()->currentText(), QStringLiteral("N22R"));
    QCOMPARE(view->loading_list()->ItemText(1, 1), QStringLiteral("80.0"));
    QCOMPARE(view->fuel_combo()->currentText(), QStringLiteral("Custom"));
    QCOMPARE(view->fuel_list()->ItemText(1, 1), QStringLiteral("20.0"));
    QCOMPARE(view->fuel_list()->ItemText(1, 2), QStringLiteral("5.0"));
    // R22 counts its fuel in litres, so the 75 + 20 litres are turned into gallons before the
    // weight of 6.01 lbs per gallon applies.
    QCOMPARE(view->type_copy().results.ramp_weight, 800 + 80 + (75 + 20) * 6.01 * kGallonsPerLitre);

    // Switching to another view writes it too.
    QVERIFY(TypeInCell(view->loading_list(), 1, 1, "90"));
    t.app().frame()->SwitchView(ID_VIEW_TIMES);
    QVERIFY(ReadFileBytes(weight_txt).contains("Left seat=90.0\r\n"));
  }

  // A stored loading can name an aircraft that has since been removed. Start has to finish all the
  // same, and the message comes afterwards, once the window is up.
  void weightTextNamingAnUnknownAircraftIsReportedAfterStart() {
    TestApp t;
    QVERIFY(WriteFileBytes(QDir(t.data_dir()).filePath("weight.txt"),
                           "Aircraft=N999\r\nPilot seat=80.0\r\n"));
    t.PresetSetting("View", int(ID_VIEW_WEIGHT_BALANCE));
    QVERIFY(t.Start());
    QString caption;
    // The message is shown only when events are handled again after Start, so a short wait is the
    // action during which the box appears.
    const QStringList shown = WhileModal([] { QTest::qWait(100); },
                                         [&](QWidget* m) {
                                           caption = m->windowTitle();
                                           PressMessageButton(m, "OK");
                                         });
    QCOMPARE(shown, QStringList{"Unknown aircraft.\nN999"});
    QCOMPARE(caption, QStringLiteral("Nimbrel"));
    CWeightBalanceView* view = View(t);
    // The view falls back to the first aircraft, and the pilot weight meant for N999 is not given
    // to it.
    QCOMPARE(view->aircraft_copy().ident, std::string("N123A"));
    QCOMPARE(view->type_copy().stations[0].loaded_weight, 0.0);
  }

  // A weight.txt beside the program is read when the data folder has none. The test has to write
  // into the real folder of the test program, so it takes care to leave that folder as it found
  // it.
  void weightTextFromTheProgramFolderIsTheFallback() {
    const QString fallback = QDir(QCoreApplication::applicationDirPath()).filePath("weight.txt");
    // An existing file would be overwritten and then deleted by this test, so the test is skipped
    // instead.
    if (QFile::exists(fallback)) QSKIP("a weight.txt already lies in the program folder");
    QVERIFY(WriteFileBytes(fallback, "Aircraft=N22R\r\nPilot seat=150.0\r\nFuel=1/2\r\n"));
    // A failed QVERIFY returns at once, so the removal is tied to the end of the scope. Left
    // behind, the file would make later tests start with N22R. Being declared before `t`, the
    // guard runs after the program is gone.
    auto remove = qScopeGuard([&] { QFile::remove(fallback); });
    TestApp t;
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    QCOMPARE(view->aircraft_copy().ident, std::string("N22R"));
    QCOMPARE(view->type_copy().stations[0].loaded_weight, 150.0);

    // The data folder's own file wins once it exists; the program folder is never written.
    QVERIFY(t.app().frame()->close());
    QVERIFY(ReadFileBytes(fallback).contains("Pilot seat=150.0"));
    // Names the other aircraft, so the check after the restart can tell which of the two files was
    // read.
    QVERIFY(WriteFileBytes(QDir(t.data_dir()).filePath("weight.txt"), "Aircraft=N123A\r\n"));
    QVERIFY(t.Start());
    QCOMPARE(View(t)->aircraft_copy().ident, std::string("N123A"));
  }

  void noAircraftSelectedShowsNothingAndAnswersDetailsAndGraph() {
    TestApp t;
    CWeightBalanceView* view = StartViewAfter(t, [](CNimbrelDoc& doc) {
      AircraftType empty = *doc.aircraft_db().FindTypeByName("C172");
      empty.name = "Aardvark";  // the first type, without aircraft
      QVERIFY(doc.AddType(empty).ok);
    });
    QVERIFY(view);
    QCOMPARE(view->type_combo()->currentText(), QStringLiteral("Aardvark"));
    // An id of 0 stands for no aircraft. With it the lists, the status line and the summary stay
    // empty rather than showing a verdict on nothing.
    QCOMPARE(view->aircraft_copy().id, 0);
    QCOMPARE(view->loading_list()->rowCount(), 0);
    QVERIFY(view->status_label()->text().isEmpty());
    QVERIFY(view->summary_box()->entries().empty());
    // Both buttons stay usable in this state and must answer with a message instead of opening a
    // dialog on an empty loading.
    for (QPushButton* button : {view->details_button(), view->graph_button()}) {
      QString caption;
      const QStringList shown = WhileModal([&] { QTest::mouseClick(button, Qt::LeftButton); },
                                           [&](QWidget* m) {
                                             caption = m->windowTitle();
                                             PressMessageButton(m, "OK");
                                           });
      QCOMPARE(shown, QStringList{"No aircraft selected."});
      QCOMPARE(caption, QStringLiteral("Weight & Balance"));
    }
  }

  // The same callback inspects the dialog for both ways of opening it, the button and the summary
  // box. What it finds is copied into the variables above, because the dialog is closed when the
  // checks are made.
  void detailsDialogShowsTheLoadingTable() {
    TestApp t;
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    QVERIFY(TypeInCell(view->loading_list(), 0, 1, "170"));
    QStringList columns;
    int rows = 0;
    QString caption;
    auto inspect = [&](QWidget* m) {
      auto* dialog = qobject_cast<CDetailsDialog*>(m);
      if (!dialog) return PressMessageButton(m, "OK");
      caption = dialog->windowTitle();
      QTreeWidget* table = dialog->table();
      for (int c = 0; c < table->columnCount(); ++c) columns << table->headerItem()->text(c);
      rows = table->topLevelItemCount();
      // One row comes before the stations, so "Pilot seat" is row 1 here although it is row 0 in
      // the Loading list.
      QCOMPARE(table->topLevelItem(1)->text(0), QStringLiteral("Pilot seat"));
      QCOMPARE(table->topLevelItem(1)->text(1), QStringLiteral("170"));
      QVERIFY(table->height() > 80 && dialog->graph_area()->height() > 80);
      SaveShot(dialog, "wb_details_dialog");
      dialog->reject();
    };
    WhileModal([&] { QTest::mouseClick(view->details_button(), Qt::LeftButton); }, inspect);
    QCOMPARE(caption, QStringLiteral("Weight & Balance"));
    // Compared before the dialog is opened a second time, because `inspect` appends the headers to
    // the same list again.
    QCOMPARE(columns, (QStringList{"Position", "Weight", "ARM", "ARM Limit"}));
    QCOMPARE(rows, int(BuildLoadingDetails(view->type_copy(), view->aircraft_copy()).rows.size()));

    // A tap on the summary box opens it too.
    caption.clear();
    // The caption was cleared just before, so finding it set again proves that this tap opened the
    // dialog too.
    WhileModal([&] { QTest::mouseClick(view->summary_box(), Qt::LeftButton); }, inspect);
    QCOMPARE(caption, QStringLiteral("Weight & Balance"));
  }

  // The square screen's Loading tab carries the summary under the list; a loading whose zero
  // fuel CG lies aft of the envelope shows "Zero fuel:" in red there, and the Details tab flags
  // the condition rows and shows the zero fuel limits.
  void squareLoadingTabShowsTheSummary() {
    TestApp t(QSize(240, 240));
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    CSummaryBox* summary = view->summary_box();
    QVERIFY(summary->isVisible());
    QVERIFY(summary->compact());
    // Under the list, inside the view, the whole list still usable above it.
    const QRect list(view->loading_list()->mapTo(view, QPoint()), view->loading_list()->size());
    const QRect box(summary->mapTo(view, QPoint()), summary->size());
    QVERIFY(box.top() >= list.bottom());
    QVERIFY(view->rect().contains(box));
    QVERIFY(view->loading_list()->CountPerPage() >= 3);
    QCOMPARE(ClippedControls(view), QStringList());
    std::vector<std::string> labels;
    for (const SummaryEntry& e : summary->entries()) labels.push_back(e.label);
    QCOMPARE(labels, (std::vector<std::string>{"Ramp:", "Takeoff:", "Landing:"}));
    QVERIFY(!HasPixel(summary, kRed));
    SaveShot(t.app().frame(), "wb_square_summary_within");

    TypeStations(view->loading_list(), kHeavyC172);
    QCOMPARE(view->status_label()->text(), QStringLiteral("Aircraft exceeds max landing weight."));
    const std::vector<SummaryEntry> entries = summary->entries();
    // The C172 has no maximum zero fuel weight, yet a fourth entry appears: it is also shown when
    // the zero fuel CG is outside the envelope, as it is here with 2350 lbs at 49.34, aft of 47.
    QCOMPARE(entries.size(), size_t(4));
    QCOMPARE(entries[1], (SummaryEntry{"Zero fuel:", "2350 lbs", false}));
    QVERIFY(HasPixel(summary, kRed));
    QCOMPARE(ClippedControls(view), QStringList());
    QCOMPARE(t.app().frame()->size(), QSize(240, 240));
    SaveShot(t.app().frame(), "wb_square_summary_zero_fuel");

    QTabBar* tabs = view->tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QVERIFY(!summary->isVisible());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    CGridListCtrl* details = view->details_list();
    QVERIFY(details->isVisible());
    QStringList flagged;
    for (int row = 0; row < details->rowCount(); ++row) {
      if (details->IsRowWarning(row)) flagged << details->ItemText(row, 0);
    }
    // Just the four conditions are flagged and no station row, since each station is within its
    // own maximum in this loading.
    QCOMPARE(flagged, (QStringList{"Zero fuel", "Ramp", "Takeoff", "Landing"}));
    const int zero_fuel = RowOf(details, "Zero fuel");
    // The forward limit depends on the weight: 38.6 at 2350 lbs, against 35.8 at the 2040 lbs of
    // the lighter loading.
    QCOMPARE(details->ItemText(zero_fuel, 3), QStringLiteral("38.6-47.0"));
    QVERIFY(RowOf(details, "Remaining fuel") >= 0);
    QCOMPARE(RowOf(details, "Remaing fuel"), -1);
    // The row may lie below the visible part, and HasPixel sees only what is painted, so it is
    // scrolled into view before the red is looked for.
    details->scrollToItem(details->item(zero_fuel, 0));
    QVERIFY(HasPixel(details->viewport(), kRed));
    SaveShot(t.app().frame(), "wb_square_details_zero_fuel");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QVERIFY(summary->isVisible());
  }

  // The lighter loading: the details list "Zero fuel CG is too far rear.", the zero fuel row
  // shows its limits (35.8 to 47 at 2040 lb) in red, and the summary shows "Zero fuel:" in red.
  void detailsNameAndFlagTheZeroFuelCgOutsideTheEnvelope() {
    TestApp t;
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    TypeStations(view->loading_list(), kLightC172);
    // The status line has space for one failure, here the landing CG. The dialog's label lists the
    // ramp, zero fuel, takeoff and landing failures, one on each line.
    QCOMPARE(view->status_label()->text(), QStringLiteral("Landing CG is too far rear."));
    QCOMPARE(view->summary_box()->entries()[1], (SummaryEntry{"Zero fuel:", "2040 lbs", false}));
    QStringList failures, zero_fuel;
    QColor zero_fuel_colour;
    WhileModal([&] { QTest::mouseClick(view->details_button(), Qt::LeftButton); },
               [&](QWidget* m) {
                 auto* dialog = qobject_cast<CDetailsDialog*>(m);
                 if (!dialog) return PressMessageButton(m, "OK");
                 QApplication::processEvents();
                 failures = dialog->failures()->text().split('\n');
                 QTreeWidget* table = dialog->table();
                 for (int r = 0; r < table->topLevelItemCount(); ++r) {
                   QTreeWidgetItem* item = table->topLevelItem(r);
                   if (item->text(0) != "Zero fuel") continue;
                   for (int c = 0; c < table->columnCount(); ++c) zero_fuel << item->text(c);
                   zero_fuel_colour = item->foreground(0).color();
                 }
                 SaveShot(dialog, "wb_details_zero_fuel");
                 dialog->reject();
               });
    QCOMPARE(failures, (QStringList{"Ramp CG is too far rear.", "Zero fuel CG is too far rear.",
                                    "Takeoff CG is too far rear.", "Landing CG is too far rear."}));
    // 97040 / 2040 = 47.57 is shown with one decimal as 47.6, just aft of 47.0.
    QCOMPARE(zero_fuel, (QStringList{"Zero fuel", "2040", "47.6", "35.8-47.0"}));
    QCOMPARE(zero_fuel_colour, kRed);
  }

  // The graph options are bits in the settings, while "Lateral" is a switch kept in the document,
  // one for the view and one for the details dialog. A type without lateral limits disables the
  // item but does not reset the switch.
  void graphMenuTogglesTheSharedBitsAndTheViewsSwitch() {
    TestApp t(QSize(240, 240));
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    QMenu* menu = t.app().frame()->menuBar()->actions().last()->menu();
    QCOMPARE(menu->title(), QStringLiteral("Graph"));
    QStringList items;
    for (QAction* a : menu->actions()) items << (a->isSeparator() ? "-" : a->text());
    QCOMPARE(items,
             (QStringList{"Lines", "Lateral", "-", "Ramp", "Takeoff", "Zero fuel", "Landing"}));
    auto item = [&](const char* text) {
      for (QAction* a : menu->actions()) {
        if (a->text() == text) return a;
      }
      // The cast gives this return the same type as the one in the loop; the lambda's return type
      // is deduced and both have to agree.
      return static_cast<QAction*>(nullptr);
    };
    // The menu is opened before its items are examined, so that their enabled and checked states
    // belong to the type and options now in use.
    OpenMenu(menu);
    QVERIFY(!item("Lateral")->isEnabled());  // C172: no lateral limits
    QVERIFY(item("Lines")->isChecked());
    ClickMenuItem(menu, item("Lines"));
    // The options start as -1, that is with all bits set. One click on "Lines" clears that single
    // bit and leaves the others alone.
    QCOMPARE(t.app().settings().graph_options, -1 & ~kGraphLines);
    OpenMenu(menu);
    QVERIFY(!item("Lines")->isChecked());

    view->type_combo()->setCurrentIndex(view->type_combo()->findText("R22"));
    view->tabs()->setCurrentIndex(3);
    QVERIFY(view->graph_area()->isVisible());
    OpenMenu(menu);
    QVERIFY(item("Lateral")->isEnabled() && !item("Lateral")->isChecked());
    ClickMenuItem(menu, item("Lateral"));
    QVERIFY(t.app().doc().lateral_switches().view);
    QVERIFY(view->graph_area()->lateral());
    SaveShot(t.app().frame(), "wb_square_graph_lateral");

    // A fixed-wing type shows its CG graph; the switch stays on for the next rotary type.
    view->type_combo()->setCurrentIndex(view->type_combo()->findText("C172"));
    QVERIFY(!view->graph_area()->lateral());
    // The switch is still on while the CG graph is shown, so whether a lateral graph is drawn
    // depends on both the switch and the type.
    QVERIFY(t.app().doc().lateral_switches().view);
    QVERIFY(!t.app().doc().lateral_switches().details);
  }

  void graphButtonOpensTheGraphDialogOnTheLoading() {
    TestApp t;
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    QVERIFY(TypeInCell(view->loading_list(), 0, 1, "170"));
    QString caption;
    bool menu_enabled = false;
    WhileModal([&] { QTest::mouseClick(view->graph_button(), Qt::LeftButton); },
               [&](QWidget* m) {
                 auto* dialog = qobject_cast<CGraphDialog*>(m);
                 if (!dialog) return PressMessageButton(m, "OK");
                 caption = dialog->windowTitle();
                 menu_enabled = dialog->mode() == GraphDialogMode::WeightBalance();
                 // The dialog has to draw the view's present loading with the 170 typed above, not
                 // the type as it is stored in the database.
                 QCOMPARE(dialog->graph_area()->cg_graph()->type()->results,
                          view->type_copy().results);
                 dialog->reject();
               });
    QCOMPARE(caption, QStringLiteral("Graph"));
    QVERIFY(menu_enabled);
  }

  // A tap on the dialog's graph opens a menu with the same options as the menu bar. The two rotary
  // and fixed-wing runs show that "Lateral" and the "Lat" column depend on the type.
  void detailsGraphTapOpensTheOptionMenu() {
    TestApp t;
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    view->type_combo()->setCurrentIndex(view->type_combo()->findText("R22"));
    QVERIFY(TypeInCell(view->loading_list(), 0, 1, "170"));
    QStringList items;
    QStringList columns;
    WhileModal([&] { view->ShowDetails(); },
               [&](QWidget* m) {
                 auto* dialog = qobject_cast<CDetailsDialog*>(m);
                 if (!dialog) return PressMessageButton(m, "OK");
                 for (int c = 0; c < dialog->table()->columnCount(); ++c) {
                   columns << dialog->table()->headerItem()->text(c);
                 }
                 QVERIFY(!dialog->graph_area()->lateral());
                 // The pop-up opens while the dialog is already modal, so it is handled by
                 // PopupItems from inside the callback. "Lateral" is listed without a mark
                 // although it is triggered, because the list is made first.
                 items = PopupItems(
                     [&] { QTest::mouseClick(dialog->graph_area(), Qt::LeftButton); }, "Lateral");
                 QVERIFY(dialog->graph_area()->lateral());
                 SaveShot(dialog, "wb_details_dialog_lateral");
                 dialog->reject();
               });
    QCOMPARE(columns, (QStringList{"Position", "Weight", "ARM", "Lat", "ARM Limit"}));
    QCOMPARE(items,
             (QStringList{"Lateral", "Lines*", "Ramp*", "Takeoff*", "Zero fuel*", "Landing*"}));
    QVERIFY(t.app().doc().lateral_switches().details);
    QVERIFY(!t.app().doc().lateral_switches().view);

    // A fixed-wing type offers no "Lateral" and draws its CG graph.
    view->type_combo()->setCurrentIndex(view->type_combo()->findText("C172"));
    WhileModal([&] { view->ShowDetails(); },
               [&](QWidget* m) {
                 auto* dialog = qobject_cast<CDetailsDialog*>(m);
                 if (!dialog) return PressMessageButton(m, "OK");
                 // The details switch is still on from the R22, but C172 has no lateral limits and
                 // gets the CG graph.
                 QVERIFY(!dialog->graph_area()->lateral());
                 items = PopupItems([&] { dialog->OpenGraphMenu(); }, "Lines");
                 dialog->reject();
               });
    QCOMPARE(items, (QStringList{"Lines*", "Ramp*", "Takeoff*", "Zero fuel*", "Landing*"}));
    // Triggering "Lines" in the dialog has changed the same settings value that the Graph menu of
    // the menu bar uses.
    QCOMPARE(t.app().settings().graph_options, -1 & ~kGraphLines);
  }

  void aircraftButtonOpensTheListOnTheAircraftAndKeepsTheLoading() {
    TestApp t;
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    QVERIFY(TypeInCell(view->loading_list(), 0, 1, "170"));
    AircraftTreeItem selected;
    QString caption;
    const QStringList shown =
        WhileModal([&] { QTest::mouseClick(view->aircraft_button(), Qt::LeftButton); },
                   [&](QWidget* m) {
                     auto* list = qobject_cast<CAircraftListDialog*>(m);
                     if (!list) return PressMessageButton(m, "OK");
                     caption = list->windowTitle();
                     // Taken before the renaming, so its text still holds the old ident, N123A,
                     // while the id stays valid afterwards.
                     selected = list->SelectedItem();
                     // The aircraft is renamed there, as its "Edit" button does.
                     Aircraft renamed = *t.app().doc().aircraft_db().FindAircraft(selected.id);
                     renamed.ident = "N123B";
                     QVERIFY(t.app().doc().ReplaceAircraft(renamed).ok);
                     list->reject();
                   });
    QCOMPARE(shown, QStringList());
    QCOMPARE(caption, QStringLiteral("Aircraft List"));
    QCOMPARE(selected.id, view->aircraft_copy().id);
    QCOMPARE(selected.text, std::string("N123A"));
    QVERIFY(!selected.is_type);
    // The view reads the aircraft again when the list closes and finds it by its id, as the ident
    // is no longer the one it knew.
    QCOMPARE(view->aircraft_copy().ident, std::string("N123B"));
    QCOMPARE(view->aircraft_combo()->currentText(), QStringLiteral("N123B"));
    QCOMPARE(view->loading_list()->ItemText(0, 1), QStringLiteral("170.0"));
    QCOMPARE(view->status_label()->text(), QStringLiteral("Aircraft is within limits."));
  }

  void aircraftButtonAfterDeletionsTakesAnotherAircraftOrNone() {
    TestApp t;
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    QVERIFY(TypeInCell(view->loading_list(), 0, 1, "170"));
    // Deletes aircraft in the list, as its "Delete" button does, then closes it.
    auto delete_in_list = [&](std::vector<std::string> idents) {
      QString caption;
      // The callback is called for each window in turn: first the list, where the aircraft are
      // deleted, then the message boxes that ChooseAircraft shows once the list is closed.
      QStringList shown = WhileModal(
          [&] { view->ChooseAircraft(); },
          [&](QWidget* m) {
            if (auto* list = qobject_cast<CAircraftListDialog*>(m)) {
              for (const std::string& ident : idents) {
                const Aircraft* a = t.app().doc().aircraft_db().FindAircraftByIdent(ident);
                if (a) QVERIFY(t.app().doc().DeleteAircraft(a->id).ok);
              }
              list->reject();
              return;
            }
            caption = m->windowTitle();
            PressMessageButton(m, "OK");
          });
      // The caption of the last message goes to the end of the list, so one comparison checks both
      // the texts and the caption. Without a message the list stays empty.
      if (!shown.isEmpty()) shown << caption;
      return shown;
    };

    // The aircraft is gone and its type has none left: the document's first aircraft.
    QCOMPARE(delete_in_list({"N123A"}),
             (QStringList{"No aircraft defined for selected type.", "Weight & Balance"}));
    QCOMPARE(view->aircraft_copy().ident, std::string("N22R"));
    QCOMPARE(view->type_combo()->currentText(), QStringLiteral("R22"));
    // The weight has moved from the C172 to the R22 because both types have a station of that
    // name.
    QCOMPARE(view->loading_list()->ItemText(0, 1), QStringLiteral("170.0"));  // "Pilot seat"

    // No aircraft at all: both copies are emptied.
    QCOMPARE(delete_in_list({"N22R"}),
             (QStringList{"No aircraft defined for selected type.",
                          "Error, there are no aircraft defined.", "Weight & Balance"}));
    // Compared with freshly made objects, so any field left over from the deleted aircraft or its
    // type would show.
    QCOMPARE(view->aircraft_copy(), Aircraft{});
    QCOMPARE(view->type_copy(), AircraftType{});
    QCOMPARE(view->loading_list()->rowCount(), 0);
    QCOMPARE(view->fuel_list()->rowCount(), 0);
    QVERIFY(view->status_label()->text().isEmpty());
    QVERIFY(view->summary_box()->entries().empty());
    QCOMPARE(view->aircraft_combo()->count(), 0);
    QCOMPARE(AnswerOk([&] { view->ShowDetails(); }), QStringList{"No aircraft selected."});
    QVERIFY(t.app().frame()->close());
    QCOMPARE(ReadFileBytes(QDir(t.data_dir()).filePath("weight.txt")),
             QByteArray("Aircraft=\r\nFuel=Full\r\n"));
  }

  // The tag serves twice: it selects what threeShapes expects and becomes part of the names of the
  // saved pictures.
  void threeShapes_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("tag");
    QTest::newRow("portrait") << QSize(240, 320) << "portrait";
    QTest::newRow("landscape") << QSize(320, 240) << "landscape";
    QTest::newRow("square") << QSize(240, 240) << "square";
  }
  // Checks for each screen shape which controls are there, that none is cut off and that the
  // window keeps its size, first within limits and then with a failing loading. The details and
  // the graph are dialogs in two shapes and tabs in the square one, so the test ends with a
  // separate part for each.
  void threeShapes() {
    QFETCH(QSize, size);
    QFETCH(QString, tag);
    TestApp t(size);
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    const bool square = tag == "square";
    QCOMPARE(t.app().frame()->size(), size);
    QCOMPARE(view->shape(), square               ? ScreenShape::Square
                            : tag == "landscape" ? ScreenShape::Landscape
                                                 : ScreenShape::Portrait);
    QStringList tabs;
    for (int i = 0; i < view->tabs()->count(); ++i) tabs << view->tabs()->tabText(i);
    QCOMPARE(tabs, (square ? QStringList{"Loading", "Fuel", "Details", "Graph"}
                           : QStringList{"Loading", "Fuel"}));
    QCOMPARE(view->keypad_row()->isVisible(), tag == "portrait");
    QVERIFY(view->summary_box()->isVisible());  // on the Loading tab in every shape
    // On the square screen the Details and Graph tabs take the place of these buttons, and there
    // is no aircraft button either.
    QCOMPARE(view->aircraft_button()->isVisible(), !square);
    QCOMPARE(view->details_button()->isVisible(), !square);
    QCOMPARE(view->graph_button()->isVisible(), !square);
    QCOMPARE(ClippedControls(view), QStringList());

    QVERIFY(TypeInCell(view->loading_list(), 0, 1, "170"));
    SaveShot(t.app().frame(), "wb_" + tag + "_within_limits");
    QVERIFY(TypeInCell(view->loading_list(), 4, 1, "500"));
    QVERIFY(HasPixel(view->status_label(), kRed));
    QCOMPARE(ClippedControls(view), QStringList());
    SaveShot(t.app().frame(), "wb_" + tag + "_limits_fail");
    // Column widths: halves of the Loading list, "Tank" takes what "Load" and "Burn" leave;
    // a list with more rows than fit loses a scroll bar's width.
    CGridListCtrl* loading = view->loading_list();
    // The scroll bar is counted from the number of rows, not from whether it is showing. Both
    // columns get w / 2 in whole pixels, so an odd width leaves one pixel unused.
    const int w = loading->ClientWidth() -
                  (loading->CountPerPage() < loading->rowCount() ? loading->ScrollBarWidth() : 0);
    QCOMPARE(loading->columnWidth(0), w / 2);
    QCOMPARE(loading->columnWidth(1), w / 2);
    view->tabs()->setCurrentIndex(1);
    QApplication::processEvents();
    // The tab's contents could ask for more room than the screen has and push the window larger;
    // it must stay at the size it was given.
    QCOMPARE(t.app().frame()->size(), size);
    CGridListCtrl* fuel = view->fuel_list();
    QVERIFY(fuel->CountPerPage() >= 1);
    // "Load" and "Burn" take 40 pixels each, so "Tank" gets the client width less 80.
    QCOMPARE(fuel->columnWidth(0), fuel->ClientWidth() - 80);
    QCOMPARE(fuel->columnWidth(1), 40);
    QCOMPARE(fuel->columnWidth(2), 40);
    QCOMPARE(ClippedControls(view), QStringList());
    SaveShot(t.app().frame(), "wb_" + tag + "_fuel");
    if (!square) {
      // Stays false if something other than the details dialog comes up, so that case fails the
      // check below as well.
      bool fits = false;
      WhileModal([&] { view->ShowDetails(); },
                 [&](QWidget* m) {
                   auto* dialog = qobject_cast<CDetailsDialog*>(m);
                   if (!dialog) return PressMessageButton(m, "OK");
                   QApplication::processEvents();
                   // The dialog fills the screen exactly, and its table and graph each keep more
                   // than 60 pixels of height, so neither is squeezed out by the other.
                   fits = dialog->size() == size && dialog->table()->height() > 60 &&
                          dialog->graph_area()->height() > 60;
                   SaveShot(dialog, "wb_details_dialog_" + tag);
                   dialog->reject();
                 });
      QVERIFY(fits);
      return;
    }

    // Square screens: the details table and the graph in tabs.
    view->tabs()->setCurrentIndex(2);
    QVERIFY(view->details_list()->isVisible() && !view->fuel_list()->isVisible());
    const DetailsTable table = BuildLoadingDetails(view->type_copy(), view->aircraft_copy());
    QCOMPARE(view->details_list()->columnCount(), int(table.columns.size()));
    QCOMPARE(view->details_list()->rowCount(), int(table.rows.size()));
    // Baggage 1 is station 4, and the one row ahead of the stations in the details table moves it
    // to row 5.
    QCOMPARE(view->details_list()->ItemText(5, 0), QStringLiteral("Baggage 1"));
    QCOMPARE(view->details_list()->ItemText(5, 1), QStringLiteral("500"));
    QCOMPARE(t.app().frame()->size(), size);
    SaveShot(t.app().frame(), "wb_square_details");
    view->tabs()->setCurrentIndex(3);
    QVERIFY(view->graph_area()->isVisible() && !view->details_list()->isVisible());
    QCOMPARE(t.app().frame()->size(), size);
    QCOMPARE(ClippedControls(view), QStringList());
    SaveShot(t.app().frame(), "wb_square_graph");
  }

  // Turning the window changes the arrangement of the same view; the pointer stays in use
  // throughout, and the typed weight must not be lost.
  void turningTheWindowKeepsTheLoading() {
    TestApp t;
    CWeightBalanceView* view = StartView(t);
    QVERIFY(view);
    QVERIFY(TypeInCell(view->loading_list(), 0, 1, "170"));
    t.app().frame()->SetOrientation(ID_ORIENTATION_LANDSCAPE_RIGHT);
    QApplication::processEvents();
    QCOMPARE(view->shape(), ScreenShape::Landscape);
    QVERIFY(!view->keypad_row()->isVisible());
    // The cell still shows the text as it was typed. A list filled again from the loading would
    // read "170.0".
    QCOMPARE(view->loading_list()->ItemText(0, 1), QStringLiteral("170"));
    QCOMPARE(ClippedControls(view), QStringList());
    t.app().frame()->SetOrientation(ID_ORIENTATION_PORTRAIT);
    QApplication::processEvents();
    QVERIFY(view->keypad_row()->isVisible());
  }
};

// Provides main() with a QApplication, which widgets need, and runs the slots. The .moc file has
// to be included here because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(WeightBalanceViewTest)
#include "test_weight_balance_view.moc"
