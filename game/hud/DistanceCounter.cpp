#include "game/hud/DistanceCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"

#include <string>

ENG_REGISTER_COMPONENT(ZK_DistanceCounter);

void ZK_DistanceCounter::Reflect(eng::Fields& fields) { fields.Field("_view", _view); }

void ZK_DistanceCounter::Awake() { _bow = ZK_Bow::Instance(); }

void ZK_DistanceCounter::OnEnable() {
  if (!_bow)
    _bow = ZK_Bow::Instance();
  if (_bow && _listened.Get() != _bow.Get()) {
    _listened = _bow;
    _bow->OnFireEvent.Subscribe(this, [this](eng::GameObject* arrow) { StartCount(arrow); });
  }
}

void ZK_DistanceCounter::StartCount(eng::GameObject* arrowObject) {
  ZK_Arrow* arrow = arrowObject ? arrowObject->GetComponent<ZK_Arrow>() : nullptr;
  if (!arrow)
    return;
  _arrow = arrow;
  // One handler per push; each lets go of the arrow, so the extra ones are harmless. The arrow
  // moved on during the step it landed in: the label takes that last reading first, so it shows
  // the same distance as the best-distance record.
  arrow->OnHitEvent.Subscribe(this, [this] {
    Update();
    _arrow.Reset();
  });
}

void ZK_DistanceCounter::Update() {
  ZK_Arrow* arrow = _arrow.Get();
  if (!arrow)
    return;
  _value = arrow->Distance();
  const int shown = CompletedGameDistance;
  CompletedGameDistance = static_cast<int>(_value);
  // The label is laid out again only when its number changes.
  if (_view && (CompletedGameDistance != shown || _view->GetText().empty()))
    _view->SetText(std::to_string(CompletedGameDistance));
}
