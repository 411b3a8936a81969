#pragma once

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

// A load that cannot go on; the message names the file, the object path and the field.
class LoadError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A path into the resource folder, checked when it is read (no absolute paths, no "..").
struct ResourcePath {
  std::string path;
  bool Empty() const { return path.empty(); }
};

// Where a document load stands, for error messages and for references resolved at the end.
struct LoadContext {
  std::string file;                          // the resource path of the document
  std::string objectPath;                    // "Root/Child" of the object being read
  std::string field;                         // "Type.field" being read
  GameObject* object = nullptr;              // the object whose components are being read
  std::vector<GameObject*> roots;            // the document's root objects, for "/Root/..." references
  std::vector<std::function<void()>> fixups; // references, resolved once every object exists

  std::string Where() const;
  [[noreturn]] void Fail(std::string_view what) const;
};

// Resolves a reference path from an object: "Child/Grandchild", "..", "." or "/Root/Child".
GameObject* ResolveObjectPath(const LoadContext& context, GameObject* from, std::string_view path);
// Loads a data asset for a field; throws LoadError when it is missing or broken.
std::shared_ptr<Asset> LoadAssetForField(const LoadContext& context, const std::string& path);

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <typename T>
struct IsSharedAsset : std::false_type {};
template <typename T>
requires std::is_base_of_v<Asset, T>
struct IsSharedAsset<std::shared_ptr<T>> : std::true_type {
  using Target = T;
};
template <typename T>
concept Reflectable = requires(T& value, class Fields& fields) {
  value.Reflect(fields);
};

template <typename T>
void ReadValue(const nlohmann::json& json, T& value, LoadContext& context);

// The serialized fields of one component, asset or record, read from its JSON object. Each type
// lists its fields once, in data order, in Reflect(Fields&); absent fields keep their defaults.
class Fields {
public:
  Fields(const nlohmann::json& source, LoadContext& context, std::string owner)
      : source(source), context(context), owner(std::move(owner)) {}

  template <typename T>
  void Field(const char* name, T& value) {
    visited.emplace_back(name);
    auto found = source.find(name);
    if (found == source.end())
      return;
    const std::string outer = context.field;
    context.field = owner.empty() ? std::string(name) : owner + "." + name;
    ReadValue(*found, value, context);
    context.field = outer;
  }

  // Fails on a member that no field of the type knows (a typo in data must not pass silently).
  void CheckUnknown(std::initializer_list<std::string_view> reserved = {}) const;
  LoadContext& Context() { return context; }

private:
  const nlohmann::json& source;
  LoadContext& context;
  std::string owner;
  std::vector<std::string> visited;
};

template <typename T>
void ReadValue(const nlohmann::json& json, T& value, LoadContext& context) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean())
      context.Fail("expected true or false");
    value = json.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    using Under = std::underlying_type_t<T>;
    Under raw{};
    ReadValue(json, raw, context);
    value = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T>) {
    if (json.is_number_integer() || json.is_number_unsigned()) {
      if (json.is_number_unsigned()) {
        const auto raw = json.get<uint64_t>();
        if (raw > static_cast<uint64_t>(std::numeric_limits<T>::max()))
          context.Fail("number out of range");
        value = static_cast<T>(raw);
      } else {
        const auto raw = json.get<int64_t>();
        if (raw < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            (raw > 0 && static_cast<uint64_t>(raw) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
          context.Fail("number out of range");
        value = static_cast<T>(raw);
      }
    } else {
      context.Fail("expected a whole number");
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number())
      context.Fail("expected a number");
    value = json.get<T>();
    if (!std::isfinite(value))
      context.Fail("expected a finite number");
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string())
      context.Fail("expected text");
    value = json.get<std::string>();
  } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
    constexpr int size = T::length();
    if (!json.is_array() || json.size() != size)
      context.Fail("expected a list of " + std::to_string(size) + " numbers");
    for (int i = 0; i < size; ++i)
      ReadValue(json[i], value[i], context);
  } else if constexpr (std::is_same_v<T, Quat>) {
    // Rotations are written as Euler angles in degrees.
    Vec3 euler{};
    ReadValue(json, euler, context);
    value = QuatFromEuler(euler);
  } else if constexpr (std::is_same_v<T, Color>) {
    if (json.is_string()) {
      const std::string hex = json.get<std::string>();
      if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#' ||
          hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        context.Fail("expected a colour as #RRGGBB or #RRGGBBAA");
      auto channel = [&](size_t at) {
        return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.f;
      };
      value = {channel(1), channel(3), channel(5), hex.size() == 9 ? channel(7) : 1.f};
    } else if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
      float channels[4] = {1, 1, 1, 1};
      for (size_t i = 0; i < json.size(); ++i)
        ReadValue(json[i], channels[i], context);
      value = {channels[0], channels[1], channels[2], channels[3]};
    } else {
      context.Fail("expected a colour as #RRGGBB or a list of 3 or 4 numbers");
    }
  } else if constexpr (std::is_same_v<T, ResourcePath>) {
    std::string path;
    ReadValue(json, path, context);
    if (!path.empty()) {
      if (std::string refused = Resources::CheckPath(path); !refused.empty())
        context.Fail(refused);
    }
    value.path = std::move(path);
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array())
      context.Fail("expected a list");
    T list;
    list.resize(json.size());
    const std::string outer = context.field;
    for (size_t i = 0; i < json.size(); ++i) {
      context.field = outer + "[" + std::to_string(i) + "]";
      ReadValue(json[i], list[i], context);
    }
    context.field = outer;
    value = std::move(list);
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    if (json.is_null()) {
      value.Reset();
      return;
    }
    if (!json.is_string())
      context.Fail("expected a reference path");
    // Resolved once the whole document exists; the field's address is stable by then.
    T* slot = &value;
    LoadContext* whole = &context;
    context.fixups.push_back([slot, whole, from = context.object, path = json.get<std::string>(),
                              objectPath = context.objectPath, field = context.field]() {
      auto fail = [&](const std::string& what) {
        LoadContext where;
        where.file = whole->file;
        where.objectPath = objectPath;
        where.field = field;
        where.Fail(what);
      };
      GameObject* target = ResolveObjectPath(*whole, from, path);
      if (!target)
        fail("reference \"" + path + "\" does not resolve");
      if constexpr (std::is_same_v<Target, GameObject>) {
        *slot = target;
      } else {
        Target* component = target->GetComponent<Target>();
        if (!component) {
          // A field of the Component base takes any component, and that type has no registered name.
          std::string typeName = "component";
          if constexpr (requires { Target::StaticTypeName; })
            typeName = std::string(Target::StaticTypeName);
          fail("reference \"" + path + "\" has no " + typeName);
        }
        *slot = component;
      }
    });
  } else if constexpr (IsSharedAsset<T>::value) {
    using Target = typename IsSharedAsset<T>::Target;
    if (json.is_null()) {
      value.reset();
      return;
    }
    std::string path;
    ReadValue(json, path, context);
    auto asset = std::dynamic_pointer_cast<Target>(LoadAssetForField(context, path));
    if (!asset)
      context.Fail("\"" + path + "\" is not a " + std::string(Target::StaticTypeName));
    value = std::move(asset);
  } else if constexpr (Reflectable<T>) {
    if (!json.is_object())
      context.Fail("expected an object");
    Fields nested(json, context, context.field);
    const std::string outer = context.field;
    context.field.clear();
    value.Reflect(nested);
    context.field = outer;
    nested.CheckUnknown();
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be serialized");
  }
}

} // namespace eng
