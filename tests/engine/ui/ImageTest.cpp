// Images: plain quads, rounded corners with smooth masks, fills that cut the quads (bars and clock
// sweeps, exact for textures too), sprites from PNG files, raw images and canvas group opacity.

#include "tests/engine/ui/UiTestSupport.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/Input.h"
#include "engine/render/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CornerMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cmath>
#include <numbers>

using namespace eng;
using namespace eng::ui;
using namespace uitest;

namespace {

// Draws images under one canvas and checks the resulting quads: their bounds, total area, texture
// coordinates and colour. SetUp makes the screen 1080 by 1920, where one canvas unit is one pixel,
// so sizes in the tests can be read as pixels around the centre (540, 960). Properties are set
// first and Frame() then rebuilds the draw list, so a quad reference taken before a frame must not
// be used after it. Area checks show that pieces neither overlap nor leave gaps, and the
// coordinate checks show that cutting does not distort the picture.
class ImageTest : public UiTest {
protected:
  void SetUp() override {
    // The base set-up comes first, so that the screen size chosen here is the one in force when
    // the canvas is made.
    UiTest::SetUp();
    Input::SetScreenSize({1080, 1920});
    canvas = MakeCanvas();
  }
  // An image over [440, 860] to [640, 1060] unless told otherwise.
  ui::Image* MakeImage(Vec2 size = {200, 200}, Vec2 offset = {0, 0}) {
    rect = MakeBox(canvas, "Image", size, offset);
    return rect->Owner().AddComponent<ui::Image>();
  }
  // Filled in SetUp. MakeImage uses it as the parent, so it cannot be called earlier.
  GameObject* canvas = nullptr;
  RectTransform* rect = nullptr;
};

// The texture coordinates the renderer gives a quad's corner (bottom-left, bottom-right,
// top-right, top-left from uvMin and uvMax).
Vec2 CornerUv(const DrawQuad& quad, int corner) {
  switch (corner) {
  case 0:
    return quad.uvMin;
  case 1:
    return {quad.uvMax.x, quad.uvMin.y};
  case 2:
    return quad.uvMax;
  default:
    return {quad.uvMin.x, quad.uvMax.y};
  }
}

// Overlapping quads count twice. A sum equal to the expected area therefore speaks against both
// gaps and overlaps, as long as the bounds are right too.
float TotalArea() {
  float area = 0.f;
  for (const DrawQuad& quad : DrawList::Interface().Quads())
    area += Area(quad);
  return area;
}

TEST_F(ImageTest, APlainImageIsOneQuadOverItsRectangle) {
  ui::Image* image = MakeImage({200, 100});
  image->SetColor({0.2f, 0.6f, 1.f, 0.9f});
  Frame();
  ASSERT_EQ(DrawList::Interface().Size(), 1u);
  const DrawQuad& quad = DrawList::Interface().Quads()[0];
  // 200 by 100 around (540, 960) reaches from 440 to 640 across and from 910 to 1010 up.
  EXPECT_EQ(Bounds(quad), (Rect{440, 910, 640, 1010}));
  EXPECT_EQ(quad.image, nullptr);
  EXPECT_EQ(quad.color, (Color{0.2f, 0.6f, 1.f, 0.9f}));
}

TEST_F(ImageTest, CornerMasksCoverAQuarterCircleWithASoftEdge) {
  // Radius 1 is the smallest mask, a single texel that is nearly all edge. The larger ones have
  // texels fully inside and fully outside.
  for (int radius : {1, 4, 15, 60}) {
    float covered = 0.f;
    for (int row = 0; row < radius; ++row)
      for (int column = 0; column < radius; ++column) {
        const float here = CornerMask::Coverage(radius, column, row);
        covered += here;
        // Coverage grows towards the shape's inside (right and down) and is exact away from the arc.
        if (column + 1 < radius) {
          EXPECT_LE(here, CornerMask::Coverage(radius, column + 1, row));
        }
        if (row + 1 < radius) {
          EXPECT_LE(here, CornerMask::Coverage(radius, column, row + 1));
        }
        // The arc's centre is the bottom-right corner of the mask, and the half steps to the
        // middle of the texel. At radius 15 the first texel is about 20.5 away, beyond 16, so it
        // must be exactly 0. The last is about 0.7 away and must be exactly 1. Between 14 and 16
        // any soft value passes.
        const float d = std::hypot(radius - column - 0.5f, radius - row - 0.5f);
        if (d < radius - 1.f) {
          EXPECT_EQ(here, 1.f);
        }
        if (d > radius + 1.f) {
          EXPECT_EQ(here, 0.f);
        }
      }
    const float quarterDisc = std::numbers::pi_v<float> * radius * radius / 4.f;
    // The tolerance is one per cent but at least 0.3 of a texel. At radius 1 the area is only
    // 0.785, and one per cent of that would be too strict for a single soft texel.
    EXPECT_NEAR(covered, quarterDisc, std::max(0.3f, quarterDisc * 0.01f)) << "radius " << radius;
  }
  const auto mask = CornerMask::Get(15);
  EXPECT_EQ(mask->Width(), 15);
  // Compares the pointers, so a second request has to return the same mask and not an equal copy.
  EXPECT_EQ(mask, CornerMask::Get(15)) << "one mask per radius";
  EXPECT_EQ(mask->Pixels()[3], 0) << "the outer corner is the top-left texel";
  // Four bytes per texel with alpha last: texel 224 is the bottom-right one, and its alpha is at
  // 224 * 4 + 3 = 899.
  EXPECT_EQ(mask->Pixels()[(15 * 15 - 1) * 4 + 3], 255);
}

TEST_F(ImageTest, RoundedImagesDrawMaskedCornersAtScreenResolution) {
  // Half scale on purpose: the mask must be made for the 15 pixels on screen and not for the 30
  // units asked for, or it would be resampled and blurred.
  Input::SetScreenSize({540, 960});
  ui::Image* image = MakeImage({300, 120}); // 150 x 60 pixels at [195, 450] to [345, 510]
  image->SetCornerRadius(30);               // 15 pixels
  Frame();
  ASSERT_EQ(DrawList::Interface().Size(), 9u);
  const auto corners = QuadsWithImage(true);
  ASSERT_EQ(corners.size(), 4u);
  const Rect whole{195, 450, 345, 510};
  float area = 0.f;
  for (const DrawQuad& quad : DrawList::Interface().Quads())
    area += Area(quad);
  EXPECT_NEAR(area, whole.Width() * whole.Height(), 1e-2f) << "the nine pieces tile the rectangle";
  for (const DrawQuad& quad : corners) {
    EXPECT_EQ(quad.image->Width(), 15);
    EXPECT_EQ(Bounds(quad).Width(), 15.f);
    EXPECT_TRUE(quad.alphaOnlyImage);
    // The quad corner that is the rectangle's corner shows the mask's outer (top-left) texel.
    int outer = -1;
    // Exact comparison works here because the rectangle's edges fall on whole pixels. The index
    // found differs between the four quads, as each one touches a different corner of the
    // rectangle.
    for (int k = 0; k < 4; ++k) {
      const Vec2 at = quad.corners[k];
      if ((at.x == whole.xMin || at.x == whole.xMax) && (at.y == whole.yMin || at.y == whole.yMax))
        outer = k;
    }
    ASSERT_GE(outer, 0);
    // Texture v runs upwards, so (0, 1) is the top-left texel. One mask serves four corners, which
    // means that each quad must mirror or turn it to bring that texel outside.
    EXPECT_EQ(CornerUv(quad, outer), Vec2(0.f, 1.f))
        << "corner quad at " << quad.corners[outer].x << "," << quad.corners[outer].y;
  }
  // A radius beyond half the height makes a pill, not an overlap.
  image->SetCornerRadius(500);
  Frame();
  // The rectangle is 60 pixels high, so a radius of 500 units is held to 30 pixels. The unchanged
  // area shows that the upper and lower corners meet without overlapping.
  EXPECT_EQ(QuadsWithImage(true).at(0).image->Width(), 30);
  EXPECT_NEAR(TotalArea(), whole.Width() * whole.Height(), 1e-2f);
}

TEST_F(ImageTest, BarFillsCutTheQuadFromTheirOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Rect expected;
  };
  // Origin 0 is left or bottom, and 1 is right or top. A horizontal fill of 0.3 is 60 of 200
  // pixels: 440 to 500 from the left, or 580 to 640 from the right.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.3f, {440, 860, 500, 1060}},
      {FillMethod::Horizontal, 1, 0.3f, {580, 860, 640, 1060}},
      {FillMethod::Vertical, 0, 0.25f, {440, 860, 640, 910}},
      {FillMethod::Vertical, 1, 0.25f, {440, 1010, 640, 1060}},
      {FillMethod::Horizontal, 0, 1.f, {440, 860, 640, 1060}},
  };
  ui::Image* image = MakeImage();
  image->SetSprite(std::make_shared<eng::Image>(8, 8));
  for (const Case& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    Frame();
    ASSERT_EQ(DrawList::Interface().Size(), 1u);
    const DrawQuad& quad = DrawList::Interface().Quads()[0];
    const Rect r = Bounds(quad);
    EXPECT_NEAR(r.xMin, c.expected.xMin, 1e-3f);
    EXPECT_NEAR(r.xMax, c.expected.xMax, 1e-3f);
    EXPECT_NEAR(r.yMin, c.expected.yMin, 1e-3f);
    EXPECT_NEAR(r.yMax, c.expected.yMax, 1e-3f);
    // The picture is cut, not squeezed.
    EXPECT_NEAR(quad.uvMin.x, (r.xMin - 440.f) / 200.f, 1e-5f);
    EXPECT_NEAR(quad.uvMax.y, (r.yMax - 860.f) / 200.f, 1e-5f);
  }
  // An empty fill must leave no quad at all, not one with zero width.
  image->SetFillAmount(0.f);
  Frame();
  EXPECT_EQ(DrawList::Interface().Size(), 0u);
  // The setter clamps, so 7 reads back as 1.
  image->SetFillAmount(7.f);
  EXPECT_EQ(image->FillAmount(), 1.f);
}

