/*
 * Tests the bow from the first touch to the launched arrow: how a drag becomes tension, when
 * letting go shoots, how launch power is worked out, and what the bow shows meanwhile. Most tests
 * inject pointer events and step the engine, since input takes effect in a step. Where an exact
 * tension matters, they hold a press and call Press directly. On launch the arrow moves from
 * CurrentArrow to Flying(), so tests keep a pointer to the loaded arrow beforehand. Preferences
 * and tutorial answers are set before LoadRun where the run depends on them from its start.
 */
#include "RunSceneFixture.h"

#include "engine/io/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/economy/PowerImprovement.h"
#include "game/hud/WindowGame.h"
#include "game/persistence/PrefsKeys.h"
#include "game/ui/ClickHandler.h"
#include "game/world/EndlessWorld.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

class BowTest : public RunSceneTest {};

TEST_F(BowTest, DraggingDrawsTheBowAndPlacesTheArrowBetweenItsMarks) {
  LoadRun();
  std::vector<float> aimed;
  Bow()->OnAimingEvent.Subscribe([&](float tension) { aimed.push_back(tension); });
  ZK_Arrow* arrow = Bow()->CurrentArrow.Get();
  const eng::Vec3 rest = arrow->GetTransform().Position();

  // The false keeps the finger down, so the draw can be looked at before any shot.
  Drag(PixelsFor(0.5f), false);
  EXPECT_NEAR(Bow()->Tension, 0.5f, 0.01f);
  ASSERT_FALSE(aimed.empty());
  EXPECT_NEAR(aimed.back(), Bow()->Tension, 1e-6f);
  const eng::Vec3 from = eng::Engine::Find("MinPos")->GetTransform().Position();
  const eng::Vec3 to = eng::Engine::Find("MaxPos")->GetTransform().Position();
  // The arrow's place is linear in the tension: at 0.5 it sits halfway between the two marks. The
  // mesh bend follows the same tension on a scale of 0 to 100, so about 50 here.
  const eng::Vec3 expected = from + (to - from) * Bow()->Tension;
  EXPECT_NEAR(glm::length(arrow->GetTransform().Position() - expected), 0.f, 1e-3f);
  EXPECT_LT(arrow->GetTransform().Position().x, rest.x) << "drawing pulls the arrow back towards the player";
  auto* mesh =
      eng::Engine::Find("Bow")->GetTransform().GetChild(0)->Owner().GetComponent<eng::MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_NEAR(mesh->BlendShapeWeight(0), Bow()->Tension * 100.f, 1e-3f);
  EXPECT_EQ(Flying(), nullptr) << "nothing flies before the finger comes up";
}

TEST_F(BowTest, LettingGoLaunchesCountsTheShotAndPushesByPowerTimesTension) {
  // Written before the run loads, so the shot has a known count to start from.
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Try, 5);
  LoadRun();
  ZK_Arrow* arrow = Bow()->CurrentArrow.Get();
  Launch(0.8f);
  EXPECT_EQ(Flying(), arrow);
  EXPECT_EQ(Bow()->CurrentArrow.Get(), nullptr);
  EXPECT_FALSE(Bow()->IsFirstFire);
  EXPECT_EQ(ZK_Bow::ShotQuantity, 1);
  EXPECT_EQ(eng::PreferenceStore::GetInt(PrefsKeys::ZK_Try, 0), 6);
  ASSERT_EQ(CountEvents("ZK_Try"), 1);
  for (const auto& [name, parameters] : events) {
    // Other events may have been recorded too. The one for this shot carries the count from before
    // it, 5, while the stored count is already 6.
    if (name == "ZK_Try") {
      EXPECT_EQ(std::get<std::string>(parameters.at("ZK_Try")), "5");
    }
  }
  EXPECT_TRUE(arrow->IsActive);
  EXPECT_EQ(arrow->GetTransform().Parent(), nullptr) << "the arrow leaves the bow";
  // Power at the first step is 1.1 + 0.05; the direction comes from the tuning.
  EXPECT_NEAR(Bow()->Power, 1.15f, 1e-5f);
  EXPECT_EQ(Bow()->PowerStep, 1);
}

