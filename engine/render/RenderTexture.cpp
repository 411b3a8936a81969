/*
 * Gives cameras and their viewers one common picture per asset path. Shared loads the asset on
 * first request and keeps it in a map, and Target makes the image on first use. Later calls return
 * the same objects.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Fields.h"
#include "engine/core/Loader.h"
#include "engine/core/Registry.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <map>

namespace eng {

ENG_REGISTER_ASSET(RenderTexture);

namespace {
constexpr int LargestSide = 4096; // past this a software renderer would spend seconds per frame
}

// Sizes from code are pulled into range, while Reflect reports bad ones from data as errors.
RenderTexture::RenderTexture(int width, int height)
    : width(std::clamp(width, 1, LargestSide)), height(std::clamp(height, 1, LargestSide)) {}

const std::shared_ptr<Image>& RenderTexture::Target() {
  // The size is fixed here, so the data must be read before the first call.
  if (!target)
    target = Image::MakeRenderTarget(width, height);
  return target;
}

void RenderTexture::Reflect(Fields& fields) {
  fields.Field("width", width);
  fields.Field("height", height);
  if (width < 1 || width > LargestSide || height < 1 || height > LargestSide) {
    LoadContext& context = fields.Context();
    context.field = std::string(StaticTypeName) + ".width";
    context.Fail("size must be 1 to " + std::to_string(LargestSide) + " pixels a side");
  }
}

namespace {
std::map<std::string, std::shared_ptr<RenderTexture>>& SharedTextures() {
  static std::map<std::string, std::shared_ptr<RenderTexture>> textures;
  return textures;
}
} // namespace

std::shared_ptr<RenderTexture> RenderTexture::Shared(const std::string& path, std::string& error) {
  auto& shared = SharedTextures();
  if (auto found = shared.find(path); found != shared.end())
    return found->second;
  // The cast also gives null for an asset of another type. Failures are not stored, so the next
  // request tries again.
  auto texture = std::dynamic_pointer_cast<RenderTexture>(Loader::LoadAsset(path, error));
  if (!texture) {
    if (error.empty())
      error = "render texture \"" + path + "\" does not exist";
    return nullptr;
  }
  shared[path] = texture;
  return texture;
}

// Textures still held elsewhere live on, but a later Shared loads a separate one.
void RenderTexture::ClearShared() { SharedTextures().clear(); }

} // namespace eng
