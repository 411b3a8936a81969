// Layout groups: where a row, a column and a grid put their children, with padding, spacing and
// alignment, children sized by the group, inactive children left out, and groups that fit their
// content (a scroll list).

#include "tests/engine/ui/UiTestSupport.h"

#include "engine/platform/Input.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gmock/gmock.h>

using namespace eng;
using namespace eng::ui;
using namespace uitest;

namespace {

class LayoutGroupTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    Input::SetScreenSize({1080, 1920}); // one canvas unit to a pixel keeps the expected numbers plain
    canvas = MakeCanvas();
  }

  // A group's element and children of the given sizes, created in order.
  template <typename Group>
  Group* MakeGroup(Vec2 size, const std::vector<Vec2>& childSizes, std::vector<RectTransform*>& children) {
    group = MakeBox(canvas, "Group", size);
    auto* layout = group->Owner().AddComponent<Group>();
    for (size_t i = 0; i < childSizes.size(); ++i)
      children.push_back(MakeBox(&group->Owner(), "Child" + std::to_string(i), childSizes[i], {999, 999}));
    return layout;
  }

  // Each child's top-left corner on the screen.
  static std::vector<Vec2> TopLefts(const std::vector<RectTransform*>& children) {
    std::vector<Vec2> corners;
    corners.reserve(children.size());
    for (RectTransform* child : children)
      corners.push_back({child->ScreenRect().xMin, child->ScreenRect().yMax});
    return corners;
  }

  GameObject* canvas = nullptr;
  RectTransform* group = nullptr;
};

MATCHER_P2(Near, expected, tolerance, "") {
  return std::abs(arg.x - expected.x) <= tolerance && std::abs(arg.y - expected.y) <= tolerance;
}

// The group is 400 x 1000 around the centre: [340, 460] to [740, 1460].
TEST_F(LayoutGroupTest, AColumnStacksChildrenDownwardsInsideItsPadding) {
  struct Case {
    Alignment alignment;
    std::vector<Vec2> topLefts;
  };
  // Inner area: x 350..740 (390 wide), top 1440, 980 high. Children 160 tall with spacing.
  const Case cases[] = {
      {Alignment::UpperLeft, {{350, 1440}, {350, 1385}, {350, 1320}}},
      {Alignment::MiddleCenter, {{495, 1030}, {445, 975}, {470, 910}}},
      {Alignment::LowerRight, {{640, 620}, {540, 565}, {590, 500}}},
  };
  std::vector<RectTransform*> children;
  auto* layout = MakeGroup<VerticalLayoutGroup>({400, 1000}, {{100, 50}, {200, 60}, {150, 40}}, children);
  layout->SetPadding({10, 0, 20, 0});
  layout->SetSpacing(5);
  for (const Case& c : cases) {
    layout->SetChildAlignment(c.alignment);
    Frame();
    const std::vector<Vec2> corners = TopLefts(children);
    for (size_t i = 0; i < corners.size(); ++i)
      EXPECT_THAT(corners[i], Near(c.topLefts[i], 1e-3f))
          << "alignment " << int(c.alignment) << " child " << i;
    EXPECT_NEAR(children[1]->Size().y, 60.f, 1e-3f) << "an uncontrolled child keeps its size";
  }
}

TEST_F(LayoutGroupTest, ARowSharesItsWidthWhenItControlsTheChildren) {
  std::vector<RectTransform*> children;
  auto* layout = MakeGroup<HorizontalLayoutGroup>({400, 100}, {{50, 50}, {70, 80}, {10, 10}}, children);
  layout->SetPadding({10, 10, 10, 10});
  layout->SetSpacing(10);
  layout->SetControlChildWidth(true);
  layout->SetControlChildHeight(true);
  // Children whose pivots differ must still line up by their edges.
  children[1]->SetPivot({0, 1});
  Frame();
  // Inner 380 x 80, two gaps of 10: three children of 120 each.
  const float width = 120.f;
  for (int i = 0; i < 3; ++i) {
    const Rect r = children[i]->ScreenRect();
    EXPECT_NEAR(r.xMin, 350.f + i * (width + 10.f), 1e-3f) << i;
    EXPECT_NEAR(r.Width(), width, 1e-3f) << i;
    EXPECT_NEAR(r.yMin, 920.f, 1e-3f) << i;
    EXPECT_NEAR(r.yMax, 1000.f, 1e-3f) << i;
  }
}

