// Hostile input in every field of every view and menu dialog, in the three shapes: no visible
// text (labels, fields, buttons, list cells, headers, owner-drawn texts, message boxes) ever shows
// "nan", "inf" or a negative zero.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "common_steps.h"
#include "core/base/commands.h"
#include "screen_fit.h"
#include "ui/aircraft/cell_edit.h"
#include "ui/aircraft/grid_list_ctrl.h"
#include "ui/app/dialog_commands.h"
#include "ui/app/main_frame.h"
#include "ui/base/view_base.h"
#include "ui_test_support.h"

namespace {

struct Shape {
  const char* name;
  QSize size;
};
const Shape kShapes[] = {
    {"portrait", {240, 320}}, {"landscape", {320, 240}}, {"square", {240, 240}}};

const int kViews[] = {ID_VIEW_WEIGHT_BALANCE,  ID_VIEW_TIMES,     ID_VIEW_AIRPORT_DIRECTORY,
                      ID_VIEW_FLIGHT_PLANNING, ID_VIEW_CHECKLIST, ID_VIEW_TIME_ZONES,
                      ID_VIEW_NEAREST};

// What a pilot might type by mistake or on purpose: words that printf prints for numbers, numbers
// beyond a double, numbers that round to zero, a negative number as large as an aircraft's empty
// weight, and a number longer than any field.
const QStringList kHostile = {
    "nan",     "inf",   "-inf", "1e400", "-1e308", "0x10",  "-0",
    "-0.0001", "-0.03", "abc",  "",      "1e308",  "-1550", QString(40, QLatin1Char('9'))};
// Rows of each editable list that are typed into.
constexpr int kGridRows = 3;
// What the other fields hold while one is hostile: a plain number most fields take.
const QString kPlain = QStringLiteral("10");
// Fields that need a particular plain value for anything to be computed.
QString PlainFor(const QWidget* field) {
  const QString name = field->objectName();
  if (name == QLatin1String("route")) return QStringLiteral("KSEA KPDX");
  if (name == QLatin1String("identBox")) return QStringLiteral("KSEA");
  return kPlain;
}
// Buttons that compute or show what the fields hold.
bool IsActionButton(const QAbstractButton* b) {
  static const QStringList names = {"Calculate", "Calc", "Convert", "Show", "Details", "Graph"};
  return names.contains(b->text().remove(QLatin1Char('&')));
}

// ---- What is shown ----

// A paint device that keeps the texts drawn on it and draws nothing else.
class TextRecorder : public QPaintDevice {
 public:
  QStringList texts;

  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
      case PdmHeight:
        return 4000;
      case PdmWidthMM:
      case PdmHeightMM:
        return 1000;
      case PdmNumColors:
        return INT_MAX;
      case PdmDepth:
        return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(QStringList* texts) : QPaintEngine(AllFeatures), texts_(texts) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return User; }
    void drawTextItem(const QPointF&, const QTextItem& item) override { *texts_ << item.text(); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}

   private:
    QStringList* texts_;
  };
  mutable Engine engine_{&texts};
};

// Texts the scan typed: a field, or a list cell, that still holds (part of) what was typed shows
// the pilot's own text, not the program's.
struct Typed {
  QHash<const QWidget*, QString> fields;
  QHash<QString, QString> cells;

  static QString CellKey(const QAbstractItemView* view, int row, int column) {
    return QStringLiteral("%1/%2/%3").arg(quintptr(view)).arg(row).arg(column);
  }
};

// Whether `shown` is what remains of `typed` after a field dropped characters it does not take.
bool IsPartOf(const QString& shown, const QString& typed) {
  int i = 0;
  for (const QChar c : typed) {
    if (i < shown.size() && shown[i].toCaseFolded() == c.toCaseFolded()) ++i;
  }
  return i == shown.size();
}

// Every text the window shows: the texts of fields and list cells, and every text its other
// widgets draw (labels, buttons, tabs, owner-drawn areas).
QStringList ShownTexts(QWidget* window, const Typed& typed) {
  QStringList out;
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    if (!w->isVisible()) continue;
    if (auto* field = qobject_cast<QLineEdit*>(w)) {
      const auto it = typed.fields.find(field);
      if (it == typed.fields.end() || !IsPartOf(field->text(), *it)) out << field->text();
      continue;
    }
    if (auto* header = qobject_cast<QHeaderView*>(w)) {
      for (int i = 0; i < header->count(); ++i) {
        out << header->model()->headerData(i, header->orientation()).toString();
      }
      continue;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      const QAbstractItemModel* model = view->model();
      for (int r = 0; model && r < model->rowCount(view->rootIndex()); ++r) {
        for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
          const QString text = model->index(r, c, view->rootIndex()).data().toString();
          const auto it = typed.cells.find(Typed::CellKey(view, r, c));
          if (it == typed.cells.end() || !IsPartOf(text, *it)) out << text;
        }
      }
      continue;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(w->parentWidget())) {
      if (view->viewport() == w) continue;  // its cells are read above
    }
    TextRecorder recorder;
    w->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());  // the widget alone
    out << recorder.texts;
  }
  return out;
}

