// Real frames drawn by the GL renderer into an offscreen window (Mesa's software rasteriser
// through SDL's offscreen driver when there is no display) and read back pixel by pixel.

#include "../EngineTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenFade.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace eng;
using namespace enginetest;

namespace {

// Portrait window size in pixels. The tests work out their sample points from it, so the centre is
// pixel (54, 96).
constexpr int Width = 108;
constexpr int Height = 192;

// Channels from 0 to 255 held as int, so the tests compare and print them as plain numbers.
struct Rgba {
  int r, g, b, a;
};

// Image rows are stored from the top while screen coordinates count up from the bottom, so the row
// is flipped here: in a 192-pixel-high image, yFromBottom 2 reads row 189. Nothing checks the
// range, so x and yFromBottom must lie inside the image.
Rgba PixelAt(const Image& image, int x, int yFromBottom) {
  const int y = image.Height() - 1 - yFromBottom;
  // Four bytes a pixel: x 2 in row 189 of a 108-wide image is pixel 20414, which starts at byte
  // 81656.
  const uint8_t* p = &image.Pixels()[static_cast<size_t>(y * image.Width() + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Alpha is not compared, so the fourth number of an expected colour has no effect. The tolerance
// is inclusive and 0 asks for an exact match. The checks do not stop the test, so one bad pixel
// reports every channel that is off.
void ExpectNear(const Rgba& got, const Rgba& expected, int tolerance, const char* where) {
  EXPECT_NEAR(got.r, expected.r, tolerance) << where;
  EXPECT_NEAR(got.g, expected.g, tolerance) << where;
  EXPECT_NEAR(got.b, expected.b, tolerance) << where;
}

// Holds one window and GL device for all its tests and gives each test a fresh engine state around
// them. A test builds its scene, calls Frame() to step and read the screen, then samples pixels. A
// null device means that setup failed, and then each test is skipped.
class RenderOffscreenTest : public EngineTest {
protected:
  // One window for the whole suite: making a GL context costs more than the tests themselves.
  static void SetUpTestSuite() {
    // Runs before the window is opened, since SDL picks its video driver when video starts. The
    // last argument, 0, keeps a driver that the environment already names.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window = new Window;
    WindowOptions options;
    options.width = Width;
    options.height = Height;
    options.hidden = true;
    options.vsync = false;
    // On failure the device is never made, so SetUp has only the device to test; the reason stays
    // in why for the skip message.
    if (!window->Open(options, why)) {
      delete window;
      window = nullptr;
      return;
    }
    device = new GraphicsDevice;
    // A failure here leaves the window open; TearDownTestSuite still deletes it.
    if (!device->Initialise(why)) {
      delete device;
      device = nullptr;
    }
  }
  static void TearDownTestSuite() {
    // The device goes before the window, because its GL objects belong to the window's context.
    // Deleting a null pointer does nothing, so this also holds after a failed setup.
    delete device;
    device = nullptr;
    delete window;
    window = nullptr;
  }
  void SetUp() override {
    // The skip returns before the base SetUp has run. GoogleTest still calls TearDown after a
    // skip, which is why the same test stands there.
    if (!device)
      GTEST_SKIP() << "no OpenGL context can be made here: " << why;
    EngineTest::SetUp();
    RenderSystem::Attach(device);
    Engine::SetHeadless(false);
    Input::SetScreenSize(window->DrawableSize());
    // The interface list is shared and outlives a test, so it is emptied at both ends; quads left
    // in it would show up in another test's frame and draw count.
    DrawList::Interface().Clear();
  }
  void TearDown() override {
    if (!device)
      return;
    // Undoes SetUp in reverse: the device is detached and headless mode restored before the base
    // class takes the engine down.
    DrawList::Interface().Clear();
    RenderSystem::Attach(nullptr);
    Engine::SetHeadless(true);
    EngineTest::TearDown();
  }

  // The camera keeps its default rotation and so looks along +z: one placed at z = -5 has the
  // origin five units in front of it.
  Camera* MakeCamera(const Vec3& at, const Color& clear) {
    auto* camera = Engine::CreateObject("Camera")->AddComponent<Camera>();
    camera->GetTransform().SetPosition(at);
    camera->SetClearColor(clear);
    return camera;
  }
  // The single part keeps its default shape and only its size is set. Unlit, the material's colour
  // reaches the screen as given, so tests can compare exact values; lit, it depends on the lights
  // and the ambient colour.
  MeshRenderer* MakeBox(const Vec3& at, const Color& color, bool lit, const Vec3& size = Vec3(1)) {
    GameObject* object = Engine::CreateObject("Box");
    object->GetTransform().SetPosition(at);
    auto* renderer = object->AddComponent<MeshRenderer>();
    MeshPart part;
    part.size = size;
    renderer->SetParts({part});
    renderer->GetMaterial().SetColor(color);
    renderer->GetMaterial().SetLit(lit);
    return renderer;
  }
  // Advances the engine by one 60 Hz step, which also draws, and reads back the result. The scene
  // and the interface list must be complete before the call. Each call is a real step of the game,
  // so time passes for the objects too.
  std::shared_ptr<Image> Frame() {
    Engine::Step(1.0 / 60);
    const Vec2 size = window->DrawableSize();
    return device->ReadScreen(static_cast<int>(size.x), static_cast<int>(size.y));
  }

  static inline Window* window = nullptr;
  static inline GraphicsDevice* device = nullptr;
  static inline std::string why;
};

TEST_F(RenderOffscreenTest, UnlitBoxShowsItsColourOverTheClearColour) {
  MakeCamera({0, 0, -5}, {0, 0, 1, 1});
  MakeBox({0, 0, 0}, {1, 0, 0, 1}, false);
  const auto image = Frame();
  // Guards the pixel positions below, which are worked out from Width and not from the image.
  ASSERT_EQ(image->Width(), Width);
  ExpectNear(PixelAt(*image, Width / 2, Height / 2), {255, 0, 0, 255}, 2, "centre: the box");
  // Tolerance 0 is fair here: the clear colour's channels are 0 or 1, so they become 0 or 255 with
  // no rounding.
  ExpectNear(PixelAt(*image, 2, 2), {0, 0, 255, 255}, 0, "corner: the clear colour");
  ExpectNear(PixelAt(*image, Width - 3, Height - 3), {0, 0, 255, 255}, 0, "opposite corner");
}

TEST_F(RenderOffscreenTest, XIsRightAndYIsUpOnScreen) {
  MakeCamera({0, 0, -10}, {0, 0, 0, 1});
  MakeBox({2, 0, 0}, {1, 0, 0, 1}, false); // right
  MakeBox({0, 3, 0}, {0, 1, 0, 1}, false); // up
  const auto image = Frame();
  const Camera* camera = Camera::Main();
  const Vec3 right = camera->WorldToScreenPoint({2, 0, 0});
  const Vec3 up = camera->WorldToScreenPoint({0, 3, 0});
  // Compares with the screen's middle, 54 and 96. Without these two checks, an axis mirrored in
  // both the camera's maths and the renderer would still pass the pixel checks below.
  EXPECT_GT(right.x, Width / 2);
  EXPECT_GT(up.y, Height / 2);
  // WorldToScreenPoint gives pixels counted from the lower left, the same way PixelAt takes them.
  ExpectNear(PixelAt(*image, static_cast<int>(right.x), static_cast<int>(right.y)), {255, 0, 0, 255}, 2,
             "right box");
  ExpectNear(PixelAt(*image, static_cast<int>(up.x), static_cast<int>(up.y)), {0, 255, 0, 255}, 2,
             "upper box");
}

TEST_F(RenderOffscreenTest, SunLightsTheFaceTurnedToItAndAmbientTheRest) {
  MakeCamera({0, 0, -6}, {0, 0, 0, 1});
  MeshRenderer* box = MakeBox({0, 0, 0}, {1, 1, 1, 1}, true, Vec3(2));
  // At 45 degrees a vertical edge of the box stands in the middle column, so samples 12 pixels to
  // either side fall on different faces.
  box->GetTransform().SetEulerAngles({0, 45, 0}); // two faces towards the camera, left and right
  // Light travelling right (+x) and forward: it falls on the left face, not the right one.
  GameObject* sun = Engine::CreateObject("Sun");
  auto* light = sun->AddComponent<Light>();
  light->SetColor({1, 1, 1, 1});
  // The look rotation points the object's -z along the given vector and the light travels along
  // its +z, so the light goes the opposite way to the vector: looking towards -x sends it towards
  // +x.
  sun->GetTransform().SetRotation(glm::quatLookAt(glm::normalize(Vec3(-1, 0, 0.2f)), Vec3(0, 1, 0)));
  auto* settings = Engine::CreateObject("Settings")->AddComponent<RenderSettings>();
  settings->SetAmbientColor({0.2f, 0.2f, 0.2f, 1});
  // The x part of the normalised vector is 1 / sqrt(1.04), about 0.98. With a wrong direction the
  // colours below would prove nothing, so the test stops here.
  ASSERT_GT(light->Direction().x, 0.9f);
  const auto image = Frame();
  const Rgba left = PixelAt(*image, Width / 2 - 12, Height / 2);
  const Rgba right = PixelAt(*image, Width / 2 + 12, Height / 2);
  EXPECT_GT(left.r, 170) << "the lit face";
  // Ambient 0.2 on white gives about 0.2 × 255 = 51, which lies between the two limits. The lower
  // limit tells a shaded face from the black background.
  EXPECT_LT(right.r, 70) << "the face in shade gets only the ambient";
  EXPECT_GT(right.r, 20);
}

TEST_F(RenderOffscreenTest, FogCoversFarThingsWithItsColour) {
  MakeCamera({0, 0, 0}, {0, 0, 0, 1});
  MakeBox({-1.5f, 0, 8}, {1, 0, 0, 1}, false);          // before the fog starts
  MakeBox({1.5f, 0, 40}, {1, 0, 0, 1}, false, Vec3(8)); // past its end
  auto* settings = Engine::CreateObject("Settings")->AddComponent<RenderSettings>();
  settings->SetFog(true);
  settings->SetFogColor({0, 1, 0, 1});
  // Fog starts at 10 and is complete at 30. The near box's front face is at 8 - 0.5 = 7.5 and the
  // far one's at 40 - 4 = 36, so each lies wholly on one side of the range.
  settings->SetFogRange(10, 30);
  const auto image = Frame();
  const Camera* camera = Camera::Main();
  // The points projected are on the front faces, the surfaces the camera really sees, not at the
  // boxes' centres.
  const Vec3 near = camera->WorldToScreenPoint({-1.5f, 0, 7.5f});
  const Vec3 far = camera->WorldToScreenPoint({1.5f, 0, 36});
  ExpectNear(PixelAt(*image, int(near.x), int(near.y)), {255, 0, 0, 255}, 2, "near box keeps its colour");
  ExpectNear(PixelAt(*image, int(far.x), int(far.y)), {0, 255, 0, 255}, 2, "far box is all fog");
}

TEST_F(RenderOffscreenTest, FacesAwayFromTheCameraAreNotDrawn) {
  // From inside a box every face points away: nothing of it shows.
  MakeCamera({0, 0, 0}, {0, 0, 1, 1});
  // Reaches two units from the camera on each side, so the centre pixel would be red if back faces
  // were drawn.
  MakeBox({0, 0, 0}, {1, 0, 0, 1}, false, Vec3(4));
  const auto image = Frame();
  ExpectNear(PixelAt(*image, Width / 2, Height / 2), {0, 0, 255, 255}, 0, "inside the box");
}

TEST_F(RenderOffscreenTest, SeeThroughThingsBlendOverWhatIsBehind) {
  MakeCamera({0, 0, -5}, {0, 0, 0, 1});
  MakeBox({0, 0, 2}, {0, 0, 1, 1}, false, Vec3(3));
  // Only the front face may blend. If the back face were drawn as well, red would cover three
  // quarters of the blue instead of half.
  MakeBox({0, 0, 0}, {1, 0, 0, 0.5f}, false);
  const auto image = Frame();
  // Half of 255 is 127.5 for both red and blue; the tolerance leaves room for rounding in the
  // blend.
  ExpectNear(PixelAt(*image, Width / 2, Height / 2), {128, 0, 128, 255}, 3, "half red over blue");
}

TEST_F(RenderOffscreenTest, RenderTextureFeedsAnInterfaceQuadInTheSameFrame) {
  auto texture = std::make_shared<RenderTexture>(32, 32);
  // The portrait's scene sits 100 units to the side, so neither camera has the other's subject in
  // view.
  Camera* portrait = MakeCamera({100, 0, -5}, {1, 1, 0, 1});
  portrait->SetTargetTexture(texture);
  MakeBox({100, 0, 0}, {0, 1, 0, 1}, false, Vec3(1.5f));
  // With no target texture set, this camera draws to the screen, under the interface quads.
  MakeCamera({0, 0, -5}, {0, 0, 0, 1});
  // The texture on the screen's lower left 40 × 40 pixels, a white quad over its right half.
  DrawQuad picture;
  picture.corners[0] = {0, 0};
  picture.corners[1] = {40, 0};
  picture.corners[2] = {40, 40};
  picture.corners[3] = {0, 40};
  // The quad refers to the texture's target before anything has been drawn into it. The portrait
  // camera must therefore be drawn before the interface within the same frame, which is what this
  // test pins down.
  picture.image = texture->Target();
  DrawList::Interface().Add(picture);
  DrawQuad cover;
  // Spans x 60 to 80 and y 0 to 20, clear of the picture, which ends at x = 40. It has no image,
  // so it shows its plain colour.
  cover.corners[0] = {60, 0};
  cover.corners[1] = {80, 0};
  cover.corners[2] = {80, 20};
  cover.corners[3] = {60, 20};
  cover.color = {1, 1, 1, 1};
  DrawList::Interface().Add(cover);
  const auto image = Frame();

  // Reads the texture itself, so a failure shows whether the camera's drawing or the quad's
  // sampling went wrong.
  const auto target = device->ReadTarget(*texture->Target());
  ExpectNear(PixelAt(*target, 16, 16), {0, 255, 0, 255}, 2, "texture centre: the box");
  ExpectNear(PixelAt(*target, 1, 1), {255, 255, 0, 255}, 0, "texture corner: its camera's clear colour");
  // The 32-pixel texture is stretched over 40 screen pixels, so screen pixel 20 shows texture
  // position 16, its centre.
  ExpectNear(PixelAt(*image, 20, 20), {0, 255, 0, 255}, 2, "screen: the texture's centre");
  ExpectNear(PixelAt(*image, 2, 2), {255, 255, 0, 255}, 2, "screen: the texture's corner");
  ExpectNear(PixelAt(*image, 70, 10), {255, 255, 255, 255}, 0, "screen: the plain quad");
  ExpectNear(PixelAt(*image, 70, 30), {0, 0, 0, 255}, 0, "screen: above the quad, the main camera");
  EXPECT_EQ(RenderSystem::CamerasDrawn(), 2);
}

// Light falls on the side of a double-sided card the camera sees, whichever of its faces that is.
TEST_F(RenderOffscreenTest, DoubleSidedCardsAreLitOnTheSideTheCameraSees) {
  // One light direction and whether the side of the card that the camera sees should be lit by it.
  struct LightCase {
    float travelsZ; // the light's direction along z; the camera looks along +z
    bool lit;
  };
  MakeCamera({0, 0, -5}, {0, 0, 0, 1});
  Engine::CreateObject("Settings")->AddComponent<RenderSettings>()->SetAmbientColor({0.2f, 0.2f, 0.2f, 1});
  // Both cases share the camera and the ambient light; each makes its own card and sun and draws
  // one frame.
  for (const LightCase c : {LightCase{1.f, true}, LightCase{-1.f, false}}) {
    GameObject* card = Engine::CreateObject("Card");
    // A quad faces -z; turned round, the camera looks at its back.
    card->GetTransform().SetEulerAngles({0, 180, 0});
    auto* renderer = card->AddComponent<MeshRenderer>();
    MeshPart quad;
    quad.shape = MeshPart::Shape::Quad;
    quad.size = Vec3(3);
    renderer->SetParts({quad});
    renderer->GetMaterial().SetColor({1, 1, 1, 1});
    // Without this the card's back, the only side in view, would be culled and the pixel would
    // stay black.
    renderer->GetMaterial().SetDoubleSided(true);
    GameObject* sun = Engine::CreateObject("Sun");
    auto* light = sun->AddComponent<Light>();
    light->SetColor({1, 1, 1, 1});
    // A look rotation turns an object's back along the direction looked at; the light travels along its
    // front.
    sun->GetTransform().SetRotation(glm::quatLookAt(Vec3(0, 0, -c.travelsZ), Vec3(0, 1, 0)));
    ASSERT_NEAR(light->Direction().z, c.travelsZ, 1e-4f);
    const auto image = Frame();
    // The image already holds the frame's pixels, so the objects can go. If they stayed, the first
    // sun would light the second case's card too.
    Engine::DestroyImmediate(card);
    Engine::DestroyImmediate(sun);
    const Rgba centre = PixelAt(*image, Width / 2, Height / 2);
    if (c.lit)
      EXPECT_GT(centre.r, 200) << "light from the camera's side falls on the face it sees";
    else
      EXPECT_LT(centre.r, 70) << "light from behind leaves the seen face in the ambient";
    // Ambient alone gives about 51 and an undrawn card gives 0, so this check separates shade from
    // absence.
    EXPECT_GT(centre.r, 20) << "the card is drawn from behind";
  }
}

// A panel is plain fills between pictures; the fills must not pick up the picture they share a
// draw call with, and must not split the pictures' draw call either.
TEST_F(RenderOffscreenTest, PlainQuadsShareTheDrawOfThePicturesAroundThem) {
  MakeCamera({0, 0, -5}, {0, 0, 0, 1});
  // A single blue pixel gives the same colour wherever it is sampled, so the quad's texture
  // coordinates do not matter.
  auto dark = std::make_shared<Image>(1, 1);
  dark->MutablePixels() = {0, 0, 255, 255};
  // Makes a square standing on the screen's bottom edge with its left side at x. A null image
  // makes it a plain fill.
  const auto square = [](float x, float size, std::shared_ptr<Image> image, const Color& color) {
    DrawQuad quad;
    quad.corners[0] = {x, 0};
    quad.corners[1] = {x + size, 0};
    quad.corners[2] = {x + size, size};
    quad.corners[3] = {x, size};
    quad.image = std::move(image);
    quad.color = color;
    return quad;
  };
  DrawList::Interface().Add(square(0, 20, nullptr, {1, 0, 0, 1}));  // plain, before any picture
  DrawList::Interface().Add(square(20, 20, dark, {1, 1, 1, 1}));    // the picture
  DrawList::Interface().Add(square(40, 20, nullptr, {0, 1, 0, 1})); // plain, after it
  DrawList::Interface().Add(square(60, 20, dark, {1, 1, 1, 1}));
  const auto image = Frame();
  ExpectNear(PixelAt(*image, 10, 10), {255, 0, 0, 255}, 1, "the first plain quad keeps its colour");
  ExpectNear(PixelAt(*image, 30, 10), {0, 0, 255, 255}, 1, "the picture");
  ExpectNear(PixelAt(*image, 50, 10), {0, 255, 0, 255}, 1, "the plain quad between pictures");
  ExpectNear(PixelAt(*image, 70, 10), {0, 0, 255, 255}, 1, "the picture again");
  // Nothing else is in the scene, so the count is the interface's alone.
  EXPECT_EQ(device->DrawCalls(), 1) << "one draw for the four quads";

  // Another picture, or another clip, does start a new draw.
  DrawList::Interface().Clear();
  auto other = std::make_shared<Image>(1, 1);
  other->MutablePixels() = {255, 255, 0, 255};
  DrawList::Interface().Add(square(0, 20, dark, {1, 1, 1, 1}));
  DrawList::Interface().Add(square(20, 20, nullptr, {1, 0, 0, 1}));
  DrawList::Interface().Add(square(40, 20, other, {1, 1, 1, 1}));
  DrawQuad clipped = square(60, 20, nullptr, {0, 1, 0, 1});
  // The clip is left, bottom, right, top in pixels. It cuts the quad, which spans 60 to 80, at x =
  // 70, so pixel 65 is drawn and pixel 75 is not.
  clipped.clip = {60, 0, 70, 20};
  DrawList::Interface().Add(clipped);
  const auto mixed = Frame();
  ExpectNear(PixelAt(*mixed, 50, 10), {255, 255, 0, 255}, 1, "the second picture");
  ExpectNear(PixelAt(*mixed, 65, 10), {0, 255, 0, 255}, 1, "the clipped plain quad");
  ExpectNear(PixelAt(*mixed, 75, 10), {0, 0, 0, 255}, 0, "outside its clip");
  // The first picture and the plain quad after it share one draw, the second picture starts
  // another and the clipped quad a third. The count covers the last frame only: the first frame's
  // draw is not added.
  EXPECT_EQ(device->DrawCalls(), 3);
}

TEST_F(RenderOffscreenTest, InterfaceClipAndGlyphCoverage) {
  MakeCamera({0, 0, -5}, {0, 0, 0, 1});
  // A 1 × 1 glyph atlas whose only pixel is full coverage (its colour is ignored).
  auto glyph = std::make_shared<Image>(1, 1);
  glyph->MutablePixels() = {0, 0, 0, 255};
  DrawQuad text;
  text.corners[0] = {0, 0};
  text.corners[1] = {100, 0};
  text.corners[2] = {100, 100};
  text.corners[3] = {0, 100};
  text.image = glyph;
  // Only the image's alpha is used, as coverage; the colour comes from the quad. The black pixel
  // would otherwise turn the text black.
  text.alphaOnlyImage = true;
  text.color = {1, 0.5f, 0, 1};
  // Cuts the 100-pixel quad down to the square from 10 to 50 on both axes. The three samples below
  // lie inside it, to its right, and below and left of it.
  text.clip = {10, 10, 50, 50};
  DrawList::Interface().Add(text);
  const auto image = Frame();
  ExpectNear(PixelAt(*image, 30, 30), {255, 128, 0, 255}, 2, "inside the clip: the text's colour");
  ExpectNear(PixelAt(*image, 70, 30), {0, 0, 0, 255}, 0, "outside the clip");
  ExpectNear(PixelAt(*image, 5, 5), {0, 0, 0, 255}, 0, "below the clip");
}

TEST_F(RenderOffscreenTest, SpritePicturesStandUprightAndUnmirrored) {
  MakeCamera({0, 0, -5}, {0, 0, 0, 1});
  // Rows from the top: red over green; columns: the right half of each row is blue.
  auto picture = std::make_shared<Image>(2, 2);
  picture->MutablePixels() = {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255, 0, 0, 255, 255};
  auto* sprite = Engine::CreateObject("Sign")->AddComponent<SpriteRenderer>();
  sprite->SetImage(picture);
  // Two texels across three units are 1.5 units each, with centres at ±0.75. The samples at ±1.1
  // lie between those centres and the sprite's edge at ±1.5.
  sprite->SetSize({3, 3});
  const auto image = Frame();
  const Camera* camera = Camera::Main();
  auto at = [&](float x, float y) {
    const Vec3 screen = camera->WorldToScreenPoint({x, y, 0});
    return PixelAt(*image, static_cast<int>(screen.x), static_cast<int>(screen.y));
  };
  // Sampled well inside each texel, away from the blend between them.
  ExpectNear(at(-1.1f, 1.1f), {255, 0, 0, 255}, 20, "upper left: red");
  ExpectNear(at(-1.1f, -1.1f), {0, 255, 0, 255}, 20, "lower left: green");
  ExpectNear(at(1.1f, 1.1f), {0, 0, 255, 255}, 20, "upper right: blue");
  // Swaps the columns only: the upper left, red in the first frame, must now show the blue of the
  // right column.
  sprite->SetFlip(true, false);
  const auto flipped = Frame();
  const Vec3 left = camera->WorldToScreenPoint({-1.1f, 1.1f, 0});
  ExpectNear(PixelAt(*flipped, static_cast<int>(left.x), static_cast<int>(left.y)), {0, 0, 255, 255}, 20,
             "flipped in x: blue on the left");
}

TEST_F(RenderOffscreenTest, ParticlesDrawWhereTheyFly) {
  MakeCamera({0, 0, -10}, {0, 0, 0, 1});
  GameObject* object = Engine::CreateObject("Sparks");
  // Inactive until its settings are in place, so the system comes to life with them and not with
  // its defaults.
  object->SetActive(false);
  auto* sparks = object->AddComponent<ParticleSystem>();
  // With no steady emission, Emit(1) accounts for the only particle; zero speed gives it no push,
  // and a five-second life far outlasts the single step.
  sparks->SetRate(0.f);
  sparks->SetSpeed(0.f, 0.f);
  sparks->SetLifetime(5.f, 5.f);
  object->SetActive(true);
  sparks->Emit(1);
  const auto image = Frame();
  ASSERT_EQ(sparks->ParticleCount(), 1);
  // Read after the frame, so this is the position the particle had when it was drawn.
  const Vec3 at = Camera::Main()->WorldToScreenPoint(sparks->Particles()[0].position);
  const Rgba spot = PixelAt(*image, static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_GT(spot.r, 100) << "the particle's soft dot is bright in its middle";
  const Rgba aside = PixelAt(*image, static_cast<int>(at.x) + 30, static_cast<int>(at.y));
  EXPECT_EQ(aside.r, 0);
}

TEST_F(RenderOffscreenTest, ScreenshotSurvivesAPngRoundTrip) {
  // Becomes 51, 102, 153: three different channel values, so a swap of channels in saving or
  // loading would show.
  MakeCamera({0, 0, -5}, {0.2f, 0.4f, 0.6f, 1});
  MakeBox({0, 0, 0}, {1, 0.5f, 0, 1}, false);
  const auto image = Frame();
  TempFolder folder;
  const std::string file = (folder.Path() / "shot.png").string();
  ASSERT_TRUE(image->SavePng(file));
  const auto again = Image::Load(file);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Width(), image->Width());
  // PNG is lossless, so the bytes must match exactly, with no tolerance.
  EXPECT_EQ(again->Pixels(), image->Pixels());
}

// A scene change: the old screen's last frame lies over the new scene, whole on the new scene's
// first frame, half way through at half the fade's time, gone at its end; drawing goes on as
// before under it and after it.
TEST_F(RenderOffscreenTest, TheOldScreenFadesOutOverTheNewOne) {
  Camera* camera = MakeCamera({0, 0, -5}, {1, 0, 0, 1});
  // The image is not needed; the frame is drawn so that the screen holds the old scene for
  // Capture.
  Frame();
  ScreenFade fade;
  fade.Capture(Width, Height);
  ASSERT_TRUE(fade.Active());
  camera->SetClearColor({0, 0, 1, 1});
  MakeBox({0, 0, 0}, {0, 1, 0, 1}, false);

  // The fade is drawn over the finished scene and the screen is read after that. Frame() would not
  // do here, because it reads the screen before the fade is on it.
  auto step = [&](double seconds) {
    Engine::Step(1.0 / 60);
    fade.Draw(seconds, Width, Height);
    return device->ReadScreen(Width, Height);
  };
  // The first draw shows the old screen whole whatever time it is given, so a long first step
  // after a scene change does not eat into the fade.
  auto first = step(0.2);
  ExpectNear(PixelAt(*first, 2, 2), {255, 0, 0, 255}, 1, "first frame: the old screen whole");
  ExpectNear(PixelAt(*first, Width / 2, Height / 2), {255, 0, 0, 255}, 1, "the new box is under it");
  auto half = step(ScreenFade::Seconds / 2);
  // Half of the old red over the new blue clear colour gives 128, 0, 128; over the green box it
  // gives 128, 128, 0.
  ExpectNear(PixelAt(*half, 2, 2), {128, 0, 128, 255}, 3, "half way: half of each");
  ExpectNear(PixelAt(*half, Width / 2, Height / 2), {128, 128, 0, 255}, 3, "the box shows through");
  // The two halves add up to the whole duration, since the 0.2 seconds of the first draw did not
  // count.
  auto end = step(ScreenFade::Seconds / 2);
  EXPECT_FALSE(fade.Active());
  ExpectNear(PixelAt(*end, 2, 2), {0, 0, 255, 255}, 0, "the new scene alone");
  ExpectNear(PixelAt(*end, Width / 2, Height / 2), {0, 255, 0, 255}, 1, "the box as drawn");
  auto after = step(1.0);
  EXPECT_EQ(after->Pixels(), end->Pixels()) << "nothing drawn once the fade is over";
}

TEST(ScreenFadeTest, OpacityFallsSmoothlyFromWholeToNothing) {
  // Times outside the fade are clamped: before the start the old screen is whole, after the end it
  // is gone.
  EXPECT_EQ(ScreenFade::OpacityAfter(-1.0), 1.f);
  EXPECT_EQ(ScreenFade::OpacityAfter(0.0), 1.f);
  EXPECT_NEAR(ScreenFade::OpacityAfter(ScreenFade::Seconds / 2), 0.5f, 1e-6f);
  EXPECT_EQ(ScreenFade::OpacityAfter(ScreenFade::Seconds), 0.f);
  EXPECT_EQ(ScreenFade::OpacityAfter(10.0), 0.f);
  // Eased at both ends: the first and last steps of a 60 Hz fade are the smallest.
  const double frame = 1.0 / 60;
  float previous = 1.f, firstStep = 0.f, largestStep = 0.f, lastStep = 0.f;
  // The small slack keeps the last step in the loop when the repeated additions push t slightly
  // past the end.
  for (double t = frame; t <= ScreenFade::Seconds + 1e-9; t += frame) {
    const float now = ScreenFade::OpacityAfter(t);
    const float drop = previous - now;
    EXPECT_GT(drop, 0.f) << t;
    // Zero means "not set yet", which works because each drop is expected to be above zero.
    if (firstStep == 0.f)
      firstStep = drop;
    largestStep = std::max(largestStep, drop);
    lastStep = drop;
    previous = now;
  }
  // A straight-line fade has equal steps and would fail both checks; an eased one changes fastest
  // in between.
  EXPECT_LT(firstStep, largestStep / 2);
  EXPECT_LT(lastStep, largestStep / 2);
}

TEST_F(RenderOffscreenTest, WindowEventsBecomeGameInput) {
  GameObject* listener = Engine::CreateObject("Listener");
  listener->AddComponent<Recorder>();
  // Clears input left by earlier tests, so the state checked below comes from these events alone.
  Input::Reset();
  // The failed assertion leaves only this lambda, not the test. SDL copies the event into its
  // queue, so the local copy may go out of scope.
  auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); };
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 10;
  down.button.y = 30; // SDL counts from the top
  push(down);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  push(key);
  SDL_Event blur{};
  blur.type = SDL_WINDOWEVENT;
  blur.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(blur);
  // Pumping returns true as long as no quit was asked for. The step after it is what makes the
  // events this frame's input and pauses the listener.
  ASSERT_TRUE(window->PumpEvents());
  Engine::Step(1.0 / 60);
  EXPECT_TRUE(Input::PointerPressed());
  // SDL's y of 30 from the top becomes 192 - 30 = 162 from the bottom.
  EXPECT_EQ(Input::PointerPosition(), Vec2(10, Height - 30)) << "y counts up from the bottom";
  EXPECT_TRUE(Input::BackPressed()) << "Esc is the back key";
  EXPECT_EQ(JournalOf("Listener.Pause"), std::vector<std::string>{"Listener.Pause"});
  // One frame can report both: the press arrived first, then the loss of focus cancelled it.
  EXPECT_TRUE(Input::PointerCancelled()) << "its release will never be seen";

  // Keeps the button and x = 10 of the press and changes only the type and y.
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  up.button.y = 0;
  push(up);
  SDL_Event focus = blur;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  push(focus);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  // The quit makes the result false, but the events queued before it are still handled, as the
  // position and the resume below show.
  EXPECT_FALSE(window->PumpEvents()) << "asked to close";
  Engine::Step(1.0 / 60);
  EXPECT_FALSE(Input::PointerReleased()) << "losing focus let go of the press already";
  EXPECT_FALSE(Input::PointerHeld());
  // SDL's y of 0, the top edge, becomes the full height, 192, one more than the highest row
  // PixelAt can read.
  EXPECT_EQ(Input::PointerPosition(), Vec2(10, Height));
  EXPECT_EQ(JournalOf("Listener.Resume"), std::vector<std::string>{"Listener.Resume"});
  // Input state is shared, so it is cleared again for whichever test runs next.
  Input::Reset();
}

} // namespace

// The interface streams through a share of one buffer per frame in flight: every frame must show
// its own quads whatever share it wrote, and a frame with more quads than a share holds grows the
// stream instead of writing over a frame the driver may still be reading.
TEST_F(RenderOffscreenTest, InterfaceShowsEachFramesOwnQuadsAcrossTheStream) {
  MakeCamera({0, 0, -5}, {0, 0, 0, 1});
  // How many one-pixel quads a frame draws and in what colour. Neighbouring frames differ in
  // colour, so a quad left from the frame before is recognisable.
  struct FrameCase {
    int quads;
    Color color;
  };
  // One-pixel quads laid out row by row; 1,500 quads pass the first share of 1,024.
  const FrameCase frames[] = {{40, {1, 0, 0, 1}},   {1500, {0, 1, 0, 1}}, {7, {0, 0, 1, 1}},
                              {2600, {1, 1, 0, 1}}, {1, {0, 1, 1, 1}},    {900, {1, 0, 1, 1}},
                              {2000, {1, 1, 1, 1}}, {3, {1, 0, 0, 1}}};
  for (const FrameCase& frame : frames) {
    DrawList::Interface().Clear();
    for (int q = 0; q < frame.quads; ++q) {
      // Integer division gives the row before the cast to float: quad 1499 goes to column 95 of
      // row 13. Even 2,600 quads reach only row 24, well inside the window.
      const float x = static_cast<float>(q % Width), y = static_cast<float>(q / Width);
      DrawQuad quad;
      quad.corners[0] = {x, y};
      quad.corners[1] = {x + 1, y};
      quad.corners[2] = {x + 1, y + 1};
      quad.corners[3] = {x, y + 1};
      quad.color = frame.color;
      DrawList::Interface().Add(quad);
    }
    const auto image = Frame();
    const Rgba expected{static_cast<int>(frame.color.r * 255), static_cast<int>(frame.color.g * 255),
                        static_cast<int>(frame.color.b * 255), 255};
    const std::string where = std::to_string(frame.quads) + " quads: ";
    const int last = frame.quads - 1;
    ExpectNear(PixelAt(*image, 0, 0), expected, 1, (where + "the first quad").c_str());
    // The last quad lies furthest into the stream, so it is the one lost if the buffer did not
    // grow enough.
    ExpectNear(PixelAt(*image, last % Width, last / Width), expected, 1, (where + "the last quad").c_str());
    // The pixel after the last quad, for example (8, 24) for 2,600. After a larger frame, such as
    // 7 quads following 1,500, it was coloured one frame earlier and must be black again.
    ExpectNear(PixelAt(*image, frame.quads % Width, frame.quads / Width), {0, 0, 0, 255}, 0,
               (where + "past the last quad: nothing left from an earlier frame").c_str());
  }
}

// A slanted edge over black: four samples a pixel leave part-covered pixels between the two
// colours, one sample leaves every pixel one colour or the other. Screenshots go through the
// device's own multisampled buffer, so this holds offscreen as in a window.
TEST_F(RenderOffscreenTest, SlantedEdgesAreSmoothedByMultisampling) {
  MakeCamera({0, 0, -5}, {0, 0, 0, 1});
  // The sample count asked for and whether it should leave pixels between black and white along
  // the edge.
  struct SampleCase {
    int samples;
    bool smooth;
  };
  for (const SampleCase c : {SampleCase{4, true}, SampleCase{1, false}}) {
    device->SetScreenSamples(c.samples);
    DrawList::Interface().Clear();
    DrawQuad wedge;
    wedge.corners[0] = {0, 0};
    wedge.corners[1] = {Width, 0};
    // The upper edge climbs from 40 on the left to 150 on the right, 110 pixels over 108 columns,
    // so it crosses pixels at a slant all the way.
    wedge.corners[2] = {Width, 150};
    wedge.corners[3] = {0, 40};
    wedge.color = {1, 1, 1, 1};
    DrawList::Interface().Add(wedge);
    const auto image = Frame();
    // Counts pixels that are clearly neither colour: red from 21 to 234 leaves out values close to
    // black or white.
    int between = 0;
    for (int x = 0; x < Width; ++x)
      for (int y = 0; y < Height; ++y)
        if (const int red = PixelAt(*image, x, y).r; red > 20 && red < 235)
          ++between;
    // Asked only after a frame has been drawn, as the driver may grant fewer samples than
    // requested. The skip returns at once, so the setting is put back first.
    if (c.smooth && device->ScreenSamples() < 4) {
      device->SetScreenSamples(4);
      GTEST_SKIP() << "this GL offers no four-sample buffers";
    }
    if (c.smooth)
      EXPECT_GT(between, Width / 2) << "about one part-covered pixel a column along the edge";
    else
      EXPECT_EQ(between, 0);
  }
  // The device is shared by the whole suite, so the single-sample setting must not carry over into
  // later tests.
  device->SetScreenSamples(4);
}
