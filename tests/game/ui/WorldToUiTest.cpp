/*
 * Checks the conversion of a world position to canvas units measured from the canvas centre, with
 * an orthographic camera and a portrait screen. A parameterised test builds the camera and canvas
 * for every placement, and a separate test covers a scene that has no camera.
 */
#include "../GameTestSupport.h"

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/persistence/Utils.h"

namespace {

struct PlacementCase {
  eng::Vec3 world;
  eng::Vec2 expected; // canvas units from the canvas centre
};

class WorldToUiTest : public GameTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(WorldToUiTest, PlacesAWorldPointInCanvasUnitsFromTheCentre) {
  eng::Input::SetScreenSize({540.f, 960.f});
  eng::GameObject* cameraObject = eng::Engine::CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetPosition({0.f, 0.f, -10.f});
  auto* camera = cameraObject->AddComponent<eng::Camera>();
  camera->SetProjection(eng::Camera::Projection::Orthographic);
  // The canvas is 1920 units high, so one world unit is 192 canvas units: 2.5 up gives 480, and
  // 1.25 to the left gives -240.
  camera->SetOrthographicSize(5.f); // 10 world units across the screen's height
  auto* canvas = eng::Engine::CreateObject("Canvas")->AddComponent<eng::ui::Canvas>();
  ASSERT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f) << "540x960 draws the 1080x1920 layout at half size";

  const eng::Vec3 placed = Utils::WorldToUISpace(*canvas, GetParam().world);
  EXPECT_NEAR(placed.x, GetParam().expected.x, 0.5f);
  EXPECT_NEAR(placed.y, GetParam().expected.y, 0.5f);
  // The depth of the point is dropped, even for the case placed at z = 3.
  EXPECT_EQ(placed.z, 0.f);
}

// Half the screen's height (5 world units) is 960 canvas units.
INSTANTIATE_TEST_SUITE_P(Utils, WorldToUiTest,
                         ::testing::Values(PlacementCase{{0.f, 0.f, 0.f}, {0.f, 0.f}},
                                           PlacementCase{{0.f, 2.5f, 0.f}, {0.f, 480.f}},
                                           PlacementCase{{-1.25f, -5.f, 3.f}, {-240.f, -960.f}}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                           // Test names may not contain a minus sign or a decimal point, so values
                           // are multiplied by 100 and the sign is spelled out: -1.25 becomes
                           // Minus125.
                           const PlacementCase& c = info.param;
                           auto num = [](double v) {
                             const long n = std::lround(v * 100);
                             return (n < 0 ? "Minus" : "") + std::to_string(std::labs(n));
                           };
                           return "At" + num(c.world.x) + "_" + num(c.world.y) + "_" + num(c.world.z);
                         });

TEST_F(GameTest, WorldToUiIsZeroWithoutACamera) {
  auto* canvas = eng::Engine::CreateObject("Canvas")->AddComponent<eng::ui::Canvas>();
  EXPECT_EQ(Utils::WorldToUISpace(*canvas, {3.f, 4.f, 0.f}), eng::Vec3(0.f));
}

} // namespace