// "nan", "inf" and negative zeros ("-0", "-0.0", "-00:00", "-0%") in a text.
QStringList Faults(const QString& text) {
  static const QRegularExpression not_a_number(QStringLiteral("\\b(nan|inf|infinity)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression negative_zero(
      QStringLiteral("(?<![\\w.])-(?=[0.:]*0)[0.:]++(?![0-9])"));
  QStringList found;
  for (const QRegularExpression* re : {&not_a_number, &negative_zero}) {
    auto it = re->globalMatch(text);
    while (it.hasNext()) found << it.next().captured(0);
  }
  return found;
}

// ---- Acting as the pilot ----

// Closes every dialog and message box that opens while the scan runs, after reading its texts,
// except the one being scanned. Message boxes are answered with their least committal button.
class ModalCloser : public QObject {
 public:
  ModalCloser() { qApp->installEventFilter(this); }
  ~ModalCloser() override { qApp->removeEventFilter(this); }

  // The next dialog that opens is handed to `scan` (once it runs its loop) instead of closed.
  void ScanNext(std::function<void(QDialog*)> scan) { scan_next_ = std::move(scan); }
  QStringList texts;         // of the windows closed, each "title: text"
  QStringList fit_problems;  // of the windows closed

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow() || scanned_.contains(dialog)) return false;
    if (scan_next_) {
      scanned_ << dialog;
      QTimer::singleShot(0, dialog,
                         [dialog, scan = std::exchange(scan_next_, {})] { scan(dialog); });
      return false;
    }
    QPointer<QDialog> guard(dialog);
    QTimer::singleShot(0, this, [this, guard] {
      if (!guard) return;
      if (QWidget* screen = MainFrame()) fit_problems << WindowFitProblems(guard, screen);
      const Typed none;
      QString shown = guard->windowTitle() + QStringLiteral(": ") +
                      ShownTexts(guard, none).join(QLatin1Char('|'));
      if (auto* box = qobject_cast<QMessageBox*>(guard.data())) {
        shown += QLatin1Char('|') + box->text() + QLatin1Char('|') + box->informativeText();
        box->done(QMessageBox::Cancel);
      } else {
        guard->reject();
      }
      texts << shown;
    });
    return false;
  }

 private:
  std::function<void(QDialog*)> scan_next_;
  QList<QPointer<QDialog>> scanned_;  // handed to a scan: never closed here
};

// Types into the field as the pilot does: a tap, everything selected and deleted, the text.
void TypeInto(QWidget* field, const QString& text, Typed& typed) {
  ClickAndType(field, QString());
  QWidget* focus = field->window()->focusWidget();
  if (!focus) return;
  QTest::keyClick(focus, Qt::Key_Backspace);
  QTest::keyClicks(focus, text);
  typed.fields[field] = text;
}

// Taps a list cell; when an editor opens, types the text and Enter.
void TypeInCell(CGridListCtrl* list, int row, int column, const QString& text, Typed& typed) {
  const QRect cell = list->visualRect(list->model()->index(row, column));
  if (!cell.isValid()) return;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  if (!list->IsEditing()) return;
  list->cell_edit()->selectAll();
  QTest::keyClick(list->cell_edit(), Qt::Key_Backspace);
  QTest::keyClicks(list->cell_edit(), text);
  QTest::keyClick(list->cell_edit(), Qt::Key_Return);
  typed.cells[Typed::CellKey(list, row, column)] = text;
  typed.fields[list->cell_edit()] = text;  // a list may keep its editor open on the text
}

template <typename T>
QList<T*> Shown(QWidget* window) {
  QList<T*> out;
  for (T* w : window->findChildren<T*>()) {
    if (w->isVisible() && w->isEnabled()) out << w;
  }
  return out;
}

QList<QLineEdit*> Fields(QWidget* window) {
  QList<QLineEdit*> out;
  for (QLineEdit* field : Shown<QLineEdit>(window)) {
    if (!field->isReadOnly() && !qobject_cast<CCellEdit*>(field)) out << field;
  }
  return out;
}

// One scan of one window: its texts now, checked; each fault named with where it was seen.
class Scan {
 public:
  Scan(QString where, ModalCloser& closer) : where_(std::move(where)), closer_(closer) {}

  void Check(QWidget* window, const QString& step) {
    QApplication::processEvents();
    for (const QString& text : ShownTexts(window, typed_)) Note(text, step, false);
    for (const QString& text : std::exchange(closer_.texts, {})) Note(text, step, true);
    ++checks_;
  }

