#include "ui/times/timer_alarm.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

CTimerAlarm::CTimerAlarm(QString own_sound, QObject* parent)
    : QObject(parent), own_sound_(std::move(own_sound)) {}

QString CTimerAlarm::SoundFile(const std::string& sound) const {
  return sound.empty() ? own_sound_ : QString::fromStdString(sound);
}

void CTimerAlarm::Play(int slot, const QString& file, bool repeat) {
  last_played_[slot] = file;
  // A file that is not there is not tried: nothing to play, nothing to say.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  QSoundEffect*& effect = effects_[slot];
  if (!effect) effect = new QSoundEffect(this);
  effect->stop();
  const QUrl source = QUrl::fromLocalFile(file);
  if (effect->source() != source) effect->setSource(source);
  effect->setLoopCount(repeat ? QSoundEffect::Infinite : 1);
  effect->play();  // asynchronous; a failure only sets the effect's status
}

void CTimerAlarm::Ring(const CountTimer& timer, int64_t now_ms) {
  if (timer.number < 0 || timer.number >= kTimerCount) return;
  const bool repeat = timer.options & kTimerRepeat;
  if (repeat) {
    repeat_since_[timer.number] = now_ms;
  } else {
    repeat_since_[timer.number].reset();
  }
  Play(timer.number, SoundFile(timer.sound), repeat);
}

void CTimerAlarm::PlayOnce(const std::string& sound) { Play(kTimerCount, SoundFile(sound), false); }

void CTimerAlarm::Touch(CountTimer& timer) {
  timer.alert = false;
  StopRepeat(timer.number);
}

void CTimerAlarm::StopRepeat(int number) {
  if (number < 0 || number >= kTimerCount || !repeat_since_[number]) return;
  repeat_since_[number].reset();
  if (QSoundEffect* effect = effects_[number]) effect->stop();
}

void CTimerAlarm::OnTick(int64_t now_ms) {
  for (int i = 0; i < kTimerCount; ++i) {
    if (repeat_since_[i] && now_ms - *repeat_since_[i] >= kRepeatMs) StopRepeat(i);
  }
}

bool CTimerAlarm::repeating(int number) const {
  return number >= 0 && number < kTimerCount && repeat_since_[number].has_value();
}
