/*
 * Keeps the list of enabled renderers that each camera's queue walks, and offers effects a common
 * way to queue a mesh. OnEnable and OnDisable maintain the list, so overrides have to call them.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Fields.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawItem.h"
#include "engine/render/RenderQueue.h"

#include <algorithm>

namespace eng {

namespace {
std::vector<Renderer*>& Registered() {
  static std::vector<Renderer*> renderers;
  return renderers;
}
} // namespace

const std::vector<Renderer*>& Renderer::All() { return Registered(); }

void Renderer::Reflect(Fields& fields) {
  fields.Field("layer", layer);
  fields.Field("sortingOrder", sortingOrder);
  if (layer < 0 || layer > 31) {
    LoadContext& context = fields.Context();
    context.field = std::string(TypeName()) + ".layer";
    context.Fail("layer must be 0 to 31");
  }
}

void Renderer::OnEnable() {
  auto& renderers = Registered();
  // A second entry would have the renderer gathered and drawn twice.
  if (std::find(renderers.begin(), renderers.end(), this) == renderers.end())
    renderers.push_back(this);
}

void Renderer::OnDisable() { std::erase(Registered(), this); }

void Renderer::QueueEffect(const CameraView& view, RenderQueue& queue, const Mesh& mesh, const Image* image,
                           bool additive) const {
  DrawItem item;
  // Mesh and image are borrowed, so both must outlive the drawing of the queue.
  item.mesh = &mesh;
  item.image = image;
  item.lit = false;
  item.transparent = true;
  item.additive = additive;
  item.doubleSided = true;
  item.sortingOrder = SortingOrder();
  Vec3 center{0.f};
  float radius = 0.f;
  // The whole effect gets one depth, from its centre, and is sorted against other items as a unit.
  WorldBounds(center, radius);
  item.depth = view.Depth(center);
  queue.Add(item);
}

} // namespace eng
