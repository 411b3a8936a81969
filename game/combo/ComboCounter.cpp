/*
 * Counts the run's bounces and announces the growing combo. RecordBounce stores what was hit, adds
 * the current multiplier and raises ComboIncreased, while Senders lists what was hit.
 */
#include "game/combo/ComboCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "game/combo/ComboMultiplier.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(ZK_ComboCounter);

ZK_ComboCounter* ZK_ComboCounter::Instance() {
  // Empty again once the scene that held the counter is gone, so the next scene's is found.
  static eng::Ref<ZK_ComboCounter> instance;
  if (!instance)
    instance = eng::Engine::FindObjectOfType<ZK_ComboCounter>();
  return instance.Get();
}

void ZK_ComboCounter::RecordBounce(BounceSender sender, bool quietly) {
  _senders.push_back(sender);
  ZK_ComboMultiplier* multiplier = ZK_ComboMultiplier::Instance();
  // With a multiplier of 1, the first bounce gives 1 and stays silent and the second raises 2.
  // With a multiplier of 2, the first bounce already raises 2.
  _quantity += multiplier ? multiplier->Value : 1;
  if (_quantity < 2)
    return;
  ComboIncreased.Invoke(_quantity, quietly);
}

std::vector<ZK_ComboCounter::BounceSender> ZK_ComboCounter::Senders() {
  // The saved sender joins the stored list only if absent, so repeated calls add it once.
  if (_lastBounceSenderId >= 0) {
    const auto last = static_cast<BounceSender>(_lastBounceSenderId);
    if (std::find(_senders.begin(), _senders.end(), last) == _senders.end())
      _senders.push_back(last);
  }
  return _senders;
}

void ZK_ComboCounter::SaveMimikAsLastBouncer() {
  _lastBounceSenderId = static_cast<int>(BounceSender::Mimik);
}

// Bounds are inclusive and tested from the lowest up: 11 is Static, 12 is Fire.
ZK_ComboCounter::ComboStep ZK_ComboCounter::ConvertQuantityToComboStep(int quantity) {
  if (quantity <= 4)
    return ComboStep::Shout;
  if (quantity <= 11)
    return ComboStep::Static;
  if (quantity <= 24)
    return ComboStep::Fire;
  if (quantity <= 49)
    return ComboStep::Gold;
  return ComboStep::Diamond;
}
