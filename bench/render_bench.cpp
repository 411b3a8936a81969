// One rendered 540 × 960 frame on whatever GL the machine has (Mesa's software rasteriser when
// there is no GPU). The figure is the shipped game scene mid-flight, the arrow flying over live
// chunks and the interface over it, beside a frame that only clears the screen through the same
// path; each runs with four samples a pixel and with none. A small synthetic world of ground,
// boxes and trees under fog stays as a second figure.

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/startup/StartupFlow.h"

#include "bench/FreshGame.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The window and device live for the whole program: making a context takes far longer than a frame.
struct Screen {
  eng::Window window;
  eng::GraphicsDevice device;
  std::string failure;
  bool ready = false;

  Screen() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    ready = window.Open(options, failure) && device.Initialise(failure);
  }
};

Screen& TheScreen() {
  static Screen* screen = new Screen; // kept to the end: GL teardown at exit order is not worth the risk
  return *screen;
}

eng::MeshRenderer* AddShape(const eng::Vec3& at, eng::MeshPart part, const eng::Color& color) {
  eng::GameObject* object = eng::Engine::CreateObject("Shape");
  object->GetTransform().SetPosition(at);
  auto* renderer = object->AddComponent<eng::MeshRenderer>();
  part.color = color;
  renderer->SetParts({part});
  return renderer;
}

void BuildWorld(bool withScene) {
  using namespace eng;
  Engine::Reset();
  auto* camera = Engine::CreateObject("Camera")->AddComponent<Camera>();
  camera->GetTransform().SetPosition({0, 6, -16});
  camera->GetTransform().SetEulerAngles({14, 0, 0});
  camera->SetClearColor({0.75f, 0.85f, 0.95f, 1});
  if (!withScene)
    return;
  Engine::CreateObject("Sun")->AddComponent<Light>()->GetTransform().SetEulerAngles({50, -30, 0});
  auto* settings = Engine::CreateObject("Settings")->AddComponent<RenderSettings>();
  settings->SetFog(true);
  settings->SetFogColor({0.75f, 0.85f, 0.95f, 1});
  settings->SetFogRange(20, 140);
  MeshPart ground;
  ground.size = {80, 1, 220};
  AddShape({0, -0.5f, 80}, ground, {0.43f, 0.75f, 0.35f, 1});
  MeshPart box;
  box.size = {2, 2, 2};
  for (int i = 0; i < 8; ++i)
    AddShape({(i % 2 ? 4.f : -4.f), 1, 4.f + 12.f * static_cast<float>(i)}, box, {0.85f, 0.5f, 0.17f, 1});
  MeshPart trunk;
  trunk.shape = MeshPart::Shape::Cylinder;
  trunk.size = {0.8f, 3, 0.8f};
  MeshPart crown;
  crown.shape = MeshPart::Shape::Cone;
  crown.size = {4, 6, 4};
  for (int i = 0; i < 6; ++i) {
    const float x = i % 2 ? -9.f : 10.f;
    const float z = 20.f + 18.f * static_cast<float>(i);
    AddShape({x, 1.5f, z}, trunk, {0.55f, 0.35f, 0.17f, 1});
    AddShape({x, 6, z}, crown, {0.18f, 0.55f, 0.34f, 1});
  }
}

// A pixel read waits for the rasteriser, so the time is the frame's, not just its commands'.
void WaitForFrame(const eng::Vec2& size) {
  uint8_t pixel[4];
  glReadPixels(static_cast<GLint>(size.x / 2), static_cast<GLint>(size.y / 2), 1, 1, GL_RGBA,
               GL_UNSIGNED_BYTE, pixel);
  benchmark::DoNotOptimize(pixel);
}

Screen* ReadyScreen(benchmark::State& state) {
  Screen& screen = TheScreen();
  if (!screen.ready) {
    state.SkipWithError(("no OpenGL context: " + screen.failure).c_str());
    return nullptr;
  }
  screen.device.SetScreenSamples(static_cast<int>(state.range(0)));
  return &screen;
}

