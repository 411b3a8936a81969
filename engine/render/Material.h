#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace eng {

class Image;

// How a surface looks: its colour, an optional picture, whether the sun lights it and whether it
// can be seen through. Authored inline on a renderer, or as a data asset {"type": "Material", ...}
// that every renderer naming it shares, so fading the shared copy fades all of them at once.
class Material : public Asset {
  ENG_TYPE(Material)
public:
  // The colour (straight alpha) multiplies the picture and the mesh's vertex colours.
  const Color& GetColor() const { return color; }
  void SetColor(const Color& value) { color = value; }
  void SetAlpha(float alpha) { color.a = alpha; }
  // The picture, or null for a plain colour.
  const std::shared_ptr<Image>& GetImage() const { return image; }
  void SetImage(std::shared_ptr<Image> value) { image = std::move(value); }

  // Lit surfaces take the scene's directional light and ambient colour; unlit ones show their
  // colour as it is (skies, glows, effects).
  bool Lit() const { return lit; }
  void SetLit(bool value) { lit = value; }
  // Drawn after every opaque surface, back to front, without hiding what is behind. A colour with
  // alpha below 1 is drawn this way too, so a fade needs no change of mode.
  bool Transparent() const { return transparent || color.a < 1.f; }
  void SetTransparent(bool value) { transparent = value; }
  // Adds its light to what is behind instead of covering it (sparks, glows).
  bool Additive() const { return additive; }
  // Both sides of each face are drawn (flat cards seen from either side).
  bool DoubleSided() const { return doubleSided; }
  void SetDoubleSided(bool value) { doubleSided = value; }
  // Fog of the scene covers it with distance.
  bool Fogged() const { return fogged; }

  // The material asset at a resource path, read once and shared by every caller. Null when the
  // asset is missing or broken (error says why).
  static std::shared_ptr<Material> Shared(const std::string& path, std::string& error);
  // Forgets every shared material (tests that change the resource folder).
  static void ClearShared();

  // Data: "color", "texture" (a picture path), "lit", "transparent", "additive", "doubleSided", "fog".
  void Reflect(Fields& fields) override;

private:
  Color color;
  ResourcePath texture;
  bool lit = true;
  bool transparent = false;
  bool additive = false;
  bool doubleSided = false;
  bool fogged = true;
  std::shared_ptr<Image> image; // read from texture when the material is loaded; may be null
};

} // namespace eng
