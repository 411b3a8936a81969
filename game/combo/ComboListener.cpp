#include "game/combo/ComboListener.h"

#include "game/combo/ComboCounter.h"

void ZK_ComboListener::Start() {
  ZK_ComboCounter* counter = ZK_ComboCounter::Instance();
  if (!counter)
    return;
  _counter = counter;
  _subscription = counter->ComboIncreased.Subscribe(
      [this](int value, bool quietly) { OnComboIncreased(value, quietly); });
}

void ZK_ComboListener::OnDestroy() {
  if (_counter)
    _counter->ComboIncreased.Unsubscribe(_subscription);
  _counter = nullptr;
}
