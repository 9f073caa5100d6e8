/*
 * Runs the main window: it holds one view at a time, rebuilds the menus around it and drives a
 * one-second tick. The View menu leads to SwitchView, which replaces the view, and dialog commands
 * lead to RunCommand, which looks up an opener in the command table. The tick moves the timers by
 * monotonic time, then handles GPS times, the track log and the saved flight times, and ends with
 * the view. A view gets OnCloseView before it goes, whether through a switch, the closing of the
 * window or the destructor.
 */
#include "ui/app/main_frame.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>

#include "core/base/clock_text.h"
#include "core/base/commands.h"
#include "core/base/file_io.h"
#include "core/base/number_text.h"
#include "core/base/settings_keys.h"
#include "core/base/view_table.h"
#include "core/gps/auto_times.h"
#include "core/gps/fix_age.h"
#include "core/gps/gps_fix.h"
#include "core/times/flight_file.h"
#include "ui/app/dialog_commands.h"
#include "ui/app/nimbrel_app.h"
#include "ui/app/view_factory.h"
#include "ui/base/help_window.h"
#include "ui/base/message_box.h"
#include "ui/base/night_mode.h"
#include "ui/base/notice_bar.h"
#include "ui/base/screen_shape.h"
#include "ui/base/view_base.h"
#include "ui/gps/gps_link.h"
#include "ui/times/timer_alarm.h"

namespace {

struct MenuItem {
  const char* text;
  int command;  // 0 opens a submenu of the following items up to the next 0 command with no text
};

// The program's own alarm sound: beside the program, or among the installed shared files.
QString OwnAlarmSound(const DataPaths& paths) {
  // The first path that is an existing file wins, so a sound beside the program hides the shared
  // one. With neither present the result is a null string.
  for (const std::string& path :
       {paths.ProgramFile("alarm.wav"), JoinPath(paths.shared_folder, "alarm.wav")}) {
    if (QFileInfo(QString::fromStdString(path)).isFile()) return QString::fromStdString(path);
  }
  return QString();
}

// Reads the text closeEvent stores, such as "240x320", which gives width 240 and height 320. A
// missing x, a part that is not a whole number or a side under 160 gives an invalid size, as
// "100x400" does, and the constructor then takes the default.
QSize ParseSize(const std::string& text) {
  const size_t x = text.find('x');
  int32_t w = 0, h = 0;
  if (x == std::string::npos || !ParseWholeInt32(std::string_view(text).substr(0, x), &w) ||
      !ParseWholeInt32(std::string_view(text).substr(x + 1), &h)) {
    return {};
  }
  const QSize size(w, h);
  return size.width() >= 160 && size.height() >= 160 ? size : QSize();
}

}  // namespace

CMainFrame::CMainFrame(CNimbrelApp& app) : app_(app) {
  timer_alarm_ = new CTimerAlarm(OwnAlarmSound(app_.doc().paths()), this);
  setWindowTitle(QStringLiteral("Nimbrel"));
  setObjectName(QStringLiteral("mainFrame"));
  // The size from the options comes first, then the one stored at the last close, then the
  // portrait default.
  QSize size = app_.options().size;
  if (!size.isValid()) size = ParseSize(app_.store().GetString(keys::kWindowSize, ""));
  if (!size.isValid()) size = DefaultWindowSize(ScreenShape::Portrait);
  // The window keeps the shape the user chose: content never sets its minimum size (views wrap,
  // elide and scroll inside).
  layout()->setSizeConstraint(QLayout::SetNoConstraint);
  resize(size);
  // The size cannot tell the two landscape turns apart, so a wide window starts as landscape
  // right.
  orientation_angle_ = size.width() > size.height() ? 90 : 0;

  // This and the notice bar must be set before SwitchView below, which builds the menus from the
  // flag and lays the notice over the view.
  square_menus_ = ShapeOf(size) == ScreenShape::Square;
  notice_ = new CNoticeBar(this);
  // A receiver lost, or a start that failed after the GPS dialog was closed, is told wherever
  // the pilot is; the dialog, when open, says it itself and takes the notice down.
  const auto gps_notice = [this](QString message) {
    if (!message.endsWith(QLatin1Char('.'))) message += QLatin1Char('.');
    notice_->ShowNotice(message + QStringLiteral(" Automatic takeoff and landing are off."));
  };
  connect(&app_.gps_link(), &CGpsLink::Disconnected, notice_, gps_notice);
  connect(&app_.gps_link(), &CGpsLink::StartFailed, notice_, gps_notice);
  SwitchView(app_.settings().current_view);

  connect(&tick_timer_, &QTimer::timeout, this, &CMainFrame::OnTick);
  tick_timer_.start(1000);
}

