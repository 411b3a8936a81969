#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

#include <string_view>

namespace eng {
class GameObject;
namespace ui {
class CanvasGroup;
}
} // namespace eng

// The flash that answers a skipers spend: the skipers icon pops out over a slowly turning light
// and fades, with its sound. Invisible between spends.
class ZK_SkipersSpendEffect : public eng::Component {
  ENG_TYPE(ZK_SkipersSpendEffect)
public:
  static constexpr std::string_view Clip = "QV_Skipit_v2";
  // Seconds of real time the light takes for one turn.
  static constexpr float LightTurnSeconds = 20.f;

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Plays the pop once; a spend during a pop starts it over.
  void ShowEffect();

private:
  eng::Ref<eng::GameObject> _skipers;          // the icon that pops
  eng::Ref<eng::GameObject> _light;            // the rays behind it, turning for ever
  eng::Ref<eng::ui::CanvasGroup> _canvasGroup; // on this object; fully transparent between pops
  eng::TweenHandle _pop;
  eng::TweenHandle _turn;
};
