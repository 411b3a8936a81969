#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace eng {

// How a tween repeats: from the start again, or back and forth.
enum class LoopType { Restart, Yoyo };
// The clock a tween counts on: game time (scaled; stands still while the game is paused) or real time.
enum class TweenClock { Game, Real };

// One piece of animation on a timeline: a value change, a shake or a sequence of them. The tween
// manager owns every one; game code reaches them only through Tween and Sequence handles.
//
// The timeline is the delay followed by the passes. Moving the playhead is stateless for values
// (a value tween shows the point it lands on) but not for sequences, whose callbacks fire when the
// playhead crosses them; so every move walks pass by pass.
class TweenCore {
public:
  virtual ~TweenCore() = default;

  // The delay plus every pass; infinity when endless. A tween of no length plays one instant pass.
  double Length() const;
  bool Endless() const { return loops < 0 && duration > 0; }
  // Where Kill(complete) jumps to: the end, or for an endless tween the end of the pass it is in.
  double CompletionPoint() const;
  // The first pass has begun: start values are taken and the settings that shape the timeline are final.
  bool Started() const { return started; }
  // It was tied to an object that is gone.
  bool TargetLost() const { return bound && !target; }

  // Moves the playhead to a point of the timeline (clamped to it), showing the values there and,
  // unless callbacks is false, firing the callbacks crossed on the way and OnComplete at the end.
  void MoveTo(double to, bool callbacks = true);

  // Settings, written through the handles.
  float duration = 0; // seconds of one pass
  float delay = 0;    // seconds before the first pass
  int loops = 1;      // passes in all; -1 repeats for ever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  TweenClock clock = TweenClock::Game; // ignored inside a sequence, which counts for it
  Ref<GameObject> target;              // empty when never tied, or once the object is gone
  bool bound = false;                  // a target was given, so the tween dies with it
  std::function<void()> onComplete;

  // State kept by the manager and by the sequence holding it.
  uint64_t id = 0;
  uint64_t createdFrame = 0; // the frame it was made in; it first moves on the next one
  uint64_t parent = 0;       // the sequence that plays it, 0 when it plays on its own
  bool paused = false;
  bool killed = false;
  bool executing = false;         // the manager is moving it (its callbacks are on the stack)
  bool completeRequested = false; // Kill(true) asked for from inside its own callbacks
  double elapsed = 0;             // seconds along the timeline, delay included

protected:
  // Positions a render may start from: before a pass begins, after it ends.
  static constexpr double BeforeStart = -1e300;
  static constexpr double AfterEnd = 1e300;

  // Takes the values the tween starts from; runs once, when the first pass begins.
  virtual void Begin() {}
  // Shows one pass at a position in [0, duration] seconds. `from` is where the playhead was in this
  // pass, or BeforeStart / AfterEnd when it enters the pass; sequences fire what lies in between.
  virtual void Render(double position, double from, bool callbacks) = 0;
  // The fraction of a pass at a position, eased.
  float EasedFraction(double position) const;

private:
  int64_t PassCount() const;
  // The pass holding a point u of the pass time (the delay taken off). A point on a boundary ends
  // the earlier pass when reached going forward and begins the later one going backward.
  int64_t PassAt(double u, bool forward) const;
  // The position inside a pass at u; yoyo passes run back from the end.
  double LocalAt(int64_t pass, double u) const;
  bool Mirrored(int64_t pass) const { return loopType == LoopType::Yoyo && pass % 2 == 1; }
  void MoveForward(double fromU, double toU, bool entering, bool callbacks);
  void MoveBackward(double fromU, double toU, bool callbacks);

  bool started = false;
  bool atEnd = false; // reached its end going forward; OnComplete has fired for that
  int64_t pass = 0;   // the pass the playhead is in
};

} // namespace eng
