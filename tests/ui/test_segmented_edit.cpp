/*
 * Tests line edits whose text is a row of fixed number segments, for latitudes, longitudes and
 * clock times: typing, stepping, tapping and the on-screen keypad must change the current segment
 * and keep the layout. Some tests use a field standing alone; the others use a keypad dialog built
 * here, in which the fields share the focus and the keypad. Expected values are written as text
 * such as 43:40.62 or as seconds such as 43 * 3600 + 40 * 60 + 37. Where keys or taps are sent,
 * the test first waits for the window to be active.
 */
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/app/main_frame.h"
#include "ui/base/keypad_dialog.h"
#include "ui/navdata/clock_edit.h"
#include "ui/navdata/coordinate_edit.h"
#include "ui/navdata/spin_button.h"
#include "ui_test_support.h"

// A keypad dialog with a latitude, a longitude (with spin buttons) and a clock time.
class FieldsDialog : public CKeypadDialog {
 public:
  FieldsDialog(CNimbrelApp& app, QWidget* parent)
      : CKeypadDialog(app, app.store(), "Fields", parent) {
    // The fields are made before InitDialog(), the last call here, because CreateFieldsLayout()
    // places them by these pointers. The dialog is their Qt parent and deletes them.
    latitude = new CoordinateEdit(this);
    longitude = new CoordinateEdit(this);
    longitude->SetLongitude();
    // The spin button is tied to the longitude, so it steps that field even when another one has
    // the focus.
    spin = new CSpinButton(longitude, this);
    clock = new ClockEdit(this);
    other = new QLineEdit(this);
    // The casts give the braced list one element type, without which the loop would not compile.
    for (QLineEdit* f : {static_cast<QLineEdit*>(latitude), static_cast<QLineEdit*>(longitude),
                         static_cast<QLineEdit*>(clock), other}) {
      AddNumericField(f);
    }
    SetButtons(kOk | kCancel);
    InitDialog();
  }
  CoordinateEdit* latitude;
  CoordinateEdit* longitude;
  CSpinButton* spin;
  ClockEdit* clock;
  QLineEdit* other;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape) override {
    auto* layout = new QVBoxLayout;
    auto* row = new QHBoxLayout;
    row->addWidget(longitude);
    row->addWidget(spin);
    row->addStretch();
    layout->addWidget(latitude);
    layout->addLayout(row);
    layout->addWidget(clock);
    layout->addWidget(other);
    return layout;
  }
};

class SegmentedEditTest : public QObject {
  Q_OBJECT

  // The selected characters as (start, end).
  static QPair<int, int> Selection(const QLineEdit* f) {
    // The end is one past the last character: the minutes selected in "05:00.00" give (3, 5). With
    // nothing selected the result is (-1, -1).
    return {f->selectionStart(), f->selectionStart() + static_cast<int>(f->selectedText().size())};
  }

  // A point on the right half of character `p` of the field's text (nearer the gap after it).
  static QPoint PointAtChar(QLineEdit* f, int p) {
    const int y = f->height() / 2;
    // cursorPositionAt gives the gap nearest to a point, so the first x that yields p + 1 lies
    // just right of the middle of character p. If no x does, the right edge is returned.
    for (int x = 0; x < f->width(); ++x) {
      if (f->cursorPositionAt(QPoint(x, y)) == p + 1) return {x, y};
    }
    return {f->width() - 1, y};
  }

  static void Keys(QWidget* w, const QList<Qt::Key>& keys) {
    for (Qt::Key k : keys) QTest::keyClick(w, k);
  }

 private slots:
  void fieldsStartEmptyInTheirLayouts() {
    CoordinateEdit latitude;
    CoordinateEdit longitude;
    longitude.SetLongitude();
    ClockEdit clock;
    QCOMPARE(latitude.text(), QStringLiteral("00:00.00"));
    QCOMPARE(longitude.text(), QStringLiteral("000:00.00"));
    QCOMPARE(clock.text(), QStringLiteral("00:00"));
    // Seconds mode changes the second separator from a point to a colon; the last two digits then
    // count whole seconds, not hundredths of a minute.
    latitude.SetSecondsMode(true);
    longitude.SetSecondsMode(true);
    QCOMPARE(latitude.text(), QStringLiteral("00:00:00"));
    QCOMPARE(longitude.text(), QStringLiteral("000:00:00"));
    // Wide enough for the whole text.
    QVERIFY(longitude.sizeHint().width() >
            longitude.fontMetrics().horizontalAdvance(QStringLiteral("000:00:00")));
  }

