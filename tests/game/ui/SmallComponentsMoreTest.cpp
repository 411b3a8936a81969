// More small interface components: full-screen backdrops, particles kept over their canvas, trails
// as wide as their object, the particle camera's render texture, turning in real or game time and
// the touch area.

#include "../GameTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ClickHandler.h"
#include "game/ui/ParticleSetToUpperCanvasLayer.h"
#include "game/ui/Rotator.h"
#include "game/ui/ScreenScratchSpriteRender.h"
#include "game/ui/ScreenStreach.h"
#include "game/ui/TrailRenderHierarchySize.h"
#include "game/ui/UiCamera.h"

#include <memory>

namespace {

// Runs small display components in a stepped engine and compares the scales, orders, widths,
// textures and angles they produce with numbers worked out by hand. The fixture gives a test a
// 1080 x 1920 screen and puts the shared input, event system and time scale back afterwards, since
// those outlive a single test. A typical test builds objects, adds the component, steps frames and
// then reads the result from the neighbouring transform, trail or camera. UiCameraTest builds on
// the same fixture and adds a canvas, a picture and a particle camera. Order matters throughout:
// layout done in one frame is seen by components and taps in the next.
class SmallComponentsMoreTest : public GameTest {
protected:
  // The base set-up runs first. The screen size comes after the input reset, so the reset cannot
  // undo it; expected widths below use its ratio, 1080 / 1920 = 0.5625.
  void SetUp() override {
    GameTest::SetUp();
    eng::Input::Reset();
    eng::ui::EventSystem::Reset();
    eng::Input::SetScreenSize({1080.f, 1920.f});
  }
  void TearDown() override {
    // The rotator test leaves a changed time scale behind on its way through 0 and 0.5, so it goes
    // back to 1 even when an assertion ended the test early.
    eng::Time::SetScale(1.f);
    eng::Input::Reset();
    eng::ui::EventSystem::Reset();
    GameTest::TearDown();
  }

  // An orthographic main camera at a place of its own, so following it is visible.
  eng::Camera* MakeMainCamera(float orthographicSize, eng::Vec3 position) {
    eng::GameObject* object = eng::Engine::CreateObject("Main Camera");
    object->GetTransform().SetPosition(position);
    auto* camera = object->AddComponent<eng::Camera>();
    camera->SetProjection(eng::Camera::Projection::Orthographic);
    camera->SetOrthographicSize(orthographicSize);
    return camera;
  }

