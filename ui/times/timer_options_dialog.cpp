/*
 * Edits one timer of the host in place, in two ways. The sound switch and the chosen file are
 * written to the timer as soon as the user changes them, while the title, the takeoff start and
 * the repeat option wait in their widgets until accept() copies them. Cancel therefore drops only
 * the second group. The constructor fills the widgets from the timer, and EnableSound keeps the
 * sound controls in step with the switch.
 */
#include "ui/times/timer_options_dialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/format.h"
#include "core/times/count_timer.h"
#include "ui/base/help_window.h"
#include "ui/base/whole_text.h"
#include "ui/times/timer_alarm.h"

namespace {

// Timers are numbered from 0 in the code and from 1 on the screen: number 2 gives "Timer 3
// Options".
QString OptionsTitle(int number) {
  return QString::fromStdString(Format("Timer %d Options", number + 1));
}

}  // namespace

CTimerOptionsDialog::CTimerOptionsDialog(TimesHost& app, int number, QWidget* parent)
    : CKeypadDialog(app, app.store(), OptionsTitle(number), parent),
      host_(app),
      number_(std::clamp(number, 0, kTimerCount - 1)) {
  setObjectName(QStringLiteral("timerOptionsDialog"));
  SetKeypadShown(false);
  SetButtons(kOk | kCancel);
  const CountTimer& t = timer();
  title_label_ = new QLabel(QStringLiteral("Title:"), this);
  title_ = new QLineEdit(this);
  title_->setObjectName(QStringLiteral("timerTitle"));
  title_->setMaxLength(kTimerNameLimit);
  SetWholeText(title_, QString::fromStdString(t.name));  // a longer stored name shows whole
  takeoff_ = new QCheckBox(QStringLiteral("Start on takeoff"), this);
  takeoff_->setObjectName(QStringLiteral("startOnTakeoff"));
  // The options are bits of one field, and a box is checked when its bit is set.
  takeoff_->setChecked(t.options & kTimerStartOnTakeoff);
  sound_group_ = new QGroupBox(QStringLiteral("Sound"), this);
  play_sound_ = new QCheckBox(QStringLiteral("Play sound at 0:00"), sound_group_);
  play_sound_->setObjectName(QStringLiteral("playSound"));
  play_sound_->setChecked(t.options & kTimerPlaySound);
  sound_ = new QLineEdit(sound_group_);
  sound_->setObjectName(QStringLiteral("soundFile"));
  sound_->setReadOnly(true);
  sound_->setPlaceholderText(QStringLiteral("Nimbrel's alarm"));
  SetWholeText(sound_, QString::fromStdString(t.sound));
  browse_ = new QPushButton(QStringLiteral("..."), sound_group_);
  browse_->setObjectName(QStringLiteral("chooseSound"));
  // The width follows the text in the current font plus 16 pixels of room, so the button stays
  // narrow beside the file field.
  browse_->setFixedWidth(browse_->fontMetrics().horizontalAdvance(browse_->text()) + 16);
  play_ = new QPushButton(QStringLiteral("Play"), sound_group_);
  play_->setObjectName(QStringLiteral("playSoundNow"));
  play_->setFixedWidth(play_->fontMetrics().horizontalAdvance(play_->text()) + 20);
  repeat_ = new QCheckBox(QStringLiteral("Repeat"), sound_group_);
  repeat_->setObjectName(QStringLiteral("repeatSound"));
  repeat_->setChecked(t.options & kTimerRepeat);

  auto* group = new QVBoxLayout(sound_group_);
  group->setContentsMargins(4, 4, 4, 4);
  group->setSpacing(3);
  group->addWidget(play_sound_);
  auto* file_row = new QHBoxLayout;
  file_row->addWidget(sound_, 1);
  file_row->addWidget(browse_);
  group->addLayout(file_row);
  auto* play_row = new QHBoxLayout;
  play_row->addWidget(play_);
  play_row->addWidget(repeat_);
  play_row->addStretch();
  group->addLayout(play_row);

  // clicked comes from the user only, not from setChecked, so filling the box from the timer never
  // writes back to it.
  connect(play_sound_, &QCheckBox::clicked, this, [this](bool on) {
    if (on) {
      timer().options |= kTimerPlaySound;
    } else {
      timer().options &= ~kTimerPlaySound;
    }
    EnableSound();
  });
  connect(browse_, &QPushButton::clicked, this, &CTimerOptionsDialog::ChooseSound);
  connect(play_, &QPushButton::clicked, this, [this] {
    // The file comes from the timer itself, which ChooseSound has already updated, so a new choice
    // can be heard before OK. An empty one plays the program's alarm. A host without an alarm
    // object makes the button do nothing.
    if (CTimerAlarm* alarm = host_.timer_alarm()) alarm->PlayOnce(timer().sound);
  });
  // Brings the controls to the stored state, since the clicked handler has not run yet.
  EnableSound();
  InitDialog();
}

