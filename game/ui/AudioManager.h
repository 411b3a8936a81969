#pragma once

#include "engine/audio/VolumeFade.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/base/SingletonMono.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AudioClip;
class SoundEmitter;
} // namespace eng

// The game's sound desk: plays every effect by clip name, once or after a delay, one looping music
// track with cross-fades, and tracks (long or looping sounds a caller starts and stops, such as the
// dive whoosh). The settings' single sound switch turns effects and music on or off together.
// Created on first use and kept alive across scene loads.
class ZK_AudioManager : public ZK_SingletonMono<ZK_AudioManager> {
  ENG_TYPE(ZK_AudioManager)
public:
  // A sound a caller starts and stops itself, on an emitter of its own.
  class AudioTrack {
  public:
    std::string Id;                     // the clip name
    eng::Ref<eng::SoundEmitter> Source; // empty once the emitter is destroyed

    // The emitter no longer exists.
    bool IsDestroyed() const;
    // The emitter exists and is playing.
    bool IsPlaying() const;
    // Silences and destroys the emitter (it goes at the end of the frame).
    void DestroyTrack();
  };
  // Callers keep tracks by this handle; null stands for "no track" everywhere.
  using Track = std::shared_ptr<AudioTrack>;

  // A folder prefix callers set and restore around their sounds; clip lookups do not read it.
  std::string Folder;

  // Sets Folder: empty for the root, else the name followed by "/".
  void SetFolder(const std::string& s);

  // Clips, loaded from "ZK_Resources/Audio/<id>" on first use. A name that was not found is
  // remembered too, so a missing clip costs one disk look-up per process.
  std::shared_ptr<eng::AudioClip> GetClip(const std::string& id);
  // The same clip, entered in the cache under its own name if that name is new; null for null.
  std::shared_ptr<eng::AudioClip> GetClip(const std::shared_ptr<eng::AudioClip>& clip);

  // One-shot effects; a missing clip plays nothing, silently.
  void PlayOneShot(const std::string& id);
  // After `delay` seconds of game time: waits while the game is paused.
  void PlayOneShotDelay(const std::string& id, float delay);
  // After `delay` seconds of real time.
  void PlayOneShotDelayUnscaled(const std::string& id, float delay);

  // Music: one looping clip at a time, changed by a fade out and a fade in.
  void PlayMusic(const std::string& id);
  void StopMusic();
  bool IsMusicPlaying() const;
  // Plays the clips of `random` in a fresh shuffle and then `last`, each for its length, for ever.
  void PlayMusicSequence(const std::vector<std::string>& random, const std::string& last);

  // Tracks. The ones that make a track log "Not exist clip…" and return null for a missing clip.
  Track PlayTrack(const std::string& id, bool loop);
  // Starts a clip object once on a new track; its name becomes the track's id.
  Track PlayTrack(const std::shared_ptr<eng::AudioClip>& clip);
  // A track ready to play but not started.
  Track LoadTrack(const std::string& id);
  // Starts a track again from the beginning; a track already playing only takes the loop flag,
  // unless `rebind` asks for the restart.
  void PlayTrack(const Track& track, bool rebind, bool loop);
  void StopTrack(const Track& track);
  // Destroys the track's emitter and forgets the track.
  void RemoveTrack(const Track& track);

  // Settings.
  // Re-reads the sound switch and applies it to the effects, every track and the music at once. A
  // music change under way still arrives at its new clip.
  void OnChangeAudio();
  // Scales the music's level (the switch's volume times this); the switch off keeps it silent.
  void SetMusicVolumeMultiplier(float f);

  // What the manager holds, for the game's tests and tools.
  eng::SoundEmitter* MusicSource() const;
  eng::SoundEmitter* SoundSource() const;
  const std::vector<Track>& Tracks() const { return _trackLists; }
  float MusicVolume() const { return _musicVolume; }
  float SoundVolume() const { return _soundVolume; }

protected:
  // Creation: replaces the base's step of moving the object to the top of the scene.
  void OnAwaken() override;

private:
  void CheckSettings();
  // PlayMusic without ending the running sequence, which calls it for each of its clips.
  void ChangeMusic(const std::string& id);
  // The music's level: the switch's volume times the multiplier.
  float MusicLevel() const { return _musicVolume * _musicMultiplierVolume; }
  // Moves the music to its level: at once when it is to fall silent or nothing fades, else by a
  // fade-in re-aimed at the new level.
  void ApplyMusicLevel();
  // The end of a fade-out: the new clip starts and fades in.
  void SwitchMusic(const std::shared_ptr<eng::AudioClip>& clip);
  void FadeMusicIn();
  eng::Routine OneShotAfter(std::shared_ptr<eng::AudioClip> clip, float delay, bool realTime);
  eng::Routine MusicSequence(std::vector<std::string> random, std::string last);
  Track MakeTrack(const std::string& id, const std::shared_ptr<eng::AudioClip>& clip);

  eng::Ref<eng::SoundEmitter> _musicSource;                      // loops; made at creation
  eng::Ref<eng::SoundEmitter> _soundSource;                      // every one-shot; made at creation
  std::map<std::string, std::shared_ptr<eng::AudioClip>> _catch; // null: looked for and not found
  eng::VolumeFade::Id _musicTweener = 0;      // the fade-out of a music change under way; 0 for none
  std::shared_ptr<eng::AudioClip> _musicNext; // the clip that fade-out leads to; null without one
  eng::VolumeFade::Id _musicFadeIn = 0;       // the fade-in after a change; 0 for none
  float _musicVolume = 1;                     // 1 when sound is on, else 0
  float _soundVolume = 1;                     // 1 when sound is on, else 0
  float _musicMultiplierVolume = 1;           // scales the music's level; 1 unless a caller sets it
  // Kept for callers that set it; no playback reads it.
  float _soundMultiplierVolume = 1;
  eng::RoutineId _musicSequence;  // the music sequence running, or empty
  std::vector<Track> _trackLists; // every track made and not removed
};
