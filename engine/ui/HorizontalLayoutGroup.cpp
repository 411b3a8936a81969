/*
 * Registers HorizontalLayoutGroup as a component; its layout comes from LinearLayoutGroup.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/Registry.h"

namespace eng::ui {

ENG_REGISTER_COMPONENT(HorizontalLayoutGroup);

} // namespace eng::ui
