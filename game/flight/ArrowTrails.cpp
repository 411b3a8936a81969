/*
 * Turns the arrow's trail objects on and off as the shot and the combo change. The bow's fire
 * event shows the base trail plus space fire or wind, combo events pick which wind trail is
 * current, and the multiplier's events drive the rainbow. Dives and monster approaches are shown
 * through direct calls, which clear other trails through HideTrails or HideAllTrail.
 */
#include "game/flight/ArrowTrails.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/combo/ComboCounter.h"
#include "game/combo/ComboMultiplier.h"
#include "game/flight/Bow.h"

ENG_REGISTER_COMPONENT(ZK_ArrowTrails);

void ZK_ArrowTrails::Reflect(eng::Fields& fields) {
  fields.Field("_baseTail", _baseTail);
  fields.Field("_divingTail", _divingTail);
  fields.Field("_spaceFireTail", _spaceFireTail);
  fields.Field("_monsterFireTail", _monsterFireTail);
  fields.Field("_rainbowTail", _rainbowTail);
  fields.Field("_windTails", _windTails);
}

void ZK_ArrowTrails::Awake() {
  _bow = ZK_Bow::Instance();
  SelectWindTail(0);
}

void ZK_ArrowTrails::OnEnable() {
  if (_subscribed)
    return;
  _subscribed = true;
  // Heard while the trails are enabled; the connections end with them.
  if (!_bow)
    _bow = ZK_Bow::Instance();
  if (_bow)
    _bow->OnFireEvent.Subscribe(this, [this](eng::GameObject* arrow) { ShowTrail(arrow); });
  if (ZK_ComboMultiplier* multiplier = ZK_ComboMultiplier::Instance()) {
    multiplier->OnActivated.Subscribe(this, [this] { ShowRainbowTrail(); });
    multiplier->OnDeativated.Subscribe(this, [this] { HideRainbowTrail(); });
  }
  if (ZK_ComboCounter* counter = ZK_ComboCounter::Instance())
    counter->ComboIncreased.Subscribe(this, [this](int quantity, bool) {
      // Only changes the selection; the new tier becomes visible at the next call that shows the
      // wind trail.
      SelectWindTail(static_cast<int>(ZK_ComboCounter::ConvertQuantityToComboStep(quantity)));
    });
}

// An unassigned trail counts as off.
bool ZK_ArrowTrails::IsOn(const eng::Ref<eng::GameObject>& trail) { return trail && trail->ActiveSelf(); }

void ZK_ArrowTrails::Set(const eng::Ref<eng::GameObject>& trail, bool on) {
  if (trail)
    trail->SetActive(on);
}

void ZK_ArrowTrails::SelectWindTail(int tier) {
  // Out-of-range tiers fall back to the last trail: with three, tier 2 and tier 5 both give index
  // 2, and so does -1.
  if (tier >= 0 && tier < static_cast<int>(_windTails.size()))
    _windTail = _windTails[static_cast<size_t>(tier)];
  else if (!_windTails.empty())
    _windTail = _windTails.back();
}

void ZK_ArrowTrails::ShowTrail(eng::GameObject*) {
  Set(_baseTail, true);
  // The bow clears IsFirstFire after the launch push, so only that first push can light the space
  // fire; later bounces get the wind trail.
  if (_bow && _bow->IsFirstFire && _bow->PowerIsHigh())
    ShowSpaceFireTrail();
  else
    Set(_windTail, true);
}

void ZK_ArrowTrails::ShowDivingTrail() {
  if (IsOn(_divingTail) && !IsOn(_baseTail) && !IsOn(_spaceFireTail) && !IsOn(_windTail))
    return;
  HideTrails();
  Set(_divingTail, true);
}

void ZK_ArrowTrails::ShowWindDivingTrail() {
  // Returning early keeps a combo tier selected since, which HideTrails would reset.
  if (IsOn(_divingTail) && IsOn(_windTail) && !IsOn(_baseTail) && !IsOn(_spaceFireTail))
    return;
  HideTrails();
  Set(_divingTail, true);
  // HideTrails has just reselected tier 0, so this shows the first wind trail.
  Set(_windTail, true);
}

void ZK_ArrowTrails::HideTrails() {
  Set(_divingTail, false);
  Set(_windTail, false);
  Set(_spaceFireTail, false);
  Set(_monsterFireTail, false);
  // Must follow the switch-off above, which needs _windTail to still point at the tier being
  // shown.
  SelectWindTail(0);
}

void ZK_ArrowTrails::HideAllTrail() {
  Set(_baseTail, false);
  HideTrails();
}

void ZK_ArrowTrails::ShowSpaceFireTrail() {
  Set(_divingTail, false);
  Set(_spaceFireTail, true);
}

void ZK_ArrowTrails::ShowMonsterFireTrail() { Set(_monsterFireTail, true); }
void ZK_ArrowTrails::ShowRainbowTrail() { Set(_rainbowTail, true); }
// The rainbow is independent of the others: HideAllTrail leaves it on.
void ZK_ArrowTrails::HideRainbowTrail() { Set(_rainbowTail, false); }
