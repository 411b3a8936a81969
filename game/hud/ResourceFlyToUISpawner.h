#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/AnimationCurve.h"

namespace eng {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
}
} // namespace eng
class ZK_Bow;

// Coins flying to the coin counter: a few coin icons burst out of a point (the arrow that found
// them, a payout button) and sweep into the counter. The run's spawner listens to the bow; the
// completion view flies its payout with the same flight.
class ZK_ResourceFlyToUISpawner : public eng::Component {
  ENG_TYPE(ZK_ResourceFlyToUISpawner)
public:
  // Seconds of the burst outwards, and of the sweep to the counter (real time, held while paused).
  static constexpr float BurstSeconds = 0.1f;
  static constexpr float SweepSeconds = 0.75f;
  // Canvas units a coin bursts out along its direction before it sweeps.
  static constexpr float BurstLength = 30.f;

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void Update() override;

  // Flies coin icons from a point of the world to the counter: as many as found, at most
  // _maxQuantity unless ignoreMaxQuantity.
  void ShowCoinEffect(const eng::Vec3& worldPos, int quantity, bool ignoreMaxQuantity);
  // The coins in flight now.
  int Flying() const { return _flying; }

  // One coin's flight under `layer` (a rectangle filling its canvas, pivot in the middle): from
  // `from` out along `direction` by BurstLength with the burst curve giving the progress (its value
  // at 1 is the start), then along an ease-in-out to the target's middle. The coin goes at the end.
  static eng::Routine Fly(eng::Ref<eng::GameObject> coin, eng::Ref<eng::ui::RectTransform> layer,
                          eng::Vec2 from, eng::Vec2 direction, eng::Ref<eng::ui::RectTransform> target,
                          eng::AnimationCurve burst, int* flying = nullptr);
  // Where a coin of a burst round a point starts, from that point: right by 30 to 70 or left by 31
  // to 70, and up or down by 31 to 60, each side alike likely.
  static eng::Vec2 BurstOffset();
  // Where a screen point lies among the layer's children (canvas units from its middle).
  static eng::Vec2 ScreenToLayer(const eng::ui::RectTransform& layer, eng::Vec2 screen);

private:
  void Listen();

  eng::ResourcePath _coinTemplate;          // one coin icon
  eng::Ref<eng::ui::RectTransform> _layer;  // where the coins fly, filling the canvas
  eng::Ref<eng::ui::RectTransform> _target; // the counter; empty: the game window's coin counter
  int _maxQuantity = 5;
  eng::AnimationCurve _burstCurve = eng::AnimationCurve::EaseInOut(0.f, 1.f, 1.f, 0.f);
  eng::Ref<ZK_Bow> _listened; // the bow whose coins are heard
  int _flying = 0;
};
