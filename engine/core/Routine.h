#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace eng {

struct RoutineState;

// What a suspended routine waits for.
enum class WaitKind { None, Frame, GameSeconds, RealSeconds, FixedStep, EndOfFrame, Until };

// A timed behaviour written as a C++20 coroutine: a function returning Routine that co_awaits the
// waits below (or another Routine, which runs to its end first). Started on a component with
// Component::StartRoutine; it stops when the component is destroyed or its object deactivated.
class Routine {
public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;                     // game or real seconds, for the timed waits
    uint64_t frame = 0;                   // the frame the wait began in
    std::function<bool()> condition;      // for Until
    std::coroutine_handle<> continuation; // the routine awaiting this one, if any
    RoutineState* state = nullptr;        // the running entry; set when started

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> done) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle(handle) {}
  Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine runs it to its end before the awaiting one goes on.
  bool await_ready() const noexcept { return !handle || handle.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  Handle Release() {
    Handle released = handle;
    handle = {};
    return released;
  }

private:
  Handle handle;
};

// A handle to a started routine, for stopping it; empty when the routine could not start.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

// The waits a routine can co_await.
namespace Wait {
struct Awaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiting) const;
  void await_resume() const noexcept {}
};
// Until the next frame's routine pass.
inline Awaiter Frame() { return {WaitKind::Frame, 0, {}}; }
// N seconds of game (scaled) time.
inline Awaiter Seconds(double seconds) { return {WaitKind::GameSeconds, seconds, {}}; }
// N seconds of real (unscaled) time.
inline Awaiter RealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
// Until after the next physics step.
inline Awaiter FixedStep() { return {WaitKind::FixedStep, 0, {}}; }
// Until the end of this frame.
inline Awaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
// Until the condition holds, checked once per frame.
inline Awaiter Until(std::function<bool()> condition) { return {WaitKind::Until, 0, std::move(condition)}; }
} // namespace Wait

} // namespace eng