  // Steps of a fixed 1/60 second make time exact: 30 frames are half a second, whatever the
  // machine's speed.
  static void Frames(int count) {
    for (int i = 0; i < count; ++i)
      eng::Engine::Step(1.0 / 60);
  }
};

// Compares part by part with a small tolerance, because expected scales such as 6 * 1920 / 1080 /
// 2 = 5.333... have no exact float. The label tells apart several checks made in one test.
void ExpectVec3(const eng::Vec3& actual, const eng::Vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The view is twice the orthographic size high and that height times the screen's ratio wide; the
// scale is the view divided by the component's size. First case: 10 high and 5.625 wide, over a
// size of 4 x 8, gives 1.40625 and 1.25. The z scale comes out as 0 whatever the size's z.
TEST_F(SmallComponentsMoreTest, ScreenStreachCoversTheMainCameraView) {
  struct Case {
    eng::Vec2 screen;
    float orthographicSize;
    eng::Vec3 size;
    eng::Vec3 expectedScale;
  };
  for (const Case& c : {
           Case{{1080, 1920}, 5.f, {4, 8, 1}, {10.f * 1080.f / 1920.f / 4.f, 10.f / 8.f, 0.f}},
           Case{{1920, 1080}, 3.f, {2, 3, 5}, {6.f * 1920.f / 1080.f / 2.f, 2.f, 0.f}},
           Case{{540, 1170}, 7.5f, {1, 1, 1}, {15.f * 540.f / 1170.f, 15.f, 0.f}},
       }) {
    // Each case starts from a reset engine, so the camera and backdrop of the case before cannot
    // be picked up in place of the new ones.
    eng::Engine::Reset();
    eng::Input::SetScreenSize(c.screen);
    MakeMainCamera(c.orthographicSize, {3.f, -4.f, -10.f});
    eng::GameObject* backdrop = eng::Engine::CreateObject("Backdrop");
    // Kept inactive until its size is set, because the component fits itself on activation and
    // would otherwise use the size it had before SetSize.
    backdrop->SetActive(false);
    backdrop->GetTransform().SetPosition({0.f, 0.f, 7.f});
    // A scale other than 1 shows that the fit replaces the old scale instead of multiplying it,
    // while OriginalScale still reports the 2.
    backdrop->GetTransform().SetLocalScale({2.f, 2.f, 2.f});
    auto* streach = backdrop->AddComponent<ScreenStreach>();
    streach->SetSize(c.size);
    backdrop->SetActive(true);
    // Fitted on creation, before any frame.
    ExpectVec3(backdrop->GetTransform().LocalScale(), c.expectedScale, "scale");
    // Only x and y are taken from the camera; the backdrop keeps its own z of 7 and with it its
    // depth.
    ExpectVec3(backdrop->GetTransform().Position(), {3.f, -4.f, 7.f}, "position");
    ExpectVec3(streach->OriginalScale(), {2.f, 2.f, 2.f}, "original scale");
  }
}

TEST_F(SmallComponentsMoreTest, ScreenStreachFollowsTheCameraEveryFrameUnlessOnce) {
  for (const bool once : {false, true}) {
    // The engine reset leaves the screen size alone, so the widths below still follow from the
    // 1080 x 1920 of the set-up.
    eng::Engine::Reset();
    eng::Camera* camera = MakeMainCamera(5.f, {0.f, 0.f, -10.f});
    eng::GameObject* backdrop = eng::Engine::CreateObject("Backdrop");
    backdrop->SetActive(false);
    backdrop->GetTransform().SetPosition({0.f, 0.f, 7.f});
    auto* streach = backdrop->AddComponent<ScreenStreach>();
    streach->SetSize({1.f, 1.f, 1.f});
    streach->SetOnce(once);
    backdrop->SetActive(true);
    Frames(1);
    // With once set, the component removes itself by the end of the first frame; without it, it
    // stays to follow the camera.
    EXPECT_EQ(backdrop->GetComponent<ScreenStreach>() == nullptr, once) << once;

    camera->GetTransform().SetPosition({2.f, 6.f, -10.f});
    camera->SetOrthographicSize(8.f);
    Frames(1);
    // After the move the following backdrop is 2 * 8 = 16 high and 9 wide at the camera's x and y.
    // The one fitted once keeps 10 by 5.625 at the origin.
    const eng::Vec3 expectedPosition = once ? eng::Vec3{0.f, 0.f, 7.f} : eng::Vec3{2.f, 6.f, 7.f};
    const float height = once ? 10.f : 16.f;
    ExpectVec3(backdrop->GetTransform().Position(), expectedPosition, once ? "once" : "following");
    EXPECT_NEAR(backdrop->GetTransform().LocalScale().y, height, 1e-4f) << once;
    EXPECT_NEAR(backdrop->GetTransform().LocalScale().x, height * 1080.f / 1920.f, 1e-4f) << once;
  }
}

// Here the divisor is the sprite's own size: a view 8 high and 4.5 wide over a 2 x 4 sprite gives
// 2.25 and 2. With the sprite at 1 x 1 the scale becomes 4.5 and 8, worked out afresh and not from
// the previous scale.
TEST_F(SmallComponentsMoreTest, ScreenScratchSpriteRenderFitsBySpriteSize) {
  MakeMainCamera(4.f, {1.f, 2.f, -10.f});
  eng::GameObject* backdrop = eng::Engine::CreateObject("Backdrop");
  backdrop->GetTransform().SetPosition({0.f, 0.f, 3.f});
  auto* sprite = backdrop->AddComponent<eng::SpriteRenderer>();
  sprite->SetSize({2.f, 4.f});
  backdrop->AddComponent<ScreenScratchSpriteRender>();
  Frames(1);
  ExpectVec3(backdrop->GetTransform().LocalScale(), {8.f * 1080.f / 1920.f / 2.f, 2.f, 0.f}, "scale");
  ExpectVec3(backdrop->GetTransform().Position(), {1.f, 2.f, 3.f}, "position");
  // A new picture size is taken up on the next frame.
  sprite->SetSize({1.f, 1.f});
  Frames(1);
  ExpectVec3(backdrop->GetTransform().LocalScale(), {8.f * 1080.f / 1920.f, 8.f, 0.f}, "resized");
}

TEST_F(SmallComponentsMoreTest, ParticleOrderIsAboveItsCanvas) {
  struct Case {
    int particle, canvas, expected;
  };
  // The particles' own order is added to the canvas's, except that 0 counts as 1: 0 over 5 gives
  // 6, 3 over 5 gives 8. A negative order is added as it is, so -2 over 5 gives 3, which is below
  // the canvas.
  for (const Case& c : {Case{0, 5, 6}, Case{3, 5, 8}, Case{0, 0, 1}, Case{-2, 5, 3}, Case{2, -1, 1}})
    EXPECT_EQ(ParticleSetToUpperCanvasLayer::OrderOver(c.particle, c.canvas), c.expected)
        << c.particle << " over " << c.canvas;
}

TEST_F(SmallComponentsMoreTest, ParticlesFollowTheirCanvasOrder) {
  eng::GameObject* window = eng::Engine::CreateObject("Window");
  auto* canvas = window->AddComponent<eng::ui::Canvas>();
  canvas->SetSortingOrder(5);
  eng::GameObject* sparks = eng::Engine::CreateObject("Sparks");
  // The component is never handed a canvas; it takes the order from the one on the parent object.
  sparks->GetTransform().SetParent(&window->GetTransform(), false);
  auto* particles = sparks->AddComponent<eng::ParticleSystem>();
  particles->SetSortingOrder(0);
  sparks->AddComponent<ParticleSetToUpperCanvasLayer>();
  Frames(1);
  EXPECT_EQ(particles->SortingOrder(), 6);
  Frames(3);
  EXPECT_EQ(particles->SortingOrder(), 6) << "the order is not added again each frame";
  // The window raised over another: from the particles' own order, not from the last result.
  canvas->SetSortingOrder(10);
  Frames(1);
  // Own order 0 over 10 gives 11; starting from the last result, 6, would give 16.
  EXPECT_EQ(particles->SortingOrder(), 11);
  canvas->SetSortingOrder(2);
  Frames(1);
  EXPECT_EQ(particles->SortingOrder(), 3);
}

TEST_F(SmallComponentsMoreTest, TrailWidthFollowsTheWorldScale) {
  eng::GameObject* arrow = eng::Engine::CreateObject("Arrow");
  arrow->GetTransform().SetLocalScale({2.f, 2.f, 1.f});
  eng::GameObject* tail = eng::Engine::CreateObject("Tail");
  tail->GetTransform().SetParent(&arrow->GetTransform(), false);
  // Unequal x and y separate the mean from either side alone, and the large z would show at once
  // if it were counted: (2 + 4 + 7) / 3 is not 3.
  tail->GetTransform().SetLocalScale({1.f, 2.f, 7.f});
  auto* trail = tail->AddComponent<eng::TrailRenderer>();
  tail->AddComponent<TrailRenderHierarchySize>();
  EXPECT_FLOAT_EQ(trail->WidthAt(0.f), 1.f);
  Frames(1);
  // World scale (2, 4, 7): the mean of x and y, z ignored.
  EXPECT_FLOAT_EQ(trail->WidthMultiplier(), 3.f);
  EXPECT_FLOAT_EQ(trail->WidthAt(0.f), 3.f);
  // The multiplier scales the whole width curve, so the taper stays: half the width at the middle
  // and none at the end.
  EXPECT_FLOAT_EQ(trail->WidthAt(0.5f), 1.5f);
  EXPECT_FLOAT_EQ(trail->WidthAt(1.f), 0.f);
}

// A particle camera painting for an interface rectangle laid out by a 1080 x 1920 canvas, so
// canvas units are screen pixels.
class UiCameraTest : public SmallComponentsMoreTest {
protected:
  // The tint and the offset of the picture are set to odd values so that their replacement can be
  // seen. The rectangle is not handed to the UiCamera here, because tests differ in whether it is
  // laid out before or after that call.
  void SetUp() override {
    SmallComponentsMoreTest::SetUp();
    eng::GameObject* canvasObject = eng::Engine::CreateObject("Canvas");
    canvasObject->AddComponent<eng::ui::Canvas>();
    rect = MakeRect(canvasObject, "Area");
    image = MakeRect(canvasObject, "Picture")->Owner().AddComponent<eng::ui::RawImage>();
    image->SetColor({0.2f, 0.3f, 0.4f, 0.5f});
    image->Owner().GetComponent<eng::ui::RectTransform>()->SetAnchoredPosition({30.f, 40.f});

    eng::GameObject* cameraObject = eng::Engine::CreateObject("Particles Camera");
    cameraObject->GetTransform().SetLocalScale({1.f, 0.5f, 1.f});
    camera = cameraObject->AddComponent<eng::Camera>();
    camera->SetProjection(eng::Camera::Projection::Orthographic);
    uiCamera = cameraObject->AddComponent<UiCamera>();
    uiCamera->SetParticlesCamera(camera);
    uiCamera->SetTargetImage(image);
  }

  static eng::ui::RectTransform* MakeRect(eng::GameObject* parent, const char* name) {
    eng::GameObject* object = eng::Engine::CreateObject(name);
    object->GetTransform().SetParent(&parent->GetTransform(), false);
    return object->AddComponent<eng::ui::RectTransform>();
  }

  // Lays the rectangle out at a size (one frame) and lets the camera see it (the next).
  void Resize(eng::Vec2 size) {
    rect->SetSizeDelta(size);
    Frames(2);
  }

  // Borrowed pointers into objects the engine holds; SetUp fills them anew for each test.
  eng::ui::RectTransform* rect = nullptr;
  eng::ui::RawImage* image = nullptr;
  eng::Camera* camera = nullptr;
  UiCamera* uiCamera = nullptr;
};

TEST_F(UiCameraTest, TextureMatchesTheRectangleAndTheViewItsHeight) {
  rect->SetSizeDelta({800.f, 600.f});
  Frames(1);
  // The rectangle already has its size from the frame before, so the texture must exist as soon as
  // this call returns, with no further step.
  uiCamera->SetRectTransform(rect);
  const std::shared_ptr<eng::RenderTexture> texture = uiCamera->RenderTexture();
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 800);
  EXPECT_EQ(texture->Height(), 600);
  EXPECT_EQ(camera->TargetTexture(), texture);
  // World y scale 0.5 times half the height.
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 0.5f * 600.f * 0.5f);
  EXPECT_EQ(image->Texture(), texture->Target());
  // The tint goes to opaque white, which leaves the texture's colours unchanged when multiplied.
  EXPECT_EQ(image->GetColor(), (eng::Color{1.f, 1.f, 1.f, 1.f}));
  auto* shown = image->Owner().GetComponent<eng::ui::RectTransform>();
  EXPECT_EQ(shown->SizeDelta(), eng::Vec2(800.f, 600.f));
  EXPECT_EQ(shown->AnchoredPosition(), eng::Vec2(0.f, 0.f));
}

