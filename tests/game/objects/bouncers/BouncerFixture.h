#pragma once

#include "../../GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combo/ComboCounter.h"
#include "game/combo/ComboMultiplier.h"
#include "game/core/GameSettings.h"
#include "game/economy/CoinsCurrency.h"
#include "game/flight/Arrow.h"
#include "game/flight/ArrowCollider.h"
#include "game/flight/Bow.h"

#include <algorithm>
#include <string>
#include <vector>

// The pieces of a run a bouncer talks to, without the run: the shipped tuning (copied into the
// kinds' class-wide values as the game scene does), a bow, a combo counter with its booster, and a
// shipped arrow at rest, its collider ready to be handed to a bouncer's zone.
class BouncerTest : public GameTest {
protected:
  static constexpr double Frame = 1.0 / 60.0;

  void SetUp() override {
    GameTest::SetUp();
    eng::Random::Seed(1);
    ZK_GameMaster::Instance();
    LoadSettings();
    bow = eng::Engine::CreateObject("Bow")->AddComponent<ZK_Bow>();
    combo = eng::Engine::CreateObject("Combo")->AddComponent<ZK_ComboCounter>();
    multiplier = eng::Engine::CreateObject("Multiplier")->AddComponent<ZK_ComboMultiplier>();
    eng::GameObject* made = eng::Loader::Instantiate("Game/Arrow/Arrow");
    ASSERT_NE(made, nullptr);
    made->GetTransform().SetPosition({0.f, 50.f, 0.f});
    arrow = made->GetComponent<ZK_Arrow>();
    ASSERT_NE(arrow, nullptr);
    arrowCollider = made->GetComponentInChildren<ZK_ArrowCollider>()->Collider();
    ASSERT_NE(arrowCollider, nullptr);
    eng::Engine::Step(Frame);
    coinListening =
        bow->OnCoinEffectEvent.Subscribe([this](int coins, eng::Vec3) { coinEffects.push_back(coins); });
  }

  void TearDown() override {
    coinListening.Cancel();
    ZK_GameSettings::ResetForTests();
    GameTest::TearDown();
  }

  // A new settings component, as at a load of the game scene: the kinds copy the tuning again.
  static void LoadSettings() { eng::Engine::CreateObject("Settings")->AddComponent<ZK_GameSettings>(); }

  // A shipped bouncer template, placed in the world.
  template <typename T>
  T* Make(const std::string& name, const eng::Vec3& at = {100.f, 50.f, 0.f}) {
    eng::GameObject* made = eng::Loader::Instantiate("Game/Bouncers/" + name);
    if (!made)
      return nullptr;
    made->GetTransform().SetPosition(at);
    return made->GetComponent<T>();
  }

  // The arrow's velocity right after a push along direction with this power, at a full load.
  eng::Vec3 PushedVelocity(eng::Vec2 direction, float power) const {
    const float mass = arrow->Rigid()->Mass();
    return {std::clamp(direction.x * power, 0.f, ZK_Arrow::MaxPushPerAxis) / mass,
            std::clamp(direction.y * power, 0.f, ZK_Arrow::MaxPushPerAxis) / mass, 0.f};
  }

  eng::Vec3 Velocity() const { return arrow->Rigid()->Velocity(); }
  static uint64_t FoundCoins() { return ZK_CoinsCurrency::Instance()->FoundCoins(); }
  int Bounces() const { return static_cast<int>(combo->Senders().size()); }

  static void ExpectNear(const eng::Vec3& actual, const eng::Vec3& expected) {
    const float tolerance = 1e-3f * std::max(1.f, glm::length(expected));
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
  }

  ZK_Bow* bow = nullptr;
  ZK_ComboCounter* combo = nullptr;
  ZK_ComboMultiplier* multiplier = nullptr;
  ZK_Arrow* arrow = nullptr;
  eng::Collider* arrowCollider = nullptr;
  std::vector<int> coinEffects;
  eng::Subscription coinListening;
};
