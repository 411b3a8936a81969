/*
 * Plays the love cut scene from two monster ids to the return to the game scene. Awake settles the
 * pair, looks up their couple and saves the kid; Start runs MainSequence, which lays out the
 * scenery, brings the figures together and then picks KidRoutine or, without a couple,
 * ReturnWithoutKid. Both lead to OpenGame, in the first case through the card's Closed event. The
 * steps are coroutines that share member refs, and a ref is tested again after a wait because its
 * object may have been destroyed meanwhile.
 */
#include "game/meta/cutscene/SexCutScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameMaster.h"
#include "game/hud/ResourceFlyToUISpawner.h"
#include "game/meta/couples/Couples.h"
#include "game/meta/cutscene/FadeAfterSexScene.h"
#include "game/meta/cutscene/NewBabyView.h"
#include "game/meta/matching/CutScenePair.h"
#include "game/objects/monsters/Monster.h"
#include "game/objects/monsters/MonstersData.h"
#include "game/persistence/Profile.h"
#include "game/services/TimeManager.h"
#include "game/ui/AnimationSinMove.h"
#include "game/ui/AudioManager.h"
#include "game/ui/Vibration.h"
#include "game/world/BiomeData.h"
#include "game/world/Chunk.h"
#include "game/world/ObjectsOnChunkSpawner.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(ZK_SexCutScene);

namespace {

// Bounds-checked lookup in an authored list: null for a negative index, one past the end or an
// empty slot, so callers need just one test.
template <typename T>
T* At(const std::vector<eng::Ref<T>>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size())
    return nullptr;
  return list[static_cast<size_t>(index)].Get();
}

void SetLove(eng::GameObject* figure) {
  if (!figure)
    return;
  if (auto* animator = figure->GetComponentInChildren<eng::Animator>(true))
    animator->SetBool("Love", true);
}

void PlayOneShot(const std::string& clip) {
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->PlayOneShot(clip);
}

// Where the kid and its hearts are made: in front of the camera, so they fill the view whatever
// the stretch of world behind.
eng::Transform* CameraTransform() {
  eng::Camera* camera = eng::Camera::Main();
  return camera ? &camera->Owner().GetTransform() : nullptr;
}

} // namespace

void ZK_SexCutScene::Reflect(eng::Fields& fields) {
  fields.Field("_startChunks", _startChunks);
  fields.Field("_chunkSize", _chunkSize);
  fields.Field("_lastPositionX", _lastPositionX);
  fields.Field("_leftMonsterID", _leftMonsterID);
  fields.Field("_rightMonsterID", _rightMonsterID);
  fields.Field("_monstersData", _monstersData);
  fields.Field("_biomes", _biomes);
  fields.Field("_leftMonsters", _leftMonsters);
  fields.Field("_rightMonsters", _rightMonsters);
  fields.Field("voices", voices);
  fields.Field("_fog", _fog);
  fields.Field("_light", _light);
  fields.Field("_fade", _fade);
  fields.Field("_loveEffect", _loveEffect);
  fields.Field("_frontLoveSexEffect", _frontLoveSexEffect);
  fields.Field("_frontLoveSexEffect1", _frontLoveSexEffect1);
  fields.Field("_frontLoveSexEffect2", _frontLoveSexEffect2);
  fields.Field("_backLoveSexEffect", _backLoveSexEffect);
  fields.Field("_backEffects", _backEffects);
  fields.Field("_newKidLabel", _newKidLabel);
  fields.Field("_coinTemplate", _coinTemplate);
  fields.Field("_coinsFlyAimationCurve", _coinsFlyAimationCurve);
  fields.Field("_coinsFlyTarget", _coinsFlyTarget);
  fields.Field("_newBabyView", _newBabyView);
  fields.Field("_canvas", _canvas);
  fields.Field("_kidScale", _kidScale);
  // The kid's own scale is multiplied by this value, so zero would make the figure vanish and a
  // negative one would mirror it.
  if (_kidScale <= 0.f)
    fields.Context().Fail("a kid figure's scale is above zero");
}