// The share of a quarter a clock hand has swept after turning through part of its 90 degrees: the
// hand's angle, not the area, is what grows evenly with the amount.
float SweptShare(float fraction) {
  // Works in a unit square. Up to 45 degrees the hand meets the far side and sweeps a triangle of
  // tan / 2. Beyond that it meets the other side, and the unswept triangle of 1 / (2 tan) is taken
  // from 1. A quarter of the turn gives about 0.207, half gives exactly 0.5, and a full turn comes
  // to 1.
  const double angle = fraction * std::numbers::pi / 2.0;
  return static_cast<float>(angle <= std::numbers::pi / 4.0 ? std::tan(angle) / 2.0
                                                            : 1.0 - 1.0 / (2.0 * std::tan(angle)));
}

TEST_F(ImageTest, RadialFillsSweepLikeAClockHandInTheRightQuarters) {
  ui::Image* image = MakeImage({200, 100}); // [440, 910] to [640, 1010], centre (540, 960)
  image->SetFillMethod(FillMethod::Radial360);
  // The four quarters are equal in size, so the expected area is the same for every origin and
  // direction. This part checks the amount swept, and the directions further down check where it
  // lies.
  for (int origin = 0; origin < 4; ++origin)
    for (bool clockwise : {true, false})
      for (float amount : {0.05f, 0.125f, 0.25f, 0.3f, 0.5f, 0.7f, 0.875f, 0.99f}) {
        image->SetFillOrigin(origin);
        image->SetFillClockwise(clockwise);
        image->SetFillAmount(amount);
        Frame();
        float expected = 0.f;
        // An amount of 0.3 is 1.2 quarters: the first counts fully, the second gets 0.2 and the
        // rest clamp to 0. With quarters of 100 by 50 that is 5000 + 0.1625 * 5000, or about 5812.
        for (int quarter = 0; quarter < 4; ++quarter)
          expected += SweptShare(std::clamp(amount * 4.f - quarter, 0.f, 1.f)) * 100.f * 50.f;
        EXPECT_NEAR(TotalArea(), expected, 0.5f)
            << "origin " << origin << (clockwise ? " clockwise " : " counter-clockwise ") << amount;
      }

  struct Direction {
    int origin;
    bool clockwise;
    Vec2 quarter; // the sign of x and y of the quarter a fill of 0.25 covers
  };
  // Origins 0 to 3 are bottom, right, top and left. From the top, clockwise enters the upper right
  // quarter and counter-clockwise the upper left. The first and last rows start at different edges
  // from the third, yet the third and last cover the same quarter.
  const Direction directions[] = {
      {2, true, {1, 1}}, {2, false, {-1, 1}}, {0, true, {-1, -1}}, {1, true, {1, -1}}, {3, false, {-1, -1}},
  };
  image->SetFillAmount(0.25f);
  for (const Direction& d : directions) {
    image->SetFillOrigin(d.origin);
    image->SetFillClockwise(d.clockwise);
    Frame();
    ASSERT_GT(DrawList::Interface().Size(), 0u);
    for (const DrawQuad& quad : DrawList::Interface().Quads())
      for (const Vec2& corner : quad.corners) {
        // The product is negative only on the wrong side of the centre. Corners on the dividing
        // lines give 0, and the small tolerance absorbs rounding.
        EXPECT_GE((corner.x - 540.f) * d.quarter.x, -1e-3f) << "origin " << d.origin;
        EXPECT_GE((corner.y - 960.f) * d.quarter.y, -1e-3f) << "origin " << d.origin;
      }
  }
}

