#include "game/ui/TrailRenderHierarchySize.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"

ENG_REGISTER_COMPONENT(TrailRenderHierarchySize);

void TrailRenderHierarchySize::Reflect(eng::Fields& fields) { fields.Field("_render", _render); }

// Once, on the first frame: by then the spawner has placed and scaled the object. The mean of x
// and y because a trail has one width however the object is stretched.
void TrailRenderHierarchySize::Start() {
  eng::TrailRenderer* trail = _render ? _render.Get() : Owner().GetComponent<eng::TrailRenderer>();
  if (!trail)
    return;
  const eng::Vec3 scale = GetTransform().LossyScale();
  trail->SetWidthMultiplier((scale.x + scale.y) * 0.5f);
}
