// Every view and every dialog of the menus, in the three shapes: each fits the screen (the main
// window keeps its shape, dialogs lie within it, no text is cut), and each is pictured when
// NIMBREL_SHOTS names a folder.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "common_steps.h"
#include "core/base/commands.h"
#include "gps_test_steps.h"
#include "light_check.h"
#include "screen_fit.h"
#include "ui/app/main_frame.h"
#include "ui/base/night_mode.h"
#include "ui/base/view_base.h"
#include "ui/navdata/airport_view.h"
#include "ui/planning/planning_view.h"
#include "ui/times/timers_dialog.h"
#include "ui_test_support.h"

namespace {

struct Shape {
  const char* name;
  QSize size;
};
// Portrait and landscape are the same area turned, and the square has the short side both ways, so
// a screen must manage with 240 pixels of height as well as with 240 of width.
const Shape kShapes[] = {
    {"portrait", {240, 320}}, {"landscape", {320, 240}}, {"square", {240, 240}}};

// The name goes into the row tag and the picture's file name, so names must differ within a table
// or two rows would share both.
struct Screen {
  int command;
  const char* name;
};
// The command has two uses in the view tests: it is stored as the "View" setting before the start
// and compared with current_command() after it. Seven views in three shapes give 21 rows.
const Screen kViews[] = {{ID_VIEW_WEIGHT_BALANCE, "weight_balance"},
                         {ID_VIEW_TIMES, "times"},
                         {ID_VIEW_AIRPORT_DIRECTORY, "airport_directory"},
                         {ID_VIEW_FLIGHT_PLANNING, "flight_planning"},
                         {ID_VIEW_CHECKLIST, "checklist"},
                         {ID_VIEW_TIME_ZONES, "time_zones"},
                         {ID_VIEW_NEAREST, "nearest"}};
// These commands are reached by clicking their menu items, so an entry here needs an enabled item
// in a menu. The 31 entries make 93 rows in the fit test and 31 in the night test, which has no
// shapes.
const Screen kDialogs[] = {{ID_FILE_ABOUT, "about"},
                           {ID_FILE_PREFERENCES, "preferences"},
                           {ID_EDIT_AIRCRAFT, "aircraft_list"},
                           {ID_EDIT_WAYPOINTS, "user_waypoints"},
                           {ID_CALC_DISTANCE_TRACK, "distance_track"},
                           {ID_CALC_HEADING_TIME, "heading_time"},
                           {ID_CALC_WEIGHT_SHIFT, "weight_shift"},
                           {ID_CONVERT_FAHRENHEIT_CELSIUS, "convert_temperature"},
                           {ID_CONVERT_POUNDS_KILOGRAMS, "convert_weight"},
                           {ID_CONVERT_MILLIBARS_INCHES, "convert_pressure"},
                           {ID_CONVERT_FEET_METRES, "convert_feet_metres"},
                           {ID_CONVERT_INCHES_CENTIMETRES, "convert_inches_centimetres"},
                           {ID_CONVERT_INCHES_MILLIMETRES, "convert_inches_millimetres"},
                           {ID_CONVERT_DISTANCE, "convert_distance"},
                           {ID_CONVERT_GALLONS_LITRES, "convert_volume"},
                           {ID_CALC_TIME_SPEED_DISTANCE, "time_speed_distance"},
                           {ID_CALC_FUEL_BURN, "fuel_burn"},
                           {ID_CALC_FUEL_QUANTITY, "fuel_quantity"},
                           {ID_CALC_TIME, "time"},
                           {ID_CALC_DESCENT_RATE, "descent"},
                           {ID_CALC_DENSITY_ALTITUDE, "density_altitude"},
                           {ID_CALC_PRESSURE_ALTITUDE, "pressure_altitude"},
                           {ID_CALC_STANDARD_TEMP, "standard_temperature"},
                           {ID_CALC_TRUE_AIRSPEED, "true_airspeed"},
                           {ID_CALC_MACH, "mach"},
                           {ID_CALC_HOLD_TIMES, "hold_times"},
                           {ID_CALC_HOLD_VIEW, "hold_entry"},
                           {ID_CALC_SUN_TIMES, "sun_times"},
                           {ID_CALC_CROSS_WIND, "cross_wind"},
                           {ID_CALC_GROUND_SPEED, "ground_speed"},
                           {ID_CALC_FIND_WIND, "find_wind"}};

// Fills a view as a user would before the picture: an airport shown, a route computed.
void FillView(CView* view) {
  // The type of the view decides what is typed. A view of another type, or a null pointer, fails
  // both casts and is left as it opened.
  if (auto* airports = qobject_cast<CAirportView*>(view)) {
    TapAndType(airports->ident_box(), QStringLiteral("KSEA"));
    QTest::mouseClick(airports->show_button(), Qt::LeftButton);
  } else if (auto* plan = qobject_cast<CPlanningView*>(view)) {
    TapAndType(plan->route_field(), QStringLiteral("KSEA KPDX"));
    TapAndType(plan->wind_direction_field(), QStringLiteral("270"));
    TapAndType(plan->wind_speed_field(), QStringLiteral("15"));
    QTest::mouseClick(plan->calc_button(), Qt::LeftButton);
  }
}

// Clicks View > Night mode as the user does.
void ClickNightMode(CMainFrame* frame) {
  // QVERIFY leaves just this function when it fails, not the test that called it, so the caller
  // checks IsNightMode() after each click. The same item switches night mode on and off.
  QAction* item = frame->ActionFor(ID_VIEW_NIGHT_MODE);
  QVERIFY(item);
  QMenu* menu = OpenMenuHolding(item);
  QVERIFY(menu);
  ClickMenuItem(menu, item);
}

// Rests the mouse on the main window's title band, so that no button shows its hover look.
void RestMouseOnTitle(QWidget* frame) { QTest::mouseMove(frame, QPoint(frame->width() - 4, 30)); }

}  // namespace

