/*
 * Shows the clocks, the flight's event times, the durations, the timers and the GPS state, and
 * lets the user record, reset, copy and export them. The times and timers live in the host; the
 * view holds only its display mode, its widgets and their fonts. Changes follow one path: alter
 * the host's data, call RefreshValues, then store the times with KeepTimes. OnTick redraws what
 * runs with the clock. PlaceControls sizes fonts and boxes from the label texts, so it has to run
 * after those texts or the GPS field's visibility change.
 */
#include "ui/times/timer_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QResizeEvent>

#include "core/base/clock_text.h"
#include "core/base/commands.h"
#include "core/base/settings_keys.h"
#include "core/gps/fix_age.h"
#include "core/gps/gps_fix.h"
#include "core/times/flight_log_export.h"
#include "core/times/flight_logbook.h"
#include "ui/base/message_box.h"
#include "ui/base/screen_shape.h"
#include "ui/gps/gps_dialog.h"
#include "ui/gps/gps_link.h"
#include "ui/times/time_value_box.h"
#include "ui/times/timer_alarm.h"
#include "ui/times/timers_dialog.h"

namespace {

const QString kProgramTitle = QStringLiteral("Nimbrel");

// Label texts of the roles (the clocks' and timers' are set as they change).
const char* const kLabelTexts[kTimesRoleCount] = {
    "Local Time", "Zulu Time", "Startup", "Takeoff", "Landing", "Shutdown", "Flight Time",
    "Air Time",   "",          "",        "",        "",        "Speed"};

// The order matters: the menu pairs its four reset actions with these events by index.
constexpr FlightEvent kEvents[] = {FlightEvent::Startup, FlightEvent::Takeoff, FlightEvent::Landing,
                                   FlightEvent::Shutdown};
TimesRole EventRole(FlightEvent e) {
  switch (e) {
    case FlightEvent::Startup:
      return kStartup;
    case FlightEvent::Takeoff:
      return kTakeoff;
    case FlightEvent::Landing:
      return kLanding;
    case FlightEvent::Shutdown:
      break;
  }
  return kShutdown;
}

// The view's faces: the device's Tahoma where it exists, else a narrow face of the same build.
QFont TimesFont(int pixels, int weight) {
  QFont font;
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                    QStringLiteral("DejaVu Sans")});
  // The floor of 6 also keeps a small scale from giving a size of 0, which QFont does not accept.
  font.setPixelSize(std::max(6, pixels));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

QRect ToQRect(const TimesRect& r) { return QRect(r.x, r.y, r.width, r.height); }

// The GPS field's font: the labels' one, smaller where its longest texts would not fit the box
// in `lines` lines.
QFont GpsFieldFont(QFont font, const QRect& box, int lines) {
  // On two lines the speed and the state stand apart, so each is measured by itself; on one line
  // they are measured joined. Measuring the longest texts, not the current one, keeps the font
  // steady as the fix changes.
  const QStringList longest =
      lines > 1 ? QStringList{QStringLiteral("No receiver"), QStringLiteral("Searching…"),
                              QStringLiteral("999 kt"), QStringLiteral("Fix 9 s")}
                : QStringList{QStringLiteral("No receiver"), QStringLiteral("999 kt · Fix 9 s")};
  const auto fits = [&](const QFontMetrics& m) {
    // The height is tested for all lines together: two lines of 14 pixels need a box of at least
    // 28.
    if (lines * m.height() > box.height()) return false;
    for (const QString& text : longest)
      if (m.horizontalAdvance(text) > box.width()) return false;
    return true;
  };
  while (font.pixelSize() > 6 && !fits(QFontMetrics(font))) font.setPixelSize(font.pixelSize() - 1);
  return font;
}

bool FileExists(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).isFile();
}

}  // namespace

