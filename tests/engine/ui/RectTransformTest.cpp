// Where elements land on the screen: anchors, pivot, size and position inside the parent, at the
// two screens the game is designed for, and the canvas scale rule for other phones.

#include "tests/engine/ui/UiTestSupport.h"

#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace eng;
using namespace eng::ui;
using namespace uitest;

namespace {

// Builds small canvases with elements of known anchors, pivot, size and offset, then compares the
// resulting screen rectangles with numbers worked out by hand. The tests set a screen size, create
// the elements, run a frame so that the layout is up to date, and only then read the rectangles.
// Expected values are worked out in canvas units and become pixels through the canvas scale, which
// most cases hold at 1. The last two tests check that scale itself, against the match, expand and
// fit-width rules.
class RectTransformTest : public UiTest {};

// Compares edge by edge with a small tolerance for float rounding. A failed edge does not end the
// test, so one run reports every edge that is off, labelled with the case.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.xMin, expected.xMin, 1e-3f) << what;
  EXPECT_NEAR(actual.yMin, expected.yMin, 1e-3f) << what;
  EXPECT_NEAR(actual.xMax, expected.xMax, 1e-3f) << what;
  EXPECT_NEAR(actual.yMax, expected.yMax, 1e-3f) << what;
}

struct Placement {
  const char* name;
  // The size is the span between the anchors plus sizeDelta, and position moves the pivot away
  // from its anchor point. "Top bar" spans 1080 + 0 by 0 + 200, its top pivot sits at 1920 - 50 =
  // 1870, so it reaches down to 1670.
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
  Rect canvasRect; // expected, in canvas units of the 1080 x 1920 design
};

const Placement placements[] = {
    {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {490, 910, 590, 1010}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {10, 20, 210, 120}},
    {"pivot at the top right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {200, 100}, {0, 0}, {340, 860, 540, 960}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {20, 20, 1060, 1900}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, -50}, {0, 1670, 1080, 1870}},
    {"right edge", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {300, 100}, {-30, 0}, {750, 910, 1050, 1010}},
    {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 540, 1920}},
    {"stretched across, fixed height",
     {0.1f, 0.5f},
     {0.9f, 0.5f},
     {0.5f, 0},
     {0, 150},
     {0, 40},
     {108, 1000, 972, 1150}},
};