CMainFrame::~CMainFrame() {
  // Covers a frame destroyed without an accepted close; after closeEvent the flag prevents a
  // second call.
  if (view_ && !view_closed_) view_->OnCloseView();
}

void CMainFrame::SwitchView(int command) {
  if (command == current_command_ && view_) return;
  CView* fresh = CreateView(app_, command, this);
  // If no view can be made for the command, the current view, menus and stored choice stay as they
  // are.
  if (!fresh) return;
  if (view_) {
    view_->OnCloseView();
    // The delete waits for the event loop, so code of the old view that is still on the call stack
    // can finish.
    view_->deleteLater();
  }
  view_ = fresh;
  setCentralWidget(view_);  // takes ownership; the old widget is already scheduled for deletion
  view_->show();
  view_->setFocus();
  notice_->Cover(view_);
  // Command 0 marks the switch made by the constructor. That one is not written to the store,
  // since the user did not choose it in this run.
  const bool first = current_command_ == 0;
  current_command_ = command;
  app_.settings().current_view = command;
  BuildMenus();
  if (!first) app_.store().SetInt(keys::kView, command);
}

void CMainFrame::BuildMenus() {
  auto* bar = new QMenuBar(this);
  // Six menus must fit a 240-pixel-wide screen.
  bar->setStyleSheet(QStringLiteral(
      "QMenuBar { font-size: 8pt; spacing: 0px; } QMenuBar::item { padding: 2px 4px; }"));
  // The new bar is installed before the menus are built, because the builders take menuBar() as
  // parent and would otherwise attach to the old bar.
  setMenuBar(bar);  // the previous bar is deleted
  bar->show();
  bar->addMenu(BuildFileMenu());
  bar->addMenu(BuildEditMenu());
  bar->addMenu(BuildViewMenu());
  bar->addMenu(BuildCalcMenu());
  bar->addMenu(BuildConvertMenu());
  // The view's own menu comes last and is left out when the view makes none. This is why a switch
  // of view rebuilds the whole bar.
  if (view_) {
    if (QMenu* own = view_->CreateViewMenu(bar)) bar->addMenu(own);
  }
  UpdateOrientationChecks();
}

// Adds an item that runs a table command. The number is kept as the action's data, by which
// ActionFor finds it again.
QAction* CMainFrame::AddCommand(QMenu* menu, const QString& text, int command) {
  QAction* action = menu->addAction(text);
  action->setData(command);
  action->setEnabled(DialogCommands().count(command) > 0);
  connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
  return action;
}

QMenu* CMainFrame::BuildFileMenu() {
  auto* menu = new QMenu(QStringLiteral("File"), menuBar());
  if (view_) view_->AddFileMenuItems(menu);
  AddCommand(menu, QStringLiteral("Preferences..."), ID_FILE_PREFERENCES);
  AddCommand(menu, QStringLiteral("About"), ID_FILE_ABOUT);
  menu->addSeparator();
  // Exit does not go through AddCommand, which would disable it for having no entry in the dialog
  // table. It closes the window instead, so closeEvent still asks its question.
  QAction* exit = menu->addAction(QStringLiteral("Exit"));
  exit->setData(ID_FILE_EXIT);
  connect(exit, &QAction::triggered, this, &QWidget::close);
  return menu;
}

