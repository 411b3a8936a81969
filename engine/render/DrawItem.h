#pragma once

#include "engine/core/Math.h"

namespace eng {

class Image;
class Mesh;

// One mesh to draw for one camera, with everything the GPU needs to shade it. Renderers make
// these while a camera gathers what it sees; they live only until that camera has drawn.
struct DrawItem {
  const Mesh* mesh = nullptr;   // owned by the renderer that made the item
  Mat4 model{1.f};              // local to world
  Color color;                  // material colour times the renderer's tint
  const Image* image = nullptr; // null: plain colour
  bool lit = true;
  bool transparent = false;
  bool additive = false;
  bool doubleSided = false;
  bool fogged = true;
  int sortingOrder = 0; // among transparent items: lower draws first, whatever the distance
  float depth = 0.f;    // distance from the camera along its view, for sorting
};

} // namespace eng