void ZK_SexCutScene::Awake() {
  // A shot may have left the game slowed down or sped up; the scene plays at normal speed.
  eng::Time::SetScale(1.f);
  if (ZK_TimeManager* time = ZK_TimeManager::Instance())
    time->SetTimeScale(1.f);

  ZK_GameMaster::Instance()->Touch();
  _vibration = eng::Ref<Vibration>(Owner().AddComponent<Vibration>());
  // The figures are the run's monster templates; here they only stand and love. Their run rules
  // stay off: the children check would write a monster's kid count into the preferences.
  for (ZK_Monster* monster : Owner().GetComponentsInChildren<ZK_Monster>(true))
    monster->SetEnabled(false);
  // The chunk container is found by position, as the first child of this object. Putting another
  // child ahead of it in the scene would make the chunks load under the wrong object.
  if (GetTransform().ChildCount() > 0)
    _chunksContainer = eng::Ref<eng::GameObject>(&GetTransform().GetChild(0)->Owner());

  // A negative id means no pair was handed over, and the authored id stays. Id 0 is a real
  // monster, hence the test for >= 0.
  if (ZK_CutScenePair::RightMonsterID >= 0)
    _rightMonsterID = ZK_CutScenePair::RightMonsterID;
  if (ZK_CutScenePair::LeftMonsterID >= 0)
    _leftMonsterID = ZK_CutScenePair::LeftMonsterID;

  const ZK_MonsterData* right = GetMonsterDataByID(_rightMonsterID);
  const ZK_MonsterData* left = GetMonsterDataByID(_leftMonsterID);
  const std::shared_ptr<ZK_Couples> couples = ZK_Couples::Current();
  // The pair matches in either order, so which monster stands left or right does not affect the
  // kid. If either monster's data or the catalogue is missing there is no couple, _couple stays
  // unset, and MainSequence takes the way back without a kid.
  const ZK_Couple* couple =
      right && left && couples ? couples->GetCouple(right->TemplateType, left->TemplateType) : nullptr;
  if (!couple)
    return;
  _couple = *couple;

  // Saved before any of the show: a player who leaves mid-scene keeps the kid.
  if (::Profile* profile = ZK_GameMaster::PlayerProfile(); profile && !profile->HasKid(couple->Id())) {
    // Reached only for a kid the profile does not hold yet, so replaying a known pair does not
    // raise the notification count. With no count stored, the first new kid takes it from 0 to 1.
    profile->SaveKid(couple->Id());
    const int unseen = profile->LoadDefault<int>(ProfileVariableType::ZK_KidsNotification, 0);
    profile->Set<int>(ProfileVariableType::ZK_KidsNotification, unseen + 1, true);
  }
  // KidRoutine makes its figure from this path; when it is empty the scene runs on without a 3D
  // kid.
  _child = _couple->GetChild3D();
}

void ZK_SexCutScene::Start() { StartRoutine(MainSequence()); }

const ZK_MonsterData* ZK_SexCutScene::GetMonsterDataByID(int id) const {
  return _monstersData ? _monstersData->GetMonsterDataByID(id) : nullptr;
}

eng::GameObject* ZK_SexCutScene::Figure(const std::vector<eng::Ref<eng::GameObject>>& figures, int id) {
  return At(figures, id);
}

// Sets the fog colour of the render settings and of the scene's own fog object together and at
// once, so the two match from the start.
void ZK_SexCutScene::ChangeFogFast(const eng::Color& color) {
  if (eng::RenderSettings* settings = eng::RenderSettings::Current())
    settings->SetFogColor(color);
  if (_fog)
    _fog->SetColor(color);
}

const ZK_BiomeData* ZK_SexCutScene::RightBiome() const {
  // The scenery belongs to the right monster: its id is the index into _biomes, so that list must
  // keep the order of the monster ids. Without an entry, no chunks are made and the fog keeps its
  // colour.
  if (_rightMonsterID < 0 || static_cast<size_t>(_rightMonsterID) >= _biomes.size())
    return nullptr;
  return _biomes[static_cast<size_t>(_rightMonsterID)].get();
}

