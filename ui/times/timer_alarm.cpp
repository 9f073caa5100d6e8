/*
 * Gives each timer its own sound channel, and one more to single plays, made on demand by a module
 * looked for at the first sound. Ring and PlayOnce both go through Play. repeat_since_ marks the
 * timers whose sound was started as a loop, and Touch or OnTick ends the loop through StopRepeat.
 */
#include "ui/times/timer_alarm.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace {

// The sound module beside the program (the build folder) or in <prefix>/lib/nimbrel once
// installed. It is never unloaded: Qt does not support unloading its libraries while it runs.
SoundModuleCreateFn FindSoundModule() {
  const QString folder = QCoreApplication::applicationDirPath();
  const QString file = QString::fromLatin1(kSoundModuleFile);
  for (const QString& path : {folder + QLatin1Char('/') + file,
                              folder + QStringLiteral("/../lib/nimbrel/") + file}) {
    if (!QFileInfo(path).isFile()) continue;
    QLibrary module(path);
    if (auto create = reinterpret_cast<SoundModuleCreateFn>(
            module.resolve(kSoundModuleCreateSymbol))) {
      // The QLibrary object ends here, but its destructor does not unload the library, so the
      // returned function stays callable.
      return create;
    }
  }
  return nullptr;
}

}  // namespace

CTimerAlarm::CTimerAlarm(QString own_sound, QObject* parent)
    : QObject(parent), own_sound_(std::move(own_sound)) {}

CTimerAlarm::~CTimerAlarm() = default;

QString CTimerAlarm::SoundFile(const std::string& sound) const {
  return sound.empty() ? own_sound_ : QString::fromStdString(sound);
}

void CTimerAlarm::Play(int slot, const QString& file, bool repeat) {
  // Noted before the checks below, so it names the file asked for even when nothing sounds.
  last_played_[slot] = file;
  // A file that is not there is not tried: nothing to play, nothing to say.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  if (!module_looked_for_) {
    // Set whatever the search finds, so a module that is not there is not looked for again at each
    // sound.
    module_looked_for_ = true;
    create_channel_ = FindSoundModule();
  }
  std::unique_ptr<SoundChannel>& channel = channels_[slot];
  if (!channel && create_channel_) channel.reset(create_channel_());
  if (channel) channel->Play(file, repeat);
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
  // A sound played once has no mark in repeat_since_, so touching its timer lets it play to its
  // end.
  if (number < 0 || number >= kTimerCount || !repeat_since_[number]) return;
  repeat_since_[number].reset();
  if (channels_[number]) channels_[number]->Stop();
}

void CTimerAlarm::OnTick(int64_t now_ms) {
  for (int i = 0; i < kTimerCount; ++i) {
    // A loop begun at 5000 ends at the first tick at or after 65000.
    if (repeat_since_[i] && now_ms - *repeat_since_[i] >= kRepeatMs) StopRepeat(i);
  }
}

bool CTimerAlarm::repeating(int number) const {
  return number >= 0 && number < kTimerCount && repeat_since_[number].has_value();
}