CTimerView::CTimerView(TimesHost& app, QWidget* parent)
    : CView(app, ID_VIEW_TIMES, parent), host_(app) {
  // A store without the key gives 0, which is turned into a mode like a stored value.
  mode_ = TimeViewModeFromSetting(app.store().GetInt(kTimeViewKey, 0));
  const char* const names[kTimesRoleCount] = {
      "upperClock", "lowerClock", "startup", "takeoff", "landing", "shutdown", "flightTime",
      "airTime",    "timer1",     "timer2",  "timer3",  "timer4",  "speed"};
  for (int role = 0; role < kTimesRoleCount; ++role) {
    auto* label = new QLabel(QString::fromUtf8(kLabelTexts[role]), this);
    label->setObjectName(QString::fromUtf8(names[role]) + QStringLiteral("Label"));
    label->setContentsMargins(0, 0, 0, 0);
    labels_[role] = label;
    // The speed role has a label but no CTimeValueBox; gps_value_ shows its value. Code that walks
    // values_ has to pass this role over, as PlaceControls does.
    if (role == kSpeed) continue;
    const bool timer = role >= kTimer1 && role <= kTimer4;
    auto* box = new CTimeValueBox(timer ? Qt::AlignLeft : Qt::AlignRight, this);
    box->setObjectName(QString::fromUtf8(names[role]) + QStringLiteral("Value"));
    values_[role] = box;
  }
  gps_value_ = new QLabel(this);
  gps_value_->setObjectName(QStringLiteral("gpsValue"));
  gps_value_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (FlightEvent e : kEvents) {
    // The event is captured by value because the handler runs long after the loop variable is
    // gone.
    connect(values_[EventRole(e)], &CTimeValueBox::clicked, this, [this, e] {
      switch (e) {
        case FlightEvent::Startup:
          RecordStartup();
          break;
        case FlightEvent::Takeoff:
          RecordTakeoff();
          break;
        case FlightEvent::Landing:
          RecordLanding();
          break;
        case FlightEvent::Shutdown:
          RecordShutdown();
          break;
      }
    });
  }
  for (int i = 0; i < kTimerCount; ++i) {
    // Timer i belongs to role kTimer1 + i, so the timer roles must stay consecutive and in the
    // timers' order.
    connect(values_[kTimer1 + i], &CTimeValueBox::clicked, this, [this, i] {
      // A tap on the value touches the timer: its alert ends and its repeating sound stops.
      if (CTimerAlarm* alarm = host_.timer_alarm()) {
        alarm->Touch(host_.timers()[i]);
      }
      OpenTimers(i);
    });
  }
  // PlaceControls comes last because it measures the label texts, and the timer names are only set
  // by RefreshLabels.
  RefreshGps();
  RefreshLabels();
  RefreshValues();
  PlaceControls();
}

int64_t CTimerView::Now() const { return host_.UtcNow(); }

bool CTimerView::FlashPhase() const { return host_.TimerFlashOn(); }

ClockBase CTimerView::clock_base() const {
  return {mode_.local, host_.settings().time_zone_offset};
}

// Sets only the labels that can change, those of the clocks and timers; the others keep the text
// given at construction.
void CTimerView::RefreshLabels() {
  labels_[kUpperClock]->setText(mode_.local ? QStringLiteral("Local Time")
                                            : QStringLiteral("Zulu Time"));
  labels_[kLowerClock]->setText(mode_.local ? QStringLiteral("Zulu Time")
                                            : QStringLiteral("Local Time"));
  for (int i = 0; i < kTimerCount; ++i) {
    labels_[kTimer1 + i]->setText(QString::fromStdString(host_.timers()[i].name));
  }
}

void CTimerView::RefreshValues() {
  // Read once, so that both clocks, the events and the durations show the same moment.
  const int64_t now = Now();
  const FlightTimes& times = host_.flight_times();
  const ClockBase shown = clock_base();
  // The lower clock uses the same offset with the local flag turned round, so one clock is local
  // whenever the other is Zulu.
  const ClockBase other{!shown.local, shown.offset_minutes};
  const bool flash = FlashPhase();
  values_[kUpperClock]->SetLook({ClockText(now, shown), ValueInk::Black, false});
  values_[kLowerClock]->SetLook({ClockText(now, other), ValueInk::Black, false});
  // Event times follow the upper clock's base, so switching to local time changes them too.
  for (FlightEvent e : kEvents) values_[EventRole(e)]->SetLook(EventLook(times, e, now, shown));
  values_[kFlightTime]->SetLook(DurationLook(times, Duration::Flight, now, mode_.hours_minutes));
  values_[kAirTime]->SetLook(DurationLook(times, Duration::Air, now, mode_.hours_minutes));
  for (int i = 0; i < kTimerCount; ++i) {
    values_[kTimer1 + i]->SetLook(TimerLook(host_.timers()[i], flash));
  }
}

void CTimerView::OnTick() {
  RefreshValues();
  RefreshGps();
}