void ZK_SexCutScene::LayOutChunks() {
  const ZK_BiomeData* biome = RightBiome();
  if (!biome || biome->Chunks.empty() || !_chunksContainer)
    return;
  eng::Transform& container = _chunksContainer->GetTransform();
  // The chunks' spawners make their bouncers and pickups as soon as they wake, so the chunks are
  // made asleep, lose their spawners, and wake one frame later once the spawners are gone.
  _chunksContainer->SetActive(false);
  // Repeats the biome's chunks in order until _startChunks are placed, each _chunkSize further
  // along x. With 2 templates, 5 chunks, a start of 0 and a size of 100, templates 0, 1, 0, 1, 0
  // land at x = 0, 100, 200, 300 and 400.
  while (static_cast<float>(_activeChunks.size()) < _startChunks) {
    if (static_cast<size_t>(_c) >= biome->Chunks.size())
      _c = 0;
    const std::string& path = biome->Chunks[static_cast<size_t>(_c)].Template.path;
    ++_c;
    eng::GameObject* chunk = eng::Loader::Instantiate(path, &container);
    // The loop ends only when _activeChunks grows, so a template that fails to load has to break
    // out; skipping it could repeat forever.
    if (!chunk)
      break;
    const eng::Vec3 base = container.LocalPosition();
    chunk->GetTransform().SetLocalPosition({_lastPositionX, base.y, base.z});
    _lastPositionX += _chunkSize;
    for (auto* spawner : chunk->GetComponentsInChildren<ZK_ObjectsOnChunkSpawner>(true))
      eng::Engine::Destroy(spawner);
    // Added even when the object has no ZK_Chunk, because the loop counts these entries.
    _activeChunks.emplace_back(chunk->GetComponent<ZK_Chunk>());
  }
  StartRoutine(ShowChunks());
}

eng::Routine ZK_SexCutScene::ShowChunks() {
  co_await eng::Wait::Frame();
  if (_chunksContainer)
    _chunksContainer->SetActive(true);
}

eng::Routine ZK_SexCutScene::MainSequence() {
  // Started rather than awaited, so the voices play alongside the staging and their length does
  // not delay it.
  StartRoutine(SoundSequence());
  LayOutChunks();
  if (const ZK_BiomeData* biome = RightBiome())
    ChangeFogFast(biome->FogColor);

  eng::GameObject* right = RightFigure();
  eng::GameObject* left = LeftFigure();
  for (eng::GameObject* figure : {right, left}) {
    if (!figure)
      continue;
    figure->SetActive(true);
    // The dust a monster kicks up while it runs; these two stand still.
    if (auto* monster = figure->GetComponent<ZK_Monster>(); monster && monster->Fog)
      monster->Fog->SetEnabled(false);
  }
  SetLove(right);
  // The approach is awaited, so the love effects below come on once the left monster has arrived.
  // Without a left figure they start straight away.
  if (left)
    co_await LeftApproach(left);

  for (eng::Ref<eng::GameObject>* effect :
       {&_frontLoveSexEffect, &_frontLoveSexEffect1, &_frontLoveSexEffect2, &_backLoveSexEffect})
    if (*effect)
      (*effect)->SetActive(true);

  // KidRoutine reads _couple without testing it, so it may only be started from this branch.
  if (_couple)
    StartRoutine(KidRoutine());
  else
    StartRoutine(ReturnWithoutKid());
}

