#include "engine/platform/Input.h"

#include "engine/core/Engine.h"

namespace eng {

namespace {

struct State {
  std::vector<PointerInput> queued;
  bool backQueued = false;
  // Whether the queued events leave the pointer held: decides at injection time what a down,
  // an up or a cancel means, so the frame's events always alternate down and up.
  bool heldAfterQueue = false;
  std::vector<PointerInput> frame;
  bool pressed = false;
  bool held = false;
  bool released = false;
  bool cancelled = false;
  bool back = false;
  Vec2 position{0.f};
  Vec2 lastQueued{0.f};
  Vec2 screen{540.f, 960.f};
};

State state;

const bool registered [[maybe_unused]] = Engine::AddSystem(FrameStage::Input, [] { Input::BeginFrame(); });

void Queue(PointerInput::Kind kind, Vec2 position) {
  state.queued.push_back({kind, position});
  state.lastQueued = position;
}

} // namespace

bool Input::PointerPressed() { return state.pressed; }
bool Input::PointerHeld() { return state.held; }
bool Input::PointerReleased() { return state.released; }
bool Input::PointerCancelled() { return state.cancelled; }
Vec2 Input::PointerPosition() { return state.position; }
const std::vector<PointerInput>& Input::PointerEvents() { return state.frame; }
bool Input::BackPressed() { return state.back; }
Vec2 Input::ScreenSize() { return state.screen; }
void Input::SetScreenSize(Vec2 size) { state.screen = size; }

void Input::InjectPointerDown(Vec2 position) {
  // A second down without an up means the up was lost (released outside the window): the old
  // press ends without effect before the new one starts.
  if (state.heldAfterQueue)
    Queue(PointerInput::Kind::Cancel, state.lastQueued);
  Queue(PointerInput::Kind::Down, position);
  state.heldAfterQueue = true;
}

void Input::InjectPointerMove(Vec2 position) { Queue(PointerInput::Kind::Move, position); }

void Input::InjectPointerUp(Vec2 position) {
  Queue(state.heldAfterQueue ? PointerInput::Kind::Up : PointerInput::Kind::Move, position);
  state.heldAfterQueue = false;
}

void Input::InjectPointerCancel() {
  if (!state.heldAfterQueue)
    return;
  Queue(PointerInput::Kind::Cancel, state.lastQueued);
  state.heldAfterQueue = false;
}

void Input::InjectBack() { state.backQueued = true; }

void Input::BeginFrame() {
  state.pressed = false;
  state.released = false;
  state.cancelled = false;
  state.back = state.backQueued;
  state.backQueued = false;
  state.frame.swap(state.queued);
  state.queued.clear();
  // A tap shorter than a frame still reads as pressed and released in that one frame.
  for (const PointerInput& event : state.frame) {
    state.position = event.position;
    switch (event.kind) {
    case PointerInput::Kind::Down:
      state.pressed = true;
      state.held = true;
      break;
    case PointerInput::Kind::Move:
      break;
    case PointerInput::Kind::Up:
    case PointerInput::Kind::Cancel:
      state.released = true;
      state.cancelled = event.kind == PointerInput::Kind::Cancel;
      state.held = false;
      break;
    }
  }
}

void Input::Reset() {
  const Vec2 screen = state.screen;
  state = State{};
  state.screen = screen;
}

} // namespace eng
