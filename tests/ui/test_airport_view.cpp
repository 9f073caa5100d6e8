/*
 * Starts the program on the Airport Directory view and works it as a user would: identifiers are
 * typed, tabs switched and dialogs opened. What the screen shows is then compared with the rows,
 * layouts and texts of the core code or with fixed expected values. DirectoryApp does the
 * starting, with its settings in place beforehand, and hands out the view, the navigation data and
 * the stored settings. Modal dialogs and message boxes are handled through WhileModal, whose
 * second function inspects and closes what has opened while the first is still waiting. Values
 * needed later are copied out of a dialog before it closes. Many tests repeat their checks for
 * several window shapes and save screenshots along the way.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "core/base/commands.h"
#include "core/base/file_io.h"
#include "core/navdata/airport_directory.h"
#include "core/navdata/lat_lon.h"
#include "core/navdata/ourairports_import.h"
#include "ui/app/main_frame.h"
#include "ui/base/help_window.h"
#include "ui/navdata/airport_info_list.h"
#include "ui/navdata/airport_search_dialog.h"
#include "ui/navdata/airport_view.h"
#include "ui/navdata/runways_dialog.h"
#include "ui_test_support.h"

namespace {

// Portrait, landscape and square, in that order. The first entry is also the default size of
// DirectoryApp, so tests that give no size run in portrait.
const QSize kShapes[] = {{240, 320}, {320, 240}, {240, 240}};

// Equal sides are tested first; without that, 240 x 240 would fall through to "portrait" and its
// screenshots would take the portrait names.
QString ShapeName(QSize size) {
  if (size.width() == size.height()) return QStringLiteral("square");
  return size.width() > size.height() ? QStringLiteral("landscape") : QStringLiteral("portrait");
}

// A started program on the Airport Directory view.
struct DirectoryApp {
  // An empty airport_file or recent leaves that setting absent instead of storing an empty one, so
  // the program starts with its own default for it.
  explicit DirectoryApp(QSize size = kShapes[0], const QString& airport_file = QString(),
                        const QString& recent = QString())
      : t(size) {
    // The presets must be in place before Start(), because the program picks its first view and
    // its first airport while starting.
    t.PresetSetting(QStringLiteral("View"), int(ID_VIEW_AIRPORT_DIRECTORY));
    if (!airport_file.isEmpty()) t.PresetSetting(QStringLiteral("AirportFile"), airport_file);
    if (!recent.isEmpty()) t.PresetSetting(QStringLiteral("Airports"), recent);
    started = t.Start();
    view = started ? qobject_cast<CAirportView*>(t.app().frame()->current_view()) : nullptr;
  }
  NavData& nav() { return t.app().doc().nav_data(); }
  // Goes to the settings file, not to the values the running program holds, so a test sees what
  // was really stored. A key that is absent reads as an empty string.
  QString StoredSetting(const QString& key) {
    return QSettings(t.settings_file(), QSettings::IniFormat)
        .value(QStringLiteral("Settings/") + key)
        .toString();
  }

  TestApp t;
  bool started = false;
  // Null when the start failed or when the current view is of another class, so a test checks it
  // before anything else. It belongs to the program inside t and must not be deleted here or used
  // after t is gone.
  CAirportView* view = nullptr;
};

// Gathers a column from top to bottom, so that one comparison covers the texts, their order and
// the number of rows.
QStringList Column(const CAirportInfoList* list, int column) {
  QStringList out;
  for (int r = 0; r < list->rowCount(); ++r) out << list->Text(r, column);
  return out;
}

// The same for rows from the core: labels = true gives what the list shows in column 0, false what
// it shows in column 1.
QStringList Column(const std::vector<InfoRow>& rows, bool labels) {
  QStringList out;
  for (const InfoRow& r : rows) out << QString::fromStdString(labels ? r.label : r.value);
  return out;
}

// Types an identifier and presses Show; returns the message boxes' texts.
QStringList TypeAndShow(CAirportView* view, const QString& text) {
  // Cleared first because typed keys add to what the field holds. Real key clicks are used so that
  // the field's own input handling takes part, such as turning "ksea" into "KSEA". An empty text
  // sends no keys and leaves the field empty.
  view->ident_box()->lineEdit()->clear();
  QTest::keyClicks(view->ident_box()->lineEdit(), text);
  return WhileModal([&] { view->show_button()->click(); },
                    [](QWidget* m) { PressMessageButton(m, QStringLiteral("OK")); });
}

// Keeps the order of the items, which matters for the recent airports: the latest one comes first.
QStringList ComboItems(const QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

// Opens "View runways", hands the dialog to `inspect` and closes it.
void WithRunwaysDialog(CAirportView* view, const std::function<void(CRunwaysDialog*)>& inspect) {
  // Set once the runways dialog itself has come up. If a message box appears instead, it is closed
  // with OK, seen stays false and the check at the end fails.
  bool seen = false;
  WhileModal([&] { view->view_runways_button()->click(); },
             [&](QWidget* m) {
               if (auto* dialog = qobject_cast<CRunwaysDialog*>(m)) {
                 seen = true;
                 // A failed check inside inspect returns from inspect alone, so reject() below
                 // still runs and the modal call can end.
                 inspect(dialog);
                 dialog->reject();
               } else {
                 PressMessageButton(m, QStringLiteral("OK"));
               }
             });
  QVERIFY(seen);
}

// The United States airports of the shared OurAirports data as an airport file, or "" when
// the data is absent.
QString BuildUsAirportFile(const QTemporaryDir& dir) {
  // An absent folder, a failed import and a failed write all end in an empty path, which the
  // caller turns into a skipped test. The file lies in dir, so dir has to outlive the programs
  // that read it.
  QString shared = qEnvironmentVariable("NIMBREL_SHARED_DATA");
  if (shared.isEmpty()) return {};
  OurAirportsOptions options;
  options.folder = (shared + QStringLiteral("/ourairports")).toStdString();
  options.countries = {"US"};
  if (!FileExists(options.folder + "/airports.csv")) return {};
  NavFileContent content;
  ImportSummary summary;
  if (!ImportOurAirports(options, &content, &summary)) return {};
  std::vector<uint8_t> bytes;
  if (!BuildNavFile(content, &bytes)) return {};
  const QString path = dir.filePath(QStringLiteral("us.nav"));
  if (!WriteFileAtomic(path.toStdString(), bytes)) return {};
  return path;
}

}  // namespace

// QTest runs the private slots one after another as separate tests. They start their own programs,
// so no airport or setting is meant to carry over from one to the next.
class AirportViewTest : public QObject {
  Q_OBJECT

 private slots:
  void startWithoutRecentAirportsShowsTheInstructions() {
    DirectoryApp a;
    QVERIFY(a.view);
    QCOMPARE(a.view->title(), QStringLiteral("Airport Directory"));
    QCOMPARE(a.view->tabs()->count(), 3);
    QCOMPARE(a.view->tabs()->tabText(0), QStringLiteral("Info"));
    QCOMPARE(a.view->tabs()->tabText(1), QStringLiteral("RWY"));
    QCOMPARE(a.view->tabs()->tabText(2), QStringLiteral("Comm"));
    QCOMPARE(a.view->tabs()->currentIndex(), 0);
    // The instructions fill a single row: the core's text pieces are joined with spaces and must
    // equal the one value in column 1. "Find" is the button's text in portrait, the default shape
    // here.
    QCOMPARE(Column(a.view->info_list(), 1),
             QStringList{Column(AirportInstructionRows("Find"), false).join(' ')});
    QCOMPARE(a.view->ident_box()->count(), 0);
    QVERIFY(!a.view->runway_list()->isVisible());
    QVERIFY(!a.view->view_runways_button()->isVisible());
  }

  void typingAnIdentifierAndShowFillsTheThreeTabs() {
    DirectoryApp a;
    QVERIFY(a.view);
    // An empty list means that no message box came up, so the lower-case identifier was accepted.
    QVERIFY(TypeAndShow(a.view, QStringLiteral("ksea")).isEmpty());
    QCOMPARE(a.view->ident_box()->currentText(), QStringLiteral("KSEA"));  // typed upper case
    QVERIFY(a.nav().has_current_airport());
    const Airport& ksea = a.nav().current_airport();
    QCOMPARE(ksea.ident(), std::string("KSEA"));

    // Info: the core's rows, name first.
    const auto info = AirportInfoRows(ksea, false, false);
    QCOMPARE(Column(a.view->info_list(), 0), Column(info, true));
    QCOMPARE(Column(a.view->info_list(), 1), Column(info, false));
    QCOMPARE(a.view->info_list()->Text(0, 0), QStringLiteral("Name:"));
    QCOMPARE(a.view->info_list()->Text(0, 1), QString::fromStdString(ksea.name));
    // The elevation in feet, the default unit. The metric test below expects the same height as
    // 132M.
    QVERIFY(Column(a.view->info_list(), 1).contains(QStringLiteral("433'")));

    // RWY: the runway list and "View runways", enabled.
    a.view->tabs()->setCurrentIndex(1);
    QVERIFY(!a.view->info_list()->isVisible());
    QVERIFY(a.view->runway_list()->isVisible());
    QVERIFY(a.view->view_runways_button()->isVisible());
    QVERIFY(a.view->view_runways_button()->isEnabled());
    const auto runways = AirportRunwayRows(ksea, false);
    QCOMPARE(runways.size(), size_t(3));
    QCOMPARE(Column(a.view->runway_list(), 0), Column(runways, true));
    QCOMPARE(Column(a.view->runway_list(), 1), Column(runways, false));
    QCOMPARE(a.view->runway_list()->Text(0, 0), QStringLiteral("16L/34R"));
    QCOMPARE(a.view->runway_list()->Text(0, 1), QStringLiteral("11901 X 150"));

    // Comm: label and frequency of every entry.
    a.view->tabs()->setCurrentIndex(2);
    // The Comm tab reuses the list of the Info tab, so the row count also shows that the airport's
    // Info rows have been replaced.
    QVERIFY(a.view->info_list()->isVisible());
    QVERIFY(!a.view->runway_list()->isVisible());
    QCOMPARE(a.view->info_list()->rowCount(), int(ksea.frequencies.size()));
    for (int i = 0; i < int(ksea.frequencies.size()); ++i) {
      QCOMPARE(a.view->info_list()->Text(i, 0), QString::fromStdString(ksea.frequencies[i].label));
      QCOMPARE(a.view->info_list()->Text(i, 1),
               QString::fromStdString(ksea.frequencies[i].frequency));
    }
    QCOMPARE(a.view->info_list()->Text(0, 0), QStringLiteral("ATIS"));
    QCOMPARE(a.view->info_list()->Text(0, 1), QStringLiteral("118.0"));

    // Return in the box works as "Show".
    a.view->ident_box()->lineEdit()->clear();
    QTest::keyClicks(a.view->ident_box()->lineEdit(), QStringLiteral("kpdx"));
    QTest::keyClick(a.view->ident_box()->lineEdit(), Qt::Key_Return);
    QCOMPARE(a.nav().current_airport().ident(), std::string("KPDX"));
    // The Comm tab is still selected, so after Return the list must hold the frequencies of KPDX
    // and no longer those of KSEA.
    QCOMPARE(a.view->info_list()->rowCount(), int(a.nav().current_airport().frequencies.size()));
  }

  void badLengthAndUnknownIdentifierAreReported() {
    DirectoryApp a;
    QVERIFY(a.view);
    TypeAndShow(a.view, QStringLiteral("KSEA"));
    // Two, five and no characters fail the length check. "ZZZZ" has a valid length, so it gets as
    // far as the lookup and brings the other message.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("KS"),
         QStringLiteral("You must enter a 3 or 4 character ICAO identifier.")},
        {QStringLiteral("KSEAX"),
         QStringLiteral("You must enter a 3 or 4 character ICAO identifier.")},
        {QString(), QStringLiteral("You must enter a 3 or 4 character ICAO identifier.")},
        {QStringLiteral("ZZZZ"), QStringLiteral("Airport not found.")}};
    for (const auto& [typed, message] : cases) {
      // Comparing with a one-item list also proves that exactly one message box appeared.
      QCOMPARE(TypeAndShow(a.view, typed), QStringList{message});
      // Nothing else changes: KSEA stays shown.
      QCOMPARE(a.nav().current_airport().ident(), std::string("KSEA"));
      QCOMPARE(a.view->info_list()->Text(0, 1),
               QString::fromStdString(a.nav().current_airport().name));
      QCOMPARE(a.view->runway_list()->rowCount(), 3);
    }
    // Refused identifiers do not enter the recent airports. The stored text has a comma after its
    // entry, even when there is just one.
    QCOMPARE(a.StoredSetting(QStringLiteral("Airports")), QStringLiteral("KSEA,"));
  }

  void metricAndSecondsDisplay() {
    DirectoryApp a;
    QVERIFY(a.view);
    // Both flags are set before KSEA is shown, so that its rows are made with them.
    a.t.app().settings().metric = true;
    a.t.app().settings().seconds = true;
    TypeAndShow(a.view, QStringLiteral("KSEA"));
    const Airport& ksea = a.nav().current_airport();
    QVERIFY(Column(a.view->info_list(), 1)
                .contains(QString::fromStdString(FormatLatitude(ksea.header.latitude, true))));
    QVERIFY(Column(a.view->info_list(), 1)
                .contains(QString::fromStdString(ElevationText(ksea.header.elevation, true))));
    // 433 x 0.3048 = 131.98, rounded to 132.
    QVERIFY(Column(a.view->info_list(), 1).contains(QStringLiteral("132M")));  // 433 feet
    a.view->tabs()->setCurrentIndex(1);
    // 11901 x 0.3048 = 3627.4 and 150 x 0.3048 = 45.7, both rounded to the nearest metre.
    QCOMPARE(a.view->runway_list()->Text(0, 1), QStringLiteral("3627 X 46"));
    // The dialog's elevation text ends in a space, which the Info row's text does not have.
    WithRunwaysDialog(
        a.view, [](CRunwaysDialog* d) { QCOMPARE(d->elevation_text(), QStringLiteral("132M ")); });
  }

  void recentAirportsFillTheListAndTheFirstIsShownAtStart() {
    QString stored;
    {
      DirectoryApp a;
      QVERIFY(a.view);
      // The second KPDX moves the existing entry to the front instead of adding another: KSEA;
      // KPDX, KSEA; CYYZ, KPDX, KSEA; and finally KPDX, CYYZ, KSEA.
      for (const char* id : {"KSEA", "KPDX", "CYYZ", "KPDX"})
        TypeAndShow(a.view, QString::fromLatin1(id));
      QCOMPARE(ComboItems(a.view->ident_box()), (QStringList{"KPDX", "CYYZ", "KSEA"}));
      QCOMPARE(a.view->ident_box()->currentText(), QStringLiteral("KPDX"));
      stored = a.StoredSetting(QStringLiteral("Airports"));
      QCOMPARE(stored, QStringLiteral("KPDX,CYYZ,KSEA,"));

      // A selection in the list shows that airport at once.
      QVERIFY(ChooseComboItem(a.view->ident_box(), QStringLiteral("KSEA")));
      QCOMPARE(a.nav().current_airport().ident(), std::string("KSEA"));
      // Choosing from the list reorders it just as typing does: KSEA moves from last to first and
      // the other two keep their order.
      QCOMPARE(ComboItems(a.view->ident_box()), (QStringList{"KSEA", "KPDX", "CYYZ"}));
    }
    // The first program has ended with its block, so this one starts with nothing but the preset
    // list. The comma at the end of the preset must not produce an empty third entry.
    DirectoryApp b(kShapes[0], QString(), QStringLiteral("CYYZ,KBOS,"));
    QVERIFY(b.view);
    QCOMPARE(b.nav().current_airport().ident(), std::string("CYYZ"));
    QCOMPARE(ComboItems(b.view->ident_box()), (QStringList{"CYYZ", "KBOS"}));
    QCOMPARE(b.view->info_list()->Text(0, 1),
             QString::fromStdString(b.nav().current_airport().name));
  }

  void findThroughAirportSearchShowsTheChosenAirport() {
    DirectoryApp a;
    QVERIFY(a.view);
    QStringList idents;
    QString prompt;
    const QStringList messages = WhileModal(
        [&] { a.view->find_button()->click(); },
        [&](QWidget* m) {
          // Anything other than the search dialog is a message box. It is closed with OK, and its
          // text in messages then fails the check after the call.
          auto* d = qobject_cast<CAirportSearchDialog*>(m);
          if (!d) {
            PressMessageButton(m, QStringLiteral("OK"));
            return;
          }
          prompt = d->findChild<QLabel*>()->text();
          d->text_field()->setText(QStringLiteral("portland"));
          d->findChild<QPushButton*>(QStringLiteral("searchButton"))->click();
          idents = ListColumn(d->list(), 0);
          SaveShot(d, QStringLiteral("airport_search_portrait"));
          // The row has to be chosen before "Select" is pressed, since the dialog returns the
          // identifier of the selected row.
          TapListRow(d->list(), 0, QStringLiteral("KPDX"));
          d->findChild<QPushButton*>(QStringLiteral("selectButton"))->click();
        });
    QVERIFY(messages.isEmpty());
    QCOMPARE(prompt, QStringLiteral("Find what:"));
    // Every airport named or in a city "Portland", the last index entries first.
    std::vector<SearchRow> expected = a.nav().SearchAirports("portland");
    QStringList expected_idents;
    for (const SearchRow& r : expected) expected_idents << QString::fromStdString(r.ident);
    QCOMPARE(idents, expected_idents);
    QVERIFY(idents.contains(QStringLiteral("KPDX")));
    QCOMPARE(a.nav().current_airport().ident(), std::string("KPDX"));
    QCOMPARE(a.view->ident_box()->currentText(), QStringLiteral("KPDX"));
    QCOMPARE(a.StoredSetting(QStringLiteral("AirportSearch")), QStringLiteral("portland"));
  }

  // The list follows the text as it is typed into the focused field, with the count beside the
  // prompt; a text that finds nothing says so there, without a message box; the setting waits
  // for the choice.
  void airportSearchFollowsTheTypedText() {
    DirectoryApp a;
    QVERIFY(a.view);
    QStringList listed, after_miss;
    QString count, miss_count;
    // Starts at -1 so that the expected 0 can come only from a list that was really read.
    int rows_after_miss = -1;
    const QStringList boxes = WhileModal(
        [&] { a.view->find_button()->click(); },
        [&](QWidget* m) {
          auto* d = qobject_cast<CAirportSearchDialog*>(m);
          if (!d) return PressMessageButton(m, QStringLiteral("OK"));
          ClickAndType(d->text_field(), QStringLiteral("portl"));
          // The index is built on its own thread: the list fills once it is ready.
          QTRY_VERIFY_WITH_TIMEOUT(d->list()->model()->rowCount() > 0, 5000);
          listed = ListColumn(d->list(), 0);
          count = d->count_label()->text();
          // The keys go to the widget that has the focus, not straight to the field, so the test
          // also notices if filling the list takes the focus away. The text is now "portlqq",
          // which matches nothing.
          QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("qq"));
          QApplication::processEvents();
          rows_after_miss = d->list()->model()->rowCount();
          miss_count = d->count_label()->text();
          // Two backspaces remove "qq" and bring back "portl", so the first list must return
          // unchanged.
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
          QApplication::processEvents();
          after_miss = ListColumn(d->list(), 0);
          TapListRow(d->list(), 0, QStringLiteral("KPDX"));
          QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("selectButton")),
                            Qt::LeftButton);
        });
    QVERIFY(boxes.isEmpty());
    // Independent: every airport of the sample whose name or city holds "portl", any case.
    QStringList expected;
    const AirportFile& file = a.nav().file();
    // Counts down because the list shows the last index entries first. The index is unsigned, so
    // it is compared before it is lowered: with 3 airports the body sees 2, 1 and 0, and with none
    // it is not entered.
    for (size_t i = file.airport_count(); i-- > 0;) {
      Airport ap;
      if (file.ReadAirportAt(i, &ap) == 0) continue;
      // The line break keeps a match from running across the two fields. Without it, a name ending
      // in "port" followed by a city starting with "l" would count as a hit.
      const QString text = QString::fromStdString(ap.name + "\n" + ap.city).toLower();
      if (text.contains(QStringLiteral("portl"))) expected << QString::fromStdString(ap.ident());
    }
    // With fewer than two airports, neither the order nor the plural in the count text would be
    // tested.
    QVERIFY(expected.size() >= 2);
    QCOMPARE(listed, expected);
    QCOMPARE(count, QStringLiteral("%1 airports").arg(expected.size()));
    QCOMPARE(rows_after_miss, 0);
    QCOMPARE(miss_count, QStringLiteral("No airports found."));
    QCOMPARE(after_miss, expected);
    QCOMPARE(a.nav().current_airport().ident(), std::string("KPDX"));
    QCOMPARE(a.StoredSetting(QStringLiteral("AirportSearch")), QStringLiteral("portl"));
  }

  void airportSearchMessagesKeepTheSettingAndSelectWithoutRowReturnsNothing() {
    DirectoryApp a;
    QVERIFY(a.view);
    a.t.app().store().SetString("AirportSearch", "toronto");
    // Built directly and not run modally, so the test calls Search() and Select() itself and can
    // look at the dialog between the steps. The text stored just above must already be in its
    // field.
    CAirportSearchDialog dialog(a.t.app(), a.view);
    QCOMPARE(dialog.text_field()->text(), QStringLiteral("toronto"));
    QCOMPARE(dialog.text_field()->maxLength(), 20);
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("viewButton")));
    auto ok = [](QWidget* m) { PressMessageButton(m, QStringLiteral("OK")); };

    dialog.text_field()->setText(QStringLiteral("nowhere at all"));
    // An explicit search reports a miss in a message box, unlike the list that follows the typing,
    // which reports it beside the prompt.
    QCOMPARE(WhileModal([&] { dialog.Search(); }, ok), QStringList{"No airports found."});
    QCOMPARE(dialog.list()->model()->rowCount(), 0);
    dialog.text_field()->clear();
    QCOMPARE(WhileModal([&] { dialog.Search(); }, ok),
             QStringList{"Please enter the text you wish to search for."});
    // Neither the search without a hit nor the empty one may replace the stored text.
    QCOMPARE(a.StoredSetting(QStringLiteral("AirportSearch")), QStringLiteral("toronto"));

    dialog.text_field()->setText(QStringLiteral("toronto"));
    dialog.Search();
    QVERIFY(dialog.list()->model()->rowCount() >= 2);
    // Removes any selection the search may have left, so that Select() has no row to take. The
    // dialog is still accepted, but with an empty identifier.
    dialog.list()->clearSelection();
    dialog.Select();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.ident().isEmpty());

    // The view does nothing with an empty identifier.
    TypeAndShow(a.view, QStringLiteral("KSEA"));
    WhileModal([&] { a.view->find_button()->click(); },
               [](QWidget* m) {
                 // Accepts the dialog without choosing a row, which hands the view the empty
                 // identifier; KSEA must stay the current airport.
                 if (auto* d = qobject_cast<CAirportSearchDialog*>(m)) d->Select();
               });
    QCOMPARE(a.nav().current_airport().ident(), std::string("KSEA"));
  }

  void runwaysDialogDrawsTheAirportsRunways() {
    DirectoryApp a;
    QVERIFY(a.view);
    TypeAndShow(a.view, QStringLiteral("KSEA"));
    a.view->tabs()->setCurrentIndex(1);
    WithRunwaysDialog(a.view, [](CRunwaysDialog* d) {
      QCOMPARE(d->title(), QStringLiteral("Runways - KSEA"));
      QCOMPARE(d->windowTitle(), QStringLiteral("Runways - KSEA"));
      QCOMPARE(d->elevation_text(), QStringLiteral("433' "));
      const RunwayDrawing drawing = d->area()->Layout();
      QCOMPARE(drawing.kind, RunwayLayoutKind::Surveyed);
      QCOMPARE(drawing.runways.size(), size_t(3));
      const QRectF area = d->area()->rect();
      for (const RunwayStroke& s : drawing.runways) {
        // Both labels of a runway must lie wholly inside the drawing area, so that no runway
        // number is cut off at the edge.
        for (const RunwayLabel* l : {&s.first_label, &s.second_label}) {
          QVERIFY(area.contains(QRectF(l->rect.left, l->rect.top, l->rect.width, l->rect.height)));
        }
      }
    });

    // Help on F1, with topics in the help file.
    QString runways_topic;
    WithRunwaysDialog(a.view, [&](CRunwaysDialog* d) {
      QTest::keyClick(d, Qt::Key_F1);
      // Read while the dialog is still open, because WithRunwaysDialog closes it as soon as this
      // function returns.
      runways_topic = CHelpWindow::Instance().current_topic();
    });
    QCOMPARE(runways_topic, QStringLiteral("Runways"));
    // A local object with the view as its parent. It is declared after the program and therefore
    // destroyed before it, so the parent does not try to delete it.
    CAirportSearchDialog search(a.t.app(), a.view);
    QTest::keyClick(&search, Qt::Key_F1);
    QCOMPARE(CHelpWindow::Instance().current_topic(), QStringLiteral("AirportSearch"));
    // The help window is one shared instance that does not close with the dialogs, so it is hidden
    // before the test goes on.
    CHelpWindow::Instance().hide();
    QFile help(QStringLiteral(":/nimbrel.htm"));
    QVERIFY(help.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(help.readAll());
    for (const char* topic : {"AirportDirectory", "Runways", "AirportSearch"}) {
      // The topic is passed as the failure message, so a failing check names the anchor that the
      // help file lacks.
      QVERIFY2(html.contains(QStringLiteral("name=\"%1\"").arg(QLatin1String(topic))), topic);
    }

    // An airport without runways: "View runways" is disabled.
    TypeAndShow(a.view, QStringLiteral("W55"));
    QCOMPARE(a.view->runway_list()->rowCount(), 0);
    QVERIFY(!a.view->view_runways_button()->isEnabled());
  }

  void runwaysDialogLaysOutUnsurveyedRunwaysSchematically() {
    // The three widths matter here because the note under test has to fit the drawing area in each
    // of them.
    for (const QSize& size : kShapes) {
      DirectoryApp a(size);
      QVERIFY(a.view);
      TypeAndShow(a.view, QStringLiteral("KJFK"));  // the sample gives no runway positions
      a.view->tabs()->setCurrentIndex(1);
      RunwayDrawing drawing;
      int note_room = 0;
      int note_width = 0;
      WithRunwaysDialog(a.view, [&](CRunwaysDialog* d) {
        drawing = d->area()->Layout();
        note_room = d->area()->width();
        // Measured in the font the area draws with; another font would give a width that says
        // nothing about the fit.
        note_width = QFontMetrics(d->area()->look().font)
                         .horizontalAdvance(QString::fromStdString(drawing.note));
        SaveShot(d, QStringLiteral("runways_KJFK_sample_") + ShapeName(size));
      });
      QCOMPARE(drawing.kind, RunwayLayoutKind::Schematic);
      QCOMPARE(drawing.runways.size(), size_t(4));
      // Either wording is accepted, since the room for the note differs with the shape. The width
      // check below makes sure that the chosen one fits.
      QVERIFY2(drawing.note == kRunwaySchematicNote || drawing.note == kRunwaySchematicShortNote,
               drawing.note.c_str());
      QVERIFY(note_width <= note_room);
    }
  }

  void screensInEveryShape() {
    for (const QSize& size : kShapes) {
      const QString shape = ShapeName(size);
      DirectoryApp a(size);
      QVERIFY(a.view);
      QCOMPARE(a.view->shape(), ShapeOf(size));  // the window's shape, not the view's
      SaveShot(a.t.app().frame(), QStringLiteral("airport_instructions_") + shape);
      // Landscape alone names the button "Lookup"; the square window keeps "Find", as portrait
      // does.
      QCOMPARE(a.view->find_button()->text(),
               size.width() > size.height() ? QStringLiteral("Lookup") : QStringLiteral("Find"));
      for (const char* id : {"KSEA", "KOLM"}) {
        TypeAndShow(a.view, QString::fromLatin1(id));
        const char* tabs[] = {"info", "rwy", "comm"};
        for (int tab = 0; tab < 3; ++tab) {
          a.view->tabs()->setCurrentIndex(tab);
          SaveShot(a.t.app().frame(), QStringLiteral("airport_%1_%2_%3")
                                          .arg(QLatin1String(id), QLatin1String(tabs[tab]), shape));
        }
        a.view->tabs()->setCurrentIndex(1);
        QSize dialog_size;
        // Starts as NotAvailable, so the check for Surveyed below fails if the dialog is never
        // inspected.
        RunwayLayoutKind kind = RunwayLayoutKind::NotAvailable;
        WithRunwaysDialog(a.view, [&](CRunwaysDialog* d) {
          dialog_size = d->size();
          kind = d->area()->Layout().kind;
          SaveShot(d, QStringLiteral("runways_%1_%2").arg(QLatin1String(id), shape));
        });
        // The runways dialog must take up the whole window size in each shape, and the search
        // dialog below must do the same.
        QCOMPARE(dialog_size, size);
        QCOMPARE(kind, RunwayLayoutKind::Surveyed);
      }
      QSize search_size;
      WhileModal([&] { a.view->find_button()->click(); },
                 [&](QWidget* m) {
                   auto* d = qobject_cast<CAirportSearchDialog*>(m);
                   if (!d) {
                     PressMessageButton(m, QStringLiteral("OK"));
                     return;
                   }
                   d->text_field()->setText(QStringLiteral("Seattle"));
                   d->Search();
                   const QStringList found = ListColumn(d->list(), 0);
                   // The first row is tapped so that the screenshot shows a selection. The guard
                   // matters because first() must not be called on an empty list.
                   if (!found.isEmpty()) TapListRow(d->list(), 0, found.first());
                   SaveShot(d, QStringLiteral("airport_search_") + shape);
                   search_size = d->size();
                   d->reject();
                 });
      QCOMPARE(search_size, size);
      // Nothing asked the window for more room than the screen has.
      QCOMPARE(a.t.app().frame()->size(), size);
    }
  }

  void largeAirportFromTheUnitedStatesData() {
    // Declared before the programs are started, so the folder and the airport file in it are
    // removed only after the last of them has ended.
    QTemporaryDir dir;
    const QString us = BuildUsAirportFile(dir);
    if (us.isEmpty()) QSKIP("shared OurAirports data not found (set NIMBREL_SHARED_DATA)");
    for (const QSize& size : kShapes) {
      DirectoryApp a(size, us);
      QVERIFY(a.view);
      for (const char* id : {"KJFK", "KSEA", "KORD", "S43"}) {
        TypeAndShow(a.view, QString::fromLatin1(id));
        // An identifier that is not found would leave the previous airport current, and the checks
        // below would then pass or fail for the wrong airport.
        QCOMPARE(a.nav().current_airport().ident(), std::string(id));
        a.view->tabs()->setCurrentIndex(1);
        WithRunwaysDialog(a.view, [&](CRunwaysDialog* d) {
          const RunwayDrawing drawing = d->area()->Layout();
          // With this data KJFK is drawn from real runway positions too, while the sample data
          // used above leads to the schematic layout for it.
          QCOMPARE(drawing.kind, RunwayLayoutKind::Surveyed);
          QVERIFY(!drawing.runways.empty());
          SaveShot(d, QStringLiteral("runways_us_%1_%2").arg(QLatin1String(id), ShapeName(size)));
        });
        // The tabs are captured for KJFK alone. The file names carry the tab's number, so the
        // three pictures do not overwrite one another.
        if (QLatin1String(id) == QLatin1String("KJFK")) {
          for (int tab = 0; tab < 3; ++tab) {
            a.view->tabs()->setCurrentIndex(tab);
            SaveShot(a.t.app().frame(),
                     QStringLiteral("airport_us_KJFK_%1_%2").arg(tab).arg(ShapeName(size)));
          }
        }
      }
    }
  }
};

// Supplies main() with a QApplication, which widgets need, and runs the slots of the class. The
// .moc file is included below because a Q_OBJECT class defined in a .cpp file needs its generated
// code in the same file.
QTEST_MAIN(AirportViewTest)
#include "test_airport_view.moc"
