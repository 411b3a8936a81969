/*
 * Looks the tween up by id on use instead of keeping a pointer that could dangle. Core() is the
 * shared gate: without a live tween, reads give false or 0 and settings are dropped. Unstarted()
 * narrows it for settings that shape the timeline.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace eng {

bool TweenHandle::IsActive() const { return Core() != nullptr; }

bool TweenHandle::IsPlaying() const {
  const TweenCore* core = Core();
  return core && !core->paused;
}

double TweenHandle::Elapsed() const {
  const TweenCore* core = Core();
  return core ? core->elapsed : 0.0;
}

double TweenHandle::Length() const {
  const TweenCore* core = Core();
  return core ? core->Length() : 0.0;
}

void TweenHandle::Pause() {
  if (TweenCore* core = Core())
    core->paused = true;
}

void TweenHandle::Play() {
  if (TweenCore* core = Core())
    core->paused = false;
}

// Bypasses Core(), so a tween whose target is gone can still be dropped; the manager then skips
// its completion.
void TweenHandle::Kill(bool complete) { TweenManager::Kill(id, complete); }

TweenCore* TweenHandle::Core() const {
  // Find() filters out only killed tweens, so a lost target is tested here.
  TweenCore* core = TweenManager::Find(id);
  return core && !core->TargetLost() ? core : nullptr;
}

TweenCore* TweenHandle::Unstarted(const char* setting) const {
  TweenCore* core = Core();
  if (!core)
    return nullptr;
  if (core->Started() || core->parent != 0) {
    Log::Error("tween {}: {} cannot change once it has begun or sits in a sequence", id, setting);
    return nullptr;
  }
  return core;
}

void TweenHandle::ApplyEase(Ease ease) const {
  if (TweenCore* core = Core())
    core->ease = ease;
}

void TweenHandle::ApplyDelay(float seconds) const {
  if (TweenCore* core = Unstarted("the delay"))
    core->delay = std::max(0.f, seconds);
}

void TweenHandle::ApplyLoops(int loops, LoopType type) const {
  if (TweenCore* core = Unstarted("the loops")) {
    // Any negative count means endless and 0 means one pass: -5 gives -1, 0 gives 1.
    core->loops = loops < 0 ? -1 : std::max(1, loops);
    core->loopType = type;
  }
}

void TweenHandle::ApplyClock(TweenClock clock) const {
  if (TweenCore* core = Core())
    core->clock = clock;
}

void TweenHandle::ApplyTarget(GameObject* target) const {
  if (TweenCore* core = Core()) {
    core->target = target;
    // KillTarget() matches only bound tweens, so a null target unties this one.
    core->bound = target != nullptr;
  }
}

void TweenHandle::ApplyOnComplete(std::function<void()> callback) const {
  if (TweenCore* core = Core())
    core->onComplete = std::move(callback);
}

} // namespace eng
