#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/RunWide.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/AnalyticsBackends.h"
#include "engine/platform/Input.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/objects/bouncers/Bouncer.h"
#include "game/objects/bouncers/Geyser.h"
#include "game/objects/monsters/Monster.h"
#include "game/startup/StartupFlow.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace bench {

constexpr double Frame = 1.0 / 60.0;

// An empty folder under the system's temporary one, made fresh for one benchmark (mkdtemp, so two
// benchmarks, or two runs at once, never share one) and removed with everything in it afterwards.
class TempFolder {
public:
  explicit TempFolder(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot make a folder like " + pattern);
    path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }

private:
  std::filesystem::path path;
};

// A fresh game, headless, with an empty save in a folder of its own and a fresh process's worth of
// run-wide state.
struct FreshGame {
  TempFolder folder;
  explicit FreshGame(const std::string& name) : folder(name) {
    eng::EventLogBackend::ResetForTests();
    eng::Engine::Reset();
    eng::RunWideState::ResetAll();
    eng::Engine::SetHeadless(true);
    eng::DataFolder::Set(folder.Path().string());
    eng::PreferenceStore::Reload();
    eng::Input::Reset();
    eng::Random::Seed(7);
  }
  // The analytics readiness check writes into the data folder on a thread of its own; it is waited
  // for (as the quit steps do) before the folder goes, or it could make the folder again, or make
  // the removal fail half way.
  ~FreshGame() {
    eng::Engine::Reset();
    eng::RunWideState::ResetAll();
    eng::EventLogBackend::ResetForTests();
    eng::DataFolder::Set("");
  }
  FreshGame(const FreshGame&) = delete;
  FreshGame& operator=(const FreshGame&) = delete;

  static void Steps(int frames) {
    for (int i = 0; i < frames; ++i)
      eng::Engine::Step(Frame);
  }
};

// The game scene one second into a full-power shot: the world's chunks are live under the arrow.
// Rewind puts the arrow back where it was then, so a benchmark can fly the same second again.
struct MidFlight : FreshGame {
  eng::Vec3 position{0.f};
  eng::Quat rotation{1.f, 0.f, 0.f, 0.f};
  eng::Vec3 velocity{0.f};
  eng::Vec3 spin{0.f};
  explicit MidFlight(const std::string& name) : FreshGame(name) {
    eng::Engine::LoadSceneNow(StartupFlow::GameScene);
    Steps(3);
    ZK_Bow* bow = ZK_Bow::Instance();
    bow->Press(1.f);
    bow->Release();
    Steps(60);
    position = Arrow().GetTransform().Position();
    rotation = Arrow().GetTransform().Rotation();
    velocity = Arrow().Rigid()->Velocity();
    spin = Arrow().Rigid()->AngularVelocity();
  }
  static ZK_Arrow& Arrow() { return *ZK_Bow::Instance()->CurrentArrowReleased.Get(); }
  void Rewind() const {
    Arrow().GetTransform().SetPosition(position);
    Arrow().GetTransform().SetRotation(rotation);
    Arrow().Rigid()->SetVelocity(velocity);
    Arrow().Rigid()->SetAngularVelocity(spin);
  }
};

// What of the run is live in the scene: the bouncers on the chunks (geysers too) and the monsters,
// as counters beside a figure, so a reader sees the frame had them.
inline void CountLive(benchmark::State& state) {
  state.counters["bouncers"] = static_cast<double>(eng::Engine::FindObjectsOfType<ZK_Bouncer>().size() +
                                                   eng::Engine::FindObjectsOfType<ZK_Geyser>().size());
  state.counters["monsters"] = static_cast<double>(eng::Engine::FindObjectsOfType<ZK_Monster>().size());
}

// Takes every bouncer and monster out of the scene at once, for the floor of a frame that has them.
inline void RemoveBouncersAndMonsters() {
  for (auto* bouncer : eng::Engine::FindObjectsOfType<ZK_Bouncer>())
    eng::Engine::DestroyImmediate(&bouncer->Owner());
  for (auto* geyser : eng::Engine::FindObjectsOfType<ZK_Geyser>())
    eng::Engine::DestroyImmediate(&geyser->Owner());
  for (auto* monster : eng::Engine::FindObjectsOfType<ZK_Monster>())
    eng::Engine::DestroyImmediate(&monster->Owner());
}

} // namespace bench
