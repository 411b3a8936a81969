/*
 * Keeps one name-to-factory table for components and one for assets, filled by registration and
 * read when an instance is built by name.
 */
#include "engine/core/Registry.h"

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

#include <map>

namespace eng {

namespace {
// Function-local statics: registration runs during static initialisation of other files.
std::map<std::string, Registry::ComponentFactory, std::less<>>& Components() {
  static std::map<std::string, Registry::ComponentFactory, std::less<>> table;
  return table;
}
std::map<std::string, Registry::AssetFactory, std::less<>>& Assets() {
  static std::map<std::string, Registry::AssetFactory, std::less<>> table;
  return table;
}
} // namespace

// A repeated name replaces the earlier factory. The constant true gives the registration macro's
// static something to be initialised with, which is what makes the call run.
bool Registry::RegisterComponent(std::string_view name, ComponentFactory factory) {
  Components()[std::string(name)] = std::move(factory);
  return true;
}

bool Registry::RegisterAsset(std::string_view name, AssetFactory factory) {
  Assets()[std::string(name)] = std::move(factory);
  return true;
}

// The std::less<> comparator lets find take the string_view directly, without building a string.
std::unique_ptr<Component> Registry::CreateComponent(std::string_view name) {
  auto found = Components().find(name);
  return found == Components().end() ? nullptr : found->second();
}

std::unique_ptr<Asset> Registry::CreateAsset(std::string_view name) {
  auto found = Assets().find(name);
  return found == Assets().end() ? nullptr : found->second();
}

// Names come out sorted, since the map iterates by key, whatever order registration ran in.
std::vector<std::string> Registry::ComponentNames() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Components())
    names.push_back(name);
  return names;
}

} // namespace eng
