/*
 * Drives the application's two print commands through real clicks and key presses, then checks the
 * PDF that comes out. Each test builds its own TestApp, presets the view before Start, fills that
 * view through its widgets and picks an item from the File menu. PrintToPdf answers whatever modal
 * widget appears, and PdfText and PdfPages turn the saved file into text and a page count for
 * comparison. The tests share no fields, and they run only where HasPrinters is false.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "core/base/commands.h"
#include "ui/aircraft/cell_edit.h"
#include "ui/aircraft/grid_list_ctrl.h"
#include "ui/aircraft/weight_balance_view.h"
#include "ui/app/main_frame.h"
#include "ui/base/print_output.h"
#include "ui/planning/planning_view.h"
#include "ui_test_support.h"

// File > "Print load sheet..." and "Print navigation log...": on a system without printers a file
// dialog asks for the PDF file; the PDF's text and pages are read with poppler-utils.

namespace {

// Gives the program 30 seconds. A program that can't start or finish in time yields an empty
// string; the exit code and error output are not reported.
QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}
// "-layout" keeps the cells of a printed row side by side, which the row checks rely on, and the
// final "-" sends the text to standard output, where Run reads it.
QString PdfText(const QString& pdf) { return Run("pdftotext", {"-layout", pdf, "-"}); }
int PdfPages(const QString& pdf) {
  for (const QString& line : Run("pdfinfo", {pdf}).split('\n')) {
    // "Pages:" is 6 characters long, so "Pages:   1" leaves "1" after trimming. With no such line,
    // as when Run returns nothing, the result is -1 and can't match a real count.
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  }
  return -1;
}

// Goes by position: the File menu must stay first in the menu bar.
QMenu* FileMenu(TestApp& t) { return t.app().frame()->menuBar()->actions()[0]->menu(); }

// Clicks the File menu item and answers the PDF file dialog as the user does: clicks its file
// name field, types the path and presses Return. Returns the message boxes seen.
QStringList PrintToPdf(TestApp& t, const QString& item, const QString& path, QString* asked) {
  return WhileModal([&] { ClickMenuItem(FileMenu(t), MenuItem(FileMenu(t), item)); },
                    [&](QWidget* modal) {
                      auto* dialog = qobject_cast<QFileDialog*>(modal);
                      // A modal that isn't a file dialog is dismissed with OK and leaves *asked
                      // untouched, so an empty title tells the caller that no file was asked for.
                      if (!dialog) return PressMessageButton(modal, "OK");
                      *asked = dialog->windowTitle();
                      // "fileNameEdit" is the object name inside Qt's own file dialog; a native
                      // platform dialog has no such child.
                      ClickAndType(dialog->findChild<QLineEdit*>("fileNameEdit"), path);
                      QWidget* focus = QApplication::focusWidget();
                      QVERIFY(focus);
                      QTest::keyClick(focus, Qt::Key_Return);
                    });
}

// The pieces in this order in the text; runs of blanks count as one (pdftotext spaces words by
// their positions).
void ExpectInOrder(const QString& text, const QStringList& pieces) {
  const QString squeezed = text.simplified();
  qsizetype at = 0;
  for (const QString& piece : pieces) {
    const qsizetype found = squeezed.indexOf(piece.simplified(), at);
    QVERIFY2(found >= 0, qPrintable(piece + "\n" + text));
    // The search resumes after the match, so a repeated word needs a second occurrence: in "KSEA
    // KPDX", "DEPARTURE", "KSEA" the last piece must follow "DEPARTURE". An empty piece matches at
    // once.
    at = found + piece.simplified().size();
  }
}

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // A skip in initTestCase skips every test of the class.
    if (HasPrinters()) {
      QSKIP("this system has printers: the print dialog would open instead of the PDF file");
    }
    QVERIFY2(!Run("sh", {"-c", "command -v pdftotext pdfinfo"}).isEmpty(), "poppler-utils");
  }

  // C172 N123A (1550 at 39), pilot 170 at 37, "Full" (50 gallons at 48, 6.01 pounds per gallon):
  // zero fuel moment 60450 + 6290 = 66740; ramp fuel 300.5 at moment 14424.0; ramp 2020.5 at
  // moment 81164.0.
  void loadSheetFromTheWeightAndBalanceView() {
    TestApp t;
    t.PresetSetting("View", int(ID_VIEW_WEIGHT_BALANCE));
    QVERIFY(t.Start());
    auto* view = qobject_cast<CWeightBalanceView*>(t.app().frame()->current_view());
    QVERIFY(view);
    CGridListCtrl* list = view->loading_list();
    // Row 0, column 1 is the first station's weight, as the check on stations[0] confirms.
    // visualRect is in viewport coordinates, so the click goes to the viewport, not to the list
    // itself.
    const QRect cell = list->visualRect(list->model()->index(0, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(list->IsEditing());
    QTest::keyClicks(list->cell_edit(), "170");
    QTest::keyClick(list->cell_edit(), Qt::Key_Return);
    QCOMPARE(view->type_copy().stations[0].loaded_weight, 170.0);

    const QString pdf = QDir(t.data_dir()).filePath("sheet.pdf");
    QString asked;
    // The empty list means that no message box came up on the way.
    QCOMPARE(PrintToPdf(t, "Print load sheet...", pdf, &asked), QStringList());
    QCOMPARE(asked, QStringLiteral("Print load sheet"));
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(PdfPages(pdf), 1);
    const QString text = PdfText(pdf);
    // Each call searches from the start of the text again, so order is checked within a group and
    // not between groups.
    ExpectInOrder(text, {"Weight and Balance Load Sheet", "N123A", "C172", "Full (Gallons)"});
    ExpectInOrder(text, {"Pilot seat", "170.0", "37.00", "6290.0"});
    // 1550 + 170 = 1720.
    ExpectInOrder(text, {"Zero fuel", "1720.0", "66740.0"});
    ExpectInOrder(text, {"Main fuel, ramp", "50.0", "300.5", "48.00", "14424.0"});
    ExpectInOrder(text, {"Ramp", "2020.5", "2400.0", "81164.0"});
    ExpectInOrder(text, {"WITHIN LIMITS", "Aircraft is within limits.", "CG ENVELOPE"});
  }

  void navigationLogFromThePlanningView() {
    TestApp t;
    t.PresetSetting("View", int(ID_VIEW_FLIGHT_PLANNING));
    QVERIFY(t.Start());
    auto* view = qobject_cast<CPlanningView*>(t.app().frame()->current_view());
    QVERIFY(view);
    ClickAndType(view->route_field(), "KSEA KPDX");
    ClickAndType(view->tas_field(), "110");
    QTest::mouseClick(view->calc_button(), Qt::LeftButton);
    // Makes sure that the calculation filled the list before row 0 is read below.
    QCOMPARE(view->leg_row_count(), 2);

    const QString pdf = QDir(t.data_dir()).filePath("log.pdf");
    QString asked;
    QCOMPARE(PrintToPdf(t, "Print navigation log...", pdf, &asked), QStringList());
    QCOMPARE(asked, QStringLiteral("Print navigation log"));
    QCOMPARE(PdfPages(pdf), 1);
    const QString text = PdfText(pdf);
    // The sample airport file's frequencies of KSEA and KPDX.
    ExpectInOrder(text, {"Navigation Log", "KSEA KPDX", "DEPARTURE", "KSEA", "ATIS 118.0",
                         "TWR 119.9", "DESTINATION", "KPDX", "GND 121.9"});
    // The view's leg row in the view's column order, then the empty columns' titles.
    QStringList row;
    // The expected cells come from the view, so this checks that print and screen agree, not that
    // the figures are right.
    QTreeWidgetItem* leg = view->leg_list()->topLevelItem(0);
    for (int c = 0; c < view->leg_list()->columnCount(); ++c) row << leg->text(c);
    ExpectInOrder(text, QStringList{"Actual time", "Actual fuel"} + row);
    ExpectInOrder(text, {view->summary_label()->text(), "Page 1 of 1"});
  }

  void nothingToPrintIsSaidInAMessage() {
    TestApp t;
    t.PresetSetting("View", int(ID_VIEW_FLIGHT_PLANNING));
    QVERIFY(t.Start());
    auto* view = qobject_cast<CPlanningView*>(t.app().frame()->current_view());
    QVERIFY(view);
    QVERIFY(view->route_field()->text().isEmpty());  // a fresh start: no route, no legs
    QCOMPARE(view->legs().size(), size_t(0));
    QString asked;
    // The path is never typed, because the message box takes the place of the file dialog.
    QCOMPARE(PrintToPdf(t, "Print navigation log...", "unused.pdf", &asked),
             QStringList{"There is no computed route to print."});
    QVERIFY(asked.isEmpty());
  }

  // The PDF chooser opens in the documents folder (the one that holds the data folder) with the
  // file offered, as large as the screen and no larger.
  void pdfChooserOpensInTheDocumentsFolderAtTheScreensSize_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    // Three load sheet rows, one per shape, plus the navigation log row below make four runs. 240
    // by 320 is narrower than high, hence "portrait".
    for (const QSize& size : {QSize(240, 320), QSize(320, 240), QSize(240, 240)}) {
      const QString shape = size.width() == size.height()  ? QStringLiteral("square")
                            : size.width() > size.height() ? QStringLiteral("landscape")
                                                           : QStringLiteral("portrait");
      QTest::newRow(qPrintable(shape + QStringLiteral(" load sheet")))
          << size << int(ID_VIEW_WEIGHT_BALANCE) << QStringLiteral("Print load sheet...")
          << QStringLiteral("Load sheet N123A.pdf");
    }
    QTest::newRow("portrait navigation log")
        << QSize(240, 320) << int(ID_VIEW_FLIGHT_PLANNING)
        << QStringLiteral("Print navigation log...") << QStringLiteral("Navigation log.pdf");
  }

  void pdfChooserOpensInTheDocumentsFolderAtTheScreensSize() {
    QFETCH(QSize, size);
    QFETCH(int, view);
    QFETCH(QString, item);
    QFETCH(QString, file);
    TestApp t(size);
    t.PresetSetting("View", view);
    QVERIFY(t.Start());
    // Without a computed route this item shows a message instead of the chooser, so the legs must
    // exist first.
    if (view == ID_VIEW_FLIGHT_PLANNING) {
      auto* planning = qobject_cast<CPlanningView*>(t.app().frame()->current_view());
      QVERIFY(planning);
      ClickAndType(planning->route_field(), QStringLiteral("KSEA KPDX"));
      ClickAndType(planning->tas_field(), QStringLiteral("110"));
      QTest::mouseClick(planning->calc_button(), Qt::LeftButton);
      QCOMPARE(planning->leg_row_count(), 2);
    }
    QDir documents(t.data_dir());
    documents.cdUp();
    QString folder, offered;
    QRect where;
    // Set only in the file dialog branch; otherwise the comparisons below would run on values
    // nobody filled in.
    bool seen = false;
    WhileModal([&] { ClickMenuItem(FileMenu(t), MenuItem(FileMenu(t), item)); },
               [&](QWidget* modal) {
                 auto* dialog = qobject_cast<QFileDialog*>(modal);
                 if (!dialog) return PressMessageButton(modal, "OK");
                 seen = true;
                 // The dialog's state is copied out while it is open and compared after
                 // WhileModal, since a failed check inside the lambda would leave only the lambda.
                 folder = dialog->directory().absolutePath();
                 offered = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
                 where = dialog->geometry();
                 // The row's tag names the picture: "square load sheet" gives
                 // "print_chooser_square_load_sheet".
                 SaveShot(dialog, QStringLiteral("print_chooser_") +
                                      QString::fromUtf8(QTest::currentDataTag()).replace(' ', '_'));
                 // Cancels the chooser, so no file is picked.
                 dialog->reject();
               });
    QVERIFY(seen);
    QCOMPARE(folder, documents.absolutePath());
    QCOMPARE(offered, file);
    // The main frame's geometry stands for the screen here, so position must match as well as
    // size.
    QCOMPARE(where, t.app().frame()->geometry());
  }
};

// The moc include has to follow because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_MAIN(PrintTest)
#include "test_print.moc"
