/*
 * Passes control between nested coroutines and records what a suspended one waits for. Awaiting a
 * child links it to its parent and starts it, and the child's end resumes the parent. Throughout,
 * the shared state's leaf names the innermost coroutine, which is the one the scheduler resumes.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace eng {

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> done) noexcept {
  promise_type& promise = done.promise();
  if (promise.continuation) {
    // Hand control back to the awaiting routine; it becomes the waiting leaf again.
    if (promise.state)
      promise.state->leaf = Routine::Handle::from_address(promise.continuation.address());
    return promise.continuation;
  }
  if (promise.state)
    promise.state->finished = true;
  // With no parent to resume, control returns to the scheduler's resume call, which sees the
  // finished flag and frees the frame.
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& error) {
    Log::Error("routine stopped by an exception: {}", error.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown exception");
  }
  // The routine ends here; the awaiting one (if any) goes on as after a normal end.
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle)
      handle.destroy();
    handle = other.handle;
    other.handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle)
    handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle.promise();
  child.continuation = parent;
  child.state = parent.promise().state;
  if (child.state)
    child.state->leaf = handle;
  return handle;
}

void Wait::Awaiter::await_suspend(Routine::Handle waiting) const {
  Routine::promise_type& promise = waiting.promise();
  promise.wait = kind;
  // Frame, timed and Until waits are due only once the frame count exceeds this, so even a wait of
  // zero seconds lasts until a later frame.
  promise.frame = Time::FrameCount();
  promise.condition = condition;
  if (kind == WaitKind::GameSeconds)
    promise.until = Time::Now() + seconds;
  else if (kind == WaitKind::RealSeconds)
    promise.until = Time::RealNow() + seconds;
  if (promise.state)
    promise.state->leaf = waiting;
}

} // namespace eng
