#pragma once

#include "engine/core/Component.h"

#include <cstdint>

// What buying an upgrade asks of the effects and screens above the economy. Each offers itself
// when it wakes (eng::Services::Provide<...>(this)); without one the upgrade falls back as noted.

// The slime rain over the world that greets a bounce upgrade. Without it the upgrade is silent but
// for its sound.
class ZK_FallingSlimeEffect : public eng::Component {
public:
  virtual void ShowEffect() = 0;
};

// The pop-up that hands out a pile of coins (an upgrade's coin offer, a gift chest). A skiper-paid
// one waits RewardPopUpSkiperDelay seconds of real time so the skiper spend effect plays first.
// Without it the coins go straight to the wallet after that delay.
class ZK_RewardPopUpScreen : public eng::Component {
public:
  virtual void Show(uint64_t coins, bool isSpendSkipers) = 0;
};

// Seconds of real time a skiper-paid pop-up waits before it shows.
constexpr float RewardPopUpSkiperDelay = 1.15f;
