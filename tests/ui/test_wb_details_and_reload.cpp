// The weight and balance details as the pilot reads them in every shape, and the aircraft views
// following the database after Edit > Aircraft...
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "aircraft_dialog_steps.h"
#include "core/base/commands.h"
#include "ui/aircraft/aircraft_list_dialog.h"
#include "ui/aircraft/aircraft_type_dialog.h"
#include "ui/aircraft/details_dialog.h"
#include "ui/aircraft/grid_list_ctrl.h"
#include "ui/aircraft/weight_balance_view.h"
#include "ui/app/main_frame.h"
#include "ui/planning/planning_view.h"
#include "ui_test_support.h"

namespace {

// R22 with 303 lb in the pilot seat and 400 in the left seat and no fuel: 1503 lb, 133 over every
// maximum, and the lateral CG left of the envelope.
const QByteArray kOverloadedR22 =
    "Aircraft=N22R\r\nPilot seat=303.0\r\nLeft seat=400.0\r\nFuel=Custom\r\n"
    "Main fuel=0.0,0.0\r\nAux fuel=0.0,0.0\r\n";

// Must run before the app starts, so that the loading is there to be read. The folder may not
// exist yet at that point, hence mkpath. The file is flushed and closed when f goes out of scope.
void WriteWeightText(TestApp& t, const QByteArray& text) {
  QDir().mkpath(t.data_dir());
  QFile f(QDir(t.data_dir()).filePath("weight.txt"));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(text);
}

// Starts the app directly on the given view, which works only if the setting is in place before
// Start(). Returns null if the start fails or the current view is of another class, so callers
// check the pointer; QVERIFY cannot be used here because it returns without a value.
template <typename View>
View* StartOn(TestApp& t, int view) {
  t.PresetSetting("View", view);
  if (!t.Start()) return nullptr;
  // Lets pending layout and paint events run, so that positions and widths read by the caller are
  // final.
  QApplication::processEvents();
  return qobject_cast<View*>(t.app().frame()->current_view());
}

// Clicks the tab itself instead of calling setCurrentIndex, so a tab that cannot be reached with
// the pointer fails the comparison below.
void ClickTab(QTabWidget* tabs, int index) {
  QTabBar* bar = tabs->findChild<QTabBar*>();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  QCOMPARE(tabs->currentIndex(), index);
}

// Edit > Aircraft..., the type `type_name` edited with `edit`, OK, then the list closed.
void EditTypeThroughTheMenu(TestApp& t, const QString& type_name,
                            const std::function<void(CAircraftTypeDialog&)>& edit) {
  // The handlers below answer three modals in order: the aircraft list, the type editor opened
  // from it, and the list again once the editor has closed.
  QAction* command = t.app().frame()->ActionFor(ID_EDIT_AIRCRAFT);
  QVERIFY(command);
  bool edited = false;
  AnswerModals([&] { command->trigger(); },
               {[&](QWidget* m) {
                  auto* list = qobject_cast<CAircraftListDialog*>(m);
                  QVERIFY(list);
                  // Matches the whole text of column 0, so "C172" does not pick up a type called
                  // "C172M".
                  const auto found = list->tree()->findItems(type_name, Qt::MatchExactly, 0);
                  QVERIFY(!found.isEmpty());
                  const QPoint at = list->tree()->visualItemRect(found.first()).center();
                  // The edit button works on the selected row, so the row is clicked first.
                  QTest::mouseClick(list->tree()->viewport(), Qt::LeftButton, {}, at);
                  PostClick(DialogButton(list, "edit"));
                },
                [&](QWidget* m) {
                  auto* d = qobject_cast<CAircraftTypeDialog*>(m);
                  QVERIFY(d);
                  edit(*d);
                  edited = true;
                  PostClick(DialogButton(d, "okButton"));
                },
                [](QWidget* m) { PostClick(DialogButton(m, "closeButton")); }});
  // Proves that the type dialog was reached. Without it, a broken menu path would show up later as
  // a view that failed to follow the change.
  QVERIFY(edited);
  // Gives the view the chance to handle what the edit queued before the caller reads it.
  QApplication::processEvents();
}

}  // namespace

// The first three tests look at the text and column widths of the details; the last two keep hold
// of a view pointer, edit the type through the menu and expect that view to show the new data.
class WbDetailsAndReloadTest : public QObject {
  Q_OBJECT

