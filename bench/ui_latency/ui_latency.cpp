// Latency of the pilot's interactions on the real program, offscreen: the real application,
// frame, views and dialogs driven by QTest events, over the world airport file built from the
// OurAirports data. Each interaction is timed from its input event until the event loop is idle
// (deferred deletions included) and the window has painted again (grab() renders every widget).
// Prints a table of median, 95th percentile and maximum in milliseconds and writes it as JSON.
//   ui_latency [--runs N] [--json FILE] [--only TEXT]
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <functional>
#include <set>

#include "core/app/nimbrel_doc.h"
#include "core/base/commands.h"
#include "core/base/file_io.h"
#include "core/base/number_text.h"
#include "core/base/settings_keys.h"
#include "core/navdata/nav_file_writer.h"
#include "core/navdata/ourairports_import.h"
#include "ui/app/dialog_commands.h"
#include "ui/app/main_frame.h"
#include "ui/app/nimbrel_app.h"
#include "ui/base/view_base.h"
#include "ui/inflight/nearest_view.h"
#include "ui/navdata/airport_search_dialog.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

struct Row {
  QString name;
  double goal = 16;
  std::vector<double> ms;
  QString note;
};

std::vector<Row> g_rows;
int g_runs = 50;
int g_warmup = 5;
QString g_only;

Row& RowNamed(const QString& name, double goal) {
  for (Row& r : g_rows) {
    if (r.name == name) return r;
  }
  g_rows.push_back({name, goal, {}, {}});
  return g_rows.back();
}

bool Wanted(const QString& name) { return g_only.isEmpty() || name.contains(g_only); }

// Until nothing is left to do: posted events, ready timers and deferred deletions.
void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

// While no dialog is being timed, a modal window (a message at start) is closed as it comes.
bool g_timing_modal = false;

void CloseStrayModals() {
  if (g_timing_modal) return;
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  std::fprintf(stderr, "closed: %s\n", qPrintable(modal->windowTitle()));
  if (auto* d = qobject_cast<QDialog*>(modal))
    d->reject();
  else
    modal->close();
}

// The window the pilot looks at: the modal dialog when one is open, else the main window.
QWidget* ShownWindow(QWidget* frame) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return frame;
}

// One timed interaction: `act` sends the input; the time ends once the loop is idle and the
// window painted.
double TimeOnce(QWidget* frame, const std::function<void()>& act) {
  Settle();
  const Clock::time_point start = Clock::now();
  act();
  Settle();
  ShownWindow(frame)->grab();
  return Ms(start);
}

void Record(const QString& name, double goal, int sample, double ms) {
  if (sample < g_warmup) return;  // warm-up runs are not counted
  RowNamed(name, goal).ms.push_back(ms);
}

// Runs `act`, which opens a modal dialog; `inside` runs in the dialog's own event loop once it
// has painted (the time to that point is returned), and the dialog is then closed. Message boxes
// over the dialog are closed as they appear (counted in `boxes`).
double TimeModal(const std::function<void()>& act, const std::function<void(QDialog*)>& inside = {},
                 int* boxes = nullptr) {
  Settle();
  g_timing_modal = true;
  QDialog* dialog = nullptr;
  double ms = -1;
  Clock::time_point start;
  QTimer opened;
  opened.setInterval(0);
  QObject::connect(&opened, &QTimer::timeout, [&] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal || dialog) return;
    dialog = modal;
    Settle();
    modal->grab();
    ms = Ms(start);
    if (inside) inside(modal);
    modal->reject();
  });
  QTimer closer;
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !dialog || modal == dialog) return;
    if (boxes) ++*boxes;
    if (auto* d = qobject_cast<QDialog*>(modal))
      d->reject();
    else
      modal->close();
  });
  opened.start();
  closer.start();
  start = Clock::now();
  act();
  opened.stop();
  closer.stop();
  g_timing_modal = false;
  Settle();
  return ms;
}

void Measure(const QString& name, double goal, QWidget* frame, const std::function<void()>& before,
             const std::function<void()>& act) {
  if (!Wanted(name)) return;
  for (int i = 0; i < g_warmup + g_runs; ++i) {
    if (before) before();
    Record(name, goal, i, TimeOnce(frame, act));
  }
}

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// The window keys go to (a window shown offscreen is not always made the active one).
QWidget* g_key_window = nullptr;

// Keys go to the focused widget of that window, as the user's do.
QWidget* Focused() {
  QWidget* w = g_key_window ? g_key_window->focusWidget() : QApplication::focusWidget();
  if (!w) {
    std::fprintf(stderr, "no focused widget\n");
    std::exit(1);
  }
  return w;
}

void Key(Qt::Key key) { QTest::keyClick(Focused(), key); }

void Type(QChar c) { QTest::keyClick(Focused(), c.toLatin1()); }