TEST_F(LayoutGroupTest, InactiveChildrenTakeNoPlace) {
  std::vector<RectTransform*> children;
  auto* layout = MakeGroup<HorizontalLayoutGroup>({400, 100}, {{50, 50}, {60, 50}, {70, 50}}, children);
  layout->SetSpacing(5);
  children[1]->Owner().SetActive(false);
  Frame();
  EXPECT_NEAR(children[0]->ScreenRect().xMin, 340.f, 1e-3f);
  EXPECT_NEAR(children[2]->ScreenRect().xMin, 395.f, 1e-3f) << "the third follows the first directly";
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfEqualCells) {
  struct Case {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    Alignment alignment;
    Vec2 firstTopLeft;
    int columns;
  };
  // The group is 500 x 500 around the centre: [290, 710] to [790, 1210]. Cells 100, spacing 10.
  const Case cases[] = {
      {"as many columns as fit",
       GridLayoutGroup::Constraint::Flexible,
       0,
       Alignment::UpperLeft,
       {290, 1210},
       4},
      {"centred block", GridLayoutGroup::Constraint::Flexible, 0, Alignment::MiddleCenter, {325, 1065}, 4},
      {"three columns",
       GridLayoutGroup::Constraint::FixedColumnCount,
       3,
       Alignment::UpperLeft,
       {290, 1210},
       3},
      {"two rows", GridLayoutGroup::Constraint::FixedRowCount, 2, Alignment::UpperRight, {470, 1210}, 3},
  };
  std::vector<RectTransform*> children;
  auto* layout = MakeGroup<GridLayoutGroup>({500, 500}, std::vector<Vec2>(6, Vec2(30, 30)), children);
  layout->SetCellSize({100, 100});
  layout->SetSpacing({10, 10});
  for (const Case& c : cases) {
    layout->SetConstraint(c.constraint, c.count);
    layout->SetChildAlignment(c.alignment);
    Frame();
    const std::vector<Vec2> corners = TopLefts(children);
    for (int i = 0; i < 6; ++i) {
      const Vec2 expected = c.firstTopLeft + Vec2(i % c.columns, -(i / c.columns)) * 110.f;
      EXPECT_THAT(corners[i], Near(expected, 1e-3f)) << c.name << " child " << i;
      EXPECT_NEAR(children[i]->Size().x, 100.f, 1e-3f) << "cells set the size";
    }
  }
}

TEST_F(LayoutGroupTest, AGroupThatFitsItsContentGrowsFromItsPivot) {
  std::vector<RectTransform*> children;
  auto* layout = MakeGroup<VerticalLayoutGroup>({300, 10}, {{300, 100}, {300, 150}, {300, 50}}, children);
  layout->SetFitContent(true);
  layout->SetSpacing(20);
  layout->SetPadding({0, 0, 5, 15});
  // A list anchored at its top edge.
  group->SetAnchors({0.5f, 1}, {0.5f, 1});
  group->SetPivot({0.5f, 1});
  group->SetAnchoredPosition({0, -100});
  Frame();
  EXPECT_NEAR(group->Size().y, 5 + 100 + 20 + 150 + 20 + 50 + 15, 1e-3f);
  EXPECT_NEAR(group->ScreenRect().yMax, 1820.f, 1e-3f) << "the top stays put";
  EXPECT_NEAR(children[2]->ScreenRect().yMin, 1820.f - 345.f, 1e-3f);

  children[0]->Owner().SetActive(false);
  Frame();
  EXPECT_NEAR(group->Size().y, 5 + 150 + 20 + 50 + 15, 1e-3f) << "and shrinks with its content";
}

} // namespace
