/*
 * Keeps tweens and callbacks as items with a start and an end on one timeline, and turns each move
 * of the sequence's playhead into moves of its children. The Add calls grow the duration, Begin
 * sorts the items once for each direction, and Render walks the order that fits the move.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <numeric>

namespace eng {

void SequenceCore::AddChild(double start, TweenCore& child) {
  // An endless child would hold the sequence for ever; it plays one pass instead.
  if (child.loops < 0)
    child.loops = 1;
  const double end = start + child.Length();
  items.push_back({start, end, &child, {}});
  children.push_back(&child);
  duration = static_cast<float>(std::max<double>(duration, end));
  lastStart = start;
}

void SequenceCore::AddCallback(double time, std::function<void()> callback) {
  items.push_back({time, time, nullptr, std::move(callback)});
  duration = static_cast<float>(std::max<double>(duration, time));
  lastStart = time;
}

// The pause becomes the last thing added: with 2 seconds laid and a pause of 1, a Join starts at 2
// and an Append at 3. A negative pause counts as 0.
void SequenceCore::AddInterval(double seconds) {
  lastStart = duration;
  duration = static_cast<float>(duration + std::max(0.0, seconds));
}

void SequenceCore::Begin() {
  forwardOrder.resize(items.size());
  std::iota(forwardOrder.begin(), forwardOrder.end(), size_t{0});
  backwardOrder = forwardOrder;
  std::stable_sort(forwardOrder.begin(), forwardOrder.end(),
                   [&](size_t a, size_t b) { return items[a].start < items[b].start; });
  // Running back, the child that ends earliest is moved last, so of several tweens on one property
  // the earlier one's value is what remains.
  std::stable_sort(backwardOrder.begin(), backwardOrder.end(),
                   [&](size_t a, size_t b) { return items[a].end > items[b].end; });
}

// The two outside markers pass through uneased, so a callback at time 0 still counts as crossed on
// entry. The clamp holds back curves that overshoot.
double SequenceCore::Eased(double position) const {
  if (position <= BeforeStart || position >= AfterEnd || duration <= 0)
    return position;
  return std::clamp(static_cast<double>(EasedFraction(position)) * duration, 0.0,
                    static_cast<double>(duration));
}

void SequenceCore::Render(double position, double from, bool callbacks) {
  const double to = Eased(position);
  const double at = Eased(from);
  const bool forward = to >= at;
  const double low = std::min(at, to);
  const double high = std::max(at, to);
  for (size_t index : forward ? forwardOrder : backwardOrder) {
    Item& item = items[index];
    if (item.child) {
      // Children the playhead did not reach, or left behind before this move, keep their values.
      if (high >= item.start && low <= item.end)
        item.child->MoveTo(std::clamp(to - item.start, 0.0, item.end - item.start), callbacks);
    } else if (callbacks && item.callback) {
      // The point left is excluded and the point reached included: a callback at 1 fires on a move
      // from 0.5 to 1, but not again from 1 to 1.5.
      const bool crossed =
          forward ? (at < item.start && item.start <= to) : (to <= item.start && item.start < at);
      if (crossed)
        item.callback();
    }
    // A callback may have killed this sequence, and then the remaining items must stay untouched.
    if (killed)
      return;
  }
}

} // namespace eng
