#pragma once

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

#include <memory>

namespace eng {
class Image;
}

namespace eng::ui {

// A coloured shape or picture filling an element: panels, rounded buttons, icons, progress bars.
//
// Document fields (after Graphic's "color" and "raycastTarget"):
//   "sprite"          resource path of a PNG without ".png" ("Interface/Coin"); empty: plain
//                     colour.
//   "cornerRadius"    canvas units, default 0: rounds a plain image's corners with smooth edges
//                     (half the height makes a pill; a square with half its side is a circle).
//   "keepProportions" default false: shows the sprite at its own proportions, centred.
//   "fillMethod"      0 none, 1 horizontal, 2 vertical, 3 radial 360 (see FillMethod).
//   "fillOrigin"      where the fill starts (see FillMethod), default 0.
//   "fillAmount"      0..1, default 1.
//   "fillClockwise"   default true: the direction of a radial sweep.
class Image : public Graphic {
  ENG_TYPE(Image)
public:
  void Reflect(Fields& fields) override;
  void Awake() override;

  // The picture: read from the sprite path on Awake, or set by code. Null draws plain colour.
  const std::shared_ptr<eng::Image>& Sprite() const { return sprite; }
  void SetSprite(std::shared_ptr<eng::Image> picture) { sprite = std::move(picture); }
  // Reads a picture from a resource path now; a missing file leaves plain colour (logged once).
  void SetSpritePath(const std::string& path);

  // Shape.
  float CornerRadius() const { return cornerRadius; }
  void SetCornerRadius(float radius) { cornerRadius = radius; }
  bool KeepProportions() const { return keepProportions; }
  void SetKeepProportions(bool value) { keepProportions = value; }

  // Fill.
  FillMethod GetFillMethod() const { return fillMethod; }
  void SetFillMethod(FillMethod method) { fillMethod = method; }
  int FillOrigin() const { return fillOrigin; }
  void SetFillOrigin(int origin) { fillOrigin = origin; }
  float FillAmount() const { return fillAmount; }
  // Kept in 0..1.
  void SetFillAmount(float amount);
  bool FillClockwise() const { return fillClockwise; }
  void SetFillClockwise(bool value) { fillClockwise = value; }

  void Populate(DrawContext& context) override;

private:
  ResourcePath spritePath;
  float cornerRadius = 0.f;
  bool keepProportions = false;
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;
  float fillAmount = 1.f;
  bool fillClockwise = true;

  std::shared_ptr<eng::Image> sprite; // may be null: plain colour
  std::shared_ptr<eng::Image> mask;   // the corner mask last used, kept to skip the lookup
  int maskRadius = 0;                 // its radius in pixels
};

} // namespace eng::ui