void Activate(QWidget* window) {
  window->activateWindow();
  QApplication::setActiveWindow(window);
  if (!QTest::qWaitForWindowActive(window, 2000)) std::fprintf(stderr, "window not active\n");
  g_key_window = window;
}

template <typename T>
T* Find(QWidget* root, const char* name) {
  return root->findChild<T*>(QString::fromLatin1(name));
}

// The world airport file from the OurAirports data, into `folder`.
QString BuildWorld(const QString& folder) {
  const char* env = std::getenv("NIMBREL_SHARED_DATA");
  OurAirportsOptions o;
  o.folder = std::string(env && *env ? env : NIMBREL_SHARED_DATA) + "/ourairports";
  NavFileContent content;
  ImportSummary summary;
  std::vector<uint8_t> bytes;
  if (!ImportOurAirports(o, &content, &summary).ok || !BuildNavFile(content, &bytes).ok) {
    std::fprintf(stderr, "no OurAirports data in %s\n", o.folder.c_str());
    return {};
  }
  const QString path = QDir(folder).filePath(QStringLiteral("world.nav"));
  if (!WriteFileAtomic(path.toStdString(), bytes).ok) return {};
  return path;
}

const int kViews[] = {ID_VIEW_WEIGHT_BALANCE,  ID_VIEW_TIMES,     ID_VIEW_AIRPORT_DIRECTORY,
                      ID_VIEW_FLIGHT_PLANNING, ID_VIEW_CHECKLIST, ID_VIEW_TIME_ZONES,
                      ID_VIEW_NEAREST};

QString ViewName(CMainFrame* frame) { return frame->current_view()->title(); }

// Switches as the View menu does.
void SwitchTo(CMainFrame* frame, int command) {
  if (frame->current_command() == command) return;
  frame->ActionFor(command)->trigger();
  Settle();
}

void ViewSwitches(CMainFrame* frame) {
  for (size_t v = 0; v < std::size(kViews); ++v) {
    const int target = kViews[v];
    const int other = kViews[(v + 1) % std::size(kViews)];
    SwitchTo(frame, target);
    const QString name = QStringLiteral("Switch to %1 view").arg(ViewName(frame));
    Measure(
        name, 16, frame, [&] { SwitchTo(frame, other); },
        [&] { frame->ActionFor(target)->trigger(); });
  }
}

void WeightAndBalance(CMainFrame* frame) {
  SwitchTo(frame, ID_VIEW_WEIGHT_BALANCE);
  QWidget* view = frame->current_view();
  auto* list = Find<QAbstractItemView>(view, "loadingList");
  if (!list || list->model()->rowCount() < 2) {
    std::fprintf(stderr, "W&B: no loading list\n");
    return;
  }
  // The first station row below the empty weight, its weight column.
  const QModelIndex cell = list->model()->index(1, 1);
  const QPoint at = list->visualRect(cell).center();
  for (int i = 0; i < g_warmup + g_runs; ++i) {
    Record("W&B cell: tap (editor opens)", 8, i,
           TimeOnce(frame, [&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at); }));
    if (auto* edit = qobject_cast<QLineEdit*>(Focused())) edit->selectAll();
    const QString weight = i % 2 ? QStringLiteral("170") : QStringLiteral("185");
    for (QChar c : weight) Record("W&B cell: keystroke", 8, i, TimeOnce(frame, [&] { Type(c); }));
    Record("W&B cell: Enter (recompute, grid, graph)", 8, i,
           TimeOnce(frame, [&] { Key(Qt::Key_Return); }));
  }
  for (const char* button : {"detailsButton", "graphButton"}) {
    QWidget* b = Find<QWidget>(view, button);
    if (!b) continue;
    const QString name = QStringLiteral("W&B: open %1")
                             .arg(QString::fromLatin1(button).remove(QStringLiteral("Button")));
    if (!Wanted(name)) continue;
    for (int i = 0; i < g_warmup + g_runs; ++i) {
      Record(name, 16, i, TimeModal([&] { Click(b); }));
    }
  }
}

void Plans(CMainFrame* frame) {
  SwitchTo(frame, ID_VIEW_FLIGHT_PLANNING);
  QWidget* view = frame->current_view();
  auto* route = Find<QLineEdit>(view, "route");
  auto* tas = Find<QLineEdit>(view, "tas");
  auto* calc = Find<QPushButton>(view, "calc");
  if (!route || !tas || !calc) return;
  const QString long_route = QStringLiteral(
      "KSEA KPDX KEUG KMFR KRDD KSMF KSFO KSJC KMRY KSBP KSBA KLAX KSAN KPSP KLAS KPHX KTUS "
      "KELP KABQ KDEN KCOS KPUB KAMA KOKC KDFW");
  const std::pair<QString, QString> plans[] = {
      {QStringLiteral("Plan: Calculate 24 legs"), long_route},
      {QStringLiteral("Plan: Calculate 3 legs"), QStringLiteral("KSEA KPDX KEUG KMFR")}};
  for (const auto& [name, text] : plans) {
    int boxes = 0;
    Measure(
        name, 16, frame,
        [&] {
          route->setText(text);
          tas->setText(QStringLiteral("120"));
        },
        [&] {
          // A message box would block: any is closed and counted.
          TimeModal([&] { Click(calc); }, {}, &boxes);
        });
    if (boxes) RowNamed(name, 16).note = QStringLiteral("message boxes: %1").arg(boxes);
  }
}

