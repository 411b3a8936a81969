#pragma once

// Shared pieces of the interface tests: a fresh engine on a 540 x 960 screen, canvases and
// elements built in code, and the pointer driven frame by frame the way a finger would.

#include "tests/engine/EngineTestSupport.h"

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Rect.h"

#include <string>
#include <vector>

namespace eng::ui {
class Button;
class Canvas;
class RectTransform;
} // namespace eng::ui

namespace uitest {

class UiTest : public enginetest::EngineTest {
protected:
  void SetUp() override;
  void TearDown() override;
};

// One frame of 1/60 s.
void Frame();
// A canvas at the top of the scene.
eng::GameObject* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas");
// An element with a RectTransform under a parent.
eng::ui::RectTransform* MakeRect(eng::GameObject* parent, const std::string& name, eng::Vec2 anchorMin,
                                 eng::Vec2 anchorMax, eng::Vec2 pivot, eng::Vec2 sizeDelta,
                                 eng::Vec2 anchoredPosition = {0.f, 0.f});
// A centred element of a size at an offset from the parent's centre.
eng::ui::RectTransform* MakeBox(eng::GameObject* parent, const std::string& name, eng::Vec2 size,
                                eng::Vec2 offset = {0.f, 0.f});
// A centred button (an image and a Button) that counts its clicks into a counter.
eng::ui::Button* MakeButton(eng::GameObject* parent, const std::string& name, eng::Vec2 size,
                            eng::Vec2 offset, int* clicks);

// The pointer, each call followed by one frame.
void Tap(eng::Vec2 at);
void Press(eng::Vec2 at);
void MoveTo(eng::Vec2 at);
void Release(eng::Vec2 at);

// The screen bounds of a quad.
eng::ui::Rect Bounds(const eng::DrawQuad& quad);
// The quad's area, as the renderer's two triangles (0, 1, 2) and (0, 2, 3) cover it.
float Area(const eng::DrawQuad& quad);
// Quads of the interface draw list made with (or without) an image.
std::vector<eng::DrawQuad> QuadsWithImage(bool withImage);

} // namespace uitest
