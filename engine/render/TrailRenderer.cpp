/*
 * Leaves a fading ribbon behind a moving object. LateUpdate drops points that are too old and adds
 * one when the object has moved far enough, so the points run from oldest to newest. Collect
 * copies them, adds the object's present place while emitting, and builds a strip turned to the
 * camera, with width and colour taken from each point's age. Stored times and ages both come from
 * Now, so they are measured on the same clock.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Textures.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(TrailRenderer);

void TrailRenderer::Reflect(Fields& fields) {
  Renderer::Reflect(fields);
  fields.Field("time", lifetime);
  fields.Field("startWidth", startWidth);
  fields.Field("endWidth", endWidth);
  fields.Field("startColor", startColor);
  fields.Field("endColor", endColor);
  fields.Field("minVertexDistance", minVertexDistance);
  fields.Field("emitting", emitting);
  fields.Field("unscaledTime", unscaledTime);
  ResourcePath texture;
  fields.Field("texture", texture);
  fields.Field("additive", additive);
  LoadContext& context = fields.Context();
  // Collect divides by the lifetime to get a point's age, so 0 must not get through.
  if (lifetime <= 0.f) {
    context.field = "TrailRenderer.time";
    context.Fail("time must be above 0 seconds");
  }
  image = Textures::LoadField(fields, StaticTypeName, texture);
}

double TrailRenderer::Now() const { return unscaledTime ? Time::RealNow() : Time::Now(); }

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  // Shown again somewhere else: the old streak would connect the two places.
  points.clear();
}

void TrailRenderer::LateUpdate() {
  const double now = Now();
  // Runs before the emitting check, so a trail that stops emitting still fades out.
  std::erase_if(points, [&](const TrailPoint& point) { return now - point.time >= lifetime; });
  if (!emitting)
    return;
  const Vec3 here = GetTransform().Position();
  // An object at rest adds nothing until its last point expires; the empty list then takes a new
  // one at the same place.
  if (points.empty() || glm::distance(points.back().position, here) >= minVertexDistance)
    points.push_back({here, now});
}

// Age is a fraction of the lifetime: 0 at a new point, 1 when it is due to go. Widths 1 to 0 at
// age 0.25 give 0.75, before the multiplier.
float TrailRenderer::WidthAt(float age) const {
  return (startWidth + (endWidth - startWidth) * std::clamp(age, 0.f, 1.f)) * widthMultiplier;
}

Color TrailRenderer::ColorAt(float age) const {
  const float u = std::clamp(age, 0.f, 1.f);
  auto mix = [u](float a, float b) { return a + (b - a) * u; };
  return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g), mix(startColor.b, endColor.b),
          mix(startColor.a, endColor.a)};
}

bool TrailRenderer::WorldBounds(Vec3& center, float& radius) const {
  if (points.empty())
    return false;
  Vec3 low = points.front().position, high = low;
  for (const TrailPoint& point : points) {
    low = glm::min(low, point.position);
    high = glm::max(high, point.position);
  }
  // The object may have moved on since the last point, and Collect can draw the ribbon up to it.
  const Vec3 head = GetTransform().Position();
  low = glm::min(low, head);
  high = glm::max(high, head);
  center = (low + high) * 0.5f;
  // Half the box's diagonal, plus the larger width as a margin, since the ribbon's edges lie
  // beside the points.
  radius = glm::length(high - low) * 0.5f + std::max(startWidth, endWidth) * std::abs(widthMultiplier);
  return true;
}

void TrailRenderer::Collect(const CameraView& view, RenderQueue& queue) {
  // The ribbon runs from the oldest point to the object itself, which may have moved less than
  // minVertexDistance since the newest point.
  std::vector<TrailPoint> line = points;
  const Vec3 head = GetTransform().Position();
  // The distance check avoids a last segment of almost no length, which would have no usable
  // direction.
  if (emitting && (line.empty() || glm::distance(line.back().position, head) > 1e-5f))
    line.push_back({head, Now()});
  ribbon.positions.clear();
  ribbon.normals.clear();
  ribbon.uvs.clear();
  ribbon.colors.clear();
  ribbon.indices.clear();
  if (line.size() < 2)
    return;
  const double now = Now();
  for (size_t i = 0; i < line.size(); ++i) {
    // The direction at a point runs between its two neighbours, which smooths corners; at either
    // end the point stands in for the missing neighbour.
    const Vec3 before = line[i > 0 ? i - 1 : i].position;
    const Vec3 after = line[i + 1 < line.size() ? i + 1 : i].position;
    Vec3 along = after - before;
    const Vec3 toEye = view.position - line[i].position;
    Vec3 side = glm::cross(along, toEye);
    // The cross product vanishes when the trail runs straight towards or away from the eye, and
    // normalizing it would give NaN. The camera's sideways axis is used instead.
    if (glm::length(side) < 1e-6f)
      side = glm::cross(view.up, view.forward);
    side = glm::normalize(side);
    const float age = static_cast<float>((now - line[i].time) / lifetime);
    const float half = WidthAt(age) * 0.5f;
    const Color color = ColorAt(age);
    const float u = static_cast<float>(i) / static_cast<float>(line.size() - 1);
    for (int edge = 0; edge < 2; ++edge) {
      ribbon.positions.push_back(line[i].position + side * (edge == 0 ? -half : half));
      ribbon.normals.push_back(glm::length(toEye) > 0.f ? glm::normalize(toEye) : -view.forward);
      // The texture's horizontal coordinate is 1 at the oldest point and 0 at the newest, spread
      // by point count and not by distance.
      ribbon.uvs.push_back({1.f - u, static_cast<float>(edge)});
      ribbon.colors.push_back(color);
    }
    if (i > 0) {
      // Each point owns two vertices, so the previous one starts at 2 * (i - 1). For i = 1 the
      // triangles are 0, 2, 3 and 0, 3, 1.
      const uint32_t a = static_cast<uint32_t>(2 * (i - 1));
      ribbon.indices.insert(ribbon.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
  }
  ribbon.Touch();
  QueueEffect(view, queue, ribbon, image.get(), additive);
}

} // namespace eng
