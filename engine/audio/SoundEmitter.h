#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VolumeFade.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class AudioClip;

// Something on a game object that makes sound: one clip that it plays, loops and stops, plus any
// number of overlapping one-shots, all at the emitter's volume.
//
// Whether it is playing is kept by the real-time clock from the clip's length, not read back from
// the mixer: a clip of 2 s started at real time t plays until t + 2 (for ever when looping), with a
// device, with the dummy driver and with none alike. Real time, because the mixer plays at the
// device's pace whatever the game's time scale; pausing the game does not pause sound.
class SoundEmitter : public Component {
  ENG_TYPE(SoundEmitter)
public:
  void Reflect(Fields& fields) override;

  // The clip Play starts; changing it stops the clip that was playing (one-shots go on).
  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& Clip() const { return clip; }

  // Volume in [0, 1]; a change reaches everything the emitter is sounding at once.
  float Volume() const { return volume; }
  void SetVolume(float value);
  // Whether Play repeats the clip until stopped. Turning it off while looping lets the current pass
  // finish; turning it on while playing keeps the clip going.
  bool Loop() const { return loop; }
  void SetLoop(bool value);

  // Playback.
  // Starts the clip from its beginning (restarting it if it plays). Nothing without a clip, and
  // nothing while the emitter is disabled or its object inactive (the same holds for one-shots).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays a clip once over whatever else sounds, at volume × volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.f);
  // The clip or any one-shot is still sounding.
  bool IsPlaying() const;
  // Seconds into the current pass of the clip; 0 when it is not playing.
  float PlaybackTime() const;

  // Volume fades. Starting one replaces a fade already running, without completing it.
  VolumeFade::Id FadeVolume(float target, float seconds, std::function<void()> onComplete = {},
                            AudioClock clock = AudioClock::Game);
  // Stops the running fade, without completing it: the volume stays where the fade had taken it.
  void StopFade();
  // Stops the fade only if it is still the one with this id.
  void StopFade(VolumeFade::Id id);
  bool IsFading() const { return fade.id != 0; }

  // How many emitters the next frame steps: only those playing, sounding a one-shot or fading. An
  // idle emitter costs nothing per frame, however many a scene keeps.
  static std::size_t SteppedCount();

  // Notifications: a disabled or destroyed emitter falls silent.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  // A one-shot still sounding.
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    double start = 0; // real time
    float volumeScale = 1;
    AudioDevice::Voice voice;
  };

  // Advances fades and keeps the mixer in step with the clock, once per frame for every emitter
  // that has something to do.
  static void StepAll();
  static const bool systemRegistered;
  // Enters the emitter in the frame's list, once; it leaves by itself when it falls idle.
  void MarkStepped();
  bool Idle() const { return !playing && oneShots.empty() && fade.id == 0; }
  void StepFade();
  void SyncMixer();
  // Ends a pass of the clip that has run out (not looping), so later changes see it stopped.
  void Settle(double now);
  bool ClipPlaying(double now) const;

  // Serialized.
  ResourcePath clipPath; // a clip to start with, from the resource folder; may be empty
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false; // starts the clip whenever the emitter is enabled, so at creation

  std::shared_ptr<AudioClip> clip; // may be null
  bool playing = false;            // Play was called and the clip has not been stopped
  double playStart = 0;            // real time the current pass began
  AudioDevice::Voice voice;        // the clip on the mixer; empty when silent
  bool voiceLoops = false;         // the mixer voice was started looping
  std::vector<OneShot> oneShots;
  VolumeFade fade;      // id 0: none
  bool stepped = false; // in the frame's list of emitters to step
};

} // namespace eng
