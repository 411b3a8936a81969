#pragma once

#include <memory>
#include <string>

namespace eng {

class Image;

// Pictures from the resource folder ("Textures/Sky" reads Textures/Sky.png), shared: every
// material, sprite or interface image naming the same path gets the same image while any holds it.
class Textures {
public:
  // The image, or null when the file is missing or unreadable (error then says which and why).
  static std::shared_ptr<Image> Load(const std::string& path, std::string& error);
  // Forgets every cached picture (tests that change the resource folder).
  static void Clear();
};

} // namespace eng