 private slots:
  void detailsColumnsAreReadableAndEveryFailingCheckIsNamed_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
  }
  void detailsColumnsAreReadableAndEveryFailingCheckIsNamed() {
    QFETCH(QSize, size);
    TestApp t(size);
    // The text has to be written before StartOn, which starts the app.
    WriteWeightText(t, kOverloadedR22);
    auto* view = StartOn<CWeightBalanceView>(t, ID_VIEW_WEIGHT_BALANCE);
    QVERIFY(view);
    QCOMPARE(view->aircraft_copy().ident, std::string("N22R"));
    // The status line keeps the message of the last failing check.
    QCOMPARE(view->status_label()->text(), QStringLiteral("Landing lateral is too far left."));

    QStringList failures, headings, ramp;
    // readable starts as true because each column is ANDed into it; the headings comparison below
    // fails if the dialog was never examined.
    bool readable = true, fills = false, fits = false;
    WhileModal(
        [&] { QTest::mouseClick(view->details_button(), Qt::LeftButton); },
        [&](QWidget* m) {
          auto* dialog = qobject_cast<CDetailsDialog*>(m);
          if (!dialog) return PressMessageButton(m, "OK");
          QApplication::processEvents();
          QTreeWidget* table = dialog->table();
          fits = dialog->size() == size;
          // The label holds one failure per line, so splitting it keeps their order for the
          // comparison.
          failures = dialog->failures()->text().split('\n');
          int total = 0;
          for (int c = 0; c < table->columnCount(); ++c) {
            headings << table->headerItem()->text(c);
            // A column needs the larger of its heading and its widest cell. The cast is there
            // because QTreeWidget inherits sizeHintForColumn as protected from QTreeView, while
            // QAbstractItemView declares it public; the call is virtual and still reaches the
            // tree's version.
            const int need = std::max(table->header()->sectionSizeHint(c),
                                      static_cast<QAbstractItemView*>(table)->sizeHintForColumn(c));
            readable = readable && table->columnWidth(c) >= need;
            total += table->columnWidth(c);
          }
          // Columns that fit share out the room; wider ones scroll to their end.
          table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
          QApplication::processEvents();
          const int last = table->columnCount() - 1;
          // The first part rules out an empty strip to the right of the columns, the second a last
          // column cut off at the end of the scroll range. For instance, columns of 260 in a
          // viewport of 230 scroll by 30, which puts the last right edge exactly at 230.
          fills = total >= table->viewport()->width() &&
                  table->header()->sectionViewportPosition(last) + table->columnWidth(last) <=
                      table->viewport()->width();
          // The row is found by its label, so the test does not depend on where it stands in the
          // table.
          for (int r = 0; r < table->topLevelItemCount(); ++r) {
            if (table->topLevelItem(r)->text(0) == "Ramp") {
              for (int c = 0; c < table->columnCount(); ++c)
                ramp << table->topLevelItem(r)->text(c);
            }
          }
          SaveShot(dialog, "wb_details_failures_" + QString(QTest::currentDataTag()));
          dialog->reject();
        });
    QVERIFY(fits);
    QCOMPARE(headings, (QStringList{"Position", "Weight", "ARM", "Lat", "ARM Limit"}));
    QVERIFY2(readable, "a column is narrower than its texts");
    QVERIFY(fills);
    QCOMPARE(
        failures,
        (QStringList{"Aircraft exceeds max ramp weight.", "Zero fuel CG is too far rear.",
                     "Aircraft exceeds max takeoff weight.", "Aircraft exceeds max landing weight.",
                     "Ramp lateral is too far left.", "Zero Fuel lateral is too far left.",
                     "Takeoff lateral is too far left.", "Landing lateral is too far left."}));
    // 1503 lb lies above the envelope: no arm limits at that weight.
    QCOMPARE(ramp.value(1), QStringLiteral("1503"));
    // value() returns an empty string for a missing index, so a table without a Ramp row fails
    // here instead of reading past the list.
    QCOMPARE(ramp.value(4), QString::fromUtf8("\u2014"));
  }

  void squareDetailsTabColumnsAreReadable() {
    TestApp t(QSize(240, 240));
    WriteWeightText(t, kOverloadedR22);
    auto* view = StartOn<CWeightBalanceView>(t, ID_VIEW_WEIGHT_BALANCE);
    QVERIFY(view);
    QTabBar* tabs = view->tabs();
    // On a square screen the details are a tab of the view and not a dialog, so this test needs no
    // modal handler.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QApplication::processEvents();
    CGridListCtrl* list = view->details_list();
    QVERIFY(list->isVisible());
    QCOMPARE(list->columnCount(), 5);
    for (int c = 0; c < list->columnCount(); ++c) {
      // The same measure as for the dialog's table, with the cast for the same reason: QTableView
      // also makes sizeHintForColumn protected.
      const int need = std::max(static_cast<QAbstractItemView*>(list)->sizeHintForColumn(c),
                                list->horizontalHeader()->sectionSizeHint(c));
      QVERIFY2(list->columnWidth(c) >= need, qPrintable(QString::number(c)));
    }
    // Wide columns must not push the window beyond the screen size.
    QCOMPARE(t.app().frame()->size(), QSize(240, 240));
    SaveShot(t.app().frame(), "wb_square_details_r22");
  }

  void detailsOfALoadingWithinLimitsListNoFailures() {
    // No weight.txt is written here, so the app starts with its own default loading.
    TestApp t;
    auto* view = StartOn<CWeightBalanceView>(t, ID_VIEW_WEIGHT_BALANCE);
    QVERIFY(view);
    bool hidden = false;
    int limit_width = 0, limit_need = 0;
    WhileModal([&] { QTest::mouseClick(view->details_button(), Qt::LeftButton); },
               [&](QWidget* m) {
                 auto* dialog = qobject_cast<CDetailsDialog*>(m);
                 if (!dialog) return PressMessageButton(m, "OK");
                 QApplication::processEvents();
                 // isVisibleTo asks whether the label would show if the dialog did, so the answer
                 // does not depend on the state of the dialog itself.
                 hidden = !dialog->failures()->isVisibleTo(dialog) &&
                          dialog->failures()->text().isEmpty();
                 QTreeWidget* table = dialog->table();
                 const int last = table->columnCount() - 1;
                 limit_width = table->columnWidth(last);
                 limit_need = table->header()->sectionSizeHint(last);
                 dialog->reject();
               });
    // Checked first because it starts as false: if the handler never ran, the widths would both be
    // 0 and the comparison below would pass.
    QVERIFY(hidden);
    QVERIFY(limit_width >= limit_need);  // "ARM Limit", not "ARM L"
  }

  void weightBalanceViewFollowsATypeEditedThroughTheMenu() {
    TestApp t;
    auto* view = StartOn<CWeightBalanceView>(t, ID_VIEW_WEIGHT_BALANCE);
    QVERIFY(view);
    QCOMPARE(view->type_copy().name, std::string("C172"));
    QCOMPARE(view->status_label()->text(), QStringLiteral("Aircraft is within limits."));
    // Full fuel: 1550 + 50 x 6.01 = 1850.5 lb, above a maximum ramp weight of 1600.
    EditTypeThroughTheMenu(t, "C172", [](CAircraftTypeDialog& d) {
      // The field sits on the weights page, which must be in front before it can be clicked and
      // typed into.
      ClickTab(d.tabs(), kTabWeights);
      ClickAndType(d.max_ramp(), "1600");
    });
    // The frame must still hold the same view object, so the new limit arrived by a refresh and
    // the pointer used below remains valid.
    QCOMPARE(view, qobject_cast<CWeightBalanceView*>(t.app().frame()->current_view()));
    QCOMPARE(view->type_copy().max_ramp_weight, 1600.0);
    // Changing the type must not switch to another aircraft.
    QCOMPARE(view->aircraft_copy().ident, std::string("N123A"));
    QCOMPARE(view->status_label()->text(), QStringLiteral("Aircraft exceeds max ramp weight."));
    QVERIFY(!view->limit_verdict());
    QCOMPARE(t.app().frame()->size(), QSize(240, 320));
  }

  void planningViewFollowsTheTypeListAndFuelBurn() {
    TestApp t;
    auto* view = StartOn<CPlanningView>(t, ID_VIEW_FLIGHT_PLANNING);
    QVERIFY(view);
    ClickAndType(view->route_field(), "KSEA KPDX");
    QTest::mouseClick(view->calc_button(), Qt::LeftButton);
    QCOMPARE(view->leg_row_count(), 2);
    // Column 6 of the first row is the leg's fuel, read back from the text shown.
    const double fuel_before = view->leg_list()->topLevelItem(0)->text(6).toDouble();
    QVERIFY(fuel_before > 0);
    QCOMPARE(view->plan_type().fuel_burn, 9.0);

    EditTypeThroughTheMenu(t, "C172", [](CAircraftTypeDialog& d) {
      // The type is renamed in the same edit that changes its burn, so the view cannot find it
      // again by the old name and must still keep it selected.
      ClickAndType(d.name(), "C172M");
      ClickTab(d.tabs(), kTabPerformance);
      ClickAndType(d.fuel_burn(), "12");
    });
    QStringList types;
    for (int i = 0; i < view->aircraft_list()->count(); ++i)
      types << view->aircraft_list()->itemText(i);
    QCOMPARE(types, (QStringList{"C172M", "R22"}));
    QCOMPARE(view->aircraft_list()->currentText(), QStringLiteral("C172M"));
    // The calculate button is not pressed again: the plan has to take up the new burn, and the leg
    // its new fuel, from the edit alone.
    QCOMPARE(view->plan_type().fuel_burn, 12.0);
    // The same leg time at 12 instead of 9 an hour.
    const double fuel_after = view->leg_list()->topLevelItem(0)->text(6).toDouble();
    // A leg that used 3.0 at 9 an hour must use 4.0 at 12. The product is formed first, in
    // floating point; 12 / 9 by itself would be integer division and give 1. The tolerance allows
    // for the rounding of the displayed texts.
    QVERIFY2(std::abs(fuel_after - fuel_before * 12 / 9) <= 0.1,
             qPrintable(QString::number(fuel_after)));
  }
};

QTEST_MAIN(WbDetailsAndReloadTest)
#include "test_wb_details_and_reload.moc"
