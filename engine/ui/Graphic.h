#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string_view>

namespace eng::ui {

class DrawContext;

// Something the interface draws in an element's rectangle: a shape or picture, a text, a raw image.
// Graphics draw in hierarchy order, children over their parents, and are what the pointer hits.
//
// Document fields shared by every graphic:
//   "color"         colour, default white: multiplies the picture (or is the shape's colour).
//   "raycastTarget" default true: the graphic takes taps (for itself or the nearest parent control).
class Graphic : public Component {
public:
  // Lets documents reference any kind of graphic (a button's target graphic).
  static constexpr std::string_view StaticTypeName = "Graphic";

  void Reflect(Fields& fields) override;

  // Colour and hit testing.
  const Color& GetColor() const { return color; }
  void SetColor(const Color& value) { color = value; }
  bool RaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool value) { raycastTarget = value; }
  // A multiplier controls set for their pressed and disabled looks, kept apart from the colour so
  // code may change either without undoing the other.
  const Color& Tint() const { return tint; }
  void SetTint(const Color& value) { tint = value; }
  // The colour drawn: the colour times the tint.
  Color DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

  // Adds this frame's quads; the interface pass calls it in drawing order.
  virtual void Populate(DrawContext& context) = 0;
  // Whether quads may land outside the element's rectangle (a text's long line); the pass skips
  // graphics that cannot and whose rectangle is clipped away.
  virtual bool MayDrawOutsideRect() const { return false; }

private:
  Color color;
  bool raycastTarget = true;
  Color tint; // set by controls, not serialized
};

} // namespace eng::ui