TEST_F(ImageTest, SweepsOfTexturedAndRoundedImagesKeepTheirMapping) {
  ui::Image* image = MakeImage({200, 100});
  image->SetSprite(std::make_shared<eng::Image>(4, 4));
  image->SetFillMethod(FillMethod::Radial360);
  for (float amount : {0.1f, 0.37f, 0.62f, 0.9f}) {
    image->SetFillOrigin(3);
    image->SetFillClockwise(false);
    image->SetFillAmount(amount);
    Frame();
    for (const DrawQuad& quad : DrawList::Interface().Quads()) {
      // Every corner of a triangle that has area shows the texel its place on the image has.
      const bool secondHasArea =
          std::abs((quad.corners[2].x - quad.corners[0].x) * (quad.corners[3].y - quad.corners[0].y) -
                   (quad.corners[3].x - quad.corners[0].x) * (quad.corners[2].y - quad.corners[0].y)) > 1e-3f;
      // A slice may be a plain triangle stored in a quad. The second half, corners 0, 2 and 3,
      // then has no area, and corner 3 is skipped because its coordinates show nowhere.
      for (int k = 0; k < (secondHasArea ? 4 : 3); ++k) {
        // The position as a share of the rectangle is the expected coordinate: the centre (540,
        // 960) must show (0.5, 0.5).
        const Vec2 expected = (quad.corners[k] - Vec2(440, 910)) / Vec2(200, 100);
        EXPECT_NEAR(CornerUv(quad, k).x, expected.x, 1e-4f) << "amount " << amount << " corner " << k;
        EXPECT_NEAR(CornerUv(quad, k).y, expected.y, 1e-4f) << "amount " << amount << " corner " << k;
      }
    }
  }

  // A rounded button as a half-circle timer: the right half of all nine pieces.
  image->SetSprite(nullptr);
  // Without a sprite the rounded shape is drawn in several pieces, so the sweep has to cut each
  // piece along the same line. Half a turn clockwise from the top leaves 100 by 100 pixels.
  image->SetCornerRadius(40);
  image->SetFillOrigin(2);
  image->SetFillClockwise(true);
  image->SetFillAmount(0.5f);
  Frame();
  EXPECT_NEAR(TotalArea(), 100.f * 100.f, 0.5f);
  for (const DrawQuad& quad : DrawList::Interface().Quads())
    EXPECT_GE(Bounds(quad).xMin, 540.f - 1e-3f);
  // The cut runs down the middle, away from the corners: the left two vanish whole and the right
  // two stay whole.
  EXPECT_EQ(QuadsWithImage(true).size(), 2u) << "the two right corners keep their masks";
}