TEST_F(UiCameraTest, TextureIsRemadeOnlyWhenSizeOrScaleChanges) {
  uiCamera->SetRectTransform(rect);
  Resize({800.f, 600.f});
  std::shared_ptr<eng::RenderTexture> first = uiCamera->RenderTexture();
  ASSERT_TRUE(first);
  Frames(5);
  EXPECT_EQ(uiCamera->RenderTexture(), first) << "an unchanged rectangle keeps its texture";

  // Remade textures are let go by the component and the camera alike (nothing else holds one).
  std::weak_ptr<eng::RenderTexture> firstMade = first;
  // The test's own reference must go first, or the weak pointer could not expire however well the
  // component let go.
  first.reset();
  Resize({400.f, 300.f});
  EXPECT_TRUE(firstMade.expired());
  std::shared_ptr<eng::RenderTexture> second = uiCamera->RenderTexture();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Width(), 400);
  EXPECT_EQ(second->Height(), 300);
  EXPECT_EQ(camera->TargetTexture(), second);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 0.5f * 300.f * 0.5f);

  std::weak_ptr<eng::RenderTexture> secondMade = second;
  second.reset();
  // The rectangle stays at 400 x 300, so only the scale can cause the remake. The view becomes 2 *
  // 300 / 2 = 300.
  uiCamera->GetTransform().SetLocalScale({1.f, 2.f, 1.f});
  Frames(1);
  EXPECT_TRUE(secondMade.expired()) << "a new scale remakes it";
  ASSERT_TRUE(uiCamera->RenderTexture());
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 2.f * 300.f * 0.5f);

  // Something else changing the view is put right.
  camera->SetOrthographicSize(1.f);
  Frames(1);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 300.f);
}

