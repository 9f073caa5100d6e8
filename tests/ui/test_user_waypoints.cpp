/*
 * Drives the user waypoint list and its editor with clicks and key presses, then checks what the
 * widgets show and what was saved to waypoints.db. Each test starts a TestApp of its own and puts
 * any preset settings in place before Start(). The editor is either opened by the list, where a
 * WhileModal handler fills it in, or built directly when its own fields are under test. A record
 * confirmed in the editor passes through the list into the document's store and from there to
 * disk, where ReadFile decodes it again. Values seen inside a modal handler are copied to locals
 * when the test needs them after the dialog closes.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include "core/base/commands.h"
#include "core/base/file_io.h"
#include "core/navdata/user_waypoint.h"
#include "ui/app/main_frame.h"
#include "ui/navdata/coordinate_edit.h"
#include "ui/navdata/spin_button.h"
#include "ui/navdata/user_waypoint_dialog.h"
#include "ui/navdata/user_waypoints_dialog.h"
#include "ui_test_support.h"

namespace {

// Gives whole seconds of arc, so Dms(47, 30, 30) is 169200 + 1800 + 30 = 171030. South and east
// are written by negating the whole result, as in -Dms(33, 56, 46); a minus on the degrees alone
// would leave the minutes and seconds pulling the other way.
constexpr int32_t Dms(int d, int m, int s) { return d * 3600 + m * 60 + s; }

// Latitude is positive to the north, but longitude is positive to the west and variation negative
// to the east, so a place in Washington has a positive longitude and Sydney a negative one.
UserWaypoint Waypoint(const char* id, const char* name, int32_t lat, int32_t lon, int32_t var) {
  return {id, name, lat, lon, var};
}

// The waypoints written to the document's waypoints.db.
DecodedWaypoints ReadFile(CNimbrelApp& app) {
  // Decodes the bytes on disk rather than asking the store, so a change held only in memory does
  // not pass for a saved one. A file that cannot be read gives a default-constructed result.
  const FileBytes file = ReadWholeFile(app.doc().waypoints().path());
  return file.ok ? DecodeWaypointsFile(file.bytes) : DecodedWaypoints{};
}

// Keeps the display order, so comparing the result checks sorting as well as content.
QStringList Rows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

// The two arrays share an index, and picturesInEveryShape relies on index 2 being the square one.
const QSize kShapes[] = {{240, 320}, {320, 240}, {240, 240}};
const char* const kShapeNames[] = {"portrait", "landscape", "square"};

}  // namespace

class UserWaypointsTest : public QObject {
  Q_OBJECT

  // Presses OK in the editor (the header OK on square screens) and returns the messages shown,
  // answering each with OK.
  static QStringList PressOk(CUserWaypointDialog& editor) {
    QPushButton* ok = editor.shape() == ScreenShape::Square
                          ? editor.header_ok()
                          : editor.findChild<QPushButton*>(QStringLiteral("okButton"));
    // An empty return means OK raised no message. The editor itself stays in the caller's hands,
    // so its fields and result can still be read afterwards.
    return WhileModal([&] { QTest::mouseClick(ok, Qt::LeftButton); },
                      [](QWidget* m) { PressMessageButton(m, "OK"); });
  }

 private slots:
  void editMenuOpensTheListWithoutSelect() {
    TestApp t;
    QVERIFY(t.Start());
    QAction* action = t.app().frame()->ActionFor(ID_EDIT_WAYPOINTS);
    QVERIFY(action->isEnabled());
    QString title;
    // Starts as true so that the final check fails if the handler never reaches the dialog.
    bool select_shown = true;
    WhileModal([&] { action->trigger(); },
               [&](QWidget* m) {
                 auto* d = qobject_cast<CUserWaypointsDialog*>(m);
                 // A failing QVERIFY returns from the lambda alone, not from the test, which is
                 // why the outcome is carried out in locals and compared after WhileModal.
                 QVERIFY(d);
                 title = d->windowTitle();
                 select_shown = d->select_button()->isVisible();
                 d->reject();
               });
    QCOMPARE(title, QStringLiteral("User Waypoints"));
    QVERIFY(!select_shown);
  }

  void addTypesAWaypointWithTheKeypadAndSavesIt() {
    TestApp t;
    QVERIFY(t.Start());
    CUserWaypointsDialog list(t.app(), false, t.app().frame());
    list.show();
    QCOMPARE(list.list()->count(), 0);
    // With no row there is nothing to edit or delete, so both buttons must start disabled.
    QVERIFY(!list.edit_button()->isEnabled() && !list.delete_button()->isEnabled());

    QStringList messages;
    WhileModal([&] { QTest::mouseClick(list.add_button(), Qt::LeftButton); },
               [&](QWidget* m) {
                 auto* e = qobject_cast<CUserWaypointDialog*>(m);
                 // A modal that is not the editor is answered with OK, so an unexpected message is
                 // closed instead of holding up the test.
                 if (!e) return PressMessageButton(m, "OK");
                 QCOMPARE(e->windowTitle(), QStringLiteral("User Waypoint"));
                 e->activateWindow();
                 // Keyboard focus needs an active window, and the PressKey calls below name no
                 // field, so they depend on the focus being where the test puts it.
                 QVERIFY(QTest::qWaitForWindowActive(e));
                 QCOMPARE(e->format()->currentText(), QStringLiteral("DD:MM.MM"));
                 QCOMPARE(e->latitude()->text(), QStringLiteral("00:00.00"));
                 QCOMPARE(e->longitude()->text(), QStringLiteral("000:00.00"));
                 QCOMPARE(e->north_south()->currentText(), QStringLiteral("North"));
                 QCOMPARE(e->east_west()->currentText(), QStringLiteral("West"));
                 QCOMPARE(e->mag_var()->currentText(), QStringLiteral("0"));
                 QTest::keyClicks(e->id_field(), "LAKEHOUSE");  // cut at 6
                 QTest::keyClicks(e->name_field(), "Lake House");
                 e->latitude()->setFocus();
                 // Six digits fill 47:30.50, as the caret steps over the colon and the point by
                 // itself.
                 for (const char* k : {"4", "7", "3", "0", "5", "0"}) e->PressKey(k);
                 // The click near the left edge moves the focus and starts the entry at the first
                 // digit, so the seven keys read 122:15.25.
                 QTest::mouseClick(e->longitude(), Qt::LeftButton, {}, QPoint(4, 5));
                 for (const char* k : {"1", "2", "2", "1", "5", "2", "5"}) e->PressKey(k);
                 e->mag_var()->lineEdit()->setFocus();
                 // C clears the initial 0 first; without that, the three places would fill up as
                 // 016. After it, 1, 6 and 5 fill them and the 7 is dropped, leaving 165.
                 for (const char* k : {"C", "1", "6", "5", "7"})
                   e->PressKey(k);  // 3 characters at most
                 messages = PressOk(*e);
               });
    QCOMPARE(messages, QStringList());
    QCOMPARE(Rows(list.list()), QStringList{"LAKEHO (Lake House)"});
    QCOMPARE(list.list()->currentRow(), 0);
    const DecodedWaypoints file = ReadFile(t.app());
    QCOMPARE(file.version, 3);
    QCOMPARE(file.waypoints.size(), size_t{1});
    // 50 hundredths are 30 seconds, 25 hundredths 15 seconds (15.5 truncated).
    QCOMPARE(file.waypoints[0],
             Waypoint("LAKEHO", "Lake House", Dms(47, 30, 30), Dms(122, 15, 15), 165));
    // A successful OK also stores the format in use, "No" standing for hundredths of a minute.
    QCOMPARE(t.app().store().GetString("Waypoint.Seconds", ""), std::string("No"));
  }

  void okChecksTheFieldsInOrderAndKeepsTheDialogOpen() {
    struct Case {
      const char* id;
      const char* name;
      int32_t lat;
      int32_t lon;
      const char* message;
    };
    // Each case passes the checks before the one it aims at. The first has every field missing yet
    // expects the ID message alone, which fixes the order ID, name, latitude, longitude. A
    // coordinate of zero counts as not entered, so the equator and the zero meridian are both
    // refused.
    const Case cases[] = {
        {"", "", 0, 0, "Error:\nYou must specify an ID for this waypoint."},
        {"W1", "", 0, 0, "Error:\nYou must specify a name for this waypoint."},
        {"W1", "Equator", 0, Dms(10, 0, 0), "You must enter a latitude for this waypoint."},
        {"W1", "Meridian", Dms(51, 28, 38), 0, "You must enter a longitude for this waypoint."},
    };
    TestApp t;
    QVERIFY(t.Start());
    for (const Case& c : cases) {
      CUserWaypointDialog e(t.app(), Waypoint(c.id, c.name, c.lat, c.lon, 0), t.app().frame());
      e.show();
      QString caption;
      const QStringList seen = WhileModal(
          [&] { QTest::mouseClick(e.findChild<QPushButton*>("okButton"), Qt::LeftButton); },
          [&](QWidget* m) {
            caption = m->windowTitle();
            PressMessageButton(m, "OK");
          });
      // Exactly one message is expected, so the first failing check must stop the later ones.
      QCOMPARE(seen, QStringList{QString::fromUtf8(c.message)});
      QCOMPARE(caption, QStringLiteral("User Waypoint"));
      QVERIFY(e.isVisible());
      QCOMPARE(e.id_field()->text(), QString::fromUtf8(c.id));
    }
    // All four cases ran on the same app, so these two checks cover every refused OK: the format
    // was not stored and no waypoint file was created.
    QVERIFY(t.app().store().GetString("Waypoint.Seconds", "").empty());
    QVERIFY(!FileExists(t.app().doc().waypoints().path()));
  }

  void editorShowsHemispheresAndSwitchesFormats() {
    TestApp t;
    t.PresetSetting("Waypoint.Seconds", "Yes");
    QVERIFY(t.Start());
    // The signs move into the hemisphere boxes and the east variation button, while the number
    // fields show plain magnitudes.
    const UserWaypoint sydney =
        Waypoint("YSSY", "Sydney", -Dms(33, 56, 46), -Dms(151, 10, 38), -12);
    CUserWaypointDialog e(t.app(), sydney, t.app().frame());
    e.show();
    QCOMPARE(e.format()->currentText(), QStringLiteral("DD:MM:SS"));
    QCOMPARE(e.latitude()->text(), QStringLiteral("33:56:46"));
    QCOMPARE(e.longitude()->text(), QStringLiteral("151:10:38"));
    QCOMPARE(e.north_south()->currentText(), QStringLiteral("South"));
    QCOMPARE(e.east_west()->currentText(), QStringLiteral("East"));
    QCOMPARE(e.mag_var()->currentText(), QStringLiteral("12"));
    QVERIFY(e.var_east()->isChecked());

    // Index 0 is the hundredths format. 46 seconds are 0.767 of a minute and show as .77, and 38
    // are 0.633 and show as .63.
    e.format()->setCurrentIndex(0);
    QCOMPARE(e.latitude()->text(), QStringLiteral("33:56.77"));
    QCOMPARE(e.longitude()->text(), QStringLiteral("151:10.63"));
    // OK now reads the rounded hundredths. 77 are 46.2 seconds and 63 are 37.8; adding a half
    // before cutting the fraction gives 46 and 38, where cutting alone would turn 38 into 37.
    QVERIFY(PressOk(e).isEmpty());
    // result() returns an int, and QCOMPARE needs both sides to have the same type.
    QCOMPARE(e.result(), int(QDialog::Accepted));
    // 77 hundredths read back as 46 seconds, 63 as 38: the record comes back whole.
    QCOMPARE(e.waypoint(), sydney);
    QCOMPARE(t.app().store().GetString("Waypoint.Seconds", ""), std::string("No"));
  }

  void emptySettingFollowsTheLatLonPreference() {
    for (const bool seconds : {false, true}) {
      TestApp t;
      // Waypoint.Seconds is left unset here, so the editor falls back on this preference: 2 opens
      // it in seconds and 0 in hundredths.
      t.PresetSetting("Preferences", seconds ? 2 : 0);
      QVERIFY(t.Start());
      CUserWaypointDialog e(t.app(), UserWaypoint(), t.app().frame());
      QCOMPARE(e.format()->currentIndex(), seconds ? 1 : 0);
      QCOMPARE(e.latitude()->seconds_mode(), seconds);
    }
  }

  void spinButtonsStepTheCoordinates() {
    TestApp t;
    QVERIFY(t.Start());
    CUserWaypointDialog e(t.app(), UserWaypoint(), t.app().frame());
    e.show();
    e.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e));
    // Stepping down from 0 degrees wraps to 89 for latitude, and to 179 for longitude further
    // down.
    QTest::mouseClick(e.latitude_spin()->down(), Qt::LeftButton);
    QCOMPARE(e.latitude()->text(), QStringLiteral("89:00.00"));
    // The spin button must leave the focus in the field, because the Right key below moves its
    // caret from the degrees to the minutes and so decides what the next step changes.
    QVERIFY(e.latitude()->hasFocus());
    QTest::keyClick(e.latitude(), Qt::Key_Right);
    QTest::mouseClick(e.latitude_spin()->up(), Qt::LeftButton);
    QCOMPARE(e.latitude()->text(), QStringLiteral("89:01.00"));
    QTest::mouseClick(e.longitude_spin()->down(), Qt::LeftButton);
    QCOMPARE(e.longitude()->text(), QStringLiteral("179:00.00"));
  }

  void editReplacesInPlaceAndDeleteAsksFirst() {
    TestApp t;
    QVERIFY(t.Start());
    WaypointStore& store = t.app().doc().waypoints();
    // Added out of order on purpose: the list must come up sorted by identifier, with ALPHA first.
    QVERIFY(store.AddWaypoint(Waypoint("BRAVO", "Bridge", Dms(47, 1, 0), Dms(122, 1, 0), 15)).ok);
    QVERIFY(store.AddWaypoint(Waypoint("ALPHA", "Antenna", Dms(47, 2, 0), Dms(122, 2, 0), 15)).ok);
    QVERIFY(store.AddWaypoint(Waypoint("CHARLY", "Castle", Dms(47, 3, 0), Dms(122, 3, 0), 15)).ok);
    CUserWaypointsDialog list(t.app(), false, t.app().frame());
    list.show();
    QCOMPARE(Rows(list.list()),
             (QStringList{"ALPHA (Antenna)", "BRAVO (Bridge)", "CHARLY (Castle)"}));
    QCOMPARE(list.list()->currentRow(), 0);

    // Edit the first row by a double tap: a new identifier keeps the old place.
    list.list()->setCurrentRow(0);
    const QRect first = list.list()->visualItemRect(list.list()->item(0));
    WhileModal(
        [&] {
          // A double tap reaches the view as a click followed by a double click on the same item,
          // so both are sent. They go to the viewport because visualItemRect gives viewport
          // coordinates.
          QTest::mouseClick(list.list()->viewport(), Qt::LeftButton, {}, first.center());
          QTest::mouseDClick(list.list()->viewport(), Qt::LeftButton, {}, first.center());
        },
        [&](QWidget* m) {
          auto* e = qobject_cast<CUserWaypointDialog*>(m);
          QVERIFY(e);
          QCOMPARE(e->id_field()->text(), QStringLiteral("ALPHA"));
          // ZULU would sort last, so finding it still in row 0 shows that an edit replaces the
          // record without sorting again.
          e->id_field()->setText("ZULU");
          e->name_field()->setText("Zenith");
          PressOk(*e);
        });
    QCOMPARE(Rows(list.list()),
             (QStringList{"ZULU (Zenith)", "BRAVO (Bridge)", "CHARLY (Castle)"}));
    QCOMPARE(list.list()->currentRow(), 0);
    // The file must keep the same place as the list.
    QCOMPARE(ReadFile(t.app()).waypoints[0].identifier, std::string("ZULU"));

    // Edit cancelled: nothing changes.
    list.list()->setCurrentRow(2);
    WhileModal([&] { list.edit_button()->click(); },
               [&](QWidget* m) {
                 // The name is changed before reject(), so the check below would catch an edit
                 // that leaked through a cancel.
                 qobject_cast<CUserWaypointDialog*>(m)->name_field()->setText("Changed");
                 qobject_cast<QDialog*>(m)->reject();
               });
    QCOMPARE(list.list()->item(2)->text(), QStringLiteral("CHARLY (Castle)"));

    // Delete: Cancel keeps the row, OK removes it and writes the file.
    list.list()->setCurrentRow(1);
    QStringList asked = WhileModal([&] { list.delete_button()->click(); },
                                   [](QWidget* m) { PressMessageButton(m, "Cancel"); });
    // The question uses the waypoint's name, Bridge, and not its identifier BRAVO.
    QCOMPARE(asked, QStringList{"Delete Bridge?"});
    QCOMPARE(list.list()->count(), 3);
    asked = WhileModal([&] { list.delete_button()->click(); },
                       [](QWidget* m) { PressMessageButton(m, "OK"); });
    QCOMPARE(asked, QStringList{"Delete Bridge?"});
    QCOMPARE(Rows(list.list()), (QStringList{"ZULU (Zenith)", "CHARLY (Castle)"}));
    // Deleting row 1 of three leaves a row selected, which the loop below needs: it deletes twice
    // without choosing a row, and a disabled button ignores click().
    QCOMPARE(list.list()->currentRow(), 0);
    QCOMPARE(ReadFile(t.app()).waypoints.size(), size_t{2});

    // Deleting the rest leaves a version 3 file with no records.
    for (int i = 0; i < 2; ++i) {
      WhileModal([&] { list.delete_button()->click(); },
                 [](QWidget* m) { PressMessageButton(m, "OK"); });
    }
    const DecodedWaypoints empty = ReadFile(t.app());
    QCOMPARE(empty.version, 3);
    QVERIFY(empty.waypoints.empty());
    QVERIFY(!list.edit_button()->isEnabled());
  }

  void addSelectsTheNewNameInSortedOrder() {
    TestApp t;
    QVERIFY(t.Start());
    WaypointStore& store = t.app().doc().waypoints();
    QVERIFY(store.AddWaypoint(Waypoint("AAA", "First", Dms(47, 1, 0), Dms(122, 1, 0), 0)).ok);
    QVERIFY(store.AddWaypoint(Waypoint("ZZZ", "Last", Dms(47, 2, 0), Dms(122, 2, 0), 0)).ok);
    CUserWaypointsDialog list(t.app(), false, t.app().frame());
    list.show();
    WhileModal([&] { list.add_button()->click(); },
               [&](QWidget* m) {
                 auto* e = qobject_cast<CUserWaypointDialog*>(m);
                 e->id_field()->setText("MMM");
                 e->name_field()->setText("Middle");
                 // SetSeconds takes the magnitude; the sign comes from the boxes below. Index 1 of
                 // north_south is South and index 0 of east_west is East, so both values are saved
                 // as negative.
                 e->latitude()->SetSeconds(Dms(10, 0, 0));
                 e->longitude()->SetSeconds(Dms(20, 0, 0));
                 e->north_south()->setCurrentIndex(1);
                 e->east_west()->setCurrentIndex(0);
                 PressOk(*e);
               });
    QCOMPARE(Rows(list.list()), (QStringList{"AAA (First)", "MMM (Middle)", "ZZZ (Last)"}));
    // MMM sorts between the two others, so the selection must follow the new record to row 1
    // rather than stay put or go to the end.
    QCOMPARE(list.list()->currentRow(), 1);
    QCOMPARE(ReadFile(t.app()).waypoints[1],
             Waypoint("MMM", "Middle", -Dms(10, 0, 0), -Dms(20, 0, 0), 0));
  }

  void selectReturnsTheIdentifier() {
    TestApp t;
    QVERIFY(t.Start());
    QVERIFY(t.app()
                .doc()
                .waypoints()
                .AddWaypoint(Waypoint("HOME", "Home strip", Dms(45, 0, 0), Dms(122, 0, 0), 16))
                .ok);
    QVERIFY(t.app()
                .doc()
                .waypoints()
                .AddWaypoint(Waypoint("CABIN", "Cabin", Dms(46, 0, 0), Dms(121, 0, 0), 16))
                .ok);
    CUserWaypointsDialog list(t.app(), true, t.app().frame());
    list.show();
    QVERIFY(list.select_button()->isVisible());
    // Sorting puts CABIN before HOME although HOME was added first, so row 1 is HOME.
    list.list()->setCurrentRow(1);
    QTest::mouseClick(list.select_button(), Qt::LeftButton);
    QCOMPARE(list.result(), int(QDialog::Accepted));
    QCOMPARE(list.selected_identifier(), QStringLiteral("HOME"));
  }

  void failedSaveIsReportedAndTheListKept() {
    TestApp t;
    QVERIFY(t.Start());
    // A folder where waypoints.db should go: the file cannot be written.
    QVERIFY(QDir().mkpath(QString::fromStdString(t.app().doc().waypoints().path())));
    CUserWaypointsDialog list(t.app(), false, t.app().frame());
    list.show();
    QStringList seen;
    WhileModal([&] { list.add_button()->click(); },
               [&](QWidget* m) {
                 // Two modals arrive here in turn: the editor, then the list's own message once
                 // the save fails.
                 if (auto* e = qobject_cast<CUserWaypointDialog*>(m)) {
                   e->id_field()->setText("LOST");
                   e->name_field()->setText("Unsaved");
                   e->latitude()->SetSeconds(Dms(1, 0, 0));
                   e->longitude()->SetSeconds(Dms(1, 0, 0));
                   PressOk(*e);
                 } else {
                   seen << m->windowTitle();
                   PressMessageButton(m, "OK");
                 }
               });
    QCOMPARE(seen, QStringList{"User Waypoints"});
    // The failed write does not undo the addition, so the waypoint stays in the list although it
    // is not on disk.
    QCOMPARE(Rows(list.list()), QStringList{"LOST (Unsaved)"});
  }

  void picturesInEveryShape() {
    for (int i = 0; i < 3; ++i) {
      TestApp t(kShapes[i]);
      QVERIFY(t.Start());
      QVERIFY(
          t.app()
              .doc()
              .waypoints()
              .AddWaypoint(Waypoint("HOME", "Home strip", Dms(45, 37, 12), Dms(122, 35, 40), 16))
              .ok);
      QVERIFY(t.app()
                  .doc()
                  .waypoints()
                  .AddWaypoint(Waypoint("CABIN", "Lake cabin", -Dms(46, 0, 0), -Dms(121, 0, 0), -4))
                  .ok);
      CUserWaypointsDialog list(t.app(), true, t.app().frame());
      list.show();
      // The size and the picture are taken after the window is exposed, when its layout has been
      // applied.
      QVERIFY(QTest::qWaitForWindowExposed(&list));
      QCOMPARE(list.size(), kShapes[i]);
      SaveShot(&list, QStringLiteral("user_waypoints_%1").arg(kShapeNames[i]));
      // Index 1 is HOME, since the store keeps CABIN ahead of it.
      CUserWaypointDialog e(t.app(), t.app().doc().waypoints().waypoints()[1], t.app().frame());
      e.show();
      e.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&e));
      e.latitude()->setFocus();
      QCOMPARE(e.size(), kShapes[i]);
      QCOMPARE(e.header_ok()->isVisible(), i == 2);
      SaveShot(&e, QStringLiteral("user_waypoint_%1").arg(kShapeNames[i]));
      // Every control lies inside the dialog.
      for (QWidget* w : e.findChildren<QWidget*>()) {
        // A widget's geometry is relative to its parent, so only direct children can be compared
        // with the dialog's rectangle; hidden ones may hold a stale or unset position.
        if (!w->isVisible() || w->parentWidget() != &e) continue;
        QVERIFY2(e.rect().contains(w->geometry()), qPrintable(w->objectName()));
      }
    }
  }
};

QTEST_MAIN(UserWaypointsTest)
#include "test_user_waypoints.moc"
