/*
 * Moves a tween's playhead along its delay and passes. MoveTo clamps the goal, calls Begin once
 * when the delay is over, and lets MoveForward or MoveBackward hand Render one pass at a time, so
 * that callbacks in passes jumped over still fire. The current pass is kept between moves and must
 * match elapsed.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

double TweenCore::Length() const {
  if (duration <= 0)
    return delay;
  if (loops < 0)
    return std::numeric_limits<double>::infinity();
  return delay + static_cast<double>(duration) * std::max(1, loops);
}

double TweenCore::CompletionPoint() const {
  if (!Endless())
    return Length();
  const double u = std::max(0.0, elapsed - delay);
  // With a delay of 1, passes of 2 seconds and 4 elapsed, u is 3, in pass 1, and the point is 1 +
  // 2 * 2 = 5.
  return delay + static_cast<double>(PassAt(u, true) + 1) * duration;
}

float TweenCore::EasedFraction(double position) const {
  if (duration <= 0)
    return 1.f;
  return Evaluate(ease, static_cast<float>(position / duration));
}

int64_t TweenCore::PassCount() const {
  if (duration <= 0)
    return 1;
  return loops < 0 ? std::numeric_limits<int64_t>::max() : std::max(1, loops);
}

int64_t TweenCore::PassAt(double u, bool forward) const {
  if (u <= 0 || duration <= 0)
    return 0;
  const double passes = u / duration;
  // With passes of 2 seconds, u = 4 is the end of pass 1 going forward and the start of pass 2
  // going backward.
  const double whole = forward ? std::ceil(passes) - 1 : std::floor(passes);
  const double last = static_cast<double>(PassCount() - 1);
  return static_cast<int64_t>(std::clamp(whole, 0.0, last));
}

double TweenCore::LocalAt(int64_t at, double u) const {
  const double position =
      std::clamp(u - static_cast<double>(at) * duration, 0.0, static_cast<double>(duration));
  return Mirrored(at) ? duration - position : position;
}

void TweenCore::MoveTo(double to, bool callbacks) {
  if (killed)
    return;
  const double length = Length();
  to = std::clamp(to, 0.0, length);
  const double from = elapsed;
  // Before the start an equal position must go on, or a first move to 0 without a delay would not
  // begin the tween.
  if (started && to == from)
    return;
  if (TargetLost()) {
    elapsed = to;
    return;
  }
  const bool entering = !started;
  if (entering) {
    if (to < delay) {
      elapsed = to; // still waiting out the delay
      return;
    }
    started = true;
    Begin();
  }
  if (duration <= 0)
    Render(0, entering ? BeforeStart : 0, callbacks);
  else if (to >= from)
    MoveForward(from - delay, to - delay, entering, callbacks);
  else
    MoveBackward(from - delay, to - delay, callbacks);
  // A callback fired on the way may have killed the tween; OnComplete must then stay silent.
  if (killed)
    return;
  elapsed = to;
  // Fires once per arrival: atEnd is cleared only by moving back below the end.
  if (to >= length && !atEnd) {
    atEnd = true;
    if (callbacks && onComplete)
      onComplete();
  } else if (to < length) {
    atEnd = false;
  }
}

// From u = 1 to 5 with passes of 2 seconds, pass 0 is finished, pass 1 played whole and pass 2
// shown at 1.
void TweenCore::MoveForward(double fromU, double toU, bool entering, bool callbacks) {
  double local = entering ? BeforeStart : LocalAt(pass, std::max(0.0, fromU));
  const int64_t last = std::max(pass, PassAt(toU, true));
  while (!killed) {
    if (pass == last) {
      Render(LocalAt(pass, toU), local, callbacks);
      return;
    }
    const double end = Mirrored(pass) ? 0.0 : duration;
    Render(end, local, callbacks);
    ++pass;
    if (loopType == LoopType::Restart) {
      // Back to the start without firing anything: the new pass fires its own callbacks.
      Render(0, duration, false);
      local = BeforeStart;
    } else {
      // A yoyo pass goes on from the turning point itself, so a callback lying exactly there
      // doesn't fire twice.
      local = end;
    }
  }
}

void TweenCore::MoveBackward(double fromU, double toU, bool callbacks) {
  double local = LocalAt(pass, std::max(0.0, fromU));
  const int64_t first = std::min(pass, PassAt(std::max(0.0, toU), false));
  while (!killed) {
    if (pass == first) {
      Render(LocalAt(pass, std::max(0.0, toU)), local, callbacks);
      return;
    }
    const double start = Mirrored(pass) ? duration : 0.0;
    Render(start, local, callbacks);
    --pass;
    if (loopType == LoopType::Restart) {
      Render(duration, 0, false);
      // Entering from beyond the end lets a callback at the very end of the earlier pass fire.
      local = AfterEnd;
    } else {
      local = start;
    }
  }
}

} // namespace eng
