// Canvases and the interface pass: drawing order between and inside canvases, when the draw list
// is filled, and interface built from documents: a window template, every field name, load errors.

#include "tests/engine/ui/UiTestSupport.h"

#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/io/Resources.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gmock/gmock.h>

using namespace eng;
using namespace eng::ui;
using namespace uitest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Builds small object trees in code or from JSON, runs frames, and reads back what the interface
// pass left in the shared draw list. Ordering tests tag images with a number in the red channel,
// so the list itself tells who was drawn when. A change to the tree shows in the list after the
// next Frame(), which is why edits, frames and checks alternate. Document tests write a temporary
// folder and point Resources at it before calling Loader::Instantiate. Expected pixels rest on a
// 540 by 960 screen at half scale: 100 units become 50 pixels.
class CanvasTest : public UiTest {};

// A full-screen image whose red channel names it in the draw list.
void Backdrop(GameObject* canvas, float id) {
  // Anchors at opposite corners with a zero size delta stretch the box over its whole parent, so
  // the result depends on what the parent's rectangle is. The nested canvas test uses this to tell
  // a full screen from a mere panel.
  MakeRect(canvas, "Backdrop", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0})
      ->Owner()
      .AddComponent<ui::Image>()
      ->SetColor({id, 1, 1, 1});
}

// A plain image gives one quad, so this vector has one entry for each visible tagged image, first
// drawn first. Images with rounded corners or text would add several entries and spoil the
// comparison.
std::vector<float> DrawnIds() {
  std::vector<float> ids;
  for (const DrawQuad& quad : DrawList::Interface().Quads())
    ids.push_back(quad.color.r);
  return ids;
}

TEST_F(CanvasTest, CanvasesDrawBySortingOrderThenHierarchyOrder) {
  // The popup is created first but has the highest sorting order, so creation order alone would
  // give the wrong list.
  Backdrop(MakeCanvas(5, "Popup"), 0.5f);
  Backdrop(MakeCanvas(0, "Main"), 0.1f);
  GameObject* screens = Engine::CreateObject("Screens");
  GameObject* first = MakeCanvas(2, "First");
  // First and Second share order 2, which leaves their place in the hierarchy as the tie-breaker.
  GameObject* second = MakeCanvas(2, "Second");
  first->GetTransform().SetParent(&screens->GetTransform(), false);
  second->GetTransform().SetParent(&screens->GetTransform(), false);
  Backdrop(first, 0.2f);
  Backdrop(second, 0.3f);
  Frame();
  EXPECT_THAT(DrawnIds(), ElementsAre(0.1f, 0.2f, 0.3f, 0.5f));
  // Moving Second to the front of its siblings swaps 0.2 and 0.3, while the canvases with other
  // sorting orders keep their places.
  second->GetTransform().SetSiblingIndex(0);
  Frame();
  EXPECT_THAT(DrawnIds(), ElementsAre(0.1f, 0.3f, 0.2f, 0.5f));
  // Order -1 is below Main's 0, so First now leads although it sits under a different root.
  // Negative orders are valid.
  first->GetComponent<Canvas>()->SetSortingOrder(-1);
  Frame();
  EXPECT_THAT(DrawnIds(), ElementsAre(0.2f, 0.1f, 0.3f, 0.5f));
}