// Looks the timer up in the host at each call, so reads and writes reach the host's timer and not
// a copy. The index was clamped in the constructor.
CountTimer& CTimerOptionsDialog::timer() { return host_.timers()[number_]; }

void CTimerOptionsDialog::EnableSound() {
  const bool on = play_sound_->isChecked();
  // The casts give the braced list a single element type; pointers to different widget classes
  // would not let the loop deduce one.
  for (QWidget* w : {static_cast<QWidget*>(sound_), static_cast<QWidget*>(browse_),
                     static_cast<QWidget*>(play_), static_cast<QWidget*>(repeat_)}) {
    w->setEnabled(on);
  }
}

void CTimerOptionsDialog::ChooseSound() {
  QFileDialog dialog(this, QStringLiteral("Sound file"));
  dialog.setObjectName(QStringLiteral("soundFileDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QStringLiteral("Wave files (*.wav);;All Files (*)"));
  dialog.setDefaultSuffix(QStringLiteral("wav"));
  const QString current = QString::fromStdString(timer().sound);
  // With a file already chosen the dialog opens in its folder; otherwise it keeps its default one.
  if (!current.isEmpty()) dialog.setDirectory(QFileInfo(current).absolutePath());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // The chosen file is taken at once (Cancel keeps it).
  timer().sound = dialog.selectedFiles().first().toStdString();
  SetWholeText(sound_, dialog.selectedFiles().first());
}

void CTimerOptionsDialog::accept() {
  CountTimer& t = timer();
  const std::string name = title_->text().trimmed().toStdString();
  // Surrounding blanks are dropped first, so a title of spaces counts as empty and gets the
  // default name, while " Fuel " is kept as "Fuel".
  t.name = name.empty() ? DefaultTimerName(number_) : name;
  // Only the two bits that wait for OK are cleared and set again. The sound bit was written on its
  // click and must survive this. Repeat is kept even while its box is disabled.
  t.options &= ~(kTimerStartOnTakeoff | kTimerRepeat);
  if (takeoff_->isChecked()) t.options |= kTimerStartOnTakeoff;
  if (repeat_->isChecked()) t.options |= kTimerRepeat;
  CKeypadDialog::accept();
}

void CTimerOptionsDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    // F1 stops here and does not reach the base class.
    ShowHelp(QStringLiteral("TimerOptions"));
    return;
  }
  CKeypadDialog::keyPressEvent(event);
}

// The shape is ignored: the same column serves every screen.
QLayout* CTimerOptionsDialog::CreateFieldsLayout(ScreenShape) {
  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  auto* title_row = new QHBoxLayout;
  title_row->addWidget(title_label_);
  title_row->addWidget(title_, 1);
  column->addLayout(title_row);
  column->addWidget(takeoff_);
  column->addWidget(sound_group_);
  return column;
}
