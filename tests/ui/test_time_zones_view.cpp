// The "Time Zones" view and its two dialogs, driven as the user does.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <ctime>

#include "core/base/commands.h"
#include "ui/app/main_frame.h"
#include "ui/base/elided_label.h"
#include "ui/timezones/time_zone_dialog.h"
#include "ui/timezones/time_zones_dialog.h"
#include "ui/timezones/time_zones_view.h"
#include "ui_test_support.h"

namespace {

// Seconds since 1970 for a UTC date and time, independent of TZ. For example, 2 January 1970 at
// 00:01 is 1 * 86400 + 60 = 86460.
int64_t Utc(int y, unsigned m, unsigned d, int hh, int mm) {
  using namespace std::chrono;
  // The type is written std::chrono::day because the variable being declared is also called day
  // and hides the shorter name.
  const sys_days day{year{y} / month{m} / std::chrono::day{d}};
  return day.time_since_epoch().count() * 86400 + hh * 3600 + mm * 60;
}

// The device's time zone for the test process.
void SetDeviceZone(const char* tz) {
  // The variable holds for the whole process, so a zone set by one test would carry over to the
  // next; init() resets it.
  qputenv("TZ", tz);
  // Makes the C library read TZ again, so that local times calculated from here on use the new
  // zone.
  tzset();
}

// The title must match the action's text exactly. Null comes back when no menu has it.
QMenu* BarMenu(CMainFrame* frame, const QString& title) {
  for (QAction* a : frame->menuBar()->actions()) {
    if (a->text() == title) return a->menu();
  }
  return nullptr;
}

// Opens the view through the View menu.
CTimeZonesView* OpenView(TestApp& t) {
  QMenu* view = BarMenu(t.app().frame(), QStringLiteral("View"));
  ClickMenuItem(view, MenuItem(view, QStringLiteral("Time Zones")));
  // Lets events left by the menu click run before the frame is asked for its view.
  QApplication::processEvents();
  // Null if another view is current, which is why callers check the result before using it.
  return qobject_cast<CTimeZonesView*>(t.app().frame()->current_view());
}

// "name time" of each row of the view.
QStringList Rows(const CTimeZonesView* view) {
  QStringList rows;
  // full_text() gives the name before it is shortened to fit, so the comparison does not depend on
  // the row's width. A "+" or "-" at the end belongs to the time label and marks another date than
  // the device's.
  for (const auto& [name, time] : view->rows()) rows << name->full_text() + " " + time->text();
  return rows;
}

// The check mark is put in front of the text so that a single comparison covers order, names and
// marks.
QStringList ListRows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) {
    rows << (list->item(i)->checkState() == Qt::Checked ? "[x] " : "[ ] ") + list->item(i)->text();
  }
  return rows;
}

QString Stored(TestApp& t, int index) {
  return QString::fromStdString(
      t.app().store().GetString(QStringLiteral("TimeZone%1").arg(index).toStdString(), "<none>"));
}

void ClickRow(QListWidget* list, int row) {
  // An item view takes its mouse events on the viewport, and visualItemRect is in the viewport's
  // coordinates. The row has to be scrolled into view for the click to land on it.
  const QRect rect = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// In the "Time Zone" dialog: types the name into the focused field, chooses the zone from the
// drop-down and presses OK; returns the messages shown (each answered with OK).
QStringList FillTimeZone(QWidget* modal, const QString& name, const QString& zone) {
  auto* editor = qobject_cast<CTimeZoneDialog*>(modal);
  if (!editor) {
    // qFail records the failure but does not leave the function, so the return has to follow.
    // QVERIFY cannot stand here because it returns no value.
    QTest::qFail("not the Time Zone dialog", __FILE__, __LINE__);
    return {};
  }
  ClickAndType(editor->name_field(), name);
  // An empty zone leaves the drop-down as it is; callers use this to keep the current zone.
  if (!zone.isEmpty() && !ChooseComboItem(editor->zone_box(), zone)) {
    QTest::qFail("zone not chosen", __FILE__, __LINE__);
  }
  // On a square screen OK is in the dialog's header; in the other shapes it is a button found by
  // its object name.
  QPushButton* ok = editor->shape() == ScreenShape::Square
                        ? editor->header_ok()
                        : editor->findChild<QPushButton*>(QStringLiteral("okButton"));
  // An accepted entry shows no message, so an empty list means success. A refusal adds its text
  // and the dialog stays open for another try.
  return WhileModal([&] { QTest::mouseClick(ok, Qt::LeftButton); },
                    [](QWidget* m) { PressMessageButton(m, "OK"); });
}

// The square shape uses the header's cancel button for closing. Closing this way still stores the
// list, as the stored keys checked after it show.
QPushButton* CloseButton(CTimeZonesDialog* dialog) {
  return dialog->shape() == ScreenShape::Square
             ? dialog->header_cancel()
             : dialog->findChild<QPushButton*>(QStringLiteral("closeButton"));
}

// Sizes and names share one index, so the two arrays must keep the same order and length.
const QSize kShapes[] = {{240, 320}, {320, 240}, {240, 240}};
const char* const kShapeNames[] = {"portrait", "landscape", "square"};

}  // namespace

