/*
 * Hands the fields every graphic shares to Fields, without the tint.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Fields.h"

namespace eng::ui {

void Graphic::Reflect(Fields& fields) {
  fields.Field("color", color);
  fields.Field("raycastTarget", raycastTarget);
}

} // namespace eng::ui
