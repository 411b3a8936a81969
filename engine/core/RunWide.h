#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace eng {

// Process-wide state of the game that outlives scene loads (a counter of shots since start, the
// pause flag): each value is declared once as a RunWide and goes back to its start value with
// every other one in RunWide::ResetAll(), which is what a fresh process looks like. The tests call
// it before each case instead of resetting each flag by hand.
class RunWideState {
public:
  // Runs every registered reset, in registration order.
  static void ResetAll() {
    for (const auto& reset : Resets())
      reset();
  }
  // Adds a reset; for owners of process-wide state that is not a RunWide value (singleton handles).
  static bool OnReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
  }

private:
  static std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
  }
};

// One process-wide value with its start value. Reads and writes like the plain value.
template <typename T>
class RunWide {
public:
  explicit RunWide(T initial) : value(initial), initial(std::move(initial)) {
    RunWideState::OnReset([this] { value = this->initial; });
  }
  RunWide(const RunWide&) = delete;
  RunWide& operator=(const RunWide&) = delete;

  RunWide& operator=(const T& v) {
    value = v;
    return *this;
  }
  operator const T&() const { return value; }
  const T& Get() const { return value; }
  T& operator*() { return value; }
  RunWide& operator+=(const T& v) {
    value += v;
    return *this;
  }
  RunWide& operator++() {
    ++value;
    return *this;
  }

private:
  T value;
  T initial;
};

} // namespace eng
