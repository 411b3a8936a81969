/*
 * Checks that the background trails the arrow along x at a gap fixed by the first shot, and that
 * it can fade out and be brought back. The fixture sets up a bow and a sprite at x 500. Tests
 * stand in for a shot by raising the bow's OnFireEvent themselves or by setting its
 * CurrentArrowReleased, then step the engine and read where the background went. Expected places
 * follow from one sum: the gap is 500 minus the arrow's x at the first shot, and the background
 * sits at the arrow's x plus that gap.
 */
#include "game/camera/Background.h"
#include "../GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"

namespace {

// The alpha is below 1 on purpose: Show has to bring back the sprite's own colour, and a plain
// opaque one would fail.
const eng::Color Sky{0.2f, 0.4f, 0.6f, 0.8f};

class BackgroundTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    bow = eng::Engine::CreateObject("Bow")->AddComponent<ZK_Bow>();
    eng::GameObject* object = eng::Engine::CreateObject("Background");
    // Height and depth differ from those of the arrows, so following along y or z would show.
    object->GetTransform().SetLocalPosition({500.f, 50.f, 100.f});
    sprite = object->AddComponent<eng::SpriteRenderer>();
    sprite->SetColor(Sky);
    background = object->AddComponent<ZK_Background>();
  }

  // A bare object without a ZK_Arrow: for a fired arrow the background needs only its transform.
  eng::GameObject* MakeArrow(float x) {
    eng::GameObject* arrow = eng::Engine::CreateObject("Arrow");
    arrow->GetTransform().SetLocalPosition({x, 7.f, 0.f});
    return arrow;
  }

  eng::Vec3 Place() const { return background->GetTransform().Position(); }

  ZK_Bow* bow = nullptr;
  eng::SpriteRenderer* sprite = nullptr;
  ZK_Background* background = nullptr;
};

TEST_F(BackgroundTest, FromTheFirstShotItKeepsItsGapToTheArrowAlongXOnly) {
  eng::GameObject* arrow = MakeArrow(120.f);
  bow->IsFirstFire = true;
  bow->OnFireEvent.Invoke(arrow);
  // Read before any frame is stepped, so the gap must be taken while the event is handled: 500 -
  // 120 = 380.
  EXPECT_FLOAT_EQ(background->Shift(), 380.f);
  for (float x : {300.f, 1250.f, 4000.f}) {
    arrow->GetTransform().SetLocalPosition({x, 900.f, -40.f});
    RunFor(0.05);
    EXPECT_FLOAT_EQ(Place().x, x + 380.f);
    EXPECT_FLOAT_EQ(Place().y, 50.f);
    EXPECT_FLOAT_EQ(Place().z, 100.f);
  }
}

TEST_F(BackgroundTest, LaterShotsDoNotMoveIt) {
  eng::GameObject* arrow = MakeArrow(120.f);
  // Set before the event is raised, since this flag is what tells a later shot from the first.
  bow->IsFirstFire = false;
  bow->OnFireEvent.Invoke(arrow);
  arrow->GetTransform().SetLocalPosition({3000.f, 0.f, 0.f});
  RunFor(0.1);
  EXPECT_FLOAT_EQ(Place().x, 500.f);
  EXPECT_EQ(background->FollowedArrow(), nullptr);
}

TEST_F(BackgroundTest, WhenTheFollowedArrowIsGoneItFollowsTheBowsReleasedArrow) {
  eng::GameObject* first = MakeArrow(100.f);
  // IsFirstFire is left at its starting value, which must count as the first shot: the gap becomes
  // 500 - 100 = 400.
  bow->OnFireEvent.Invoke(first);
  RunFor(0.05);
  eng::Engine::Destroy(first);
  RunFor(0.05);
  EXPECT_FLOAT_EQ(Place().x, 500.f) << "nothing to follow yet";

  eng::GameObject* second = MakeArrow(2000.f);
  // No event is raised for this arrow; the background has to find it through the bow. With the
  // kept gap it goes to 2000 + 400 = 2400, whereas a newly taken gap would leave it at 500.
  bow->CurrentArrowReleased = second->AddComponent<ZK_Arrow>();
  RunFor(0.05);
  EXPECT_EQ(background->FollowedArrow(), second);
  EXPECT_FLOAT_EQ(Place().x, 2400.f) << "the gap of the first shot is kept";
  second->GetTransform().SetLocalPosition({2600.f, 7.f, 0.f});
  RunFor(0.05);
  EXPECT_FLOAT_EQ(Place().x, 3000.f);
}

TEST_F(BackgroundTest, ItListensToTheBowOnlyWhileEnabled) {
  EXPECT_EQ(bow->OnFireEvent.Count(), 1);
  background->SetEnabled(false);
  eng::GameObject* arrow = MakeArrow(0.f);
  // Raised while the background is disabled, so this first shot must pass it by.
  bow->OnFireEvent.Invoke(arrow);
  arrow->GetTransform().SetLocalPosition({800.f, 0.f, 0.f});
  RunFor(0.1);
  EXPECT_FLOAT_EQ(Place().x, 500.f);
  background->SetEnabled(true);
  EXPECT_EQ(bow->OnFireEvent.Count(), 1) << "enabling again does not connect twice";
}

TEST_F(BackgroundTest, HidingFadesToTransparentOverGameTimeAndShowBringsItBack) {
  background->HideSmoothly(1.f);
  RunFor(0.5);
  const eng::Color half = sprite->GetColor();
  // A straight fade from 0.8 would be at 0.4 by now; the wide bounds leave room for an eased
  // curve.
  EXPECT_GT(half.a, 0.1f);
  EXPECT_LT(half.a, 0.7f);
  EXPECT_FLOAT_EQ(half.r, Sky.r) << "only the alpha changes";
  EXPECT_FLOAT_EQ(half.b, Sky.b);
  // Brings the total to 1.1 s, just past the end of the fade.
  RunFor(0.6);
  EXPECT_EQ(sprite->GetColor(), (eng::Color{Sky.r, Sky.g, Sky.b, 0.f}));

  background->Show();
  EXPECT_EQ(sprite->GetColor(), Sky);

  // Half speed: one second of real time is half the fade; Show stops a fade under way.
  eng::Time::SetScale(0.5f);
  background->HideSmoothly(1.f);
  RunFor(1.0);
  EXPECT_GT(sprite->GetColor().a, 0.1f);
  background->Show();
  // Enough for the other half of the fade to finish if it were still running, so an unchanged
  // colour proves that Show stopped it.
  RunFor(1.0);
  EXPECT_EQ(sprite->GetColor(), Sky);
  // The time scale is shared by the whole engine, so it is put back.
  eng::Time::SetScale(1.f);
}

TEST_F(BackgroundTest, HidingInNoTimeIsAtOnce) {
  background->HideSmoothly(0.f);
  // Checked without stepping a frame: a fade of no length must not wait for the next update.
  EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.f);
}

} // namespace
