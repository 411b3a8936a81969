#pragma once

#include "engine/tween/TweenCore.h"

#include <functional>
#include <vector>

namespace eng {

// A timeline of tweens, pauses and callbacks played as one tween. Children sit at start times; the
// playhead shows each child it passes, in time order, so several tweens of one property in a row
// hand it on from one to the next, and fires each callback it crosses.
class SequenceCore : public TweenCore {
public:
  SequenceCore() { ease = Ease::Linear; }

  // Building, before the sequence begins. A child is owned by the tween manager and played only
  // from here from now on.
  void AddChild(double start, TweenCore& child);
  void AddCallback(double time, std::function<void()> callback);
  // Lengthens the sequence by a pause at its end.
  void AddInterval(double seconds);
  // Where Append and Join put the next child.
  double End() const { return duration; }
  double LastStart() const { return lastStart; }
  const std::vector<TweenCore*>& Children() const { return children; }

protected:
  void Begin() override;
  void Render(double position, double from, bool callbacks) override;

private:
  struct Item {
    double start = 0;
    double end = 0;
    TweenCore* child = nullptr; // or null for a callback
    std::function<void()> callback;
  };

  double Eased(double position) const;

  std::vector<Item> items;           // in the order they were added
  std::vector<size_t> forwardOrder;  // by start time, for a playhead running forward
  std::vector<size_t> backwardOrder; // by end time, latest first, for one running back
  std::vector<TweenCore*> children;
  double lastStart = 0;
};

} // namespace eng