void Report(benchmark::State& state, const Screen& screen) {
  state.counters["draws"] = screen.device.DrawCalls();
  state.counters["triangles"] = static_cast<double>(screen.device.Triangles());
  state.counters["samples"] = screen.device.ScreenSamples();
}

// Frames drawn: one second of flight follows the second already flown, so the arrow is still up.
constexpr int FlightFrames = 60;

// The game scene one second into a full-power shot. The game steps headless between frames, out
// of the timing (the run's benchmarks time the simulation), so the figure is the drawing alone of
// a flight that moves on: chunks come and go and the trails grow as in play.
void BM_FrameMidFlight(benchmark::State& state) {
  Screen* screen = ReadyScreen(state);
  if (!screen)
    return;
  bench::FreshGame game("longshot-render-bench");
  const eng::Vec2 size = screen->window.DrawableSize();
  eng::Input::SetScreenSize(size);
  eng::RenderSystem::Attach(&screen->device);
  eng::Engine::LoadSceneNow(StartupFlow::GameScene);
  bench::FreshGame::Steps(3);
  ZK_Bow* bow = ZK_Bow::Instance();
  bow->Press(1.f);
  bow->Release();
  bench::FreshGame::Steps(60);
  // The first frame uploads every mesh and picture; play pays that once, before the flight.
  eng::RenderSystem::RenderFrame(size);
  WaitForFrame(size);
  int flying = 0;
  for (auto _ : state) {
    state.PauseTiming();
    eng::Engine::Step(bench::Frame);
    if (const ZK_Arrow* arrow = bow->CurrentArrowReleased.Get(); arrow && arrow->IsActive)
      ++flying;
    state.ResumeTiming();
    eng::RenderSystem::RenderFrame(size);
    WaitForFrame(size);
  }
  Report(state, *screen);
  state.counters["flying"] = static_cast<double>(flying) / static_cast<double>(state.iterations());
  bench::CountLive(state);
  eng::RenderSystem::Attach(nullptr);
}

// The floor: the same window, device and frame path with nothing in the scene, so the screen is
// only cleared (and resolved, with samples) and the frame's fence waited on.
void BM_FrameClearOnly(benchmark::State& state) {
  Screen* screen = ReadyScreen(state);
  if (!screen)
    return;
  bench::FreshGame game("longshot-render-bench-clear");
  eng::DrawList::Interface().Clear(); // what an earlier benchmark's interface left
  const eng::Vec2 size = screen->window.DrawableSize();
  eng::Input::SetScreenSize(size);
  eng::RenderSystem::Attach(&screen->device);
  for (auto _ : state) {
    eng::RenderSystem::RenderFrame(size);
    WaitForFrame(size);
  }
  Report(state, *screen);
  eng::RenderSystem::Attach(nullptr);
}

BENCHMARK(BM_FrameMidFlight)
    ->ArgName("samples")
    ->Arg(4)
    ->Arg(2)
    ->Arg(1)
    ->Iterations(FlightFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameClearOnly)->ArgName("samples")->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

void RenderFrames(benchmark::State& state, bool withScene) {
  Screen* ready = ReadyScreen(state);
  if (!ready)
    return;
  Screen& screen = *ready;
  BuildWorld(withScene);
  eng::RenderSystem::Attach(&screen.device);
  eng::Engine::SetHeadless(false);
  const eng::Vec2 size = screen.window.DrawableSize();
  eng::Input::SetScreenSize(size);
  for (auto _ : state) {
    eng::Engine::Step(1.0 / 60);
    WaitForFrame(size);
  }
  Report(state, screen);
  eng::RenderSystem::Attach(nullptr);
  eng::Engine::SetHeadless(true);
  eng::Engine::Reset();
}

void BM_RenderedFrame(benchmark::State& state) { RenderFrames(state, true); }
void BM_ClearOnlyFrame(benchmark::State& state) { RenderFrames(state, false); }

BENCHMARK(BM_RenderedFrame)->ArgName("samples")->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearOnlyFrame)->ArgName("samples")->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
