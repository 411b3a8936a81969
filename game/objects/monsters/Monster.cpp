/*
 * Carries a monster from its run ahead of the arrow to the hit that ends the shot. Awake gathers
 * its parts, Start decides whether it is complete and fixes the growth range, and the spawner
 * drives ChangeScale and HideFog. Shoot pays, records the hit and opens the next screen. Progress
 * lives in one preference entry per ID: its presence is read as having been shot before, its
 * number as the count of kids.
 */
#include "game/objects/monsters/Monster.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/io/PreferenceStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/Pause.h"
#include "game/combo/ComboCounter.h"
#include "game/core/GameMaster.h"
#include "game/economy/CoinsCurrency.h"
#include "game/flight/LevelMaster.h"
#include "game/flight/RunEndScreens.h"
#include "game/objects/monsters/HitMonsters.h"
#include "game/objects/monsters/MonsterScreens.h"
#include "game/objects/monsters/MonstersData.h"
#include "game/persistence/PrefsKeys.h"
#include "game/ui/AudioManager.h"
#include "game/world/EndlessWorld.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(ZK_Monster);

namespace {

void ReportBecameJumper(int id) { ZK_GameMaster::Report("monster_became_jumper", {{"ID", int64_t{id}}}); }

// The run ends on the completion view; with none in the scene, on the level master's next try.
void OpenCompletion() {
  if (ZK_CompletionScreen* completion = eng::Services::Find<ZK_CompletionScreen>())
    completion->Show(false, 0.f, true);
  else if (ZK_LevelMaster* level = ZK_LevelMaster::Instance())
    level->RunEnded();
}

} // namespace

void ZK_Monster::Reflect(eng::Fields& fields) {
  fields.Field("ID", ID);
  fields.Field("Icon", Icon);
  fields.Field("_fogTransform", _fogTransform);
  fields.Field("_monsterVoice", _monsterVoice);
  fields.Field("StopMovingDistance", StopMovingDistance);
  fields.Field("StopCameraDistance", _stopCameraDistance);
  fields.Field("CameraPosAfterShotShift", CameraPosAfterShotShift);
  fields.Field("ScaleIfShooted", ScaleIfShooted);
  fields.Field("OffsetXArrow", OffsetXArrow);
  fields.Field("Type", Type);
  fields.Field("MaxChildrenCount", MaxChildrenCount);
}

void ZK_Monster::Awake() {
  _baseScale = GetTransform().LocalScale();
  if (_fogTransform)
    Fog = eng::Ref<eng::SpriteRenderer>(_fogTransform->GetComponent<eng::SpriteRenderer>());
  _animator = eng::Ref<eng::Animator>(Owner().GetComponentInChildren<eng::Animator>(true));

  if (std::ranges::find(HiddenUntilShotIds, ID) != std::end(HiddenUntilShotIds) &&
      !eng::PreferenceStore::HasKey(PrefsKeys::MonsterShootKey(ID))) {
    Owner().SetActive(false);
    return;
  }

  // A world that has not started yet colours the sprite with its first fog when it does.
  const eng::Color fog = ZK_EndlessWorld::CurrentFogColor;
  if (Fog && fog.a > 0.f)
    Fog->SetColor(fog);
  if (auto* world = eng::Engine::FindObjectOfType<ZK_EndlessWorld>())
    world->OnCollectFogSprites.Subscribe(&Owner(), [this](std::vector<eng::SpriteRenderer*>& sprites) {
      if (Fog)
        sprites.push_back(Fog.Get());
    });
}

void ZK_Monster::Start() {
  _allChildrenCreated = IsAllChildrenCreated();
  if (_allChildrenCreated) {
    ShowLove();
    // The arrow passes into a complete monster instead of meeting a wall; the look-ahead still
    // finds it on the targets' zone layer.
    if (auto* box = Owner().GetComponent<eng::BoxCollider>()) {
      const eng::Vec3 scale = GetTransform().LocalScale();
      eng::Vec3 size = box->Size();
      // Dividing by the current scale cancels it: with a base scale of 1, a current scale of 0.5
      // and a width of 100, the box becomes 600 wide locally and 300 once scaled, three times the
      // base width. A zero scale keeps the authored width, as it cannot be divided by.
      if (scale.x != 0.f)
        size.x *= _baseScale.x / scale.x * 3.f;
      box->SetSize(size);
      box->SetTrigger(true);
      box->SetLayer(ZK_ArrowTarget::ZoneLayer);
    }
  }
  // The scale found here is taken as the half-size start, so the spawner's halving has to come
  // before Start. ChangeScale needs both values, which IsInit announces.
  _minScale = GetTransform().LocalScale();
  _normalScale = 2.f * _minScale;
  IsInit = true;
}

eng::Vec3 ZK_Monster::CameraPosAfterShot() const {
  return GetTransform().Position() + CameraPosAfterShotShift;
}

int ZK_Monster::KidsCount() const { return eng::PreferenceStore::GetInt(PrefsKeys::MonsterShootKey(ID), 0); }