TEST_F(ImageTest, SpritesComeFromPngFilesInTheResourceFolder) {
  enginetest::TempFolder folder;
  const uint8_t pixels[2 * 1 * 4] = {255, 0, 0, 255, 0, 0, 255, 255};
  const std::string file = (folder.Path() / "Interface").string();
  // The PNG writer does not create folders, so this one has to exist first.
  std::filesystem::create_directories(file);
  // The last argument is the bytes per row: two pixels of four bytes.
  ASSERT_TRUE(stbi_write_png((file + "/Wide.png").c_str(), 2, 1, 4, pixels, 8));
  Resources::SetRoot(folder.Path());

  ui::Image* image = MakeImage({200, 200});
  image->SetSpritePath("Interface/Wide");
  image->SetKeepProportions(true);
  Frame();
  ASSERT_EQ(DrawList::Interface().Size(), 1u);
  const DrawQuad& quad = DrawList::Interface().Quads()[0];
  ASSERT_NE(quad.image, nullptr);
  EXPECT_EQ(quad.image->Width(), 2);
  // A 2:1 picture in a 200 by 200 box keeps the full width and takes half the height, leaving 50
  // pixels free above and below.
  EXPECT_EQ(Bounds(quad), (Rect{440, 910, 640, 1010})) << "a 2:1 picture keeps its shape, centred";
  EXPECT_FALSE(quad.alphaOnlyImage);

  LogCapture log;
  ui::Image* missing = MakeImage({100, 100}, {0, 300});
  missing->SetSpritePath("Interface/Nowhere");
  // Asking twice for the same missing file must log one error, so a path set again and again does
  // not flood the log.
  missing->SetSpritePath("Interface/Nowhere");
  Frame();
  EXPECT_EQ(log.Count(LogLevel::Error, "Interface/Nowhere"), 1);
  // The first image has a picture, so the one quad without an image belongs to the missing sprite.
  EXPECT_EQ(QuadsWithImage(false).size(), 1u) << "a missing picture leaves a plain shape";
}

