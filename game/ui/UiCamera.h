#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace eng {
class Camera;
class RenderTexture;
namespace ui {
class RawImage;
class RectTransform;
} // namespace ui
} // namespace eng

// The camera that paints particles into an interface picture (sparks over a reward window): its
// render texture matches a rectangle of the interface pixel for pixel and its view that
// rectangle's height, so the effect lines up with the window around it.
class UiCamera : public eng::Component {
  ENG_TYPE(UiCamera)
public:
  // The largest render texture side made, in pixels (what phones' graphics accept).
  static constexpr float MaxTextureSide = 4096.f;

  void Reflect(eng::Fields& fields) override;
  void Update() override;

  // Wiring from code (what a scene's data gives the fields).
  void SetParticlesCamera(eng::Camera* camera) { _particlesCamera = camera; }
  void SetTargetImage(eng::ui::RawImage* image) { _targetImage = image; }
  // The rectangle to match; applied at once.
  void SetRectTransform(eng::ui::RectTransform* rect);
  // The texture painted into; null until a rectangle of some size was seen.
  const std::shared_ptr<eng::RenderTexture>& RenderTexture() const { return _renderTexture; }

private:
  // Remakes the texture and refits the camera when the rectangle, the scale or the view changed.
  void ApplyResolution();

  eng::Ref<eng::Camera> _particlesCamera;             // the camera that paints the particles
  eng::Ref<eng::ui::RawImage> _targetImage;           // the picture that shows them; may be empty
  eng::Ref<eng::ui::RectTransform> _renderRect;       // the rectangle matched; empty: nothing done
  std::shared_ptr<eng::RenderTexture> _renderTexture; // made by code, replaced on every resize
  float _lastSizeH = 0.f;                             // rectangle height last applied, capped
  float _lastSizeW = 0.f;                             // rectangle width last applied, capped
  float _lastScale = 0.f;                             // the object's world y scale last seen
};
