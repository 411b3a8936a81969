// Trails lay points as their object moves, age them out after their lifetime, and thin and fade
// along their length.

#include "../EngineTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

using namespace eng;
using namespace enginetest;

namespace {

class TrailRendererTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    arrow = Engine::CreateObject("Arrow");
    trail = arrow->AddComponent<TrailRenderer>();
    trail->SetLifetime(0.45f); // between frame times, so no expiry sits on a rounding edge
  }
  // Moves the arrow along x by a step each frame.
  void Fly(int frames, float step, double seconds = 0.1) {
    for (int i = 0; i < frames; ++i) {
      arrow->GetTransform().Translate({step, 0, 0});
      Engine::Step(seconds);
    }
  }

  GameObject* arrow = nullptr;
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, LaysAPointEachFrameItMovesFarEnough) {
  Fly(3, 1.f);
  ASSERT_EQ(trail->Points().size(), 3u);
  EXPECT_EQ(trail->Points()[0].position, Vec3(1, 0, 0));
  EXPECT_EQ(trail->Points()[2].position, Vec3(3, 0, 0));
  EXPECT_LT(trail->Points()[0].time, trail->Points()[2].time);
  // Moving less than the minimum distance (0.1 by default) lays nothing.
  Fly(2, 0.01f);
  EXPECT_EQ(trail->Points().size(), 3u);
}

TEST_F(TrailRendererTest, PointsExpireAfterTheLifetime) {
  Fly(4, 1.f); // points laid at 0.1, 0.2, 0.3 and 0.4 s
  ASSERT_EQ(trail->Points().size(), 4u);
  Fly(2, 1.f); // at 0.6 s the point of 0.1 s is past its 0.45 s
  ASSERT_EQ(trail->Points().size(), 5u);
  EXPECT_EQ(trail->Points().front().position, Vec3(2, 0, 0));
  trail->SetEmitting(false);
  Fly(3, 1.f); // at 0.9 s only the points of 0.5 and 0.6 s are young enough
  EXPECT_EQ(trail->Points().size(), 2u) << "not emitting: nothing new, the old ones age away";
  Fly(3, 1.f);
  EXPECT_TRUE(trail->Points().empty());
}

TEST_F(TrailRendererTest, ClearAndReactivationForgetTheStreak) {
  Fly(3, 1.f);
  trail->Clear();
  EXPECT_TRUE(trail->Points().empty());
  Fly(2, 1.f);
  arrow->SetActive(false);
  arrow->GetTransform().SetPosition({100, 0, 0});
  arrow->SetActive(true);
  EXPECT_TRUE(trail->Points().empty()) << "a trail shown again elsewhere must not join the two places";
}

TEST_F(TrailRendererTest, WidthAndColourChangeWithAge) {
  // Defaults: width 1 → 0, white → transparent white.
  struct Case {
    float age;
    float width;
    float alpha;
  };
  for (const Case& c :
       {Case{0.f, 1.f, 1.f}, Case{0.25f, 0.75f, 0.75f}, Case{1.f, 0.f, 0.f}, Case{3.f, 0.f, 0.f}}) {
    EXPECT_NEAR(trail->WidthAt(c.age), c.width, 1e-5f) << c.age;
    EXPECT_NEAR(trail->ColorAt(c.age).a, c.alpha, 1e-5f) << c.age;
  }
}

} // namespace