eng::Routine ZK_SexCutScene::LeftApproach(eng::GameObject* leftObject) {
  // Held as a ref because the raw pointer would dangle if the figure were destroyed during one of
  // the waits below.
  eng::Ref<eng::GameObject> left(leftObject);
  if (_leftMonsterID != 0) {
    SetLove(left.Get());
    const eng::Vec3 from{0.f, 0.f, SlideFromZ};
    const eng::Vec3 to{0.f};
    left->GetTransform().SetLocalPosition(from);
    co_await eng::Wait::Seconds(ApproachDelaySeconds);
    // Moves the figure by the share of ApproachSeconds that has passed: halfway through the time
    // it is halfway from SlideFromZ to 0. The cap at 1 makes a long last frame end exactly on 0
    // and not beyond it.
    for (float t = 0.f; t < ApproachSeconds && left;) {
      co_await eng::Wait::Frame();
      t += eng::Time::Delta();
      if (left)
        left->GetTransform().SetLocalPosition(from + (to - from) * std::min(t / ApproachSeconds, 1.f));
    }
    co_return;
  }
  // The first monster is the one always hit first; it arrives from above.
  co_await eng::Wait::Seconds(ApproachDelaySeconds);
  if (!left)
    co_return;
  eng::Transform* transform = &left->GetTransform();
  eng::Vec3 start = transform->LocalPosition();
  start.y = DropFromY;
  // The tween reads its start from the transform, so the figure has to be at DropFromY before the
  // sequence is made.
  transform->SetLocalPosition(start);
  auto getY = [transform] { return transform->LocalPosition().y; };
  auto setY = [transform](float y) {
    eng::Vec3 p = transform->LocalPosition();
    p.y = y;
    transform->SetLocalPosition(p);
  };
  // Two moves of ApproachSeconds each, first to y = 12 and then to 15. The wait below covers only
  // the first, so the scene goes on while the figure still rises.
  eng::Sequence::Create()
      .Append(eng::Tween::To(getY, setY, 12.f, ApproachSeconds))
      .Append(eng::Tween::To(getY, setY, 15.f, ApproachSeconds))
      .SetTarget(left.Get());
  co_await eng::Wait::Seconds(ApproachSeconds);
}

eng::Routine ZK_SexCutScene::SoundSequence() {
  // Voice waits its full VoiceSeconds even when a monster has no clip, so the baby sound and the
  // love music come two voice lengths in for every pair.
  co_await Voice(_rightMonsterID);
  co_await Voice(_leftMonsterID);
  PlayOneShot("baby_Monster_" + std::to_string(eng::Random::Range(1, 4)));
  PlayOneShot("Love_scene");
}

eng::Routine ZK_SexCutScene::Voice(int id) {
  ZK_AudioManager* audio = ZK_AudioManager::Instance();
  ZK_AudioManager::Track track;
  if (audio && id >= 0 && static_cast<size_t>(id) < voices.size() && !voices[static_cast<size_t>(id)].empty())
    track = audio->PlayTrack(voices[static_cast<size_t>(id)], false);
  co_await eng::Wait::RealSeconds(VoiceSeconds);
  // The manager is fetched again because the pointer from before the wait may no longer be valid.
  if (track && (audio = ZK_AudioManager::Instance()))
    audio->RemoveTrack(track);
}