// The expected order is a depth-first walk: Panel 0.1, Left 0.2, Left's child Badge 0.3, and then
// Right 0.4. A walk level by level would put Right before Badge.
TEST_F(CanvasTest, InsideACanvasParentsDrawBeforeChildrenAndSiblingsInOrder) {
  GameObject* canvas = MakeCanvas();
  RectTransform* panel = MakeBox(canvas, "Panel", {500, 500});
  panel->Owner().AddComponent<ui::Image>()->SetColor({0.1f, 1, 1, 1});
  RectTransform* left = MakeBox(&panel->Owner(), "Left", {100, 100}, {-100, 0});
  left->Owner().AddComponent<ui::Image>()->SetColor({0.2f, 1, 1, 1});
  MakeBox(&left->Owner(), "Badge", {20, 20})->Owner().AddComponent<ui::Image>()->SetColor({0.3f, 1, 1, 1});
  MakeBox(&panel->Owner(), "Right", {100, 100}, {100, 0})
      ->Owner()
      .AddComponent<ui::Image>()
      ->SetColor({0.4f, 1, 1, 1});
  // A canvas inside a canvas is a screen of its own, drawn in its own order.
  GameObject* overlay = MakeCanvas(-1, "Overlay");
  overlay->GetTransform().SetParent(&panel->GetTransform(), false);
  Backdrop(overlay, 0.9f);
  Frame();
  // Overlay hangs under Panel but has sorting order -1 against the outer canvas, so its 0.9 comes
  // first instead of after its parent.
  EXPECT_THAT(DrawnIds(), ElementsAre(0.9f, 0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(Bounds(DrawList::Interface().Quads()[0]), (Rect{0, 0, 540, 960})) << "and fills the screen";

  // Left takes its child Badge with it, so both 0.2 and 0.3 leave the list.
  left->Owner().SetActive(false);
  Frame();
  EXPECT_THAT(DrawnIds(), ElementsAre(0.9f, 0.1f, 0.4f)) << "an inactive branch draws nothing";
  // Without its Canvas component the overlay is an ordinary part of the panel.
  overlay->GetComponent<Canvas>()->SetEnabled(false);
  Frame();
  // Overlay was attached after Left and Right, so as an ordinary child it is drawn last.
  EXPECT_THAT(DrawnIds(), ElementsAre(0.1f, 0.4f, 0.9f));
  // The backdrop now stretches over Panel: 500 units are 250 pixels around the centre (270, 480),
  // giving 145 to 395 across and 355 to 605 up.
  EXPECT_EQ(Bounds(DrawList::Interface().Quads()[2]), (Rect{145, 355, 395, 605}));
  canvas->SetActive(false);
  Frame();
  EXPECT_EQ(DrawList::Interface().Size(), 0u);
}

// Turns its image red in LateUpdate, the last moment game code changes the interface.
class LateRecolour : public Component {
  ENG_TYPE(LateRecolour)
public:
  // Needs an Image on the same object, because the looked-up pointer is used straight away. The
  // test below adds the image before this component.
  void LateUpdate() override { GetComponentOnOwner()->SetColor({1, 0, 0, 1}); }

private:
  ui::Image* GetComponentOnOwner() const { return Owner().GetComponent<ui::Image>(); }
};

// The image starts blue and turns red in LateUpdate, so a list filled too early would show blue.
// One quad at the end also proves that the list is emptied before it is filled, since the stale
// quad is gone.
TEST_F(CanvasTest, TheDrawListIsFilledOncePerFrameAfterLateUpdate) {
  GameObject* canvas = MakeCanvas();
  RectTransform* box = MakeBox(canvas, "Box", {100, 100});
  box->Owner().AddComponent<ui::Image>()->SetColor({0, 0, 1, 1});
  box->Owner().AddComponent<LateRecolour>();
  DrawList::Interface().Add(DrawQuad{}); // a stale quad from nowhere
  Frame();
  ASSERT_EQ(DrawList::Interface().Size(), 1u);
  EXPECT_EQ(DrawList::Interface().Quads()[0].color, (Color{1, 0, 0, 1})) << "this frame's LateUpdate shows";
  // The pass count is read after a frame has run, so the direct BuildFrame call below is the
  // second request for that frame. It must neither count as a pass nor add the quad again.
  const uint64_t passes = InterfaceBuilder::PassCount();
  InterfaceBuilder::BuildFrame();
  EXPECT_EQ(InterfaceBuilder::PassCount(), passes) << "a second request in the same frame is free";
  EXPECT_EQ(DrawList::Interface().Size(), 1u);
  // A new frame allows exactly one more pass, which shows that the guard is lifted from frame to
  // frame.
  Frame();
  EXPECT_EQ(InterfaceBuilder::PassCount(), passes + 1);
}

// A "Play" button with its label, on a canvas of its own.
static std::pair<Button*, RectTransform*> MakeLabelledButton(int* clicks) {
  // The label is a child of the button, so moving the button must carry it along, and a tap on the
  // label's centre lands inside the button. The tests read the counter behind clicks after such a
  // tap.
  GameObject* canvas = MakeCanvas();
  Button* button = MakeButton(canvas, "Play", {200, 100}, {50, -80}, clicks);
  auto* label = MakeBox(&button->Owner(), "Label", {180, 80});
  label->Owner().AddComponent<ui::Text>()->SetText("Play");
  return {button, label};
}

// A headless session that reads no quads still gets the rectangles and the taps of a drawn one;
// with a window the quads are always there.
TEST_F(CanvasTest, WithoutHeadlessDrawingRectanglesAndTapsStayAndOnlyTheQuadsGo) {
  int clicks = 0;
  auto [button, label] = MakeLabelledButton(&clicks);
  Frame();
  const size_t drawn = DrawList::Interface().Size();
  // The button and its letters must give more than one quad, or the later comparison with zero and
  // with this count would prove little.
  ASSERT_GT(drawn, 1u);
  const Rect placed = label->ScreenRect();
  const size_t targets = InterfaceBuilder::RaycastTargets().size();

  // Switched off before the button moves, so the new rectangle has to come from a frame that makes
  // no quads.
  InterfaceBuilder::SetHeadlessDrawing(false);
  button->Owner().GetComponent<RectTransform>()->SetAnchoredPosition({-50, 80});
  Frame();
  EXPECT_EQ(DrawList::Interface().Size(), 0u);
  EXPECT_EQ(InterfaceBuilder::RaycastTargets().size(), targets);
  // The anchored position goes from (50, -80) to (-50, 80), a step of (-100, 160) units, which is
  // (-50, 80) pixels at half scale.
  EXPECT_EQ(label->ScreenRect().Center() - placed.Center(), Vec2(-100.f, 160.f) * 0.5f)
      << "moved, at 0.5 scale";
  // The tap goes to the new place, so it counts only if the hit targets moved with the rectangles.
  Tap(label->ScreenRect().Center());
  EXPECT_EQ(clicks, 1);

  Engine::SetHeadless(false); // a window: its renderer reads the list
  Frame();
  // Both settings go back before the last check. No frame runs in between, so the list still holds
  // what the windowed frame drew while headless drawing was off.
  Engine::SetHeadless(true);
  InterfaceBuilder::SetHeadlessDrawing(true);
  EXPECT_EQ(DrawList::Interface().Size(), drawn);
}

TEST_F(CanvasTest, AFullyFadedGroupDrawsNothingButStaysLaidOutAndCanStillBeHit) {
  int clicks = 0;
  auto [button, label] = MakeLabelledButton(&clicks);
  auto* group = button->Owner().AddComponent<CanvasGroup>();
  Frame();
  const size_t shown = DrawList::Interface().Size();
  ASSERT_GT(shown, 1u);

  // Zero opacity is the case in which the pass may leave out the quads. The button is moved in the
  // same step to show that layout still runs for the hidden branch.
  group->SetAlpha(0.f);
  button->Owner().GetComponent<RectTransform>()->SetAnchoredPosition({-50, 80});
  Frame();
  EXPECT_EQ(DrawList::Interface().Size(), 0u);
  EXPECT_EQ(label->ScreenRect().Center(),
            button->Owner().GetComponent<RectTransform>()->ScreenRect().Center())
      << "the faded button and its label still move together";
  Tap(label->ScreenRect().Center());
  EXPECT_EQ(clicks, 1) << "a faded group that blocks taps still takes them";

  // The cut-off is zero itself and not some small opacity: 0.01 brings back the full number of
  // quads.
  group->SetAlpha(0.01f);
  Frame();
  EXPECT_EQ(DrawList::Interface().Size(), shown) << "barely visible is drawn";
}

// A small window as the game writes them: a panel with a title and a rounded button.
constexpr const char* RewardWindow = R"({
  "name": "RewardWindow",
  "components": [{"type": "Canvas", "sortingOrder": 10}],
  "children": [{
    "name": "Panel",
    "components": [
      {"type": "RectTransform", "sizeDelta": [900, 700]},
      {"type": "Image", "color": "#FFFFFF", "cornerRadius": 48}
    ],
    "children": [
      {"name": "Title", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "sizeDelta": [0, 140], "anchoredPosition": [0, -40]},
        {"type": "Text", "text": "Great shot!", "fontSize": 72, "bold": true, "color": "#3A3A5C"}]},
      {"name": "Collect", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
         "sizeDelta": [520, 150], "anchoredPosition": [0, 60]},
        {"type": "Image", "color": "#FFB020", "cornerRadius": 75},
        {"type": "Button", "pressedColor": "#D9D9D9"}],
       "children": [{"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "Collect", "fontSize": 60, "bold": true}]}]}
    ]
  }]
})";