void CTimerView::RefreshGps() {
  const CGpsLink& link = host_.gps_link();
  // A lost link still shows the field, so that the user sees the loss; a link that is neither
  // running nor lost hides it.
  const bool shown = link.running() || link.lost();
  // Comes before the text is built, because placing the controls sets gps_two_lines_, which
  // decides the separator below. It runs only on a change, which spares a full layout at each
  // tick.
  if (shown != gps_shown_) SetGpsShown(shown);
  if (!shown) return;
  // The age of a fix is measured on the monotonic clock, not on the UTC time that the view's
  // clocks show, so setting the system clock does not alter it.
  const int64_t now = host_.MonotonicNow();
  const GpsFix& fix = host_.gps_fix();
  const std::optional<GpsFreshFix> fresh = FreshFix(fix, now);
  QString text = QString::fromStdString(
      GpsStateText(FixStateOf(fix, link.running(), now), fresh ? fresh->age_ms : 0));
  // Without a fresh fix the state text stands alone. With one, the speed goes before it: a speed
  // of 95 and the state "Fix 3 s" read "95 kt · Fix 3 s" on one line.
  if (fresh) {
    // Two lines where the field is as high as a value (beside the clocks), else one.
    text = QStringLiteral("%1 kt%2%3")
               .arg(fresh->ground_speed)
               .arg(gps_two_lines_ ? QStringLiteral("\n") : QStringLiteral(" · "), text);
  }
  SetGpsText(text);
}

// The two toggles change mode_ in memory only; it is stored here and read back by the constructor.
void CTimerView::OnCloseView() { app().store().SetInt(kTimeViewKey, TimeViewSetting(mode_)); }

void CTimerView::SetGpsShown(bool shown) {
  // Set first, because PlaceControls reads the flag both to test the fit and to show the field.
  gps_shown_ = shown;
  PlaceControls();
}

void CTimerView::SetGpsText(const QString& text) { gps_value_->setText(text); }

// ---- Events ----

void CTimerView::TapEvent(FlightEvent event) {
  FlightTimes& times = host_.flight_times();
  // The check comes before anything changes: a tap may be ignored, need a confirmation or go
  // straight on. Any answer but OK leaves the times as they were.
  const EventTap tap = CheckEventTap(times, event);
  if (tap == EventTap::Nothing) return;
  if (tap == EventTap::AskFirst &&
      ShowMessage(this, kProgramTitle, QString::fromUtf8(kShutdownBeforeLandingQuestion),
                  MessageStyle::Question) != kIdOk) {
    return;
  }
  // If nothing is recorded, the timers, the screen and the stored times are left alone.
  if (!RecordEvent(times, event, Now())) return;
  // The timers follow a takeoff or landing only once it is recorded, so a refused tap cannot start
  // or stop them.
  if (event == FlightEvent::Takeoff) StartTakeoffTimers(host_.timers());
  if (event == FlightEvent::Landing) StopTakeoffTimers(host_.timers());
  RefreshValues();
  // Stored after the refresh, so the new time is already set in its box when a storage error is
  // reported.
  KeepTimes();
  // Runs last, when the shutdown is part of the times that the logbook row is made from. It asks
  // for quiet, since the user did not request the row by hand.
  if (event == FlightEvent::Shutdown && app().store().GetInt(kLogbookAutoKey, 0) == 1) {
    AddFlightToLogbook(true);
  }
}

// Returns true only when a row was written. With quiet set, the success message, the reason for an
// incomplete flight and the duplicate notice are left out, but a failed write is still reported.
bool CTimerView::AddFlightToLogbook(bool quiet) {
  SettingsStore& store = app().store();
  const LogbookFlight flight =
      LogbookFlightFromPlan(host_.flight_times(), store.GetString(keys::kPlanAircraft, ""),
                            store.GetString(keys::kPlanRoute, ""));
  std::string why;
  // An empty result means that the flight cannot make a row, and why then holds the reason to
  // show.
  const std::optional<std::string> row = LogbookRow(flight, &why);
  if (!row) {
    if (!quiet) ShowMessage(this, kProgramTitle, QString::fromStdString(why));
    return false;
  }
  const std::string path = host_.paths().DataFile(kLogbookFileName);
  const Status added = AppendLogbookRow(path, *row);
  if (!added) {
    // A flight already added (by hand before the automatic add) is no failure to report then.
    if (!quiet || added.message != kLogbookDuplicateMessage) {
      ShowMessage(this, kProgramTitle, QString::fromStdString(added.message),
                  added.message == kLogbookDuplicateMessage ? MessageStyle::Information
                                                            : MessageStyle::Error);
    }
    return false;
  }
  if (!quiet) {
    ShowMessage(this, kProgramTitle,
                QStringLiteral("The flight was added to %1.")
                    .arg(QString::fromStdString(kLogbookFileName)));
  }
  return true;
}

