/*
 * Keeps a particle system's sorting order tied to a canvas's. Start reads the particles' own order
 * once, and each later value is worked out from it. Update calls Apply when the canvas's order
 * differs from the last one applied.
 */
#include "game/ui/ParticleSetToUpperCanvasLayer.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"

ENG_REGISTER_COMPONENT(ParticleSetToUpperCanvasLayer);

void ParticleSetToUpperCanvasLayer::Reflect(eng::Fields& fields) {
  fields.Field("_canvas", _canvas);
  fields.Field("_particle", _particle);
  fields.Field("_currentLayer", _currentLayer);
  fields.Field("_originalLayer", _originalLayer);
}

int ParticleSetToUpperCanvasLayer::OrderOver(int particleOrder, int canvasOrder) {
  // The sum ties only when the particles' own order is 0: over a canvas at 5, 0 gives 6 and 2
  // gives 7.
  const int order = particleOrder + canvasOrder;
  return order == canvasOrder ? order + 1 : order;
}

eng::ui::Canvas* ParticleSetToUpperCanvasLayer::TheCanvas() const {
  if (_canvas)
    return _canvas.Get();
  return Owner().GetComponentInParent<eng::ui::Canvas>();
}

eng::ParticleSystem* ParticleSetToUpperCanvasLayer::TheParticle() const {
  return _particle ? _particle.Get() : Owner().GetComponent<eng::ParticleSystem>();
}

void ParticleSetToUpperCanvasLayer::Start() {
  if (eng::ParticleSystem* particle = TheParticle())
    _originalLayer = particle->SortingOrder();
  // Applied once even if the canvas's order equals the default last-seen one, or particles and a
  // canvas both at 0 would tie.
  Apply();
}

void ParticleSetToUpperCanvasLayer::Update() {
  const eng::ui::Canvas* canvas = TheCanvas();
  if (canvas && canvas->SortingOrder() != _currentLayer)
    Apply();
}

void ParticleSetToUpperCanvasLayer::Apply() {
  eng::ui::Canvas* canvas = TheCanvas();
  eng::ParticleSystem* particle = TheParticle();
  if (!canvas || !particle)
    return;
  // Built on the stored own order, so raises do not add up: own order 2 gives 7 over 5, then 12
  // over 10.
  particle->SetSortingOrder(OrderOver(_originalLayer, canvas->SortingOrder()));
  _currentLayer = canvas->SortingOrder();
}
