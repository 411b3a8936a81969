#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ColorTarget.h"

#include <vector>

namespace eng {

struct CameraView;
class Image;
class Mesh;
class RenderQueue;

// Something in the world the cameras draw: a mesh, a sprite, particles, a trail. Each one sits on
// a layer cameras choose by their culling mask, and hands the camera what to draw when asked.
// Subclasses that override OnEnable or OnDisable must call these.
class Renderer : public Component, public ColorTarget {
public:
  // The layer, 0..31, a camera shows when its culling mask has that bit.
  int Layer() const { return layer; }
  void SetLayer(int value) { layer = value; }
  // Among see-through things: a higher order draws later (over), whatever the distance.
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int value) { sortingOrder = value; }

  // A sphere in world space around everything it would draw now; false when it draws nothing.
  virtual bool WorldBounds(Vec3& center, float& radius) const = 0;
  // Adds what it draws for a camera.
  virtual void Collect(const CameraView& view, RenderQueue& queue) = 0;

  // Every enabled renderer on an active object, in the order they were enabled.
  static const std::vector<Renderer*>& All();

  // Data: "layer", "sortingOrder".
  void Reflect(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

protected:
  // Queues a mesh built in world space as an unlit, see-through, two-sided effect (particles,
  // trails), sorted among the see-through things by the distance of this renderer's bounds.
  void QueueEffect(const CameraView& view, RenderQueue& queue, const Mesh& mesh, const Image* image,
                   bool additive) const;

private:
  int layer = 0;
  int sortingOrder = 0;
};

} // namespace eng
