// The flight plan's leg list in every shape, where a plan is proposed to be saved, and the
// Distance && Track dialog's fit and memory.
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
#include <QTreeWidget>

#include "core/base/commands.h"
#include "core/planning/distance_track.h"
#include "ui/app/main_frame.h"
#include "ui/base/frozen_column.h"
#include "ui/planning/distance_track_dialog.h"
#include "ui/planning/planning_view.h"
#include "ui_test_support.h"

namespace {

// The view setting is stored before Start() so that the program opens on the planning view. The
// result is null when the start fails or when another view is showing, because qobject_cast gives
// null for a different class, so a test must check it before use.
CPlanningView* StartOnPlanning(TestApp& t) {
  t.PresetSetting("View", int(ID_VIEW_FLIGHT_PLANNING));
  if (!t.Start()) return nullptr;
  QApplication::processEvents();
  return qobject_cast<CPlanningView*>(t.app().frame()->current_view());
}

// A route of many legs through the sample data.
const char kLongRoute[] = "KSEA BTG KPDX KSEA BTG KPDX KSEA BTG KPDX KSEA";

}  // namespace

class PlanScreensTest : public QObject {
  Q_OBJECT

 private slots:
  // The row names are more than labels. The test below compares them with "landscape" and
  // "portrait" to choose what it expects, and puts them in the picture's name, so renaming a row
  // changes what is checked.
  void legListFitsEveryShape_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(240, 320);
    QTest::newRow("landscape") << QSize(320, 240);
    QTest::newRow("square") << QSize(240, 240);
  }
  void legListFitsEveryShape() {
    QFETCH(QSize, size);
    const QString tag = QTest::currentDataTag();
    TestApp t(size);
    CPlanningView* v = StartOnPlanning(t);
    QVERIFY(v);
    ClickAndType(v->route_field(), kLongRoute);
    QTest::mouseClick(v->calc_button(), Qt::LeftButton);
    // The legs laid out, and then the scroll bars that their layout shows.
    QApplication::processEvents();
    QApplication::processEvents();
    QTreeWidget* list = v->leg_list();
    // The legs and the fuel plan's six rows (trip, contingency, reserve, taxi, minimum, landing).
    QCOMPARE(list->topLevelItemCount(), 10 + 6);
    // A list that needs more room than the screen has must not push the window past the size asked
    // for.
    QCOMPARE(t.app().frame()->size(), size);
    QStringList headings;
    for (int c = 0; c < list->columnCount(); ++c) headings << list->headerItem()->text(c);
    QCOMPARE(headings, (QStringList{"ID", "NM", "MT", "MH", "GS", "Time", "Fuel", "ETE"}));
    // Every column holds its texts.
    int total = 0;
    for (int c = 0; c < list->columnCount(); ++c) {
      // QTreeView declares sizeHintForColumn() as protected while its base class has it public.
      // The cast gives access, and the virtual call still runs the tree's own version.
      const int need = std::max(static_cast<QAbstractItemView*>(list)->sizeHintForColumn(c),
                                list->header()->sectionSizeHint(c));
      QVERIFY2(list->columnWidth(c) >= need, qPrintable(headings[c]));
      total += list->columnWidth(c);
    }
    QTreeView* frozen = FrozenColumnOf(list);
    QVERIFY(frozen);
    // Landscape is the one shape where the columns must fill the viewport exactly, with neither a
    // gap nor an overflow. In the other two they are wider than the viewport and have to scroll.
    if (tag == "landscape") {
      // All eight columns without scrolling sideways.
      QCOMPARE(total, list->viewport()->width());
      QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
      QVERIFY(!frozen->isVisible());
    } else {
      // The identifier stays in view while the other columns scroll.
      QVERIFY(list->horizontalScrollBar()->maximum() > 0);
      list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
      QApplication::processEvents();
      QVERIFY(frozen->isVisible());
      // Equal widths keep the frozen column in step with the list's own first column, and the cell
      // read through its model shows that it presents the same legs. Column 1 stands for the
      // columns that must stay hidden in it.
      QCOMPARE(frozen->columnWidth(0), list->columnWidth(0));
      QCOMPARE(frozen->model()->index(0, 0).data().toString(), QStringLiteral("KSEA"));
      QVERIFY(!frozen->isColumnHidden(0) && frozen->isColumnHidden(1));
      // The last column is wholly in view at the end of the scroll.
      QVERIFY(list->header()->sectionViewportPosition(7) + list->columnWidth(7) <=
              list->viewport()->width());
      // Scrolling down moves both.
      list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
      QApplication::processEvents();
      QCOMPARE(frozen->verticalScrollBar()->value(), list->verticalScrollBar()->value());
    }
    // As many legs as the height allows: the list takes what the fields leave.
    const int row_height = list->visualItemRect(list->topLevelItem(0)).height();
    QVERIFY(row_height > 0);
    const int shown = list->viewport()->height() / row_height;
    QVERIFY2(shown >= (tag == "portrait" ? 8 : 4), qPrintable(QString::number(shown)));
    // The branch above may have left both bars at their ends. Going back to the start makes the
    // picture show the first legs and columns.
    list->verticalScrollBar()->setValue(0);
    list->horizontalScrollBar()->setValue(0);
    SaveShot(t.app().frame(), "plan_legs_" + tag);
  }

  void savingAPlanProposesTheHarveltFolder() {
    TestApp t;
    CPlanningView* v = StartOnPlanning(t);
    QVERIFY(v);
    QString proposed;
    v->set_file_chooser([&](bool save, const QString&, const QString& initial, const QString&) {
      if (save) proposed = initial;
      return QString();
    });
    QAction* save = nullptr;
    for (QAction* a : t.app().frame()->findChildren<QAction*>()) {
      if (a->text() == "Save flight plan...") save = a;
    }
    QVERIFY(save);
    save->trigger();
    // The proposal is expected beside the data folder, not in it: with data in /a/b, the path is
    // /a/Plan.fp.
    QDir data(t.data_dir());
    data.cdUp();
    QCOMPARE(proposed, data.absolutePath() + "/Plan.fp");
  }

  void distanceTrackRemembersOnOkOnly() {
    TestApp t;
    QVERIFY(t.Start());
    // The remembered pair is reached through a reference and is not part of the TestApp, so the
    // test sets it instead of relying on what an earlier test left.
    RememberedDistanceTrack() = {LocationKind::Airport, "KSEA", LocationKind::Airport, "KPDX"};
    // Opens the dialog by its command, types into the second location and presses the button with
    // the given object name. Another modal widget, such as a message box, is answered with OK so
    // that the run cannot hang on it.
    auto run = [&](const QString& to, const char* button) {
      WhileModal([&] { t.app().frame()->RunCommand(ID_CALC_DISTANCE_TRACK); },
                 [&](QWidget* modal) {
                   auto* d = qobject_cast<CDistanceTrackDialog*>(modal);
                   if (!d) return PressMessageButton(modal, "OK");
                   ClickAndType(d->location(1)->lineEdit(), to);
                   d->findChild<QPushButton*>(button)->click();
                 });
    };
    // The text typed differs from the remembered KPDX, so a Cancel that stored it would show in
    // the comparison.
    run("BFI", "cancelButton");
    QCOMPARE(RememberedDistanceTrack().to, std::string("KPDX"));
    run("KBFI", "okButton");
    QCOMPARE(RememberedDistanceTrack().to, std::string("KBFI"));
  }

  void distanceTrackFitsTheScreen_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("plan");
    QTest::newRow("portrait") << QSize(240, 320) << false;
    QTest::newRow("landscape") << QSize(320, 240) << false;
    QTest::newRow("landscape_plan") << QSize(320, 240) << true;
    QTest::newRow("square_plan") << QSize(240, 240) << true;
  }
  void distanceTrackFitsTheScreen() {
    QFETCH(QSize, size);
    QFETCH(bool, plan);
    TestApp t(size);
    QVERIFY(t.Start());
    RememberedDistanceTrack() = {LocationKind::Airport, "KSEA", LocationKind::Airport, "KPDX"};
    // The dialog is built after the pair is set. Nothing is typed here, yet the result checked at
    // the end must not be empty.
    CDistanceTrackDialog d(t.app(), plan, t.app().frame());
    d.show();
    QApplication::processEvents();
    QVERIFY2(d.width() <= size.width(), qPrintable(QString::number(d.width())));
    QVERIFY2(d.height() <= size.height(), qPrintable(QString::number(d.height())));
    // The width alone could pass while the contents ask for more, so the layout's own minimum is
    // measured too.
    QVERIFY2(d.minimumSizeHint().width() <= size.width(),
             qPrintable(QString::number(d.minimumSizeHint().width())));
    for (QWidget* w : d.findChildren<QWidget*>()) {
      // Hidden widgets take no room on the screen, and child windows such as a combo box's popup
      // are placed apart from the dialog.
      if (!w->isVisible() || w->isWindow()) continue;
      // A widget's position is relative to its direct parent, so it is mapped to the dialog first.
      // A field at (10, 20) in a group at (5, 5) is tested at (15, 25).
      const QRect r(w->mapTo(&d, QPoint()), w->size());
      QVERIFY2(d.rect().contains(r), qPrintable(w->objectName()));
    }
    QVERIFY(!d.distance_result()->text().isEmpty());
    SaveShot(&d, "distance_track_fit_" + QString(QTest::currentDataTag()));
  }
};

QTEST_MAIN(PlanScreensTest)
#include "test_plan_screens.moc"
