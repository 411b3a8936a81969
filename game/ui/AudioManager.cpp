#include "game/ui/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/base/Paths.h"
#include "game/core/GameMaster.h"
#include "game/persistence/Profile.h"
#include "game/persistence/Utils.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <utility>

ENG_REGISTER_COMPONENT(ZK_AudioManager);

namespace {

// The music fades count game time, like every other tween of the game: a change asked for while the
// game is paused completes once it resumes.
constexpr eng::AudioClock MusicFadeClock = eng::AudioClock::Game;
// The fade-in of a new music clip; the fade-out takes half a second per unit of volume, so quiet
// music changes sooner.
constexpr float MusicFadeInSeconds = 0.5f;
constexpr float MusicFadeOutSecondsPerVolume = 0.5f;

} // namespace

// ---- tracks ----

bool ZK_AudioManager::AudioTrack::IsDestroyed() const { return !Source; }

bool ZK_AudioManager::AudioTrack::IsPlaying() const { return Source && Source->IsPlaying(); }

void ZK_AudioManager::AudioTrack::DestroyTrack() {
  if (eng::SoundEmitter* emitter = Source.Get()) {
    // The component goes at the end of the frame; it must not sound until then.
    emitter->Stop();
    eng::Engine::Destroy(emitter);
  }
}

// ---- creation and settings ----

void ZK_AudioManager::OnAwaken() {
  _musicSource = Owner().AddComponent<eng::SoundEmitter>();
  _soundSource = Owner().AddComponent<eng::SoundEmitter>();
  _musicSource->SetLoop(true);
  _trackLists.clear();
  _catch.clear();
  CheckSettings();
}

void ZK_AudioManager::CheckSettings() {
  bool soundOn = true;
  if (ZK_GameMaster* master = ZK_GameMaster::Instance(); master && master->Profile)
    soundOn = master->Profile->LoadDefault<bool>(ProfileVariableType::SoundOn, true);
  _soundVolume = soundOn ? 1.f : 0.f;
  _musicVolume = _soundVolume;
  // The music's fades are left alone: one of them carries a change of clip, and a settings
  // window re-reading the switch must not strand the music between two clips.
  if (_soundSource)
    _soundSource->StopFade();
}

void ZK_AudioManager::OnChangeAudio() {
  CheckSettings();
  // The effects emitter too, so effects already sounding fall silent with the switch rather than
  // at the next one-shot.
  if (_soundSource)
    _soundSource->SetVolume(_soundVolume);
  for (const Track& track : _trackLists)
    if (track->Source)
      track->Source->SetVolume(_soundVolume);
  ApplyMusicLevel();
}

void ZK_AudioManager::SetMusicVolumeMultiplier(float f) {
  _musicMultiplierVolume = std::clamp(f, 0.f, 1.f);
  ApplyMusicLevel();
}

void ZK_AudioManager::ApplyMusicLevel() {
  if (!_musicSource)
    return;
  eng::SoundEmitter& music = *_musicSource;
  const float level = MusicLevel();
  if (_musicTweener != 0 && music.IsFading()) {
    // Fading out towards another clip: the fade-out ends at silence whatever the level, and the
    // fade-in after it reads the level then. Only silence cannot wait for it.
    if (level <= 0.f) {
      music.StopFade(_musicTweener);
      _musicTweener = 0;
      SwitchMusic(std::exchange(_musicNext, nullptr));
    }
    return;
  }
  if (_musicFadeIn != 0 && music.IsFading() && level > 0.f) {
    FadeMusicIn();
    return;
  }
  music.StopFade();
  _musicTweener = _musicFadeIn = 0;
  _musicNext = nullptr;
  music.SetVolume(level);
}

void ZK_AudioManager::SetFolder(const std::string& s) { Folder = s.empty() ? "" : s + "/"; }

eng::SoundEmitter* ZK_AudioManager::MusicSource() const { return _musicSource.Get(); }
eng::SoundEmitter* ZK_AudioManager::SoundSource() const { return _soundSource.Get(); }

// ---- clips ----

