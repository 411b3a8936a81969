#pragma once

#include "../GameTestSupport.h"
#include "../StandInServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunWide.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/platform/Vibration.h"
#include "engine/render/Camera.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/base/Pause.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/flight/BowTutorial.h"
#include "game/flight/LevelMaster.h"
#include "game/flight/RunEndScreens.h"
#include "game/objects/monsters/MonsterSpawner.h"
#include "game/services/AdsService.h"
#include "game/startup/StartupFlow.h"
#include "game/ui/WindowManager.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The game scene as a player meets it: loaded headless on the virtual clock, input injected like a
// finger on a 540 x 960 screen, every process-wide flag of a run back at its start value.
class RunSceneTest : public GameTest {
protected:
  static constexpr float Frame = 1.f / 60.f;
  const eng::Vec2 Screen{540.f, 960.f};
  const eng::Vec2 DragStart{270.f, 600.f};

  void SetUp() override {
    GameTest::SetUp();
    ResetRunState();
    eng::Input::Reset();
    eng::Input::SetScreenSize(Screen);
    eng::Vibration::ClearRecorded();
    // The game master installs the analytics transport when it is made; ours replaces it after.
    ZK_GameMaster::Instance();
    ZK_GameMaster::SetEventTransport([this](const std::string& name, const EventParameters& parameters) {
      events.emplace_back(name, parameters);
    });
  }

  void TearDown() override {
    eng::Input::Reset();
    ResetRunState();
    GameTest::TearDown();
  }

  static void ResetRunState() { eng::RunWideState::ResetAll(); }

  // Loads the run's scene and lets it settle.
  void LoadRun() {
    ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::GameScene));
    Steps(3);
    ASSERT_NE(Bow(), nullptr);
    ASSERT_NE(Bow()->CurrentArrow.Get(), nullptr);
  }

  // Takes the run's monsters out of the scene, for a case about the arrow landing in the meadow
  // that a monster standing in the way would catch.
  static void ClearMonsters() {
    if (auto* spawner = eng::Engine::FindObjectOfType<ZK_MonsterSpawner>())
      eng::Engine::DestroyImmediate(&spawner->Owner());
  }

  static void Steps(int frames) {
    for (int i = 0; i < frames; ++i)
      eng::Engine::Step(Frame);
  }

  static ZK_Bow* Bow() { return ZK_Bow::Instance(); }
  static ZK_Arrow* Flying() { return Bow() ? Bow()->CurrentArrowReleased.Get() : nullptr; }

  // Screen pixels of a straight-down drag that draws the scene's bow to a tension.
  static float PixelsFor(float tension) {
    eng::Camera* camera = eng::Camera::Main();
    return AutoPlayer::DragPixelsFor(tension, Bow()->TapSize(), Bow()->TapScale(), camera->NearClip(),
                                     camera->FieldOfView(), 960.f);
  }

  // Finger down on the touch area, a straight drag down over some frames, and (optionally) up.
  void Drag(float pixels, bool letGo = true) {
    eng::Input::InjectPointerDown(DragStart);
    Steps(2);
    for (int i = 1; i <= 10; ++i) {
      eng::Input::InjectPointerMove(DragStart - eng::Vec2(0.f, pixels * static_cast<float>(i) / 10.f));
      Steps(1);
    }
    Steps(2);
    if (letGo) {
      eng::Input::InjectPointerUp(DragStart - eng::Vec2(0.f, pixels));
      Steps(2);
    }
  }

  // A tap during the flight: down now, up after the given real seconds.
  void Hold(double seconds) {
    eng::Input::InjectPointerDown(DragStart);
    Steps(1);
    RunFor(seconds);
    eng::Input::InjectPointerUp(DragStart);
    Steps(1);
  }

  void Launch(float tension = 1.f) {
    Drag(PixelsFor(tension) + (tension >= 1.f ? 30.f : 0.f));
    ASSERT_NE(Flying(), nullptr);
  }

  // Steps until the flying arrow passed its apex (it slumps), at most maxSeconds.
  bool RunToApex(double maxSeconds = 30.0) {
    return eng::Engine::StepUntil([] { return Flying() && Flying()->Step == ZK_Arrow::FlyingStep::Slump; },
                                  static_cast<int>(maxSeconds * 60));
  }

  bool RunToLanding(double maxSeconds = 60.0) {
    return eng::Engine::StepUntil([] { return Flying() && Flying()->StickIn; },
                                  static_cast<int>(maxSeconds * 60));
  }

  int CountEvents(const std::string& name) const {
    int n = 0;
    for (const auto& [event, parameters] : events)
      n += event == name ? 1 : 0;
    return n;
  }

  std::vector<std::pair<std::string, EventParameters>> events;
};
