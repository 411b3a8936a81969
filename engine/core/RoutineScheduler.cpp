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
  if (!owner.GameObjectRef()) {
    // Not on an object (yet, or any more): there is nothing it could run with.
    Log::Error("routine not started: its {} is on no object", owner.TypeName());
    handle.destroy();
    return {};
  }
  if (!owner.Owner().ActiveInHierarchy()) {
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
  state.finished = true;
  if (state.root) {
    Routine::Handle root = state.root;
    state.root = {};
    state.leaf = {};
    // Freeing the frame runs the destructors of its locals, and they may start or stop routines:
    // the list must neither be compacted (state would go) nor be walked by reference meanwhile.
    ++resumeDepth;
    root.destroy(); // destroys awaited child routines too: they live in its frame
    --resumeDepth;
  }
}

void RoutineScheduler::Stop(RoutineId id) {
  ++resumeDepth;
  for (size_t i = 0; i < running.size(); ++i)
    if (running[i]->id == id.value && running[i]->root)
      Destroy(*running[i]);
  --resumeDepth;
  Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
  ++resumeDepth;
  for (size_t i = 0; i < running.size(); ++i)
    if (running[i]->root && running[i]->owner.Get() == &owner)
      Destroy(*running[i]);
  --resumeDepth;
  Compact();
}

void RoutineScheduler::StopEverything() {
  ++resumeDepth;
  for (size_t i = 0; i < running.size(); ++i)
    Destroy(*running[i]);
  --resumeDepth;
  Compact();
}

bool RoutineScheduler::IsExecuting(const RoutineState& state) const {
  for (const RoutineState* walk : executingStack)
    if (walk == &state)
      return true;
  return false;
}

bool RoutineScheduler::Due(const Routine::promise_type& wait, WaitKind stage) const {
  // Frame lengths add up in floating point: ten frames of 0.1 s make 0.9999999999999999 s, and
  // a one-second wait must still end on the tenth frame.
  constexpr double Slack = 1e-6;
  switch (wait.wait) {
  case WaitKind::Frame:
    return stage == WaitKind::Frame && Time::FrameCount() > wait.frame;
  case WaitKind::GameSeconds:
    return stage == WaitKind::Frame && Time::FrameCount() > wait.frame && Time::Now() + Slack >= wait.until;
  case WaitKind::RealSeconds:
    return stage == WaitKind::Frame && Time::FrameCount() > wait.frame &&
           Time::RealNow() + Slack >= wait.until;
  case WaitKind::Until: {
    if (stage != WaitKind::Frame || Time::FrameCount() <= wait.frame || !wait.condition)
      return false;
    // A copy: the condition may end this very routine, which frees the promise holding it.
    const std::function<bool()> condition = wait.condition;
    return condition();
  }
  case WaitKind::FixedStep:
    return stage == WaitKind::FixedStep;
  case WaitKind::EndOfFrame:
    return stage == WaitKind::EndOfFrame;
  case WaitKind::None:
    return false;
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
    if (!state->root || !state->owner)
      continue; // an Until condition destroyed the routine's object, or stopped the routine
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
  return static_cast<size_t>(std::count_if(
      running.begin(), running.end(), [](const auto& state) { return state->root && !state->finished; }));
}

} // namespace eng