// Each side is capped at 4096 by itself, without keeping the ratio: 5000 x 600 becomes 4096 x 600.
// On a landscape screen width and height change places, so 800 x 600 becomes 600 x 800.
TEST_F(UiCameraTest, TextureSizeIsCappedAndTurnedOnLandscapeScreens) {
  struct Case {
    eng::Vec2 screen;
    eng::Vec2 rect;
    int width, height;
  };
  for (const Case& c :
       {Case{{1080, 1920}, {5000, 600}, 4096, 600}, Case{{1080, 1920}, {700, 9000}, 700, 4096},
        Case{{1920, 1080}, {800, 600}, 600, 800}}) {
    // Detached while the screen changes, then attached again, so a case begins with the new screen
    // shape.
    uiCamera->SetRectTransform(nullptr);
    eng::Input::SetScreenSize(c.screen);
    uiCamera->SetRectTransform(rect);
    Resize(c.rect);
    const std::shared_ptr<eng::RenderTexture> texture = uiCamera->RenderTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), c.width) << c.rect.x << "x" << c.rect.y;
    EXPECT_EQ(texture->Height(), c.height) << c.rect.x << "x" << c.rect.y;
    // A capped rectangle must not look changed every frame.
    Frames(3);
    // The turned case needs this as well: comparing 800 x 600 directly with a 600 x 800 texture
    // would find a difference each frame.
    EXPECT_EQ(uiCamera->RenderTexture(), texture) << c.rect.x << "x" << c.rect.y;
  }
}

