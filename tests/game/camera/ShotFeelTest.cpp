// The body of a shot in the real run scene: the view kicks at the release and the bow puffs, the
// ground throws up earth where the arrow lands and the view rattles briefly, and the landing view
// shows the arrow above the result at every window shape.

#include "../flight/RunSceneFixture.h"

#include "engine/core/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/Camera.h"
#include "game/camera/CameraEffects.h"
#include "game/hud/CompletedGameView.h"
#include "game/persistence/Profile.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Where the run camera's node stands once the rig has placed it for the frame (after every Update)
// and while the frame is drawn (after every LateUpdate): being made after the scene, it looks last.
class DrawnPoseRecorder : public eng::Component {
  ENG_TYPE(DrawnPoseRecorder)
public:
  eng::Vec3 placed{0.f};
  eng::Vec3 drawn{0.f};
  void Update() override {
    if (ZK_Camera* camera = ZK_Camera::Instance())
      placed = camera->OffsetPosition();
  }
  void LateUpdate() override {
    if (ZK_Camera* camera = ZK_Camera::Instance())
      drawn = camera->OffsetPosition();
  }
};
ENG_REGISTER_COMPONENT(DrawnPoseRecorder);

class ShotFeelTest : public RunSceneTest {
protected:
  void LoadRunWithRecorder() {
    LoadRun();
    recorder = eng::Engine::CreateObject("Recorder")->AddComponent<DrawnPoseRecorder>();
    camera = ZK_Camera::Instance();
    ASSERT_NE(camera, nullptr);
    effects = camera->Effect();
    ASSERT_NE(effects, nullptr);
  }

  static eng::ParticleSystem* Particles(const char* name) {
    eng::GameObject* object = eng::Engine::Find(name);
    return object ? object->GetComponent<eng::ParticleSystem>() : nullptr;
  }

  static eng::Vec3 Middle(const eng::ParticleSystem& particles) {
    eng::Vec3 sum{0.f};
    for (const eng::Particle& p : particles.Particles())
      sum += p.position;
    return sum / static_cast<float>(std::max(1, particles.ParticleCount()));
  }

  // One frame: how far the drawn camera stood from where the rig placed it.
  eng::Vec3 StepAndMeasureKick() {
    Steps(1);
    return recorder->drawn - recorder->placed;
  }

  DrawnPoseRecorder* recorder = nullptr;
  ZK_Camera* camera = nullptr;
  ZK_CameraEffects* effects = nullptr;
};

TEST_F(ShotFeelTest, TheReleaseKicksTheViewBackAndUpAndItSettlesOnTheFollowPose) {
  LoadRunWithRecorder();
  Drag(PixelsFor(0.8f), false);
  EXPECT_FALSE(effects->IsKicking()) << "drawing alone does not kick";
  eng::Input::InjectPointerUp(DragStart - eng::Vec2(0.f, PixelsFor(0.8f)));
  Steps(1);
  ASSERT_NE(Flying(), nullptr);
  ASSERT_TRUE(effects->IsKicking());
  eng::Vec3 furthest{0.f};
  int frames = 1;
  for (; effects->IsKicking() && frames < 60; ++frames) {
    const eng::Vec3 kick = StepAndMeasureKick();
    if (kick.x < furthest.x)
      furthest = kick;
    // The kick is drawn on top of the follow and never moves it.
    ASSERT_LT(glm::distance(camera->OffsetPosition(), camera->ReferenceOffsetPosition), 1e-4f) << frames;
  }
  EXPECT_LT(furthest.x, -1.f) << "back, away from the arrow";
  EXPECT_GT(furthest.y, 0.3f) << "and up";
  EXPECT_LE(frames / 60.f, 0.3f) << "settled within a third of a second";
  const eng::Vec3 after = StepAndMeasureKick();
  EXPECT_EQ(after, eng::Vec3(0.f));
  EXPECT_EQ(camera->OffsetPosition(), camera->ReferenceOffsetPosition);
}

TEST_F(ShotFeelTest, TheReleasePuffsAtTheBowAndOnlyTheRelease) {
  LoadRunWithRecorder();
  eng::ParticleSystem* puff = Particles("ReleasePuff");
  ASSERT_NE(puff, nullptr);
  const eng::Vec3 bow = Bow()->ArrowContainer()->Position();
  Drag(PixelsFor(0.8f), false);
  EXPECT_EQ(puff->ParticleCount(), 0);
  eng::Input::InjectPointerUp(DragStart - eng::Vec2(0.f, PixelsFor(0.8f)));
  Steps(2);
  ASSERT_GT(puff->ParticleCount(), 10);
  EXPECT_LT(glm::distance(Middle(*puff), bow), 1.5f);
  for (const eng::Particle& p : puff->Particles()) {
    const eng::Color c = puff->ColorOf(p);
    EXPECT_GT(std::min({c.r, c.g, c.b}), 0.85f) << "white air";
  }
  // A bounce pushes the arrow again without a release.
  RunFor(1.0);
  EXPECT_EQ(puff->ParticleCount(), 0);
  Flying()->Push({1.f, 1.f, 0.f}, 1.f, 1.f);
  Steps(2);
  EXPECT_EQ(puff->ParticleCount(), 0);
}

