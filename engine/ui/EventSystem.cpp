/*
 * Routes pointer input to the handlers on interface objects. Process takes the frame's events in
 * order and passes them to PressAt, MoveTo and ReleaseAt, which share one State holding the
 * pressed, dragged and hovered objects. Each finds the graphic under the pointer with Raycast,
 * climbs to the nearest object with a fitting handler and notifies it through Send. Handlers run
 * in the middle of this and may destroy or switch off objects, so targets are held as Refs and
 * checked again before each call.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/PointerHandler.h"

#include <algorithm>
#include <functional>

namespace eng::ui {

namespace {

enum class Kind { Press, Drag };

struct State {
  Ref<GameObject> pressed; // receives up and click
  Ref<GameObject> dragged; // receives drags
  Ref<GameObject> hovered; // received enter, will receive exit
  bool held = false;
  bool dragging = false;
  Vec2 pressPosition{0.f};
  Vec2 lastPosition{0.f};
  float threshold = 0.f;
};

State& TheState() {
  static State state;
  return state;
}

const bool registered [[maybe_unused]] =
    Engine::AddSystem(FrameStage::Tweens, [] { EventSystem::Process(); });

bool Takes(const PointerHandler& handler, Kind kind) {
  return kind == Kind::Press ? handler.HandlesPress() : handler.HandlesDrag();
}

// The handlers of a kind on one object, enabled and awake.
std::vector<Ref<Component>> HandlersOn(GameObject& object, Kind kind) {
  // Refs rather than plain pointers, because Send calls handlers from this list one after another
  // and an early one may remove a later one.
  std::vector<Ref<Component>> found;
  for (const auto& owned : object.Components()) {
    Component* component = owned.get();
    if (!component->Awoken() || !component->Enabled())
      continue;
    if (auto* handler = dynamic_cast<PointerHandler*>(component); handler && Takes(*handler, kind))
      found.emplace_back(component);
  }
  return found;
}

// The nearest object, from the one hit up through its parents, with a handler of a kind.
GameObject* HandlerObject(GameObject* hit, Kind kind) {
  for (GameObject* at = hit; at;) {
    // Press and drag are looked up separately, so a button inside a scrolling list can take the
    // press while the list above it takes the drag.
    if (!HandlersOn(*at, kind).empty())
      return at;
    Transform* parent = at->GetTransform().Parent();
    at = parent ? &parent->Owner() : nullptr;
  }
  return nullptr;
}

void Send(const Ref<GameObject>& target, Kind kind, const PointerEvent& event,
          void (PointerHandler::*notification)(const PointerEvent&)) {
  // A target destroyed or deactivated since it was remembered gets no notification at all, not
  // even an exit or an up.
  GameObject* object = target.Get();
  if (!object || !object->ActiveInHierarchy())
    return;
  for (const Ref<Component>& ref : HandlersOn(*object, kind))
    if (Component* component = ref.Get(); component && component->IsActiveAndEnabled())
      (dynamic_cast<PointerHandler*>(component)->*notification)(event);
}

} // namespace

GameObject* EventSystem::Raycast(Vec2 screen) {
  const auto& targets = InterfaceBuilder::RaycastTargets();
  // Backwards, because what was drawn last lies on top.
  for (auto at = targets.rbegin(); at != targets.rend(); ++at) {
    // The clip is compared in screen pixels, but the rectangle in the element's own units, so
    // rotated and scaled elements are hit exactly.
    if (!at->clip.Contains(screen) || !at->rect.Contains(at->toLocal.Apply(screen)))
      continue;
    // Drawn last frame, maybe switched off since.
    Graphic* graphic = at->graphic.Get();
    if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget())
      continue;
    return at->object.Get();
  }
  return nullptr;
}

bool EventSystem::PointerOverInterface() { return Raycast(Input::PointerPosition()) != nullptr; }

GameObject* EventSystem::PressTarget(Vec2 screen) { return HandlerObject(Raycast(screen), Kind::Press); }

GameObject* EventSystem::PressedObject() { return TheState().held ? TheState().pressed.Get() : nullptr; }
bool EventSystem::Dragging() { return TheState().dragging; }

float EventSystem::DragThreshold() {
  const float set = TheState().threshold;
  if (set > 0.f)
    return set;
  const Vec2 screen = Input::ScreenSize();
  // On a 1080 by 1920 screen this gives 10.8 pixels; the floor of 1 keeps the threshold above zero
  // for tiny or unknown screen sizes.
  return std::max(1.f, 0.01f * std::min(screen.x, screen.y));
}

void EventSystem::SetDragThreshold(float pixels) { TheState().threshold = pixels; }

void EventSystem::Reset() {
  // The threshold is a setting and not part of a gesture, so it outlives the reset.
  const float threshold = TheState().threshold;
  TheState() = State{};
  TheState().threshold = threshold;
}

namespace {

void Hover(State& state, Vec2 position) {
  // Hover follows the pointer; a held finger sliding off a button un-presses its look.
  GameObject* over = HandlerObject(EventSystem::Raycast(position), Kind::Press);
  // Also ends here when nothing was hovered and nothing is now, so exit and enter are sent only on
  // a change.
  if (Ref<GameObject>(over) == state.hovered)
    return;
  PointerEvent event;
  event.position = position;
  event.pressPosition = state.pressPosition;
  event.hit = over;
  Send(state.hovered, Kind::Press, event, &PointerHandler::OnPointerExit);
  // Set between the two calls so that the enter goes to the new object; a null target is simply
  // ignored by Send.
  state.hovered = over;
  Send(state.hovered, Kind::Press, event, &PointerHandler::OnPointerEnter);
}

void PressAt(State& state, Vec2 position) {
  GameObject* hit = EventSystem::Raycast(position);
  state.held = true;
  state.dragging = false;
  state.pressPosition = state.lastPosition = position;
  state.pressed = HandlerObject(hit, Kind::Press);
  state.dragged = HandlerObject(hit, Kind::Drag);
  PointerEvent event;
  event.position = event.pressPosition = position;
  event.hit = hit;
  // A finger lands without hovering first, so the exit and enter are made up here and a handler
  // sees enter before down.
  if (state.pressed != state.hovered) {
    Send(state.hovered, Kind::Press, event, &PointerHandler::OnPointerExit);
    state.hovered = state.pressed;
    Send(state.hovered, Kind::Press, event, &PointerHandler::OnPointerEnter);
  }
  Send(state.pressed, Kind::Press, event, &PointerHandler::OnPointerDown);
}

void MoveTo(State& state, Vec2 position) {
  if (state.held) {
    PointerEvent event;
    event.position = position;
    event.pressPosition = state.pressPosition;
    // Measured from the press, not from the last event, so slow movement adds up. With a threshold
    // of 10.8, a press at x = 100 moved to 106 and then 112 starts the drag at 112, and the delta
    // sent is 6, the last step alone.
    if (!state.dragging && state.dragged &&
        glm::distance(position, state.pressPosition) >= EventSystem::DragThreshold()) {
      state.dragging = true;
      event.delta = position - state.lastPosition;
      Send(state.dragged, Kind::Drag, event, &PointerHandler::OnBeginDrag);
      // The drag takes the pointer: the press is let go without a click.
      if (state.pressed && state.pressed != state.dragged) {
        Send(state.pressed, Kind::Press, event, &PointerHandler::OnPointerUp);
        // Without this ReleaseAt would send a second up and perhaps a click.
        state.pressed.Reset();
      }
    }
    // Runs for the starting move as well, so a begin drag is followed at once by a drag with the
    // same delta.
    if (state.dragging && position != state.lastPosition) {
      event.delta = position - state.lastPosition;
      Send(state.dragged, Kind::Drag, event, &PointerHandler::OnDrag);
    }
    state.lastPosition = position;
  }
  Hover(state, position);
}

// A cancelled press is let go like one that ended off its object: up and end of drag, no click.
void ReleaseAt(State& state, Vec2 position, bool mayClick) {
  if (!state.held)
    return;
  GameObject* hit = EventSystem::Raycast(position);
  PointerEvent event;
  event.position = position;
  event.pressPosition = state.pressPosition;
  event.hit = hit;
  // Copies are taken and the state cleared before any handler runs, so a handler asking for
  // PressedObject or Dragging already sees the gesture as over. Only the hover and the threshold
  // carry on.
  const Ref<GameObject> pressed = state.pressed;
  const Ref<GameObject> dragged = state.dragging ? state.dragged : Ref<GameObject>();
  State after;
  after.hovered = state.hovered;
  after.threshold = state.threshold;
  state = after;
  if (pressed) {
    Send(pressed, Kind::Press, event, &PointerHandler::OnPointerUp);
    // Compares handler objects, not the graphics hit: pressing a button's label and letting go on
    // its background is still a click.
    if (mayClick && HandlerObject(hit, Kind::Press) == pressed.Get())
      Send(pressed, Kind::Press, event, &PointerHandler::OnPointerClick);
  }
  if (dragged)
    Send(dragged, Kind::Drag, event, &PointerHandler::OnEndDrag);
}

} // namespace

void EventSystem::Process() {
  State& state = TheState();
  // Each event at its own position: a press that came with motion in one frame goes down where
  // the finger landed, not where it was when the frame began.
  const auto& events = Input::PointerEvents();
  for (const PointerInput& input : events) {
    switch (input.kind) {
    case PointerInput::Kind::Down:
      PressAt(state, input.position);
      break;
    case PointerInput::Kind::Move:
      MoveTo(state, input.position);
      break;
    case PointerInput::Kind::Up:
      // The last stretch of motion counts first, so a quick flick whose only movement arrives with
      // the up can still become a drag instead of a click.
      MoveTo(state, input.position);
      ReleaseAt(state, input.position, true);
      break;
    case PointerInput::Kind::Cancel:
      // Ends at the last position known from the press, and without a click even if the pointer is
      // still over the pressed object.
      ReleaseAt(state, state.lastPosition, false);
      break;
    }
  }
  // The interface can move under a still pointer.
  if (events.empty())
    Hover(state, Input::PointerPosition());
}

} // namespace eng::ui
