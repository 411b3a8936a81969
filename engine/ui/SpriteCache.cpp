/*
 * Reads interface pictures from disk and shares each one among those showing it: a path is
 * checked, turned into a file name and looked up before anything is read.
 */
#include "engine/ui/SpriteCache.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Image.h"

#include <map>
#include <set>

namespace eng::ui {

std::shared_ptr<eng::Image> SpriteCache::Load(const std::string& path) {
  // Weak pointers keep no picture alive: once its last user lets go, lock() gives null and the
  // file is read again.
  static std::map<std::string, std::weak_ptr<eng::Image>> loaded;
  static std::set<std::string> reported;
  if (std::string refused = Resources::CheckPath(path); !refused.empty()) {
    if (reported.insert(path).second)
      Log::Error("interface picture not loaded: {}", refused);
    return nullptr;
  }
  // Keyed by file, not by path: tests and tools point the resource folder elsewhere.
  const std::string file = Resources::FileFor(path, ".png").string();
  if (auto found = loaded.find(file); found != loaded.end())
    if (auto image = found->second.lock())
      return image;
  std::shared_ptr<eng::Image> image = eng::Image::Load(file);
  if (!image) {
    if (reported.insert(file).second)
      Log::Error("interface picture {} not loaded: {} is missing or not a picture", path, file);
    return nullptr;
  }
  // Only successes are stored, so a failed file is tried again on each call.
  loaded[file] = image;
  return image;
}

} // namespace eng::ui