QMenu* CMainFrame::BuildEditMenu() {
  auto* menu = new QMenu(QStringLiteral("Edit"), menuBar());
  AddCommand(menu, QStringLiteral("Aircraft..."), ID_EDIT_AIRCRAFT);
  AddCommand(menu, QStringLiteral("Waypoints..."), ID_EDIT_WAYPOINTS);
  if (view_) view_->AddEditMenuItems(menu);
  return menu;
}

QMenu* CMainFrame::BuildViewMenu() {
  auto* menu = new QMenu(QStringLiteral("View"), menuBar());
  // One checked item: choosing the current view again keeps its tick.
  auto* views = new QActionGroup(menu);
  views->setExclusive(true);
  const int menu_order[] = {ID_VIEW_AIRPORT_DIRECTORY, ID_VIEW_CHECKLIST, ID_VIEW_FLIGHT_PLANNING,
                            ID_VIEW_NEAREST,           ID_VIEW_TIMES,     ID_VIEW_TIME_ZONES,
                            ID_VIEW_WEIGHT_BALANCE};
  for (const int view_command : menu_order) {
    const ViewInfo* v = FindView(view_command);
    QAction* action = menu->addAction(QString::fromUtf8(v->title));
    action->setData(v->command);
    action->setCheckable(true);
    // current_command_ has to be up to date before the menus are built, so SwitchView sets it
    // first.
    action->setChecked(v->command == current_command_);
    views->addAction(action);
    // The nearest airports are one key away from any view.
    if (v->command == ID_VIEW_NEAREST) action->setShortcut(QKeySequence(Qt::Key_F6));
    const int command = v->command;
    connect(action, &QAction::triggered, this, [this, command] { SwitchView(command); });
  }
  menu->addSeparator();
  QAction* night = menu->addAction(QStringLiteral("Night mode"));
  night->setData(ID_VIEW_NIGHT_MODE);
  night->setCheckable(true);
  // The tick is set before the signal is connected, so rebuilding the menu neither switches night
  // mode nor writes to the store.
  night->setChecked(IsNightMode());
  connect(night, &QAction::toggled, this, [this](bool on) {
    SetNightMode(on);
    app_.store().SetInt(keys::kNightMode, on ? 1 : 0);
  });
  // A square window has no orientation to choose, so it gets no submenu; resizeEvent rebuilds the
  // menus when this changes.
  if (!square_menus_) {
    QMenu* orientation = menu->addMenu(QStringLiteral("Orientation"));
    const MenuItem items[] = {{"Portrait", ID_ORIENTATION_PORTRAIT},
                              {"Landscape (Right)", ID_ORIENTATION_LANDSCAPE_RIGHT},
                              {"Landscape (Left)", ID_ORIENTATION_LANDSCAPE_LEFT}};
    for (const MenuItem& item : items) {
      QAction* action = orientation->addAction(QString::fromUtf8(item.text));
      action->setData(item.command);
      action->setCheckable(true);
      const int command = item.command;
      connect(action, &QAction::triggered, this, [this, command] { SetOrientation(command); });
    }
  }
  return menu;
}

