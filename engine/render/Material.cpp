/*
 * Reads a material's fields and picture, and caches material assets by path so that callers share
 * one object. The cache owns its materials, so they stay loaded until ClearShared; existing
 * holders keep the old object after that, while the next Shared call loads a new one.
 */
#include "engine/render/Material.h"

#include "engine/core/Loader.h"
#include "engine/core/Registry.h"
#include "engine/render/Image.h"
#include "engine/render/Textures.h"

#include <map>

namespace eng {

ENG_REGISTER_ASSET(Material);

void Material::Reflect(Fields& fields) {
  fields.Field("color", color);
  fields.Field("texture", texture);
  fields.Field("lit", lit);
  fields.Field("transparent", transparent);
  fields.Field("additive", additive);
  fields.Field("doubleSided", doubleSided);
  fields.Field("fog", fogged);
  // Has to follow the read of texture, whose path it loads.
  image = Textures::LoadField(fields, StaticTypeName, texture);
}

namespace {
std::map<std::string, std::shared_ptr<Material>>& SharedMaterials() {
  static std::map<std::string, std::shared_ptr<Material>> materials;
  return materials;
}
} // namespace

std::shared_ptr<Material> Material::Shared(const std::string& path, std::string& error) {
  auto& shared = SharedMaterials();
  if (auto found = shared.find(path); found != shared.end())
    return found->second;
  // The cast also gives null for an asset of another type. Failures are not cached, so a later
  // call tries again.
  auto material = std::dynamic_pointer_cast<Material>(Loader::LoadAsset(path, error));
  if (!material) {
    if (error.empty())
      error = "material \"" + path + "\" does not exist";
    return nullptr;
  }
  shared[path] = material;
  return material;
}

void Material::ClearShared() { SharedMaterials().clear(); }

} // namespace eng