void ZK_Monster::Shoot() {
  const std::string key = PrefsKeys::MonsterShootKey(ID);
  if (!eng::PreferenceStore::HasKey(key)) {
    ZK_CoinsCurrency::Instance()->Add(ID == 1 ? FirstShotCoinsOfMonsterOne : FirstShotCoins, true, 0.f);
    eng::PreferenceStore::SetInt(key, 0);
  }
  // Must be asked before the ID joins the hit list further down, or the answer would always be no.
  if (ZK_HitMonsters::IsFirstShot(ID))
    ZK_GameMaster::Report("ZK_first_shot_monster_" + std::to_string(ID));

  if (ZK_AudioManager* audio = ZK_AudioManager::Instance()) {
    audio->SetFolder("");
    audio->PlayOneShot("ArrowHitOnCharacter");
    audio->SetFolder("ZK");
    audio->PlayOneShotDelayUnscaled(_monsterVoice, VoiceDelaySeconds);
  }
  ShowLove();

  ZK_MonsterMatchingScreen* matching = eng::Services::Find<ZK_MonsterMatchingScreen>();
  if (matching) {
    // The ID is added before the emptiness check. With the default list, a first hit on monster 0
    // leaves [0] and the run goes to completion; a first hit on monster 4 gives [0, 4] and the
    // matching screen opens.
    matching->AddMonsterToMatchingList(ID);
    matching->SetShotMonster(*this);
  } else {
    ZK_HitMonsters::Add(ID);
  }
  // Without a matching screen the run still ends, on the completion view.
  if (!matching || matching->MonstersListIsEmpty())
    OpenCompletion();
  else
    matching->Show();

  ZK_GameMaster::Report("ZK_shot_monster", {{"Monster_ID", int64_t{ID}}});
  if (ZK_ComboCounter* combo = ZK_ComboCounter::Instance())
    combo->RecordBounce(ZK_ComboCounter::BounceSender::Monster, true);
}

void ZK_Monster::DisableCollider() {
  for (eng::Collider* collider : Owner().GetComponentsInChildren<eng::Collider>(true))
    collider->SetEnabled(false);
}

void ZK_Monster::AddNewChild() {
  const int kids = KidsCount() + 1;
  eng::PreferenceStore::SetInt(PrefsKeys::MonsterShootKey(ID), kids);
  // Equality reports the change once: with a maximum of 3 the third kid reports and a fourth would
  // not.
  if (kids == MaxChildrenCount)
    ReportBecameJumper(ID);
}

void ZK_Monster::SetFullChildren() {
  // Also keeps repeated checks from reporting again. For a maximum of 0 it returns before writing,
  // so a monster never shot gets no entry here and its first reward stays due.
  if (KidsCount() >= MaxChildrenCount)
    return;
  eng::PreferenceStore::SetInt(PrefsKeys::MonsterShootKey(ID), MaxChildrenCount);
  ReportBecameJumper(ID);
}

bool ZK_Monster::IsAllChildrenCreated() {
  const std::shared_ptr<ZK_MonstersData>& list = ZK_MonstersData::Current;
  const int index = list ? list->IndexOf(ID) : -1;
  // Couples are checked against earlier list entries alone: index 3 needs kids with entries 0, 1
  // and 2. The first entry, or an ID not listed, has nothing to check and counts as complete.
  bool complete = true;
  if (index > 0) {
    // A couple that does not exist counts as a kid still missing.
    const ZK_MonsterKids* kids = eng::Services::Find<ZK_MonsterKids>();
    for (int j = 0; j < index && complete; ++j)
      complete = kids && kids->HasKid(Type, list->Monsters[static_cast<std::size_t>(j)].TemplateType);
  }
  if (complete)
    SetFullChildren();
  return complete;
}

void ZK_Monster::ShowLove() {
  if (_animator)
    _animator->SetBool("Love", true);
}

void ZK_Monster::HideFog() {
  if (Owner().ActiveInHierarchy() && _fogTransform)
    StartRoutine(SlideFog());
}

eng::Routine ZK_Monster::SlideFog() {
  eng::Transform& fog = _fogTransform->GetTransform();
  const eng::Vec3 from = fog.LocalPosition();
  const eng::Vec3 to{from.x, FogHiddenY, from.z};
  float left = FogSlideSeconds;
  while (left > 0.f) {
    left = std::max(0.f, left - ZK_Pause::RunDelta());
    // The node may have gone during the wait, so it is checked again each frame. Starting at
    // height 5 with 0.5 of the 2 seconds left, the fog is 75% of the way down, at -10.
    if (_fogTransform)
      _fogTransform->GetTransform().SetLocalPosition(from + (to - from) * (1.f - left / FogSlideSeconds));
    co_await eng::Wait::Frame();
  }
}

void ZK_Monster::ChangeScale(float distance) {
  // With a stop distance of 1000, 250 flown gives f = 0.25, or 0.625 of full size. A stop distance
  // of 0 or less gives full size at once.
  const float f = StopMovingDistance > 0.f ? std::clamp(distance / StopMovingDistance, 0.f, 1.f) : 1.f;
  GetTransform().SetLocalScale(_minScale + f * (_normalScale - _minScale));
}
