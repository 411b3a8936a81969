/*
 * Flies coin icons from a point in the world to the coin counter on the screen. Listen ties the
 * current bow's coin event to ShowCoinEffect, which turns the world point into a position on the
 * layer, makes the icons and starts a Fly routine for each. Fly moves its icon outward, then to
 * the counter, destroys it and lowers the shared count _flying.
 */
#include "game/hud/ResourceFlyToUISpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/Pause.h"
#include "game/flight/Bow.h"
#include "game/hud/CurrencyPanel.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(ZK_ResourceFlyToUISpawner);

void ZK_ResourceFlyToUISpawner::Reflect(eng::Fields& fields) {
  fields.Field("_coinTemplate", _coinTemplate);
  fields.Field("_layer", _layer);
  fields.Field("_target", _target);
  fields.Field("_maxQuantity", _maxQuantity);
  fields.Field("_burstCurve", _burstCurve);
}

void ZK_ResourceFlyToUISpawner::Awake() { Listen(); }

void ZK_ResourceFlyToUISpawner::Update() { Listen(); }

// Called every frame because the bow may appear later or be replaced. _listened keeps it to one
// subscription per bow; without it a single event would spawn many bursts.
void ZK_ResourceFlyToUISpawner::Listen() {
  ZK_Bow* bow = ZK_Bow::Instance();
  if (!bow || _listened.Get() == bow)
    return;
  _listened = bow;
  bow->OnCoinEffectEvent.Subscribe(
      this, [this](int quantity, eng::Vec3 worldPos) { ShowCoinEffect(worldPos, quantity, false); });
}

// Each axis picks its side with an even chance, then a size of at least 30, so neither part of the
// offset is near zero.
eng::Vec2 ZK_ResourceFlyToUISpawner::BurstOffset() {
  const float x = eng::Random::Value() < 0.5f ? eng::Random::Range(30.f, 70.f)
                                              : static_cast<float>(eng::Random::Range(-70, -30));
  const float y = static_cast<float>(eng::Random::Value() < 0.5f ? eng::Random::Range(30, 60)
                                                                 : eng::Random::Range(-60, -30));
  return {x, y};
}

eng::Vec2 ZK_ResourceFlyToUISpawner::ScreenToLayer(const eng::ui::RectTransform& layer, eng::Vec2 screen) {
  return layer.ScreenToLocal(screen);
}

void ZK_ResourceFlyToUISpawner::ShowCoinEffect(const eng::Vec3& worldPos, int quantity,
                                               bool ignoreMaxQuantity) {
  const eng::Camera* camera = eng::Camera::Main();
  if (!camera || !_layer || _coinTemplate.path.empty() || quantity <= 0)
    return;
  eng::ui::RectTransform* target = _target.Get();
  // Without a set target the coins go to the parent of the panel's coins text, looked up anew on
  // each call.
  if (!target)
    if (auto* panel = eng::Engine::FindObjectOfType<ZK_CurrencyPanel>(); panel && panel->CoinsText())
      target =
          panel->CoinsText()->Owner().GetTransform().Parent()->Owner().GetComponent<eng::ui::RectTransform>();
  if (!target)
    return;
  const eng::Vec3 screen = camera->WorldToScreenPoint(worldPos);
  if (screen.z <= 0.f)
    return; // behind the camera
  const eng::Vec2 from = ScreenToLayer(*_layer, eng::Vec2(screen.x, screen.y));
  // With _maxQuantity at 10, a quantity of 50 gives 10 icons and 3 gives 3.
  const int count = ignoreMaxQuantity ? quantity : std::min(quantity, _maxQuantity);
  for (int i = 0; i < count; ++i) {
    eng::GameObject* coin = eng::Loader::Instantiate(_coinTemplate.path, &_layer->Owner().GetTransform());
    auto* rect = coin ? coin->GetComponent<eng::ui::RectTransform>() : nullptr;
    if (!rect)
      continue;
    // A small ring round the arrow, so the coins part before they sweep.
    const float angle = eng::Random::Range(0.f, 6.2831853f);
    const eng::Vec2 direction(std::cos(angle), std::sin(angle));
    rect->SetAnchoredPosition(from);
    ++_flying;
    StartRoutine(Fly(coin, _layer, from, direction, target, _burstCurve, &_flying));
  }
}

eng::Routine ZK_ResourceFlyToUISpawner::Fly(eng::Ref<eng::GameObject> coin,
                                            eng::Ref<eng::ui::RectTransform> layer, eng::Vec2 from,
                                            eng::Vec2 direction, eng::Ref<eng::ui::RectTransform> target,
                                            eng::AnimationCurve burst, int* flying) {
  auto place = [&](eng::Vec2 at) {
    if (coin)
      if (auto* rect = coin->GetComponent<eng::ui::RectTransform>())
        rect->SetAnchoredPosition(at);
  };
  // The direction has unit length, so every burst ends exactly BurstLength from its start.
  const eng::Vec2 burstEnd = from + direction * BurstLength;
  for (float remaining = BurstSeconds; remaining > 0.f && coin;) {
    co_await eng::Wait::Frame();
    remaining -= ZK_Pause::RunDelta();
    // The curve is read backwards, from 1 as the burst begins down to 0 as it ends. It must have
    // the value 1 at time 0, or the icon jumps when the sweep starts from burstEnd.
    const float progress = std::clamp(burst.Evaluate(std::max(remaining, 0.f) / BurstSeconds), 0.f, 1.f);
    place(from + (burstEnd - from) * progress);
  }
  for (float elapsed = 0.f; elapsed < SweepSeconds && coin;) {
    co_await eng::Wait::Frame();
    elapsed += ZK_Pause::RunDelta();
    // Read again each frame, so the icon follows a counter that moves; if the target or layer is
    // gone, it stays at burstEnd.
    const eng::Vec2 to = target && layer ? ScreenToLayer(*layer, target->ScreenRect().Center()) : burstEnd;
    // A quarter of the way through the sweep, InOutQuad gives 0.125, an eighth of the path.
    const float t = std::clamp(eng::Evaluate(eng::Ease::InOutQuad, elapsed / SweepSeconds), 0.f, 1.f);
    place(burstEnd + (to - burstEnd) * t);
  }
  if (coin)
    eng::Engine::Destroy(coin.Get());
  // Also reached when the icon was destroyed in midflight, so the count still comes down.
  if (flying)
    --*flying;
}
