/*
 * Lets the user run and set the host's timers, one tab at a time, working on the host's own
 * objects rather than on copies. A user action changes the timer that number_ selects, then passes
 * through Touched, which informs the alarm and calls Refresh to bring the widgets into line with
 * the timer. The periodic repaint, the callback for a timer that stopped itself and a change of
 * tab call Refresh alone, so they leave an alert up. Settings reach the store when options are
 * accepted, when a start is set and, for all timers, in done.
 */
#include "ui/times/timers_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/times/times_display.h"
#include "ui/base/field_style.h"
#include "ui/base/night_mode.h"
#include "ui/times/timer_alarm.h"
#include "ui/times/timer_options_dialog.h"
#include "ui/times/timer_value_display.h"

namespace {

QPushButton* MakeButton(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromUtf8(name));
  FitButtonToText(button, 14);
  return button;
}

}  // namespace

// `number` is clamped because number_ indexes the timers without a further check: 7 opens the last
// tab, -1 the first.
CTimersDialog::CTimersDialog(TimesHost& app, int number, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Timers"), parent),
      host_(app),
      number_(std::clamp(number, 0, kTimerCount - 1)) {
  setObjectName(QStringLiteral("timersDialog"));
  SetKeypadShown(false);
  SetButtons(kClose);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("timerTabs"));
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);
  // Four tabs share the width of the small screen.
  tabs_->setStyleSheet(
      QStringLiteral("QTabBar { font-size: 8pt; } QTabBar::tab { padding: 3px 5px; }"));
  // Tabs are added in timer order, so a tab's index is its timer's number. QTabBar emits
  // currentChanged for the first tab added and again on setCurrentIndex; the signal is connected
  // further down, since ShowTab leads to Refresh, which needs the widgets still to be created.
  for (const CountTimer& t : app.timers()) tabs_->addTab(QString::fromStdString(t.name));
  tabs_->setCurrentIndex(number_);
  value_ = new CTimerValueDisplay(shape() == ScreenShape::Square ? 30 : 45, this);
  value_->setObjectName(QStringLiteral("timerValue"));
  minutes_ = new CUpDown(QStringLiteral("minutes"), this);
  seconds_ = new CUpDown(QStringLiteral("seconds"), this);
  start_ = MakeButton(QStringLiteral("Start"), "startTimer", this);
  stop_ = MakeButton(QStringLiteral("Stop"), "stopTimer", this);
  reset_ = MakeButton(QStringLiteral("Reset"), "resetTimer", this);
  count_down_ = new QCheckBox(QStringLiteral("Count down, then"), this);
  count_down_->setObjectName(QStringLiteral("countDown"));
  at_zero_ = new QComboBox(this);
  at_zero_->setObjectName(QStringLiteral("atZero"));
  // The order must match CountTimer::AtZero: the index is cast to that type when the user picks an
  // entry, and cast back in Refresh.
  at_zero_->addItems(
      {QStringLiteral("Stop"), QStringLiteral("Restart"), QStringLiteral("Count up")});
  set_starting_ = MakeButton(QStringLiteral("Set starting"), "setStarting", this);
  start_text_ = new QLabel(this);
  start_text_->setObjectName(QStringLiteral("startText"));
  // Keeps room for a full time even while the label is blank, so the row need not shift when a
  // start appears.
  start_text_->setMinimumWidth(
      start_text_->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 4);
  options_ = MakeButton(QStringLiteral("Options"), "timerOptions", this);

  connect(tabs_, &QTabBar::currentChanged, this, &CTimersDialog::ShowTab);
  connect(minutes_->up(), &QToolButton::clicked, this, [this] {
    timer().StepMinutes(true);
    Touched();
  });
  connect(minutes_->down(), &QToolButton::clicked, this, [this] {
    timer().StepMinutes(false);
    Touched();
  });
  connect(seconds_->up(), &QToolButton::clicked, this, [this] {
    timer().StepSeconds(true);
    Touched();
  });
  connect(seconds_->down(), &QToolButton::clicked, this, [this] {
    timer().StepSeconds(false);
    Touched();
  });
  connect(start_, &QPushButton::clicked, this, &CTimersDialog::Start);
  connect(stop_, &QPushButton::clicked, this, [this] {
    timer().Stop();
    Touched();
  });
  connect(reset_, &QPushButton::clicked, this, [this] {
    timer().Reset();
    Touched();
  });
  // clicked, unlike toggled, is not emitted by setChecked, so Refresh can set the box without this
  // counting as a user action and ending an alert. The list below uses activated for the same
  // reason.
  connect(count_down_, &QCheckBox::clicked, this, [this](bool checked) {
    if (checked) {
      timer().options |= kTimerCountDown;
    } else {
      timer().options &= ~kTimerCountDown;
    }
    Touched();
  });
  connect(at_zero_, &QComboBox::activated, this, [this](int index) {
    timer().SetAtZero(static_cast<CountTimer::AtZero>(index));
    Touched();
  });
  connect(set_starting_, &QPushButton::clicked, this, &CTimersDialog::SetStarting);
  connect(options_, &QPushButton::clicked, this, &CTimersDialog::OpenOptions);
  connect(value_, &CTimerValueDisplay::tapped, this, &CTimersDialog::ShowValueMenu);
  app.OnTimerStoppedItself(this, [this] { Refresh(); });
  connect(&repaint_, &QTimer::timeout, this, &CTimersDialog::Refresh);
  // The period is under a second, so a running value is redrawn at least once in each second
  // unless the event loop is held up.
  repaint_.start(900);
  InitDialog();
  Refresh();
}

// Looked up afresh on each call, so the handlers connected once in the constructor act on
// whichever tab is current.
CountTimer& CTimersDialog::timer() { return host_.timers()[number_]; }

