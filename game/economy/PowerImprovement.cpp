#include "game/economy/PowerImprovement.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/io/PreferenceStore.h"
#include "game/flight/Bow.h"
#include "game/persistence/PrefsKeys.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(ZK_PowerImprovement);

ZK_PowerImprovement* ZK_PowerImprovement::Instance() {
  if (!_instance)
    _instance = eng::Engine::FindObjectOfType<ZK_PowerImprovement>();
  return _instance.Get();
}

float ZK_PowerImprovement::PowerForStep(int step, float startMultiplier, float perStep) {
  return startMultiplier + std::sqrt(static_cast<float>(std::max(step, 0))) * perStep;
}

int ZK_PowerImprovement::SavedStep() { return eng::PreferenceStore::GetInt(PrefsKeys::ZK_Power, 1); }

void ZK_PowerImprovement::Reflect(eng::Fields& fields) {
  fields.Field("_startPowerUpMultiplier", _startPowerUpMultiplier);
  fields.Field("_powerPercentageRollback", _powerPercentageRollback);
}

void ZK_PowerImprovement::Awake() { Step = SavedStep(); }

void ZK_PowerImprovement::Start() { ApplyImprove(Step); }

void ZK_PowerImprovement::ApplyImprove(int step) {
  ZK_Bow* bow = ZK_Bow::Instance();
  if (!bow)
    return;
  bow->Power = PowerForStep(step, _startPowerUpMultiplier, _powerPercentageRollback);
  bow->PowerStep = Step;
}
