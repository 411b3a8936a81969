#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Fields;
class Image;
struct ResourcePath;

// Pictures from the resource folder ("Textures/Sky" reads Textures/Sky.png), shared: every
// material, sprite or interface image naming the same path gets the same image while any holds it.
class Textures {
public:
  // The image, or null when the file is missing or unreadable (error then says which and why).
  static std::shared_ptr<Image> Load(const std::string& path, std::string& error);
  // The picture a "texture" field names, for a type's Reflect: null for an empty path; a missing
  // or unreadable picture fails the load, naming "<owner>.texture".
  static std::shared_ptr<Image> LoadField(Fields& fields, std::string_view owner,
                                          const ResourcePath& texture);
  // Forgets every cached picture (tests that change the resource folder).
  static void Clear();
};

} // namespace eng
