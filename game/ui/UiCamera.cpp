#include "game/ui/UiCamera.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(UiCamera);

namespace {

// Below this a size or scale counts as unchanged: layout round-off must not remake the texture.
constexpr float Tolerance = 0.001f;

bool Differs(float a, float b) { return std::abs(a - b) > Tolerance; }

} // namespace

void UiCamera::Reflect(eng::Fields& fields) {
  fields.Field("_particlesCamera", _particlesCamera);
  fields.Field("_targetImage", _targetImage);
  fields.Field("_renderRect", _renderRect);
}

void UiCamera::SetRectTransform(eng::ui::RectTransform* rect) {
  _renderRect = rect;
  ApplyResolution();
}

void UiCamera::Update() {
  if (!_renderRect || !_particlesCamera)
    return;
  const eng::Vec2 size = _renderRect->Size();
  const float width = std::min(size.x, MaxTextureSide);
  const float height = std::min(size.y, MaxTextureSide);
  const float scale = GetTransform().LossyScale().y;
  // The view is checked too: something else (a camera fitter) may have changed it.
  if (Differs(height, _lastSizeH) || Differs(width, _lastSizeW) || Differs(scale, _lastScale) ||
      scale * size.y * 0.5f != _particlesCamera->OrthographicSize())
    ApplyResolution();
}

void UiCamera::ApplyResolution() {
  if (!_renderRect || !_particlesCamera)
    return;
  const eng::Vec2 size = _renderRect->Size();
  const float width = std::min(size.x, MaxTextureSide);
  const float height = std::min(size.y, MaxTextureSide);
  if (width <= 0.f || height <= 0.f)
    return;
  _lastScale = GetTransform().LossyScale().y;
  // The view covers the whole rectangle even where the texture is capped: the picture is then
  // only coarser, never cropped.
  const float orthographicSize = _lastScale * size.y * 0.5f;
  if (!Differs(height, _lastSizeH) && !Differs(width, _lastSizeW) && _renderTexture &&
      orthographicSize == _particlesCamera->OrthographicSize())
    return;
  _lastSizeH = height;
  _lastSizeW = width;
  _particlesCamera->SetOrthographicSize(orthographicSize);

  // Released before the new one is made, so two full-screen textures never live at once.
  _particlesCamera->SetTargetTexture(nullptr);
  _renderTexture.reset();
  const eng::Vec2 screen = eng::Input::ScreenSize();
  const bool portrait = screen.y >= screen.x;
  const int pixelsW = std::max(1, static_cast<int>(portrait ? width : height));
  const int pixelsH = std::max(1, static_cast<int>(portrait ? height : width));
  // The engine gives every render texture a depth buffer (24 bits, plenty for particles).
  _renderTexture = std::make_shared<eng::RenderTexture>(pixelsW, pixelsH);
  _particlesCamera->SetTargetTexture(_renderTexture);

  if (!_targetImage)
    return;
  _targetImage->SetTexture(_renderTexture->Target());
  _targetImage->SetColor(eng::Color{1.f, 1.f, 1.f, 1.f});
  // Native size, centred: one texture pixel per interface unit over the rectangle.
  if (auto* shown = _targetImage->Owner().GetComponent<eng::ui::RectTransform>()) {
    shown->SetSizeDelta({static_cast<float>(pixelsW), static_cast<float>(pixelsH)});
    shown->SetAnchoredPosition({0.f, 0.f});
  }
  _targetImage->GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
}
