#pragma once
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/times/count_timer.h"
#include "ui/times/sound_channel.h"

// Plays the timers' sounds asynchronously: the timer's wave file, or the program's own alarm
// when none is chosen. A sound that cannot play (no sound device, a missing or broken file, no
// sound module) is silently ignored. A timer with "Repeat" sounds again and again until it is touched (any action
// on it in the Timers dialog, or a tap on its value) or a minute of the monotonic clock has
// passed. Touching a timer also ends its alert (the flashing value).
class CTimerAlarm : public QObject {
  Q_OBJECT
 public:
  static constexpr int64_t kRepeatMs = 60 * 1000;

  // `own_sound`: the program's alarm file ("" when it was not found).
  CTimerAlarm(QString own_sound, QObject* parent = nullptr);
  ~CTimerAlarm() override;

  // The timer passed zero with "Play sound at 0:00" set; `now_ms` from the monotonic clock.
  void Ring(const CountTimer& timer, int64_t now_ms);
  // Plays a sound file once ("Play" of the Options dialog).
  void PlayOnce(const std::string& sound);
  // The timer was touched: its alert ends and a repeating sound stops.
  void Touch(CountTimer& timer);
  // The one-second tick (monotonic milliseconds): repeating sounds stop a minute after they
  // began.
  void OnTick(int64_t now_ms);

  bool repeating(int number) const;
  // The file a timer's sound setting plays: the setting itself, or the program's alarm when it
  // is empty.
  QString SoundFile(const std::string& sound) const;
  // The file last started for a timer (kTimerCount: the "Play" button), "" when none.
  QString last_played(int slot) const { return last_played_[slot]; }

 private:
  void Play(int slot, const QString& file, bool repeat);
  void StopRepeat(int number);

  QString own_sound_;
  // The sound module's entry, looked for at the first sound (null when it is not there).
  SoundModuleCreateFn create_channel_ = nullptr;
  bool module_looked_for_ = false;
  std::array<std::unique_ptr<SoundChannel>, kTimerCount + 1> channels_;
  std::array<QString, kTimerCount + 1> last_played_;
  std::array<std::optional<int64_t>, kTimerCount> repeat_since_;
};