void AirportSearch(CMainFrame* frame, CNimbrelApp& app) {
  const QString typed = QStringLiteral("san francisco");
  if (!Wanted(QStringLiteral("Airport Search"))) return;
  // The dialog is modal: it is not a stray one to close.
  g_timing_modal = true;
  auto* dialog = new CAirportSearchDialog(app, frame);
  dialog->show();
  Activate(dialog);
  Settle();
  auto* text = Find<QLineEdit>(dialog, "searchText");
  for (int i = 0; i < g_warmup + g_runs; ++i) {
    text->setFocus();
    text->clear();
    Settle();
    for (int k = 0; k < typed.size(); ++k) {
      Record(QStringLiteral("Airport Search: keystroke"), 8, i,
             TimeOnce(dialog, [&] { Type(typed[k]); }));
      if (k == 2) {
        // "san": 2,141 airports listed.
        Record(QStringLiteral("Airport Search: Search \"san\""), 16, i,
               TimeOnce(dialog, [&] { Key(Qt::Key_Return); }));
      }
    }
    Record(QStringLiteral("Airport Search: Search \"san francisco\""), 16, i,
           TimeOnce(dialog, [&] { Key(Qt::Key_Return); }));
  }
  dialog->close();
  delete dialog;
  g_timing_modal = false;
  Activate(frame);
  Settle();
}

// The Nearest view's refresh, as each tick with a new fix does: the 20 airports of the world file
// nearest a place with their runways and the wind, and the rows.
void Nearest(CMainFrame* frame, CNimbrelApp& app) {
  const QString name = QStringLiteral("Nearest: refresh (a tick with a new fix)");
  if (!Wanted(name)) return;
  app.store().SetString("Nearest.From", "KSEA");
  app.store().SetString("Nearest.WindDir", "200");
  app.store().SetString("Nearest.WindSpeed", "15");
  frame->SwitchView(ID_VIEW_NEAREST);
  Settle();
  auto* view = qobject_cast<CNearestView*>(frame->current_view());
  if (!view) return;
  Measure(name, 16, frame, nullptr, [view] { view->Refresh(); });
}

// The menu items of the frame's own menus that open a dialog.
std::vector<std::pair<QString, int>> DialogItems(CMainFrame* frame) {
  std::vector<std::pair<QString, int>> items;
  std::set<int> seen;
  const auto& openers = DialogCommands();
  std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    for (QAction* a : menu->actions()) {
      if (a->menu()) walk(a->menu());
      const int command = a->data().toInt();
      if (!openers.count(command) || !seen.insert(command).second) continue;
      items.push_back({a->text().remove(QLatin1Char('&')), command});
    }
  };
  for (QAction* a : frame->menuBar()->actions()) {
    if (a->menu()) walk(a->menu());
  }
  return items;
}

// Every menu dialog opened; in the calculators, Calculate pressed.
void MenuDialogs(CMainFrame* frame) {
  SwitchTo(frame, ID_VIEW_TIMES);
  for (const auto& [text, command] : DialogItems(frame)) {
    const QString name = QStringLiteral("Open %1").arg(text);
    if (Wanted(name)) {
      int boxes = 0;
      for (int i = 0; i < g_warmup + g_runs; ++i) {
        Record(name, 16, i, TimeModal([&] { frame->ActionFor(command)->trigger(); }, {}, &boxes));
      }
      if (boxes) RowNamed(name, 16).note = QStringLiteral("message boxes: %1").arg(boxes);
    }
    const QString calc_name = QStringLiteral("Calculate in %1").arg(text);
    if (!Wanted(calc_name)) continue;
    int boxes = 0;
    TimeModal(
        [&] { frame->ActionFor(command)->trigger(); },
        [&](QDialog* dialog) {
          QPushButton* calc = nullptr;
          for (auto* b : dialog->findChildren<QPushButton*>()) {
            const QString t = b->text().remove(QLatin1Char('&'));
            if (b->isVisible() && (t == QLatin1String("Calc") || t == QLatin1String("Calculate")))
              calc = b;
          }
          if (!calc) return;
          for (int i = 0; i < g_warmup + g_runs; ++i) {
            Record(calc_name, 16, i, TimeOnce(dialog, [&] { Click(calc); }));
          }
        },
        &boxes);
    if (boxes) RowNamed(calc_name, 16).note = QStringLiteral("message boxes: %1").arg(boxes);
  }
}

