#pragma once
class QString;

// One sound at a time, played asynchronously. The sound module (nimbrel-sound.so, on Qt
// Multimedia) makes them, so that the program loads the sound libraries only when it first
// plays a sound.
class SoundChannel {
 public:
  virtual ~SoundChannel() = default;
  // Plays the wave file once, or over and over; a sound playing on the channel stops first. A
  // file that cannot play only stays silent.
  virtual void Play(const QString& file, bool repeat) = 0;
  virtual void Stop() = 0;
};

inline constexpr const char* kSoundModuleFile = "nimbrel-sound.so";
// extern "C" SoundChannel* NimbrelCreateSoundChannel(): a new channel, owned by the caller.
inline constexpr const char* kSoundModuleCreateSymbol = "NimbrelCreateSoundChannel";
using SoundModuleCreateFn = SoundChannel* (*)();