eng::Routine ZK_SexCutScene::KidRoutine() {
  if (_light) {
    eng::SpriteRenderer* light = _light.Get();
    eng::Color clear = light->GetColor();
    clear.a = 0.f;
    light->SetColor(clear);
    // The light was set to clear just above, so this fade runs from 0 to 1 whatever alpha the
    // scene was authored with.
    eng::Tween::Fade([light] { return light->GetColor(); },
                     [light](const eng::Color& c) { light->SetColor(c); }, 1.f, 0.5f)
        .SetTarget(&light->Owner());
  }
  PlayOneShot("Sex");
  eng::Transform* camera = CameraTransform();
  if (camera && !_loveEffect.path.empty())
    if (eng::GameObject* hearts = eng::Loader::Instantiate(_loveEffect.path, camera))
      hearts->GetTransform().SetLocalPosition({0.f, -10.f, 25.f});
  StartRoutine(VibrationTicks(0.2f, 1.f));

  if (camera && !_child.empty()) {
    if (eng::GameObject* kid = eng::Loader::Instantiate(_child, camera)) {
      _kid = eng::Ref<eng::GameObject>(kid);
      // Starts far off at z = 220. The sequence below rushes the kid to 30 in half a second, then
      // lets it drift back to 40 over one second.
      kid->GetTransform().SetLocalPosition({0.f, 0.f, 220.f});
      kid->GetTransform().SetLocalEulerAngles(eng::Vec3(0.f));
      // Multiplies the figure's own scale, so differences in size between kids remain: a figure at
      // 2 with a _kidScale of 0.5 ends at 1.
      kid->GetTransform().SetLocalScale(kid->GetTransform().LocalScale() * _kidScale);
      if (auto* bob = kid->GetComponentInChildren<AnimationSinMove>(true))
        bob->SetMaxDistance(0.2f);
    }
  }
  StopLoveEffects();
  // The list is indexed by rarity value, Usual first; a rarity without an entry shows no back
  // effect.
  if (eng::GameObject* back = At(_backEffects, static_cast<int>(_couple->Rarity())))
    back->SetActive(true);
  if (_kid) {
    eng::Transform& kid = _kid->GetTransform();
    eng::Sequence::Create()
        .Append(eng::Tween::MoveLocal(kid, {0.f, -2.f, 30.f}, 0.5f))
        .Append(eng::Tween::MoveLocal(kid, {0.f, -2.f, 40.f}, 1.f))
        .SetTarget(_kid.Get());
  }
  if (_vibration)
    _vibration->Vibrate(150);

  co_await eng::Wait::RealSeconds(KidShowSeconds);
  // The coins are made under the target's parent, which puts them in the same layout space as the
  // target they fly to.
  if (_coinsFlyTarget)
    if (eng::Transform* parent = _coinsFlyTarget->Owner().GetTransform().Parent())
      ShowCoinEffect(*parent, KidCoins);
  if (_kid) {
    // The shrink below waits 1 second and takes 0.5, so the kid is at scale 0 after 1.5 seconds
    // and is destroyed half a second later, out of sight.
    StartRoutine(DestroyKidAfter(2.f));
    eng::Tween::Scale(_kid->GetTransform(), eng::Vec3(0.f), 0.5f).SetDelay(1.f);
  }

  co_await eng::Wait::RealSeconds(CoinsSeconds);
  if (!_canvas || _newBabyView.path.empty())
    co_return;
  eng::GameObject* cardObject = eng::Loader::Instantiate(_newBabyView.path, &_canvas->GetTransform());
  ZK_NewBabyView* card = cardObject ? cardObject->GetComponent<ZK_NewBabyView>() : nullptr;
  if (!card)
    co_return;
  _card = eng::Ref<ZK_NewBabyView>(card);
  card->Init(*_couple);
  // Subscribed before Show, so a tap cannot come too early to be heard. The way out runs as a
  // routine of this scene, since the card destroys itself right after raising Closed.
  card->Closed.Subscribe(this, [this] { OpenGame(); });
  card->Show();
  PlayOneShot("kid_CardAppear");
}

void ZK_SexCutScene::StopLoveEffects() {
  // The hearts stop coming; those already out finish their flight.
  for (const eng::Ref<eng::GameObject>& effect :
       {_frontLoveSexEffect, _frontLoveSexEffect1, _frontLoveSexEffect2, _backLoveSexEffect})
    if (effect)
      for (eng::ParticleSystem* particles : effect->GetComponentsInChildren<eng::ParticleSystem>(true)) {
        particles->SetLooping(false);
        particles->SetEmission(false);
      }
}

eng::Routine ZK_SexCutScene::VibrationTicks(float period, float total) {
  const double end = eng::Time::Now() + total;
  float timer = 0.f;
  while (eng::Time::Now() < end) {
    timer += eng::Time::RealDelta();
    if (timer >= period) {
      if (_vibration)
        _vibration->Vibrate(50);
      // Reset to 0 rather than reduced by the period, so the overshoot is dropped: with frames of
      // 0.06 s and a period of 0.2 s, a pulse comes every fourth frame, 0.24 s apart.
      timer = 0.f;
    }
    co_await eng::Wait::Frame();
  }
}

eng::Routine ZK_SexCutScene::DestroyKidAfter(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  if (_kid)
    eng::Engine::Destroy(_kid.Get());
}

