/*
 * Builds a timeline by forwarding each call to the SequenceCore that the tween manager holds under
 * this handle's id. Each building step first goes through Building(), and a tween gets a place
 * only after Adopt has accepted it for this sequence. The steps return the handle itself, so a
 * chain of calls goes on even when one of them added nothing.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <memory>

namespace eng {

Sequence Sequence::Create() { return Sequence(TweenManager::Add(std::make_unique<SequenceCore>())); }

// Null without a message when the handle leads to no SequenceCore, and with an error once the
// sequence has begun. Begin sorts the items into their play orders once, so an item added after it
// would not be played.
SequenceCore* Sequence::Building() const {
  auto* core = dynamic_cast<SequenceCore*>(Core());
  if (core && core->Started()) {
    Log::Error("sequence {} has begun; it takes no more steps", id);
    return nullptr;
  }
  return core;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  if (SequenceCore* core = Building())
    if (TweenManager::Adopt(id, tween.Id()))
      core->AddChild(core->End(), *TweenManager::Find(tween.Id()));
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  if (SequenceCore* core = Building())
    if (TweenManager::Adopt(id, tween.Id()))
      core->AddChild(core->LastStart(), *TweenManager::Find(tween.Id()));
  return *this;
}

// A negative time counts as 0, the start of the sequence.
Sequence& Sequence::Insert(float time, const TweenHandle& tween) {
  if (SequenceCore* core = Building())
    if (TweenManager::Adopt(id, tween.Id()))
      core->AddChild(std::max(0.f, time), *TweenManager::Find(tween.Id()));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceCore* core = Building())
    core->AddInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (SequenceCore* core = Building())
    core->AddCallback(core->End(), std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
  if (SequenceCore* core = Building())
    core->AddCallback(std::max(0.f, time), std::move(callback));
  return *this;
}

} // namespace eng