TEST_F(ImageTest, RawImagesShowAnyPictureAndNothingWithoutOne) {
  rect = MakeBox(canvas, "Preview", {200, 200});
  auto* raw = rect->Owner().AddComponent<RawImage>();
  Frame();
  // Unlike Image, which falls back to a plain shape, a raw image with no texture draws nothing.
  EXPECT_EQ(DrawList::Interface().Size(), 0u);
  auto target = std::make_shared<eng::Image>(64, 64);
  raw->SetTexture(target);
  // The values are x, y, width and height, not two corners: 0.25 + 0.5 = 0.75 and 0.5 + 0.5 = 1
  // give uvMax.
  raw->SetUvRect({0.25f, 0.5f, 0.5f, 0.5f});
  Frame();
  ASSERT_EQ(DrawList::Interface().Size(), 1u);
  const DrawQuad& quad = DrawList::Interface().Quads()[0];
  EXPECT_EQ(quad.image, target);
  EXPECT_EQ(quad.uvMin, Vec2(0.25f, 0.5f));
  EXPECT_EQ(quad.uvMax, Vec2(0.75f, 1.f));
}

TEST_F(ImageTest, CanvasGroupsMultiplyTheOpacityOfEverythingBelow) {
  RectTransform* window = MakeBox(canvas, "Window", {800, 800});
  auto* outer = window->Owner().AddComponent<CanvasGroup>();
  outer->SetAlpha(0.5f);
  RectTransform* panel = MakeBox(&window->Owner(), "Panel", {400, 400});
  auto* inner = panel->Owner().AddComponent<CanvasGroup>();
  inner->SetAlpha(0.5f);
  auto* image = MakeBox(&panel->Owner(), "Icon", {100, 100})->Owner().AddComponent<ui::Image>();
  image->SetColor({1, 1, 1, 0.8f});
  Frame();
  ASSERT_EQ(DrawList::Interface().Size(), 1u);
  // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_NEAR(DrawList::Interface().Quads()[0].color.a, 0.2f, 1e-6f);

  // Ignoring the parents drops the outer factor but keeps the group's own: 0.5 * 0.8 = 0.4.
  inner->SetIgnoreParentGroups(true);
  Frame();
  EXPECT_NEAR(DrawList::Interface().Quads()[0].color.a, 0.4f, 1e-6f);

  outer->SetAlpha(0.f);
  // The inner group has to listen to its parents again, or the outer zero would not reach the
  // icon.
  inner->SetIgnoreParentGroups(false);
  Frame();
  EXPECT_EQ(DrawList::Interface().Size(), 0u) << "a window faded out draws nothing";
}

} // namespace
