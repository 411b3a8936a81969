#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// What the income upgrade asks of the coin maker farm, the idle farm of kids that pays coins every
// few seconds. The farm offers itself when it wakes (eng::Services::Provide<ZK_IncomeFarm>(this));
// while no farm is in the scene there is nothing for income to raise, so the upgrade stays locked.
class ZK_IncomeFarm : public eng::Component {
public:
  // Power step + bounce step at which the farm, and with it the income upgrade, opens.
  virtual int ActiveOnStep() const = 0;
  // The farm has been opened (it may still be short of ActiveOnStep's steps before that).
  virtual bool Unlocked() const = 0;
  // The factor every kid's income is multiplied by (1 at income step 1).
  virtual void SetMultiplier(float multiplier) = 0;
  // Opens the farm if its steps are reached; nothing otherwise or when already open.
  virtual void TryUnlockFarm() = 0;

  // A slot of the farm was locked (true) or unlocked (false) by an upgrade: (slot index, locked).
  eng::Event<int, bool> FarmSlotLockChanged;
};
