#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "common_steps.h"
#include "core/base/commands.h"
#include "core/base/file_io.h"
#include "core/navdata/nav_file_writer.h"
#include "ui/app/main_frame.h"
#include "ui/app/preferences_dialog.h"
#include "ui/base/help_window.h"
#include "ui/navdata/airport_info_list.h"
#include "ui/navdata/airport_view.h"
#include "ui_test_support.h"

namespace {

void Click(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}
// A check box or radio button is tapped on its mark.
void Tap(QAbstractButton* box) {
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// Clicks a tab as the user does: scrolls the bar with its arrows until the tab shows.
// Whether the tab shows whole, clear of the bar's scroll arrows.
bool TabShows(QTabBar* bar, int index) {
  const QRect tab = bar->tabRect(index);
  if (!bar->rect().contains(tab)) return false;
  for (QToolButton* arrow : bar->findChildren<QToolButton*>()) {
    if (arrow->isVisible() && arrow->geometry().intersects(tab)) return false;
  }
  return true;
}

// Clicks a tab as the user does: scrolls the bar with its arrows until the tab shows.
void ClickTab(QTabWidget* tabs, int index) {
  QTabBar* bar = tabs->tabBar();
  for (int tries = 0; tries < 10 && !TabShows(bar, index); ++tries) {
    const bool right = bar->tabRect(index).left() > 0;
    auto* arrow = bar->findChild<QToolButton*>(right ? QStringLiteral("ScrollRightButton")
                                                     : QStringLiteral("ScrollLeftButton"));
    if (!arrow || !arrow->isVisible() || !arrow->isEnabled()) break;
    Click(arrow);
  }
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  QApplication::processEvents();
}

QVariant Stored(TestApp& t, const QString& key) {
  return QSettings(t.settings_file(), QSettings::IniFormat)
      .value(QStringLiteral("Settings/") + key);
}

QMenu* FileMenu(CMainFrame* frame) { return frame->menuBar()->actions()[0]->menu(); }

// Runs `action` inside the open dialog and answers the modal widgets it opens (not the dialog
// itself) with `handler`; returns the texts of the message boxes.
QStringList Answering(QWidget* dialog, const std::function<void()>& action,
                      const std::function<void(QWidget*)>& handler) {
  return WhileModal(action, [&](QWidget* m) {
    if (m != dialog) handler(m);
  });
}

QStringList ClickAnsweringOk(QWidget* dialog, QAbstractButton* button) {
  return Answering(
      dialog, [&] { Click(button); },
      [](QWidget* m) { PressMessageButton(m, QStringLiteral("OK")); });
}

QPushButton* Button(QWidget* dialog, const char* name) {
  return dialog->findChild<QPushButton*>(QString::fromUtf8(name));
}

// Opens File > Preferences... as the user does and runs `steps` in the dialog; the steps end by
// closing it. Returns false when no Preferences dialog opened.
bool WithPreferences(TestApp& t, const std::function<void(CPreferencesDialog&)>& steps) {
  CMainFrame* frame = t.app().frame();
  QMenu* file = FileMenu(frame);
  QAction* item = MenuItem(file, QStringLiteral("Preferences..."));
  if (!item) return false;
  bool opened = false;
  OpenMenu(file);
  WhileModal([&] { ClickMenuItem(file, item); },
             [&](QWidget* m) {
               auto* dialog = qobject_cast<CPreferencesDialog*>(m);
               if (!dialog) return PressMessageButton(m, QStringLiteral("OK"));
               opened = true;
               steps(*dialog);
               if (dialog->isVisible()) dialog->reject();  // a step that failed
             });
  return opened;
}

// Types into a field as the user does: a tap, the keypad's "C", then the keys.
void ClearAndType(CPreferencesDialog& d, QLineEdit* field, const QString& text) {
  TapAndType(field, QString());
  Click(d.keypad()->findChild<QPushButton*>(QStringLiteral("key_C")));
  QTest::keyClicks(QApplication::focusWidget(), text);
}

// An airport file with one airport, its description and its validity date.
QString WriteNavFile(const QTemporaryDir& dir, const QString& name, const std::string& description,
                     uint32_t valid_until) {
  NavFileContent content;
  content.description = description;
  content.valid_until = valid_until;
  Airport a;
  a.header.key = MakeAirportKey("KXYZ");
  a.name = "Test Field";
  a.city = "Testville";
  content.airports = {a};
  std::vector<uint8_t> bytes;
  if (!BuildNavFile(content, &bytes)) return {};
  const QString path = dir.filePath(name);
  if (!WriteFileAtomic(path.toStdString(), bytes)) return {};
  return path;
}

// Chooses `path` in the file dialog that "Select airport file" opens: the name typed into the
// dialog's name field, then Return. Gives the dialog's filter, suffix and proposed file.
struct FileChoice {
  QStringList messages;
  QString filter;
  QString suffix;
  QString proposed;
};
FileChoice SelectAirportFile(CPreferencesDialog& d, const QString& path) {
  FileChoice choice;
  choice.messages = Answering(
      &d, [&] { Click(d.select_airport_file()); },
      [&](QWidget* m) {
        auto* files = qobject_cast<QFileDialog*>(m);
        if (!files) return PressMessageButton(m, QStringLiteral("OK"));
        choice.filter = files->nameFilters().join(QLatin1Char(';'));
        choice.suffix = files->defaultSuffix();
        choice.proposed = files->selectedFiles().value(0);
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ClickAndType(name, path);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      });
  return choice;
}

// The "Elev:" value the Airport Directory shows ("" when it shows none).
QString Elevation(CAirportView* view) {
  CAirportInfoList* list = view->info_list();
  for (int r = 0; r < list->rowCount(); ++r) {
    if (list->Text(r, 0) == QLatin1String("Elev:")) return list->Text(r, 1);
  }
  return {};
}

// 2026-12-31 as the airport file stores it: year << 16 | day << 8 | month.
constexpr uint32_t kEndOf2026 = (2026u << 16) | (31u << 8) | 12u;

}  // namespace

class PreferencesDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void tabsAndTextsAsTheUserSeesThem() {
    TestApp t;
    QVERIFY(StartAnsweringOk(t));
    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Preferences"));
      QTabWidget* tabs = d.tabs();
      QCOMPARE(tabs->count(), 3);
      // On two lines, so that every title is read without scrolling.
      QCOMPARE(tabs->tabText(0), QStringLiteral("Airport\nDirectory"));
      QCOMPARE(tabs->tabText(1), QStringLiteral("Flight\nPlanning"));
      QCOMPARE(tabs->tabText(2), QStringLiteral("Time\nZone"));
      // From the Times view the dialog opens on the first tab.
      QCOMPARE(tabs->currentIndex(), 0);
      QCOMPARE(d.select_airport_file()->text(), QStringLiteral("Select airport file"));
      QCOMPARE(d.lat_lon_format()->count(), 2);
      QCOMPARE(d.lat_lon_format()->itemText(0), QStringLiteral("DD:MM.MM"));
      QCOMPARE(d.lat_lon_format()->itemText(1), QStringLiteral("DD:MM:SS"));
      QCOMPARE(d.lat_lon_format()->currentIndex(), 0);
      QCOMPARE(d.metric()->text(), QStringLiteral("Show values in metric"));
      QVERIFY(!d.metric()->isChecked());
      QCOMPARE(d.avgas()->text(), QStringLiteral("6.01"));
      QCOMPARE(d.jet()->text(), QStringLiteral("7.00"));
      QCOMPARE(d.density_unit()->itemText(0), QStringLiteral("pounds per gallon"));
      QCOMPARE(d.density_unit()->itemText(1), QStringLiteral("kilos per litre"));
      QCOMPARE(d.density_unit()->currentText(), QStringLiteral("pounds per gallon"));
      QCOMPARE(d.system_zone()->text(), QStringLiteral("Use system time zone setting"));
      QCOMPARE(d.custom_zone()->text(), QStringLiteral("Use custom time zone setting"));
      QVERIFY(d.system_zone()->isChecked());
      QCOMPARE(d.offset()->text(), QString());
      // The program runs with TZ=Europe/Berlin (main below): its name and standard abbreviation.
      QCOMPARE(d.system_zone_line()->text(),
               QStringLiteral("System time zone: Europe/Berlin (CET)"));
      QStringList labels;
      for (QLabel* label : d.findChildren<QLabel*>()) labels << label->text();
      for (const char* text :
           {"Lat/Lon Format:", "AV Gas:", "Jet A:", "Local time is", "minutes from zulu"}) {
        QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
      }

