#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <string_view>

// How the built-in player finds and judges the controls it taps.
namespace autoplay {

// The centre of a control on the screen, in pixels.
inline eng::Vec2 RectCentre(eng::GameObject& object) {
  auto* rect = object.GetComponent<eng::ui::RectTransform>();
  return rect ? rect->ScreenRect().Center() : eng::Vec2(0.f);
}

// Whether the groups on an object and above it have faded in all the way: a control still fading
// in is left alone, as a player waits for a card to settle.
inline bool FadedIn(eng::GameObject& object) {
  for (eng::Transform* at = &object.GetTransform(); at; at = at->Parent()) {
    const auto* group = at->Owner().GetComponent<eng::ui::CanvasGroup>();
    if (!group)
      continue;
    if (group->Alpha() < 1.f)
      return false;
    if (group->IgnoreParentGroups())
      break;
  }
  return true;
}

// The usable button of an object, or null: it must be active, shown in full, and its groups must
// let it be used.
inline eng::ui::Button* Usable(eng::GameObject* object) {
  eng::ui::Button* button = object ? object->GetComponent<eng::ui::Button>() : nullptr;
  return button && button->IsInteractable() && FadedIn(*object) ? button : nullptr;
}

// The first active object of that name under a root (the root included), depth first.
inline eng::GameObject* FindUnder(eng::GameObject& root, std::string_view name) {
  if (!root.ActiveInHierarchy())
    return nullptr;
  if (root.Name() == name)
    return &root;
  for (eng::Transform* child : root.GetTransform().Children())
    if (eng::GameObject* found = FindUnder(child->Owner(), name))
      return found;
  return nullptr;
}

} // namespace autoplay
