#include "engine/platform/Input.h"

#include "engine/core/Engine.h"

#include <vector>

namespace eng {

namespace {

enum class EventKind { Down, Move, Up, Back };

struct Event {
  EventKind kind;
  Vec2 position;
};

struct State {
  std::vector<Event> queued;
  bool pressed = false;
  bool held = false;
  bool released = false;
  bool back = false;
  Vec2 position{0.f};
  Vec2 screen{540.f, 960.f};
};

State state;

const bool registered [[maybe_unused]] = Engine::AddSystem(FrameStage::Input, [] { Input::BeginFrame(); });

} // namespace

bool Input::PointerPressed() { return state.pressed; }
bool Input::PointerHeld() { return state.held; }
bool Input::PointerReleased() { return state.released; }
Vec2 Input::PointerPosition() { return state.position; }
bool Input::BackPressed() { return state.back; }
Vec2 Input::ScreenSize() { return state.screen; }
void Input::SetScreenSize(Vec2 size) { state.screen = size; }

void Input::InjectPointerDown(Vec2 position) { state.queued.push_back({EventKind::Down, position}); }
void Input::InjectPointerMove(Vec2 position) { state.queued.push_back({EventKind::Move, position}); }
void Input::InjectPointerUp(Vec2 position) { state.queued.push_back({EventKind::Up, position}); }
void Input::InjectBack() { state.queued.push_back({EventKind::Back, {}}); }

void Input::BeginFrame() {
  state.pressed = false;
  state.released = false;
  state.back = false;
  // A tap shorter than a frame still reads as pressed and released in that one frame.
  for (const Event& event : state.queued) {
    switch (event.kind) {
    case EventKind::Down:
      state.pressed = !state.held || state.pressed;
      state.held = true;
      state.position = event.position;
      break;
    case EventKind::Move:
      state.position = event.position;
      break;
    case EventKind::Up:
      if (state.held)
        state.released = true;
      state.held = false;
      state.position = event.position;
      break;
    case EventKind::Back:
      state.back = true;
      break;
    }
  }
  state.queued.clear();
}

void Input::Reset() {
  const Vec2 screen = state.screen;
  state = State{};
  state.screen = screen;
}

} // namespace eng
