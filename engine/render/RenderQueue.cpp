/*
 * Builds and orders the draw lists for one camera. Gather empties them, lets each renderer that
 * passes the layer and view tests add items through Add, and sorts at the end. The lists hold
 * until the next Gather or Clear.
 */
#include "engine/render/RenderQueue.h"

#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace eng {

void RenderQueue::Gather(const CameraView& view) {
  Clear();
  for (Renderer* renderer : Renderer::All()) {
    if (!renderer->IsActiveAndEnabled() || !view.ShowsLayer(renderer->Layer()))
      continue;
    Vec3 center{0.f};
    float radius = 0.f;
    // No bounds means nothing to draw, which does not count as culled.
    if (!renderer->WorldBounds(center, radius))
      continue;
    if (!view.SphereVisible(center, radius)) {
      ++culled;
      continue;
    }
    renderer->Collect(view, *this);
  }
  Sort();
}

void RenderQueue::Add(const DrawItem& item) { (item.transparent ? transparent : opaque).push_back(item); }

void RenderQueue::Sort() {
  // Stable, so items at equal depth keep the order they were gathered in.
  std::stable_sort(opaque.begin(), opaque.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
  std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.sortingOrder != b.sortingOrder)
      return a.sortingOrder < b.sortingOrder;
    return a.depth > b.depth;
  });
}

void RenderQueue::Clear() {
  opaque.clear();
  transparent.clear();
  culled = 0;
}

} // namespace eng
