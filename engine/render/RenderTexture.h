#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace eng {

class Fields;
class Image;

// A picture a camera paints every frame instead of the screen (the kid's portrait, a preview of a
// model), which an interface image or a material then shows. Authored as a data asset
// {"type": "RenderTexture", "width": 256, "height": 256} and shared by path: the camera that
// fills it and the interface image that shows it name the same asset and get the same target.
class RenderTexture : public Asset {
  ENG_TYPE(RenderTexture)
public:
  RenderTexture() = default;
  RenderTexture(int width, int height);

  int Width() const { return width; }
  int Height() const { return height; }
  // The image to put on an interface quad or a material; its pixels live on the GPU and are
  // redrawn each rendered frame (headless it stays empty).
  const std::shared_ptr<Image>& Target();

  // The render texture asset at a resource path, read once and shared. Null when it is missing or
  // broken (error says why).
  static std::shared_ptr<RenderTexture> Shared(const std::string& path, std::string& error);
  static void ClearShared();

  // Data: "width", "height" in pixels (1..4096).
  void Reflect(Fields& fields) override;

private:
  int width = 256;
  int height = 256;
  std::shared_ptr<Image> target; // made on first use, at the size read from data
};

} // namespace eng