std::shared_ptr<eng::AudioClip> ZK_AudioManager::GetClip(const std::string& id) {
  if (auto found = _catch.find(id); found != _catch.end())
    return found->second;
  auto clip = eng::ClipCache::Load(std::string(Paths::AudioFolder) + id);
  _catch.emplace(id, clip);
  return clip;
}

std::shared_ptr<eng::AudioClip> ZK_AudioManager::GetClip(const std::shared_ptr<eng::AudioClip>& clip) {
  if (!clip)
    return nullptr;
  _catch.try_emplace(clip->Name(), clip);
  return clip;
}

// ---- one-shots ----

void ZK_AudioManager::PlayOneShot(const std::string& id) {
  auto clip = GetClip(id);
  if (!clip || !_soundSource)
    return;
  _soundSource->PlayOneShot(clip);
  _soundSource->SetVolume(_soundVolume);
}

void ZK_AudioManager::PlayOneShotDelay(const std::string& id, float delay) {
  if (auto clip = GetClip(id))
    StartRoutine(OneShotAfter(std::move(clip), delay, false));
}

void ZK_AudioManager::PlayOneShotDelayUnscaled(const std::string& id, float delay) {
  if (auto clip = GetClip(id))
    StartRoutine(OneShotAfter(std::move(clip), delay, true));
}

eng::Routine ZK_AudioManager::OneShotAfter(std::shared_ptr<eng::AudioClip> clip, float delay, bool realTime) {
  co_await (realTime ? eng::Wait::RealSeconds(delay) : eng::Wait::Seconds(delay));
  if (!_soundSource)
    co_return;
  // Played like PlayOneShot, volume included: a delayed effect must honour the sound switch too.
  _soundSource->PlayOneShot(clip);
  _soundSource->SetVolume(_soundVolume);
}

// ---- music ----

void ZK_AudioManager::PlayMusic(const std::string& id) {
  if (_musicSequence) {
    StopRoutine(_musicSequence);
    _musicSequence = {};
  }
  ChangeMusic(id);
}

void ZK_AudioManager::ChangeMusic(const std::string& id) {
  auto clip = GetClip(id);
  // A missing clip changes nothing: the music playing goes on.
  if (!clip || !_musicSource)
    return;
  if (_musicSource->Clip() == clip && _musicSource->IsPlaying()) {
    // Asked for again while it fades out towards another clip: the player wants this one after
    // all, so the change is called off and it comes back up from where the fade-out had got to.
    if (_musicTweener != 0) {
      _musicSource->StopFade(_musicTweener);
      _musicTweener = 0;
      _musicNext = nullptr;
      FadeMusicIn();
    }
    return;
  }
  _musicSource->StopFade(_musicTweener);
  // An emitter runs one fade at a time, so the fade-out below also cuts short a fade-in still
  // under way from an earlier change; it starts from wherever that one had got to.
  eng::Ref<ZK_AudioManager> self(this);
  const float fadeOut = _musicSource->Volume() * MusicFadeOutSecondsPerVolume;
  _musicNext = clip;
  _musicFadeIn = 0;
  _musicTweener = _musicSource->FadeVolume(
      0.f, fadeOut,
      [self] {
        ZK_AudioManager* manager = self.Get();
        if (!manager || !manager->_musicSource)
          return;
        manager->_musicTweener = 0;
        manager->SwitchMusic(std::exchange(manager->_musicNext, nullptr));
      },
      MusicFadeClock);
}

void ZK_AudioManager::SwitchMusic(const std::shared_ptr<eng::AudioClip>& clip) {
  if (!clip || !_musicSource)
    return;
  eng::SoundEmitter& music = *_musicSource;
  music.SetClip(clip);
  music.Play();
  FadeMusicIn();
}

void ZK_AudioManager::FadeMusicIn() {
  if (!_musicSource)
    return;
  eng::SoundEmitter& music = *_musicSource;
  // Quicker the nearer the music already is to its level, as the fade-out is. Silence is not
  // faded to: the switch off means off now.
  const float level = MusicLevel();
  if (level <= 0.f) {
    music.StopFade();
    _musicFadeIn = 0;
    music.SetVolume(0.f);
    return;
  }
  const float seconds = MusicFadeInSeconds * std::abs(level - music.Volume());
  eng::Ref<ZK_AudioManager> self(this);
  _musicFadeIn = music.FadeVolume(
      level, seconds,
      [self] {
        if (ZK_AudioManager* manager = self.Get())
          manager->_musicFadeIn = 0;
      },
      MusicFadeClock);
}