// The Altitude items other than Descent Rate share one dialog class and differ by the command
// number they pass.
QMenu* CMainFrame::BuildCalcMenu() {
  auto* menu = new QMenu(QStringLiteral("Calc"), menuBar());
  QMenu* altitude = menu->addMenu(QStringLiteral("Altitude"));
  AddCommand(altitude, QStringLiteral("Density Altitude..."), ID_CALC_DENSITY_ALTITUDE);
  AddCommand(altitude, QStringLiteral("Pressure Altitude..."), ID_CALC_PRESSURE_ALTITUDE);
  AddCommand(altitude, QStringLiteral("MACH..."), ID_CALC_MACH);
  AddCommand(altitude, QStringLiteral("True Airspeed..."), ID_CALC_TRUE_AIRSPEED);
  AddCommand(altitude, QStringLiteral("Standard Temp..."), ID_CALC_STANDARD_TEMP);
  AddCommand(altitude, QStringLiteral("Descent Rate..."), ID_CALC_DESCENT_RATE);
  AddCommand(menu, QStringLiteral("Distance/Track..."), ID_CALC_DISTANCE_TRACK);
  AddCommand(menu, QStringLiteral("Fuel Burn..."), ID_CALC_FUEL_BURN);
  AddCommand(menu, QStringLiteral("Fuel Quantity..."), ID_CALC_FUEL_QUANTITY);
  AddCommand(menu, QStringLiteral("Ground Speed..."), ID_CALC_GROUND_SPEED);
  AddCommand(menu, QStringLiteral("Heading/Time..."), ID_CALC_HEADING_TIME);
  QMenu* holds = menu->addMenu(QStringLiteral("Holds"));
  AddCommand(holds, QStringLiteral("Times..."), ID_CALC_HOLD_TIMES);
  AddCommand(holds, QStringLiteral("View..."), ID_CALC_HOLD_VIEW);
  AddCommand(menu, QStringLiteral("Sun Rise - Sun Set..."), ID_CALC_SUN_TIMES);
  AddCommand(menu, QStringLiteral("Time..."), ID_CALC_TIME);
  AddCommand(menu, QStringLiteral("Time/Speed/Distance..."), ID_CALC_TIME_SPEED_DISTANCE);
  QMenu* winds = menu->addMenu(QStringLiteral("Winds"));
  AddCommand(winds, QStringLiteral("Cross Wind..."), ID_CALC_CROSS_WIND);
  AddCommand(winds, QStringLiteral("Find Wind..."), ID_CALC_FIND_WIND);
  AddCommand(menu, QStringLiteral("Weight Shift..."), ID_CALC_WEIGHT_SHIFT);
  return menu;
}

// Gallons and the distance units open the unit list converter; the other items open the two-way
// dialog, which picks its pair by command.
QMenu* CMainFrame::BuildConvertMenu() {
  auto* menu = new QMenu(QStringLiteral("Convert"), menuBar());
  AddCommand(menu, QStringLiteral("Fahrenheit <> Celsius..."), ID_CONVERT_FAHRENHEIT_CELSIUS);
  AddCommand(menu, QStringLiteral("Gallons <> Litres..."), ID_CONVERT_GALLONS_LITRES);
  AddCommand(menu, QStringLiteral("Knots, Miles, Kilometres..."), ID_CONVERT_DISTANCE);
  AddCommand(menu, QStringLiteral("Pounds <> Kilograms..."), ID_CONVERT_POUNDS_KILOGRAMS);
  AddCommand(menu, QStringLiteral("Millibars <> Inches..."), ID_CONVERT_MILLIBARS_INCHES);
  AddCommand(menu, QStringLiteral("Feet <> Metres"), ID_CONVERT_FEET_METRES);
  AddCommand(menu, QStringLiteral("Inches <> Centimetres..."), ID_CONVERT_INCHES_CENTIMETRES);
  AddCommand(menu, QStringLiteral("Inches <> Millimetres..."), ID_CONVERT_INCHES_MILLIMETRES);
  return menu;
}

// Searches submenus too, since findChildren is recursive. The result is null for a command with no
// item, such as the orientations of a square window, and the pointer must not be kept past the
// next BuildMenus.
QAction* CMainFrame::ActionFor(int command) const {
  for (QAction* action : menuBar()->findChildren<QAction*>()) {
    if (action->data().value<int>() == command) return action;
  }
  return nullptr;
}