TEST_F(CanvasTest, AWindowTemplateBuildsAndItsButtonClicks) {
  enginetest::TempFolder folder;
  folder.Write("Windows/Reward.json", RewardWindow);
  Resources::SetRoot(folder.Path());
  // The name is given without ".json" and is looked up under the root set just above, so the root
  // has to be set first.
  GameObject* window = Loader::Instantiate("Windows/Reward");
  ASSERT_NE(window, nullptr);
  auto* collect = window->GetTransform().Find("Panel/Collect")->Owner().GetComponent<Button>();
  ASSERT_NE(collect, nullptr);
  int clicks = 0;
  // The handler holds a reference to the local counter, which must stay in scope as long as the
  // button can be clicked.
  collect->OnClick().Add([&clicks] { ++clicks; });
  Frame();
  // At 540 x 960 the panel is [45, 305] to [495, 655]; the button [140, 335] to [400, 410].
  const auto panel = window->GetTransform().Find("Panel")->Owner().GetComponent<RectTransform>();
  // The panel's 900 by 700 units become 450 by 350 pixels, centred on (270, 480).
  EXPECT_EQ(panel->ScreenRect(), (Rect{45, 305, 495, 655}));
  const auto title = window->GetTransform().Find("Panel/Title")->Owner().GetComponent<Text>();
  EXPECT_EQ(title->GetColor(), (Color{0x3A / 255.f, 0x3A / 255.f, 0x5C / 255.f, 1}));
  EXPECT_EQ(title->LineCount(), 1);
  // Nine pieces for the panel, six for the pill (its middle row has no height), and the letters.
  EXPECT_EQ(QuadsWithImage(false).size(), 5u + 2u);
  // "Great shot!" counts 10 because the space draws no quad, and "Collect" adds 7, for 32 in
  // total.
  EXPECT_EQ(DrawList::Interface().Size(), 9u + 6u + 10u + 7u);
  Tap({270, 372});
  EXPECT_EQ(clicks, 1);
}