TEST_F(RectTransformTest, PlacementsLandWhereTheDesignSaysAtBothScreens) {
  for (const Vec2 screen : {Vec2(540, 960), Vec2(1080, 1920)}) {
    // Each screen gets a fresh canvas and fresh elements. The rects vector lives inside the loop,
    // so no pointer from the previous pass is used after the reset.
    Engine::Reset();
    Input::SetScreenSize(screen);
    // The width ratio alone is enough because both screens have the shape of the design: 540 /
    // 1080 and 960 / 1920 are both 0.5.
    const float scale = screen.x / 1080.f;
    GameObject* canvas = MakeCanvas();
    std::vector<RectTransform*> rects;
    for (const Placement& p : placements)
      rects.push_back(MakeRect(canvas, p.name, p.anchorMin, p.anchorMax, p.pivot, p.sizeDelta, p.position));
    Frame();
    for (size_t i = 0; i < rects.size(); ++i) {
      const Rect& c = placements[i].canvasRect;
      ExpectRect(rects[i]->ScreenRect(), {c.xMin * scale, c.yMin * scale, c.xMax * scale, c.yMax * scale},
                 std::string(placements[i].name) + " at " + std::to_string(int(screen.x)));
      // Size stays in canvas units while ScreenRect is in pixels, so the expected width is not
      // scaled: the centred box is 100 wide here even when it covers 50 pixels.
      EXPECT_NEAR(rects[i]->Size().x, c.Width(), 1e-3f) << placements[i].name;
    }
  }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirParentNotTheScreen) {
  Input::SetScreenSize({1080, 1920});
  GameObject* canvas = MakeCanvas();
  RectTransform* panel = MakeBox(canvas, "Panel", {600, 400}, {0, 100}); // [240, 860]-[840, 1260]
  RectTransform* close = MakeRect(&panel->Owner(), "Close", {1, 1}, {1, 1}, {1, 1}, {80, 80}, {-10, -10});
  RectTransform* body = MakeRect(&panel->Owner(), "Body", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  // The margins run left, bottom, right, top: 240 + 20, 860 + 30, 840 - 20 and 1260 - 120 give the
  // body's edges below.
  body->Stretch(20, 30, 20, 120);
  // An object without a RectTransform fills its parent.
  GameObject* plain = Engine::CreateObject("Plain");
  plain->GetTransform().SetParent(&panel->GetTransform(), false);
  RectTransform* inPlain = MakeRect(plain, "Inside", {0, 0}, {0, 0}, {0, 0}, {50, 50}, {5, 5});
  Frame();
  ExpectRect(close->ScreenRect(), {750, 1170, 830, 1250}, "close button");
  ExpectRect(body->ScreenRect(), {260, 890, 820, 1140}, "stretched body");
  EXPECT_NEAR(body->OffsetMin().x, 20.f, 1e-4f);
  // The upper offset is measured from the top-right anchor, so an inward margin of 120 reads as
  // negative.
  EXPECT_NEAR(body->OffsetMax().y, -120.f, 1e-4f);
  ExpectRect(inPlain->ScreenRect(), {245, 865, 295, 915}, "under an object without a rect");
}

TEST_F(RectTransformTest, TransformScaleAndTurnApplyAroundThePivot) {
  Input::SetScreenSize({1080, 1920});
  GameObject* canvas = MakeCanvas();
  RectTransform* grow = MakeRect(canvas, "Grow", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {100, 100});
  grow->GetTransform().SetLocalScale({2, 3, 1});
  // Centred on the parent's scaled corner (300, 250), and it inherits the scale: 10 x 10 becomes
  // 20 x 30.
  RectTransform* child = MakeRect(&grow->Owner(), "Child", {1, 1}, {1, 1}, {0.5f, 0.5f}, {10, 10});
  RectTransform* turned = MakeBox(canvas, "Turned", {200, 100});
  turned->GetTransform().SetLocalEulerAngles({0, 0, 90});
  // Position is not the interface's business: it must not move the element.
  turned->GetTransform().SetLocalPosition({500, 500, 0});
  Frame();
  ExpectRect(grow->ScreenRect(), {100, 100, 300, 250}, "scaled from the bottom-left pivot");
  ExpectRect(child->ScreenRect(), {290, 235, 310, 265}, "child of a scaled parent");
  ExpectRect(turned->ScreenRect(), {490, 860, 590, 1060}, "a quarter turn swaps width and height");
  // The first point lies inside only after the turn, the second only before it, so a hit test that
  // ignored rotation would fail both.
  EXPECT_TRUE(turned->ContainsScreenPoint({540, 1050}));
  EXPECT_FALSE(turned->ContainsScreenPoint({630, 960}));
}

TEST_F(RectTransformTest, CanvasScaleFollowsTheMatchRule) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  // The match is the exponent that blends the width and height ratios, 0 taking width alone and 1
  // height alone. In the landscape row the ratios are reciprocals, so the half blend comes to 1.
  const Case cases[] = {
      {{540, 960}, 0.5f, 0.5f},
      {{1080, 1920}, 0.f, 1.f},
      {{1080, 1920}, 1.f, 1.f},
      {{720, 1280}, 0.5f, 2.f / 3.f},
      // A tall phone: width says 1, height says 1.25; the blend is their geometric mean.
      {{1080, 2400}, 0.f, 1.f},
      {{1080, 2400}, 1.f, 1.25f},
      {{1080, 2400}, 0.5f, std::sqrt(1.25f)},
      // A landscape window on a desktop.
      {{1920, 1080}, 0.5f, std::sqrt((1920.f / 1080.f) * (1080.f / 1920.f))},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;

  Input::SetScreenSize({1080, 2400});
  auto* canvas = MakeCanvas()->GetComponent<Canvas>();
  // Matching width alone gives scale 1, so the extra height becomes canvas units and the bar ends
  // at 2400, not 1920.
  canvas->SetMatchWidthOrHeight(0.f);
  EXPECT_NEAR(canvas->Size().x, 1080.f, 1e-3f);
  EXPECT_NEAR(canvas->Size().y, 2400.f, 1e-3f);
  RectTransform* top = MakeRect(&canvas->Owner(), "Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 100});
  Frame();
  ExpectRect(top->ScreenRect(), {0, 2300, 1080, 2400}, "a top bar still hugs the top of a tall phone");
}

TEST_F(RectTransformTest, AnExpandingCanvasAlwaysHoldsTheReferenceAndAWidthFittingOneItsWidth) {
  struct Case {
    Vec2 screen;
    float expand;   // the smaller ratio
    float fitWidth; // the match's scale, capped by the width ratio
  };
  // At 1280 x 720 the blend, about 0.667, is below the width ratio of 1.185 and stands. At 360 x
  // 1000 it would be about 0.417, so the width ratio of 1/3 caps it.
  const Case cases[] = {
      {{540, 960}, 0.5f, 0.5f},
      {{1280, 720}, 0.375f, std::sqrt((1280.f / 1080.f) * 0.375f)},
      {{360, 1000}, 1.f / 3.f, 1.f / 3.f},
      {{540, 1170}, 0.5f, 0.5f},
  };
  // One canvas serves all the screens, and its scale is read without running a frame, so it has to
  // follow the screen size and the setters at once.
  auto* canvas = MakeCanvas()->GetComponent<Canvas>();
  for (const Case& c : cases) {
    Input::SetScreenSize(c.screen);
    canvas->SetExpand(true);
    EXPECT_NEAR(canvas->ScaleFactor(), c.expand, 1e-5f) << c.screen.x << "x" << c.screen.y;
    EXPECT_GE(canvas->Size().x, 1080.f - 1e-2f);
    EXPECT_GE(canvas->Size().y, 1920.f - 1e-2f);
    canvas->SetExpand(false);
    canvas->SetFitWidth(true);
    EXPECT_NEAR(canvas->ScaleFactor(), c.fitWidth, 1e-5f) << c.screen.x << "x" << c.screen.y;
    // Only the width is promised in this mode: at 1280 x 720 the canvas is about 1080 units high,
    // well short of 1920.
    EXPECT_GE(canvas->Size().x, 1080.f - 1e-2f);
    // Cleared so that the next screen measures expand on its own.
    canvas->SetFitWidth(false);
  }
}

} // namespace
