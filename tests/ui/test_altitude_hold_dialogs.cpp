// The altitude and airspeed dialog and the two hold dialogs, driven as the pilot does.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "core/base/commands.h"
#include "core/base/conversions.h"
#include "core/calculators/hold_entry.h"
#include "ui/app/main_frame.h"
#include "ui/base/header_band.h"
#include "ui/base/help_window.h"
#include "ui/calculators/calc_dialog.h"
#include "ui/calculators/hold_diagram_view.h"
#include "ui/calculators/hold_entry_dialog.h"
#include "ui/calculators/hold_times_dialog.h"
#include "ui_test_support.h"

namespace {

const char* kInvalidAltimeter =
    "Invalid altimeter.  Enter a value in either inches, between 28.0 and 31.0, or millibars, "
    "between 948 and 1050.";

void OkBox(QWidget* modal) { PressMessageButton(modal, QStringLiteral("OK")); }

QStringList Click(QPushButton* button) {
  return WhileModal([&] { QTest::mouseClick(button, Qt::LeftButton); }, OkBox);
}

// Types into the fields shown, each replacing what it held.
void Fill(CCalcDialog& d, const QStringList& texts) {
  for (int i = 0; i < texts.size(); ++i) {
    if (d.field(i)->isVisible()) ClickAndType(d.field(i), texts[i]);
  }
}

// Chooses a drop-down item with the arrow keys (the squeezed pop-up at the screen's edge puts
// its items beyond a tap's reach offscreen).
void ChooseByKeys(QComboBox* combo, const QString& text) {
  combo->setFocus();
  const int target = combo->findText(text);
  QVERIFY(target >= 0);
  while (combo->currentIndex() != target) {
    const int before = combo->currentIndex();
    QTest::keyClick(combo, target > before ? Qt::Key_Down : Qt::Key_Up);
    QVERIFY(combo->currentIndex() != before);
  }
}

// Pixels of the widget as painted.
QImage Render(QWidget* w) {
  QImage image(w->size(), QImage::Format_RGB32);
  image.fill(Qt::red);
  w->render(&image);
  return image;
}

bool IsBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; }
bool IsBlack(QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60; }
bool IsWhite(QRgb c) { return qRed(c) > 230 && qGreen(c) > 230 && qBlue(c) > 230; }

}  // namespace

class AltitudeHoldDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    LastCalcResult() = 0;
    RememberedHoldEntryCourses() = {};
  }

  // Each "Altitude" command opens the dialog with its caption and labels through the menu.
  void theMenuOpensEachCalculation() {
    struct Row {
      int command;
      const char* caption;
      QStringList labels;  // empty: hidden
      const char* result;
    } rows[] = {
        {ID_CALC_DENSITY_ALTITUDE,
         "Density Altitude",
         {"Altitude", "Altimeter", "Temperature (°C)"},
         "Density Altitude"},
        {ID_CALC_PRESSURE_ALTITUDE,
         "Pressure Altitude",
         {"Altitude", "Altimeter", ""},
         "Pressure Altitude"},
        {ID_CALC_STANDARD_TEMP,
         "Standard Temperature",
         {"Pressure Altitude", "", ""},
         "Standard Temperature"},
        {ID_CALC_TRUE_AIRSPEED,
         "True Air Speed",
         {"Pressure Altitude", "Temperature (°C)", "Air Speed"},
         "True Air Speed"},
        {ID_CALC_MACH, "MACH", {"Indicated Air Speed", "Pressure Altitude", ""}, "MACH"},
    };
    TestApp t;
    QVERIFY(t.Start());
    CMainFrame* frame = t.app().frame();
    for (const Row& row : rows) {
      QAction* item = frame->ActionFor(row.command);
      QVERIFY(item && item->isEnabled());
      QMenu* menu = nullptr;
      for (QObject* owner : item->associatedObjects()) {
        if (auto* m = qobject_cast<QMenu*>(owner)) menu = m;
      }
      QVERIFY(menu);
      bool seen = false;
      WhileModal([&] { ClickMenuItem(menu, item); },
                 [&](QWidget* modal) {
                   auto* d = qobject_cast<CCalcDialog*>(modal);
                   if (!d) return OkBox(modal);
                   seen = true;
                   QCOMPARE(d->title(), QString::fromUtf8(row.caption));
                   for (int i = 0; i < 3; ++i) {
                     QCOMPARE(d->field(i)->isVisible(), !row.labels[i].isEmpty());
                     if (!row.labels[i].isEmpty()) QCOMPARE(d->label(i)->text(), row.labels[i]);
                     QCOMPARE(d->field(i)->maxLength(), 8);
                   }
                   QVERIFY(!d->field(3)->isVisible());
                   QCOMPARE(d->result_label()->text(), QString::fromUtf8(row.result));
                   QVERIFY(d->result()->text().isEmpty());
                   d->reject();
                 });
      QVERIFY(seen);
    }
  }

  void calculateShowsTheResultAndKeepsIt_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<double>("last");
    // Hand values from the standard atmosphere (see the core test).
    QTest::newRow("density altitude")
        << int(ID_CALC_DENSITY_ALTITUDE) << QStringList{"5000", "", "30"} << "7800" << QStringList()
        << 7800.0;
    QTest::newRow("density altitude at standard")
        << int(ID_CALC_DENSITY_ALTITUDE) << QStringList{"0", "29.92126", "15"} << "0"
        << QStringList() << 0.0;
    QTest::newRow("density altitude, altimeter 948")
        << int(ID_CALC_DENSITY_ALTITUDE) << QStringList{"1000", "948", "15"} << ""
        << QStringList{kInvalidAltimeter} << 0.0;
    QTest::newRow("pressure altitude 949 mb")
        << int(ID_CALC_PRESSURE_ALTITUDE) << QStringList{"0", "949"} << "1802" << QStringList()
        << 1802.0;
    QTest::newRow("pressure altitude 1050 mb")
        << int(ID_CALC_PRESSURE_ALTITUDE) << QStringList{"0", "1050"} << "1"
        << QStringList{kInvalidAltimeter} << 1.0;
    QTest::newRow("pressure altitude, no altimeter")
        << int(ID_CALC_PRESSURE_ALTITUDE) << QStringList{"5000", ""} << "0" << QStringList() << 0.0;
    QTest::newRow("standard temperature")
        << int(ID_CALC_STANDARD_TEMP) << QStringList{"10000"} << "-4.8°C" << QStringList() << -4.8;
    QTest::newRow("true airspeed")
        << int(ID_CALC_TRUE_AIRSPEED) << QStringList{"10000", "-4.8", "150"} << "173"
        << QStringList() << 173.0;
    QTest::newRow("true airspeed without speed")
        << int(ID_CALC_TRUE_AIRSPEED) << QStringList{"10000", "-4.8", ""} << ""
        << QStringList{"Please enter a true air speed."} << 0.0;
    QTest::newRow("mach") << int(ID_CALC_MACH) << QStringList{"250", "35000"} << "0.74"
                          << QStringList() << 0.74;
    // 15 - 1.9812 x 1000 = -1966.2 C at 1,000,000 ft: colder than absolute zero.
    QTest::newRow("standard temperature below absolute zero")
        << int(ID_CALC_STANDARD_TEMP) << QStringList{"1000000"} << "---"
        << QStringList{"No result: these values lie outside the standard atmosphere the formula "
                       "covers."}
        << 0.0;
    QTest::newRow("absolute zero") << int(ID_CALC_DENSITY_ALTITUDE)
                                   << QStringList{"1000", "", "-273.15"} << "---"
                                   << QStringList{"No result: these values lie outside the "
                                                  "standard atmosphere the formula covers."}
                                   << 0.0;
  }
  void calculateShowsTheResultAndKeepsIt() {
    QFETCH(int, command);
    QFETCH(QStringList, typed);
    QFETCH(QString, result);
    QFETCH(QStringList, messages);
    QFETCH(double, last);
    TestApp t;
    QVERIFY(t.Start());
    CCalcDialog d(t.app(), command, t.app().frame());
    d.show();
    LastCalcResult() = 12345;
    Fill(d, typed);
    QCOMPARE(Click(d.calculate_button()), messages);
    QCOMPARE(d.result()->text(), result);
    QCOMPARE(LastCalcResult(), last);
    if (QTest::currentDataTag() == QByteArray("density altitude")) SaveShot(&d, "calc_portrait");
  }

  void anEmptyFirstFieldLeavesTheLastResult() {
    TestApp t;
    QVERIFY(t.Start());
    CCalcDialog d(t.app(), ID_CALC_STANDARD_TEMP, t.app().frame());
    d.show();
    ClickAndType(d.field(0), QStringLiteral("10000"));
    QCOMPARE(Click(d.calculate_button()), QStringList());
    QCOMPARE(LastCalcResult(), -4.8);
    d.field(0)->setFocus();
    d.PressKey(QStringLiteral("C"));
    QVERIFY(d.field(0)->text().isEmpty());
    QCOMPARE(Click(d.calculate_button()), QStringList{"Please enter the pressure altitude."});
    QVERIFY(d.result()->text().isEmpty());
    QCOMPARE(LastCalcResult(), -4.8);
  }

  // Density Altitude with the altitude left empty says what is missing when the pilot presses
  // "Calculate"; opening the dialog says nothing.
  void anEmptyAltitudeAsksForIt() {
    TestApp t;
    QVERIFY(t.Start());
    std::unique_ptr<CCalcDialog> d;
    const QStringList at_open = WhileModal(
        [&] {
          d = std::make_unique<CCalcDialog>(t.app(), ID_CALC_DENSITY_ALTITUDE, t.app().frame());
          d->show();
          QApplication::processEvents();
        },
        OkBox);
    QCOMPARE(at_open, QStringList());
    LastCalcResult() = 77;
    Fill(*d, {"", "29.92", "15"});
    QCOMPARE(Click(d->calculate_button()), QStringList{"Please enter the altitude."});
    QVERIFY(d->result()->text().isEmpty());
    QCOMPARE(LastCalcResult(), 77.0);
  }

  void holdTimesCalculates() {
    TestApp t;
    QVERIFY(t.Start());
    CHoldTimesDialog d(t.app(), ID_CALC_HOLD_TIMES, t.app().frame());
    d.show();
    QCOMPARE(d.inbound_time_list()->currentText(), QStringLiteral("1:00"));
    QCOMPARE(d.correction_list()->currentText(), QStringLiteral("1X"));
    QVERIFY(d.distance_result()->text().isEmpty());
    auto results = [&] {
      return QStringList{d.inbound_heading_result()->text(), d.outbound_heading_result()->text(),
                         d.outbound_time_result()->text(), d.distance_result()->text()};
    };
    // No wind, TAS 100: 1.67 nm shown 1.7, back in 1:01.
    ClickAndType(d.wind_direction_list()->lineEdit(), "0");
    ClickAndType(d.wind_speed_list()->lineEdit(), "0");
    ClickAndType(d.inbound_course_list()->lineEdit(), "90");
    ClickAndType(d.tas_list()->lineEdit(), "100");
    QCOMPARE(Click(d.calculate_button()), QStringList());
    QCOMPARE(results(), (QStringList{"90°", "270°", "1:01", "1.7"}));
    QCOMPARE(d.wind_direction_list()->currentText(), QStringLiteral("360"));
    // 1:30 at 120 kt: 3.0 nm.
    ClickAndType(d.tas_list()->lineEdit(), "120");
    QVERIFY(ChooseComboItem(d.inbound_time_list(), "1:30"));
    QCOMPARE(Click(d.calculate_button()), QStringList());
    QCOMPARE(results(), (QStringList{"90°", "270°", "1:30", "3.0"}));
    // A 20 kt wind from 180 on course 090: 9.6 deg right inbound; 3X outbound is 30 deg.
    ClickAndType(d.wind_direction_list()->lineEdit(), "180");
    ClickAndType(d.wind_speed_list()->lineEdit(), "20");
    ChooseByKeys(d.correction_list(), "3X");
    QVERIFY(ChooseComboItem(d.inbound_time_list(), "1:00"));
    QCOMPARE(Click(d.calculate_button()), QStringList());
    QCOMPARE(results(), (QStringList{"100°", "240°", "1:01", "2.0"}));
    SaveShot(&d, "hold_times_portrait");
    // A refused time: headings and time read 0, the distance stays.
    ClickAndType(d.inbound_time_list()->lineEdit(), "130");
    QCOMPARE(Click(d.calculate_button()),
             QStringList{"Invalid inbound time. The time must be minutes:seconds"});
    QCOMPARE(results(), (QStringList{"0°", "0°", "0:00", "2.0"}));
    // A headwind outbound as strong as the TAS: no outbound time, and why.
    ClickAndType(d.inbound_time_list()->lineEdit(), "1:00");
    ClickAndType(d.wind_direction_list()->lineEdit(), "270");
    ClickAndType(d.wind_speed_list()->lineEdit(), "120");
    ChooseByKeys(d.correction_list(), "1X");
    const QStringList note = Click(d.calculate_button());
    QCOMPARE(note.size(), 1);
    QVERIFY(note[0].startsWith("No outbound time"));
    QCOMPARE(results(), (QStringList{"90°", "270°", "---", "4.0"}));
  }

  // A negative direction reads as the same direction a turn on, as in the wind calculators;
  // an inbound time's seconds run 0..59.
  void holdTimesTakeNegativeDirectionsAndRefuseSecondsAbove59() {
    TestApp t;
    QVERIFY(t.Start());
    CHoldTimesDialog d(t.app(), ID_CALC_HOLD_TIMES, t.app().frame());
    d.show();
    auto results = [&] {
      return QStringList{d.inbound_heading_result()->text(), d.outbound_heading_result()->text(),
                         d.outbound_time_result()->text(), d.distance_result()->text()};
    };
    // Wind 350 (typed -10) at 10 kt on course 090 at 120 kt, worked by hand: A = (10/120)
    // sin 260° = -0.0821; inbound heading 90 - 4.7 = 85.3, GS 121.3 kt, 2.0 nm; outbound
    // 274.7, GS 117.9 kt, 2.0 / 117.9 h = 61 s.
    ClickAndType(d.wind_direction_list()->lineEdit(), "-10");
    ClickAndType(d.wind_speed_list()->lineEdit(), "10");
    ClickAndType(d.inbound_course_list()->lineEdit(), "90");
    ClickAndType(d.tas_list()->lineEdit(), "120");
    QCOMPARE(Click(d.calculate_button()), QStringList());
    QCOMPARE(results(), (QStringList{"85°", "275°", "1:01", "2.0"}));
    // Course 355 (typed -5), wind 090 at 10: inbound 359.8, outbound 170.2, 2.0 nm, 61 s.
    ClickAndType(d.wind_direction_list()->lineEdit(), "90");
    ClickAndType(d.inbound_course_list()->lineEdit(), "-5");
    QCOMPARE(Click(d.calculate_button()), QStringList());
    QCOMPARE(results(), (QStringList{"360°", "170°", "1:01", "2.0"}));
    // 9:99 is no time: refused, the headings and time read 0, the distance stays.
    ClickAndType(d.inbound_time_list()->lineEdit(), "9:99");
    QCOMPARE(d.inbound_time_list()->currentText(), QStringLiteral("9:99"));
    QCOMPARE(Click(d.calculate_button()),
             QStringList{"Invalid inbound time. The time must be minutes:seconds"});
    QCOMPARE(results(), (QStringList{"0°", "0°", "0:00", "2.0"}));
    // Letters do not get into the time.
    ClickAndType(d.inbound_time_list()->lineEdit(), "1a:3b0");
    QCOMPARE(d.inbound_time_list()->currentText(), QStringLiteral("1:30"));
  }

  void holdEntryFollowsItsListsAndRemembersTheCourses() {
    TestApp t;
    QVERIFY(t.Start());
    {
      CHoldEntryDialog d(t.app(), ID_CALC_HOLD_VIEW, t.app().frame());
      d.show();
      QVERIFY(QTest::qWaitForWindowExposed(&d));
      QCOMPARE(d.inbound_list()->currentText(), QStringLiteral("360"));
      QCOMPARE(d.approach_list()->currentText(), QStringLiteral("0"));
      QCOMPARE(d.type_list()->currentText(), QStringLiteral("Standard"));
      QCOMPARE(d.entry_label()->text(), QStringLiteral("Entry: Direct"));
      SaveShot(&d, "hold_entry_direct_portrait");
      struct Step {
        const char* approach;
        const char* type;
        const char* entry;
      } steps[] = {{"100", "Standard", "Entry: Direct"},   {"110", "Standard", "Entry: Offset"},
                   {"180", "Standard", "Entry: Parallel"}, {"280", "Standard", "Entry: Parallel"},
                   {"290", "Standard", "Entry: Direct"},   {"110", "Left hand", "Entry: Parallel"},
                   {"190", "Left hand", "Entry: Offset"},  {"280", "Left hand", "Entry: Direct"}};
      for (const Step& s : steps) {
        QVERIFY(ChooseComboItem(d.type_list(), s.type));
        QVERIFY(ChooseComboItem(d.approach_list(), s.approach));
        QCOMPARE(d.entry_label()->text(), QString::fromLatin1(s.entry));
      }
      QVERIFY(ChooseComboItem(d.inbound_list(), "90"));
      QVERIFY(ChooseComboItem(d.approach_list(), "0"));
      QVERIFY(ChooseComboItem(d.type_list(), "Standard"));
      QCOMPARE(d.entry_label()->text(), QStringLiteral("Entry: Parallel"));
      d.reject();
    }
    // The courses come back at the next opening; the type starts at Standard.
    CHoldEntryDialog again(t.app(), ID_CALC_HOLD_VIEW, t.app().frame());
    QCOMPARE(again.inbound_list()->currentText(), QStringLiteral("90"));
    QCOMPARE(again.approach_list()->currentText(), QStringLiteral("0"));
    QCOMPARE(again.type_list()->currentText(), QStringLiteral("Standard"));
  }

  // Help opens at each dialog's topic (found from its title).
  void everyDialogHasItsHelpTopic() {
    TestApp t;
    QVERIFY(t.Start());
    CHelpWindow::Instance();  // loads the resources
    QFile file(QStringLiteral(":/nimbrel.htm"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QStringList titles;
    for (int command : {ID_CALC_DENSITY_ALTITUDE, ID_CALC_PRESSURE_ALTITUDE, ID_CALC_STANDARD_TEMP,
                        ID_CALC_TRUE_AIRSPEED, ID_CALC_MACH}) {
      titles << CCalcDialog(t.app(), command, t.app().frame()).title();
    }
    titles << CHoldTimesDialog(t.app(), ID_CALC_HOLD_TIMES, t.app().frame()).title();
    titles << CHoldEntryDialog(t.app(), ID_CALC_HOLD_VIEW, t.app().frame()).title();
    for (const QString& title : titles) {
      const QString anchor = QStringLiteral("name=\"%1\"").arg(HelpTopicFromTitle(title));
      QVERIFY2(html.contains(anchor), qPrintable(anchor));
    }
  }

  // The drawing: key pixels by hand from the racetrack's rules.
  void holdDrawingShowsTheEntry() {
    TestApp t;
    QVERIFY(t.Start());
    CHoldEntryDialog d(t.app(), ID_CALC_HOLD_VIEW, t.app().frame());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    HoldDiagramView* view = d.diagram();
    QVERIFY(view->width() >= 110 && view->height() >= 150);
    const int cx = view->width() / 2, cy = view->height() / 2;
    const int top = cy - 75;
    const QPoint fix(cx - 35, top + 40);

    // Offset, standard: inbound 360, approach 150.
    QVERIFY(ChooseComboItem(d.approach_list(), "150"));
    QCOMPARE(d.entry_label()->text(), QStringLiteral("Entry: Offset"));
    QImage image = Render(view);
    SaveShot(&d, "hold_entry_offset_portrait");
    // The racetrack's straight sides in black, white inside, background outside.
    QVERIFY(IsBlack(image.pixel(cx + 34, cy + 20)));
    QVERIFY(IsWhite(image.pixel(cx + 20, cy + 50)));
    QVERIFY(IsBlack(image.pixel(cx, top)));
    // The approach line from the fix: s = -150 deg, toward (-50, -86.6) pixels; its middle.
    QVERIFY(IsBlue(image.pixel(fix.x() - 25, fix.y() - 43)));
    // The angled entry leg 45 right, 65 down from the fix; its middle.
    QVERIFY(IsBlue(image.pixel(fix.x() + 22, fix.y() + 32)));
    // The turn's lowest point, 22 below its centre (fix + (22, 65)).
    QVERIFY(IsBlue(image.pixel(fix.x() + 22, fix.y() + 65 + 22)));

    // Parallel, left hand: fix at the right leg's top, the arrow head down the straight leg.
    QVERIFY(ChooseComboItem(d.type_list(), "Left hand"));
    QVERIFY(ChooseComboItem(d.approach_list(), "150"));
    QCOMPARE(d.entry_label()->text(), QStringLiteral("Entry: Parallel"));
    image = Render(view);
    const QPoint left_fix(cx + 34, top + 40);
    QVERIFY(IsBlue(image.pixel(left_fix.x() - 22, left_fix.y() + 32)));
    QVERIFY(IsBlue(image.pixel(left_fix.x() - 22, left_fix.y() + 65 + 22)));
    // Arrow head of the straight leg: (F.x - 8, m) to (F.x, m + 8), m = F.y + 34.
    QVERIFY(IsBlue(image.pixel(left_fix.x() - 4, left_fix.y() + 34 + 4)));
    // The left leg (outbound for left hand) stays black below its arrow.
    QVERIFY(IsBlack(image.pixel(cx - 35, cy + 30)));
    SaveShot(&d, "hold_entry_parallel_portrait");

    // Direct: no entry path below the fix off the racetrack's side.
    QVERIFY(ChooseComboItem(d.approach_list(), "0"));
    QCOMPARE(d.entry_label()->text(), QStringLiteral("Entry: Direct"));
    image = Render(view);
    QVERIFY(IsWhite(image.pixel(left_fix.x() - 22, left_fix.y() + 32)));
    // The approach straight down from the fix along the right leg's line, below the racetrack.
    QVERIFY(IsBlue(image.pixel(left_fix.x(), left_fix.y() + 99)));
  }
};

QTEST_MAIN(AltitudeHoldDialogsTest)
#include "test_altitude_hold_dialogs.moc"
