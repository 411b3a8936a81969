/*
 * Puts the interface into a known state for each test, builds elements in code and reads back what
 * was drawn. Input, the event system and the interface draw list are shared by the whole process,
 * so the fixture resets them on both sides of a test. Tests build a canvas and its elements, step
 * a frame directly or through a pointer helper, and then inspect the quads that frame left in the
 * draw list.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

using namespace eng;
using namespace eng::ui;

namespace uitest {

void UiTest::SetUp() {
  EngineTest::SetUp();
  Input::Reset();
  Input::SetScreenSize({540.f, 960.f});
  EventSystem::Reset();
  // Set after the reset, so that the reset cannot replace it.
  EventSystem::SetDragThreshold(0.f);
  DrawList::Interface().Clear();
}

void UiTest::TearDown() {
  EngineTest::TearDown();
  Input::Reset();
  // Many tests switch to a larger screen; putting the size back keeps that from reaching the next
  // test.
  Input::SetScreenSize({540.f, 960.f});
  EventSystem::Reset();
  DrawList::Interface().Clear();
}

void Frame() { Engine::Step(1.0 / 60.0); }

GameObject* MakeCanvas(int sortingOrder, const std::string& name) {
  GameObject* object = Engine::CreateObject(name);
  object->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  return object;
}

// Without a parent the element stays at the root of the scene. When both anchors are the same
// point, sizeDelta is the element's size; when they differ, it is added to the span between them.
RectTransform* MakeRect(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                        Vec2 pivot, Vec2 sizeDelta, Vec2 anchoredPosition) {
  GameObject* object = Engine::CreateObject(name);
  if (parent)
    object->GetTransform().SetParent(&parent->GetTransform(), false);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetPivot(pivot);
  rect->SetSizeDelta(sizeDelta);
  rect->SetAnchoredPosition(anchoredPosition);
  return rect;
}

// Anchors and pivot all sit at one half, so the offset runs from centre to centre. A 600 x 200 box
// with no offset on a 1080 x 1920 canvas covers x 240 to 840 and y 860 to 1060.
RectTransform* MakeBox(GameObject* parent, const std::string& name, Vec2 size, Vec2 offset) {
  return MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, offset);
}

// The click handler keeps the raw counter pointer, so the counter must outlive the button. A null
// counter adds no handler.
Button* MakeButton(GameObject* parent, const std::string& name, Vec2 size, Vec2 offset, int* clicks) {
  RectTransform* rect = MakeBox(parent, name, size, offset);
  rect->Owner().AddComponent<ui::Image>();
  auto* button = rect->Owner().AddComponent<Button>();
  if (clicks)
    button->OnClick().Add([clicks] { ++*clicks; });
  return button;
}

// Down and up both arrive within a single frame, unlike Press followed by Release, which takes
// two.
void Tap(Vec2 at) {
  Input::InjectPointerDown(at);
  Input::InjectPointerUp(at);
  Frame();
}

// The pointer stays down across later frames until Release.
void Press(Vec2 at) {
  Input::InjectPointerDown(at);
  Frame();
}

void MoveTo(Vec2 at) {
  Input::InjectPointerMove(at);
  Frame();
}

void Release(Vec2 at) {
  Input::InjectPointerUp(at);
  Frame();
}

// Taking the extremes of all corners works for rotated quads and for any corner order.
Rect Bounds(const DrawQuad& quad) {
  Rect bounds{quad.corners[0].x, quad.corners[0].y, quad.corners[0].x, quad.corners[0].y};
  for (const Vec2& at : quad.corners) {
    bounds.xMin = std::min(bounds.xMin, at.x);
    bounds.yMin = std::min(bounds.yMin, at.y);
    bounds.xMax = std::max(bounds.xMax, at.x);
    bounds.yMax = std::max(bounds.yMax, at.y);
  }
  return bounds;
}

float Area(const DrawQuad& quad) {
  auto triangle = [](Vec2 a, Vec2 b, Vec2 c) {
    // Half the absolute cross product, so winding does not matter. A 10 x 4 rectangle gives 20 +
    // 20 = 40.
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  };
  return triangle(quad.corners[0], quad.corners[1], quad.corners[2]) +
         triangle(quad.corners[0], quad.corners[2], quad.corners[3]);
}

std::vector<DrawQuad> QuadsWithImage(bool withImage) {
  // Copies in draw order, so a result stays usable after the next frame changes the list.
  std::vector<DrawQuad> found;
  for (const DrawQuad& quad : DrawList::Interface().Quads())
    if ((quad.image != nullptr) == withImage)
      found.push_back(quad);
  return found;
}

} // namespace uitest

// Fontconfig 2.14 loses a few bytes while it parses its configuration files, once per process;
// that is not ours to fix, and without this every sanitizer run of these tests would fail on it.
// The name is LeakSanitizer's own hook, hence reserved.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