void CTimerView::ToggleLogbookAuto() {
  SettingsStore& store = app().store();
  // Only 1 counts as on. Any other stored value is taken as off, so the first toggle turns it into
  // 1 and the next into 0.
  store.SetInt(kLogbookAutoKey, store.GetInt(kLogbookAutoKey, 0) == 1 ? 0 : 1);
}

void CTimerView::Reset(FlightEvent event) {
  // Only the flight times are passed on; the count timers are not touched, even when the takeoff
  // is reset.
  ResetEvent(host_.flight_times(), event);
  RefreshValues();
  KeepTimes();
}

void CTimerView::ResetAll() {
  // Assigns into the host's own object, so the host and the view go on sharing the same times.
  host_.flight_times() = FlightTimes{};
  RefreshValues();
  KeepTimes();
}

void CTimerView::KeepTimes() {
  // A failure changes nothing in memory; it is only reported, and the recorded times can still be
  // copied or exported.
  const Status kept = host_.KeepFlightTimes();
  if (kept) return;
  ShowMessage(this, kProgramTitle,
              QString::fromStdString(kept.message) +
                  QStringLiteral("\nThe times stay on the screen, but a restart would lose them."),
              MessageStyle::Error);
}

// ---- Modes, copy, export ----

void CTimerView::ToggleLocalTime() {
  mode_.local = !mode_.local;
  // The clock labels swap along with the clocks, so both refreshes are needed here. Toggling hours
  // and minutes leaves the labels as they are.
  RefreshLabels();
  RefreshValues();
}

void CTimerView::ToggleHoursMinutes() {
  mode_.hours_minutes = !mode_.hours_minutes;
  RefreshValues();
}

void CTimerView::CopyTimes() {
  // Uses the view's current mode and clock base, so the copied text follows the same choice of
  // local time and hours format.
  const std::string text =
      FlightTimesCopyText(host_.flight_times(), Now(), mode_.hours_minutes, clock_base());
  QApplication::clipboard()->setText(QString::fromStdString(text));
}

void CTimerView::CopyToFlightLog() {
  // The file test is passed in as a function, so the export code can look for files without
  // depending on Qt.
  const FlightLogExport out =
      PrepareFlightLogExport(app().store(), host_.flight_times(), clock_base(), FileExists);
  const QString caption = title();
  // Only two cases reach the start of the program below: no problem at all, and a missing landing
  // that the user accepts with OK. The others show their message and end here.
  switch (out.problem) {
    case ExportProblem::NotInstalled:
      ShowMessage(this, caption, QString::fromStdString(out.message), MessageStyle::Information);
      return;
    case ExportProblem::InvalidVersion:
      ShowMessage(this, caption, QString::fromStdString(out.message), MessageStyle::Error);
      return;
    case ExportProblem::NoFlightTime:
      ShowMessage(this, caption, QString::fromStdString(out.message), MessageStyle::Plain);
      return;
    case ExportProblem::TooLong:
      ShowMessage(this, caption, QString::fromStdString(out.message), MessageStyle::Information);
      return;
    case ExportProblem::NoLanding:
      if (ShowMessage(this, caption, QString::fromStdString(out.message), MessageStyle::Question) !=
          kIdOk) {
        return;
      }
      break;
    case ExportProblem::None:
      break;
  }
  QStringList arguments;
  for (const std::string& argument : out.arguments) arguments << QString::fromStdString(argument);
  // The arguments go to the program as a list: no shell sees them.
  QProcess process;
  process.setProgram(QString::fromStdString(out.program));
  process.setArguments(arguments);
  // A detached process outlives this local QProcess object. False means that it could not be
  // started; the error text is then cut to 512 characters to keep the message box small.
  if (!process.startDetached()) {
    ShowMessage(this, caption,
                QString::fromUtf8(kWexlowStartFailedMessage) + process.errorString().left(512),
                MessageStyle::Information);
  }
}

// ---- Timers ----

void CTimerView::OpenTimers(int number) {
  CTimersDialog dialog(host_, number, this);
  // Blocks until the dialog closes. The timers may have changed by then, so labels and values are
  // read from the host again.
  dialog.exec();
  RefreshLabels();
  RefreshValues();
  PlaceControls();  // the names may have changed
}

