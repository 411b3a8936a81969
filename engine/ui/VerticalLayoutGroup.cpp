/*
 * Registers the vertical layout group with the engine's component registry.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/Registry.h"

namespace eng::ui {

ENG_REGISTER_COMPONENT(VerticalLayoutGroup);

} // namespace eng::ui
