#include "game/combo/ComboSounds.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/ui/AudioManager.h"

ENG_REGISTER_COMPONENT(ZK_ComboSounds);

namespace {
// The shout of a combo that has just reached a tier; null for other values.
const char* ShoutFor(int value) {
  switch (value) {
  case 2:
    return "combo_1_shout";
  case 5:
    return "combo_2_static";
  case 12:
    return "combo_3_fire";
  case 25:
    return "combo_4_gold";
  case 50:
    return "combo_5_diamond";
  default:
    return nullptr;
  }
}
} // namespace

void ZK_ComboSounds::OnComboIncreased(int value, bool quietly) {
  if (!quietly)
    Play(value);
}

void ZK_ComboSounds::Play(int value) {
  if (const char* shout = ShoutFor(value))
    Request(shout, ShoutDelay);

  const double now = eng::Time::RealNow();
  // After a pause the scale does not drop to the bottom but to the start of its group of five, so
  // a long combo keeps sounding high.
  if (now - _time > NotePause)
    _k = _k / 5 * 5 + 1;
  else
    _k += 1;
  if (_k > NoteCount)
    _k = 1;
  Request("WB_ComboProg_" + std::to_string(_k), 0.f);
  _time = now;
}

void ZK_ComboSounds::Request(const std::string& clip, float delay) {
  SoundRequested.Invoke(clip, delay);
  ZK_AudioManager* audio = ZK_AudioManager::Instance();
  if (!audio)
    return;
  if (delay > 0.f)
    audio->PlayOneShotDelayUnscaled(clip, delay);
  else
    audio->PlayOneShot(clip);
}
