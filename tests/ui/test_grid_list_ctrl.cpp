/*
 * Drives a grid list with in-place cell editing through simulated taps, keys, wheel turns and
 * pastes, then checks the stored text, the editor's state and how many change notifications went
 * out. Most tests build a small dialog with a filled list, set column rules, show the window and
 * only then tap, because focus and cell positions depend on a shown, active window. Typed keys go
 * to the list's editor, and a signal spy records what the list reports when an edit ends. Each
 * test builds its own widgets, so only the system clipboard carries over from one to the next.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>

#include "screen_fit.h"
#include "ui/aircraft/cell_edit.h"
#include "ui/aircraft/grid_list_ctrl.h"
#include "ui_test_support.h"

namespace {

// A window holding a loading-style list (read-only "Station", right-aligned "Weight") and
// another field that can take the focus.
struct Host {
  // Rows 0 to 2 take the fixed names and weights, with the weight of row 1 left empty; later rows
  // are named by position, so row 3 becomes "Seat 4" with no weight.
  explicit Host(int rows = 3, QSize size = QSize(240, 320)) {
    window.resize(size);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(2, 2, 2, 2);
    list = new CGridListCtrl(&window);
    other = new QLineEdit(&window);
    layout->addWidget(list);
    layout->addWidget(other);
    list->InsertColumn(0, QStringLiteral("Station"), Qt::AlignLeft, 110);
    list->InsertColumn(1, QStringLiteral("Weight"), Qt::AlignRight, 110);
    list->SetColumnReadOnly(0, true);
    const QStringList names = {QStringLiteral("Pilot"), QStringLiteral("Co-Pilot"),
                               QStringLiteral("Baggage")};
    const QStringList weights = {QStringLiteral("170.0"), QString(), QStringLiteral("40.0")};
    for (int i = 0; i < rows; ++i) {
      list->AddRow({i < 3 ? names[i] : QStringLiteral("Seat %1").arg(i + 1),
                    i < 3 ? weights[i] : QString()});
    }
    // Attached after the rows are filled, so nothing the list might emit while being filled is
    // counted.
    spy = std::make_unique<QSignalSpy>(list, &CGridListCtrl::gridCellChanged);
  }

  // Returns false if the window does not become active in time. Callers wrap it in QVERIFY, which
  // ends the test there instead of letting the later focus checks fail for an unclear reason.
  bool Show() {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
  }

  // The point is in viewport coordinates and follows the current scroll position, so it must be
  // worked out anew after scrolling and used with events sent to the viewport, as Tap does.
  QPoint CellCentre(int row, int column) const {
    return list->visualRect(list->model()->index(row, column)).center();
  }
  void Tap(int row, int column) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(row, column));
  }
  // Sends keys straight to the editor, whichever widget has the focus, so a test that cares about
  // the focus must check it separately. Open a cell first.
  void Type(const QString& keys) { QTest::keyClicks(list->cell_edit(), keys); }
  void Key(Qt::Key key) { QTest::keyClick(list->cell_edit(), key); }

  // The one notification expected so far, as (row, column, text).
  QVariantList OnlyNotification() const {
    // Lets pending events run first, so a late or second notification is counted too. Zero or
    // several give an empty list, which fails the comparison with any expected notification.
    QApplication::processEvents();
    return spy->size() == 1 ? spy->at(0) : QVariantList{};
  }

  // Parent of the list and the field, which it deletes. Being declared first it is destroyed last,
  // so the spy goes before the list it watches.
  QDialog window;
  CGridListCtrl* list;
  QLineEdit* other;
  std::unique_ptr<QSignalSpy> spy;
};

QVariantList Notified(int row, int column, const QString& text) { return {row, column, text}; }

}  // namespace

// Qt Test runs each private slot as a test. Where a slot has a partner ending in _data, the
// partner fills a table and the test runs once per row, reading its values with QFETCH.
class GridListCtrlTest : public QObject {
  Q_OBJECT

 private slots:
  void tapTypeEnterStoresTheTextAndNotifiesOnce() {
    Host h;
    QVERIFY(h.Show());
    // The edit row is 0 before any edit, so 0 alone does not mean that row 0 is being edited;
    // IsEditing tells that.
    QCOMPARE(h.list->current_edit_row(), 0);
    h.Tap(2, 1);
    QVERIFY(h.list->IsEditing());
    QCOMPARE(h.list->cell_edit()->text(), QStringLiteral("40.0"));
    // The whole text is selected on opening, so typing replaces it: "185" gives "185" and not
    // "40.0185".
    QCOMPARE(h.list->cell_edit()->selectedText(), QStringLiteral("40.0"));
    QVERIFY(h.list->cell_edit()->hasFocus());
    QCOMPARE(h.list->current_edit_row(), 2);
    QCOMPARE(h.list->currentRow(), 2);
    h.Type(QStringLiteral("185"));
    // Typing alone reports nothing; the owner hears of the edit only when it ends.
    QCOMPARE(h.spy->size(), 0);
    h.Key(Qt::Key_Return);
    QCOMPARE(h.OnlyNotification(), Notified(2, 1, QStringLiteral("185")));
    QCOMPARE(h.list->ItemText(2, 1), QStringLiteral("185"));
    QVERIFY(!h.list->IsEditing());
    QVERIFY(h.list->hasFocus());
    QVERIFY(!h.list->cell_edit()->isVisible());
  }

  // A cancelled edit is reported as well, with the old text "170.0", so a listener must not take a
  // notification as proof that the text changed.
  void escapeKeepsTheOldTextAndStillNotifiesOnce() {
    Host h;
    QVERIFY(h.Show());
    h.Tap(0, 1);
    h.Type(QStringLiteral("999"));
    h.Key(Qt::Key_Escape);
    QCOMPARE(h.OnlyNotification(), Notified(0, 1, QStringLiteral("170.0")));
    QCOMPARE(h.list->ItemText(0, 1), QStringLiteral("170.0"));
    QVERIFY(!h.list->IsEditing());
    QVERIFY(h.window.isVisible());            // Escape did not reach the dialog
    QTest::keyClick(h.list, Qt::Key_Escape);  // without an editor it does
    QVERIFY(!h.window.isVisible());
    QCOMPARE(h.spy->size(), 1);
  }

  // The short strings select a branch in the test below and must match it exactly. A misspelt one
  // would do nothing, leave the edit open and fail for want of a notification.
  void everyWayOfLeavingCommitsExactlyOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("focus to another field") << "field";
    QTest::newRow("another window becomes active") << "window";
    QTest::newRow("scroll bar moves") << "scrollbar";
    QTest::newRow("wheel over the list") << "wheel";
    QTest::newRow("tap on a read-only cell") << "readonly";
    QTest::newRow("tap on another row") << "row";
    QTest::newRow("owner asks for another cell") << "editcell";
    QTest::newRow("rows deleted") << "delete";
  }
  void everyWayOfLeavingCommitsExactlyOnce() {
    QFETCH(QString, how);
    // Thirty rows overflow the view, which the scroll bar and wheel cases need: with three rows
    // there would be nothing to scroll.
    Host h(30);
    QVERIFY(h.Show());
    h.Tap(0, 1);
    h.Type(QStringLiteral("99"));
    // Stays -1 unless a notification arrives. The lambda runs during the emission, so it records
    // how many rows the list had at that very moment.
    int rows_when_notified = -1;
    connect(h.list, &CGridListCtrl::gridCellChanged, h.list,
            [&] { rows_when_notified = h.list->rowCount(); });
    // Declared outside the branch so that the second window stays open until the final checks;
    // inside it, the window would be destroyed at once and the focus could return early.
    QWidget popup;
    if (how == "field") {
      QTest::mouseClick(h.other, Qt::LeftButton);
      QVERIFY(h.other->hasFocus());
    } else if (how == "window") {
      popup.resize(100, 100);
      popup.show();
      popup.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&popup));
    } else if (how == "scrollbar") {
      h.list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    } else if (how == "wheel") {
      // An angle of -120 is one wheel notch downwards, so the scroll bar's value must rise above
      // 0.
      const QPoint at = h.CellCentre(4, 1);
      QWheelEvent wheel(at, h.list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(h.list->viewport(), &wheel);
      QVERIFY(h.list->verticalScrollBar()->value() > 0);
    } else if (how == "readonly") {
      h.Tap(1, 0);
      QCOMPARE(h.list->currentRow(), 1);
      QVERIFY(!h.list->IsEditing());
    } else if (how == "row") {
      // Editing is still on afterwards, but for row 2. The single notification must nevertheless
      // name row 0, where "99" was typed, and opening the second cell must add none.
      h.Tap(2, 1);
      QVERIFY(h.list->IsEditing());
      QCOMPARE(h.list->cell_edit()->row(), 2);
    } else if (how == "editcell") {
      h.list->EditCell(3, 1);
      QVERIFY(h.list->IsEditing());
      QCOMPARE(h.list->cell_edit()->row(), 3);
    } else if (how == "delete") {
      // The edit has to be committed before the rows go, or the listener would be told of a row it
      // can no longer read.
      h.list->DeleteAllRows();
      QCOMPARE(rows_when_notified, 30);  // the owner can still read the row
    }
    QCOMPARE(h.OnlyNotification(), Notified(0, 1, QStringLiteral("99")));
    // After the deletion there is no row 0 left to compare.
    if (how != "delete") QCOMPARE(h.list->ItemText(0, 1), QStringLiteral("99"));
    if (how != "row" && how != "editcell") QVERIFY(!h.list->IsEditing());
  }

  // A tap and EditCell both move the current row on a read-only column without opening an editor,
  // and a double click opens none either.
  void readOnlyColumnsNeverOpenTheEditor() {
    Host h;
    QVERIFY(h.Show());
    h.Tap(1, 0);
    QCOMPARE(h.list->currentRow(), 1);
    QVERIFY(!h.list->IsEditing());
    h.list->EditCell(2, 0);
    QCOMPARE(h.list->currentRow(), 2);
    QVERIFY(!h.list->IsEditing());
    QTest::mouseDClick(h.list->viewport(), Qt::LeftButton, {}, h.CellCentre(2, 0));
    QVERIFY(!h.list->IsEditing());
    // The current row is 2 by now, yet the edit row keeps its starting value: selecting a row does
    // not touch it.
    QCOMPARE(h.list->current_edit_row(), 0);
    // A column made read-only while edited closes its edit.
    h.Tap(0, 1);
    // Closing the edit this way counts as leaving the cell and gives the one notification expected
    // below; the tap that follows adds none.
    h.list->SetColumnReadOnly(1, true);
    QVERIFY(!h.list->IsEditing());
    h.Tap(0, 1);
    QVERIFY(!h.list->IsEditing());
    QCOMPARE(h.spy->size(), 1);
  }

  void listWithoutCellEditingOnlySelects() {
    Host h;
    h.list->SetCellEditing(false);
    QVERIFY(h.Show());
    h.Tap(2, 1);
    // With editing switched off the call still moves the current row, from 2 to 0.
    h.list->EditCell(0, 1);
    QCOMPARE(h.list->currentRow(), 0);
    QVERIFY(!h.list->IsEditing());
    QCOMPARE(h.spy->size(), 0);
  }

  void tapBelowTheLastRowChangesNothing() {
    Host h;
    QVERIFY(h.Show());
    h.Tap(1, 0);
    QCOMPARE(h.list->currentRow(), 1);
    const QPoint below(20, h.list->viewport()->height() - 4);
    // Confirms that the point really is below the rows; otherwise the tap would test an ordinary
    // cell.
    QCOMPARE(h.list->rowAt(below.y()), -1);
    QTest::mouseClick(h.list->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(h.list->currentRow(), 1);
    // Current row and selection are separate in Qt's item views, so both are checked: one could
    // survive the tap while the other is lost.
    QCOMPARE(h.list->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(h.list->selectionModel()->selectedRows().first().row(), 1);
    QVERIFY(!h.list->IsEditing());
    QCOMPARE(h.spy->size(), 0);
  }

  void typedCharactersKeepToThePermittedSetAndLimit_data() {
    QTest::addColumn<QString>("list_chars");
    QTest::addColumn<QString>("column_chars");
    QTest::addColumn<int>("max_length");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("stored");
    const QString digits = QStringLiteral("0123456789.-");
    QTest::newRow("any character") << ""
                                   << "" << 0 << ""
                                   << "12a b"
                                   << "12a b";
    // Refused characters are dropped one by one and the rest go in: "1x2.5kg" loses x, k and g and
    // leaves "12.5". The empty column set falls back to the list's set, and a maximum length of 0
    // means no limit.
    QTest::newRow("letters refused") << digits << "" << 0 << ""
                                     << "1x2.5kg"
                                     << "12.5";
    QTest::newRow("column set wins") << ""
                                     << "0123456789" << 0 << ""
                                     << "-1.5"
                                     << "15";
    QTest::newRow("length limit") << digits << "" << 6 << ""
                                  << "1234567890"
                                  << "123456";
    // Backspace is not in the permitted set but must still work: "12", one character removed, then
    // "3" gives "13".
    QTest::newRow("backspace passes") << digits << "" << 0 << ""
                                      << "12\b3"
                                      << "13";
    // The limit of 6 applies to typing only. QLineEdit's own maximum length cuts longer text,
    // which would lose "789" merely by opening and closing the cell.
    QTest::newRow("long text kept") << ""
                                    << "" << 6 << "123456789"
                                    << ""
                                    << "123456789";
  }
  void typedCharactersKeepToThePermittedSetAndLimit() {
    QFETCH(QString, list_chars);
    QFETCH(QString, column_chars);
    QFETCH(int, max_length);
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, stored);
    Host h;
    h.list->SetPermittedChars(list_chars);
    h.list->SetColumnPermittedChars(1, column_chars);
    h.list->SetColumnMaxLength(1, max_length);
    // The spy is already counting, so the single notification expected at the end also shows that
    // a write by the owner sends none.
    h.list->SetItemText(1, 1, start);
    QVERIFY(h.Show());
    h.Tap(1, 1);
    // Keys go one at a time so that '\b' in the table can be sent as a real Backspace press.
    for (QChar c : keys) {
      if (c == u'\b')
        h.Key(Qt::Key_Backspace);
      else
        QTest::keyClicks(h.list->cell_edit(), QString(c));
    }
    h.Key(Qt::Key_Enter);
    QCOMPARE(h.OnlyNotification(), Notified(1, 1, stored));
  }

  void pasteKeepsToTheRules_data() {
    QTest::addColumn<QString>("permitted");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("from_menu");
    // Unlike typing, a paste is taken whole or not at all: "3.5 kg" leaves the empty cell empty
    // instead of giving "3.5". Only the first line counts, and it is cut off before the check, so
    // the line break in "3.5\r\n" does not cause a refusal.
    const QString digits = QStringLiteral("0123456789.-");
    QTest::newRow("any character, first line only") << ""
                                                    << "Pilot\nCo-Pilot"
                                                    << "Pilot" << false;
    QTest::newRow("all permitted") << digits << "3.5"
                                   << "3.5" << false;
    QTest::newRow("trailing line break") << digits << "3.5\r\n"
                                         << "3.5" << false;
    QTest::newRow("one character refused") << digits << "3.5 kg"
                                           << "" << false;
    QTest::newRow("pop-up menu, permitted") << digits << "3.5"
                                            << "3.5" << true;
    QTest::newRow("pop-up menu, refused") << digits << "3.5 kg"
                                          << "" << true;
  }
  void pasteKeepsToTheRules() {
    QFETCH(QString, permitted);
    QFETCH(QString, clipboard);
    QFETCH(QString, stored);
    QFETCH(bool, from_menu);
    Host h;
    h.list->SetPermittedChars(permitted);
    QVERIFY(h.Show());
    QApplication::clipboard()->setText(clipboard);
    h.Tap(1, 1);
    CCellEdit* edit = h.list->cell_edit();
    if (from_menu) {
      // The menu is looked up as soon as sendEvent returns, so this works only while the editor
      // opens its menu without waiting for it to close.
      QContextMenuEvent open(QContextMenuEvent::Mouse, edit->rect().center(),
                             edit->mapToGlobal(edit->rect().center()));
      QApplication::sendEvent(edit, &open);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu);
      QAction* paste = nullptr;
      for (QAction* action : menu->actions()) {
        // Found by object name, which does not depend on the wording or language of the menu.
        if (action->objectName() == QLatin1String("edit-paste")) paste = action;
      }
      QVERIFY(paste);
      paste->trigger();
      // Triggering the action from code does not close the menu as a tap on it would.
      menu->close();
      QVERIFY(h.list->IsEditing());  // the menu took the focus only for a moment
      edit->setFocus();
    } else {
      QTest::keySequence(edit, QKeySequence::Paste);
    }
    h.Key(Qt::Key_Return);
    QCOMPARE(h.OnlyNotification(), Notified(1, 1, stored));
  }

  void partlyHiddenCellScrollsJustEnoughToShowIt() {
    Host h;
    h.list->InsertColumn(2, QStringLiteral("Max"), Qt::AlignRight, 200);
    QVERIFY(h.Show());
    const int right = h.list->viewport()->width();
    const int x = h.list->columnViewportPosition(2);
    // Makes sure the column starts inside the view and ends outside it, the case under test.
    QVERIFY(x < right && x + 200 > right);
    h.Tap(0, 2);
    // Scrolls by the hidden part only. With x at 220 and a view 230 wide that is 220 + 200 - 230 =
    // 190, which puts the cell at 30 to 230, flush with the right edge.
    QCOMPARE(h.list->horizontalScrollBar()->value(), x + 200 - right);
    QCOMPARE(h.list->cell_edit()->geometry(),
             QRect(right - 200, h.list->rowViewportPosition(0), 200, h.list->rowHeight(0)));
    QVERIFY(h.list->columnViewportPosition(1) < 0);
    // A cell that starts left of the view brings its left end to the left edge.
    h.list->EditCell(0, 1);
    QCOMPARE(h.list->columnViewportPosition(1), 0);
    QCOMPARE(h.list->cell_edit()->geometry().left(), 0);
    // Only leaving the first cell is reported. A moved scroll bar normally ends an edit, but the
    // scrolling done to open a cell must not end the edit it is opening.
    QCOMPARE(h.spy->size(), 1);
  }

  void ownerChangesUnderAnOpenEditor() {
    Host h;
    QVERIFY(h.Show());
    h.list->EditCell(2, 1);
    QVERIFY(h.list->IsEditing());
    QCOMPARE(h.list->current_edit_row(), 2);
    // The owner writes the edited cell (the keypad does): the editor shows the new text.
    h.list->SetItemText(2, 1, QStringLiteral("55"));
    QCOMPARE(h.list->cell_edit()->text(), QStringLiteral("55"));
    h.list->EditCell(2, 1);  // same cell: stays open
    QVERIFY(h.list->IsEditing());
    // Escape goes back to "55", not to the "40.0" the cell held when the editor opened: the
    // owner's write replaces the text to return to.
    h.Key(Qt::Key_Escape);
    QCOMPARE(h.OnlyNotification(), Notified(2, 1, QStringLiteral("55")));
    // Rows removed behind the list's back close the editor without a notification.
    h.Tap(1, 1);
    // The row removed is not the edited one. Row 1 becomes row 0, so an editor left open would
    // stand for the wrong row.
    h.list->removeRow(0);
    QVERIFY(!h.list->IsEditing());
    QCOMPARE(h.spy->size(), 1);
  }

  void columnsAndMeasures() {
    Host h;
    QVERIFY(h.Show());
    QCOMPARE(h.list->ColumnAlignment(1), Qt::AlignRight);
    QVERIFY(h.list->IsColumnReadOnly(0));
    QVERIFY(!h.list->IsColumnReadOnly(1));
    // Column properties move with their column.
    h.list->InsertColumn(0, QStringLiteral("#"), Qt::AlignRight, 20);
    QVERIFY(h.list->IsColumnReadOnly(1));
    QVERIFY(!h.list->IsColumnReadOnly(0));
    h.list->DeleteColumn(0);
    QVERIFY(h.list->IsColumnReadOnly(0));
    QCOMPARE(h.list->ItemText(0, 0), QStringLiteral("Pilot"));
    QCOMPARE(h.list->ClientWidth(), h.list->viewport()->width());  // no scroll bar yet
    // Counts the rows that would fit in the view, not the three present; the width calculation in
    // the next test relies on this to foresee a scroll bar.
    QVERIFY(h.list->CountPerPage() > 3);
    QVERIFY(h.list->rowHeight(0) <= h.list->fontMetrics().height() + 6);
  }

  void looksTidyOnEveryScreen_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }
  void looksTidyOnEveryScreen() {
    QFETCH(QSize, size);
    QWidget window;
    window.resize(size);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* loading = new CGridListCtrl(&window);
    auto* fuel = new CGridListCtrl(&window);
    layout->addWidget(loading, 3);
    layout->addWidget(fuel, 2);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Widths as an owner sets them: the client width, less a scroll bar when rows overflow.
    auto fit = [](CGridListCtrl* list) {
      const bool overflow = list->CountPerPage() < list->rowCount();
      return list->ClientWidth() - (overflow ? list->ScrollBarWidth() : 0);
    };
    loading->InsertColumn(0, QStringLiteral("Station"));
    loading->InsertColumn(1, QStringLiteral("Weight"), Qt::AlignRight);
    loading->SetColumnReadOnly(0, true);
    const char* stations[] = {"Pilot",       "Co-Pilot",  "Row 2 left",
                              "Row 2 right", "Baggage 1", "Baggage 2 (aft of the rear bulkhead)",
                              "Cargo pod"};
    const char* weights[] = {"170.0", "155.5", "", "80.0", "", "20.0", ""};
    for (int i = 0; i < 7; ++i) loading->AddRow({stations[i], weights[i]});
    // Halving rounds down, so the two columns together never exceed the width: 219 gives 109
    // twice, 218 in all.
    loading->setColumnWidth(0, fit(loading) / 2);
    loading->setColumnWidth(1, fit(loading) / 2);
    fuel->InsertColumn(0, QStringLiteral("Tank"));
    fuel->InsertColumn(1, QStringLiteral("Load"), Qt::AlignRight, 40);
    fuel->InsertColumn(2, QStringLiteral("Burn"), Qt::AlignRight, 40);
    fuel->SetColumnReadOnly(0, true);
    fuel->SetColumnReadOnly(1, true);
    fuel->AddRow({"Main", "24.0", "10.0"});
    fuel->AddRow({"Aux", "0.0", ""});
    // The 80 is the two fixed columns of 40; the first column takes what is left.
    fuel->setColumnWidth(0, fit(fuel) - 80);
    // Lets the new widths reach the scroll bars before their range is read.
    QApplication::processEvents();
    QCOMPARE(loading->horizontalScrollBar()->maximum(), 0);  // the columns fit
    fuel->selectRow(1);
    QTest::mouseClick(loading->viewport(), Qt::LeftButton, {},
                      loading->visualRect(loading->model()->index(1, 1)).center());
    QVERIFY(loading->IsEditing());
    QTest::keyClicks(loading->cell_edit(), QStringLiteral("162.5"));
    // The row's tag keeps the pictures of the three shapes apart, as in
    // "grid_list_portrait_editing".
    const QString name = QStringLiteral("grid_list_") + QTest::currentDataTag();
    SaveShot(&window, name + QStringLiteral("_editing"));
    QTest::keyClick(loading->cell_edit(), Qt::Key_Return);
    SaveShot(&window, name);
    QCOMPARE(loading->ItemText(1, 1), QStringLiteral("162.5"));
    CheckScreenFit(&window, size);  // the host window stands for the screen
  }
};

// Supplies main() with a QApplication. The .moc file is included below because the Q_OBJECT class
// is defined in a source file, not a header.
QTEST_MAIN(GridListCtrlTest)
#include "test_grid_list_ctrl.moc"
