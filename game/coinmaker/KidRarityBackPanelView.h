#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/meta/couples/RarityType.h"

namespace eng {
class GameObject;
}

// The coloured background of a kid card: one panel per rarity, each with the rarity's title as its
// first child, of which one is shown at a time.
class ZK_KidRarityBackPanelView : public eng::Component {
  ENG_TYPE(ZK_KidRarityBackPanelView)
public:
  void Reflect(eng::Fields& fields) override;

  // Shows the rarity's panel in place of the one shown before, its title only when asked for. A
  // value without a panel (Ultra) shows the previous panel again.
  void SetRarity(ZK_RarityType rarity, bool showTitle);

  // The panel shown, or null before the first SetRarity.
  eng::GameObject* RarityObject() const { return _rarityObject.Get(); }
  eng::GameObject* PanelFor(ZK_RarityType rarity) const;

private:
  eng::Ref<eng::GameObject> _usual;
  eng::Ref<eng::GameObject> _cool;
  eng::Ref<eng::GameObject> _super;
  eng::Ref<eng::GameObject> _rare;
  eng::Ref<eng::GameObject> _epic;
  eng::Ref<eng::GameObject> _rarityObject; // the panel shown; empty until SetRarity
};