TEST_F(BowTest, OnlyADrawAboveTheThresholdLaunches) {
  struct Case {
    float tension;
    bool launches;
  };
  // The tension must be above 0.1: exactly 0.1 does not shoot and 0.1001 does.
  for (const Case& c : {Case{0.1f, false}, Case{0.0999f, false}, Case{0.1001f, true}, Case{0.6f, true}}) {
    SCOPED_TRACE(c.tension);
    LoadRun();
    eng::Input::InjectPointerDown(DragStart);
    Steps(3); // the touch area has the press; no drag yet, so no draw
    // Sets the tension directly, since a drag in pixels could not hit 0.0999 or 0.1001 reliably.
    Bow()->Press(c.tension);
    eng::Input::InjectPointerUp(DragStart);
    Steps(2);
    EXPECT_EQ(Flying() != nullptr, c.launches);
    if (!c.launches) {
      ASSERT_NE(Bow()->CurrentArrow.Get(), nullptr) << "the arrow stays on the bow";
      // A refused shot does not relax the string here, unlike the first lesson, which lets it down
      // to 0.
      EXPECT_FLOAT_EQ(Bow()->Tension, c.tension) << "at its current draw";
    }
  }
}

TEST_F(BowTest, APressThatCameWithMotionInOneFrameDrawsFromWhereItLanded) {
  // A quick flick: the first motion reaches the game in the frame of the press itself.
  struct Case {
    const char* name;
    bool letGoInTheSameFrame;
  };
  for (const Case& c : {Case{"held", false}, Case{"let go in the same frame", true}}) {
    SCOPED_TRACE(c.name);
    LoadRun();
    const float pixels = PixelsFor(0.6f);
    eng::Input::InjectPointerDown(DragStart);
    // Two moves, to half and then to the full length. If the draw were measured from the first
    // move instead of the press, it would come to about half of the expected 0.6.
    eng::Input::InjectPointerMove(DragStart - eng::Vec2(0.f, pixels * 0.5f));
    eng::Input::InjectPointerMove(DragStart - eng::Vec2(0.f, pixels));
    if (c.letGoInTheSameFrame)
      eng::Input::InjectPointerUp(DragStart - eng::Vec2(0.f, pixels));
    // Taken before the step, because a launch empties CurrentArrow.
    ZK_Arrow* loaded = Bow()->CurrentArrow.Get();
    // A single step has to handle all the queued events in order, or a quick flick would lose its
    // draw or its shot.
    Steps(1);
    if (c.letGoInTheSameFrame) {
      ASSERT_EQ(Flying(), loaded) << "the whole gesture shoots";
      EXPECT_NEAR(Bow()->Tension, 0.6f, 0.01f);
    } else {
      EXPECT_NEAR(Bow()->Tension, 0.6f, 0.01f) << "the draw is the flick's whole length";
      eng::Input::InjectPointerUp(DragStart - eng::Vec2(0.f, pixels));
      Steps(2);
      EXPECT_EQ(Flying(), loaded);
    }
  }
}

TEST_F(BowTest, ACancelledPressLetsTheDrawDownAndLeavesNothingHeld) {
  LoadRun();
  ZK_Arrow* loaded = Bow()->CurrentArrow.Get();
  std::vector<bool> presses;
  Bow()->OnPressEvent.Subscribe([&](bool down) { presses.push_back(down); });
  Drag(PixelsFor(0.6f), false);
  // At 0.6 a normal release would shoot, so the missing shot below is due to the cancel.
  ASSERT_NEAR(Bow()->Tension, 0.6f, 0.01f);
  // The window lost focus; the button came up where the game could not see it.
  eng::Input::InjectPointerCancel();
  Steps(2);
  EXPECT_EQ(Flying(), nullptr) << "a cancel never shoots";
  EXPECT_EQ(Bow()->CurrentArrow.Get(), loaded);
  EXPECT_FLOAT_EQ(Bow()->Tension, 0.f);
  // The cancel reports the end of the press just as a release does, so listeners are not left
  // thinking the finger is still down.
  EXPECT_EQ(presses, (std::vector<bool>{true, false}));
  // The bare pointer moving and a plain click afterwards neither draw nor shoot.
  eng::Input::InjectPointerMove(DragStart - eng::Vec2(0.f, PixelsFor(1.f)));
  Steps(2);
  EXPECT_FLOAT_EQ(Bow()->Tension, 0.f);
  eng::Input::InjectPointerDown(DragStart);
  Steps(2);
  eng::Input::InjectPointerUp(DragStart);
  Steps(2);
  EXPECT_EQ(Flying(), nullptr);
  EXPECT_FLOAT_EQ(Bow()->Tension, 0.f);
}

