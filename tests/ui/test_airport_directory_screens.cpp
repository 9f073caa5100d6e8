// The Airport Directory and Airport Search as the pilot meets them: keys, the airport file's
// state on screen, and lists that use the width they have.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include "core/base/commands.h"
#include "core/navdata/airport_rows.h"
#include "ui/app/main_frame.h"
#include "ui/navdata/airport_info_list.h"
#include "ui/navdata/airport_search_dialog.h"
#include "ui/navdata/airport_view.h"
#include "ui_test_support.h"

namespace {

struct Directory {
  explicit Directory(QSize size = {240, 320}, const QString& airport_file = {}) : t(size) {
    t.PresetSetting("View", int(ID_VIEW_AIRPORT_DIRECTORY));
    if (!airport_file.isEmpty()) t.PresetSetting("AirportFile", airport_file);
    bool started = false;
    // Start-up messages (a missing airport file) are answered and kept.
    startup_messages = WhileModal(
        [&] {
          started = t.Start();
          QTest::qWait(100);
        },
        [](QWidget* m) { PressMessageButton(m, "OK"); });
    if (started) view = qobject_cast<CAirportView*>(t.app().frame()->current_view());
  }
  TestApp t;
  CAirportView* view = nullptr;
  QStringList startup_messages;
};

// Clicks the identifier box and types into the widget that has the focus.
void TypeIdent(CAirportView* view, const QString& text) {
  QTest::mouseClick(view->ident_box(), Qt::LeftButton);
  // The widget the click gave the focus in its window (after a start-up message box offscreen the
  // main window is not always made active again).
  QWidget* focus = view->window()->focusWidget();
  QVERIFY(focus);
  QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(focus, text);
}

QString InfoText(CAirportView* view) {
  QStringList cells;
  for (int r = 0; r < view->info_list()->rowCount(); ++r) cells << view->info_list()->Text(r, 1);
  return cells.join(' ');
}

}  // namespace

class AirportDirectoryScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void returnInTheIdentifierShowsTheAirport() {
    Directory d;
    QVERIFY(d.view);
    TypeIdent(d.view, "kpdx");
    QStringList messages =
        WhileModal([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
                   [](QWidget* m) { PressMessageButton(m, "OK"); });
    QCOMPARE(messages, QStringList());
    QVERIFY(d.t.app().doc().nav_data().has_current_airport());
    QCOMPARE(d.t.app().doc().nav_data().current_airport().ident(), std::string("KPDX"));
    QCOMPARE(d.view->info_list()->Text(0, 0), QStringLiteral("Name:"));
    // A short identifier gets the length message, as "Show" does.
    TypeIdent(d.view, "kp");
    messages = WhileModal([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter); },
                          [](QWidget* m) { PressMessageButton(m, "OK"); });
    QCOMPARE(messages, QStringList{"You must enter a 3 or 4 character ICAO identifier."});
  }

  void sampleDataIsMarkedOnScreen() {
    Directory d;
    QVERIFY(d.view);
    QVERIFY(d.t.app().doc().airport_is_sample());
    QVERIFY(d.view->file_notice()->isVisible());
    QCOMPARE(d.view->file_notice()->text(),
             QString::fromUtf8("Sample data \u2014 not for navigation"));
    SaveShot(d.t.app().frame(), "airport_sample_notice_portrait");
  }

  void missingAirportFileIsNamedWithItsPath() {
    const QString missing = QDir::temp().filePath("nimbrel-no-such-folder/usa.nav");
    Directory d({240, 320}, missing);
    QVERIFY(d.view);
    QCOMPARE(
        d.startup_messages,
        QStringList{"Error:\nUnable to open Airport file.\nNo such file or directory\n" + missing});
    QCOMPARE(d.view->file_notice()->text(), "No airport file: " + missing);
    QVERIFY(d.view->file_notice()->isVisible());
    // The notice wraps within the view.
    QVERIFY(d.view->file_notice()->width() <= d.view->width());
    TypeIdent(d.view, "KSEA");
    const QStringList messages =
        WhileModal([&] { QTest::mouseClick(d.view->show_button(), Qt::LeftButton); },
                   [](QWidget* m) { PressMessageButton(m, "OK"); });
    QCOMPARE(messages, QStringList{"No airport file\n" + missing});
    QCOMPARE(d.t.app().frame()->size(), QSize(240, 320));
    SaveShot(d.t.app().frame(), "airport_no_file_portrait");
  }

  void instructionsNameTheSearchButtonAsItReads_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("button");
    QTest::newRow("portrait") << QSize(240, 320) << "Find";
    QTest::newRow("landscape") << QSize(320, 240) << "Lookup";
    QTest::newRow("square") << QSize(240, 240) << "Find";
  }
  void instructionsNameTheSearchButtonAsItReads() {
    QFETCH(QSize, size);
    QFETCH(QString, button);
    Directory d(size);
    QVERIFY(d.view);
    QCOMPARE(d.view->find_button()->text(), button);
    QVERIFY2(InfoText(d.view).contains("click Show, or click " + button + " to search"),
             qPrintable(InfoText(d.view)));
  }

  void airportSearchColumnsUseTheWidth_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }
  void airportSearchColumnsUseTheWidth() {
    QFETCH(QSize, size);
    Directory d(size);
    QVERIFY(d.view);
    int rows = 0, total = 0, viewport = 0, name = 0, name_need = 0, ident = 0, ident_need = 0;
    int scroll = -1;
    WhileModal([&] { QTest::mouseClick(d.view->find_button(), Qt::LeftButton); },
               [&](QWidget* m) {
                 auto* dialog = qobject_cast<CAirportSearchDialog*>(m);
                 if (!dialog) return PressMessageButton(m, "OK");
                 // The dialog made active first: under load an offscreen modal dialog is not
                 // always the active window yet, and the keys would go elsewhere.
                 ClickAndType(dialog->text_field(), QStringLiteral("seattle"));
                 QVERIFY(dialog->focusWidget());
                 QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
                 QApplication::processEvents();
                 QTreeView* list = dialog->list();
                 rows = list->model()->rowCount();
                 for (int c = 0; c < 3; ++c) total += list->columnWidth(c);
                 viewport = list->viewport()->width();
                 scroll = list->horizontalScrollBar()->maximum();
                 ident = list->columnWidth(0);
                 ident_need = static_cast<QAbstractItemView*>(list)->sizeHintForColumn(0);
                 name = list->columnWidth(1);
                 name_need = static_cast<QAbstractItemView*>(list)->sizeHintForColumn(1);
                 SaveShot(dialog, "airport_search_columns_" + QString(QTest::currentDataTag()));
                 dialog->reject();
               });
    QVERIFY(rows > 0);
    QCOMPARE(total, viewport);  // every pixel of the width, no sideways scrolling
    QCOMPARE(scroll, 0);
    QVERIFY(ident >= ident_need);
    // Names are cut only when name and city together need more than the list has.
    if (ident_need + name_need <= viewport * 2 / 3) QVERIFY(name >= name_need);
    if (size.width() > 240) QVERIFY2(name > 100, qPrintable(QString::number(name)));
  }
};

QTEST_MAIN(AirportDirectoryScreensTest)
#include "test_airport_directory_screens.moc"