// Without an alarm the widgets are still refreshed.
void CTimersDialog::Touched() {
  if (CTimerAlarm* alarm = host_.timer_alarm()) alarm->Touch(timer());
  Refresh();
}

void CTimersDialog::Refresh() {
  const CountTimer& t = timer();
  value_->SetLook(TimerLook(t, host_.TimerFlashOn()));
  // The tab of every timer whose alert is up is in the warning shade.
  for (int i = 0; i < kTimerCount; ++i) {
    // An invalid QColor gives the tab back its default text colour once the alert has ended.
    tabs_->setTabTextColor(i, host_.timers()[i].alert ? ShadeOf(Shade::Warning) : QColor());
  }
  const bool running = t.running();
  // A running timer can't be edited or started again; Reset and Options stay enabled in both
  // states.
  for (QWidget* w : {static_cast<QWidget*>(start_), static_cast<QWidget*>(set_starting_),
                     static_cast<QWidget*>(count_down_), static_cast<QWidget*>(start_text_),
                     static_cast<QWidget*>(minutes_), static_cast<QWidget*>(seconds_)}) {
    w->setEnabled(!running);
  }
  stop_->setEnabled(running);
  count_down_->setChecked(t.counts_down());
  at_zero_->setCurrentIndex(static_cast<int>(t.at_zero()));
  at_zero_->setEnabled(t.counts_down() && !running);
  start_text_->setText(t.start == 0 ? QString() : QString::fromStdString(TimerText(t.start)));
}

// QTabBar reports -1 when it has no current tab; the check keeps number_ a valid index.
void CTimersDialog::ShowTab(int number) {
  if (number < 0 || number >= kTimerCount) return;
  number_ = number;
  Refresh();
}

// A count down standing at zero has nothing to count, so it gets a message instead of a start.
// Touched follows in both cases, so the press ends an alert either way.
void CTimersDialog::Start() {
  CountTimer& t = timer();
  if (t.counts_down() && t.value == 0) {
    ShowMessage(QString::fromUtf8(kTimerNeedsStartMessage));
  } else {
    t.Start();
  }
  Touched();
}

void CTimersDialog::SetStarting() {
  SaveTimerStart(app().store(), timer());
  Touched();
  ShowMessage(QString::fromUtf8(kTimerStartSavedMessage));
}

// A tap on a running timer still ends its alert, but opens no menu.
void CTimersDialog::ShowValueMenu(bool seconds_half) {
  Touched();
  if (timer().running()) return;
  auto* menu = new QMenu(this);
  menu->setObjectName(seconds_half ? QStringLiteral("secondsMenu") : QStringLiteral("minutesMenu"));
  // Each tap builds a new menu; without this, closed ones would pile up as children of the dialog
  // until it is destroyed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Six submenus of ten: tens = 20 gives "20-29" with the items 20 to 29.
  for (int tens = 0; tens < 60; tens += 10) {
    QMenu* group = menu->addMenu(QStringLiteral("%1-%2").arg(tens).arg(tens + 9));
    for (int n = tens; n < tens + 10; ++n) {
      QAction* item = group->addAction(QString::number(n));
      connect(item, &QAction::triggered, this, [this, n, seconds_half] {
        // popup returns at once, so the timer's state is checked again when an item is chosen.
        if (timer().running()) return;
        if (seconds_half) {
          timer().SetSeconds(static_cast<unsigned>(n));
        } else {
          timer().SetMinutes(static_cast<unsigned>(n));
        }
        Touched();
      });
    }
  }
  // The menu drops below the half that was tapped: with a value 200 wide, minutes open at x = 0
  // and seconds at x = 100.
  const QPoint at =
      seconds_half ? QPoint(value_->width() / 2, value_->height()) : QPoint(0, value_->height());
  menu->popup(value_->mapToGlobal(at));
}

// The alert ends before the options open. Accepting renames the tab and saves this timer at once;
// the final Refresh runs after a cancel too.
void CTimersDialog::OpenOptions() {
  Touched();
  CTimerOptionsDialog dialog(host_, number_, this);
  if (dialog.exec() == QDialog::Accepted) {
    tabs_->setTabText(number_, QString::fromStdString(timer().name));
    SaveCountTimer(app().store(), timer());
  }
  Refresh();
}

// QDialog's accept and reject both end here, so the timers are saved however the dialog is
// dismissed. All are saved, not just the current one, because the user may have changed several
// tabs.
void CTimersDialog::done(int result) {
  repaint_.stop();
  for (const CountTimer& t : host_.timers()) SaveCountTimer(app().store(), t);
  CKeypadDialog::done(result);
}

// Places widgets the constructor has already made, so it must not run before they exist. The
// stretches on both sides keep the value and its up-down controls centred.
QLayout* CTimersDialog::CreateFieldsLayout(ScreenShape shape) {
  auto* column = new QVBoxLayout;
  column->setSpacing(shape == ScreenShape::Portrait ? 8 : 4);
  column->addWidget(tabs_);
  auto* value_row = new QHBoxLayout;
  value_row->addStretch();
  value_row->addWidget(minutes_);
  value_row->addWidget(value_);
  value_row->addWidget(seconds_);
  value_row->addStretch();
  column->addLayout(value_row);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(start_);
  buttons->addWidget(stop_);
  buttons->addWidget(reset_);
  column->addLayout(buttons);
  auto* at_zero = new QHBoxLayout;
  at_zero->addWidget(count_down_);
  at_zero->addWidget(at_zero_, 1);
  column->addLayout(at_zero);
  auto* starting = new QHBoxLayout;
  starting->addWidget(set_starting_);
  starting->addWidget(start_text_, 1);
  starting->addWidget(options_);
  column->addLayout(starting);
  return column;
}