  // Every field, each hostile value in turn while the others hold plain numbers; then every
  // editable list cell; on each tab of the window's tab bar.
  void TypeEverywhere(QWidget* window, bool is_view) {
    QList<QTabBar*> bars = Shown<QTabBar>(window);
    const int tabs = bars.isEmpty() ? 1 : bars.first()->count();
    for (int tab = 0; tab < tabs; ++tab) {
      if (!bars.isEmpty()) {
        QTabBar* bar = bars.first();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
      }
      const QString page = bars.isEmpty() ? QString() : bars.first()->tabText(tab);
      const QList<QLineEdit*> fields = Fields(window);
      for (QLineEdit* field : fields) TypeInto(field, PlainFor(field), typed_);
      for (QLineEdit* field : fields) {
        for (const QString& value : kHostile) {
          if (!field->isVisible()) break;
          TypeInto(field, value, typed_);
          last_typed_ = value;
          Act(window, is_view, field);
          Check(window, QStringLiteral("%1 %2 \"%3\"").arg(page, Name(field), value));
        }
        if (field->isVisible()) TypeInto(field, PlainFor(field), typed_);
      }
      for (CGridListCtrl* list : Shown<CGridListCtrl>(window)) {
        if (!list->cell_editing()) continue;
        for (int c = 0; c < list->columnCount(); ++c) {
          if (list->IsColumnReadOnly(c)) continue;
          for (int r = 0; r < std::min(list->rowCount(), kGridRows); ++r) {
            for (const QString& value : kHostile) {
              TypeInCell(list, r, c, value, typed_);
              last_typed_ = value;
              Act(window, is_view, nullptr);
              Check(window, QStringLiteral("%1 %2 cell %3,%4 \"%5\"")
                                .arg(page, list->objectName())
                                .arg(r)
                                .arg(c)
                                .arg(value));
            }
          }
        }
      }
    }
  }

  int checks() const { return checks_; }
  const QStringList& faults() const { return faults_; }

 private:
  static QString Name(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromUtf8(w->metaObject()->className())
                                     : w->objectName();
  }

  // Return in a view's field; the buttons that compute or show the results.
  void Act(QWidget* window, bool is_view, QLineEdit* field) {
    if (is_view && field && field->hasFocus()) QTest::keyClick(field, Qt::Key_Return);
    for (QPushButton* button : Shown<QPushButton>(window)) {
      if (IsActionButton(button)) QTest::mouseClick(button, Qt::LeftButton);
    }
  }

  // `message`: the text of a window that opened. What was typed comes back in messages
  // ("Identifier -0 not found.") and a typed word in other texts too: the pilot's own text.
  void Note(QString text, const QString& step, bool message) {
    if (!last_typed_.isEmpty() &&
        (message || last_typed_.contains(QRegularExpression(QStringLiteral("[a-zA-Z]"))))) {
      text.replace(last_typed_, QStringLiteral("#"), Qt::CaseInsensitive);
    }
    for (const QString& fault : Faults(text)) {
      faults_ << QStringLiteral("%1, %2: \"%3\" in \"%4\"").arg(where_, step, fault, text);
    }
  }

  QString where_;
  QString last_typed_;
  ModalCloser& closer_;
  Typed typed_;
  QStringList faults_;
  int checks_ = 0;
};

// Buttons of the Edit menu's lists that open an empty editor.
const char* const kEditorButtons[] = {"newType", "newAircraft", "add"};

// Scans a dialog that has just opened, then closes it. `editors`: also scans the editors its
// buttons open (one level down).
void ScanDialog(QDialog* dialog, ModalCloser& closer, QStringList& faults, int& checks,
                bool editors) {
  const QString title = dialog->windowTitle();
  CheckWindowFit(dialog, MainFrame());
  Scan scan(title + QLatin1Char(' ') + QString::fromUtf8(QTest::currentDataTag()), closer);
  dialog->activateWindow();
  QApplication::setActiveWindow(dialog);
  scan.Check(dialog, QStringLiteral("as opened"));
  scan.TypeEverywhere(dialog, false);
  faults << scan.faults();
  checks += scan.checks();
  for (const char* name : kEditorButtons) {
    if (!editors) break;
    auto* button = dialog->findChild<QPushButton*>(QString::fromUtf8(name));
    if (!button || !button->isVisible() || !button->isEnabled()) continue;
    closer.ScanNext([&](QDialog* editor) { ScanDialog(editor, closer, faults, checks, false); });
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    closer.ScanNext({});
  }
  dialog->reject();
}

}  // namespace

class HostileScanTest : public QObject {
  Q_OBJECT