// Two inputs decide what the view shows: the UTC time, which tests replace through SetUtcClock,
// and the device's zone, taken from TZ. The device's zone does not move the times; it supplies the
// date that the "+" and "-" marks are measured against.
class TimeZonesViewTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls init() before each test function, so a zone left behind by the one before has no
  // effect.
  void init() { SetDeviceZone("UTC"); }

  // 23:30 UTC on New Year's Eve with the device on UTC: Sydney is a day ahead.
  void defaultLocationsWithTheirMarksInEveryShape() {
    for (int s = 0; s < 3; ++s) {
      TestApp t(kShapes[s]);
      QVERIFY(t.Start());
      CTimeZonesView* view = OpenView(t);
      QVERIFY(view);
      QCOMPARE(view->title(), QStringLiteral("Time Zones"));
      // The rows are read straight after this call with no events handled between, so setting the
      // clock has to redraw them at once.
      view->SetUtcClock([] { return Utc(2026, 12, 31, 23, 30); });
      // In December Toronto is 5 and Seattle 8 hours behind UTC, still on the 31st. Sydney has
      // summer time, 11 hours ahead: 23:30 becomes 10:30 on 1 January, hence the "+".
      QCOMPARE(Rows(view),
               (QStringList{"London 23:30", "Toronto 18:30", "Seattle 15:30", "Sydney 10:30+"}));
      for (const auto& [name, time] : view->rows()) {
        QVERIFY(name->isVisible() && time->isVisible());
        QVERIFY(name->font().bold() && name->font().pixelSize() == 20);
        // The name ends left of where the time begins, so the two labels never overlap.
        QVERIFY(name->geometry().right() < time->geometry().left());
        // The corner is in the label's own coordinates and has to be mapped to the view's before
        // it can be compared with the view's rectangle.
        QVERIFY(view->rect().contains(time->mapTo(view, time->rect().bottomRight())));
      }
      SaveShot(t.app().frame(), QStringLiteral("time_zones_marks_%1").arg(kShapeNames[s]));
    }
  }

  // The frame's tick redraws the rows when the UTC minute changes; the marks follow the
  // device's local date across the year end.
  void theTickRedrawsOnANewMinuteAndMarksFollowTheDeviceDate() {
    TestApp t;
    QVERIFY(t.Start());
    CTimeZonesView* view = OpenView(t);
    QVERIFY(view);
    int64_t now = Utc(2027, 1, 1, 0, 30);
    // The clock captures `now` by reference, so changing the variable later moves the view's time
    // without another SetUtcClock call, which would redraw by itself.
    view->SetUtcClock([&now] { return now; });
    // At 00:30 UTC on 1 January it is still 31 December in Toronto and Seattle, so both carry "-".
    QCOMPARE(Rows(view),
             (QStringList{"London 00:30", "Toronto 19:30-", "Seattle 16:30-", "Sydney 11:30"}));
    // Honolulu is 10 hours behind UTC, so the device is at 14:31 on 31 December. London and Sydney
    // are now a day ahead, and Toronto and Seattle share its date and lose their marks.
    SetDeviceZone("Pacific/Honolulu");  // the device's date is still 31 December
    now += 60;
    // The redraw comes from a timer, so the rows are polled for up to five seconds rather than
    // compared once.
    QTRY_COMPARE_WITH_TIMEOUT(
        Rows(view),
        (QStringList{"London 00:31+", "Toronto 19:31", "Seattle 16:31", "Sydney 11:31+"}), 5000);
    // Within the same minute nothing is redrawn.
    SetDeviceZone("UTC");
    // From 00:31:00 to 00:31:20 the minute stays the same. The change of zone is the probe: a
    // redraw would find London on the device's own date and drop its "+".
    now += 20;
    // The wait runs the event loop, so timers can fire and a wrong redraw would have its chance to
    // happen.
    QTest::qWait(1200);
    QCOMPARE(view->rows()[0].second->text(), QStringLiteral("00:31+"));
  }

  void aStoredListReadsToItsFirstMissingKeyAndIsRewrittenWhole() {
    TestApp t;
    // The entry without "=" is skipped and reading goes on. Key 4 is missing, so reading ends
    // there and the "Beyond" entry at key 5 is not reached. A minus sign before the number marks
    // an unchecked location.
    t.PresetSetting("TimeZone0", "Paris=105");
    t.PresetSetting("TimeZone1", "no equals here");
    t.PresetSetting("TimeZone2", "Tokyo=-235");
    t.PresetSetting("TimeZone3", "Kathmandu=193");
    t.PresetSetting("TimeZone5", "Beyond=85");
    QVERIFY(t.Start());
    CTimeZonesView* view = OpenView(t);
    QVERIFY(view);
    view->SetUtcClock([] { return Utc(2026, 7, 15, 12, 0); });
    // Tokyo is unchecked and gets no row. In July Paris is 2 hours ahead of UTC, and Kathmandu is
    // 5:45 ahead all year.
    QCOMPARE(Rows(view), (QStringList{"Paris 14:00", "Kathmandu 17:45"}));
    WhileModal(
        [&] { QTest::mouseDClick(view, Qt::LeftButton, {}, view->rect().center()); },
        [&](QWidget* m) {
          auto* d = qobject_cast<CTimeZonesDialog*>(m);
          QVERIFY(d);
          // The dialog lists unchecked locations too, so Tokyo appears here although the view
          // leaves it out.
          QCOMPARE(ListRows(d->list()), (QStringList{"[x] Paris", "[ ] Tokyo", "[x] Kathmandu"}));
          QTest::mouseClick(CloseButton(d), Qt::LeftButton);
        });
    // Writing closes the gap left by the skipped entry: Tokyo moves from key 2 to 1 and Kathmandu
    // from 3 to 2, which makes the old key 3 surplus.
    QCOMPARE(Stored(t, 0), QStringLiteral("Paris=105"));
    QCOMPARE(Stored(t, 1), QStringLiteral("Tokyo=-235"));
    QCOMPARE(Stored(t, 2), QStringLiteral("Kathmandu=193"));
    QCOMPARE(Stored(t, 3), QStringLiteral("<none>"));  // else Kathmandu would read twice
  }

  // Add through both dialogs, uncheck, edit, remove with the question, close; the view and
  // the stored keys follow.
  void addUncheckEditAndRemoveThroughTheDialogs() {
    TestApp t;
    QVERIFY(t.Start());
    CTimeZonesView* view = OpenView(t);
    QVERIFY(view);
    // In January Sydney is 11 hours ahead, so 12:00 UTC is 23:00 there, still the same date.
    view->SetUtcClock([] { return Utc(2026, 1, 15, 12, 0); });
    QStringList messages;
    QStringList shown;
    // The double-click goes to a label inside the view, not to the bare view, and must open the
    // dialog as well. The pointer is const, while QTest takes a plain QWidget*, hence the cast
    // below.
    const QWidget* first_name = view->rows()[0].first;
    WhileModal(
        [&] {
          QTest::mouseDClick(const_cast<QWidget*>(first_name), Qt::LeftButton, {},
                             first_name->rect().center());
        },
        [&](QWidget* m) {
          auto* d = qobject_cast<CTimeZonesDialog*>(m);
          QVERIFY(d);
          QCOMPARE(d->windowTitle(), QStringLiteral("Time Zones"));
          QCOMPARE(ListRows(d->list()),
                   (QStringList{"[x] London", "[x] Toronto", "[x] Seattle", "[x] Sydney"}));
          // Add: the new location starts on zone 90; a name with "=" is refused.
          WhileModal([&] { QTest::mouseClick(d->add_button(), Qt::LeftButton); },
                     [&](QWidget* e) {
                       auto* editor = qobject_cast<CTimeZoneDialog*>(e);
                       QVERIFY(editor);
                       QCOMPARE(editor->windowTitle(), QStringLiteral("Time Zone"));
                       QCOMPARE(editor->name_field()->text(), QString());
                       // The default zone is also the first item of the drop-down.
                       QCOMPARE(editor->zone_box()->currentText(),
                                QStringLiteral("(GMT) Casablanca, Monrovia"));
                       QCOMPARE(editor->zone_box()->itemText(0),
                                QStringLiteral("(GMT) Casablanca, Monrovia"));
                       // The name is refused, but the zone chosen here stays selected. The second
                       // call passes no zone and so adds the airfield with Kathmandu, as its time
                       // of 17:45 later shows.
                       messages += FillTimeZone(e, "Pokhara=Nepal", "(GMT+05:45) Kathmandu");
                       QVERIFY(editor->isVisible());
                       messages += FillTimeZone(e, "Pokhara Airfield", "");
                     });
          // One message for two presses of OK: the second name was accepted without a word.
          QCOMPARE(messages, QStringList{"A name cannot contain \"=\"."});
          // A new location goes to the end of the list.
          QCOMPARE(ListRows(d->list()).last(), QStringLiteral("[x] Pokhara Airfield"));
          // Uncheck Seattle with the keyboard's space on its row.
          ClickRow(d->list(), 2);
          QTest::keyClick(d->list(), Qt::Key_Space);
          QCOMPARE(d->list()->item(2)->checkState(), Qt::Unchecked);
          // Edit Sydney: a new name, the zone kept.
          ClickRow(d->list(), 3);
          WhileModal([&] { QTest::mouseClick(d->edit_button(), Qt::LeftButton); },
                     [&](QWidget* e) {
                       auto* editor = qobject_cast<CTimeZoneDialog*>(e);
                       QVERIFY(editor);
                       QCOMPARE(editor->name_field()->text(), QStringLiteral("Sydney"));
                       QCOMPARE(editor->zone_box()->currentText(),
                                QStringLiteral("(GMT+10:00) Canberra, Melbourne, Sydney"));
                       // The empty zone keeps Canberra, Melbourne, Sydney, so the edit changes
                       // nothing but the name.
                       FillTimeZone(e, "Sydney NSW", "");
                     });
          // Remove Toronto: Cancel keeps it, OK removes it.
          ClickRow(d->list(), 1);
          QStringList questions =
              WhileModal([&] { QTest::mouseClick(d->remove_button(), Qt::LeftButton); },
                         [](QWidget* q) { PressMessageButton(q, "Cancel"); });
          // The question names the location, and Cancel leaves all five rows: the four defaults
          // and the added one.
          QCOMPARE(questions, QStringList{"Remove Toronto?"});
          QCOMPARE(d->list()->count(), 5);
          // Row 1 is still selected after Cancel, so Remove is pressed again without another click
          // on the row.
          questions = WhileModal([&] { QTest::mouseClick(d->remove_button(), Qt::LeftButton); },
                                 [](QWidget* q) { PressMessageButton(q, "OK"); });
          QCOMPARE(questions, QStringList{"Remove Toronto?"});
          // The rows are copied while the dialog is open, because its list is not available after
          // it has closed.
          shown = ListRows(d->list());
          QTest::mouseClick(CloseButton(d), Qt::LeftButton);
        });
    QCOMPARE(shown,
             (QStringList{"[x] London", "[ ] Seattle", "[x] Sydney NSW", "[x] Pokhara Airfield"}));
    // Seattle is unchecked and has no row, but it keeps its place in the stored list below.
    QCOMPARE(Rows(view),
             (QStringList{"London 12:00", "Sydney NSW 23:00", "Pokhara Airfield 17:45"}));
    QCOMPARE(Stored(t, 0), QStringLiteral("London=90"));
    // The minus sign stores Seattle as unchecked. Key 4 must be absent, because reading goes on
    // until the first missing key.
    QCOMPARE(Stored(t, 1), QStringLiteral("Seattle=-4"));
    QCOMPARE(Stored(t, 2), QStringLiteral("Sydney NSW=255"));
    QCOMPARE(Stored(t, 3), QStringLiteral("Pokhara Airfield=193"));
    QCOMPARE(Stored(t, 4), QStringLiteral("<none>"));

    // The view's menu command opens the same list, as stored.
    QMenu* edit = BarMenu(t.app().frame(), QStringLiteral("Edit"));
    QVERIFY(edit);
    QStringList again;
    WhileModal([&] { ClickMenuItem(edit, MenuItem(edit, QStringLiteral("Time Zones..."))); },
               [&](QWidget* m) {
                 auto* d = qobject_cast<CTimeZonesDialog*>(m);
                 QVERIFY(d);
                 again = ListRows(d->list());
                 QTest::mouseClick(CloseButton(d), Qt::LeftButton);
               });
    // The list read back from the settings has the same order, names and marks as the one that was
    // closed.
    QCOMPARE(again, shown);
  }

  // A name longer than the row has room for is elided, never over the time; a longer stored name
  // opens whole in the name field.
  void longNamesAreElidedAndAStoredOneOpensWhole() {
    TestApp t;
    // The name has 26 characters, more than the 16 that the dialog accepts for a new one. A stored
    // name is not held to that limit and must not be cut.
    t.PresetSetting("TimeZone0", "WWWWWWWWWWWWWWWWWWWW Field=255");
    QVERIFY(t.Start());
    CTimeZonesView* view = OpenView(t);
    QVERIFY(view);
    view->SetUtcClock([] { return Utc(2026, 12, 31, 23, 30); });
    // One stored key gives one row; the four default locations appear only when no list is stored.
    QCOMPARE(view->rows().size(), size_t{1});
    ElidedLabel* name = view->rows()[0].first;
    QLabel* time = view->rows()[0].second;
    // U+2026 is the ellipsis that ends a shortened text.
    QVERIFY(name->text().endsWith(QChar(0x2026)));
    QCOMPARE(time->text(), QStringLiteral("10:30+"));
    QVERIFY(name->geometry().right() < time->geometry().left());
    // The time has to fit inside its label, or a long name would have squeezed it until it was
    // clipped.
    QVERIFY(time->fontMetrics().horizontalAdvance(time->text()) <= time->contentsRect().width());
    WhileModal([&] { QTest::mouseDClick(time, Qt::LeftButton, {}, time->rect().center()); },
               [&](QWidget* m) {
                 auto* d = qobject_cast<CTimeZonesDialog*>(m);
                 QVERIFY(d);
                 ClickRow(d->list(), 0);
                 WhileModal([&] { QTest::mouseClick(d->edit_button(), Qt::LeftButton); },
                            [&](QWidget* e) {
                              auto* editor = qobject_cast<CTimeZoneDialog*>(e);
                              QVERIFY(editor);
                              QCOMPARE(editor->name_field()->text(),
                                       QStringLiteral("WWWWWWWWWWWWWWWWWWWW Field"));
                              // Leaves the editor without pressing OK, so the long name is not put
                              // to the check for new names.
                              editor->reject();
                            });
                 QTest::mouseClick(CloseButton(d), Qt::LeftButton);
               });
  }

  // A name is taken whole or refused with a word (empty, blanks only, more than 16 characters),
  // never cut; rows after the fourth are spaced as the first ones; a name shows whole where its
  // row has room. Every shape.
  void namesWholeOrRefusedAndRowsEvenInEveryShape() {
    for (int s = 0; s < 3; ++s) {
      TestApp t(kShapes[s]);
      QVERIFY(t.Start());
      CTimeZonesView* view = OpenView(t);
      QVERIFY(view);
      view->SetUtcClock([] { return Utc(2026, 7, 15, 12, 0); });
      QStringList said;
      QStringList listed;
      WhileModal(
          [&] { QTest::mouseDClick(view, Qt::LeftButton, {}, view->rect().center()); },
          [&](QWidget* m) {
            auto* d = qobject_cast<CTimeZonesDialog*>(m);
            QVERIFY(d);
            WhileModal(
                [&] { QTest::mouseClick(d->add_button(), Qt::LeftButton); },
                [&](QWidget* e) {
                  auto* editor = qobject_cast<CTimeZoneDialog*>(e);
                  QVERIFY(editor);
                  // Typing nothing and then pressing Delete makes sure that the field is empty
                  // before OK is tried.
                  ClickAndType(editor->name_field(), QString());
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
                  said += FillTimeZone(e, QString(), QString());  // OK on the empty field
                  said += FillTimeZone(e, QStringLiteral("   "), QString());
                  // This name has 17 characters, one too many. The zone chosen with it stays
                  // selected through the refusal and is used when the shortened name is accepted.
                  said += FillTimeZone(e, QStringLiteral("Christchurch Intl"),
                                       QStringLiteral("(GMT+12:00) Auckland, Wellington"));
                  QVERIFY(editor->isVisible());
                  // The refused name is still there in full, so the user can shorten it himself.
                  QCOMPARE(editor->name_field()->text(), QStringLiteral("Christchurch Intl"));
                  // The user takes the last letter away and presses OK again.
                  TapAndType(editor->name_field(), QString());
                  // End puts the cursor behind the last letter, so Backspace removes the "l" and
                  // leaves the 16 characters of "Christchurch Int", the longest length allowed.
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
                  // OK is pressed directly, because FillTimeZone would type over the name that was
                  // just corrected.
                  said += WhileModal(
                      [&] {
                        QTest::mouseClick(
                            editor->shape() == ScreenShape::Square
                                ? editor->header_ok()
                                : editor->findChild<QPushButton*>(QStringLiteral("okButton")),
                            Qt::LeftButton);
                      },
                      [](QWidget* box) { PressMessageButton(box, "OK"); });
                });
            WhileModal([&] { QTest::mouseClick(d->add_button(), Qt::LeftButton); },
                       [&](QWidget* e) {
                         said += FillTimeZone(e, QStringLiteral("Pokhara"),
                                              QStringLiteral("(GMT+05:45) Kathmandu"));
                       });
            listed = ListRows(d->list());
            SaveShot(d, QStringLiteral("time_zones_dialog_six_%1").arg(kShapeNames[s]));
            QTest::mouseClick(CloseButton(d), Qt::LeftButton);
          });
      // Three refusals and nothing more: neither the shortened name nor Pokhara brought up a
      // message.
      QCOMPARE(said, (QStringList{"Enter a name.", "Enter a name.",
                                  "A name can have at most 16 characters."}));
      QCOMPARE(listed, (QStringList{"[x] London", "[x] Toronto", "[x] Seattle", "[x] Sydney",
                                    "[x] Christchurch Int", "[x] Pokhara"}));
      // The new rows get their places from a posted layout request. It is delivered now, or the
      // geometry measured below could still be the old one.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QApplication::processEvents();
      // London stays at 12:00 in July because its zone 90 is plain GMT, while Toronto and Seattle
      // are on summer time, 4 and 7 hours behind. Auckland is 12 hours ahead, which gives 00:00 on
      // the next day and a "+".
      QCOMPARE(Rows(view),
               (QStringList{"London 12:00", "Toronto 08:00", "Seattle 05:00", "Sydney 22:00",
                            "Christchurch Int 00:00+", "Pokhara 17:45"}));
      const auto& rows = view->rows();
      // The distance between the first two rows is the measure for all the others.
      const int step = rows[1].first->geometry().top() - rows[0].first->geometry().top();
      QVERIFY(step > 0);
      for (size_t i = 1; i < rows.size(); ++i) {
        const int gap = rows[i].first->geometry().top() - rows[i - 1].first->geometry().top();
        // One pixel of difference is allowed, as positions are whole pixels and an even division
        // of the height may not be.
        QVERIFY2(std::abs(gap - step) <= 1,
                 qPrintable(QStringLiteral("row %1 is %2 below the one before, not %3")
                                .arg(i)
                                .arg(gap)
                                .arg(step)));
        QCOMPARE(rows[i].first->height(), rows[0].first->height());
      }
      for (const auto& [name, time] : rows) {
        // The room of the row: from the name's left edge to the time's.
        const int room = time->geometry().left() - name->geometry().left() - 6;
        if (name->fontMetrics().horizontalAdvance(name->full_text()) <= room) {
          QCOMPARE(name->text(), name->full_text());
        }
      }
      SaveShot(t.app().frame(), QStringLiteral("time_zones_six_rows_%1").arg(kShapeNames[s]));
    }
  }

  // A nameless location stored by an older version is asked about in words, then removed.
  void aStoredNamelessLocationIsRemovedWithAQuestionInWords() {
    TestApp t;
    // The "=" is there, so this entry is read as a location with an empty name and not skipped
    // like a text without "=".
    t.PresetSetting("TimeZone0", "=90");
    t.PresetSetting("TimeZone1", "Paris=105");
    QVERIFY(t.Start());
    CTimeZonesView* view = OpenView(t);
    QVERIFY(view);
    QStringList questions;
    QStringList left;
    WhileModal([&] { QTest::mouseDClick(view, Qt::LeftButton, {}, view->rect().center()); },
               [&](QWidget* m) {
                 auto* d = qobject_cast<CTimeZonesDialog*>(m);
                 QVERIFY(d);
                 ClickRow(d->list(), 0);
                 questions =
                     WhileModal([&] { QTest::mouseClick(d->remove_button(), Qt::LeftButton); },
                                [](QWidget* q) { PressMessageButton(q, "OK"); });
                 left = ListRows(d->list());
                 QTest::mouseClick(CloseButton(d), Qt::LeftButton);
               });
    // "Remove ?" would tell the user nothing, so a location without a name gets a sentence of its
    // own.
    QCOMPARE(questions, QStringList{"Remove this location?"});
    QCOMPARE(left, QStringList{"[x] Paris"});
    // Paris moves up from key 1 to key 0; a list with key 0 missing would end before its first
    // entry.
    QCOMPARE(Stored(t, 0), QStringLiteral("Paris=105"));
  }

  void dialogsInEveryShape() {
    for (int s = 0; s < 3; ++s) {
      TestApp t(kShapes[s]);
      t.PresetSetting("TimeZone0", "London=90");
      t.PresetSetting("TimeZone1", "Toronto=-35");
      t.PresetSetting("TimeZone2", "Anchorage Intl=3");
      QVERIFY(t.Start());
      CTimeZonesView* view = OpenView(t);
      QVERIFY(view);
      // The double-click lands near the view's corner, away from its middle, and must open the
      // dialog there too.
      WhileModal([&] { QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(5, 5)); },
                 [&](QWidget* m) {
                   auto* d = qobject_cast<CTimeZonesDialog*>(m);
                   QVERIFY(d);
                   QVERIFY(CloseButton(d)->isVisible());
                   // In the square shape this is the header's cancel button, which has to read
                   // "Close" here as in the other shapes.
                   QCOMPARE(CloseButton(d)->text(), QStringLiteral("Close"));
                   SaveShot(d, QStringLiteral("time_zones_dialog_%1").arg(kShapeNames[s]));
                   ClickRow(d->list(), 2);
                   WhileModal([&] { QTest::mouseClick(d->edit_button(), Qt::LeftButton); },
                              [&](QWidget* e) {
                                auto* editor = qobject_cast<CTimeZoneDialog*>(e);
                                QVERIFY(editor);
                                SaveShot(editor,
                                         QStringLiteral("time_zone_dialog_%1").arg(kShapeNames[s]));
                                editor->zone_box()->showPopup();
                                // Gives the drop-down list the chance to be laid out and drawn
                                // before its picture is taken.
                                QApplication::processEvents();
                                // The drop-down list stays on the screen.
                                SaveShot(
                                    editor->zone_box()->view(),
                                    QStringLiteral("time_zone_dialog_list_%1").arg(kShapeNames[s]));
                                // The list is a popup of its own and is closed before the dialog
                                // it belongs to.
                                editor->zone_box()->hidePopup();
                                editor->reject();
                              });
                   QTest::mouseClick(CloseButton(d), Qt::LeftButton);
                 });
    }
  }
};

// Creates the QApplication that the views and dialogs need, then runs the test functions in the
// order they are declared.
QTEST_MAIN(TimeZonesViewTest)
#include "test_time_zones_view.moc"