// ---- Menus ----

QMenu* CTimerView::CreateViewMenu(QWidget* parent) {
  auto* menu = new QMenu(QStringLiteral("Times"), parent);
  menu->setObjectName(QStringLiteral("timesMenu"));
  // Serves the actions that call a member without arguments. OpenTimers and AddFlightToLogbook
  // take a parameter, so they are connected through lambdas below.
  auto add = [&](const char* text, const char* name, void (CTimerView::*run)()) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromUtf8(name));
    connect(action, &QAction::triggered, this, run);
    return action;
  };
  QAction* reset_all = add("Reset All", "resetAll", &CTimerView::ResetAll);
  // Must keep the order of kEvents, since the update below enables resets[i] by the time of
  // kEvents[i].
  QAction* resets[4] = {add("Reset Startup Time", "resetStartup", &CTimerView::ResetStartup),
                        add("Reset Takeoff Time", "resetTakeoff", &CTimerView::ResetTakeoff),
                        add("Reset Landing Time", "resetLanding", &CTimerView::ResetLanding),
                        add("Reset Shutdown Time", "resetShutdown", &CTimerView::ResetShutdown)};
  menu->addSeparator();
  QAction* local = add("Local Time", "localTime", &CTimerView::ToggleLocalTime);
  QAction* hours_minutes = add("Show HH:MM", "showHoursMinutes", &CTimerView::ToggleHoursMinutes);
  local->setCheckable(true);
  hours_minutes->setCheckable(true);
  menu->addSeparator();
  add("Copy", "copyTimes", &CTimerView::CopyTimes);
  QAction* timers = menu->addAction(QStringLiteral("Timers..."));
  timers->setObjectName(QStringLiteral("openTimers"));
  connect(timers, &QAction::triggered, this, [this] { OpenTimers(0); });
  menu->addSeparator();
  add("Copy to Wexlow Flight Log...", "copyToFlightLog", &CTimerView::CopyToFlightLog);
  QAction* logbook = menu->addAction(QStringLiteral("Add Flight to Logbook"));
  logbook->setObjectName(QStringLiteral("addToLogbook"));
  connect(logbook, &QAction::triggered, this, [this] { AddFlightToLogbook(); });
  QAction* automatic =
      add("Add to Logbook at Shutdown", "logbookAtShutdown", &CTimerView::ToggleLogbookAuto);
  automatic->setCheckable(true);
  // Captures the action pointers by copy, the array included, because it runs again after this
  // function has returned. The actions belong to the menu, whose deletion also ends the
  // connection.
  auto update = [this, reset_all, resets, local, hours_minutes, logbook, automatic] {
    const FlightTimes& times = host_.flight_times();
    // Adding by hand needs both the startup and the shutdown time.
    logbook->setEnabled(times.startup && times.shutdown);
    automatic->setChecked(app().store().GetInt(kLogbookAutoKey, 0) == 1);
    reset_all->setEnabled(times.AnyRecorded());
    for (int i = 0; i < 4; ++i) resets[i]->setEnabled(EventTime(times, kEvents[i]).has_value());
    // The check marks are taken from mode_ at each opening, so they stay right when the mode is
    // changed in another way than by this menu.
    local->setChecked(mode_.local);
    hours_minutes->setChecked(mode_.hours_minutes);
  };
  // Run once now so that the states are right from the start, then again at each opening.
  update();
  connect(menu, &QMenu::aboutToShow, this, update);
  return menu;
}

void CTimerView::AddEditMenuItems(QMenu* edit_menu) {
  QAction* gps = edit_menu->addAction(QStringLiteral("GPS..."));
  gps->setObjectName(QStringLiteral("openGps"));
  connect(gps, &QAction::triggered, this, &CTimerView::OpenGps);
}

void CTimerView::OpenGps() {
  CGpsDialog dialog(host_, this);
  dialog.exec();
  // The dialog may have started or stopped the link, so the field is brought up to date now and
  // not at the next tick.
  RefreshGps();
  RefreshValues();
}

// ---- Layout ----

void CTimerView::resizeEvent(QResizeEvent* event) {
  CView::resizeEvent(event);
  PlaceControls();
}