      // Help follows the tab shown; tabs are switched by clicking them.
      QTest::keyClick(&d, Qt::Key_F1);
      QCOMPARE(CHelpWindow::Instance().current_topic(), QStringLiteral("Preferences0"));
      ClickTab(tabs, 2);
      QCOMPARE(tabs->currentIndex(), 2);
      d.activateWindow();
      QTest::keyClick(&d, Qt::Key_F1);
      QCOMPARE(CHelpWindow::Instance().current_topic(), QStringLiteral("Preferences2"));
      ClickTab(tabs, 1);
      QCOMPARE(tabs->currentIndex(), 1);
      CHelpWindow::Instance().hide();
      Click(Button(&d, "cancelButton"));
    }));
  }

  void opensOnFlightPlanningFromThePlanningView() {
    TestApp t;
    t.PresetSetting(QStringLiteral("View"), int(ID_VIEW_FLIGHT_PLANNING));
    QVERIFY(StartAnsweringOk(t));
    int shown = -1;
    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      shown = d.tabs()->currentIndex();
      Click(Button(&d, "cancelButton"));
    }));
    QCOMPARE(shown, 1);
  }

  // The three topics exist in the help file and are written.
  void helpTopicsAreWritten() {
    QFile file(QStringLiteral(":/nimbrel.htm"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    for (int tab = 0; tab < 3; ++tab) {
      const QString anchor = QStringLiteral("name=\"Preferences%1\"").arg(tab);
      const qsizetype at = html.indexOf(anchor);
      QVERIFY2(at >= 0, qPrintable(anchor));
      const qsizetype next = html.indexOf(QStringLiteral("name=\""), at + anchor.size());
      QVERIFY2(!html.mid(at, next - at).contains(QStringLiteral("Coming in a later version")),
               qPrintable(anchor));
    }
  }

  // 6.01 and 7.00 pounds per gallon are 0.71 and 0.83 kilos per litre (x 0.118136); back they are
  // 6.01 and 7.03 (x 8.464788 of the two-decimal texts).
  void densityUnitSwitchConvertsBothFields() {
    TestApp t;
    QVERIFY(StartAnsweringOk(t));
    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      ClickTab(d.tabs(), 1);
      QVERIFY(ChooseComboItem(d.density_unit(), QStringLiteral("kilos per litre")));
      QCOMPARE(d.avgas()->text(), QStringLiteral("0.71"));
      QCOMPARE(d.jet()->text(), QStringLiteral("0.83"));
      // Choosing the unit shown converts nothing.
      QVERIFY(ChooseComboItem(d.density_unit(), QStringLiteral("kilos per litre")));
      QCOMPARE(d.avgas()->text(), QStringLiteral("0.71"));
      QVERIFY(ChooseComboItem(d.density_unit(), QStringLiteral("pounds per gallon")));
      QCOMPARE(d.avgas()->text(), QStringLiteral("6.01"));
      QCOMPARE(d.jet()->text(), QStringLiteral("7.03"));
      QVERIFY(ChooseComboItem(d.density_unit(), QStringLiteral("kilos per litre")));
      QCOMPARE(ClickAnsweringOk(&d, Button(&d, "okButton")), QStringList());
    }));
    QCOMPARE(Stored(t, "AvGasWeight").toString(), QStringLiteral("0.71"));
    QCOMPARE(Stored(t, "JetWeight").toString(), QStringLiteral("0.83"));
    QCOMPARE(Stored(t, "Preferences").toInt(), 4);
    QVERIFY(t.app().settings().kilos_per_litre);

    // The next opening shows the stored unit, and typed densities are kept.
    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      ClickTab(d.tabs(), 1);
      QCOMPARE(d.density_unit()->currentText(), QStringLiteral("kilos per litre"));
      ClearAndType(d, d.avgas(), QStringLiteral("0.72"));
      ClearAndType(d, d.jet(), QStringLiteral("0.8"));
      QCOMPARE(ClickAnsweringOk(&d, Button(&d, "okButton")), QStringList());
    }));
    QCOMPARE(Stored(t, "AvGasWeight").toString(), QStringLiteral("0.72"));
    QCOMPARE(Stored(t, "JetWeight").toString(), QStringLiteral("0.80"));
  }

  void formatMetricAndSavingAfterCancel() {
    TestApp t;
    QVERIFY(StartAnsweringOk(t));
    // Cancel writes the unchanged values.
    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      Tap(d.metric());
      Click(Button(&d, "cancelButton"));
    }));
    QCOMPARE(Stored(t, "Preferences").toInt(), 0);
    QCOMPARE(Stored(t, "AvGasWeight").toString(), QStringLiteral("6.01"));
    QCOMPARE(Stored(t, "JetWeight").toString(), QStringLiteral("7.00"));
    QCOMPARE(Stored(t, "TimeZone").toInt(), 0);

    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      QVERIFY(ChooseComboItem(d.lat_lon_format(), QStringLiteral("DD:MM:SS")));
      Tap(d.metric());
      QVERIFY(d.metric()->isChecked());
      QCOMPARE(ClickAnsweringOk(&d, Button(&d, "okButton")), QStringList());
    }));
    QCOMPARE(Stored(t, "Preferences").toInt(), 3);  // metric 1 + seconds 2
    QVERIFY(t.app().settings().seconds);
    QVERIFY(t.app().settings().metric);
    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      QCOMPARE(d.lat_lon_format()->currentText(), QStringLiteral("DD:MM:SS"));
      QVERIFY(d.metric()->isChecked());
      Click(Button(&d, "cancelButton"));
    }));
  }

  void customZoneOfZeroShowsTheSystemZoneNextTime() {
    TestApp t;
    QVERIFY(StartAnsweringOk(t));
    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      ClickTab(d.tabs(), 2);
      Tap(d.custom_zone());
      QVERIFY(d.custom_zone()->isChecked());
      ClearAndType(d, d.offset(), QStringLiteral("-300"));
      QCOMPARE(ClickAnsweringOk(&d, Button(&d, "okButton")), QStringList());
    }));
    QCOMPARE(Stored(t, "TimeZone").toInt(), -300);
    QCOMPARE(t.app().settings().time_zone_offset, -300);

    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      QVERIFY(d.custom_zone()->isChecked());
      QCOMPARE(d.offset()->text(), QStringLiteral("-300"));
      ClickTab(d.tabs(), 2);
      ClearAndType(d, d.offset(), QStringLiteral("0"));
      QCOMPARE(ClickAnsweringOk(&d, Button(&d, "okButton")), QStringList());
    }));
    QCOMPARE(Stored(t, "TimeZone").toInt(), 0);

    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      QVERIFY(d.system_zone()->isChecked());
      QVERIFY(!d.custom_zone()->isChecked());
      QCOMPARE(d.offset()->text(), QString());
      // Typing an offset while the system zone is chosen chooses a custom zone.
      ClickTab(d.tabs(), 2);
      TapAndType(d.offset(), QStringLiteral("60"));
      QVERIFY(d.custom_zone()->isChecked());
      QCOMPARE(ClickAnsweringOk(&d, Button(&d, "okButton")), QStringList());
    }));
    QCOMPARE(Stored(t, "TimeZone").toInt(), 60);

    // The system zone stores 0 whatever the field holds.
    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      ClickTab(d.tabs(), 2);
      Tap(d.system_zone());
      QCOMPARE(ClickAnsweringOk(&d, Button(&d, "okButton")), QStringList());
    }));
    QCOMPARE(Stored(t, "TimeZone").toInt(), 0);
  }

  // What the user types into a density field. The field takes digits, "." and "-" only, so
  // letters never get in; OK refuses what is not a density of the unit shown, names the field,
  // keeps the dialog open with the focus in the field, and nothing is stored.
  void hostileDensities_data() {
    QTest::addColumn<int>("which");  // 0 AV Gas, 1 Jet A
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");   // the field's text after typing
    QTest::addColumn<QString>("stored");  // "" when OK is refused
    const QString refused;
    struct Row {
      const char* typed;
      const char* shown;
      const char* stored;
    };
    const Row rows[] = {
        {"nan", "", ""},        {"inf", "", ""},
        {"1e400", "1400", ""},  {"abc", "", ""},
        {"", "", ""},           {"0", "0", ""},
        {"-5", "-5", ""},       {"0x10", "010", "10.00"},
        {"20.01", "20.01", ""}, {"0.99", "0.99", ""},
        {"--5", "--5", ""},     {"1.2.3", "1.2.3", ""},
        {"-", "-", ""},         {".", ".", ""},
        {"6.5", "6.5", "6.50"}, {"99999999", "9999999", ""},
    };
    for (int which = 0; which < 2; ++which) {
      for (const Row& r : rows) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(which ? "jet" : "avgas", r.typed)))
            << which << QString::fromUtf8(r.typed) << QString::fromUtf8(r.shown)
            << QString::fromUtf8(r.stored);
      }
    }
  }

  void hostileDensities() {
    QFETCH(int, which);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    TestApp t;
    QVERIFY(StartAnsweringOk(t));
    const QString key = which ? QStringLiteral("JetWeight") : QStringLiteral("AvGasWeight");
    const QString before = which ? QStringLiteral("7.00") : QStringLiteral("6.01");
    QStringList messages;
    bool stayed_open = false;
    bool focus_in_field = false;
    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      ClickTab(d.tabs(), 0);  // OK must bring the failing field's tab back
      ClickTab(d.tabs(), 1);
      QLineEdit* field = which ? d.jet() : d.avgas();
      ClearAndType(d, field, typed);
      QCOMPARE(field->text(), shown);
      ClickTab(d.tabs(), 2);
      messages = ClickAnsweringOk(&d, Button(&d, "okButton"));
      stayed_open = d.isVisible();
      if (stayed_open) {
        QCOMPARE(d.tabs()->currentIndex(), 1);
        focus_in_field = d.focusWidget() == field;
        Click(Button(&d, "cancelButton"));
      }
    }));
    if (stored.isEmpty()) {
      const QString fuel = which ? QStringLiteral("Jet A") : QStringLiteral("AV Gas");
      QCOMPARE(messages, QStringList{QStringLiteral("Please enter the %1 density as a number "
                                                    "from 1.00 to 20.00 pounds per gallon.")
                                         .arg(fuel)});
      QVERIFY(stayed_open);
      QVERIFY(focus_in_field);
      QCOMPARE(Stored(t, key).toString(), before);  // Cancel wrote the unchanged value
    } else {
      QCOMPARE(messages, QStringList());
      QVERIFY(!stayed_open);
      QCOMPARE(Stored(t, key).toString(), stored);
    }
    const double density =
        which ? t.app().settings().jet_density : t.app().settings().avgas_density;
    QVERIFY(std::isfinite(density) && density >= 1.0 && density <= 20.0);
  }

  void hostileOffsets_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");  // -1 when OK is refused
    struct Row {
      const char* typed;
      const char* shown;
      int stored;
    };
    const Row rows[] = {
        {"nan", "", -1},        {"inf", "", -1},
        {"1e400", "1400", -1},  {"abc", "", -1},
        {"", "", -1},           {"-721", "-721", -1},
        {"841", "841", -1},     {"90.5", "90.5", -1},
        {"0x10", "010", 10},    {"-", "-", -1},
        {"--5", "--5", -1},     {"840", "840", 840},
        {"-720", "-720", -720}, {"99999999", "9999999", -1},
    };
    for (const Row& r : rows) {
      QTest::newRow(r.typed) << QString::fromUtf8(r.typed) << QString::fromUtf8(r.shown)
                             << r.stored;
    }
  }

  void hostileOffsets() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    TestApp t;
    t.PresetSetting(QStringLiteral("TimeZone"), 120);
    QVERIFY(StartAnsweringOk(t));
    QStringList messages;
    bool stayed_open = false;
    bool focus_in_field = false;
    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      ClickTab(d.tabs(), 2);
      QVERIFY(d.custom_zone()->isChecked());
      ClearAndType(d, d.offset(), typed);
      QCOMPARE(d.offset()->text(), shown);
      Tap(d.custom_zone());  // "C" and refused keys leave the choice to the user
      ClickTab(d.tabs(), 0);
      messages = ClickAnsweringOk(&d, Button(&d, "okButton"));
      stayed_open = d.isVisible();
      if (stayed_open) {
        QCOMPARE(d.tabs()->currentIndex(), 2);
        focus_in_field = d.focusWidget() == d.offset();
        Click(Button(&d, "cancelButton"));
      }
    }));
    if (stored == -1) {
      QCOMPARE(messages, QStringList{QStringLiteral("Please enter the offset of local time from "
                                                    "zulu as whole minutes from -720 to 840.")});
      QVERIFY(stayed_open);
      QVERIFY(focus_in_field);
      QCOMPARE(Stored(t, "TimeZone").toInt(), 120);
    } else {
      QCOMPARE(messages, QStringList());
      QCOMPARE(Stored(t, "TimeZone").toInt(), stored);
    }
  }

  // The chosen file is loaded at once and kept when the dialog is cancelled; a damaged file is
  // refused and the file in use stays loaded.
  void airportFileIsChosenLoadedAndKept() {
    QTemporaryDir dir;
    const QString first =
        WriteNavFile(dir, QStringLiteral("first.nav"), "First airports", kEndOf2026);
    const QString second = WriteNavFile(dir, QStringLiteral("second.nav"), "Second airports", 0);
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    const QString damaged = dir.filePath(QStringLiteral("damaged.nav"));
    {
      QFile cut(damaged);
      QVERIFY(cut.open(QIODevice::WriteOnly));
      QFile whole(second);
      QVERIFY(whole.open(QIODevice::ReadOnly));
      cut.write(whole.read(12));  // a header cut short
    }
    TestApp t;
    t.PresetSetting(QStringLiteral("AirportFile"), first);
    QVERIFY(StartAnsweringOk(t));
    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      QCOMPARE(d.airport_file_line()->text(), QStringLiteral("Airport file: First airports"));
      // en_US (main below): the short date is M/d/yy.
      QCOMPARE(d.valid_until_line()->text(), QStringLiteral("Valid until 12/31/26"));

      FileChoice bad = SelectAirportFile(d, damaged);
      QCOMPARE(bad.filter, QStringLiteral("Airport Files (*.nav)"));
      QCOMPARE(bad.suffix, QStringLiteral("nav"));
      QCOMPARE(bad.proposed, first);
      QCOMPARE(bad.messages, QStringList{QStringLiteral(
                                 "Unsupported Airport file.\n\nThe airport file in use stays "
                                 "loaded.")});
      QCOMPARE(d.airport_file_line()->text(), QStringLiteral("Airport file: First airports"));
      QCOMPARE(Stored(t, "AirportFile").toString(), first);
      QVERIFY(t.app().doc().nav_data().LoadAirport("KXYZ") != 0);

      const FileChoice good = SelectAirportFile(d, second);
      QCOMPARE(good.messages, QStringList());
      QCOMPARE(d.airport_file_line()->text(), QStringLiteral("Airport file: Second airports"));
      QVERIFY(!d.valid_until_line()->isVisible());
      QCOMPARE(Stored(t, "AirportFile").toString(), second);
      Click(Button(&d, "cancelButton"));
    }));
    QCOMPARE(Stored(t, "AirportFile").toString(), second);
    QCOMPARE(QString::fromStdString(t.app().doc().airport_path()), second);
    QCOMPARE(t.app().doc().nav_data().file().description(), std::string("Second airports"));

    // The next opening proposes the file in use.
    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      const FileChoice again = SelectAirportFile(d, second);
      QCOMPARE(again.proposed, second);
      Click(Button(&d, "cancelButton"));
    }));
  }

  // The Airport Directory behind the dialog follows the new preferences and airport file.
  void airportDirectoryFollowsThePreferences() {
    QTemporaryDir dir;
    const QString other = WriteNavFile(dir, QStringLiteral("other.nav"), "Other airports", 0);
    TestApp t;
    t.PresetSetting(QStringLiteral("View"), int(ID_VIEW_AIRPORT_DIRECTORY));
    QVERIFY(StartAnsweringOk(t));
    auto* view = qobject_cast<CAirportView*>(t.app().frame()->current_view());
    QVERIFY(view);
    QVERIFY(view->file_notice()->isVisible());  // the shipped sample's notice
    TapAndType(view->ident_box(), QStringLiteral("KSEA"));
    Click(view->show_button());
    QVERIFY2(Elevation(view).endsWith(QLatin1Char('\'')), qPrintable(Elevation(view)));

    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      Tap(d.metric());
      QCOMPARE(ClickAnsweringOk(&d, Button(&d, "okButton")), QStringList());
    }));
    QVERIFY2(Elevation(view).endsWith(QLatin1Char('M')), qPrintable(Elevation(view)));

    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      QCOMPARE(SelectAirportFile(d, other).messages, QStringList());
      Click(Button(&d, "cancelButton"));
    }));
    QVERIFY(!view->file_notice()->isVisible());
    QCOMPARE(Elevation(view), QString());  // KSEA is not in the new file
  }

  void withoutAnAirportFileTheLineSaysSo() {
    TestApp t;
    t.PresetSetting(QStringLiteral("AirportFile"), QStringLiteral("/nonexistent/usa.nav"));
    QVERIFY(StartAnsweringOk(t));
    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      QCOMPARE(d.airport_file_line()->text(), QStringLiteral("Airport file: { no file loaded }"));
      QVERIFY(!d.valid_until_line()->isVisible());
      Click(Button(&d, "cancelButton"));
    }));
  }

  // Every tab fits each screen shape; pictures of them in NIMBREL_SHOTS.
  void everyTabFitsEveryShape_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }

  void everyTabFitsEveryShape() {
    QFETCH(QSize, size);
    const QString shape = QString::fromUtf8(QTest::currentDataTag());
    QTemporaryDir dir;
    const QString nav = WriteNavFile(
        dir, QStringLiteral("world.nav"),
        "World airports and navigation aids from the open data of December 2026", kEndOf2026);
    TestApp t(size);
    t.PresetSetting(QStringLiteral("AirportFile"), nav);
    t.PresetSetting(QStringLiteral("TimeZone"), -300);
    QVERIFY(StartAnsweringOk(t));
    QVERIFY(WithPreferences(t, [&](CPreferencesDialog& d) {
      for (int tab = 0; tab < 3; ++tab) {
        ClickTab(d.tabs(), tab);
        QCOMPARE(d.tabs()->currentIndex(), tab);
        SaveShot(&d, QStringLiteral("preferences_%1_tab%2").arg(shape).arg(tab));
        // The page needs no scrolling sideways, and in the taller shapes none at all.
        auto* page = qobject_cast<QScrollArea*>(d.tabs()->currentWidget());
        QVERIFY(page);
        QVERIFY2(!page->horizontalScrollBar()->isVisible(), qPrintable(shape));
        if (shape != QLatin1String("landscape")) {
          QVERIFY2(!page->verticalScrollBar()->isVisible(), qPrintable(shape));
        }
      }
      if (size.width() == size.height()) {
        QVERIFY(d.header_ok() && d.header_ok()->isVisible());
        Click(d.header_cancel());
      } else {
        Click(Button(&d, "cancelButton"));
      }
    }));
  }
};

int main(int argc, char** argv) {
  // A known zone and locale for the zone name and the short date.
  qputenv("TZ", "Europe/Berlin");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);  // as QTEST_MAIN does
  PreferencesDialogTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_preferences_dialog.moc"
