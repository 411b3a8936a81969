/*
 * Switches a kid card's background between rarity panels, remembering the one on show so that the
 * next call can hide it.
 */
#include "game/coinmaker/KidRarityBackPanelView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

ENG_REGISTER_COMPONENT(ZK_KidRarityBackPanelView);

void ZK_KidRarityBackPanelView::Reflect(eng::Fields& fields) {
  fields.Field("_usual", _usual);
  fields.Field("_cool", _cool);
  fields.Field("_super", _super);
  fields.Field("_rare", _rare);
  fields.Field("_epic", _epic);
}

eng::GameObject* ZK_KidRarityBackPanelView::PanelFor(ZK_RarityType rarity) const {
  switch (rarity) {
  case ZK_RarityType::Usual:
    return _usual.Get();
  case ZK_RarityType::Cool:
    return _cool.Get();
  case ZK_RarityType::Super:
    return _super.Get();
  case ZK_RarityType::Rare:
    return _rare.Get();
  case ZK_RarityType::Epic:
    return _epic.Get();
  default:
    return nullptr;
  }
}

void ZK_KidRarityBackPanelView::SetRarity(ZK_RarityType rarity, bool showTitle) {
  // Only the remembered panel is switched off, so the panels have to start hidden.
  if (_rarityObject)
    _rarityObject->SetActive(false);
  // With no panel for the rarity, the remembered one stays in place and is switched on again
  // below. If there was none before, nothing is shown.
  if (eng::GameObject* panel = PanelFor(rarity))
    _rarityObject = eng::Ref<eng::GameObject>(panel);
  eng::GameObject* shown = _rarityObject.Get();
  if (!shown)
    return;
  shown->SetActive(true);
  if (eng::Transform* title = shown->GetTransform().GetChild(0))
    title->Owner().SetActive(showTitle);
}