void Checklist(CMainFrame* frame) {
  SwitchTo(frame, ID_VIEW_CHECKLIST);
  QWidget* button = Find<QWidget>(frame->current_view(), "itemButton");
  if (!button || !button->isVisible()) {
    std::fprintf(stderr, "checklist: no item button\n");
    return;
  }
  Measure(QStringLiteral("Checklist: step"), 16, frame, {}, [&] { Click(button); });
}

void Tick(CMainFrame* frame, CNimbrelApp& app) {
  SwitchTo(frame, ID_VIEW_TIMES);
  for (CountTimer& t : app.doc().timers()) t.Start();
  Measure(QStringLiteral("One-second tick, four timers running"), 16, frame, {},
          [&] { frame->OnTick(); });
  for (CountTimer& t : app.doc().timers()) t.Stop();
}

void NightMode(CMainFrame* frame) {
  SwitchTo(frame, ID_VIEW_WEIGHT_BALANCE);
  Measure(QStringLiteral("Night mode switch (W&B view)"), 16, frame, {},
          [&] { frame->ActionFor(ID_VIEW_NIGHT_MODE)->trigger(); });
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5));
  return v[i];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QString json_file = QStringLiteral("ui_latency.json");
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    int32_t n = 0;
    if (option == "--runs" && ParseWholeInt32(argv[i + 1], &n) && n > 0) {
      g_runs = n;
    } else if (option == "--json") {
      json_file = QString::fromLocal8Bit(argv[i + 1]);
    } else if (option == "--only") {
      g_only = QString::fromLocal8Bit(argv[i + 1]);
    } else {
      std::fprintf(stderr, "usage: ui_latency [--runs N] [--json FILE] [--only TEXT]\n");
      return 2;
    }
  }
  QApplication qapp(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QTemporaryDir dir;
  const QString world = BuildWorld(dir.path());
  if (world.isEmpty()) return 1;
  StartOptions options;
  options.data_dir = dir.filePath(QStringLiteral("data"));
  options.settings_file = dir.filePath(QStringLiteral("settings.ini"));
  options.size = QSize(240, 320);
  {
    QSettings preset(options.settings_file, QSettings::IniFormat);
    preset.setValue(QStringLiteral("Settings/") + keys::kAirportFile, world);
  }
  QTimer stray;
  QObject::connect(&stray, &QTimer::timeout, &CloseStrayModals);
  stray.start(20);
  CNimbrelApp app(options);
  if (!app.InitInstance()) return 1;
  CMainFrame* frame = app.frame();
  Activate(frame);
  // No clock is ever set from here.
  frame->SetSystemClockSetter([](int64_t) { return QStringLiteral("not set by the benchmark"); });
  Settle();

  ViewSwitches(frame);
  WeightAndBalance(frame);
  Plans(frame);
  AirportSearch(frame, app);
  Nearest(frame, app);
  MenuDialogs(frame);
  Checklist(frame);
  Tick(frame, app);
  NightMode(frame);

  std::printf("%-52s %8s %8s %8s %6s\n", "interaction", "median", "p95", "max", "goal");
  QJsonArray out;
  int missed = 0;
  for (const Row& r : g_rows) {
    if (r.ms.empty()) continue;
    const double median = Percentile(r.ms, 0.5);
    const double p95 = Percentile(r.ms, 0.95);
    const double max = *std::max_element(r.ms.begin(), r.ms.end());
    const bool met = p95 <= r.goal;
    missed += met ? 0 : 1;
    std::printf("%-52s %8.2f %8.2f %8.2f %6.0f%s%s\n", qPrintable(r.name), median, p95, max, r.goal,
                met ? "" : "  MISSED", r.note.isEmpty() ? "" : qPrintable("  " + r.note));
    QJsonObject o;
    o[QStringLiteral("interaction")] = r.name;
    o[QStringLiteral("samples")] = static_cast<int>(r.ms.size());
    o[QStringLiteral("median_ms")] = median;
    o[QStringLiteral("p95_ms")] = p95;
    o[QStringLiteral("max_ms")] = max;
    o[QStringLiteral("goal_ms")] = r.goal;
    if (!r.note.isEmpty()) o[QStringLiteral("note")] = r.note;
    out.append(o);
  }
  std::printf("%d of %d interactions over their goal; JSON in %s\n", missed,
              static_cast<int>(out.size()), qPrintable(json_file));
  QFile file(json_file);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    file.write(QJsonDocument(out).toJson());
  }
  frame->close();
  return 0;
}
