#include "engine/ui/ImageFill.h"

#include "engine/ui/DrawContext.h"
#include "engine/ui/Patch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::ui {

namespace {

// One quarter of a radial sweep. Points are written as (s, t) in [0, 1]^2: s runs from the centre
// along the quarter's first axis, t along the axis the sweep turns towards; the filled part is
// t <= slope * s, the sweep's angle measured in the rectangle's own proportions so that each
// quarter of the amount fills one quarter of the image exactly.
struct Quarter {
  Vec2 center;
  Vec2 along;  // local vector of s = 1
  Vec2 toward; // local vector of t = 1
  float slope; // tan of the swept angle inside this quarter

  Vec2 ToLocal(float s, float t) const { return center + along * s + toward * t; }
  Vec2 ToQuarter(Vec2 p) const {
    const Vec2 d = p - center;
    return {glm::dot(d, along) / glm::dot(along, along), glm::dot(d, toward) / glm::dot(toward, toward)};
  }
};

Rect Bounds(Vec2 a, Vec2 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A right triangle given in quarter coordinates: legs from the corner along s and along t.
void AddQuarterTriangle(DrawContext& context, const Patch& patch, const Quarter& quarter, Vec2 corner,
                        Vec2 endS, Vec2 endT, Color color) {
  const Vec2 c = quarter.ToLocal(corner.x, corner.y);
  const Vec2 a = quarter.ToLocal(endS.x, endS.y);
  const Vec2 b = quarter.ToLocal(endT.x, endT.y);
  // The quarter's axes are the element's axes in some order; find which leg runs along x.
  if (std::abs(a.y - c.y) <= std::abs(b.y - c.y))
    context.AddTriangle(patch, c, a, b, color);
  else
    context.AddTriangle(patch, c, b, a, color);
}

// The part of a patch inside one quarter that the sweep covers.
void AddQuarterPiece(DrawContext& context, const Patch& patch, const Quarter& quarter, float fraction,
                     Color color) {
  const Rect quarterRect = Bounds(quarter.center, quarter.ToLocal(1.f, 1.f));
  const Rect piece = patch.local.Intersect(quarterRect);
  if (piece.Empty())
    return;
  if (fraction >= 1.f) {
    context.AddPiece(patch, piece, color);
    return;
  }
  const Vec2 p0 = quarter.ToQuarter(piece.Min());
  const Vec2 p1 = quarter.ToQuarter(piece.Max());
  const float s0 = std::min(p0.x, p1.x), s1 = std::max(p0.x, p1.x);
  const float t0 = std::min(p0.y, p1.y), t1 = std::max(p0.y, p1.y);
  const float m = quarter.slope;
  auto addRect = [&](float sa, float ta, float sb, float tb) {
    if (sb > sa && tb > ta)
      context.AddPiece(patch, Bounds(quarter.ToLocal(sa, ta), quarter.ToLocal(sb, tb)), color);
  };
  // Columns of the piece: empty where the sweep's edge is below t0, cut by the edge between, full
  // where the edge is above t1.
  const float enter = t0 / m; // where the edge crosses t0
  const float leave = t1 / m; // where the edge crosses t1
  const float cutStart = std::max(s0, enter);
  const float cutEnd = std::min(s1, leave);
  if (cutStart < cutEnd) {
    const float base = m * cutStart; // the edge's height at the start of the cut columns
    addRect(cutStart, t0, cutEnd, base);
    const float top = m * cutEnd;
    if (top > base)
      AddQuarterTriangle(context, patch, quarter, {cutEnd, base}, {cutStart, base}, {cutEnd, top}, color);
  }
  addRect(std::max(s0, leave), t0, s1, t1);
}

void AddRadial(DrawContext& context, std::span<const Patch> patches, const Rect& bounds,
               const ImageFill::Settings& fill, Color color) {
  // Origins in data order: bottom, right, top, left.
  static const Vec2 directions[4] = {{0.f, -1.f}, {1.f, 0.f}, {0.f, 1.f}, {-1.f, 0.f}};
  const Vec2 half = bounds.Size() * 0.5f;
  Vec2 along = directions[std::clamp(fill.origin, 0, 3)];
  for (int k = 0; k < 4; ++k) {
    // With y up, turning clockwise maps (x, y) to (y, -x).
    const Vec2 toward = fill.clockwise ? Vec2(along.y, -along.x) : Vec2(-along.y, along.x);
    const float fraction = std::clamp(fill.amount * 4.f - static_cast<float>(k), 0.f, 1.f);
    if (fraction > 0.f) {
      const Quarter quarter{bounds.Center(), along * half, toward * half,
                            std::tan(fraction * static_cast<float>(std::numbers::pi) * 0.5f)};
      for (const Patch& patch : patches)
        AddQuarterPiece(context, patch, quarter, fraction, color);
    }
    along = toward;
  }
}

} // namespace

void ImageFill::Add(DrawContext& context, std::span<const Patch> patches, const Rect& bounds,
                    const Settings& fill, Color color) {
  const float amount = std::clamp(fill.amount, 0.f, 1.f);
  if (fill.method == FillMethod::None || amount >= 1.f) {
    for (const Patch& patch : patches)
      context.AddPiece(patch, patch.local, color);
    return;
  }
  if (amount <= 0.f || bounds.Empty())
    return;
  Rect window = bounds;
  switch (fill.method) {
  case FillMethod::Horizontal:
    if (fill.origin == 1)
      window.xMin = bounds.xMax - bounds.Width() * amount;
    else
      window.xMax = bounds.xMin + bounds.Width() * amount;
    break;
  case FillMethod::Vertical:
    if (fill.origin == 1)
      window.yMin = bounds.yMax - bounds.Height() * amount;
    else
      window.yMax = bounds.yMin + bounds.Height() * amount;
    break;
  case FillMethod::Radial360: {
    ImageFill::Settings clamped = fill;
    clamped.amount = amount;
    AddRadial(context, patches, bounds, clamped, color);
    return;
  }
  case FillMethod::None:
    break;
  }
  for (const Patch& patch : patches)
    context.AddPiece(patch, patch.local.Intersect(window), color);
}

} // namespace eng::ui
