/*
 * Decides whether a control may be used by climbing from its object towards the root, where an
 * enabled group that is not interactable refuses it unless a group lower down ended the climb.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace eng::ui {

ENG_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Reflect(Fields& fields) {
  fields.Field("alpha", alpha);
  fields.Field("interactable", interactable);
  fields.Field("blocksRaycasts", blocksRaycasts);
  fields.Field("ignoreParentGroups", ignoreParentGroups);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const Transform* walk = &object.GetTransform(); walk; walk = walk->Parent()) {
    bool stop = false;
    for (const auto& component : walk->Owner().Components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
      if (!group || !group->Enabled())
        continue;
      if (!group->interactable)
        return false;
      // Only noted here, so other groups on this object still get their say.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop)
      return true;
  }
  return true;
}

} // namespace eng::ui
