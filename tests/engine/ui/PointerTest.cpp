// The pointer on the interface: taps reach the topmost control only, pass through groups that
// do not block them, skip what is inactive or unusable, and a press that ends elsewhere is no click.
// Also the pressed look, toggles, game components taking taps, and canvases on top of canvases.

#include "tests/engine/ui/UiTestSupport.h"

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gmock/gmock.h>

using namespace eng;
using namespace eng::ui;
using namespace uitest;
using ::testing::ElementsAre;

namespace {

// A game component that writes down what the pointer did to it.
class TapJournal : public Component, public PointerHandler {
  ENG_TYPE(TapJournal)
public:
  std::vector<std::string> events;
  void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
  void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
  void OnPointerClick(const PointerEvent&) override { events.push_back("click"); }
};

// At 540 x 960 (half scale): A is 400 x 400 around the centre, pixels [170, 380] to [370, 580];
// B is 200 x 200 over A's top-right part, pixels [270, 480] to [370, 580].
class PointerTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    a = MakeButton(canvas, "A", {400, 400}, {0, 0}, &clicksA);
    b = MakeButton(canvas, "B", {200, 200}, {100, 100}, &clicksB);
    Frame(); // taps hit what the last frame drew
  }
  const Vec2 overlap{320, 530};
  const Vec2 onlyA{200, 400};
  const Vec2 outside{20, 20};
  GameObject* canvas = nullptr;
  Button* a = nullptr;
  Button* b = nullptr;
  int clicksA = 0, clicksB = 0;
};

TEST_F(PointerTest, ATapClicksTheTopmostButtonOnly) {
  Tap(overlap);
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(clicksA, 0) << "the button underneath is covered";
  Tap(onlyA);
  EXPECT_EQ(clicksA, 1);
  Tap(outside);
  EXPECT_EQ(clicksA + clicksB, 2);
  EXPECT_EQ(EventSystem::Raycast(overlap), &b->Owner());
  EXPECT_EQ(EventSystem::Raycast(outside), nullptr);
}

TEST_F(PointerTest, AGroupThatDoesNotBlockRaycastsLetsTapsThrough) {
  auto* group = b->Owner().AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  Frame();
  Tap(overlap);
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);

  // Not interactable still blocks: the tap is swallowed, nobody clicks.
  group->SetBlocksRaycasts(true);
  group->SetInteractable(false);
  Frame();
  Tap(overlap);
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);
  EXPECT_FALSE(b->IsInteractable());
}

TEST_F(PointerTest, InactiveOrUnusableButtonsGetNoClicks) {
  struct Case {
    const char* name;
    std::function<void(Button&)> off;
    std::function<void(Button&)> on;
    bool blocks; // the switched-off B still swallows the tap
  };
  const Case cases[] = {
      {"object inactive", [](Button& x) { x.Owner().SetActive(false); },
       [](Button& x) { x.Owner().SetActive(true); }, false},
      {"graphic disabled", [](Button& x) { x.Owner().GetComponent<ui::Image>()->SetEnabled(false); },
       [](Button& x) { x.Owner().GetComponent<ui::Image>()->SetEnabled(true); }, false},
      {"button disabled", [](Button& x) { x.SetEnabled(false); }, [](Button& x) { x.SetEnabled(true); },
       true},
      {"not interactable", [](Button& x) { x.SetInteractable(false); },
       [](Button& x) { x.SetInteractable(true); }, true},
  };
  for (const Case& c : cases) {
    clicksA = clicksB = 0;
    // Switched off after the frame was drawn: the tap must not use the stale picture.
    c.off(*b);
    Tap(overlap);
    EXPECT_EQ(clicksB, 0) << c.name;
    EXPECT_EQ(clicksA, c.blocks ? 0 : 1) << c.name;
    c.on(*b);
    Frame();
  }
}

TEST_F(PointerTest, DownOnOneButtonAndUpOnAnotherIsNoClick) {
  Press(onlyA);
  MoveTo(overlap);
  Release(overlap);
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 0);

  // Sliding off and back on before letting go still clicks.
  Press(onlyA);
  MoveTo(outside);
  MoveTo(onlyA);
  Release(onlyA);
  EXPECT_EQ(clicksA, 1);
}

TEST_F(PointerTest, ATapShorterThanAFrameStillClicks) {
  Input::InjectPointerDown(onlyA);
  Input::InjectPointerUp(onlyA);
  Frame();
  EXPECT_EQ(clicksA, 1);
}