TEST_F(BowTest, ADiveEndsWithItsPressWhetherLetGoCancelledOrShorterThanAFrame) {
  struct Case {
    const char* name;
    // Receives the point of the press, which the cancel has no use for.
    std::function<void(eng::Vec2)> end; // injected after the press, before the next frame or later
    bool sameFrame;
  };
  const Case cases[] = {
      {"let go", [](eng::Vec2 at) { eng::Input::InjectPointerUp(at); }, false},
      {"cancelled", [](eng::Vec2) { eng::Input::InjectPointerCancel(); }, false},
      {"a tap inside one frame", [](eng::Vec2 at) { eng::Input::InjectPointerUp(at); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRunState();
    LoadRun();
    Launch(1.f);
    ZK_Arrow* arrow = Flying();
    // A press before the apex does not dive, so the arrow has to be past it.
    ASSERT_TRUE(RunToApex());
    eng::Input::InjectPointerDown(DragStart);
    // For the tap no step runs between press and release, so the next step finds both waiting. The
    // dive must not outlive a release that came that quickly.
    if (!c.sameFrame) {
      Steps(2);
      ASSERT_EQ(arrow->Step, ZK_Arrow::FlyingStep::Diving);
    }
    c.end(DragStart);
    Steps(2);
    EXPECT_EQ(arrow->Step, ZK_Arrow::FlyingStep::Slump) << "no dive sticks";
  }
}

TEST_F(BowTest, APressBelowTheThresholdBendsTheBowAtOnceAndLetsItGoAfter) {
  LoadRun();
  auto* mesh =
      eng::Engine::Find("Bow")->GetTransform().GetChild(0)->Owner().GetComponent<eng::MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  std::vector<bool> presses;
  // Collects the press reports in order, so a missing or doubled one shows in the comparisons
  // below.
  Bow()->OnPressEvent.Subscribe([&](bool down) { presses.push_back(down); });
  ASSERT_FLOAT_EQ(mesh->BlendShapeWeight(0), 0.f);
  auto* window = eng::Engine::FindObjectOfType<ZK_WindowGame>();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->DrawHint(), nullptr);
  auto hintShows = [&] { return window->DrawHint()->Owner().ActiveSelf(); };
  EXPECT_FALSE(hintShows());
  eng::Input::InjectPointerDown(DragStart);
  Steps(1);
  // The bend comes from the press itself, as the tension is still 0.
  EXPECT_FLOAT_EQ(Bow()->Tension, 0.f);
  EXPECT_FLOAT_EQ(mesh->BlendShapeWeight(0), ZK_Bow::PressBend) << "the press shows before any draw";
  EXPECT_EQ(presses, std::vector<bool>{true});
  EXPECT_TRUE(hintShows()) << "and the hint says which way to pull";
  EXPECT_NE(window->DrawHint()->GetText().find("down"), std::string::npos);
  // Inside the dead length the draw stays at nothing and the bend stays.
  eng::Input::InjectPointerMove(DragStart - eng::Vec2(0.f, 5.f));
  Steps(1);
  EXPECT_FLOAT_EQ(mesh->BlendShapeWeight(0), ZK_Bow::PressBend);
  // A real draw shows itself.
  eng::Input::InjectPointerMove(DragStart - eng::Vec2(0.f, PixelsFor(0.5f)));
  Steps(1);
  EXPECT_NEAR(mesh->BlendShapeWeight(0), Bow()->Tension * 100.f, 1e-3f);
  // The hint follows the draw: visible while letting go would not shoot, hidden once it would.
  EXPECT_FALSE(hintShows()) << "past the release point the power line takes over";
  // Brings the finger back inside the dead length before the release, so this press ends without a
  // shot.
  eng::Input::InjectPointerMove(DragStart - eng::Vec2(0.f, 5.f));
  eng::Input::InjectPointerUp(DragStart - eng::Vec2(0.f, 5.f));
  Steps(1);
  EXPECT_EQ(Flying(), nullptr);
  EXPECT_FLOAT_EQ(mesh->BlendShapeWeight(0), 0.f) << "let go unshot, the bow straightens";
  EXPECT_FALSE(hintShows());
  EXPECT_EQ(presses, (std::vector<bool>{true, false}));
}

TEST_F(BowTest, APressTheTouchAreaDoesNotTakeLeavesTheStringAlone) {
  LoadRun();
  std::vector<bool> presses;
  Bow()->OnPressEvent.Subscribe([&](bool down) { presses.push_back(down); });
  // The touch area is what a press at the drag start reaches; switched off, it takes nothing.
  ASSERT_NE(eng::ui::EventSystem::PressTarget(DragStart), nullptr);
  // Asks the event system who takes a press at this point, so the test does not depend on the
  // area's name.
  eng::GameObject* touchArea = eng::ui::EventSystem::PressTarget(DragStart);
  ASSERT_NE(touchArea->GetComponent<ClickHandler>(), nullptr);
  // Switches off the component and leaves the object active, so the press can still reach it but
  // is not taken up.
  touchArea->GetComponent<ClickHandler>()->SetEnabled(false);
  eng::Input::InjectPointerDown(DragStart);
  // Long enough to draw to 0.6 if the bow listened to the pointer by itself.
  eng::Input::InjectPointerMove(DragStart - eng::Vec2(0.f, PixelsFor(0.6f)));
  Steps(2);
  EXPECT_FLOAT_EQ(Bow()->Tension, 0.f);
  EXPECT_TRUE(presses.empty());
}

TEST_F(BowTest, InputIsIgnoredWhilePausedOrWhileTheTutorialForbidsTheBow) {
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "paused" : "tutorial");
    // The second pass must begin without the first one's pause, or it would pass because of that
    // and not because of the tutorial.
    ResetRunState();
    LoadRun();
    if (which == 0)
      ZK_Pause::IsActive = true;
    else
      AddService<TestTutorial>()->canUseBow = [] { return false; };
    // A full draw with 30 pixels to spare, then a release: on an open bow this would surely shoot.
    Drag(PixelsFor(1.f) + 30.f);
    EXPECT_FLOAT_EQ(Bow()->Tension, 0.f);
    EXPECT_EQ(Flying(), nullptr);
  }
}