void CMainFrame::RunCommand(int command) {
  const auto& commands = DialogCommands();
  const auto it = commands.find(command);
  if (it == commands.end()) return;
  it->second(app_, this, command);
  // The opener returns after the dialog has closed, so this saves what the dialog left behind,
  // whichever button closed it.
  if (command == ID_FILE_PREFERENCES) app_.SavePreferences();
}

int64_t CMainFrame::UtcNow() const { return utc_clock_ ? utc_clock_() : UtcSecondsNow(); }

int64_t CMainFrame::MonotonicNow() const {
  return monotonic_clock_ ? monotonic_clock_() : MonotonicMs();
}

QString CMainFrame::SetSystemUtc(int64_t utc_seconds) const {
  return clock_setter_ ? clock_setter_(utc_seconds) : SetSystemUtcSeconds(utc_seconds);
}

void CMainFrame::SetMonotonicClock(MonotonicClock clock) {
  monotonic_clock_ = std::move(clock);
  // Readings of two clocks have unrelated starting points, so their difference would not be an
  // elapsed time.
  tick_base_ms_.reset();  // the next tick counts as the first on the new clock
}

int64_t CMainFrame::TimerSecondsSinceLastTick() {
  // With the base at 10000 ms, a tick at 10980 gives (980 + 500) / 1000 = 1 and moves the base to
  // 11000. A tick at 12030 then gives 1 again, with the base at 12000.
  const int64_t now_ms = MonotonicNow();
  if (!tick_base_ms_) {
    tick_base_ms_ = now_ms;
    return 1;
  }
  // Whole seconds, rounded, with the rest carried: ticks a little early or late each give one
  // second, and no time is lost over many ticks.
  const int64_t seconds = (now_ms - *tick_base_ms_ + 500) / 1000;
  // The base stays put here, so a tick after 400 ms counts 0 seconds but its 400 ms go into the
  // next one.
  if (seconds <= 0) return 0;
  *tick_base_ms_ += seconds * 1000;
  return seconds;
}

// Two clocks are used: elapsed seconds and ages come from the monotonic one, while the UTC time
// goes to the recorded takeoff and landing times and the track log.
void CMainFrame::OnTick() {
  const int64_t now = UtcNow();
  last_elapsed_ = TimerSecondsSinceLastTick();
  counted_seconds_ += last_elapsed_;
  const int64_t now_ms = MonotonicNow();
  for (CountTimer& timer : app_.doc().timers()) {
    if (!timer.running()) continue;
    const TimerAdvance advance = timer.Advance(last_elapsed_);
    if (advance.play_sound) timer_alarm_->Ring(timer, now_ms);
    if (advance.stopped) emit TimerStoppedItself(timer.number);
  }
  // Runs after the loop, so an alarm that began in this tick is already known to it.
  timer_alarm_->OnTick(now_ms);
  // Only a fix received since the link started and younger than its limit counts: a lost,
  // stale or restarted fix records nothing. A takeoff speed of 0 records nothing either.
  std::optional<GpsFreshFix> fresh;
  // With the link down, fresh stays empty and no automatic times are applied, but the track log
  // below is still called. The times come first, so the log sees a takeoff or landing recorded in
  // this same tick.
  if (app_.gps_link().running()) {
    fresh = FreshFix(app_.doc().gps_fix(), now_ms);
    ApplyAutoTimes(app_.doc().flight_times(), app_.doc().timers(),
                   fresh ? std::optional<uint32_t>(fresh->ground_speed) : std::nullopt,
                   app_.settings().takeoff_gs, now);
  }
  // In flight each fresh fix goes to the track log; the landing closes it.
  if (const Status track = app_.doc().track_log().OnTick(app_.doc().flight_times(), fresh, now);
      !track.ok) {
    notice_->ShowNotice(QString::fromStdString(track.message));
  }
  app_.doc().KeepFlightTimes(false);  // a failure shows in the exit question
  // The view comes last and so sees the timers and flight times as this tick left them.
  if (view_) view_->OnTick();
}

