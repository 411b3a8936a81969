/*
 * Runs the render step: lighting is gathered once, then each camera is bound, cleared, gathered
 * and drawn in turn. The attached device, the reused queue and the frame's counters live in one
 * shared state. Nothing happens until Attach has supplied a device that is ready.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"

namespace eng {

namespace {

struct State {
  GraphicsDevice* device = nullptr;
  RenderQueue queue; // reused every camera, so its lists keep their memory
  int cameras = 0;
  int items = 0;
  int culled = 0;
};

State state;

// The variable exists for its initialiser, which adds the render step to the engine at program
// start.
const bool registered [[maybe_unused]] =
    Engine::AddSystem(FrameStage::Render, [] { RenderSystem::RenderFrame(Input::ScreenSize()); });

SceneLighting GatherLighting() {
  SceneLighting lighting;
  // Without a main light, direction and colour keep the defaults of SceneLighting.
  if (const Light* light = Light::Main()) {
    lighting.lightDirection = light->Direction();
    const Color& c = light->GetColor();
    const float k = light->Intensity();
    // Intensity is folded into the colour: red 0.5 at intensity 2 arrives as 1.
    lighting.lightColor = {c.r * k, c.g * k, c.b * k, 1.f};
  }
  lighting.ambient = RenderSettings::CurrentAmbient();
  if (const RenderSettings* settings = RenderSettings::Current(); settings && settings->Fog()) {
    lighting.fog = true;
    lighting.fogColor = settings->FogColor();
    lighting.fogStart = settings->FogStart();
    lighting.fogEnd = settings->FogEnd();
  }
  return lighting;
}

void DrawCamera(GraphicsDevice& device, const Camera& camera, const Image* target, const Vec2& screenSize,
                const SceneLighting& lighting) {
  // Binding comes first, as the clear and the draws go to the bound target.
  device.BindTarget(target, screenSize, camera.PixelRect());
  if (camera.GetClearMode() != Camera::ClearMode::Nothing)
    device.Clear(camera.GetClearMode() == Camera::ClearMode::Color, camera.ClearColor());
  const CameraView view = camera.View();
  // The queue is refilled for each camera, and renderers may rebuild their meshes while it fills,
  // so it has to be drawn before the next camera gathers.
  state.queue.Gather(view);
  device.DrawQueue(state.queue, view, lighting);
  ++state.cameras;
  state.items += static_cast<int>(state.queue.Opaque().size() + state.queue.Transparent().size());
  state.culled += state.queue.Culled();
}

} // namespace

void RenderSystem::Attach(GraphicsDevice* device) { state.device = device; }
GraphicsDevice* RenderSystem::Device() { return state.device; }

void RenderSystem::RenderFrame(const Vec2& screenSize) {
  GraphicsDevice* device = state.device;
  if (!device || !device->Ready())
    return;
  // Reset only once a frame will be drawn; with no ready device the counters keep the last drawn
  // frame's numbers.
  state.cameras = state.items = state.culled = 0;
  const SceneLighting lighting = GatherLighting();
  // A copy, so both passes below go through the same cameras in the same order.
  const std::vector<Camera*> cameras = Camera::All();

  // Render textures first, so a screen camera or the interface shows this frame's picture.
  for (Camera* camera : cameras)
    if (const auto& texture = camera->TargetTexture())
      DrawCamera(*device, *camera, texture->Target().get(), screenSize, lighting);

  // Without a screen camera the screen is black rather than last frame's leftovers.
  const Vec4 whole(0.f, 0.f, screenSize.x, screenSize.y);
  // Cleared once over the whole screen, so parts that no camera's rectangle covers stay black.
  device->BindTarget(nullptr, screenSize, whole);
  device->Clear(true, Color{0.f, 0.f, 0.f, 1.f});
  for (Camera* camera : cameras)
    if (!camera->TargetTexture())
      DrawCamera(*device, *camera, nullptr, screenSize, lighting);

  device->DrawInterface(DrawList::Interface(), screenSize);
  device->EndFrame();
}

int RenderSystem::CamerasDrawn() { return state.cameras; }
int RenderSystem::ItemsDrawn() { return state.items; }
int RenderSystem::ItemsCulled() { return state.culled; }

} // namespace eng