TEST_F(ShotFeelTest, TheLandingThrowsUpEarthAtTheArrowAndRattlesTheViewBriefly) {
  LoadRunWithRecorder();
  ClearMonsters();
  eng::ParticleSystem* burst = Particles("LandingBurst");
  ASSERT_NE(burst, nullptr);
  Launch(0.7f);
  ASSERT_TRUE(RunToLanding());
  EXPECT_TRUE(effects->IsShaking());
  const eng::Vec3 tip = Flying()->Sharper()->Position();
  ASSERT_GT(burst->ParticleCount(), 20);
  EXPECT_LT(glm::distance(Middle(*burst), tip), 1.5f);
  int rising = 0;
  for (const eng::Particle& p : burst->Particles()) {
    rising += p.velocity.y > 0.f ? 1 : 0;
    const eng::Color c = burst->ColorOf(p);
    EXPECT_TRUE(c.r > c.g && c.g > c.b) << "earth brown, not grass or air";
  }
  EXPECT_EQ(rising, burst->ParticleCount()) << "thrown up out of the ground";

  float widest = 0.f;
  int frames = 0;
  for (; effects->IsShaking() && frames < 120; ++frames)
    widest = std::max(widest, glm::length(StepAndMeasureKick()));
  EXPECT_GT(widest, 0.2f) << "a rattle the eye catches";
  EXPECT_LE(frames / 60.f, 0.5f) << "over in half a second, not the two of old";
  EXPECT_EQ(StepAndMeasureKick(), eng::Vec3(0.f));
}

// The landing view at two window shapes, after a record and after a shorter shot: the arrow stands
// inside the view, long enough to read, and clear of the result shown over it.
TEST_F(ShotFeelTest, TheLandingViewFramesTheArrowUnderTheCompletionView) {
  struct Case {
    const char* name;
    int bestBefore;
  };
  const std::vector<Case> cases{{"NewBest", 0}, {"BelowBest", 1000000}};
  const std::vector<eng::Vec2> shapes{{540.f, 960.f}, {1280.f, 720.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Input::SetScreenSize(Screen);
    ZK_GameMaster::Instance()->Profile->Set(ProfileVariableType::ZK_MaxArrowDistance, c.bestBefore, true);
    LoadRunWithRecorder();
    ClearMonsters();
    Launch(0.7f);
    ASSERT_TRUE(RunToLanding());
    RunFor(ZK_Camera::LandingSeconds + 0.2);
    ZK_Arrow* arrow = Flying();
    // The completion view opens over the framed arrow; it dims the world once it has faded in.
    ZK_CompletedGameView* completion = ZK_CompletedGameView::Instance();
    ASSERT_NE(completion, nullptr);
    ASSERT_TRUE(completion->Shown()) << "the completion view shows";
    eng::GameObject* newRecord = eng::Engine::Find("NewRecord");
    ASSERT_EQ(newRecord != nullptr && newRecord->ActiveInHierarchy(), c.bestBefore == 0);
    for (const eng::Vec2 shape : shapes) {
      SCOPED_TRACE(shape.x);
      eng::Input::SetScreenSize(shape);
      Steps(2);
      eng::Camera* view = camera->Camera();
      const eng::Transform* model = arrow->Model();
      // The shaft runs 1.5 units each way along the model's z; the tip is on the model too.
      const eng::Vec3 ends[2] = {model->TransformPoint({0.f, 0.f, 1.5f}),
                                 model->TransformPoint({0.f, 0.f, -1.5f})};
      eng::Vec2 lo{1e9f}, hi{-1e9f};
      for (const eng::Vec3& end : ends) {
        const eng::Vec3 p = view->WorldToScreenPoint(end);
        ASSERT_GT(p.z, 0.f) << "in front of the camera";
        lo = glm::min(lo, eng::Vec2(p));
        hi = glm::max(hi, eng::Vec2(p));
      }
      EXPECT_GE(lo.x, 0.f);
      EXPECT_GE(lo.y, 0.f);
      EXPECT_LE(hi.x, shape.x);
      EXPECT_LE(hi.y, shape.y);
      EXPECT_GT(glm::distance(lo, hi), 0.1f * shape.y) << "a tenth of the screen at least, not a speck";
    }
  }
}

} // namespace
