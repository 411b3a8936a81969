// Scroll views: dragging moves the content and stops at its ends, short content rests at the top,
// flicks glide to a stop inside the ends, the viewport clips drawing and taps, and a drag that
// starts on a button in the list scrolls instead of clicking.

#include "tests/engine/ui/UiTestSupport.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

using namespace eng;
using namespace eng::ui;
using namespace uitest;

namespace {

// One canvas unit to a pixel. The list's viewport is [340, 760] to [740, 1160]; the content is
// 1200 tall, anchored at the viewport's top, so it can travel 800 upwards.
class ScrollViewTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    Input::SetScreenSize({1080, 1920});
    canvas = MakeCanvas();
    RectTransform* list = MakeBox(canvas, "List", {400, 400});
    list->Owner().AddComponent<ui::Image>();
    scroll = list->Owner().AddComponent<ScrollView>();
    content = MakeRect(&list->Owner(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 1200});
    scroll->SetContent(content);
    scroll->SetInertia(false);
    Frame();
  }
  float ContentTop() const { return content->ScreenRect().yMax; }

  GameObject* canvas = nullptr;
  ScrollView* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, DraggingMovesTheContentAndStopsAtItsEnds) {
  EXPECT_FLOAT_EQ(ContentTop(), 1160.f);
  Press({540, 960});
  MoveTo({540, 1260});
  EXPECT_TRUE(scroll->Dragging());
  EXPECT_FLOAT_EQ(ContentTop(), 1460.f) << "the content follows the finger";
  MoveTo({600, 3000});
  EXPECT_FLOAT_EQ(ContentTop(), 1960.f) << "and stops with its bottom at the viewport's bottom";
  EXPECT_FLOAT_EQ(content->ScreenRect().xMin, 340.f) << "a vertical list does not move sideways";
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0.f, 1e-5f);
  MoveTo({600, -2000});
  EXPECT_FLOAT_EQ(ContentTop(), 1160.f) << "nor past its top";
  EXPECT_NEAR(scroll->NormalizedPosition().y, 1.f, 1e-5f);
  Release({600, -2000});
  EXPECT_FALSE(scroll->Dragging());
}

TEST_F(ScrollViewTest, ShortContentRestsAtTheTop) {
  content->SetSizeDelta({0, 200});
  content->SetAnchoredPosition({0, -100});
  Frame();
  EXPECT_FLOAT_EQ(ContentTop(), 1160.f);
  Press({540, 960});
  MoveTo({540, 700});
  MoveTo({540, 1300});
  EXPECT_FLOAT_EQ(ContentTop(), 1160.f);
  Release({540, 1300});
}

TEST_F(ScrollViewTest, HorizontalListsMoveSidewaysOnly) {
  scroll->SetVertical(false);
  scroll->SetHorizontal(true);
  content->SetAnchors({0, 0}, {0, 1});
  content->SetPivot({0, 0.5f});
  content->SetSizeDelta({1000, 0});
  Frame();
  Press({700, 960});
  MoveTo({400, 1200});
  EXPECT_FLOAT_EQ(content->ScreenRect().xMin, 40.f);
  EXPECT_FLOAT_EQ(ContentTop(), 1160.f);
  MoveTo({-1000, 1200});
  EXPECT_FLOAT_EQ(content->ScreenRect().xMax, 740.f) << "its right end stops at the viewport's right edge";
  EXPECT_NEAR(scroll->NormalizedPosition().x, 1.f, 1e-5f);
  Release({-1000, 1200});
}

TEST_F(ScrollViewTest, AFlickGlidesToAStopInsideTheEnds) {
  scroll->SetInertia(true);
  Press({540, 800});
  for (int i = 1; i <= 5; ++i)
    MoveTo({540, 800.f + 30.f * i});
  Release({540, 950});
  const float atRelease = ContentTop();
  Frame();
  EXPECT_GT(ContentTop(), atRelease) << "the content keeps going after the finger lifts";
  EXPECT_TRUE(Engine::StepUntil([&] { return scroll->Velocity() == Vec2(0.f); }, 600));
  const float rest = ContentTop();
  EXPECT_LE(rest, 1960.f);
  Frame();
  EXPECT_EQ(ContentTop(), rest) << "and then stays";

  // A hard flick runs into the end and stops there.
  Press({540, 770});
  MoveTo({540, 1370});
  MoveTo({540, 1970});
  Release({540, 1970});
  EXPECT_TRUE(Engine::StepUntil([&] { return scroll->Velocity() == Vec2(0.f); }, 600));
  EXPECT_FLOAT_EQ(ContentTop(), 1960.f);
}

