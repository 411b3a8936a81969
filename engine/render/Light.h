#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// The sun: light of one colour falling along its object's forward (+z) onto every lit surface.
// A scene has one; when several are enabled the first one enabled lights the world.
class Light : public Component {
  ENG_TYPE(Light)
public:
  const Color& GetColor() const { return color; }
  void SetColor(const Color& value) { color = value; }
  float Intensity() const { return intensity; }
  void SetIntensity(float value) { intensity = value; }
  // The direction the light travels, in world space.
  Vec3 Direction() const;

  // The light of the scene, or null when there is none.
  static Light* Main();

  // Data: "color", "intensity".
  void Reflect(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

private:
  Color color{1.f, 0.96f, 0.88f, 1.f};
  float intensity = 1.f;
};

} // namespace eng
