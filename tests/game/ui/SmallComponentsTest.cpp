// The small interface components: camera fitting, sine motion that never drifts, steady turning,
// self-destruction, the vibration setting and the two-picture switch.

#include "../GameTestSupport.h"

#include "engine/platform/Input.h"
#include "engine/platform/Vibration.h"
#include "engine/render/Camera.h"
#include "game/persistence/Profile.h"
#include "game/ui/AnimationSinMove.h"
#include "game/ui/CameraController.h"
#include "game/ui/CustomToggleUi.h"
#include "game/ui/DestroyByTime.h"
#include "game/ui/Rotator.h"
#include "game/ui/Vibration.h"

#include <cmath>
#include <numbers>

namespace {

using SmallComponentsTest = GameTest;

TEST_F(SmallComponentsTest, CameraGrowsOnlyOnScreensTallerThanSixteenByNine) {
  struct Case {
    eng::Vec2 screen;
    float expected;
  };
  // The expected size is the set 10 times height over width, divided by 1.77: 900x1600 gives 1.778
  // / 1.77 * 10 = 10.04 and 540x1170 gives 2.167 / 1.77 * 10 = 12.24. 600x800 has a ratio of 1.33,
  // below 1.77, and stays at 10.
  for (const Case& c : {Case{{900, 1600}, 10.f * 16.f / 9.f / 1.77f}, Case{{600, 800}, 10.f},
                        Case{{540, 1170}, 10.f * 1170.f / 540.f / 1.77f}}) {
    eng::Engine::Reset();
    eng::Input::SetScreenSize(c.screen);
    eng::GameObject* object = eng::Engine::CreateObject("Camera");
    // Kept inactive until the size is set. No frame is stepped after activation, so the fit must
    // be done by the time SetActive(true) returns.
    object->SetActive(false);
    auto* camera = object->AddComponent<eng::Camera>();
    object->AddComponent<CameraController>()->SetSize(10.f);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), c.expected) << c.screen.x << "x" << c.screen.y;
  }
  EXPECT_NEAR(CameraController::FittedSize(10.f, 9.f, 16.f), 10.04f, 0.01f);
  eng::Input::Reset();
}

TEST_F(SmallComponentsTest, SineMoveReturnsToItsStartWheneverTheSineIsZero) {
  eng::GameObject* object = eng::Engine::CreateObject("Hint");
  object->GetTransform().SetLocalPosition({3.f, 4.f, 5.f});
  auto* move = object->AddComponent<AnimationSinMove>();
  move->SetAxis({0.f, 1.f, 0.f});
  move->SetMaxDistance(2.f);
  // One half-turn of the sine per second: it crosses zero on every whole second.
  move->SetSpeed(std::numbers::pi_v<float>);
  // Its clock starts at its first frame.
  eng::Engine::Step(1.0 / 60);
  float highest = 0.f;
  // The offset is 2 * sin(pi * t), so each whole second must land back on y = 4. A move that added
  // up per-frame steps would gather rounding errors over these 300 frames.
  for (int second = 1; second <= 5; ++second) {
    for (int frame = 0; frame < 60; ++frame) {
      eng::Engine::Step(1.0 / 60);
      // The peak lies half-way between two zeros: 30 frames in, sin(pi / 2) = 1 gives the full
      // distance of 2.
      highest = std::max(highest, std::abs(object->GetTransform().LocalPosition().y - 4.f));
    }
    EXPECT_NEAR(object->GetTransform().LocalPosition().y, 4.f, 1e-3f) << second;
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().x, 3.f);
  }
  EXPECT_NEAR(highest, 2.f, 0.01f);
}

TEST_F(SmallComponentsTest, DestroyByTimeWaitsItsSecondsOfGameTime) {
  eng::GameObject* object = eng::Engine::CreateObject("Burst");
  // The reference turns false once the object is destroyed, where a raw pointer would dangle. No
  // lifetime is set, so the default must run out between 1.9 and 2.1 seconds.
  eng::Ref<eng::GameObject> held = object;
  object->AddComponent<DestroyByTime>();
  RunFor(1.9);
  EXPECT_TRUE(held);
  RunFor(0.2);
  EXPECT_FALSE(held);
}

TEST_F(SmallComponentsTest, VibrationHonoursTheSavedSetting) {
  eng::Vibration::ClearRecorded();
  auto* vibration = eng::Engine::CreateObject("Vibration")->AddComponent<Vibration>();
  EXPECT_TRUE(vibration->Vibrate(50));
  ZK_GameMaster::Instance()->Profile->Set(ProfileVariableType::VibroOn, false, true);
  EXPECT_FALSE(vibration->Vibrate(50));
  // One record for two calls: the refused call left nothing behind.
  EXPECT_EQ(eng::Vibration::Recorded().size(), 1u);
}

TEST_F(SmallComponentsTest, CustomToggleShowsOnePictureForEachState) {
  eng::GameObject* object = eng::Engine::CreateObject("Switch");
  // Both pictures are assigned before activation, which then applies the initial off state to
  // them.
  object->SetActive(false);
  auto* toggle = object->AddComponent<CustomToggleUi>();
  eng::GameObject* on = eng::Engine::CreateObject("On");
  eng::GameObject* off = eng::Engine::CreateObject("Off");
  toggle->SetEnable(on);
  toggle->SetDisable(off);
  object->SetActive(true);
  EXPECT_FALSE(on->ActiveSelf());
  EXPECT_TRUE(off->ActiveSelf());
  toggle->SetIsOn(true);
  EXPECT_TRUE(on->ActiveSelf());
  EXPECT_FALSE(off->ActiveSelf());
  // While disabled it stops listening; enabling again catches up with the state.
  object->SetActive(false);
  toggle->SetIsOn(false);
  // The state is already off here, but the pictures keep the old one until the object is active
  // again.
  EXPECT_TRUE(on->ActiveSelf());
  object->SetActive(true);
  EXPECT_FALSE(on->ActiveSelf());
}

} // namespace
