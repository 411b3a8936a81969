#pragma once

#include "engine/tween/TweenHandle.h"

#include <functional>

namespace eng {

// A timeline of tweens, pauses and callbacks played as one tween: built right after Create(), it
// begins on the next frame and takes nothing more from then on. A tween added to a sequence is
// played by the sequence alone; its own delay counts in its length, and an endless one plays once.
class Sequence : public TweenSettings<Sequence> {
public:
  Sequence() = default;
  static Sequence Create();

  // Adds a tween after everything added so far.
  Sequence& Append(const TweenHandle& tween);
  // Adds a tween starting together with the last tween, pause or callback added.
  Sequence& Join(const TweenHandle& tween);
  // Adds a tween at a time from the start of the sequence; it may overlap others.
  Sequence& Insert(float time, const TweenHandle& tween);
  // Adds a pause after everything added so far.
  Sequence& AppendInterval(float seconds);
  // Adds a callback after everything added so far, or at a time from the start. A callback fires
  // each time the playhead crosses it, in either direction (yoyo passes run back over it).
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float time, std::function<void()> callback);

private:
  using TweenSettings::TweenSettings;
  class SequenceCore* Building() const;
};

} // namespace eng