TEST_F(BowTest, TheFirstLessonOnlyTakesAFullDraw) {
  int step = 1;
  int advanced = 0;
  TestTutorial* tutorial = AddService<TestTutorial>();
  // Reads the local variable on every call, so the bow sees the lesson move on as soon as nextStep
  // raises it.
  tutorial->step = [&] { return step; };
  tutorial->nextStep = [&] {
    ++advanced;
    ++step;
  };
  LoadRun();
  eng::Input::InjectPointerDown(DragStart);
  Steps(3);
  // Far above the normal threshold of 0.1, yet refused: during step 1 nothing short of a full draw
  // counts.
  Bow()->Press(0.99f);
  eng::Input::InjectPointerUp(DragStart);
  Steps(2);
  EXPECT_EQ(Flying(), nullptr);
  EXPECT_NE(Bow()->CurrentArrow.Get(), nullptr);
  EXPECT_FLOAT_EQ(Bow()->Tension, 0.f) << "a short draw is let down again";
  EXPECT_EQ(advanced, 0);

  // The same bow then accepts a full draw, and the lesson advances exactly once.
  Launch(1.f);
  EXPECT_EQ(advanced, 1);
  EXPECT_FLOAT_EQ(Bow()->Tension, 1.f);
}

TEST_F(BowTest, LaunchPowerHonoursTheGateMonsterAndTheSpaceCap) {
  // Shipped tuning: the gate step is 8, the first space step 10.
  struct Case {
    int bought;
    bool gateShot;
    int used;
  };
  // The used step is the bought one under two limits. Without the gate shot, 9 and 14 are both
  // held to 8. With it, 9 passes, while 14 is held to 10 by the space cap.
  for (const Case& c :
       {Case{1, false, 1}, Case{9, false, 8}, Case{9, true, 9}, Case{14, true, 10}, Case{14, false, 8}}) {
    // Names the case by one number: 9 bought gives 90 without the gate shot and 91 with it.
    SCOPED_TRACE(c.bought * 10 + c.gateShot);
    // The bought step and the gate shot are stored before the run loads, so the bow and the tuning
    // start from them.
    eng::PreferenceStore::SetInt(PrefsKeys::ZK_Power, c.bought);
    if (c.gateShot)
      eng::PreferenceStore::SetInt(PrefsKeys::MonsterShootKey(7), 1);
    else
      eng::PreferenceStore::DeleteKey(PrefsKeys::MonsterShootKey(7));
    LoadRun();
    // The expected steps below rest on these two values, so a change to the tuning fails here
    // first, with a clear cause.
    ASSERT_EQ(ZK_GameSettings::Instance()->Active().PowerStepIfBossNotShot, 8);
    ASSERT_EQ(ZK_GameSettings::Instance()->Active().StepForFirstSpace, 10);
    Bow()->ApplyLaunchPower();
    const ZK_PowerImprovement& power = *ZK_PowerImprovement::Instance();
    // Power grows with the square root of the used step. With 1.1 and 0.05, step 1 gives 1.15 and
    // step 9 gives 1.1 + 0.05 x 3 = 1.25.
    EXPECT_NEAR(Bow()->Power,
                power.StartPowerUpMultiplier() +
                    power.PowerPercentageRollback() * std::sqrt(static_cast<float>(c.used)),
                1e-5f);
    // The limits affect the power alone. A player who bought 14 still has 14, and gets its use
    // once the limits no longer hold it back.
    EXPECT_EQ(Bow()->PowerStep, c.bought) << "the bought step is kept";
  }
}

