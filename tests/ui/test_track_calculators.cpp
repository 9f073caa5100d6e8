/*
 * Drives the two calculator dialogs, distance and track and heading and time, through their
 * widgets as a pilot would, and checks the texts they show, the messages they raise and the
 * settings they leave behind. Expected distances and courses are worked out with the core's own
 * lookup and navigation functions, while the heading cases carry hand-computed answers. Helpers
 * put text into a dialog and read its results back as a string list, so a single compare covers a
 * whole calculation. Both dialogs hand values on through LastTrackDistance() and
 * RememberedDistanceTrack(), which outlive a dialog and are therefore cleared before a test.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "core/base/commands.h"
#include "core/base/format.h"
#include "core/navdata/nav_math.h"
#include "core/planning/distance_track.h"
#include "core/planning/location_lookup.h"
#include "ui/app/main_frame.h"
#include "ui/calculators/heading_time_dialog.h"
#include "ui/navdata/clock_edit.h"
#include "ui/planning/distance_track_dialog.h"
#include "ui/planning/planning_view.h"
#include "ui_test_support.h"

namespace {

// One 3600th of a degree. A Location's coordinates are multiplied by it before the navigation
// functions get them, so 169200 becomes 47 degrees.
constexpr double kDegreesPerArcSecond = 0.0002777777777777778;

// Answers a message box from inside WhileModal. A modal box blocks the call that raised it, so
// without an answer the test would hang there.
void OkBox(QWidget* modal) { PressMessageButton(modal, "OK"); }

// Index 0 is the From side and index 1 the To side. The kind goes in as the enum's number, so
// LocationKind must keep the same order as the entries of the kind list. Nothing is calculated
// here; the caller does that.
void SetPlaces(CDistanceTrackDialog& d, LocationKind from_kind, const QString& from,
               LocationKind to_kind, const QString& to) {
  d.kind_list(0)->setCurrentIndex(int(from_kind));
  d.location(0)->setEditText(from);
  d.kind_list(1)->setCurrentIndex(int(to_kind));
  d.location(1)->setEditText(to);
}

// Distance, track and return between two places of the sample file, from the core's lookups.
QStringList ExpectedResults(CNimbrelApp& app, LocationKind a_kind, const char* a,
                            LocationKind b_kind, const char* b) {
  // Both places must exist in the loaded data, because the results of Find are dereferenced
  // without a check. Use this only with identifiers that the sample file holds.
  LocationLookup lookup(app.doc().nav_data(), app.doc().waypoints().waypoints());
  const Location from = *lookup.Find(a_kind, a);
  const Location to = *lookup.Find(b_kind, b);
  const double k = kDegreesPerArcSecond;
  const double la1 = from.latitude * k, lo1 = from.longitude * k;
  const double la2 = to.latitude * k, lo2 = to.longitude * k;
  // The casts to unsigned cut the fraction off, as the dialog's texts do: 112.9 reads "112nm", not
  // "113nm". The return course is a new initial course with the two ends swapped, not the track
  // plus 180, since the direction of a great circle changes along the way.
  return {QString::fromStdString(Format("%unm", unsigned(GreatCircleDistance(la1, lo1, la2, lo2)))),
          QString::fromStdString(Format("%u", unsigned(InitialCourse(la1, lo1, la2, lo2)))) +
              QStringLiteral("°T"),
          QString::fromStdString(Format("%u", unsigned(InitialCourse(la2, lo2, la1, lo1)))) +
              QStringLiteral("°T")};
}

// Same order as ExpectedResults (distance, track, return), so the two lists can be compared
// directly.
QStringList Results(const CDistanceTrackDialog& d) {
  return {d.distance_result()->text(), d.track_result()->text(), d.return_result()->text()};
}

// One calculation as typed: the inputs are texts because an empty field and a "0" are cases of
// their own. An empty var means no variation was entered, and east only matters when there is one.
struct HeadingCase {
  const char* track;
  const char* distance;
  const char* tas;
  const char* var;
  bool east;
  const char* wind_dir;
  const char* wind_speed;
  int dep_h, dep_m;
  QStringList results;  // ground speed, true heading, mag heading, time, arrival
};

// Sets all the inputs, so nothing remains from the case before, but does not calculate. The texts
// go in directly without key presses; the tests of typing use real key events instead.
void Fill(CHeadingTimeDialog& d, const HeadingCase& c) {
  d.track_list()->setEditText(c.track);
  d.distance_list()->setEditText(c.distance);
  d.tas_list()->setEditText(c.tas);
  d.variation_list()->setEditText(c.var);
  d.east_check()->setChecked(c.east);
  d.wind_direction_list()->setEditText(c.wind_dir);
  d.wind_speed_list()->setEditText(c.wind_speed);
  d.SetDeparture(c.dep_h, c.dep_m);
}

// Keep this order equal to that of HeadingCase::results and of the "shown" column further down, as
// they are compared item by item.
QStringList Results(const CHeadingTimeDialog& d) {
  return {d.ground_speed_result()->text(), d.true_heading_result()->text(),
          d.mag_heading_result()->text(), d.estimated_time_result()->text(),
          d.arrival_result()->text()};
}

}  // namespace

class TrackCalculatorsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and each data row. Without it the places or the
  // track of an earlier test would fill the next dialog, and the check for the default track "360"
  // would depend on the order of the tests.
  void init() {
    LastTrackDistance() = {};
    RememberedDistanceTrack() = {};
  }

  void distanceTrackBetweenAirportsAndNavAids() {
    TestApp t;
    QVERIFY(t.Start());
    CDistanceTrackDialog d(t.app(), int(ID_CALC_DISTANCE_TRACK), t.app().frame());
    d.show();
    // The dialog has to be shown first: in a hidden dialog isVisible() is false for its buttons
    // whatever their state, and this check would prove nothing. Outside flight planning there is
    // no route to write to.
    QVERIFY(!d.create_plan_button()->isVisible() && !d.add_to_plan_button()->isVisible());
    QCOMPARE(d.kind_list(0)->count(), 3);
    QCOMPARE(d.kind_list(0)->itemText(1), QStringLiteral("Nav aid"));

    SetPlaces(d, LocationKind::Airport, "KSEA", LocationKind::Airport, "KPDX");
    QTest::mouseClick(d.calculate_button(), Qt::LeftButton);
    QCOMPARE(Results(d), ExpectedResults(t.app(), LocationKind::Airport, "KSEA",
                                         LocationKind::Airport, "KPDX"));
    QVERIFY(d.name_line(0)->text().contains("Seattle"));
    QVERIFY(d.name_line(1)->text().contains("Portland"));
    // A name longer than its line ends in "…" and shows whole in the tool tip.
    QCOMPARE(d.name_line(0)->full_text(), QStringLiteral("Seattle-Tacoma International Airport"));
    // Whether the name fits depends on the font and the width of the line, so the shortened form
    // is checked only when the text was really cut.
    if (d.name_line(0)->text() != d.name_line(0)->full_text()) {
      QVERIFY(d.name_line(0)->text().endsWith(QChar(0x2026)));
      QCOMPARE(d.name_line(0)->toolTip(), d.name_line(0)->full_text());
    }
    // Dropping the last two characters, "nm", leaves the number. The distance kept for the other
    // calculator is thus the whole number on display, without a hidden fraction.
    QCOMPARE(LastTrackDistance().distance, Results(d)[0].chopped(2).toDouble());
    SaveShot(&d, "distance_track_portrait");

    SetPlaces(d, LocationKind::NavAid, "SEA", LocationKind::NavAid, "BTG");
    d.Calculate();
    QCOMPARE(Results(d),
             ExpectedResults(t.app(), LocationKind::NavAid, "SEA", LocationKind::NavAid, "BTG"));
    // The same place twice is valid input: no distance, and a course of 0 in both directions
    // rather than an error.
    SetPlaces(d, LocationKind::Airport, "KPDX", LocationKind::Airport, "KPDX");
    d.Calculate();
    QCOMPARE(Results(d), (QStringList{"0nm", "0°T", "0°T"}));

    // "<-": To into From, To empty; then Calculate asks for To.
    SetPlaces(d, LocationKind::Airport, "KSEA", LocationKind::NavAid, "BTG");
    // Calculating first fills the name lines, so that the check after the move can tell whether
    // the old From name, Seattle's, was removed.
    d.Calculate();
    QTest::mouseClick(d.move_button(), Qt::LeftButton);
    QCOMPARE(d.location(0)->currentText(), QStringLiteral("BTG"));
    QCOMPARE(d.kind_list(0)->currentIndex(), int(LocationKind::NavAid));
    QVERIFY(d.location(1)->currentText().isEmpty());
    QVERIFY(d.name_line(0)->text().isEmpty());

    // One fault per row, with the exact message it must raise. The last three rows show that the
    // text names the kind of place as well as the identifier.
    struct Case {
      LocationKind from_kind;
      const char* from;
      LocationKind to_kind;
      const char* to;
      const char* message;
    } cases[] = {
        {LocationKind::NavAid, "BTG", LocationKind::Airport, "", "Please enter a To location."},
        {LocationKind::Airport, "", LocationKind::Airport, "KPDX", "Please enter a From location."},
        {LocationKind::Airport, "ZZZZ", LocationKind::Airport, "KPDX", "Airport ZZZZ not found."},
        {LocationKind::Airport, "KSEA", LocationKind::NavAid, "QQQ", "Nav aid QQQ not found."},
        {LocationKind::Airport, "KSEA", LocationKind::User, "HOME",
         "User location HOME not found."},
    };
    for (const Case& c : cases) {
      SetPlaces(d, c.from_kind, c.from, c.to_kind, c.to);
      // WhileModal returns the texts of the message boxes that came up during the call. Comparing
      // with a list of one also fails if a second message follows the first.
      const QStringList seen = WhileModal([&] { d.Calculate(); }, OkBox);
      QCOMPARE(seen, QStringList{QString::fromLatin1(c.message)});
      // A failed calculation blanks all three results here, so no old distance stands beside new
      // places. The heading dialog differs: it keeps its results.
      QCOMPARE(Results(d), (QStringList{"", "", ""}));
    }
    QVERIFY(d.name_line(0)->text().contains("Seattle"));  // From found before To failed

    // Reopened: the remembered places, calculated at once.
    SetPlaces(d, LocationKind::Airport, "KSEA", LocationKind::NavAid, "BTG");
    // No Calculate comes between setting the places and closing, so accept() must be enough for
    // them to be remembered. The second dialog is never shown or told to calculate; its results
    // have to be there once it is constructed.
    d.accept();
    CDistanceTrackDialog again(t.app(), int(ID_CALC_DISTANCE_TRACK), t.app().frame());
    QCOMPARE(again.location(1)->currentText(), QStringLiteral("BTG"));
    QCOMPARE(again.kind_list(1)->currentIndex(), int(LocationKind::NavAid));
    QCOMPARE(Results(again),
             ExpectedResults(t.app(), LocationKind::Airport, "KSEA", LocationKind::NavAid, "BTG"));
  }

  void browseTakesTheSearchedPlaceAndCalculates() {
    TestApp t;
    QVERIFY(t.Start());
    CDistanceTrackDialog d(t.app(), int(ID_CALC_DISTANCE_TRACK), t.app().frame());
    // To starts empty, so the place found below can only have come from the search.
    SetPlaces(d, LocationKind::Airport, "KSEA", LocationKind::Airport, "");
    const QStringList seen =
        WhileModal([&] { d.Browse(1); },
                   [](QWidget* modal) {
                     // The handler gets whatever modal window opens. Anything but the search
                     // dialog is a message box; it is closed with OK, and its text then fails the
                     // check on seen.
                     if (modal->objectName() != QStringLiteral("searchLocationDialog"))
                       return OkBox(modal);
                     modal->findChild<QComboBox*>("kind")->setCurrentIndex(1);  // navigation aids
                     modal->findChild<QLineEdit*>("searchText")->setText("Battle");
                     modal->findChild<QPushButton*>("search")->click();
                     auto* results = modal->findChild<QTreeWidget*>("results");
                     // The row has to be made current before "select" is pressed, since that
                     // button takes the current result.
                     results->setCurrentItem(results->topLevelItem(0));
                     modal->findChild<QPushButton*>("select")->click();
                   });
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join('|')));
    QCOMPARE(d.kind_list(1)->currentIndex(), int(LocationKind::NavAid));
    QCOMPARE(d.location(1)->currentText(), QStringLiteral("BTG"));
    // The test calls no Calculate: taking over a searched place must do so by itself. The kind
    // changes along with the text, from airport to nav aid.
    QCOMPARE(Results(d),
             ExpectedResults(t.app(), LocationKind::Airport, "KSEA", LocationKind::NavAid, "BTG"));
  }

  void planModeCreatesAndExtendsTheRoute() {
    TestApp t;
    // Has to come before Start(), which opens the view named by the setting. In another view
    // current_view() would not cast to CPlanningView.
    t.PresetSetting("View", int(ID_VIEW_FLIGHT_PLANNING));
    QVERIFY(t.Start());
    auto* view = qobject_cast<CPlanningView*>(t.app().frame()->current_view());
    QVERIFY(view);
    // A route that is already there: creating a plan must replace it, while adding to the plan
    // must extend it.
    view->route_field()->setText("KPDX");
    // Opens the dialog through the frame's command, fills it from KSEA to the given place and
    // presses the button with that object name. The name "shot" is no button: it takes a picture
    // and cancels the dialog. The handler runs while RunCommand is still blocked in the modal
    // dialog.
    auto press = [&](const char* button, LocationKind to_kind, const char* to) {
      WhileModal([&] { t.app().frame()->RunCommand(ID_CALC_DISTANCE_TRACK); },
                 [&](QWidget* modal) {
                   auto* d = qobject_cast<CDistanceTrackDialog*>(modal);
                   if (!d) return OkBox(modal);
                   QVERIFY(d->create_plan_button()->isVisible());
                   SetPlaces(*d, LocationKind::Airport, "KSEA", to_kind, to);
                   if (QByteArray(button) == "shot") {
                     SaveShot(d, "distance_track_plan_mode");
                     d->reject();
                   } else {
                     d->findChild<QPushButton*>(button)->click();
                   }
                 });
    };
    press("create_plan", LocationKind::Airport, "KPDX");
    QCOMPARE(view->route_field()->text(), QStringLiteral("KSEA KPDX"));
    QCOMPARE(view->leg_row_count(), 2);
    // Only the To place is appended. The dialog's From is KSEA although the route ends at KPDX,
    // and KSEA is not put in a second time. The table has one row for each place of the route, so
    // three places give three rows.
    press("add_to_plan", LocationKind::NavAid, "BTG");
    QCOMPARE(view->route_field()->text(), QStringLiteral("KSEA KPDX BTG"));
    QCOMPARE(view->leg_row_count(), 3);
    press("shot", LocationKind::NavAid, "SEA");  // closed otherwise: the route stays
    QCOMPARE(view->route_field()->text(), QStringLiteral("KSEA KPDX BTG"));
  }

  void handOverBetweenTheTwoCalculators() {
    TestApp t;
    QVERIFY(t.Start());
    QStringList seen_titles;
    QString shown_track, shown_distance;
    // Tells the first distance dialog from the one that the heading dialog opens. The second is
    // cancelled; otherwise the two would go on opening each other without end.
    int heading_openings = 0;
    WhileModal([&] { t.app().frame()->RunCommand(ID_CALC_DISTANCE_TRACK); },
               [&](QWidget* modal) {
                 if (auto* d = qobject_cast<CDistanceTrackDialog*>(modal)) {
                   seen_titles << d->title();
                   if (heading_openings > 0) return d->reject();
                   SetPlaces(*d, LocationKind::Airport, "KSEA", LocationKind::Airport, "KPDX");
                   d->Calculate();
                   d->heading_time_button()->click();
                 } else if (auto* h = qobject_cast<CHeadingTimeDialog*>(modal)) {
                   seen_titles << h->title();
                   ++heading_openings;
                   shown_track = h->track_list()->currentText();
                   shown_distance = h->distance_list()->currentText();
                   h->distance_track_button()->click();
                 } else {
                   OkBox(modal);
                 }
               });
    // "&&" is how Qt writes a plain ampersand where a single one would mark a shortcut key;
    // title() returns the text with both.
    QCOMPARE(seen_titles,
             (QStringList{"Distance && Track", "Heading && Time", "Distance && Track"}));
    const TrackDistance last = LastTrackDistance();
    // The hand-over rounds to the nearest whole number by adding a half before the cast, unlike
    // the distance dialog's results, which are cut.
    QCOMPARE(shown_track, QString::number(unsigned(last.track + 0.5)));
    QCOMPARE(shown_distance, QString::number(unsigned(last.distance + 0.5)));
  }

  // Seattle to Boston is some 2,170 nm (published great-circle distance 2,496 statute miles):
  // Heading && Time takes the four-digit distance whole and saves it whole, although its field
  // takes three typed characters.
  void handedOverDistanceKeepsEveryDigit() {
    TestApp t;
    QVERIFY(t.Start());
    QString shown;
    WhileModal([&] { t.app().frame()->RunCommand(ID_CALC_DISTANCE_TRACK); },
               [&](QWidget* modal) {
                 if (auto* d = qobject_cast<CDistanceTrackDialog*>(modal)) {
                   // A non-empty shown means the heading dialog has already been visited, so a
                   // distance dialog that appears now is only closed.
                   if (!shown.isEmpty()) return d->reject();
                   SetPlaces(*d, LocationKind::Airport, "KSEA", LocationKind::Airport, "KBOS");
                   d->calculate_button()->click();
                   d->heading_time_button()->click();
                 } else if (auto* h = qobject_cast<CHeadingTimeDialog*>(modal)) {
                   shown = h->distance_list()->currentText();
                   // Key presses need a focus widget, and there is none until the window is
                   // active. Wait for that before clicking into the field.
                   h->activateWindow();
                   QVERIFY(QTest::qWaitForWindowActive(h));
                   QTest::mouseClick(h->tas_list()->lineEdit(), Qt::LeftButton);
                   QWidget* focus = QApplication::focusWidget();
                   // Selecting all makes the typed 120 replace the present TAS instead of being
                   // added to it.
                   QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
                   QTest::keyClicks(focus, QStringLiteral("120"));
                   // Calculate is what stores the inputs; the reject() after it must not undo
                   // that. The handed-over distance is never retyped, so the saved value shows
                   // whether it was shortened to three digits on the way.
                   h->calculate_button()->click();
                   h->reject();
                 } else {
                   OkBox(modal);
                 }
               });
    QVERIFY2(shown.toInt() > 2100 && shown.toInt() < 2200, qPrintable(shown));
    QCOMPARE(shown, QString::number(unsigned(LastTrackDistance().distance + 0.5)));
    QSettings s(t.settings_file(), QSettings::IniFormat);
    QCOMPARE(s.value("Settings/Track.Distance").toString(), shown);
    QCOMPARE(s.value("Settings/Track.TAS").toString(), QStringLiteral("120"));
  }

  // Letters typed into the number fields do not get in, and no setting holds them.
  void headingTimeFieldsTakeOnlyNumbers() {
    TestApp t;
    QVERIFY(t.Start());
    CHeadingTimeDialog d(t.app(), int(ID_CALC_HEADING_TIME), t.app().frame());
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // All six number fields go through the same steps, so one without its input check is noticed.
    QComboBox* lists[] = {d.track_list(),          d.tas_list(),
                          d.distance_list(),       d.variation_list(),
                          d.wind_direction_list(), d.wind_speed_list()};
    for (QComboBox* list : lists) {
      QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
      QWidget* focus = QApplication::focusWidget();
      // An editable list may keep the focus itself or pass it to its line edit, depending on the
      // platform and style. The keys are therefore sent to the widget that really has the focus.
      QVERIFY(focus == list || focus == list->lineEdit());
      QTest::keyClick(focus, Qt::Key_End);
      for (int k = 0; k < 6; ++k) QTest::keyClick(focus, Qt::Key_Backspace);
      QCOMPARE(list->currentText(), QString());
      // Letters never get in (a list may step to one of its own items on a key it refuses).
      QTest::keyClicks(focus, QStringLiteral("abc"));
      QVERIFY2(!list->currentText().contains(QRegularExpression(QStringLiteral("[a-z]"))),
               qPrintable(list->currentText()));
      // Emptied again, because a refused letter may have stepped the list to one of its items.
      for (int k = 0; k < 6; ++k) QTest::keyClick(focus, Qt::Key_Backspace);
      // Only the 5 may get in. The check looks at the start of the text, since the list may
      // complete it to an item that begins with 5; the pattern for the stored values allows for
      // the same.
      QTest::keyClicks(focus, QStringLiteral("x5y"));
      QVERIFY2(list->currentText().startsWith(QLatin1Char('5')), qPrintable(list->currentText()));
    }
    WhileModal([&] { d.calculate_button()->click(); }, OkBox);
    QSettings s(t.settings_file(), QSettings::IniFormat);
    const QRegularExpression number(QStringLiteral("^5[0-9]*$"));
    for (const char* key : {"Track", "TAS", "Distance", "Var", "WindDir", "WindSpeed"}) {
      const QString value = s.value(QStringLiteral("Settings/Track.") + key).toString();
      QVERIFY2(number.match(value).hasMatch(), qPrintable(QString(key) + "=" + value));
    }
  }

  void headingTimeStartsFromDefaultsAndLastTrack() {
    TestApp t;
    QVERIFY(t.Start());
    {
      // LastTrackDistance() is still empty here, so the fields show their defaults. The block ends
      // this dialog before the hand-over values are set, as they are read when a dialog is
      // constructed.
      CHeadingTimeDialog d(t.app(), int(ID_CALC_HEADING_TIME), t.app().frame());
      QCOMPARE(d.track_list()->currentText(), QStringLiteral("360"));
      QCOMPARE(d.track_list()->lineEdit()->maxLength(), 3);
      QCOMPARE(d.track_list()->count(), 36);
      // TAS 0: no ground speed, so no time (the note waits for a Calculate by the user).
      QCOMPARE(Results(d), (QStringList{"---", "360°", "360°", "---", "---"}));
    }
    // Track first, then distance, each rounded to the nearest whole number: 123.4 gives 123 and
    // 56.6 gives 57.
    LastTrackDistance() = {123.4, 56.6};
    CHeadingTimeDialog d(t.app(), int(ID_CALC_HEADING_TIME), t.app().frame());
    QCOMPARE(d.track_list()->currentText(), QStringLiteral("123"));
    QCOMPARE(d.distance_list()->currentText(), QStringLiteral("57"));
  }

  void headingTimeCalculatesAndKeepsItsSettings() {
    TestApp t;
    QVERIFY(t.Start());
    CHeadingTimeDialog d(t.app(), int(ID_CALC_HEADING_TIME), t.app().frame());
    d.show();
    // Wind directions are where the wind comes from: 360 at 20 kt against track 360 leaves 80 kt,
    // and 100 nm then take 1.25 hours. In the second case 2:30 after 22:30 passes midnight and
    // reads 01:00. East variation is subtracted, 360 - 10 = 350; west is added, and 355 + 10 = 365
    // wraps to 5.
    const HeadingCase cases[] = {
        {"360",
         "100",
         "100",
         "",
         false,
         "360",
         "20",
         0,
         0,
         {"80", "360°", "360°", "01:15:00", "01:15:00"}},
        {"90",
         "250",
         "100",
         "",
         false,
         "90",
         "0",
         22,
         30,
         {"100", "90°", "90°", "02:30:00", "01:00:00"}},
        {"0",
         "100",
         "100",
         "10",
         true,
         "0",
         "0",
         10,
         0,
         {"100", "360°", "350°", "01:00:00", "11:00:00"}},
        {"355",
         "100",
         "100",
         "10",
         false,
         "0",
         "0",
         10,
         0,
         {"100", "355°", "5°", "01:00:00", "11:00:00"}},
    };
    for (const HeadingCase& c : cases) {
      Fill(d, c);
      QTest::mouseClick(d.calculate_button(), Qt::LeftButton);
      QCOMPARE(Results(d), c.results);
    }
    // "0" became "360" in Track and Wind Direction (third case, then kept by the fourth's text).
    Fill(d, cases[2]);
    // Calculate writes the corrected values back into the fields, so north is shown as 360 even
    // when 0 was typed.
    d.Calculate();
    QCOMPARE(d.track_list()->currentText(), QStringLiteral("360"));
    QCOMPARE(d.wind_direction_list()->currentText(), QStringLiteral("360"));
    SaveShot(&d, "heading_time_portrait");

    QSettings s(t.settings_file(), QSettings::IniFormat);
    // The corrected text is stored, not the "0" that was filled in.
    QCOMPARE(s.value("Settings/Track.Track").toString(), QStringLiteral("360"));
    QCOMPARE(s.value("Settings/Track.Var").toString(), QStringLiteral("10"));
    QCOMPARE(s.value("Settings/Track.East").toString(), QStringLiteral("Yes"));
    QCOMPARE(s.value("Settings/Track.Time").toString(), QStringLiteral("10:00"));

    // Messages: the calculation stops, the results and the settings stay.
    const QStringList before = Results(d);
    // field is an index into the lists array below, so the two must keep the same order. Variation
    // has no row because it may be empty, as in the first case.
    struct Bad {
      int field;  // 0 track, 1 distance, 2 TAS, 3 wind direction, 4 wind speed
      const char* text;
      const char* message;
    } bad[] = {{0, "", "Please enter a track."},          {0, "400", "Invalid track."},
               {1, "", "Please enter a distance."},       {2, "", "Please enter a true air speed."},
               {3, "", "Please enter a wind direction."}, {3, "361", "Invalid wind direction."},
               {4, "", "Please enter a wind speed."}};
    QComboBox* lists[] = {d.track_list(), d.distance_list(), d.tas_list(), d.wind_direction_list(),
                          d.wind_speed_list()};
    for (const Bad& b : bad) {
      // Filling in a good case first leaves just one bad field. It is also a case with other
      // answers, 80 kt against the 100 kt now on display, so unchanged results prove that the
      // calculation stopped.
      Fill(d, cases[0]);
      lists[b.field]->setEditText(b.text);
      const QStringList seen = WhileModal([&] { d.Calculate(); }, OkBox);
      QCOMPARE(seen, QStringList{QString::fromLatin1(b.message)});
      QCOMPARE(Results(d), before);
    }
    QCOMPARE(s.value("Settings/Track.Distance").toString(), QStringLiteral("100"));

    // The spin button steps the departure field's current part up and down.
    d.SetDeparture(10, 0);
    // Minutes since midnight, so a step of either part can be measured with one number: from
    // 10:00, which is 600, up leads to 601 or to 660.
    auto minutes = [&] {
      const HeadingTimeInputs in = d.CurrentInputs();
      return in.departure_hours * 60 + in.departure_minutes;
    };
    const int start = minutes();
    QTest::mouseClick(d.departure_spin()->findChild<QToolButton*>("spinUp"), Qt::LeftButton);
    const int up = minutes() - start;
    // The test does not choose the current part, so a minute and an hour are both right. The step
    // down must then bring back the starting time.
    QVERIFY(up == 1 || up == 60);
    QTest::mouseClick(d.departure_spin()->findChild<QToolButton*>("spinDown"), Qt::LeftButton);
    QCOMPARE(minutes(), start);
    d.SetDeparture(10, 0);

    // A later opening shows the stored inputs.
    CHeadingTimeDialog again(t.app(), int(ID_CALC_HEADING_TIME), t.app().frame());
    // These are the inputs of the third case, the last that calculated. Filling in the first case
    // since then cleared East and the variation in the open dialog, but stopped calculations store
    // nothing.
    QCOMPARE(again.variation_list()->currentText(), QStringLiteral("10"));
    QVERIFY(again.east_check()->isChecked());
    QCOMPARE(again.CurrentInputs().departure_hours, 10);
    QCOMPARE(Results(again), (QStringList{"100", "360°", "350°", "01:00:00", "11:00:00"}));
  }

  // A result that cannot be given reads "---", and "Calculate" says why, as the pilot typed it.
  void headingTimeSaysWhyAResultIsMissing_data() {
    // The texts go into the fields in this order, which must match the lists array of the test
    // itself. In the first row the wind blows from behind, so a sum without the check for a
    // missing TAS would give a ground speed of 20 kt.
    QTest::addColumn<QStringList>("typed");  // track, distance, TAS, wind direction, wind speed
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("note");
    // No TAS with a 20 kt tail wind: the TAS is missing (not a headwind).
    QTest::newRow("no TAS") << QStringList{"360", "100", "0", "180", "20"}
                            << QStringList{"---", "360°", "360°", "---", "---"}
                            << "No ground speed: the TAS is missing.";
    // -100 nm at 100 kt would take -1 hour.
    QTest::newRow("negative distance") << QStringList{"90", "-100", "100", "360", "0"}
                                       << QStringList{"100", "90°", "90°", "---", "---"}
                                       << "No result: the time would be negative.";
  }
  void headingTimeSaysWhyAResultIsMissing() {
    QFETCH(QStringList, typed);
    TestApp t;
    QVERIFY(t.Start());
    CHeadingTimeDialog d(t.app(), int(ID_CALC_HEADING_TIME), t.app().frame());
    d.show();
    QComboBox* lists[] = {d.track_list(), d.distance_list(), d.tas_list(), d.wind_direction_list(),
                          d.wind_speed_list()};
    // Real key presses, so the minus sign of "-100" also has to pass the field's input check.
    for (int i = 0; i < 5; ++i) ClickAndType(lists[i]->lineEdit(), typed[i]);
    QFETCH(QString, note);
    QCOMPARE(WhileModal([&] { QTest::mouseClick(d.calculate_button(), Qt::LeftButton); }, OkBox),
             QStringList{note});
    // Compares with this row's "shown" column. Results that do not depend on the missing value
    // stay: both headings are given without a TAS, and a negative distance still has a ground
    // speed.
    QTEST(Results(d), "shown");
  }

  // Stored inputs too large to compute with (a TAS of 1e308, a wind of -1e308) read "---"
  // with their note, never a ground speed of 4294967295.
  void headingTimeNumbersTooLarge() {
    for (const char* key : {"Track.TAS", "Track.WindSpeed"}) {
      TestApp t;
      // Good values first; the third preset then overwrites the TAS or adds the wind, so one input
      // at a time is too large. All of them must be set before Start().
      t.PresetSetting(QStringLiteral("Track.TAS"), QStringLiteral("120"));
      t.PresetSetting(QStringLiteral("Track.Distance"), QStringLiteral("100"));
      t.PresetSetting(QString::fromLatin1(key),
                      QString::fromLatin1(QByteArray(key) == "Track.TAS" ? "1e308" : "-1e308"));
      QVERIFY(t.Start());
      CHeadingTimeDialog d(t.app(), int(ID_CALC_HEADING_TIME), t.app().frame());
      d.show();
      // Opening the dialog calculates without a message; the note appears only when the pilot
      // presses Calculate, and the dashes stay after it.
      QCOMPARE(Results(d), (QStringList{"---", "---", "---", "---", "---"}));
      QCOMPARE(WhileModal([&] { QTest::mouseClick(d.calculate_button(), Qt::LeftButton); }, OkBox),
               QStringList{"No result: the numbers are too large."});
      QCOMPARE(Results(d), (QStringList{"---", "---", "---", "---", "---"}));
    }
  }

  // The whole departure field selected (or its minutes tapped) and a time typed, with or
  // without the colon: that time, and the arrival from it.
  void departureTypedOverASelection_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("tap_minutes");  // else the hours
    QTest::addColumn<bool>("select_all");
    // Two ways of typing, two places to tap and with or without a selection make eight rows, each
    // with its own name, such as "1430, tap on the hours, select all".
    for (const char* typed : {"14:30", "1430"}) {
      for (bool minutes : {true, false}) {
        for (bool all : {true, false}) {
          QTest::addRow("%s, tap on the %s%s", typed, minutes ? "minutes" : "hours",
                        all ? ", select all" : "")
              << QString::fromLatin1(typed) << minutes << all;
        }
      }
    }
  }
  void departureTypedOverASelection() {
    QFETCH(QString, typed);
    QFETCH(bool, tap_minutes);
    QFETCH(bool, select_all);
    TestApp t;
    // A time whose digits all differ in place from 14:30, so any part that typing fails to replace
    // shows up in the text.
    t.PresetSetting(QStringLiteral("Track.Time"), QStringLiteral("00:45"));
    QVERIFY(t.Start());
    CHeadingTimeDialog d(t.app(), int(ID_CALC_HEADING_TIME), t.app().frame());
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // 100 nm at 100 kt with no wind: one hour.
    ClickAndType(d.distance_list()->lineEdit(), QStringLiteral("100"));
    ClickAndType(d.tas_list()->lineEdit(), QStringLiteral("100"));
    ClickAndType(d.wind_speed_list()->lineEdit(), QStringLiteral("0"));
    QLineEdit* departure = d.departure_field();
    const int y = departure->height() / 2;
    // Six pixels in from the right edge falls on the minutes, six from the left on the hours.
    QTest::mouseClick(departure, Qt::LeftButton, {},
                      QPoint(tap_minutes ? departure->width() - 6 : 6, y));
    QWidget* focus = QApplication::focusWidget();
    QCOMPARE(focus, static_cast<QWidget*>(departure));
    if (select_all) {
      QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
      QCOMPARE(departure->selectedText(), departure->text());
    }
    QTest::keyClicks(focus, typed);
    // Typing starts the time afresh even after a tap on the minutes, and "1430" gets its colon
    // from the field.
    QCOMPARE(departure->text(), QStringLiteral("14:30"));
    // An empty list means that no message came up. The arrival is then 14:30 plus one hour.
    QCOMPARE(WhileModal([&] { QTest::mouseClick(d.calculate_button(), Qt::LeftButton); }, OkBox),
             QStringList());
    QCOMPARE(Results(d), (QStringList{"100", "360°", "360°", "01:00:00", "15:30:00"}));
  }

  void calculatorPicturesInEveryShape() {
    const QSize sizes[] = {{320, 240}, {240, 240}};
    const char* names[] = {"landscape", "square"};
    for (int i = 0; i < 2; ++i) {
      // The screen size is fixed when the TestApp is built, so each shape needs a program of its
      // own.
      TestApp t(sizes[i]);
      QVERIFY(t.Start());
      CHeadingTimeDialog h(t.app(), int(ID_CALC_HEADING_TIME), t.app().frame());
      h.show();
      SaveShot(&h, QStringLiteral("heading_time_") + names[i]);
      // Set before the dialog is constructed, which then fills in both places and calculates, so
      // the picture shows results without any typing.
      RememberedDistanceTrack() = {LocationKind::Airport, "KSEA", LocationKind::NavAid, "BTG"};
      CDistanceTrackDialog d(t.app(), true, t.app().frame());
      d.show();
      SaveShot(&d, QStringLiteral("distance_track_") + names[i]);
      QVERIFY(!d.distance_result()->text().isEmpty());
    }
  }
};

// Supplies main() with a QApplication and runs the slots above. The class is defined in this
// source file, so the moc output must be included after it, or its meta-object would be missing
// when linking.
QTEST_MAIN(TrackCalculatorsTest)
#include "test_track_calculators.moc"
