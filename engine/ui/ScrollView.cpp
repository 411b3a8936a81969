/*
 * Moves a content rectangle behind a viewport by drags and glides, and holds it within its limits.
 * Drag events shift the content's anchoredPosition at once and add up in dragMoved; LateUpdate
 * turns that sum into a velocity and, after release, spends it as a glide. Clamp corrects the
 * position against the viewport, stops the glide at an edge and stores the normalized position. It
 * works from the placements RectTransform::Compute left and changes only anchoredPosition, so the
 * content must be computed again for a correction to show.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

ENG_REGISTER_COMPONENT(ScrollView);

namespace {

std::vector<Ref<ScrollView>>& Registered() {
  static std::vector<Ref<ScrollView>> views;
  return views;
}

// Below this speed (content units per second) a glide has visibly ended.
constexpr float RestSpeed = 1.f;

} // namespace

void ScrollView::Reflect(Fields& fields) {
  fields.Field("content", content);
  fields.Field("viewport", viewport);
  fields.Field("horizontal", horizontal);
  fields.Field("vertical", vertical);
  fields.Field("inertia", inertia);
  fields.Field("decelerationRate", decelerationRate);
}

void ScrollView::OnEnable() { Registered().emplace_back(this); }

void ScrollView::OnDisable() {
  std::erase_if(Registered(), [this](const Ref<ScrollView>& view) { return !view || view.Get() == this; });
  // Otherwise a view disabled in mid-drag could come back still dragging, and LateUpdate would
  // hold back its glide.
  dragging = false;
  velocity = Vec2(0.f);
}

std::vector<ScrollView*> ScrollView::Active() {
  std::vector<ScrollView*> active;
  for (const Ref<ScrollView>& ref : Registered())
    if (ScrollView* view = ref.Get(); view && view->IsActiveAndEnabled())
      active.push_back(view);
  return active;
}

RectTransform* ScrollView::Content() const { return content.Get(); }
void ScrollView::SetContent(RectTransform* rect) { content = rect; }

RectTransform* ScrollView::Viewport() const {
  if (RectTransform* own = viewport.Get())
    return own;
  return Owner().GetComponent<RectTransform>();
}
void ScrollView::SetViewport(RectTransform* rect) { viewport = rect; }

Vec2 ScrollView::NormalizedPosition() const { return normalized; }

void ScrollView::SetNormalizedPosition(Vec2 position) {
  // The request waits for the next Clamp, which knows how far the content can travel; a second
  // call before then replaces it.
  positionRequested = true;
  requestedPosition = glm::clamp(position, Vec2(0.f), Vec2(1.f));
  velocity = Vec2(0.f);
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  dragging = true;
  velocity = Vec2(0.f);
  dragMoved = Vec2(0.f);
}

void ScrollView::OnDrag(const PointerEvent& event) {
  RectTransform* moving = content.Get();
  if (!moving)
    return;
  // A movement has no origin, so it is mapped as a vector, without the translation. At 2 pixels
  // per unit, 30 pixels move the content by 15.
  Vec2 delta = moving->ParentToScreen().Inverse().ApplyVector(event.delta);
  if (!horizontal)
    delta.x = 0.f;
  if (!vertical)
    delta.y = 0.f;
  moving->SetAnchoredPosition(moving->AnchoredPosition() + delta);
  dragMoved += delta;
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging = false; }

void ScrollView::LateUpdate() {
  const float dt = Time::RealDelta();
  RectTransform* moving = content.Get();
  // With dt 0.02 the velocity closes a fifth of its gap to the frame's drag speed; from 0.1 s up
  // it takes that speed whole.
  if (dragging) {
    // The release speed is a smoothed drag speed, so one jerky frame does not fling the list.
    if (dt > 0.f)
      velocity += (dragMoved / dt - velocity) * std::min(1.f, dt * 10.f);
    // Each frame measures its own movement, so a finger held still lets the velocity die down
    // before release.
    dragMoved = Vec2(0.f);
    return;
  }
  if (!inertia || !moving || dt <= 0.f) {
    velocity = Vec2(0.f);
    return;
  }
  if (velocity == Vec2(0.f))
    return;
  moving->SetAnchoredPosition(moving->AnchoredPosition() + velocity * dt);
  // The rate is the share of speed left after one second, whatever the frame rate: 0.25 halves the
  // speed in half a second.
  velocity *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
  if (glm::length(velocity) < RestSpeed)
    velocity = Vec2(0.f);
}

void ScrollView::Clamp(RectTransform& moving, const Rect& parentRect) {
  RectTransform* view = Viewport();
  if (!view || view == &moving)
    return;
  // Both rectangles in the content parent's units.
  const Affine toParent = moving.ParentToScreen().Inverse();
  const Rect screen = view->ScreenRect();
  const Vec2 a = toParent.Apply(screen.Min()), b = toParent.Apply(screen.Max());
  // Sorted again because a mapping with a negative scale swaps the corners.
  const Rect window{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  const Vec3 scale = moving.GetTransform().LocalScale();
  const Vec2 at = moving.PivotInParent(parentRect);
  const Rect& own = moving.LocalRect();
  const Rect bounds{at.x + own.xMin * scale.x, at.y + own.yMin * scale.y, at.x + own.xMax * scale.x,
                    at.y + own.yMax * scale.y};

  const bool axes[2] = {horizontal, vertical};
  Vec2 shift{0.f};
  for (int axis = 0; axis < 2; ++axis) {
    const float low = bounds.Min()[axis], high = bounds.Max()[axis];
    const float windowLow = window.Min()[axis], windowHigh = window.Max()[axis];
    const float slack = (high - low) - (windowHigh - windowLow); // how far the content can travel
    // A locked axis is never shifted and reports its resting value: top or left.
    if (!axes[axis]) {
      normalized[axis] = axis == 1 ? 1.f : 0.f;
      continue;
    }
    if (slack <= 0.f) {
      // Shorter than the window: it rests at the top (or the left), as a short list does.
      shift[axis] = axis == 1 ? windowHigh - high : windowLow - low;
    } else if (positionRequested) {
      // Content 500 high in a window from 0 to 200 has slack 300: a request of 1 puts its low edge
      // at -300, so the tops meet, and 0 puts it at 0, so the bottoms meet.
      shift[axis] = (windowLow - requestedPosition[axis] * slack) - low;
    } else if (low > windowLow) {
      shift[axis] = windowLow - low;
    } else if (high < windowHigh) {
      shift[axis] = windowHigh - high;
    }
    // Meeting an edge ends the glide on that axis alone; a requested jump is not an edge hit.
    if (shift[axis] != 0.f && !positionRequested)
      velocity[axis] = 0.f;
    // Measured after the shift: in the same example a low edge at -150 gives 0.5.
    normalized[axis] = slack > 0.f ? std::clamp((windowLow - (low + shift[axis])) / slack, 0.f, 1.f)
                                   : (axis == 1 ? 1.f : 0.f);
  }
  // Dropped even where a locked axis or short content ignored it, so it cannot act in a later
  // pass.
  positionRequested = false;
  if (shift != Vec2(0.f))
    moving.SetAnchoredPosition(moving.AnchoredPosition() + shift);
}

} // namespace eng::ui
