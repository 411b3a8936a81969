#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace eng {

class Component;

// One running routine: the owner it dies with and the innermost coroutine that is waiting.
struct RoutineState {
  uint64_t id = 0;
  Ref<Component> owner;
  Routine::Handle root;
  Routine::Handle leaf;
  bool finished = false;
  bool stopRequested = false; // stopped while it was running; freed when it suspends
};

// Keeps every running routine and resumes them at their point of the frame.
class RoutineScheduler {
public:
  ~RoutineScheduler();

  // Starts a routine: it runs at once up to its first wait.
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  void StopEverything();

  // Resumes the routines whose wait of this kind is over.
  void Resume(WaitKind stage);
  size_t RunningCount() const;

private:
  bool Due(const Routine::promise_type& wait, WaitKind stage) const;
  void RunStep(RoutineState& state, Routine::Handle leaf);
  void Destroy(RoutineState& state);
  bool IsExecuting(const RoutineState& state) const;
  void Compact();

  std::vector<std::unique_ptr<RoutineState>> running;
  uint64_t nextId = 1;
  int resumeDepth = 0; // compaction waits while the list is walked or a routine's frame is freed
  std::vector<RoutineState*> executingStack; // routines running right now, innermost last
};

} // namespace eng
