#pragma once

#include <cstdint>
#include <string>

namespace eng {

class AudioClip;

// The sound output, on SDL_mixer: the system's audio device in play, SDL's silent "dummy" driver
// when the engine runs headless, or nothing at all when no device can be opened. Emitters keep
// their own state by the clock and only mirror it here, so game logic and tests behave the same
// with a device, with the dummy driver and with none; only what reaches the speakers differs.
class AudioDevice {
public:
  // One clip sounding on one mixer channel; empty when it plays silently (no device, no free
  // channel). A voice of a channel that was since reused reads as no longer sounding.
  struct Voice {
    int channel = -1;
    uint64_t serial = 0;
    explicit operator bool() const { return channel >= 0; }
  };

  // Opening and closing.
  // Opens the mixer unless it is open; false when there is no device. A failure is remembered,
  // so a machine without sound tries once rather than on every sound.
  static bool Open();
  static bool IsOpen();
  // The SDL driver in use ("dummy", "pulseaudio", …); empty while closed.
  static const std::string& DriverName();
  // Stops every voice, frees the mixer's copies of the clips and closes the device; the next Open
  // tries again.
  static void Close();
  // With false no device is opened (and an open one is closed): everything plays silently.
  static void SetAllowed(bool allowed);
  static bool Allowed();

  // Voices, for the sound emitters. Each opens the device on first use.
  // Starts a clip, looping for ever or once, at a volume in [0, 1].
  static Voice Play(const AudioClip& clip, bool loop, float volume);
  static void SetVolume(Voice voice, float volume);
  static void Stop(Voice voice);
  // Ends the voice after the given seconds (a looping voice finishing its current pass).
  static void StopAfter(Voice voice, float seconds);
  // Cancels a StopAfter.
  static void KeepPlaying(Voice voice);
  static bool IsSounding(Voice voice);
  // How many voices are sounding on the mixer now.
  static int SoundingCount();

  // Frees the mixer's copy of a clip, stopping the voices that use it; the clip is going away.
  static void Forget(const AudioClip& clip);
};

} // namespace eng
