#pragma once

#include <memory>
#include <string>

namespace eng {
class Image;
}

namespace eng::ui {

// Pictures for the interface read from PNG files in the resource folder, each read once while
// anything still shows it.
class SpriteCache {
public:
  // The picture at a resource path ("Interface/Coin" reads assets/Interface/Coin.png). Null when
  // the path is refused or the file is missing or unreadable; each such path is logged once.
  static std::shared_ptr<eng::Image> Load(const std::string& path);
};

} // namespace eng::ui