void CTimerView::PlaceControls() {
  // The whole window decides the shape, while the view's own width and height below give the room
  // to fill.
  const QSize screen = window() ? window()->size() : size();
  const ScreenShape shape = ShapeOf(screen);
  const TimesShape times_shape = shape == ScreenShape::Square      ? TimesShape::Square
                                 : shape == ScreenShape::Landscape ? TimesShape::Landscape
                                                                   : TimesShape::Portrait;
  const bool square = shape == ScreenShape::Square;
  const int large_px = square ? 16 : 18;
  const int bold_px = square ? 10 : 12;
  const int label_px = 12;
  // The size that counts as scale 1. A view twice as wide but only 1.5 times as high, after the 24
  // pixels taken off, starts at 1.5; a smaller view starts at 1.
  const QSize base = DefaultWindowSize(shape);
  // Larger screens take larger fonts; then the fonts shrink until everything fits.
  double scale = std::max(
      1.0, std::min(width() / double(base.width()), height() / double(base.height() - 24)));
  TimesPlaces places{};
  for (;; scale -= 0.04) {
    // Ends the search even if nothing fits. From 1.0 in steps of 0.04 the last try is 0.48, and
    // its places are used as they are.
    const bool last = scale <= 0.5;
    // Sizes are cut to whole pixels: a 12 pixel label at 0.96 becomes 11.
    label_font_ = TimesFont(static_cast<int>(label_px * scale), 400);
    large_font_ = TimesFont(static_cast<int>(large_px * scale), 400);
    timer_font_ = TimesFont(static_cast<int>(bold_px * scale), 700);
    const QFontMetrics label_metrics(label_font_), large(large_font_), bold(timer_font_);
    const QString sample = QStringLiteral("00:00");
    TimesMeasures m;
    m.label_height = label_metrics.height();
    m.value_width = large.horizontalAdvance(sample) + 8;
    m.value_height = large.height() + 8;
    // DrawValueBox keeps two pixels free on the left and right and two at the top, so these
    // margins of 4 and 2 just hold the sample.
    m.timer_width = bold.horizontalAdvance(sample) + 4;
    m.timer_height = bold.height() + 2;
    // Only the width goes in, so the height has to be checked afterwards in the loop below.
    places = PlaceTimesControls(times_shape, width(), m);
    bool fits = true;
    for (int role = 0; role < kTimesRoleCount && fits; ++role) {
      const TimesPlace& p = places[role];
      // A hidden speed field does not count, so it cannot force smaller fonts on the rest. That is
      // why showing it needs a new placement.
      if (!p.placed || (role == kSpeed && !gps_shown_)) continue;
      if (p.label.right() > width() || p.value.right() > width() || p.value.bottom() > height()) {
        fits = false;
      }
      // Timer names shrink on their own below; the other labels must fit as they are.
      const bool name = role >= kTimer1 && role <= kTimer4;
      if (!name && label_metrics.horizontalAdvance(labels_[role]->text()) > p.label.width) {
        fits = false;
      }
    }
    if (fits || last) break;
  }
  for (int role = 0; role < kTimesRoleCount; ++role) {
    const TimesPlace& p = places[role];
    // The same condition as in the fit test, so what is shown is what was measured.
    const bool shown = p.placed && (role != kSpeed || gps_shown_);
    QLabel* label = labels_[role];
    label->setVisible(shown);
    QFont font = label_font_;
    // A long timer name shows whole in a smaller font rather than cut.
    if (role >= kTimer1 && role <= kTimer4) {
      // Stops at 6 pixels even if the name is still too wide.
      while (font.pixelSize() > 6 &&
             QFontMetrics(font).horizontalAdvance(label->text()) > p.label.width) {
        font.setPixelSize(font.pixelSize() - 1);
      }
    }
    label->setFont(font);
    label->setGeometry(ToQRect(p.label));
    if (role == kSpeed) {
      // A value box higher than its label has room for two lines. RefreshGps reads this flag when
      // it next builds the text.
      gps_two_lines_ = p.value.height > p.label.height;
      gps_font_ = GpsFieldFont(label_font_, ToQRect(p.value), gps_two_lines_ ? 2 : 1);
      gps_value_->setVisible(shown);
      gps_value_->setFont(gps_font_);
      gps_value_->setGeometry(ToQRect(p.value));
      // Must leave before the box code, as this role has no entry made in values_.
      continue;
    }
    CTimeValueBox* box = values_[role];
    box->setVisible(p.placed);
    box->SetValueFont(role >= kTimer1 && role <= kTimer4 ? timer_font_ : large_font_);
    box->setGeometry(ToQRect(p.value));
  }
}