void ZK_SexCutScene::ShowCoinEffect(eng::Transform& parent, int quantity) {
  PlayOneShot("QV_CoinButton");
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->PlayOneShotDelayUnscaled("QV_CoinCounter", 0.85f);
  auto* layer = parent.Owner().GetComponent<eng::ui::RectTransform>();
  if (!layer || _coinTemplate.path.empty())
    return;
  // Draws a distance of at least 75 and gives it a random sign, so coins scatter into the four
  // corners around the centre and leave the middle free.
  auto draw = [] {
    const int length = eng::Random::Range(75, 250);
    return static_cast<float>(eng::Random::Value() < 0.5f ? length : -length);
  };
  for (int i = 0; i < quantity; ++i) {
    eng::GameObject* coin = eng::Loader::Instantiate(_coinTemplate.path, &parent);
    auto* rect = coin ? coin->GetComponent<eng::ui::RectTransform>() : nullptr;
    if (!rect)
      continue;
    // Drawn in two statements so that x takes the first random numbers; as arguments of a single
    // call, the two draws could run in either order.
    const float x = draw();
    const float y = draw();
    const eng::Vec2 at(x, y);
    rect->SetAnchoredPosition(at);
    coin->GetTransform().SetLocalEulerAngles(eng::Vec3(0.f));
    coin->GetTransform().SetLocalScale(eng::Vec3(0.6f));
    const float length = std::sqrt(x * x + y * y);
    // The outward unit vector of the coin's place: at (120, -160) the length is 200 and the
    // direction (0.6, -0.8). The threshold guards the division.
    const eng::Vec2 direction = length > 0.00001f ? at / length : eng::Vec2(0.f);
    StartRoutine(ZK_ResourceFlyToUISpawner::Fly(eng::Ref<eng::GameObject>(coin),
                                                eng::Ref<eng::ui::RectTransform>(layer), at, direction,
                                                _coinsFlyTarget, _coinsFlyAimationCurve));
  }
}

eng::Routine ZK_SexCutScene::ReturnWithoutKid() {
  co_await eng::Wait::RealSeconds(NoCoupleReturnSeconds);
  OpenGame();
}

void ZK_SexCutScene::OpenGame() {
  // Lets the scene be left once; a second call would start another fade and another load.
  if (_leaving)
    return;
  _leaving = true;
  StartRoutine(LeaveForGame());
}

eng::Routine ZK_SexCutScene::LeaveForGame() {
  if (_fade) {
    eng::ui::CanvasGroup* fade = _fade.Get();
    eng::Tween::To([fade] { return fade->Alpha(); }, [fade](float a) { fade->SetAlpha(a); }, 1.f, FadeSeconds)
        .SetTarget(&fade->Owner());
  }
  // Counts real time, and the time scale of 1 set in Awake keeps the veil's tween in step with it,
  // so the screen is black when the load begins.
  co_await eng::Wait::RealSeconds(FadeSeconds);
  // Has to be set before the load, because the veil of the game scene reads it in its Start.
  ZK_FadeAfterSexScene::CanShow = true;
  eng::Engine::LoadScene(GameScene);
}

void ZK_SexCutScene::TryShowNewKidLabel(eng::GameObject* /*ignored*/) {
  if (!_newKidLabel)
    return;
  _newKidLabel->Owner().SetActive(true);
  _newKidLabel->Play("NewBabyAnimation");
  // Drops a hide still pending from an earlier call, which would otherwise cut this showing short.
  // Each call thus restarts the full 3 seconds, after which the label plays out and goes off 0.7
  // seconds later.
  StopRoutine(_labelCall);
  _labelCall = StartRoutine(HideLabelAfter(3.f));
}

eng::Routine ZK_SexCutScene::HideLabelAfter(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  co_await PlayLabelOut();
}

void ZK_SexCutScene::HideNewKidLabel() {
  if (!_newKidLabel)
    return;
  // Cancels the timed hide, so the closing animation is not played a second time when its 3
  // seconds run out.
  StopRoutine(_labelCall);
  _labelCall = StartRoutine(PlayLabelOut());
}

eng::Routine ZK_SexCutScene::PlayLabelOut() {
  if (_newKidLabel)
    _newKidLabel->Play("NewBabyAnimationBack");
  // Leaves the closing animation time to play, since switching the object off at once would cut
  // it.
  co_await eng::Wait::Seconds(0.7f);
  if (_newKidLabel)
    _newKidLabel->Owner().SetActive(false);
}
