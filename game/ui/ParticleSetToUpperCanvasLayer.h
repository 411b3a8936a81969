#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class ParticleSystem;
namespace ui {
class Canvas;
}
} // namespace eng

// Particles that belong to a window (confetti over a reward, sparks on a button): they keep
// drawing just above that window's canvas even when the canvas is raised over others.
class ParticleSetToUpperCanvasLayer : public eng::Component {
  ENG_TYPE(ParticleSetToUpperCanvasLayer)
public:
  void Reflect(eng::Fields& fields) override;
  void Start() override;
  void Update() override;

  // The order for particles authored at particleOrder over a canvas at canvasOrder: the two
  // added, one more when that would tie with the canvas (a tie draws by hierarchy, not on top).
  static int OrderOver(int particleOrder, int canvasOrder);

private:
  // The canvas and the particles to order; null when a reference is empty and none is found.
  eng::ui::Canvas* TheCanvas() const;
  eng::ParticleSystem* TheParticle() const;
  void Apply();

  eng::Ref<eng::ui::Canvas> _canvas;       // empty: the nearest canvas on this object or above
  eng::Ref<eng::ParticleSystem> _particle; // empty: the particles beside this component
  int _currentLayer = 0;                   // the canvas order last applied
  int _originalLayer = 0;                  // the particles' own order, read when first active
};
