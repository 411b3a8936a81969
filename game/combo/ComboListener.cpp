#include "game/combo/ComboListener.h"

#include "engine/core/GameObject.h"
#include "game/combo/ComboCounter.h"

void ZK_ComboListener::Start() {
  ZK_ComboCounter* counter = ZK_ComboCounter::Instance();
  if (!counter)
    return;
  _counter = counter;
  // Owned by the object rather than the component: a hidden label still counts along.
  counter->ComboIncreased.Subscribe(&Owner(),
                                    [this](int value, bool quietly) { OnComboIncreased(value, quietly); });
}