  void typedDigitsFillSegmentsAndMoveOn() {
    TestApp t;
    QVERIFY(t.Start());
    FieldsDialog d(t.app(), t.app().frame());
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.latitude->setFocus();
    QTest::keyClicks(d.latitude, "95");  // 95 exceeds 89: the degrees restart with 5
    QCOMPARE(d.latitude->text(), QStringLiteral("05:00.00"));
    QCOMPARE(d.latitude->current_segment(), 1);
    QCOMPARE(Selection(d.latitude), qMakePair(3, 5));
    d.latitude->SetSeconds(0);
    QTest::keyClick(d.latitude, Qt::Key_Left);  // back to the degrees
    QCOMPARE(d.latitude->current_segment(), 0);
    // The digits that count are 43, 40 and 27, two per segment: a full segment passes the typing
    // on to the next.
    QTest::keyClicks(d.latitude, "43a4x0:2.7");  // letters and separators are refused
    QCOMPARE(d.latitude->text(), QStringLiteral("43:40.27"));
    QTest::keyClicks(d.latitude, "62");  // the third segment stays current
    QCOMPARE(d.latitude->text(), QStringLiteral("43:40.62"));
    QCOMPARE(d.latitude->current_segment(), 2);
    QCOMPARE(d.latitude->GetSeconds(), 43 * 3600 + 40 * 60 + 37);

    d.longitude->setFocus();
    // Seven digits without separators split as 122, 15 and 25, since a longitude has three digits
    // of degrees.
    QTest::keyClicks(d.longitude, "1221525");
    QCOMPARE(d.longitude->text(), QStringLiteral("122:15.25"));
    QTest::keyClick(d.longitude, Qt::Key_V, Qt::ControlModifier);  // no paste
    QCOMPARE(d.longitude->text(), QStringLiteral("122:15.25"));

    d.clock->setFocus();
    QTest::keyClicks(d.clock, "2359");
    QCOMPARE(d.clock->text(), QStringLiteral("23:59"));
    QCOMPARE(d.clock->GetTime(), (ClockEditModel::Time{23, 59}));
    QTest::keyClicks(d.clock, "7");  // the minutes stay current and start again
    QCOMPARE(d.clock->text(), QStringLiteral("23:07"));
  }

