/*
 * Loads pictures by resource path and shares them through a map of weak pointers. Load checks the
 * path, then tries the map, and reads the file only when no living image is found; LoadField wraps
 * it for Reflect and passes a failure to the load context.
 */
#include "engine/render/Textures.h"

#include "engine/core/Fields.h"

#include "engine/io/Resources.h"
#include "engine/render/Image.h"

#include <map>

namespace eng {

namespace {
// Weak, so a picture nothing shows any more leaves memory; it is read again if it comes back.
std::map<std::string, std::weak_ptr<Image>>& Cache() {
  static std::map<std::string, std::weak_ptr<Image>> cache;
  return cache;
}
} // namespace

std::shared_ptr<Image> Textures::LoadField(Fields& fields, std::string_view owner,
                                           const ResourcePath& texture) {
  if (texture.Empty())
    return nullptr;
  std::string error;
  std::shared_ptr<Image> image = Load(texture.path, error);
  if (!image) {
    LoadContext& context = fields.Context();
    context.field = std::string(owner) + ".texture";
    context.Fail(error);
  }
  return image;
}

std::shared_ptr<Image> Textures::Load(const std::string& path, std::string& error) {
  if (std::string refused = Resources::CheckPath(path); !refused.empty()) {
    error = refused;
    return nullptr;
  }
  auto& cache = Cache();
  // An entry whose image has died fails to lock and falls through to a fresh read, which
  // overwrites it below. Failed reads are not stored, so the next call tries the file again.
  if (auto found = cache.find(path); found != cache.end())
    if (auto image = found->second.lock())
      return image;
  const auto file = Resources::FileFor(path, ".png");
  auto image = Image::Load(file.string());
  if (!image) {
    error = "picture \"" + path + "\" cannot be read (" + file.string() + ")";
    return nullptr;
  }
  cache[path] = image;
  return image;
}

// Images still held elsewhere live on, but loading their path again then makes a second, separate
// image.
void Textures::Clear() { Cache().clear(); }

} // namespace eng
