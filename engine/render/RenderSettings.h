#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// The look of a whole scene: the ambient light that reaches every lit surface, and the linear
// fog that fades far things into one colour (so the endless world has no visible edge). One per
// scene; without one the defaults below hold and there is no fog.
class RenderSettings : public Component {
  ENG_TYPE(RenderSettings)
public:
  const Color& AmbientColor() const { return ambientColor; }
  void SetAmbientColor(const Color& value) { ambientColor = value; }

  // Fog: none before fogStart, all fog colour from fogEnd, in world units in front of the camera.
  bool Fog() const { return fog; }
  void SetFog(bool value) { fog = value; }
  const Color& FogColor() const { return fogColor; }
  void SetFogColor(const Color& value) { fogColor = value; }
  float FogStart() const { return fogStart; }
  float FogEnd() const { return fogEnd; }
  void SetFogRange(float start, float end);
  // How much of a point at this distance is fog, 0..1 (0 when fog is off).
  float FogAmount(float distance) const;

  // The settings of the scene, or null when it has none.
  static RenderSettings* Current();
  // The ambient colour and fog in force (the defaults when no settings are present).
  static Color CurrentAmbient();

  // Data: "ambientColor", "fog", "fogColor", "fogStart", "fogEnd".
  void Reflect(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

private:
  Color ambientColor{0.42f, 0.45f, 0.52f, 1.f};
  bool fog = false;
  Color fogColor{0.75f, 0.85f, 0.95f, 1.f};
  float fogStart = 0.f;
  float fogEnd = 300.f;
};

} // namespace eng