  void keysMoveStepAndClearTheCurrentSegment() {
    // One row: the segment made current first, the keys pressed, and the text and segment expected
    // afterwards. The field starts as "43:59.62" in each.
    struct Case {
      const char* name;
      int start_segment;
      QList<Qt::Key> keys;
      const char* text;
      int segment;
    };
    // Steps wrap inside their own segment and carry nothing: Up on 59 minutes gives 43:00, not
    // 44:00. Space and Left also wrap when they pass the last or the first segment.
    const Case cases[] = {
        {"space moves on and wraps",
         0,
         {Qt::Key_Space, Qt::Key_Space, Qt::Key_Space},
         "43:59.62",
         0},
        {"right moves on", 1, {Qt::Key_Right}, "43:59.62", 2},
        {"left wraps to the last", 0, {Qt::Key_Left}, "43:59.62", 2},
        {"up wraps minutes 59 to 0", 1, {Qt::Key_Up}, "43:00.62", 1},
        {"down steps minutes", 1, {Qt::Key_Down}, "43:58.62", 1},
        {"backspace clears", 0, {Qt::Key_Backspace}, "00:59.62", 0},
        {"delete clears", 2, {Qt::Key_Delete}, "43:59.00", 2},
        {"other keys keep all", 1, {Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp}, "43:59.62", 1},
    };
    CoordinateEdit f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.setFocus();
    for (const Case& c : cases) {
      f.SetSeconds(43 * 3600 + 59 * 60 + 37);
      QTest::keyClick(&f, Qt::Key_Left);
      while (f.current_segment() != c.start_segment) QTest::keyClick(&f, Qt::Key_Right);
      Keys(&f, c.keys);
      QVERIFY2(f.text() == QString::fromUtf8(c.text), c.name);
      QVERIFY2(f.current_segment() == c.segment, c.name);
    }
    f.SetSeconds(0);
    while (f.current_segment() != 0) QTest::keyClick(&f, Qt::Key_Left);
    // Latitude degrees run from 0 to 89, so one step down from 0 gives 89.
    QTest::keyClick(&f, Qt::Key_Down);
    QCOMPARE(f.text(), QStringLiteral("89:00.00"));

    ClockEdit clock;
    clock.show();
    clock.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&clock));
    clock.setFocus();
    clock.SetTime(23, 0);
    QTest::keyClick(&clock, Qt::Key_Up);
    QCOMPARE(clock.text(), QStringLiteral("00:00"));
    QTest::keyClick(&clock, Qt::Key_Down);
    QCOMPARE(clock.text(), QStringLiteral("23:00"));
    QTest::keyClick(&clock, Qt::Key_Right);
    // The minutes go from 00 to 59 without taking an hour: 23:00 becomes 23:59, not 22:59.
    QTest::keyClick(&clock, Qt::Key_Down);
    QCOMPARE(clock.text(), QStringLiteral("23:59"));
  }

  void tapsSelectTheSegmentUnderThePointer() {
    TestApp t;
    QVERIFY(t.Start());
    FieldsDialog d(t.app(), t.app().frame());
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.longitude->SetSeconds(122 * 3600 + 15 * 60 + 15);  // "122:15.25"
    // Character position under the tap and the segment it selects.
    const std::pair<int, int> taps[] = {{4, 1}, {0, 0}, {7, 2}, {3, 0}, {5, 1}, {6, 2}, {8, 2}};
    // In "122:15.25" the characters 3 and 6 are separators: a tap on the right half of the colon
    // selects the degrees before it, one on the point the segment after it. Apart from the last,
    // each tap asks for another segment than the tap before, so one without effect would be
    // noticed.
    for (const auto& [p, segment] : taps) {
      QTest::mouseClick(d.longitude, Qt::LeftButton, {}, PointAtChar(d.longitude, p));
      QCOMPARE(d.longitude->current_segment(), segment);
      QVERIFY(d.longitude->hasFocus());
      const auto& s = d.longitude->model().segment(segment);
      QCOMPARE(Selection(d.longitude), qMakePair(s.start, s.end));
    }
    // A tap right of the text picks the last segment; a right tap and a drag change nothing.
    QTest::mouseClick(d.longitude, Qt::LeftButton, {}, PointAtChar(d.longitude, 0));
    QTest::mouseClick(d.longitude, Qt::LeftButton, {},
                      QPoint(d.longitude->width() - 3, d.longitude->height() / 2));
    QCOMPARE(d.longitude->current_segment(), 2);
    QTest::mouseClick(d.longitude, Qt::RightButton, {}, PointAtChar(d.longitude, 0));
    QTest::mouseMove(d.longitude, PointAtChar(d.longitude, 4));
    QCOMPARE(d.longitude->current_segment(), 2);
    QCOMPARE(d.longitude->text(), QStringLiteral("122:15.25"));
    // Typing after a tap starts a new number in the tapped segment.
    QTest::mouseClick(d.longitude, Qt::LeftButton, {}, PointAtChar(d.longitude, 5));
    QTest::keyClicks(d.longitude, "4");
    QCOMPARE(d.longitude->text(), QStringLiteral("122:04.25"));
  }

  void keypadTypesIntoSegmentedFields() {
    TestApp t;
    QVERIFY(t.Start());
    FieldsDialog d(t.app(), t.app().frame());
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.latitude->setFocus();
    QApplication::processEvents();
    // The point, the colon, the minus and the empty key are ignored; the digits left over are 43,
    // 40 and 62.
    for (const char* key : {"4", "3", ".", ":", "-", "4", "0", "6", "2", ""}) d.PressKey(key);
    QCOMPARE(d.latitude->text(), QStringLiteral("43:40.62"));
    QCOMPARE(d.last_numeric_field(), d.latitude);
    QVERIFY(d.latitude->hasFocus());
    d.PressKey("CE");  // the current segment to 0
    QCOMPARE(d.latitude->text(), QStringLiteral("43:40.00"));
    d.PressKey("C");  // every segment to 0, the degrees current
    QCOMPARE(d.latitude->text(), QStringLiteral("00:00.00"));
    QCOMPARE(d.latitude->current_segment(), 0);
    // The single digit lands in the degrees as 07, so "C" has left them ready for a new number.
    d.PressKey("7");
    QCOMPARE(d.latitude->text(), QStringLiteral("07:00.00"));

    // A tap is enough to make the clock the keypad's target, so the next digits go there and not
    // to the latitude.
    QTest::mouseClick(d.clock, Qt::LeftButton, {}, PointAtChar(d.clock, 0));
    QCOMPARE(d.last_numeric_field(), d.clock);
    for (const char* key : {"0", "9", "4", "5"}) d.PressKey(key);
    QCOMPARE(d.clock->GetTime(), (ClockEditModel::Time{9, 45}));

    // A plain field still empties on "C".
    d.other->setFocus();
    QApplication::processEvents();
    d.PressKey("1");
    d.PressKey("C");
    QVERIFY(d.other->text().isEmpty());
    SaveShot(&d, "segmented_fields_keypad");
  }

  void spinButtonStepsTheCurrentSegmentAndFocusesTheField() {
    TestApp t;
    QVERIFY(t.Start());
    FieldsDialog d(t.app(), t.app().frame());
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // The focus starts on the latitude, so the check below shows that the spin button moved it to
    // the longitude.
    d.latitude->setFocus();
    d.longitude->SetSeconds(179 * 3600);
    QTest::mouseClick(d.spin->up(), Qt::LeftButton);
    QCOMPARE(d.longitude->text(), QStringLiteral("000:00.00"));  // 179 wraps to 0
    QVERIFY(d.longitude->hasFocus());
    QCOMPARE(d.last_numeric_field(), d.longitude);
    QTest::keyClick(d.longitude, Qt::Key_Right);
    // Two steps down from 0 minutes: 59, then 58. The degrees stay at 000.
    QTest::mouseClick(d.spin->down(), Qt::LeftButton);
    QTest::mouseClick(d.spin->down(), Qt::LeftButton);
    QCOMPARE(d.longitude->text(), QStringLiteral("000:58.00"));
    QCOMPARE(d.longitude->current_segment(), 1);
  }

  void tabAndDialogKeysLeaveTheField() {
    TestApp t;
    QVERIFY(t.Start());
    FieldsDialog d(t.app(), t.app().frame());
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.latitude->setFocus();
    QTest::keyClick(d.latitude, Qt::Key_Tab);
    QVERIFY(!d.latitude->hasFocus());
    QCOMPARE(d.latitude->text(), QStringLiteral("00:00.00"));
    // The key is sent to the field, and the rejected result shows that the field lets Escape
    // through to the dialog.
    QTest::keyClick(d.longitude, Qt::Key_Escape);
    QCOMPARE(d.result(), int(QDialog::Rejected));
  }

  void modesAndTextsConvertTheThirdSegment() {
    CoordinateEdit f;
    f.SetSeconds(-(43 * 3600 + 40 * 60 + 37));  // only the magnitude counts
    QCOMPARE(f.text(), QStringLiteral("43:40.62"));
    // Switching there and back must not lose a second: 37 / 60 = 0.617 is shown as .62, and 0.62 *
    // 60 = 37.2 goes back to 37.
    f.SetSecondsMode(true);
    QCOMPARE(f.text(), QStringLiteral("43:40:37"));
    f.SetSecondsMode(false);
    QCOMPARE(f.GetSeconds(), 43 * 3600 + 40 * 60 + 37);
    f.SetText("12:34.56N");  // one colon only: unchanged
    QCOMPARE(f.text(), QStringLiteral("43:40.62"));
    f.SetSecondsMode(true);
    f.SetText("12:34:56N");
    QCOMPARE(f.text(), QStringLiteral("12:34:56"));
    // The factors are 1/60 and 1/3600, so the value is about 12.5822 degrees; QCOMPARE on doubles
    // allows for rounding in the last digits.
    QCOMPARE(f.GetDegrees(), 12 + 34 * 0.016666666666666666 + 56 * 0.0002777777777777778);
  }
};

QTEST_MAIN(SegmentedEditTest)
#include "test_segmented_edit.moc"
