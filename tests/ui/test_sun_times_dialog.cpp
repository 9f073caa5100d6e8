#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "core/base/commands.h"
#include "core/calculators/sun_times.h"
#include "core/navdata/user_waypoint.h"
#include "ui/app/main_frame.h"
#include "ui/base/elided_label.h"
#include "ui/calculators/sun_times_dialog.h"
#include "ui/navdata/airport_search_dialog.h"
#include "ui/navdata/coordinate_edit.h"
#include "ui/navdata/spin_button.h"
#include "ui_test_support.h"

namespace {

constexpr int kSecondsPreference = 2;  // "Preferences" bit 1: "Lat/Lon Format" DD:MM:SS

// The dialog's window active, as the user's window is.
void Activate(QWidget* field) {
  QWidget* window = field->window();
  if (window->isActiveWindow()) return;
  window->activateWindow();
  QApplication::setActiveWindow(window);
  QVERIFY(QTest::qWaitForWindowActive(window, 2000));
}

// Taps the first segment of a coordinate field and types the digits there.
void TypeCoordinate(CoordinateEdit* field, const QString& digits) {
  Activate(field);
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
  QVERIFY(QApplication::focusWidget() == field);
  QTest::keyClicks(QApplication::focusWidget(), digits);
}

// Taps the year of the date picker and types the date's digits, section after section. A tap
// into the picker that has the focus only moves its cursor: the user taps another field first.
void TypeDate(QDateEdit* date, QWidget* other_field, const QString& digits) {
  Activate(date);
  if (date->hasFocus()) QTest::mouseClick(other_field, Qt::LeftButton);
  QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(6, date->height() / 2));
  QVERIFY(QApplication::focusWidget() == date);
  QTest::keyClicks(QApplication::focusWidget(), digits);
  QCOMPARE(date->date(), QDate::fromString(digits, QStringLiteral("yyyyMMdd")));
}

// Taps the date picker's text, goes to its start (Home) and to a section with Tab (0 year, 1
// month, 2 day), and steps that section with the arrow keys, as a user changes one part of a date.
void StepDate(QDateEdit* date, QWidget* other_field, int section, int steps) {
  Activate(date);
  if (date->hasFocus()) QTest::mouseClick(other_field, Qt::LeftButton);
  // The tap lands on the widget under the finger: the picker's text field.
  const QPoint at(date->width() / 3, date->height() / 2);
  QWidget* under = date->childAt(at) ? date->childAt(at) : date;
  QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(date, at));
  QVERIFY(QApplication::focusWidget() == date);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
  for (int i = 0; i < section; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QVERIFY(QApplication::focusWidget() == date);
  for (int i = 0; i < std::abs(steps); ++i) {
    QTest::keyClick(QApplication::focusWidget(), steps > 0 ? Qt::Key_Up : Qt::Key_Down);
  }
}

QStringList PressOk(CSunTimesDialog& d) {
  QPushButton* ok = d.shape() == ScreenShape::Square
                        ? d.header_ok()
                        : d.findChild<QPushButton*>(QStringLiteral("okButton"));
  return WhileModal([&] { QTest::mouseClick(ok, Qt::LeftButton); },
                    [](QWidget* m) { PressMessageButton(m, "OK"); });
}

// Clicks a button and answers any message box; returns the boxes' texts.
QStringList Click(QAbstractButton* button) {
  return WhileModal([&] { QTest::mouseClick(button, Qt::LeftButton); },
                    [](QWidget* m) { PressMessageButton(m, "OK"); });
}

// "hh:mm" with an optional "Z" and day mark as minutes from 00:00 of the date.
int Minutes(const QString& text) {
  const QRegularExpression re(QStringLiteral(R"(^(\d\d):(\d\d)Z?([-+]?)$)"));
  const auto m = re.match(text);
  if (!m.hasMatch()) return -100000;
  int v = m.captured(1).toInt() * 60 + m.captured(2).toInt();
  if (m.captured(3) == QStringLiteral("+")) v += 1440;
  if (m.captured(3) == QStringLiteral("-")) v -= 1440;
  return v;
}

bool AllEmpty(CSunTimesDialog& d) {
  for (int row = 0; row < kSunRowCount; ++row) {
    if (!d.zulu_result(row)->text().isEmpty() || !d.local_result(row)->text().isEmpty())
      return false;
  }
  return true;
}

}  // namespace

class SunTimesDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void opensFromTheCalcMenu() {
    TestApp t;
    QVERIFY(t.Start());
    QAction* item = t.app().frame()->ActionFor(ID_CALC_SUN_TIMES);
    QVERIFY(item && item->isEnabled());
    QString title;
    WhileModal([&] { item->trigger(); },
               [&](QWidget* m) {
                 title = m->windowTitle();
                 auto* d = qobject_cast<CSunTimesDialog*>(m);
                 QVERIFY(d);
                 QCOMPARE(d->location_list()->currentText(), QStringLiteral("Airport"));
                 QCOMPARE(d->date()->date(), QDate::currentDate());
                 QVERIFY(d->name_line()->full_text().isEmpty());
                 QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
               });
    QCOMPARE(title, QStringLiteral("Sun Rise - Sun Set"));
  }

  // Typed position, hemisphere and offset survive OK and reopening, in either coordinate form,
  // also when the format preference changed in between.
  void latLonPanelRoundTrip_data() {
    QTest::addColumn<bool>("seconds");         // format chosen in the dialog
    QTest::addColumn<QString>("digits");       // typed into the latitude
    QTest::addColumn<QString>("saved");        // "SunTimes.Lat"
    QTest::addColumn<bool>("reopen_seconds");  // the preference when reopening
    QTest::addColumn<QString>("shown");        // the latitude field then
    QTest::newRow("dms") << true << "434037"
                         << "43:40:37S" << true << "43:40:37";
    QTest::newRow("decimal minutes") << false << "434062"
                                     << "43:40.62S" << false << "43:40.62";
    QTest::newRow("saved dms, shown decimal") << true << "434037"
                                              << "43:40:37S" << false << "43:40.62";
    QTest::newRow("saved decimal, shown dms") << false << "434062"
                                              << "43:40.62S" << true << "43:40:37";
  }
  void latLonPanelRoundTrip() {
    QFETCH(bool, seconds);
    QFETCH(QString, digits);
    QFETCH(QString, saved);
    QFETCH(bool, reopen_seconds);
    QFETCH(QString, shown);
    TestApp t;
    QVERIFY(t.Start());
    {
      CSunTimesDialog d(t.app(), ID_CALC_SUN_TIMES, t.app().frame());
      d.show();
      QVERIFY(ChooseComboItem(d.location_list(), QStringLiteral("Lat/Lon")));
      QVERIFY(d.latitude()->isVisible());
      QVERIFY(!d.airport_list()->isVisible());
      QVERIFY(ChooseComboItem(d.format(),
                              seconds ? QStringLiteral("DD:MM:SS") : QStringLiteral("DD:MM.MM")));
      TypeCoordinate(d.latitude(), digits);
      QTest::mouseClick(d.north_south(), Qt::LeftButton);
      QCOMPARE(d.north_south()->text(), QStringLiteral("S"));
      TypeCoordinate(d.longitude(),
                     seconds ? QStringLiteral("1723714") : QStringLiteral("1723723"));
      QTest::mouseClick(d.east_west(), Qt::LeftButton);
      QCOMPARE(d.east_west()->text(), QStringLiteral("E"));
      ClickAndType(d.utc_offset(), QStringLiteral("13"));
      TypeDate(d.date(), d.utc_offset(), QStringLiteral("20241221"));
      QCOMPARE(d.date()->date(), QDate(2024, 12, 21));
      QVERIFY(Click(d.lat_lon_calculate()).isEmpty());
      // Near Christchurch on the longest day: sunrise about 16:40Z the day before, 05:40 local.
      const int rise = Minutes(d.zulu_result(kSunRiseRow)->text());
      QVERIFY2(rise > -8 * 60 && rise < -6 * 60, qPrintable(d.zulu_result(kSunRiseRow)->text()));
      QCOMPARE(Minutes(d.local_result(kSunRiseRow)->text()), rise + 13 * 60);
      QCOMPARE(Minutes(d.zulu_result(kOfficialDayRow)->text()), rise - 30);
      SaveShot(&d, QStringLiteral("sun_times_lat_lon_portrait"));
      QVERIFY(PressOk(d).isEmpty());
    }
    QCOMPARE(QString::fromStdString(t.app().store().GetString("SunTimes.Lat", "")), saved);
    QCOMPARE(QString::fromStdString(t.app().store().GetString("SunTimes.Lon", "")),
             seconds ? QStringLiteral("172:37:14E") : QStringLiteral("172:37.23E"));
    QCOMPARE(t.app().store().GetString("SunTimes.Zone", ""), std::string("13"));
    QCOMPARE(t.app().store().GetInt("SunTimes.Location", -1), 1);

    t.app().settings().seconds = reopen_seconds;
    CSunTimesDialog again(t.app(), ID_CALC_SUN_TIMES, t.app().frame());
    again.show();
    QCOMPARE(again.location_list()->currentText(), QStringLiteral("Lat/Lon"));
    QCOMPARE(again.format()->currentIndex(), reopen_seconds ? 1 : 0);
    QCOMPARE(again.latitude()->text(), shown);
    QCOMPARE(again.north_south()->text(), QStringLiteral("S"));
    QCOMPARE(again.east_west()->text(), QStringLiteral("E"));
    QCOMPARE(again.utc_offset()->text(), QStringLiteral("13"));
    // The position is that of the first dialog (the forms differ by rounding only).
    QVERIFY(std::abs(again.latitude()->GetSeconds() - (43 * 3600 + 40 * 60 + 37)) <= 1);
    QVERIFY(std::abs(again.longitude()->GetSeconds() - (172 * 3600 + 37 * 60 + 14)) <= 1);
    // Opening on Lat/Lon calculates at once (for today).
    QVERIFY(Minutes(again.zulu_result(kSunRiseRow)->text()) > -100000);
  }

  void hostileSettingsOpenAsZero() {
    for (const char* bad : {"nan", "1e400", "abc", "99:99:99S", "43:4", "-1e300"}) {
      TestApp t;
      t.PresetSetting("SunTimes.Location", 1);
      t.PresetSetting("SunTimes.Lat", bad);
      t.PresetSetting("SunTimes.Lon", bad);
      t.PresetSetting("SunTimes.Zone", bad);
      QVERIFY(t.Start());
      QStringList messages = WhileModal(
          [&] {
            CSunTimesDialog d(t.app(), ID_CALC_SUN_TIMES, t.app().frame());
            d.show();
            QCOMPARE(d.latitude()->text(), QStringLiteral("00:00.00"));
            QCOMPARE(d.longitude()->text(), QStringLiteral("000:00.00"));
            QCOMPARE(d.north_south()->text(), QStringLiteral("N"));
            QVERIFY(d.utc_offset()->text().isEmpty());
            QVERIFY(AllEmpty(d));
            // A zero latitude computes nothing and says nothing.
            QTest::mouseClick(d.lat_lon_calculate(), Qt::LeftButton);
            QVERIFY(AllEmpty(d));
          },
          [](QWidget* m) { PressMessageButton(m, "OK"); });
      QVERIFY2(messages.isEmpty(), bad);
    }
  }

  void airportPanelWithTheSampleFile() {
    TestApp t;
    QVERIFY(t.Start());
    CSunTimesDialog d(t.app(), ID_CALC_SUN_TIMES, t.app().frame());
    d.show();
    TypeDate(d.date(), d.utc_offset(), QStringLiteral("20241221"));
    // Unknown: a message, results cleared.
    TapAndType(d.airport_list(), QStringLiteral("zzzz"));
    QCOMPARE(d.airport_list()->currentText(), QStringLiteral("ZZZZ"));
    QCOMPARE(Click(d.airport_calculate()), QStringList{QStringLiteral("Airport not found.")});
    QVERIFY(AllEmpty(d));

    ClickAndType(d.airport_list(), QStringLiteral("ksea"));
    QVERIFY(Click(d.airport_calculate()).isEmpty());
    QCOMPARE(d.name_line()->full_text(), QStringLiteral("Seattle-Tacoma International Airport"));
    QCOMPARE(d.airport_list()->itemText(0), QStringLiteral("KSEA"));
    QCOMPARE(d.airport_list()->currentIndex(), 0);
    // 47.4490 N 122.3093 W of the sample file, kept in whole arc-seconds.
    QCOMPARE(d.latitude()->text(), QStringLiteral("47:26.93"));
    QCOMPARE(d.longitude()->text(), QStringLiteral("122:18.55"));
    QCOMPARE(d.north_south()->text(), QStringLiteral("N"));
    QCOMPARE(d.east_west()->text(), QStringLiteral("W"));
    // The sample has no offsets: Pacific Standard Time from the time-zone database.
    QCOMPARE(d.utc_offset()->text(), QStringLiteral("-8"));
    // NOAA for Seattle on 2024-12-21: 15:55Z and 00:20Z the next day (within 2 minutes).
    QVERIFY(std::abs(Minutes(d.zulu_result(kSunRiseRow)->text()) - (15 * 60 + 55)) <= 2);
    QVERIFY(std::abs(Minutes(d.zulu_result(kSunSetRow)->text()) - (24 * 60 + 20)) <= 2);
    QVERIFY(d.zulu_result(kSunSetRow)->text().endsWith(QStringLiteral("Z+")));
    QVERIFY(std::abs(Minutes(d.local_result(kSunSetRow)->text()) - (16 * 60 + 20)) <= 2);
    SaveShot(&d, QStringLiteral("sun_times_airport_portrait"));

    // "Lookup": the Airport Search dialog picks Portland.
    const QStringList messages = WhileModal(
        [&] { QTest::mouseClick(d.lookup_button(), Qt::LeftButton); },
        [&](QWidget* m) {
          auto* s = qobject_cast<CAirportSearchDialog*>(m);
          if (!s) {
            PressMessageButton(m, QStringLiteral("OK"));
            return;
          }
          TapAndType(s->text_field(), QStringLiteral("portland"));
          QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("searchButton")),
                            Qt::LeftButton);
          TapListRow(s->list(), 0, QStringLiteral("KPDX"));
          QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("selectButton")),
                            Qt::LeftButton);
        });
    QVERIFY(messages.isEmpty());
    QCOMPARE(d.airport_list()->currentText(), QStringLiteral("KPDX"));
    QCOMPARE(d.airport_list()->itemText(1), QStringLiteral("KSEA"));
    QVERIFY(d.name_line()->full_text().startsWith(QStringLiteral("Portland International")));
    QCOMPARE(d.latitude()->text(), QStringLiteral("45:35.32"));

    // Choosing KSEA again from the list calculates for it.
    QVERIFY(ChooseComboItem(d.airport_list(), QStringLiteral("KSEA")));
    QCOMPARE(d.name_line()->full_text(), QStringLiteral("Seattle-Tacoma International Airport"));
    QCOMPARE(d.airport_list()->itemText(0), QStringLiteral("KSEA"));
    // The recent list is not written by the calculator.
    QVERIFY(PressOk(d).isEmpty());
    QCOMPARE(t.app().store().GetInt("SunTimes.Location", -1), 0);
    QCOMPARE(t.app().store().GetString("SunTimes.Lat", ""), std::string("47:26.93N"));
  }

  // An airport file without offsets (the sample, and every file built from the open data): the
  // offset comes from the time zone of the listed city chosen for the airport, for the date; the
  // zone is named under the airport; an offset typed for the airport stays. Every shape.
  void airportOffsetFromTheTimeZoneDatabase_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }
  void airportOffsetFromTheTimeZoneDatabase() {
    QFETCH(QSize, size);
    TestApp t(size);
    QVERIFY(t.Start());
    CSunTimesDialog d(t.app(), ID_CALC_SUN_TIMES, t.app().frame());
    d.show();
    TypeDate(d.date(), d.utc_offset(), QStringLiteral("20241221"));
    ClickAndType(d.airport_list(), QStringLiteral("KSEA"));
    QVERIFY(Click(d.airport_calculate()).isEmpty());
    QCOMPARE(d.utc_offset()->text(), QStringLiteral("-8"));
    QVERIFY2(d.zone_line()->full_text().startsWith(QStringLiteral("Time zone: America/")),
             qPrintable(d.zone_line()->full_text()));
    // NOAA for Seattle on 2024-12-21: sunrise 07:55 PST, official day 07:25.
    const int rise = Minutes(d.local_result(kSunRiseRow)->text());
    QVERIFY2(std::abs(rise - (7 * 60 + 55)) <= 1, qPrintable(d.local_result(kSunRiseRow)->text()));
    QCOMPARE(Minutes(d.local_result(kOfficialDayRow)->text()), rise - 30);
    SaveShot(
        &d, QStringLiteral("sun_times_airport_zone_") + QString::fromUtf8(QTest::currentDataTag()));

    // A typed offset stays through Calculate for the same airport.
    ClickAndType(d.utc_offset(), QStringLiteral("-7"));
    QVERIFY(Click(d.airport_calculate()).isEmpty());
    QCOMPARE(d.utc_offset()->text(), QStringLiteral("-7"));
    QCOMPARE(Minutes(d.local_result(kSunRiseRow)->text()), rise + 60);

    // Another airport takes its own offset.
    ClickAndType(d.airport_list(), QStringLiteral("KJFK"));
    QVERIFY(Click(d.airport_calculate()).isEmpty());
    QCOMPARE(d.utc_offset()->text(), QStringLiteral("-5"));
    QVERIFY2(d.zone_line()->full_text() == QStringLiteral("Time zone: America/New_York"),
             qPrintable(d.zone_line()->full_text()));
    // NOAA for New York on 2024-12-21: sunrise 07:16 EST.
    QVERIFY(std::abs(Minutes(d.local_result(kSunRiseRow)->text()) - (7 * 60 + 16)) <= 1);

    // A summer date: the offset that was filled follows daylight saving (EDT; NOAA's sunrise for
    // New York on 2024-06-21 is 05:25).
    StepDate(d.date(), d.utc_offset(), 1, -6);
    QCOMPARE(d.date()->date(), QDate(2024, 6, 21));
    QVERIFY(Click(d.airport_calculate()).isEmpty());
    QCOMPARE(d.utc_offset()->text(), QStringLiteral("-4"));
    QVERIFY(std::abs(Minutes(d.local_result(kSunRiseRow)->text()) - (5 * 60 + 25)) <= 1);
    SaveShot(&d, QStringLiteral("sun_times_airport_summer_") +
                     QString::fromUtf8(QTest::currentDataTag()));
  }

  // Without a readable zone list the line under the airport says so and what to do; no offset is
  // made up and a typed one is used.
  void airportWithoutAZoneList() {
    const QTemporaryDir empty;
    qputenv("TZDIR", empty.path().toUtf8());
    TestApp t;
    const bool started = t.Start();
    {
      CSunTimesDialog d(t.app(), ID_CALC_SUN_TIMES, t.app().frame());
      d.show();
      TypeDate(d.date(), d.utc_offset(), QStringLiteral("20241221"));
      ClickAndType(d.airport_list(), QStringLiteral("KSEA"));
      QVERIFY(Click(d.airport_calculate()).isEmpty());
      QCOMPARE(d.zone_line()->full_text(),
               QStringLiteral("No time-zone list: type the UTC offset."));
      QCOMPARE(d.zone_line()->text(), d.zone_line()->full_text());  // whole, not elided
      QCOMPARE(d.utc_offset()->text(), QString());
      QVERIFY(d.local_result(kSunRiseRow)->text().isEmpty());
      QVERIFY(!d.zulu_result(kSunRiseRow)->text().isEmpty());
      ClickAndType(d.utc_offset(), QStringLiteral("-8"));
      QVERIFY(Click(d.airport_calculate()).isEmpty());
      QCOMPARE(d.utc_offset()->text(), QStringLiteral("-8"));
      QVERIFY(std::abs(Minutes(d.local_result(kSunRiseRow)->text()) - (7 * 60 + 55)) <= 1);
      SaveShot(&d, QStringLiteral("sun_times_airport_no_zone_list"));
    }
    qunsetenv("TZDIR");
    QVERIFY(started);
  }

  // The first and last days of the midnight sun: a short night, and the rows of the event that
  // does not happen, in every shape.
  void midnightSunTransitionInEveryShape_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }
  void midnightSunTransitionInEveryShape() {
    QFETCH(QSize, size);
    TestApp t(size);
    t.PresetSetting("SunTimes.Location", 1);
    t.PresetSetting("SunTimes.Lat", "70:00.00N");
    t.PresetSetting("SunTimes.Lon", "018:57.60E");
    t.PresetSetting("SunTimes.Zone", "2");
    QVERIFY(t.Start());
    CSunTimesDialog d(t.app(), ID_CALC_SUN_TIMES, t.app().frame());
    d.show();
    TypeDate(d.date(), d.utc_offset(), QStringLiteral("20250727"));
    QVERIFY(Click(d.lat_lon_calculate()).isEmpty());
    // 66 minutes of night from about 22:18Z; the sun was up since before the date's midnight.
    QCOMPARE(d.zulu_result(kSunRiseRow)->text(), QString::fromLatin1(kSunAlreadyUp));
    QVERIFY(!d.local_result(kSunRiseRow)->isVisible());
    QVERIFY2(std::abs(Minutes(d.zulu_result(kSunSetRow)->text()) - (22 * 60 + 18)) <= 1,
             qPrintable(d.zulu_result(kSunSetRow)->text()));
    QVERIFY(d.local_result(kSunSetRow)->isVisible());
    SaveShot(&d, QStringLiteral("sun_times_last_midnight_sun_") +
                     QString::fromUtf8(QTest::currentDataTag()));
    StepDate(d.date(), d.utc_offset(), 2, 1);
    QCOMPARE(d.date()->date(), QDate(2025, 7, 28));
    QVERIFY(Click(d.lat_lon_calculate()).isEmpty());
    QCOMPARE(d.zulu_result(kSunRiseRow)->text(), QStringLiteral("23:24Z-"));
    QCOMPARE(d.local_result(kSunRiseRow)->text(), QStringLiteral("01:24"));
    QVERIFY(d.local_result(kSunRiseRow)->isVisible());
  }

  void utcSpinStepsAndRecalculates() {
    TestApp t;
    t.PresetSetting("SunTimes.Location", 1);
    t.PresetSetting("SunTimes.Lat", "47:36:22N");
    t.PresetSetting("SunTimes.Lon", "122:19:56W");
    t.PresetSetting("SunTimes.Zone", "-5");
    t.PresetSetting("Preferences", kSecondsPreference);
    QVERIFY(t.Start());
    CSunTimesDialog d(t.app(), ID_CALC_SUN_TIMES, t.app().frame());
    d.show();
    QCOMPARE(d.latitude()->text(), QStringLiteral("47:36:22"));
    TypeDate(d.date(), d.utc_offset(), QStringLiteral("20240620"));
    QVERIFY(Click(d.lat_lon_calculate()).isEmpty());
    const int rise = Minutes(d.zulu_result(kSunRiseRow)->text());
    // NOAA for Seattle on 2024-06-20: 05:11 PDT = 12:11Z.
    QVERIFY(std::abs(rise - (12 * 60 + 11)) <= 2);
    QCOMPARE(Minutes(d.local_result(kSunRiseRow)->text()), rise - 5 * 60);

    QTest::mouseClick(d.utc_spin()->up(), Qt::LeftButton);
    QCOMPARE(d.utc_offset()->text(), QStringLiteral("-4"));
    QCOMPARE(Minutes(d.local_result(kSunRiseRow)->text()), rise - 4 * 60);
    QTest::mouseClick(d.utc_spin()->down(), Qt::LeftButton);
    QTest::mouseClick(d.utc_spin()->down(), Qt::LeftButton);
    QCOMPARE(d.utc_offset()->text(), QStringLiteral("-6"));
    QCOMPARE(Minutes(d.local_result(kSunRiseRow)->text()), rise - 6 * 60);
    // Up to 0: the local column empties; the top is 14.
    for (int i = 0; i < 6; ++i) QTest::mouseClick(d.utc_spin()->up(), Qt::LeftButton);
    QCOMPARE(d.utc_offset()->text(), QStringLiteral("0"));
    QVERIFY(d.local_result(kSunRiseRow)->text().isEmpty());
    for (int i = 0; i < 20; ++i) QTest::mouseClick(d.utc_spin()->up(), Qt::LeftButton);
    QCOMPARE(d.utc_offset()->text(), QStringLiteral("14"));

    // Out of range: a message, the zulu times stay, no local times.
    ClickAndType(d.utc_offset(), QStringLiteral("99"));
    QCOMPARE(Click(d.lat_lon_calculate()), QStringList{QString::fromLatin1(kUtcOffsetMessage)});
    QCOMPARE(Minutes(d.zulu_result(kSunRiseRow)->text()), rise);
    QVERIFY(d.local_result(kSunRiseRow)->text().isEmpty());
    // Letters do not get in.
    ClickAndType(d.utc_offset(), QStringLiteral("nan"));
    QCOMPARE(d.utc_offset()->text(), QStringLiteral("99"));
  }

  void waypointPanelAndPolarDay_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("rise");  // empty: a time
    QTest::newRow("june") << "20240621" << QString::fromLatin1(kSunUpAllDay);
    QTest::newRow("december") << "20241221" << QString::fromLatin1(kSunDownAllDay);
    QTest::newRow("march") << "20240320" << QString();
  }
  void waypointPanelAndPolarDay() {
    QFETCH(QString, date);
    QFETCH(QString, rise);
    TestApp t;
    QVERIFY(t.Start());
    // Two waypoints, listed by identifier.
    QVERIFY(t.app().doc().waypoints().AddWaypoint(
        {"SVAL", "Longyearbyen", 78 * 3600 + 13 * 60, -(15 * 3600 + 38 * 60), 0}));
    QVERIFY(t.app().doc().waypoints().AddWaypoint(
        {"ARCT", "Alert", 82 * 3600 + 30 * 60, 62 * 3600 + 21 * 60, 0}));
    CSunTimesDialog d(t.app(), ID_CALC_SUN_TIMES, t.app().frame());
    d.show();
    QVERIFY(ChooseComboItem(d.location_list(), QStringLiteral("Waypoint")));
    QCOMPARE(d.waypoint_list()->count(), 2);
    QCOMPARE(d.waypoint_list()->itemText(0), QStringLiteral("ARCT"));
    ClickAndType(d.utc_offset(), QStringLiteral("1"));
    TypeDate(d.date(), d.utc_offset(), date);
    QVERIFY(ChooseComboItem(d.waypoint_list(), QStringLiteral("SVAL")));
    QCOMPARE(d.waypoint_name()->full_text(), QStringLiteral("Longyearbyen"));
    QCOMPARE(d.utc_offset()->text(), QStringLiteral("1"));  // a waypoint leaves it
    if (!rise.isEmpty()) {
      QCOMPARE(d.zulu_result(kSunRiseRow)->text(), rise);
      QCOMPARE(d.zulu_result(kSunSetRow)->text(), rise);
      QCOMPARE(d.zulu_result(kOfficialDayRow)->text(), QString::fromLatin1(kSunNoTime));
      QCOMPARE(d.zulu_result(kOfficialNightRow)->text(), QString::fromLatin1(kSunNoTime));
      QVERIFY(!d.local_result(kSunRiseRow)->isVisible());
      QVERIFY(d.local_result(kOfficialDayRow)->text().isEmpty());
      SaveShot(&d, QStringLiteral("sun_times_waypoint_polar_portrait"));
      return;
    }
    // Both events: times in both columns, local one hour later. Calculate gives the same.
    for (int pass = 0; pass < 2; ++pass) {
      for (int row = 0; row < kSunRowCount; ++row) {
        const int zulu = Minutes(d.zulu_result(row)->text());
        QVERIFY2(zulu > -100000, qPrintable(d.zulu_result(row)->text()));
        QVERIFY(d.local_result(row)->isVisible());
        QCOMPARE(Minutes(d.local_result(row)->text()), zulu + 60);
      }
      QVERIFY(Click(d.waypoint_calculate()).isEmpty());
    }
    SaveShot(&d, QStringLiteral("sun_times_waypoint_portrait"));
  }

  // The widest results, "Sun down all day" and day marks, fit every screen shape.
  void resultsFitEveryShape_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("date");
    for (const auto& [name, size] :
         {std::pair{"portrait", QSize(240, 320)}, std::pair{"landscape", QSize(320, 240)},
          std::pair{"square", QSize(240, 240)}}) {
      QTest::newRow(qPrintable(QStringLiteral("%1_polar").arg(name))) << size << "20240621";
      QTest::newRow(qPrintable(QStringLiteral("%1_times").arg(name))) << size << "20240320";
    }
  }
  void resultsFitEveryShape() {
    QFETCH(QSize, size);
    QFETCH(QString, date);
    TestApp t(size);
    t.PresetSetting("SunTimes.Location", 1);
    t.PresetSetting("SunTimes.Lat", "78:13.00N");
    t.PresetSetting("SunTimes.Lon", "015:38.00E");
    t.PresetSetting("SunTimes.Zone", "-13.5");
    QVERIFY(t.Start());
    CSunTimesDialog d(t.app(), ID_CALC_SUN_TIMES, t.app().frame());
    d.show();
    TypeDate(d.date(), d.utc_offset(), date);
    QVERIFY(Click(d.lat_lon_calculate()).isEmpty());
    QVERIFY(!d.zulu_result(kSunRiseRow)->text().isEmpty());
    QApplication::processEvents();
    SaveShot(&d, QStringLiteral("sun_times_fit_") + QString::fromUtf8(QTest::currentDataTag()));
    t.CheckFit();
  }
};

QTEST_MAIN(SunTimesDialogTest)
#include "test_sun_times_dialog.moc"