void CMainFrame::SetOrientation(int command) {
  const QSize now = size();
  const bool want_landscape = command != ID_ORIENTATION_PORTRAIT;
  QSize target = now;
  // A square has no sides to swap, so the default size of the wanted shape is scaled by the width:
  // 480 by 480 gives 2.0, twice the default. Otherwise the sides are swapped only if the shape
  // differs, as in 240 by 320 to 320 by 240.
  if (now.width() == now.height()) {
    const double scale = now.width() / 240.0;
    target =
        DefaultWindowSize(want_landscape ? ScreenShape::Landscape : ScreenShape::Portrait) * scale;
  } else if (want_landscape != (now.width() > now.height())) {
    target = now.transposed();
  }
  // Set before the resize, because resizeEvent reads the angle when it updates the ticks.
  orientation_angle_ = command == ID_ORIENTATION_PORTRAIT         ? 0
                       : command == ID_ORIENTATION_LANDSCAPE_LEFT ? 270
                                                                  : 90;
  resize(target);
  // Needed even when the size stays the same, as between the two landscapes, where no resize event
  // comes. It also restores the tick that a click on the checked item has just removed.
  UpdateOrientationChecks();
}

void CMainFrame::UpdateOrientationChecks() {
  // The window's real shape decides, and the angle only separates the two landscapes. A window
  // dragged wide while the angle is still 0 therefore shows as landscape right, and a square one
  // ticks none.
  const ScreenShape shape = ShapeOf(size());
  const std::pair<int, bool> checks[] = {
      {ID_ORIENTATION_PORTRAIT, shape == ScreenShape::Portrait},
      {ID_ORIENTATION_LANDSCAPE_RIGHT,
       shape == ScreenShape::Landscape && orientation_angle_ != 270},
      {ID_ORIENTATION_LANDSCAPE_LEFT,
       shape == ScreenShape::Landscape && orientation_angle_ == 270}};
  for (const auto& [command, checked] : checks) {
    if (QAction* action = ActionFor(command)) action->setChecked(checked);
  }
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  const bool square = ShapeOf(size()) == ScreenShape::Square;
  // Only a change to or from square alters which items exist. Both branches refresh the ticks, as
  // BuildMenus ends with the same update.
  if (square != square_menus_) {
    square_menus_ = square;
    BuildMenus();
  } else {
    UpdateOrientationChecks();
  }
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelpForView();
    return;
  }
  if (event->key() == Qt::Key_F6) {  // also the View menu item's shortcut
    SwitchView(ID_VIEW_NEAREST);
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void CMainFrame::ShowHelpForView() {
  if (view_) ShowHelp(view_->help_topic());
}

// Returns true without asking when no timer runs and the flight times were saved without error.
// Otherwise the question names what applies, and only OK lets the window close.
bool CMainFrame::ConfirmExit() {
  CNimbrelDoc& doc = app_.doc();
  doc.KeepFlightTimes();  // the question says whether the times are on disk
  const bool running = doc.flight_times().TimersRunning();
  if (!running && doc.flight_times_save_error().empty()) return true;
  return ShowMessage(
             this, QStringLiteral("Nimbrel"),
             QString::fromStdString(FlightExitQuestion(running, doc.flight_times_save_error())),
             MessageStyle::Question) == kIdOk;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!ConfirmExit()) {
    // Refusing the event keeps the window open, with the view and its state untouched.
    event->ignore();
    return;
  }
  if (view_ && !view_closed_) view_->OnCloseView();
  view_closed_ = true;
  CHelpWindow::CloseIfOpen();  // the help closes with the program
  // Written in the form that ParseSize reads at the next start.
  app_.store().SetString(keys::kWindowSize,
                         QStringLiteral("%1x%2").arg(width()).arg(height()).toStdString());
  event->accept();
}
