#include "engine/ui/CornerMask.h"

#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace eng::ui {

float CornerMask::Coverage(int radiusPixels, int column, int row) {
  // The circle's centre is the mask's bottom-right corner. Distance to the edge, plus half a pixel,
  // approximates the covered area of a pixel on the edge closely enough that the eye sees a
  // smooth arc with no ring of half-covered pixels inside it.
  const float r = static_cast<float>(radiusPixels);
  const float dx = r - (static_cast<float>(column) + 0.5f);
  const float dy = r - (static_cast<float>(row) + 0.5f);
  return std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.f, 1.f);
}

std::shared_ptr<eng::Image> CornerMask::Get(int radiusPixels) {
  static std::map<int, std::shared_ptr<eng::Image>> masks;
  const int radius = std::clamp(radiusPixels, 1, MaxRadius);
  auto& slot = masks[radius];
  if (!slot) {
    slot = std::make_shared<eng::Image>(radius, radius);
    auto& pixels = slot->MutablePixels();
    for (int row = 0; row < radius; ++row)
      for (int column = 0; column < radius; ++column) {
        uint8_t* texel = &pixels[(static_cast<size_t>(row) * radius + column) * 4];
        texel[0] = texel[1] = texel[2] = 255;
        texel[3] = static_cast<uint8_t>(std::lround(Coverage(radius, column, row) * 255.f));
      }
    slot->Touch();
  }
  return slot;
}

} // namespace eng::ui