TEST_F(BowTest, HighAndMiddlePowerFollowTheThresholds) {
  LoadRun();
  ZK_Bow& bow = *Bow();
  // Overrides the shipped thresholds, so the cases do not depend on the tuning.
  bow.Tuning.ThresholdPowerIsHigh = 4.f;
  bow.Tuning.ThresholdPowerIsMiddle = 2.f;
  struct Case {
    float power, tension;
    bool high, middle;
  };
  // Power times tension is what counts: 8 x 0.5 = 4 is high, just as 4 x 1 is. High includes its
  // threshold, while middle starts above its own, so 2 is neither, and 2.01 and 3.99 are middle.
  // The two are never true together.
  for (const Case& c :
       {Case{4.f, 1.f, true, false}, Case{8.f, 0.5f, true, false}, Case{3.99f, 1.f, false, true},
        Case{2.f, 1.f, false, false}, Case{2.01f, 1.f, false, true}}) {
    bow.Power = c.power;
    bow.Tension = c.tension;
    EXPECT_EQ(bow.PowerIsHigh(), c.high) << c.power << " x " << c.tension;
    EXPECT_EQ(bow.PowerIsMiddle(), c.middle) << c.power << " x " << c.tension;
  }
}

TEST_F(BowTest, TheBowBuzzesOnlyWhenTheDrawMovedMoreThanATenth) {
  LoadRun();
  // The record is shared and may hold buzzes from earlier, so it is emptied first.
  eng::Vibration::ClearRecorded();
  // The change is measured from the last buzz, not from the last draw. From 0, 0.05 is silent and
  // 0.12 buzzes; from 0.12, 0.2 is 0.08 away and silent, and 0.23 is 0.11 away and buzzes. From
  // 0.23, 0.3 is silent, and going back to 0.05 buzzes, so both directions count. Reordering the
  // draws changes the expected results.
  const std::vector<std::pair<float, bool>> draws{{0.05f, false}, {0.12f, true}, {0.2f, false},
                                                  {0.23f, true},  {0.3f, false}, {0.05f, true}};
  for (const auto& [tension, buzzes] : draws) {
    const size_t before = eng::Vibration::Recorded().size();
    Bow()->Press(tension);
    EXPECT_EQ(eng::Vibration::Recorded().size() > before, buzzes) << tension;
  }
}

