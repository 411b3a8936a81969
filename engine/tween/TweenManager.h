#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace eng {

class GameObject;
class TweenCore;

// Every live tween and sequence of the game, moved on once per frame at the tween stage (after
// Update and the routines). Tweens are dropped when they finish, are killed, or lose the object
// they are tied to, and all of them are forgotten when the engine resets.
class TweenManager {
public:
  // Takes a new tween; it first moves on the frame after this one. Returns its id.
  static uint64_t Add(std::unique_ptr<TweenCore> core);
  // The live tween with an id: null once it finished, was killed or lost its target.
  static TweenCore* Find(uint64_t id);
  // Hands a tween that has not begun to a sequence that has not begun; from then on the sequence
  // plays it. Refuses (logged) anything else, so a tween is never played twice.
  static bool Adopt(uint64_t sequence, uint64_t child);

  // Stopping. With complete, a tween first jumps to its end: final values, the callbacks on the way
  // and OnComplete. A tween inside a sequence is stopped only with its sequence.
  static void Kill(uint64_t id, bool complete);
  // Stops every tween that plays on its own and is tied to the object; returns how many.
  static int KillTarget(const GameObject& target, bool complete);
  // Forgets every tween without completing any.
  static void KillAll();
  // Tweens and sequences playing on their own (children of sequences not counted).
  static size_t PlayingCount();

  // Moves every tween on by its clock's frame time; the engine runs it at FrameStage::Tweens.
  static void Update();
};

} // namespace eng