TEST_F(ScrollViewTest, TheNormalizedPositionCanBeSetFromCode) {
  scroll->SetNormalizedPosition({0, 0});
  Frame();
  EXPECT_FLOAT_EQ(ContentTop(), 1960.f);
  scroll->SetNormalizedPosition({0, 0.25f});
  Frame();
  EXPECT_FLOAT_EQ(ContentTop(), 1760.f);
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0.25f, 1e-5f);
}

TEST_F(ScrollViewTest, TheViewportClipsDrawingAndTaps) {
  int clicks = 0;
  // Rows of 100 from the content's top: row 0 is visible, row 6 starts 600 down, out of view.
  std::vector<Button*> rows;
  for (int i = 0; i < 7; ++i) {
    RectTransform* row = MakeRect(&content->Owner(), "Row" + std::to_string(i), {0, 1}, {1, 1}, {0.5f, 1},
                                  {-20, 90}, {0, -100.f * i});
    row->Owner().AddComponent<ui::Image>();
    rows.push_back(row->Owner().AddComponent<Button>());
    rows.back()->OnClick().Add([&clicks] { ++clicks; });
  }
  Frame();
  // The list's own image, and the rows at least partly inside the viewport (0 to 3).
  const auto& quads = DrawList::Interface().Quads();
  ASSERT_EQ(quads.size(), 1u + 4u);
  for (size_t i = 1; i < quads.size(); ++i)
    EXPECT_EQ(quads[i].clip, Vec4(340, 760, 740, 1160)) << i;
  EXPECT_EQ(quads[0].clip.z, 1e9f) << "the viewport's own image is not clipped";

  // Row 4 spans y 670..760, just below the viewport.
  Tap({540, 730});
  EXPECT_EQ(clicks, 0) << "a row hidden by the viewport is not tapped";
  Tap({540, 780});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, LabelsScrolledOutOfViewDrawNothingUntilTheyComeBack) {
  // A label at the content's top and one 1000 down, out of view until the list scrolls.
  for (float down : {0.f, 1000.f}) {
    RectTransform* label =
        MakeRect(&content->Owner(), "Label", {0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, -down});
    label->Owner().AddComponent<Text>()->SetText(down == 0.f ? "Top" : "Deep");
  }
  Frame();
  EXPECT_EQ(QuadsWithImage(true).size(), 3u);
  scroll->SetNormalizedPosition({0, 0});
  Frame();
  EXPECT_EQ(QuadsWithImage(true).size(), 4u) << "only the letters of the label now in view";
}

TEST_F(ScrollViewTest, ADragStartedOnAButtonScrollsInsteadOfClicking) {
  RectTransform* row = MakeRect(&content->Owner(), "Row", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, -100});
  row->Owner().AddComponent<ui::Image>();
  int clicks = 0;
  auto* button = row->Owner().AddComponent<Button>();
  button->OnClick().Add([&clicks] { ++clicks; });
  Frame();
  Tap({540, 960});
  EXPECT_EQ(clicks, 1) << "a still tap is a click";

  Press({540, 960});
  EXPECT_TRUE(button->Pressed());
  MoveTo({540, 1010});
  EXPECT_FALSE(button->Pressed()) << "the drag took the press away";
  Release({540, 1010});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(ContentTop(), 1210.f);

  // A wobble under the threshold (1% of the screen's shorter side) stays a tap.
  Press({540, 960});
  MoveTo({545, 964});
  Release({545, 964});
  EXPECT_EQ(clicks, 2);
}

} // namespace