 private slots:
  // The scan itself finds what it looks for, in every kind of text.
  void theScanFindsNanInfAndNegativeZeros() {
    const QStringList bad = {"-nan",      "inf",    "-inf", "NaN",  "-0",       "-0.0",
                             "x -0.00 y", "-00:00", "-0%",  "(-0)", "Lat: -0.0"};
    for (const QString& text : bad) QVERIFY2(!Faults(text).isEmpty(), qPrintable(text));
    const QStringList good = {"0.0",    "-0.1",      "-0.0001", "Info",   "Infant", "1e-05",
                              "------", "GMT-05:00", "-10",     "banana", "0",      "-0.5"};
    for (const QString& text : good) {
      QVERIFY2(Faults(text).isEmpty(), qPrintable(text + ": " + Faults(text).join(',')));
    }

    // Texts of labels, of owner-drawn widgets and of list cells are read; typed ones are not.
    class Drawn : public QWidget {
     protected:
      void paintEvent(QPaintEvent*) override {
        QPainter(this).drawText(rect(), Qt::AlignCenter, QStringLiteral("CG -0.0"));
      }
    };
    QDialog window;
    auto* label = new QLabel(QStringLiteral("Weight nan"), &window);
    auto* drawn = new Drawn;
    drawn->setParent(&window);
    drawn->setGeometry(0, 30, 100, 20);
    auto* field = new QLineEdit(&window);
    field->setGeometry(0, 60, 100, 20);
    auto* list = new CGridListCtrl(&window);
    list->setGeometry(0, 90, 200, 100);
    list->InsertColumn(0, QStringLiteral("Weight"));
    list->AddRow({QStringLiteral("inf")});
    label->move(0, 0);
    window.resize(220, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Typed typed;
    typed.fields[field] = QStringLiteral("-0");
    field->setText(QStringLiteral("-0"));
    const QString all = ShownTexts(&window, typed).join(QLatin1Char('|'));
    QVERIFY2(all.contains(QStringLiteral("Weight nan")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("CG -0.0")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("inf")), qPrintable(all));
    QVERIFY2(!all.split('|').contains(QStringLiteral("-0")), qPrintable(all));
    field->setText(QStringLiteral("-0.0"));  // set by the program, not typed
    QVERIFY(ShownTexts(&window, typed).contains(QStringLiteral("-0.0")));
  }

  void everyViewAndMenuDialog_data() {
    QTest::addColumn<QSize>("size");
    for (const Shape& shape : kShapes) QTest::newRow(shape.name) << shape.size;
  }

  void everyViewAndMenuDialog() {
    QFETCH(QSize, size);
    TestApp t(size);
    QVERIFY(StartAnsweringOk(t));
    CMainFrame* frame = t.app().frame();
    ModalCloser closer;
    QStringList faults;
    int checks = 0;

    for (const int command : kViews) {
      QAction* item = frame->ActionFor(command);
      QVERIFY(item);
      const QString name = item->text().remove(QLatin1Char('&'));  // the menus are built anew
      ClickMenuItem(OpenMenuHolding(item), item);
      QApplication::processEvents();
      QCOMPARE(frame->current_command(), command);
      QWidget* view = frame->current_view();
      QVERIFY(view);
      Scan scan(name + QLatin1Char(' ') + QString::fromUtf8(QTest::currentDataTag()), closer);
      scan.Check(frame, QStringLiteral("as opened"));
      scan.TypeEverywhere(frame, true);
      faults << scan.faults();
      checks += scan.checks();
    }

    for (const auto& entry : DialogCommands()) {
      const int command = entry.first;
      if (command == ID_FILE_ABOUT) continue;
      QAction* item = frame->ActionFor(command);
      QVERIFY(item && item->isEnabled());
      QMenu* menu = OpenMenuHolding(item);
      QVERIFY(menu);
      bool scanned = false;
      const bool lists = command == ID_EDIT_AIRCRAFT || command == ID_EDIT_WAYPOINTS;
      closer.ScanNext([&](QDialog* dialog) {
        ScanDialog(dialog, closer, faults, checks, lists);
        scanned = true;
      });
      ClickMenuItem(menu, item);
      QApplication::processEvents();
      QVERIFY2(scanned, qPrintable(QStringLiteral("command %1 opened no dialog").arg(command)));
      for (QMenu* open_menu : frame->findChildren<QMenu*>()) open_menu->close();
    }
    qInfo("%d checks of every text shown", checks);
    for (const QString& fault : faults) qInfo("%s", qPrintable(fault));
    closer.fit_problems.removeDuplicates();
    QVERIFY2(closer.fit_problems.isEmpty(), qPrintable(closer.fit_problems.join('\n')));
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1 texts show nan, inf or a negative zero "
                                       "(each is listed above)")
                            .arg(faults.size())));
  }
};

QTEST_MAIN(HostileScanTest)
#include "test_hostile_scan.moc"
