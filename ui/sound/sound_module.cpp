// The sound module: sound channels on Qt Multimedia, loaded by the timers' alarm when it first
// plays.
#include <QSoundEffect>
#include <QUrl>

#include "ui/times/sound_channel.h"

namespace {

class EffectChannel final : public SoundChannel {
 public:
  void Play(const QString& file, bool repeat) override {
    effect_.stop();
    const QUrl source = QUrl::fromLocalFile(file);
    if (effect_.source() != source) effect_.setSource(source);
    effect_.setLoopCount(repeat ? QSoundEffect::Infinite : 1);
    effect_.play();  // asynchronous; a failure only sets the effect's status
  }
  void Stop() override { effect_.stop(); }

 private:
  QSoundEffect effect_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) SoundChannel* NimbrelCreateSoundChannel() {
  return new EffectChannel;
}