// Most slots come in pairs: a function ending in _data fills a table, and Qt Test runs its partner
// once for each row, with QFETCH reading the columns by name and type. The first slot has no
// table; each run of the others makes a TestApp of its own.
class ScreensTest : public QObject {
  Q_OBJECT

 private slots:
  // The check itself: it names what it finds.
  void theFitCheckFindsCutTextsAndWindowsOffTheScreen() {
    // Plants five faults in a small window and its dialog, looks for each in the report, then
    // mends them and expects an empty list. Without the second half, a check that complains about
    // everything would pass.
    QWidget screen;
    screen.setObjectName(QStringLiteral("mainFrame"));
    screen.resize(240, 320);
    auto* label = new QLabel(QStringLiteral("A label far too long for its place"), &screen);
    label->setObjectName(QStringLiteral("narrowLabel"));
    label->setGeometry(4, 4, 60, 20);
    auto* button = new QPushButton(QStringLiteral("Calculate"), &screen);
    button->setObjectName(QStringLiteral("narrowButton"));
    button->setGeometry(4, 30, 30, 24);
    auto* wide = new QLabel(QStringLiteral("ok"), &screen);
    wide->setGeometry(200, 60, 80, 20);  // sticks out of the window
    wide->setObjectName(QStringLiteral("cutLabel"));
    screen.show();
    // The dialog is a child of a window that is itself on the stack. Declared later, it is
    // destroyed first and leaves the parent's list of children; in the other order the parent
    // would delete a stack object.
    QDialog dialog(&screen);
    dialog.setWindowTitle(QStringLiteral("Too wide"));
    dialog.resize(320, 100);
    dialog.show();
    // Moved after show(), so that this position replaces the place the dialog was given on
    // opening. With its left edge on the window's, a width of 320 must stick out of 240.
    dialog.move(screen.pos());
    const QStringList found = ScreenFitProblems(&screen, QSize(240, 240));
    const QString all = found.join(QLatin1Char('\n'));
    QVERIFY2(
        all.contains(QStringLiteral("the main window is 240x320, the chosen shape is 240x240")),
        qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("narrowLabel")) && all.contains(QStringLiteral("clipped")),
             qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("narrowButton")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("cutLabel")) && all.contains(QStringLiteral("cut by")),
             qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("\"Too wide\"")) &&
                 all.contains(QStringLiteral("does not lie within the screen")),
             qPrintable(all));
    dialog.close();
    label->setText(QStringLiteral("Fits"));
    button->setGeometry(4, 30, 100, 24);
    wide->setGeometry(100, 60, 80, 20);
    QCOMPARE(ScreenFitProblems(&screen, QSize(240, 320)), QStringList());
  }

  void everyViewFits_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QSize>("size");
    for (const Screen& view : kViews) {
      for (const Shape& shape : kShapes) {
        QTest::newRow(qPrintable(QStringLiteral("%1_%2").arg(view.name, shape.name)))
            << view.command << shape.size;
      }
    }
  }

  void everyViewFits() {
    QFETCH(int, command);
    QFETCH(QSize, size);
    TestApp t(size);
    // The start opens the view named by the stored setting, so the setting must be there before
    // StartAnsweringOk().
    t.PresetSetting("View", command);
    QVERIFY(StartAnsweringOk(t));
    QCOMPARE(t.app().frame()->current_command(), command);
    // WhileModal answers message boxes while the view is filled and returns what they said; an
    // open box would otherwise hold up the clicks. No box is expected for this input, so the list
    // must be empty.
    const QStringList seen = WhileModal([&] { FillView(t.app().frame()->current_view()); },
                                        [](QWidget* m) { PressMessageButton(m, "OK"); });
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join('|')));
    SaveShot(t.app().frame(), QStringLiteral("view_") + QString::fromUtf8(QTest::currentDataTag()));
    t.CheckFit();
  }

  void everyMenuDialogFits_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QSize>("size");
    for (const Screen& dialog : kDialogs) {
      for (const Shape& shape : kShapes) {
        QTest::newRow(qPrintable(QStringLiteral("%1_%2").arg(dialog.name, shape.name)))
            << dialog.command << shape.size;
      }
    }
  }

  void everyMenuDialogFits() {
    QFETCH(int, command);
    QFETCH(QSize, size);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    TestApp t(size);
    QVERIFY(StartAnsweringOk(t));
    CMainFrame* frame = t.app().frame();
    QAction* item = frame->ActionFor(command);
    QVERIFY(item && item->isEnabled());
    QMenu* menu = OpenMenuHolding(item);
    QVERIFY(menu);
    // The title of the first dialog, and also the mark that one was seen: it stops later calls of
    // the handler from saving another picture under the same name, and if it is still empty at the
    // end, the item opened nothing.
    QString opened;
    // WhileModal checks each dialog's fit before the handler sees it.
    WhileModal([&] { ClickMenuItem(menu, item); },
               [&](QWidget* modal) {
                 if (opened.isEmpty()) {
                   opened = modal->windowTitle();
                   SaveShot(modal, QStringLiteral("dialog_") + name);
                 }
                 if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                   // Queued because the handler runs while the dialog is open: reject() is carried
                   // out from the event loop after the handler has returned, not in the middle of
                   // it.
                   QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
                 }
               });
    QVERIFY2(!opened.isEmpty(), qPrintable(name));
    for (QMenu* open : frame->findChildren<QMenu*>()) open->close();
  }

  // Each view, filled, switched to night: dark with no bright area and its texts still drawn;
  // switched back: the day picture again. Pictures of both looks.
  void everyViewIsDimAtNightAndDayComesBack_data() { everyViewFits_data(); }

  // Takes three pictures of one window: day, night and day again. The first and the last must
  // match, so the clock, the focus and the mouse, which could also change the picture, are held
  // still.
  void everyViewIsDimAtNightAndDayComesBack() {
    QFETCH(int, command);
    QFETCH(QSize, size);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    TestApp t(size);
    t.PresetSetting("View", command);
    QVERIFY(StartAnsweringOk(t));
    CMainFrame* frame = t.app().frame();
    // One fixed clock: the clocks of the Times view show the same time in every picture.
    frame->SetUtcClock([] { return int64_t(1781000000); });
    frame->OnTick();
    WhileModal([&] { FillView(frame->current_view()); },
               [](QWidget* m) { PressMessageButton(m, "OK"); });
    frame->current_view()->setFocus();  // no blinking text cursor in the pictures
    RestMouseOnTitle(frame);
    const QImage day = Picture(frame);
    QVERIFY2(MeasureLight(day).mean > 150, "the day look is light");
    ClickNightMode(frame);
    QVERIFY(IsNightMode());
    const QImage night = Picture(frame);
    // The problems are collected first and verified after the picture is saved, so a night look
    // that fails is pictured too.
    const QString problems = NightLightProblems(night, name);
    SaveShot(frame, QStringLiteral("night_view_") + name);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    ClickNightMode(frame);
    QVERIFY(!IsNightMode());
    // The clicks in the menu moved the pointer, so it goes back to where it was for the first
    // picture; a hovered button would count as a change.
    RestMouseOnTitle(frame);
    // ChangedShare gives a fraction, turned into percent for the message: 0.02 would read "2 %
    // changed".
    const double changed = ChangedShare(day, Picture(frame));
    QVERIFY2(changed == 0, qPrintable(QStringLiteral("%1 % changed").arg(changed * 100)));
  }

  // Every dialog of the menus opened at night: dim, with its texts drawn.
  void everyMenuDialogIsDimAtNight_data() {
    QTest::addColumn<int>("command");
    for (const Screen& dialog : kDialogs) QTest::newRow(dialog.name) << dialog.command;
  }

  void everyMenuDialogIsDimAtNight() {
    QFETCH(int, command);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    TestApp t;
    t.PresetSetting("NightMode", 1);
    QVERIFY(StartAnsweringOk(t));
    QVERIFY(IsNightMode());
    CMainFrame* frame = t.app().frame();
    QAction* item = frame->ActionFor(command);
    QMenu* menu = OpenMenuHolding(item);
    QVERIFY(menu);
    // The menu is pictured while it is open, before the click on its item. The result is verified
    // last, so a fault in the menu does not stop the dialog from being opened and pictured.
    const QString menu_problems = NightLightProblems(Picture(menu), name + QStringLiteral(" menu"));
    // Empty means that no dialog has come yet. A dialog without faults leaves a single space,
    // added below, so the checks at the end can tell "not opened" from "opened and dim".
    QString problems;
    WhileModal([&] { ClickMenuItem(menu, item); },
               [&](QWidget* modal) {
                 if (problems.isEmpty()) {
                   // Qt draws a field's text cursor by inverting the ground (a light line on
                   // dark): the picture is taken with no field focused.
                   // The dialog may set its focus from a queued call: the events run first.
                   QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                   QApplication::processEvents();
                   if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
                   // A dialog remembers its focused child even when its window is not the active
                   // one, and QApplication::focusWidget() would not give that child.
                   if (QWidget* focus = modal->focusWidget()) focus->clearFocus();
                   problems = NightLightProblems(modal->grab().toImage(), name) + QLatin1Char(' ');
                   SaveShot(modal, QStringLiteral("night_dialog_") + name);
                 }
                 if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                   QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
                 }
               });
    QVERIFY2(!problems.isEmpty(), "no dialog opened");
    QVERIFY2(problems.trimmed().isEmpty(), qPrintable(problems));
    QVERIFY2(menu_problems.isEmpty(), qPrintable(menu_problems));
    for (QMenu* open : frame->findChildren<QMenu*>()) open->close();
  }

  // The Timers dialog of the Times menu and its Options dialog.
  void timersDialogsFit_data() {
    QTest::addColumn<QSize>("size");
    for (const Shape& shape : kShapes) QTest::newRow(shape.name) << shape.size;
  }

  void timersDialogsFit() {
    QFETCH(QSize, size);
    const QString shape = QString::fromUtf8(QTest::currentDataTag());
    TestApp t(size);
    t.PresetSetting("View", int(ID_VIEW_TIMES));
    QVERIFY(StartAnsweringOk(t));
    QMenu* times = nullptr;
    for (QAction* a : t.app().frame()->menuBar()->actions()) {
      if (a->text() == QLatin1String("Times")) times = a->menu();
    }
    QVERIFY(times);
    OpenMenu(times);
    QStringList seen;
    WhileModal([&] { ClickMenuItem(times, MenuItem(times, QStringLiteral("Timers..."))); },
               [&](QWidget* modal) {
                 auto* timers = qobject_cast<CTimersDialog*>(modal);
                 if (!timers) return;
                 seen << timers->windowTitle();
                 SaveShot(timers, QStringLiteral("dialog_timers_") + shape);
                 // A second WhileModal runs inside the handler of the first: the Timers dialog
                 // stays open while its Options dialog is opened, pictured and closed, and is
                 // closed itself after that.
                 WhileModal([&] { QTest::mouseClick(timers->options_button(), Qt::LeftButton); },
                            [&](QWidget* options) {
                              if (options == timers) return;  // back to the Timers dialog
                              seen << options->windowTitle();
                              SaveShot(options, QStringLiteral("dialog_timer_options_") + shape);
                              QMetaObject::invokeMethod(options, "reject", Qt::QueuedConnection);
                            });
                 QMetaObject::invokeMethod(timers, "reject", Qt::QueuedConnection);
               });
    // The length and order of the list count too, so a dialog handled twice fails as well. The
    // extra parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(seen, (QStringList{"Timers", "Timer 1 Options"}));
  }

  // The GPS dialog of the Times view's Edit menu, with a running link and its values, and the
  // Times view showing the speed afterwards.
  void gpsDialogFits_data() {
    QTest::addColumn<QSize>("size");
    for (const Shape& shape : kShapes) QTest::newRow(shape.name) << shape.size;
  }

  void gpsDialogFits() {
    QFETCH(QSize, size);
    const QString shape = QString::fromUtf8(QTest::currentDataTag());
    TestApp t(size);
    gps_test::FakeGpsd gpsd;
    gps_test::PresetGpsd(t, gpsd);
    // The test's clocks: the fix stays fresh however slowly the machine runs.
    gps_test::TestClocks clocks;
    // The clock reads 9:30:15, the same time as the "093015" sent in the sentence below, so clock
    // and fix agree.
    clocks.utc = times_test::At(9, 30, 15);
    QVERIFY(gps_test::StartTimesOnClocks(t, &clocks));
    // Set near the end of the handler. A QVERIFY that fails inside the lambda leaves the lambda
    // alone and the test goes on; the flag then stays false and is checked after the dialog.
    bool seen = false;
    const QStringList boxes = gps_test::WithGpsDialog(t.app().frame(), [&](CGpsDialog* d) {
      QTest::mouseClick(d->start_button(), Qt::LeftButton);
      QVERIFY(gpsd.WaitForClient());
      gpsd.Send(gps_test::Rmc("093015", 22));
      gpsd.Send(gps_test::Gga());
      // The sentences arrive through the event loop, so the test polls for up to 5000 ms instead
      // of checking once. The picture waits for both the button and the altitude.
      QTRY_VERIFY_WITH_TIMEOUT(d->set_time_button()->isEnabled(), 5000);
      QTRY_COMPARE_WITH_TIMEOUT(d->info_line(CGpsDialog::kAltitude)->text(),
                                QStringLiteral("Altitude: 1799 ft"), 5000);
      SaveShot(d, QStringLiteral("dialog_gps_") + shape);
      seen = true;
      gps_test::ClickClose(d);
    });
    QVERIFY(seen);
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
    t.app().frame()->OnTick();
    SaveShot(t.app().frame(), QStringLiteral("view_times_gps_") + shape);
  }
};

// Supplies main() with a QApplication and runs the slots. The .moc file is included because the
// class with Q_OBJECT is declared in this source file, not in a header.
QTEST_MAIN(ScreensTest)
#include "test_screens.moc"
