#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <vector>

namespace eng {
class GameObject;
}
class ZK_Bow;

// Which of the arrow's trails are on: the base trail, the dive trails, the wind trail of the
// combo's tier, the fire of a space shot or a monster approach, the rainbow of a portal multiplier.
class ZK_ArrowTrails : public eng::Component {
  ENG_TYPE(ZK_ArrowTrails)
public:
  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;

  void ShowTrail(eng::GameObject* arrow);
  void ShowDivingTrail();
  void ShowWindDivingTrail();
  // Dive, wind, space fire and monster fire trails off; the wind trail back to the first tier.
  void HideTrails();
  // The base trail too.
  void HideAllTrail();
  void ShowSpaceFireTrail();
  void ShowMonsterFireTrail();
  void ShowRainbowTrail();
  void HideRainbowTrail();

  // The wind trail of the current combo tier.
  eng::GameObject* WindTail() const { return _windTail.Get(); }

private:
  static bool IsOn(const eng::Ref<eng::GameObject>& trail);
  static void Set(const eng::Ref<eng::GameObject>& trail, bool on);
  void SelectWindTail(int tier);

  eng::Ref<eng::GameObject> _baseTail;
  eng::Ref<eng::GameObject> _divingTail;
  eng::Ref<eng::GameObject> _spaceFireTail;
  eng::Ref<eng::GameObject> _monsterFireTail;
  eng::Ref<eng::GameObject> _rainbowTail;
  std::vector<eng::Ref<eng::GameObject>> _windTails; // one per combo tier
  eng::Ref<eng::GameObject> _windTail;
  eng::Ref<ZK_Bow> _bow;

  bool _subscribed = false;
};