// The main check is that loading succeeds, because an unknown field makes Instantiate return null.
// The checks after it sample values that need converting: numbers into enumerators, arrays into
// vectors, and paths into component pointers.
TEST_F(CanvasTest, EveryDocumentedFieldReadsFromADocument) {
  enginetest::TempFolder folder;
  folder.Write("Every.json", R"({
    "name": "Root",
    "components": [{"type": "Canvas", "sortingOrder": 3, "referenceResolution": [720, 1280],
                    "matchWidthOrHeight": 1}],
    "children": [
      {"name": "Group", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1],
         "sizeDelta": [-10, -20], "anchoredPosition": [5, 6]},
        {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false,
         "ignoreParentGroups": true},
        {"type": "VerticalLayoutGroup", "padding": {"left": 1, "right": 2, "top": 3, "bottom": 4},
         "childAlignment": 4, "fitContent": true, "spacing": 7, "controlChildWidth": true,
         "controlChildHeight": true}]},
      {"name": "Row", "components": [
        {"type": "HorizontalLayoutGroup", "spacing": 2},
        {"type": "Image", "color": "#112233", "raycastTarget": false, "sprite": "",
         "cornerRadius": 12, "keepProportions": true, "fillMethod": 3, "fillOrigin": 2,
         "fillAmount": 0.5, "fillClockwise": false},
        {"type": "Button", "interactable": false, "targetGraphic": ".", "normalColor": "#FFFFFF",
         "pressedColor": "#EEEEEE", "disabledColor": "#88888880"}]},
      {"name": "Grid", "components": [
        {"type": "GridLayoutGroup", "cellSize": [120, 80], "spacing": [4, 6], "constraint": 1,
         "constraintCount": 3},
        {"type": "Text", "text": "x", "font": "DejaVu Sans", "bold": true, "fontSize": 33,
         "alignment": 8, "wrap": true, "lineSpacing": 1.2},
        {"type": "Toggle", "isOn": true, "graphic": "."}]},
      {"name": "List", "components": [
        {"type": "RectTransform"},
        {"type": "ScrollView", "content": "Content", "viewport": ".", "horizontal": true,
         "vertical": false, "inertia": false, "decelerationRate": 0.5},
        {"type": "RawImage", "texture": "", "uvRect": [0, 0, 0.5, 0.5]}],
       "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]}
    ]
  })");
  Resources::SetRoot(folder.Path());
  GameObject* root = Loader::Instantiate("Every");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetComponent<Canvas>()->ReferenceResolution(), Vec2(720, 1280));
  GameObject& row = root->GetTransform().Find("Row")->Owner();
  EXPECT_EQ(row.GetComponent<ui::Image>()->GetFillMethod(), FillMethod::Radial360);
  // The path "." means the object that holds the component, so the button finds the Image beside
  // it.
  EXPECT_EQ(row.GetComponent<Button>()->TargetGraphic(), row.GetComponent<ui::Image>());
  GameObject& grid = root->GetTransform().Find("Grid")->Owner();
  EXPECT_EQ(grid.GetComponent<GridLayoutGroup>()->CellSize(), Vec2(120, 80));
  EXPECT_EQ(grid.GetComponent<Text>()->GetAlignment(), Alignment::LowerRight);
  auto* list = root->GetTransform().Find("List")->Owner().GetComponent<ScrollView>();
  // "Content" is a path below the List object, and it names a child that comes later in the
  // document than the component referring to it.
  EXPECT_EQ(list->Content(),
            root->GetTransform().Find("List/Content")->Owner().GetComponent<RectTransform>());
  EXPECT_TRUE(list->Horizontal());
}

TEST_F(CanvasTest, AMistypedFieldIsALoadErrorNamingFileObjectAndField) {
  enginetest::TempFolder folder;
  folder.Write("Broken.json", R"({"name": "Win", "children": [{"name": "Ok", "components": [
      {"type": "Image", "cornerRadious": 10}]}]})");
  Resources::SetRoot(folder.Path());
  // The capture has to exist before the load, or the error would be logged unseen.
  LogCapture log;
  // One bad field in a child rejects the whole document: the caller gets null and no half-built
  // window.
  EXPECT_EQ(Loader::Instantiate("Broken"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Broken: Win/Ok: Image.cornerRadious: unknown field"), 1);
}

} // namespace
