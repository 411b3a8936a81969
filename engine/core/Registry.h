#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class Asset;

// The named component and asset types documents can build. Each type registers itself once, from
// its own source file, with ENG_REGISTER_COMPONENT or ENG_REGISTER_ASSET.
class Registry {
public:
  using ComponentFactory = std::function<std::unique_ptr<Component>()>;
  using AssetFactory = std::function<std::unique_ptr<Asset>()>;

  static bool RegisterComponent(std::string_view name, ComponentFactory factory);
  static bool RegisterAsset(std::string_view name, AssetFactory factory);
  // A new instance of a registered type, or null for an unknown name.
  static std::unique_ptr<Component> CreateComponent(std::string_view name);
  static std::unique_ptr<Asset> CreateAsset(std::string_view name);
  static std::vector<std::string> ComponentNames();
};

} // namespace eng

#define ENG_REGISTER_COMPONENT(Type)                                                                         \
  static const bool registered_##Type [[maybe_unused]] =                                                     \
      ::eng::Registry::RegisterComponent(Type::StaticTypeName, [] { return std::make_unique<Type>(); })

#define ENG_REGISTER_ASSET(Type)                                                                             \
  static const bool registered_##Type [[maybe_unused]] =                                                     \
      ::eng::Registry::RegisterAsset(Type::StaticTypeName, [] { return std::make_unique<Type>(); })