void ZK_AudioManager::StopMusic() {
  if (_musicSource)
    _musicSource->Stop();
}

bool ZK_AudioManager::IsMusicPlaying() const {
  return _musicSource && _musicSource->Clip() && _musicSource->IsPlaying();
}

void ZK_AudioManager::PlayMusicSequence(const std::vector<std::string>& random, const std::string& last) {
  if (_musicSequence)
    StopRoutine(_musicSequence);
  _musicSequence = StartRoutine(MusicSequence(random, last));
}

eng::Routine ZK_AudioManager::MusicSequence(std::vector<std::string> random, std::string last) {
  // Each round is a fresh shuffle; the round starting over stands for the sequence restarting.
  for (;;) {
    co_await eng::Wait::Frame();
    std::vector<std::string> pool = random;
    std::vector<std::string> playList;
    while (!pool.empty()) {
      const std::string picked = Utils::RandomElement(pool);
      playList.push_back(picked);
      pool.erase(std::find(pool.begin(), pool.end(), picked));
    }
    playList.push_back(last);
    for (const std::string& entry : playList) {
      auto clip = GetClip(entry);
      // A missing entry is skipped: there is no length to wait for.
      if (!clip)
        continue;
      ChangeMusic(entry);
      co_await eng::Wait::Seconds(clip->Length());
    }
  }
}

// ---- tracks ----

ZK_AudioManager::Track ZK_AudioManager::MakeTrack(const std::string& id,
                                                  const std::shared_ptr<eng::AudioClip>& clip) {
  auto track = std::make_shared<AudioTrack>();
  track->Id = id;
  eng::SoundEmitter* emitter = Owner().AddComponent<eng::SoundEmitter>();
  track->Source = emitter;
  _trackLists.push_back(track);
  emitter->SetClip(clip);
  emitter->SetVolume(_soundVolume);
  return track;
}

ZK_AudioManager::Track ZK_AudioManager::PlayTrack(const std::string& id, bool loop) {
  auto clip = GetClip(id);
  if (!clip) {
    eng::Log::Error("Not exist clip {}", id);
    return nullptr;
  }
  Track track = MakeTrack(id, clip);
  track->Source->SetLoop(loop);
  track->Source->Play();
  return track;
}

ZK_AudioManager::Track ZK_AudioManager::PlayTrack(const std::shared_ptr<eng::AudioClip>& clip) {
  auto known = GetClip(clip);
  if (!known) {
    eng::Log::Error("Not exist clip {}", clip ? clip->Name() : std::string());
    return nullptr;
  }
  Track track = MakeTrack(known->Name(), known);
  track->Source->Play();
  return track;
}

ZK_AudioManager::Track ZK_AudioManager::LoadTrack(const std::string& id) {
  auto clip = GetClip(id);
  if (!clip) {
    eng::Log::Error("Not exist clip{}", id);
    return nullptr;
  }
  return MakeTrack(id, clip);
}

void ZK_AudioManager::PlayTrack(const Track& track, bool rebind, bool loop) {
  if (!track || !track->Source)
    return;
  eng::SoundEmitter& emitter = *track->Source;
  if (emitter.IsPlaying() && !rebind) {
    emitter.SetLoop(loop);
    return;
  }
  emitter.SetLoop(loop);
  emitter.SetVolume(_soundVolume);
  emitter.Play();
}

void ZK_AudioManager::StopTrack(const Track& track) {
  if (!track || !track->Source)
    return;
  try {
    track->Source->Stop();
  } catch (const std::exception& error) {
    // A failing stop must not break the caller's flow; it is only reported.
    std::cout << error.what() << std::endl;
  }
}

void ZK_AudioManager::RemoveTrack(const Track& track) {
  if (!track)
    return;
  if (track->Source)
    track->DestroyTrack();
  std::erase(_trackLists, track);
}
