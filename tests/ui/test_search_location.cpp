/*
 * Drives the dialog that searches airports and navigation aids by text, and the window that shows
 * one navigation aid, with key presses and clicks on a started application. Rows read from the
 * lists are compared with a search made directly on the loaded navigation data, and a few literal
 * values are checked beside it, so that a shared mistake is noticed. Tests that need special data
 * or preferences store them with PresetSetting before Start(). The others rest on the sample
 * navigation data, and the run is skipped if none is loaded.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "core/base/file_io.h"
#include "core/navdata/airport_rows.h"
#include "core/navdata/lat_lon.h"
#include "core/navdata/nav_file_writer.h"
#include "ui/app/main_frame.h"
#include "ui/navdata/search_location_dialog.h"
#include "ui/navdata/view_nav_aid_dialog.h"
#include "ui_test_support.h"

namespace {

QStringList Headings(const QTreeWidget* tree) {
  QStringList out;
  for (int i = 0; i < tree->columnCount(); ++i) out << tree->headerItem()->text(i);
  return out;
}

QList<int> Widths(const QTreeWidget* tree) {
  QList<int> out;
  for (int i = 0; i < tree->columnCount(); ++i) out << tree->columnWidth(i);
  return out;
}

// Copies the texts out, so the result can still be compared after the dialog that held the tree is
// gone. Items below the top level are not read.
QList<QStringList> Rows(const QTreeWidget* tree) {
  QList<QStringList> out;
  for (int r = 0; r < tree->topLevelItemCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < tree->columnCount(); ++c) cells << tree->topLevelItem(r)->text(c);
    out << cells;
  }
  return out;
}

// The rows a search shows: navigation aids also show their position.
QList<QStringList> Expected(const std::vector<SearchRow>& rows, bool navaids = false) {
  QList<QStringList> out;
  for (const SearchRow& r : rows) {
    QStringList cells{QString::fromStdString(r.ident), QString::fromStdString(r.name),
                      QString::fromStdString(r.detail)};
    if (navaids) {
      // The fourth cell joins both halves with a space, in decimal minutes since the flag is
      // false, for example "57:18.63 N 02:16.03 W".
      cells << QString::fromStdString(FormatLatitude(r.latitude, false) + " " +
                                      FormatLongitude(r.longitude, false));
    }
    out << cells;
  }
  return out;
}

// Gives the first row whose first column equals the identifier, or -1. Callers verify the result
// before using it, since topLevelItem(-1) is null.
int RowOf(const QTreeWidget* tree, const QString& ident) {
  for (int r = 0; r < tree->topLevelItemCount(); ++r) {
    if (tree->topLevelItem(r)->text(0) == ident) return r;
  }
  return -1;
}

// Types the text and presses "Search"; returns the messages shown.
QStringList Search(CSearchLocationDialog& d, const QString& text) {
  // The field is emptied first, because keyClicks adds to what an earlier search left there. An
  // empty list returned means that the search raised no message.
  d.search_text()->clear();
  QTest::keyClicks(d.search_text(), text);
  return WhileModal([&] { QTest::mouseClick(d.search_button(), Qt::LeftButton); },
                    [](QWidget* m) { PressMessageButton(m, "OK"); });
}

// The two arrays run in parallel: index 2 is 240x240 and "square".
const QSize kShapes[] = {{240, 320}, {320, 240}, {240, 240}};
const char* const kShapeNames[] = {"portrait", "landscape", "square"};

}  // namespace

class SearchLocationTest : public QObject {
  Q_OBJECT

 private slots:
  // A skip here, in the slot Qt Test runs first, keeps the other tests from running, so missing
  // sample data gives a skip and not a row of failures.
  void initTestCase() {
    TestApp t;
    QVERIFY(t.Start());
    if (!t.app().doc().nav_data().is_loaded()) QSKIP("sample.nav is not beside the test program");
  }

  void searchesAirportsByNameAndCity() {
    TestApp t;
    QVERIFY(t.Start());
    CSearchLocationDialog d(t.app(), SearchKind::kAirports, t.app().frame());
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Search Location"));
    QCOMPARE(d.kind_list()->currentText(), QStringLiteral("Airports"));
    QCOMPARE(Headings(d.results()), (QStringList{"Ident", "Name", "City"}));
    QCOMPARE(Widths(d.results()), (QList<int>{40, 100, 80}));
    QVERIFY(!d.view_button()->isEnabled());
    QCOMPARE(d.search_text()->maxLength(), 20);

    QCOMPARE(Search(d, "seattle"), QStringList());
    const QList<QStringList> rows = Rows(d.results());
    // Compares the display, row order included, with a direct search; the KSEA row below then pins
    // a known value that does not come from that search.
    QCOMPARE(rows, Expected(t.app().doc().nav_data().SearchAirports("seattle")));
    const int ksea = RowOf(d.results(), "KSEA");
    QVERIFY(ksea >= 0);
    QCOMPARE(rows[ksea][2], QStringLiteral("Seattle"));
    QVERIFY(rows.size() >= 2);  // Boeing Field is in Seattle too

    d.results()->setCurrentItem(d.results()->topLevelItem(ksea));
    QTest::mouseClick(d.select_button(), Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.identifier(), QStringLiteral("KSEA"));
    QCOMPARE(d.kind(), SearchKind::kAirports);
    // No setting is written by this dialog.
    QVERIFY(t.app().store().GetString("AirportSearch", "").empty());
  }

  void messagesForEmptyTextAndNothingFound() {
    TestApp t;
    QVERIFY(t.Start());
    CSearchLocationDialog d(t.app(), SearchKind::kAirports, t.app().frame());
    d.show();
    QString caption;
    const QStringList empty = WhileModal([&] { d.search_button()->click(); },
                                         [&](QWidget* m) {
                                           // The caption is read in the handler, as the box is
                                           // gone when WhileModal returns.
                                           caption = m->windowTitle();
                                           PressMessageButton(m, "OK");
                                         });
    QCOMPARE(empty, QStringList{"Please enter the text you wish to search for."});
    QCOMPARE(caption, QStringLiteral("Search Location"));
    // A search with hits comes first, so that the empty list after "Xyzzy" shows that a failed
    // search removes the old rows.
    QCOMPARE(Search(d, "Portland"), QStringList());
    QVERIFY(d.results()->topLevelItemCount() > 0);
    QCOMPARE(Search(d, "Xyzzy"), QStringList{"No airports found."});
    QCOMPARE(d.results()->topLevelItemCount(), 0);
    d.kind_list()->setCurrentIndex(1);
    QCOMPARE(Search(d, "Xyzzy"), QStringList{"No nav aids found."});
  }

  void switchingToNavAidsEmptiesTheListAndEnablesView() {
    TestApp t;
    QVERIFY(t.Start());
    CSearchLocationDialog d(t.app(), SearchKind::kAirports, t.app().frame());
    d.show();
    Search(d, "Seattle");
    QVERIFY(d.results()->topLevelItemCount() > 0);
    d.kind_list()->setCurrentIndex(1);
    QCOMPARE(d.results()->topLevelItemCount(), 0);
    QCOMPARE(Headings(d.results()), (QStringList{"Ident", "Name", "Type", "Position"}));
    QCOMPARE(Widths(d.results()), (QList<int>{40, 100, 60, 150}));
    QVERIFY(d.view_button()->isEnabled());
    d.kind_list()->setCurrentIndex(0);
    QVERIFY(!d.view_button()->isEnabled());
    QCOMPARE(Headings(d.results()), (QStringList{"Ident", "Name", "City"}));

    // The kind given to the constructor must lead to the same headings and button state as
    // choosing it from the list; the dialog need not be shown for that.
    CSearchLocationDialog navaids(t.app(), SearchKind::kNavAids, t.app().frame());
    QCOMPARE(navaids.kind_list()->currentText(), QStringLiteral("NAV Aids"));
    QCOMPARE(Headings(navaids.results()), (QStringList{"Ident", "Name", "Type", "Position"}));
    QVERIFY(navaids.view_button()->isEnabled());
  }

  void viewShowsTheNavAidAndMakesItRecent() {
    TestApp t;
    QVERIFY(t.Start());
    CSearchLocationDialog d(t.app(), SearchKind::kNavAids, t.app().frame());
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(Search(d, "olymp"), QStringList());
    QCOMPARE(Rows(d.results()), Expected(t.app().doc().nav_data().SearchNavAids("olymp"), true));
    const int olm = RowOf(d.results(), "OLM");
    QVERIFY(olm >= 0);
    QCOMPARE(d.results()->topLevelItem(olm)->text(2), QStringLiteral("VORTAC"));
    d.results()->setCurrentItem(d.results()->topLevelItem(olm));

    QList<QStringList> shown;
    QString title;
    WhileModal([&] { QTest::mouseClick(d.view_button(), Qt::LeftButton); },
               [&](QWidget* m) {
                 auto* v = qobject_cast<CViewNavAidDialog*>(m);
                 QVERIFY(v);
                 title = v->windowTitle();
                 shown = Rows(v->rows());
                 // 45 pixels, or the widest label when the font needs more.
                 QVERIFY(v->rows()->columnWidth(0) >= 45);
                 QVERIFY(v->rows()->columnWidth(0) >
                         v->rows()->fontMetrics().horizontalAdvance(QStringLiteral("Name:")));
                 v->reject();
               });
    QCOMPARE(title, QStringLiteral("View Nav Aid"));
    NavAid record;
    std::string name;
    // The expected rows are built from the record in the file, with false for the seconds flag as
    // no preference was stored. The literal checks below fix the meaning of the positions: 0
    // identifier, 1 name, 2 type, 3 latitude, 5 frequency.
    QVERIFY(t.app().doc().nav_data().file().ReadNavAid("OLM", &record, &name));
    QList<QStringList> expected;
    for (const InfoRow& r : NavAidInfoRows(record, name, false)) {
      expected << QStringList{QString::fromStdString(r.label), QString::fromStdString(r.value)};
    }
    QCOMPARE(shown, expected);
    QCOMPARE(shown[0], (QStringList{"ID:", "OLM"}));
    QCOMPARE(shown[1], (QStringList{"Name:", "Olympia"}));
    QCOMPARE(shown[2], (QStringList{"Type:", "VORTAC"}));
    QCOMPARE(shown[3][1], QString::fromStdString(FormatLatitude(record.latitude, false)));
    QCOMPARE(shown[5], (QStringList{"Freq:", "113.4"}));
    QCOMPARE(QString::fromStdString(t.app().doc().nav_data().recent_navaids().front()),
             QStringLiteral("OLM"));
    // The recent list must have reached the settings while the search dialog object still exists,
    // without waiting for the application to end. OLM has to stand first; others may follow it.
    QSettings s(t.settings_file(), QSettings::IniFormat);
    QVERIFY(s.value("Settings/Nav").toString().startsWith("OLM"));
    QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.results()));  // the list has the focus back

    // A double tap selects the row and returns the kind.
    const QRect rect = d.results()->visualItemRect(d.results()->topLevelItem(olm));
    QTest::mouseClick(d.results()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(d.results()->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.identifier(), QStringLiteral("OLM"));
    QCOMPARE(d.kind(), SearchKind::kNavAids);
  }

  // Two navigation aids named ADN, 4,358 nm apart: both are listed with their positions, and
  // "View" shows the one of the selected row.
  void navAidsSharingAnIdentifierAreListedAndViewedEach() {
    // Declared before the TestApp, so the folder is deleted after the application that reads the
    // file in it is gone.
    QTemporaryDir dir;
    NavFileContent content;
    auto navaid = [](const char* name, int32_t lat, int32_t lon, float frequency) {
      NavAidEntry n;
      n.record.key = MakeNavAidKey("ADN");
      n.record.type = kNavVorDme;
      // Positions are whole arc-seconds, with west positive: 206318 = 57 * 3600 + 18 * 60 + 38,
      // and 38 / 60 = 0.63 gives 57:18.63 N; 8162 = 2 * 3600 + 16 * 60 + 2 gives 02:16.03 W.
      n.record.latitude = lat;
      n.record.longitude = lon;
      n.record.frequency = frequency;
      n.name = name;
      return n;
    };
    // 25:51.92 N 100:14.33 W and 57:18.63 N 02:16.03 W, in arc-seconds.
    content.navaids = {navaid("Roberto", 93115, 360860, 115.4f),
                       navaid("Aberdeen", 206318, 8162, 114.3f)};
    std::vector<uint8_t> bytes;
    QVERIFY(BuildNavFile(content, &bytes).ok);
    const QString path = dir.filePath(QStringLiteral("shared.nav"));
    QVERIFY(WriteFileAtomic(path.toStdString(), bytes).ok);

    TestApp t;
    // The path is stored before Start(), so that the application loads this file with its two aids
    // instead of the sample.
    t.PresetSetting(QStringLiteral("AirportFile"), path);
    QVERIFY(t.Start());
    CSearchLocationDialog d(t.app(), SearchKind::kNavAids, t.app().frame());
    d.show();
    // Both names contain an "e", so one search has to list both. Aberdeen is expected first
    // although it was added second.
    QCOMPARE(Search(d, "e"), QStringList());
    QCOMPARE(Rows(d.results()),
             (QList<QStringList>{{"ADN", "Aberdeen", "VOR/DME", "57:18.63 N 02:16.03 W"},
                                 {"ADN", "Roberto", "VOR/DME", "25:51.92 N 100:14.33 W"}}));

    // A lookup by identifier alone would show the same aid twice; the two passes expect different
    // names, latitudes and frequencies.
    for (int row = 0; row < 2; ++row) {
      const QRect rect = d.results()->visualItemRect(d.results()->topLevelItem(row));
      QTest::mouseClick(d.results()->viewport(), Qt::LeftButton, {}, rect.center());
      QList<QStringList> shown;
      WhileModal([&] { QTest::mouseClick(d.view_button(), Qt::LeftButton); },
                 [&](QWidget* m) {
                   auto* v = qobject_cast<CViewNavAidDialog*>(m);
                   QVERIFY(v);
                   shown = Rows(v->rows());
                   v->reject();
                 });
      // Checked before the indexes below, the highest of which is 5; reading past the end of a
      // QList is undefined.
      QVERIFY(shown.size() >= 6);
      QCOMPARE(shown[1][1], row == 0 ? QStringLiteral("Aberdeen") : QStringLiteral("Roberto"));
      QCOMPARE(shown[3][1], row == 0 ? QStringLiteral("57:18.63 N") : QStringLiteral("25:51.92 N"));
      QCOMPARE(shown[5][1], row == 0 ? QStringLiteral("114.3") : QStringLiteral("115.4"));
    }
  }

  void viewUsesTheSecondsPreference() {
    TestApp t;
    t.PresetSetting("Preferences", 2);
    QVERIFY(t.Start());
    NavAid record;
    std::string name;
    QVERIFY(t.app().doc().nav_data().FindNavAid("BTG", &record, &name));
    CViewNavAidDialog v(t.app(), record, name, t.app().frame());
    // The seconds flag is true here, where the tests above expect positions formatted with false.
    // The rows are there without the dialog being shown.
    QCOMPARE(v.rows()->topLevelItem(3)->text(1),
             QString::fromStdString(FormatLatitude(record.latitude, true)));
    QCOMPARE(v.rows()->topLevelItem(4)->text(1),
             QString::fromStdString(FormatLongitude(record.longitude, true)));
  }

  void selectWithoutARowGivesAnEmptyIdentifier() {
    TestApp t;
    QVERIFY(t.Start());
    CSearchLocationDialog d(t.app(), SearchKind::kAirports, t.app().frame());
    d.show();
    Search(d, "Boston");
    QVERIFY(d.results()->topLevelItemCount() > 0);
    // With no row chosen the dialog is still accepted, so a caller has to test for an empty
    // identifier besides the result code.
    d.select_button()->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(d.identifier().isEmpty());

    CSearchLocationDialog closed(t.app(), SearchKind::kAirports, t.app().frame());
    closed.show();
    closed.findChild<QPushButton*>("closeButton")->click();
    QCOMPARE(closed.result(), int(QDialog::Rejected));
  }

  void picturesInEveryShape() {
    for (int i = 0; i < 3; ++i) {
      TestApp t(kShapes[i]);
      QVERIFY(t.Start());
      CSearchLocationDialog d(t.app(), SearchKind::kAirports, t.app().frame());
      d.show();
      QVERIFY(QTest::qWaitForWindowExposed(&d));
      QCOMPARE(d.size(), kShapes[i]);
      Search(d, "Seattle");
      d.results()->setCurrentItem(d.results()->topLevelItem(0));
      SaveShot(&d, QStringLiteral("search_location_airports_%1").arg(kShapeNames[i]));
      d.kind_list()->setCurrentIndex(1);
      Search(d, "o");
      SaveShot(&d, QStringLiteral("search_location_navaids_%1").arg(kShapeNames[i]));
      for (QWidget* w : d.findChildren<QWidget*>()) {
        // geometry() is given in the parent's coordinates, so it can be compared with the dialog's
        // rectangle for direct children only; deeper widgets and hidden ones are passed over.
        if (!w->isVisible() || w->parentWidget() != &d) continue;
        QVERIFY2(d.rect().contains(w->geometry()), qPrintable(w->objectName()));
      }

      NavAid record;
      std::string name;
      QVERIFY(t.app().doc().nav_data().FindNavAid("SEA", &record, &name));
      CViewNavAidDialog v(t.app(), record, name, t.app().frame());
      v.show();
      QVERIFY(QTest::qWaitForWindowExposed(&v));
      QCOMPARE(v.size(), kShapes[i]);
      SaveShot(&v, QStringLiteral("view_nav_aid_%1").arg(kShapeNames[i]));
    }
  }
};

QTEST_MAIN(SearchLocationTest)
#include "test_search_location.moc"
