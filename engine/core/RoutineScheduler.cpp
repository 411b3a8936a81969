#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle)
    return {};
  if (!owner.GameObjectRef() || !owner.Owner().ActiveInHierarchy()) {
    // Like a routine on a sleeping object elsewhere: it cannot start and is dropped.
    Log::Error("routine not started: {} is inactive", owner.Owner().Name());
    handle.destroy();
    return {};
  }
  auto state = std::make_unique<RoutineState>();
  state->id = nextId++;
  state->owner = &owner;
  state->root = handle;
  state->leaf = handle;
  handle.promise().state = state.get();
  RoutineState* raw = state.get();
  running.push_back(std::move(state));

  RunStep(*raw, handle);
  const RoutineId id{raw->id};
  Compact();
  return id;
}

void RoutineScheduler::RunStep(RoutineState& state, Routine::Handle leaf) {
  executingStack.push_back(&state);
  ++resumeDepth;
  leaf.resume();
  --resumeDepth;
  executingStack.pop_back();
  if (state.finished || state.stopRequested)
    Destroy(state);
}

void RoutineScheduler::Destroy(RoutineState& state) {
  if (IsExecuting(state)) {
    // A routine that stops itself (or the object it runs on) cannot free its own frame while it
    // runs; it is freed as soon as it suspends.
    state.stopRequested = true;
    return;
  }
  if (state.root) {
    Routine::Handle root = state.root;
    state.root = {};
    state.leaf = {};
    root.destroy(); // destroys awaited child routines too: they live in its frame
  }
  state.finished = true;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& state : running)
    if (state->id == id.value && state->root)
      Destroy(*state);
  Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& state : running)
    if (state->root && state->owner.Get() == &owner)
      Destroy(*state);
  Compact();
}

void RoutineScheduler::StopEverything() {
  for (auto& state : running)
    Destroy(*state);
  Compact();
}

bool RoutineScheduler::IsExecuting(const RoutineState& state) const {
  for (const RoutineState* walk : executingStack)
    if (walk == &state)
      return true;
  return false;
}

bool RoutineScheduler::Due(const Routine::promise_type& wait, WaitKind stage) const {
  switch (wait.wait) {
  case WaitKind::Frame: return stage == WaitKind::Frame && Time::FrameCount() > wait.frame;
  case WaitKind::GameSeconds:
    return stage == WaitKind::Frame && Time::FrameCount() > wait.frame && Time::Now() >= wait.until;
  case WaitKind::RealSeconds:
    return stage == WaitKind::Frame && Time::FrameCount() > wait.frame && Time::RealNow() >= wait.until;
  case WaitKind::Until:
    return stage == WaitKind::Frame && Time::FrameCount() > wait.frame && wait.condition && wait.condition();
  case WaitKind::FixedStep: return stage == WaitKind::FixedStep;
  case WaitKind::EndOfFrame: return stage == WaitKind::EndOfFrame;
  case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::Resume(WaitKind stage) {
  ++resumeDepth;
  // Routines started during this pass wait for the next one.
  const size_t count = running.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState* state = running[i].get();
    if (!state->root || state->finished)
      continue;
    if (!state->owner) {
      Destroy(*state);
      continue;
    }
    Routine::Handle leaf = state->leaf;
    if (!leaf || !Due(leaf.promise(), stage))
      continue;
    leaf.promise().wait = WaitKind::None;
    leaf.promise().condition = nullptr;
    RunStep(*state, leaf);
  }
  --resumeDepth;
  Compact();
}

void RoutineScheduler::Compact() {
  if (resumeDepth > 0)
    return;
  std::erase_if(running, [](const std::unique_ptr<RoutineState>& state) { return !state->root; });
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(running.begin(), running.end(),
                                           [](const auto& state) { return state->root && !state->finished; }));
}

} // namespace eng
