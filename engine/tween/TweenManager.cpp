#include "engine/tween/TweenManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {

struct Tweens {
  std::unordered_map<uint64_t, std::unique_ptr<TweenCore>> all; // roots and sequence children
  std::vector<uint64_t> roots;                                  // playing on their own, in creation order
  uint64_t nextId = 1;
  int running = 0; // moves in progress; dead tweens are freed only when none is
  bool resetWatched = false;
};

Tweens& State() {
  static Tweens* tweens = new Tweens; // never freed: callbacks may hold things static teardown has gone
  return *tweens;
}

void Forget();

// Engine::Reset forgets every hook, and with it this one's capture; its destructor is how the
// tweens learn of the reset (the engine has no reset notification, and tweens must not outlive the
// world their setters and callbacks point into).
struct ResetWatch {
  ~ResetWatch() { Forget(); }
};

void WatchForReset() {
  Tweens& state = State();
  if (state.resetWatched)
    return;
  state.resetWatched = true;
  auto watch = std::make_shared<ResetWatch>();
  Engine::AddHook(FrameStage::FrameEnd, [watch] {});
}

void MarkKilled(TweenCore& core) {
  if (core.killed)
    return;
  core.killed = true;
  if (auto* sequence = dynamic_cast<SequenceCore*>(&core))
    for (TweenCore* child : sequence->Children())
      MarkKilled(*child);
}

void FreeDead() {
  Tweens& state = State();
  if (state.running > 0)
    return;
  std::erase_if(state.roots, [&](uint64_t id) {
    auto found = state.all.find(id);
    return found == state.all.end() || found->second->killed;
  });
  std::erase_if(state.all, [](const auto& entry) { return entry.second->killed; });
}

void Forget() {
  Tweens& state = State();
  state.resetWatched = false;
  for (auto& [id, core] : state.all)
    core->killed = true;
  FreeDead();
}

bool Finished(const TweenCore& core) { return !core.Endless() && core.elapsed >= core.Length(); }

void Complete(TweenCore& core) {
  core.MoveTo(core.CompletionPoint());
  // An endless tween never reaches its end on its own, so its completion is announced here.
  if (!core.killed && core.Endless() && core.onComplete)
    core.onComplete();
}

// Runs a move (or a completion) of a tween that plays on its own. A failing setter or callback
// stops that tween alone, with an error line; the game goes on.
template <typename Move>
void Run(TweenCore& core, Move&& move) {
  Tweens& state = State();
  ++state.running;
  core.executing = true;
  try {
    move();
    if (core.completeRequested && !core.killed)
      Complete(core);
  } catch (const std::exception& error) {
    Log::Error("tween {} stopped: {}", core.id, error.what());
    MarkKilled(core);
  } catch (...) {
    Log::Error("tween {} stopped by an unknown error", core.id);
    MarkKilled(core);
  }
  core.executing = false;
  if (core.completeRequested || Finished(core))
    MarkKilled(core);
  --state.running;
}

const bool registered [[maybe_unused]] =
    Engine::AddSystem(FrameStage::Tweens, [] { TweenManager::Update(); });

} // namespace

uint64_t TweenManager::Add(std::unique_ptr<TweenCore> core) {
  WatchForReset();
  Tweens& state = State();
  const uint64_t id = state.nextId++;
  core->id = id;
  core->createdFrame = Time::FrameCount();
  state.all.emplace(id, std::move(core));
  state.roots.push_back(id);
  return id;
}

TweenCore* TweenManager::Find(uint64_t id) {
  Tweens& state = State();
  auto found = state.all.find(id);
  if (found == state.all.end() || found->second->killed)
    return nullptr;
  return found->second.get();
}

bool TweenManager::Adopt(uint64_t sequence, uint64_t child) {
  auto* holder = dynamic_cast<SequenceCore*>(Find(sequence));
  TweenCore* adopted = Find(child);
  if (!holder || !adopted) {
    Log::Error("a sequence can only take a live tween");
    return false;
  }
  if (holder->Started()) {
    Log::Error("sequence {} has begun; it takes no more tweens", sequence);
    return false;
  }
  if (adopted->parent != 0 || adopted->Started() || adopted->elapsed > 0) {
    Log::Error("tween {} is already playing; a sequence cannot take it", child);
    return false;
  }
  for (TweenCore* up = holder; up; up = up->parent ? Find(up->parent) : nullptr)
    if (up == adopted) {
      Log::Error("a sequence cannot hold itself");
      return false;
    }
  adopted->parent = sequence;
  std::erase(State().roots, child);
  return true;
}

void TweenManager::Kill(uint64_t id, bool complete) {
  TweenCore* core = Find(id);
  if (!core)
    return;
  if (core->parent != 0) {
    Log::Error("tween {} plays inside sequence {}; kill the sequence instead", id, core->parent);
    return;
  }
  // A tween whose object is gone has nothing left to complete.
  if (complete && !core->TargetLost()) {
    // Inside its own callbacks the tween is mid-move; Run completes it once that move is over.
    const bool midMove = core->executing;
    core->completeRequested = true;
    if (midMove)
      return;
    Run(*core, [] {});
  }
  MarkKilled(*core);
  FreeDead();
}

int TweenManager::KillTarget(const GameObject& target, bool complete) {
  std::vector<uint64_t> tied;
  for (uint64_t id : State().roots)
    if (TweenCore* core = Find(id); core && core->bound && core->target == &target)
      tied.push_back(id);
  for (uint64_t id : tied)
    Kill(id, complete);
  return static_cast<int>(tied.size());
}

void TweenManager::KillAll() {
  for (auto& [id, core] : State().all)
    core->killed = true;
  FreeDead();
}

size_t TweenManager::PlayingCount() {
  size_t count = 0;
  for (uint64_t id : State().roots)
    if (Find(id))
      ++count;
  return count;
}

void TweenManager::Update() {
  WatchForReset();
  Tweens& state = State();
  const uint64_t frame = Time::FrameCount();
  // Callbacks may start or kill tweens; walk the ids as they were when the pass began.
  const std::vector<uint64_t> ids = state.roots;
  ++state.running;
  for (uint64_t id : ids) {
    TweenCore* core = Find(id);
    if (!core || core->parent != 0 || core->paused || core->createdFrame == frame)
      continue;
    if (core->TargetLost()) {
      MarkKilled(*core);
      continue;
    }
    const double step = core->clock == TweenClock::Real ? Time::RealDelta() : Time::Delta();
    Run(*core, [&] { core->MoveTo(core->elapsed + step); });
  }
  --state.running;
  FreeDead();
}

} // namespace eng
