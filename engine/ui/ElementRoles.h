#pragma once

#include <cstdint>

namespace eng {
class GameObject;
}

namespace eng::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class RectTransform;

// The interface components of one object sorted by role, as the interface pass found them. Sorting
// by type is the largest part of the pass's cost, and an object's components rarely change, so
// the pass keeps this on the object's RectTransform and only checks each frame that the object
// still has exactly the components (by handle) it was sorted from.
struct ElementRoles {
  static constexpr int MaxComponents = 8; // objects with more are sorted afresh every frame
  static constexpr int MaxGraphics = 4;   // further graphics on one object are not drawn

  RectTransform* rect = nullptr;
  Graphic* graphics[MaxGraphics] = {};
  int graphicCount = 0;
  LayoutGroup* layout = nullptr;
  CanvasGroup* group = nullptr;
  Canvas* canvas = nullptr;

  // Whether these roles were sorted from the object's components as they are now.
  bool Matches(const GameObject& object) const;
  // Sorts the object's components into roles (the first of each role counts).
  void Sort(const GameObject& object);

private:
  int components = -1; // how many components were sorted; -1 before the first sort
  uint32_t slots[MaxComponents] = {};
  uint32_t generations[MaxComponents] = {};
};

} // namespace eng::ui
