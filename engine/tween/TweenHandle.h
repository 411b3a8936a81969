#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

#include <cstdint>
#include <functional>

namespace eng {

class GameObject;

// A checked handle to a tween or a sequence. Once the tween has finished, been killed or gone with
// its target, every handle to it reads as inactive and its calls do nothing.
class TweenHandle {
public:
  TweenHandle() = default;

  uint64_t Id() const { return id; }
  // Alive: not finished, killed or dropped with its target.
  bool IsActive() const;
  // Alive and not paused.
  bool IsPlaying() const;
  // Seconds along the timeline, delay included, and its whole length (infinity when endless).
  double Elapsed() const;
  double Length() const;

  // Holding it still and letting it go on.
  void Pause();
  void Play();
  // Stops it where it stands; with complete it first jumps to its end: final values, the callbacks
  // on the way and OnComplete. An endless tween completes at the end of the pass it is in.
  void Kill(bool complete = false);

  bool operator==(const TweenHandle&) const = default;

protected:
  explicit TweenHandle(uint64_t id) : id(id) {}
  // The live tween, or null.
  TweenCore* Core() const;
  // The live tween when its timeline may still change (it has not begun), else null with an error
  // line naming the setting.
  TweenCore* Unstarted(const char* setting) const;

  void ApplyEase(Ease ease) const;
  void ApplyDelay(float seconds) const;
  void ApplyLoops(int loops, LoopType type) const;
  void ApplyClock(TweenClock clock) const;
  void ApplyTarget(GameObject* target) const;
  void ApplyOnComplete(std::function<void()> callback) const;

  uint64_t id = 0; // 0 is a handle to nothing
};

// The settings every tween and sequence shares, each returning the handle so they chain. Settings
// that shape the timeline (delay, loops) are refused once it has begun or sits inside a sequence.
template <typename Self>
class TweenSettings : public TweenHandle {
public:
  // The curve of each pass (tweens default to OutQuad, sequences and shakes to Linear).
  Self& SetEase(Ease ease) {
    ApplyEase(ease);
    return This();
  }
  // Seconds to wait before the first pass; the start values are taken when it is over.
  Self& SetDelay(float seconds) {
    ApplyDelay(seconds);
    return This();
  }
  // Passes in all; -1 repeats for ever. Yoyo passes run back from the end to the start.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    ApplyLoops(loops, type);
    return This();
  }
  // Real-time tweens keep going while the game is paused or slowed down.
  Self& SetClock(TweenClock clock) {
    ApplyClock(clock);
    return This();
  }
  // Ties the tween to an object: once the object is destroyed the tween is dropped silently.
  Self& SetTarget(GameObject* target) {
    ApplyTarget(target);
    return This();
  }
  // Called once, after the last pass.
  Self& OnComplete(std::function<void()> callback) {
    ApplyOnComplete(std::move(callback));
    return This();
  }

protected:
  using TweenHandle::TweenHandle;
  Self& This() { return static_cast<Self&>(*this); }
};

} // namespace eng