TEST_F(PointerTest, EventsOfOneFrameHitWhereEachOneHappened) {
  // Each row is one frame's events; the pointer ends the frame somewhere else than it went down.
  struct Case {
    const char* name;
    std::vector<std::pair<char, Vec2>> events; // d(own), m(ove), u(p)
    int clicksA, clicksB;
  };
  const Vec2 nearB{360, 560}; // on B, within the drag threshold of nothing else
  const Case cases[] = {
      {"down on B, moved off to A, still held", {{'d', overlap}, {'m', onlyA}}, 0, 0},
      {"down and up on A, then the mouse moves onto B", {{'d', onlyA}, {'u', onlyA}, {'m', overlap}}, 1, 0},
      {"down on A, up on B", {{'d', onlyA}, {'u', overlap}}, 0, 0},
      {"down and up on B, moved a little", {{'d', overlap}, {'m', nearB}, {'u', nearB}}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicksA = clicksB = 0;
    auto* journal = b->Owner().AddComponent<TapJournal>();
    for (const auto& [kind, at] : c.events) {
      if (kind == 'd')
        Input::InjectPointerDown(at);
      else if (kind == 'm')
        Input::InjectPointerMove(at);
      else
        Input::InjectPointerUp(at);
    }
    Frame();
    EXPECT_EQ(clicksA, c.clicksA);
    EXPECT_EQ(clicksB, c.clicksB);
    if (c.events.front().second == overlap) {
      ASSERT_FALSE(journal->events.empty()) << "B heard nothing";
      EXPECT_EQ(journal->events.front(), "down") << "the press went down on B where it landed";
    }
    Release(outside);
    journal->SetEnabled(false);
  }
}

TEST_F(PointerTest, ACancelledPressLetsGoWithoutAClick) {
  auto* journal = b->Owner().AddComponent<TapJournal>();
  Press(overlap);
  EXPECT_EQ(EventSystem::PressedObject(), &b->Owner());
  Input::InjectPointerCancel();
  Frame();
  EXPECT_THAT(journal->events, ElementsAre("down", "up"));
  EXPECT_EQ(clicksB, 0);
  EXPECT_EQ(EventSystem::PressedObject(), nullptr);
  // The next up over B belongs to no press.
  Input::InjectPointerUp(overlap);
  Frame();
  EXPECT_EQ(clicksB, 0);
  // A press and a cancel in one frame: down, then up, still no click.
  journal->events.clear();
  Input::InjectPointerDown(overlap);
  Input::InjectPointerCancel();
  Frame();
  EXPECT_THAT(journal->events, ElementsAre("down", "up"));
  EXPECT_EQ(clicksB, 0);
}

TEST_F(PointerTest, PressedButtonsShowThePressedTintWhileHeldOverThem) {
  auto* image = a->Owner().GetComponent<ui::Image>();
  image->SetColor({1.f, 0.5f, 0.f, 1.f});
  auto colorOfA = [] { return DrawList::Interface().Quads().at(0).color; };
  Press(onlyA);
  EXPECT_TRUE(a->Pressed());
  const float pressed = 200.f / 255.f;
  EXPECT_NEAR(colorOfA().r, pressed, 1e-5f);
  EXPECT_NEAR(colorOfA().g, 0.5f * pressed, 1e-5f);
  MoveTo(outside);
  EXPECT_FALSE(a->Pressed()) << "a finger that slid off shows the normal look";
  EXPECT_NEAR(colorOfA().r, 1.f, 1e-5f);
  Release(outside);
  a->SetInteractable(false);
  Frame();
  EXPECT_NEAR(colorOfA().a, 128.f / 255.f, 1e-5f) << "unusable buttons look it";
  EXPECT_EQ(EventSystem::PressedObject(), nullptr);
}

TEST_F(PointerTest, ClicksOnALabelReachTheButtonAroundIt) {
  auto* label = MakeBox(&b->Owner(), "Label", {200, 200})->Owner().AddComponent<Text>();
  label->SetText("Go");
  Frame();
  EXPECT_EQ(EventSystem::Raycast(overlap), &label->Owner());
  Tap(overlap);
  EXPECT_EQ(clicksB, 1);
}

TEST_F(PointerTest, GameComponentsTakeTapsThroughTheHandlerInterface) {
  auto* journal = b->Owner().AddComponent<TapJournal>();
  Tap(overlap);
  EXPECT_THAT(journal->events, ElementsAre("down", "up", "click"));
  EXPECT_EQ(clicksB, 1) << "every handler on the object hears it";
  journal->events.clear();
  Press(overlap);
  Release(onlyA);
  EXPECT_THAT(journal->events, ElementsAre("down", "up"));
}

TEST_F(PointerTest, TogglesFlipAndTellTheirListeners) {
  RectTransform* box = MakeBox(canvas, "Sound", {100, 100}, {-400, -700}); // pixels [45, 105] to [95, 155]
  box->Owner().AddComponent<ui::Image>();
  auto* check = MakeBox(&box->Owner(), "Check", {60, 60})->Owner().AddComponent<ui::Image>();
  auto* toggle = box->Owner().AddComponent<Toggle>();
  std::vector<bool> heard;
  toggle->OnValueChanged().Add([&](bool on) { heard.push_back(on); });
  toggle->SetGraphic(check);
  EXPECT_FALSE(check->Enabled()) << "off at first";
  toggle->SetIsOn(true, false);
  Frame();
  EXPECT_TRUE(check->Enabled());
  Tap({70, 130});
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(check->Enabled()) << "the check mark goes with the state";
  Tap({70, 130});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_THAT(heard, ElementsAre(false, true));
}

TEST_F(PointerTest, AHigherCanvasTakesTapsBeforeALowerOneCreatedLater) {
  GameObject* popup = MakeCanvas(10, "Popup");
  int popupClicks = 0;
  MakeButton(popup, "Ok", {400, 400}, {0, 0}, &popupClicks);
  GameObject* below = MakeCanvas(-5, "Below");
  int belowClicks = 0;
  MakeButton(below, "Hidden", {1000, 1000}, {0, 0}, &belowClicks);
  Frame();
  Tap(onlyA);
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(belowClicks, 0);
  Tap({60, 600});
  EXPECT_EQ(belowClicks, 1) << "where nothing above covers it the low canvas still works";
}

} // namespace