TEST_F(BowTest, ASecondUpgradeEffectDuringTheFirstIsIgnored) {
  LoadRun();
  eng::Transform& model = eng::Engine::Find("Bow")->GetTransform().GetChild(0)->Owner().GetTransform();
  const eng::Vec3 rest = model.LocalScale();
  Bow()->ShowUpgradeEffect();
  EXPECT_NEAR(model.LocalScale().x, rest.x * 1.1f, 1e-5f);
  RunFor(0.1);
  // The scale jumps up at once and then shrinks back, so between the two limits the effect is
  // still playing.
  const float midway = model.LocalScale().x;
  EXPECT_LT(midway, rest.x * 1.1f);
  EXPECT_GT(midway, rest.x);
  Bow()->ShowUpgradeEffect();
  // A restarted effect would have jumped up again here.
  EXPECT_FLOAT_EQ(model.LocalScale().x, midway);
  RunFor(0.3);
  // It ends at the original size. Had the second call taken the midway scale as its rest, the bow
  // would stay too large.
  EXPECT_NEAR(model.LocalScale().x, rest.x, 1e-5f);
  Bow()->ShowUpgradeEffect();
  EXPECT_NEAR(model.LocalScale().x, rest.x * 1.1f, 1e-5f) << "a new one plays once the first ended";
}

TEST_F(BowTest, ACloudRelaunchKeepsTheFlownDistanceAndTheCameraRest) {
  LoadRun();
  Launch(0.7f);
  ZK_Arrow* old = Flying();
  RunFor(1.0);
  // Start and position are copied before the relaunch, because the old arrow does not survive it
  // for long.
  const float startX = old->StartX;
  const eng::Vec3 at = old->GetTransform().Position();
  Bow()->PushFromClouds();
  ZK_Arrow* fresh = Flying();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old);
  // Distance is measured from StartX, so carrying it over lets the new arrow continue the old
  // one's count.
  EXPECT_FLOAT_EQ(fresh->StartX, startX);
  // The bow itself moves to 300 above where the old arrow was, and the new arrow starts from
  // there.
  EXPECT_NEAR(Bow()->GetTransform().Position().y, at.y + 300.f, 1e-3f);
  // Power and tension are fixed for a relaunch, whatever the first shot had; that one was drawn to
  // 0.7.
  EXPECT_FLOAT_EQ(Bow()->Power, 2.f);
  EXPECT_FLOAT_EQ(Bow()->Tension, 1.f);
  // Unlike the plain pointer, the handle turns empty when its object is destroyed, so it can still
  // be checked after the step.
  eng::Ref<ZK_Arrow> oldRef = old;
  Steps(1);
  EXPECT_FALSE(oldRef) << "the old arrow is gone at the end of the frame";
  EXPECT_TRUE(fresh->IsActive);
}

} // namespace

namespace {

// A space stretch that is there and says the arrow is not in it yet.
class TestSpace : public ZK_SpaceState {
  ENG_TYPE(TestSpace)
public:
  // Registers itself as the space service, so adding the component to an object is all a test
  // needs to do.
  void Awake() override { eng::Services::Provide<ZK_SpaceState>(this); }
  bool InSpace() const override { return false; }
};

TEST_F(BowTest, AHighShotFliesAtTheNormalPaceUnlessASpaceStretchTakesItOver) {
  // The run without space comes first, so no space service has been provided yet when it is
  // checked.
  for (const bool withSpace : {false, true}) {
    SCOPED_TRACE(withSpace ? "with space" : "without space");
    LoadRun();
    if (withSpace)
      eng::Engine::CreateObject("Space")->AddComponent<TestSpace>();
    // Any full draw is a high shot.
    Bow()->Tuning.ThresholdPowerIsHigh = 0.5f;
    Launch(1.f);
    ASSERT_TRUE(Bow()->PowerIsHigh());
    Steps(2);
    // Without space the bow sets the faster pace at once. With space it leaves the scale at 1,
    // even though InSpace still says false: what counts is that a space stretch exists.
    EXPECT_FLOAT_EQ(eng::Time::Scale(),
                    withSpace ? 1.f : ZK_GameSettings::Instance()->Active().SpeedOutOfSpace);
  }
}

} // namespace