// One side of zero is enough to prevent a texture, both at the call and in later frames, and the
// camera and picture are left without one too.
TEST_F(UiCameraTest, EmptyRectangleMakesNoTexture) {
  rect->SetSizeDelta({0.f, 600.f});
  Frames(1);
  uiCamera->SetRectTransform(rect);
  Frames(2);
  EXPECT_FALSE(uiCamera->RenderTexture());
  EXPECT_FALSE(camera->TargetTexture());
  EXPECT_FALSE(image->Texture());
}

TEST_F(SmallComponentsMoreTest, RotatorTurnsInRealOrGameTime) {
  struct Case {
    float timeScale;
    float gameDegrees;
  };
  for (const Case& c : {Case{0.f, 0.f}, Case{0.5f, 22.5f}, Case{1.f, 45.f}}) {
    eng::Engine::Reset();
    // Set after the engine reset, so the reset cannot undo it.
    eng::Time::SetScale(c.timeScale);
    auto* game = eng::Engine::CreateObject("Coin")->AddComponent<Rotator>();
    auto* real = eng::Engine::CreateObject("Wheel")->AddComponent<Rotator>();
    real->SetUnscaled(true);
    for (Rotator* rotator : {game, real})
      rotator->SetAxis({0.f, 0.f, 90.f});
    Frames(30);
    EXPECT_NEAR(game->GetTransform().EulerAngles().z, c.gameDegrees, 0.05f) << c.timeScale;
    EXPECT_NEAR(real->GetTransform().EulerAngles().z, 45.f, 0.05f) << c.timeScale;
    EXPECT_NEAR(real->GetTransform().EulerAngles().x, 0.f, 1e-3f);
  }
}

TEST_F(SmallComponentsMoreTest, ClickHandlerReportsAPointerDownOverItsObject) {
  eng::Input::SetScreenSize({540.f, 960.f});
  eng::GameObject* canvas = eng::Engine::CreateObject("Canvas");
  canvas->AddComponent<eng::ui::Canvas>();
  eng::GameObject* area = eng::Engine::CreateObject("TouchArea");
  area->GetTransform().SetParent(&canvas->GetTransform(), false);
  // 400 x 400 canvas units at half scale: pixels [170, 380] to [370, 580].
  area->AddComponent<eng::ui::RectTransform>()->SetSizeDelta({400.f, 400.f});
  area->AddComponent<eng::ui::Image>();
  int clicks = 0;
  // The handler holds the counter by reference, so pointer events have to be injected and stepped
  // within this test body.
  area->AddComponent<ClickHandler>()->OnClickEvent.Subscribe([&clicks] { ++clicks; });
  Frames(1); // taps hit what the last frame laid out

  // Injected events are followed by a frame, as it is the step that delivers them to the handler.
  eng::Input::InjectPointerDown({20.f, 20.f});
  Frames(1);
  eng::Input::InjectPointerUp({20.f, 20.f});
  Frames(1);
  EXPECT_EQ(clicks, 0) << "a tap beside the area";

  eng::Input::InjectPointerDown({270.f, 480.f});
  Frames(1);
  EXPECT_EQ(clicks, 1) << "on the landing, before the finger lifts";
  eng::Input::InjectPointerUp({270.f, 480.f});
  Frames(1);
  EXPECT_EQ(clicks, 1) << "lifting is no second tap";
}

} // namespace
