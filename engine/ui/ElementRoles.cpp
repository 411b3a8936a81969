/*
 * Sorts an object's components into interface roles and records their handles in list order, so
 * that Matches can tell cheaply whether the result still holds. The role pointers are raw, so
 * Matches has to succeed, or Sort has to run, before they are used.
 */
#include "engine/ui/ElementRoles.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

bool ElementRoles::Matches(const GameObject& object) const {
  const auto& list = object.Components();
  // Fails for a negative count before anything else, so the loop below never reads past the
  // arrays.
  if (components < 0 || static_cast<size_t>(components) != list.size())
    return false;
  for (int i = 0; i < components; ++i)
    if (list[i]->Slot() != slots[i] || list[i]->Generation() != generations[i])
      return false;
  return true;
}

void ElementRoles::Sort(const GameObject& object) {
  *this = ElementRoles{};
  const auto& list = object.Components();
  for (size_t i = 0; i < list.size(); ++i) {
    Component* component = list[i].get();
    if (i < MaxComponents) {
      slots[i] = component->Slot();
      generations[i] = component->Generation();
    }
    if (auto* asRect = dynamic_cast<RectTransform*>(component)) {
      rect = rect ? rect : asRect;
    } else if (auto* asGraphic = dynamic_cast<Graphic*>(component)) {
      if (graphicCount < MaxGraphics)
        graphics[graphicCount++] = asGraphic;
    } else if (auto* asLayout = dynamic_cast<LayoutGroup*>(component)) {
      layout = layout ? layout : asLayout;
    } else if (auto* asGroup = dynamic_cast<CanvasGroup*>(component)) {
      group = group ? group : asGroup;
    } else if (auto* asCanvas = dynamic_cast<Canvas*>(component)) {
      canvas = canvas ? canvas : asCanvas;
    }
  }
  // With 9 components only 8 handles fit, so the count becomes -1 and Matches keeps answering
  // false.
  components = list.size() <= MaxComponents ? static_cast<int>(list.size()) : -1;
}

} // namespace eng::ui
