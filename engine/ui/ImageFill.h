#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <span>

namespace eng::ui {

class DrawContext;
struct Patch;

// How a filled image shows part of itself: a bar growing from one side, or a clock hand sweeping.
enum class FillMethod : int8_t {
  None = 0,       // the whole image
  Horizontal = 1, // origin 0 fills from the left, 1 from the right
  Vertical = 2,   // origin 0 fills from the bottom, 1 from the top
  Radial360 = 3,  // a sweep about the centre starting at origin 0 bottom, 1 right, 2 top, 3 left
};
// A sweep's hand turns evenly with the amount, its angle taken in the rectangle's own proportions:
// on a square (a round timer) it is a true clock hand, and each quarter of the amount always fills
// one quarter of the image, whatever its shape.

// Cuts an image's patches down to the part its fill shows and adds what is left to the frame. The
// cut is exact for plain colour and for textures alike: bars keep rectangles, and a sweep is cut
// into rectangles and right triangles whose legs follow the texture's axes.
class ImageFill {
public:
  struct Settings {
    FillMethod method = FillMethod::None;
    int origin = 0;
    float amount = 1.f;    // 0..1
    bool clockwise = true; // radial sweeps only
  };
  // Adds patches cut to the fill of the rectangle bounds (the area the fill is measured over).
  static void Add(DrawContext& context, std::span<const Patch> patches, const Rect& bounds,
                  const Settings& fill, Color color);
};

} // namespace eng::ui

ENG_ENUM_NAMES(eng::ui::FillMethod, None, Horizontal, Vertical, Radial360);
