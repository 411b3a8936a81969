// Cameras: where world points land on the screen and back, which renderers a camera gathers
// (layers, frustum), and the order it draws them in.

#include "../EngineTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

using namespace eng;
using namespace enginetest;

namespace {

// The tests look at the world through one camera, placed ten units back from the origin and facing
// +z on a 540 × 960 screen. Part of them map points between world and screen; the rest fill the
// world with boxes, have a RenderQueue gather the camera's view and read back what came out. Each
// gathering test gives its boxes different x positions, so a list of x values tells both which
// boxes were drawn and in what order. The expected numbers rest on the screen size and camera
// position set before each test.
class CameraTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::SetScreenSize({540, 960});
    camera = Engine::CreateObject("Main Camera")->AddComponent<Camera>();
    camera->GetTransform().SetPosition({0, 0, -10});
  }
  // Color goes through GetMaterial, so it changes this renderer's own material only. An alpha
  // below 1 moves the box from the opaque list to the transparent one.
  MeshRenderer* Box(const std::string& name, const Vec3& at, const Color& color = Color{}) {
    GameObject* object = Engine::CreateObject(name);
    object->GetTransform().SetPosition(at);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetParts({MeshPart{}});
    renderer->GetMaterial().SetColor(color);
    return renderer;
  }
  // Which renderers' positions the camera would draw, opaque then transparent.
  std::vector<float> DrawnXs() {
    // A new queue for each call, so nothing gathered earlier can show up in the result.
    RenderQueue queue;
    queue.Gather(camera->View());
    std::vector<float> xs;
    // Opaque comes first because that is the draw order the tests compare with. In glm's
    // column-major matrices model[3] is the translation, so its x is the one given to Box.
    for (const auto* list : {&queue.Opaque(), &queue.Transparent()})
      for (const DrawItem& item : *list)
        xs.push_back(item.model[3].x);
    return xs;
  }

  Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenHasXRightYUpAndTheCentreStraightAhead) {
  struct Case {
    Vec3 world;
    Vec2 screen;
  };
  // 60° vertical view: at 10 ahead the half height is 10·tan 30°; the width follows the 540:960 aspect.
  const float halfHeight = 10.f * std::tan(glm::radians(30.f));
  // About 5.774 · 0.5625 = 3.248 units, so a point that far to the right lands on the screen's
  // edge at x = 540.
  const float halfWidth = halfHeight * 540.f / 960.f;
  const Case cases[] = {
      {{0, 0, 0}, {270, 480}},
      {{0, halfHeight, 0}, {270, 960}},
      {{halfWidth, 0, 0}, {540, 480}},
      {{-halfWidth, -halfHeight, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 screen = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-2f);
    EXPECT_NEAR(screen.z, 10.f, 1e-4f) << "z is the distance in front of the camera";
    // The way back starts from the expected pixel, not the computed one, so an error in one
    // direction can't cancel out an error in the other.
    const Vec3 back = camera->ScreenToWorldPoint({c.screen, 10.f});
    EXPECT_NEAR(glm::distance(back, c.world), 0.f, 1e-3f);
  }
}

TEST_F(CameraTest, TurnedAndOrthographicCamerasMapBothWays) {
  camera->GetTransform().SetEulerAngles({20, -35, 10});
  camera->GetTransform().SetPosition({3, 4, 5});
  for (bool orthographic : {false, true}) {
    camera->SetProjection(orthographic ? Camera::Projection::Orthographic : Camera::Projection::Perspective);
    // The third number is the depth in front of the camera; all three lie beyond the near plane at
    // 0.3.
    for (const Vec3 screen : {Vec3(10, 20, 3), Vec3(500, 900, 50), Vec3(270, 480, 0.5f)}) {
      const Vec3 world = camera->ScreenToWorldPoint(screen);
      const Vec3 again = camera->WorldToScreenPoint(world);
      EXPECT_NEAR(glm::distance(again, screen), 0.f, 2e-2f)
          << (orthographic ? "orthographic" : "perspective");
    }
  }
  camera->SetProjection(Camera::Projection::Orthographic);
  // Without the identity rotation (glm's Quat takes w first) the screen's up would not be world y,
  // and the height below could not be read from y alone.
  camera->GetTransform().SetRotation(Quat(1, 0, 0, 0));
  EXPECT_NEAR(camera->ScreenToWorldPoint({270, 960, 4}).y - camera->GetTransform().Position().y, 5.f, 1e-4f)
      << "the top of the screen is orthographicSize above the centre";
}

TEST_F(CameraTest, RayFromTheScreenStartsAtTheNearPlane) {
  const Ray ray = camera->ScreenPointToRay({270, 480});
  // The near plane is 0.3 ahead of the eye, so the ray starts at z = -9.7 and not at the camera's
  // own position.
  EXPECT_NEAR(glm::distance(ray.origin, Vec3(0, 0, -10 + 0.3f)), 0.f, 1e-4f);
  EXPECT_NEAR(glm::distance(ray.direction, Vec3(0, 0, 1)), 0.f, 1e-4f);
}

TEST_F(CameraTest, GathersOnlyWhatIsInViewAndOnItsLayers) {
  Box("Ahead", {0, 0, 0});
  Box("Behind", {1, 0, -20});
  // At 10 ahead the view reaches only about 3.2 to each side, so -200 is far outside it.
  Box("Far left", {-200, 0, 0});
  Box("Past far", {2, 0, 2000});
  MeshRenderer* hidden = Box("Other layer", {3, 0, 0});
  hidden->SetLayer(5);
  EXPECT_EQ(DrawnXs(), (std::vector<float>{0, 3}));
  // Clears bit 5 alone: the mask has one bit per layer, and every other layer stays visible.
  camera->SetCullingMask(~(1u << 5));
  EXPECT_EQ(DrawnXs(), (std::vector<float>{0}));
  hidden->Owner().SetActive(false);
  // Opens all layers again, so only the inactive owner can be what keeps the box out.
  camera->SetCullingMask(0xFFFFFFFFu);
  EXPECT_EQ(DrawnXs(), (std::vector<float>{0})) << "inactive objects are never drawn";
  RenderQueue queue;
  queue.Gather(camera->View());
  // Behind, Far left and Past far; the inactive box is not counted as culled.
  EXPECT_EQ(queue.Culled(), 3);
}

TEST_F(CameraTest, OpaqueNearToFarThenTransparentByOrderAndFarToNear) {
  Box("Opaque far", {1, 0, 30});
  Box("Opaque near", {2, 0, 5});
  Box("Glass near", {3, 0, 5}, {1, 1, 1, 0.5f});
  Box("Glass far", {4, 0, 30}, {1, 1, 1, 0.5f});
  MeshRenderer* overlay = Box("Glass overlay far", {5, 0, 60}, {1, 1, 1, 0.5f});
  overlay->SetSortingOrder(1);
  // Opaque boxes lie 15 and 40 from the camera, giving 2, 1. Glass goes the other way, 4 before 3,
  // and the overlay comes last although it is farthest, since sorting order counts before
  // distance.
  EXPECT_EQ(DrawnXs(), (std::vector<float>{2, 1, 4, 3, 5}));
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheLowestScreenCamera) {
  GameObject* other = Engine::CreateObject("Portrait Camera");
  auto* portrait = other->AddComponent<Camera>();
  // The lowest depth of all, so depth alone would make this camera the main one.
  portrait->SetDepth(-5);
  portrait->SetTargetTexture(std::make_shared<RenderTexture>(64, 64));
  EXPECT_EQ(Camera::Main(), camera) << "a camera drawing into a texture is not the main one";
  auto* second = Engine::CreateObject("Second")->AddComponent<Camera>();
  second->SetDepth(-1);
  EXPECT_EQ(Camera::Main(), second);
  // The tag wins over depth: the second camera still has the lower one.
  camera->Owner().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), camera);
  EXPECT_EQ(Camera::All().front(), portrait) << "cameras draw by depth";
  EXPECT_FLOAT_EQ(portrait->Aspect(), 1.f) << "a texture camera takes its texture's shape";
}

TEST_F(CameraTest, FrustumPlanesHoldAPointInsideAndRejectOneOutside) {
  CameraView view = camera->View();
  EXPECT_TRUE(view.SphereVisible({0, 0, 0}, 0.f));
  // The near plane is at z = -9.7. Radius 0.5 reaches only to -10.5, while radius 2 below reaches
  // -9 and so crosses it.
  EXPECT_FALSE(view.SphereVisible({0, 0, -11}, 0.5f)) << "behind the eye";
  EXPECT_TRUE(view.SphereVisible({0, 0, -11}, 2.f)) << "a sphere reaching past the near plane";
  // The view is a copy, so switching culling off here leaves the camera as it was.
  view.frustumCulling = false;
  EXPECT_TRUE(view.SphereVisible({0, 0, -50}, 0.f));
}

} // namespace
