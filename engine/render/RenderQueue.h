#pragma once

#include "engine/render/DrawItem.h"

#include <vector>

namespace eng {

struct CameraView;

// Everything one camera draws this frame, in drawing order: opaque items first (near to far, so
// hidden pixels are rejected early), then see-through items by sorting order and far to near, so
// each blends over what is behind it. The interface is drawn after all of it.
class RenderQueue {
public:
  // Collects what the camera sees from every enabled renderer: on one of its layers and, with
  // frustum culling, at least partly inside its view. Sorted.
  void Gather(const CameraView& view);

  void Add(const DrawItem& item);
  void Sort();
  void Clear();

  const std::vector<DrawItem>& Opaque() const { return opaque; }
  const std::vector<DrawItem>& Transparent() const { return transparent; }
  // How many renderers the last Gather skipped as out of view (for tests and statistics).
  int Culled() const { return culled; }

private:
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
  int culled = 0;
};

} // namespace eng
