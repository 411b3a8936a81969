#pragma once

#include "engine/core/Asset.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonError.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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
  // The parsed document being read, or null for JSON of no document (a test's own); what
  // Fields::SharedField keys its copies by.
  std::shared_ptr<const nlohmann::json> document;

  std::string Where() const;
  [[noreturn]] void Fail(std::string_view what) const;
};

// Told of every non-empty resource path a load reads, with where it was read (file, object path,
// field). Nothing watches in the game; a checker of the resource folder watches to test that each
// named resource exists, which the loader itself leaves to the code that uses the path.
using ResourcePathWatcher = std::function<void(const LoadContext& where, const std::string& path)>;
void WatchResourcePaths(ResourcePathWatcher watcher);
const ResourcePathWatcher& ResourcePathWatch();

// Resolves a reference path from an object: "Child/Grandchild", "..", "." or "/Root/Child".
GameObject* ResolveObjectPath(const LoadContext& context, GameObject* from, std::string_view path);
// Loads a data asset for a field; throws LoadError when it is missing or broken.
std::shared_ptr<Asset> LoadAssetForField(const LoadContext& context, const std::string& path);

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsTextMap : std::false_type {};
template <typename T, typename C, typename A>
struct IsTextMap<std::map<std::string, T, C, A>> : std::true_type {};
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

// The JSON a save is written to: ordered, so record fields keep the order their Reflect lists them
// in. Saves are read from plain JSON, whose sorted objects keep a hostile file with a million keys
// from costing a million squared steps.
using SaveWriter = nlohmann::ordered_json;
using SaveReader = nlohmann::json;

// The kinds that cannot be null in a save; reading null as one of them is an error.
template <typename T>
inline constexpr bool IsSavedValueType =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::chrono::weekday>;

// Whether a field of the type has a save form. References, data assets, resource paths, vectors
// and colours exist only in authored data; a record is assumed to hold savable fields, and one
// that does not is refused when it is saved (Fields::Field).
template <typename T>
struct HasSavedForm
    : std::bool_constant<IsSavedValueType<T> || std::is_same_v<T, std::string> || Reflectable<T>> {};
template <typename T, typename A>
struct HasSavedForm<std::vector<T, A>> : HasSavedForm<T> {};
template <typename T>
struct HasSavedForm<std::optional<T>> : HasSavedForm<T> {};
template <typename T, typename C, typename A>
struct HasSavedForm<std::map<std::string, T, C, A>> : HasSavedForm<T> {};

template <typename T>
void ReadValue(const nlohmann::json& json, T& value, LoadContext& context);
template <typename T>
void ReadSaved(const SaveReader& in, T& value);
template <typename T>
void WriteSaved(SaveWriter& out, const T& value);

// The one visitor of a type's serialized fields. Each component, data asset and record lists its
// fields once, in data order, in Reflect(Fields&), and the same list serves every use:
// - Load: authored data (scenes, templates, data assets). Strict: an unknown member, a wrong type,
//   an out-of-range number or an unresolved reference stops the load with
//   "file: Object/Path: Type.field: what". Enumerations with a names table (EnumNames.h) are read
//   from a member's name or its integer.
// - ReadSave: a save file. A damaged value throws JsonError, so the store keeps its default instead
//   of a wrong value: a text is not a number, an integer has no fraction or exponent and fits its
//   type, a null number, flag, enumeration or weekday is damage. Unknown members ("$type" among
//   them) are ignored; a null text, list, map or record keeps the default. Enumerations are
//   integers only; one with a names table keeps its default for a number none of its members has.
// - WriteSave: a save file, each field in the order listed, enumerations as integers.
// Absent fields keep their defaults in both reading modes.
class Fields {
public:
  enum class Mode { Load, ReadSave, WriteSave };
  struct ReadingSave {};

  // Reading authored data; owner is "Type" or "Type.field" and starts the field names in messages.
  Fields(const nlohmann::json& source, LoadContext& context, std::string owner)
      : mode(Mode::Load), source(&source), context(&context), owner(std::move(owner)) {}
  // Reading a saved record from its JSON object.
  Fields(const SaveReader& source, ReadingSave) : mode(Mode::ReadSave), source(&source), context(&scratch) {}
  // Writing a saved record into a JSON object.
  explicit Fields(SaveWriter& out) : mode(Mode::WriteSave), out(&out), context(&scratch) {}
  // A visitor points into its context; a copy would point into another one's.
  Fields(const Fields&) = delete;
  Fields& operator=(const Fields&) = delete;

  // Visits one field: reads it from the source or writes it out, as the mode says.
  template <typename T>
  void Field(const char* name, T& value) {
    switch (mode) {
    case Mode::Load:
      LoadField(name, value);
      return;
    case Mode::ReadSave:
      if constexpr (HasSavedForm<T>::value) {
        auto found = source->find(name);
        if (found == source->end())
          return;
        try {
          ReadSaved(*found, value);
        } catch (const JsonError& error) {
          throw error.Within(std::string(".") + name);
        }
      } else {
        RefuseUnsaved(name);
      }
      return;
    case Mode::WriteSave:
      if constexpr (HasSavedForm<T>::value)
        WriteSaved((*out)[name], value);
      else
        RefuseUnsaved(name);
      return;
    }
  }

  // Visits a field read alike from every copy of a document and costly to read (a mesh's hundreds
  // of parts): in Load it is read once per place in a loaded document and copied after, so a chunk
  // built the hundredth time does not walk its JSON again. A document read anew (another file
  // behind the path) is read anew. Elsewhere it is Field.
  template <typename T>
  void SharedField(const char* name, T& value);

  // What the visit does, for a Reflect whose extra steps belong to one use only.
  Mode GetMode() const { return mode; }
  // Fails on a member that no field of the type knows (a typo in data must not pass silently).
  // Saves ignore unknown members, so outside Load this does nothing.
  void CheckUnknown(std::initializer_list<std::string_view> reserved = {}) const;
  // Where the visit stands, for a Reflect that checks what it read. Outside Load it is an empty
  // context: its Fail makes a saved value unreadable (read as the default), and met while writing
  // it means the record holds a value it would refuse to read back.
  LoadContext& Context() { return *context; }
  // A field's name as load errors give it ("Type.field"), for a Reflect that fails on one.
  std::string NameOf(const char* name) const {
    return owner.empty() ? std::string(name) : owner + "." + name;
  }

private:
  template <typename T>
  void LoadField(const char* name, T& value) {
    visited.emplace_back(name);
    auto found = source->find(name);
    if (found == source->end())
      return;
    const std::string outer = context->field;
    context->field = NameOf(name);
    ReadValue(*found, value, *context);
    context->field = outer;
  }
  // A field that exists only in authored data, met in a record being saved: a mistake in the
  // record's Reflect, not in the save.
  [[noreturn]] static void RefuseUnsaved(const char* name);

  Mode mode;
  const nlohmann::json* source = nullptr; // the object read from, outside WriteSave
  SaveWriter* out = nullptr;              // the object written to, in WriteSave
  LoadContext* context;
  LoadContext scratch; // the context of a save visit
  std::string owner;
  std::vector<std::string> visited;
};

template <typename T>
void Fields::SharedField(const char* name, T& value) {
  if (mode != Mode::Load || !context->document) {
    Field(name, value);
    return;
  }
  const auto found = source->find(name);
  if (found == source->end()) {
    visited.emplace_back(name);
    return;
  }
  // Keyed by the value's place in its document: a loaded document never changes, and the weak
  // handle tells a live document from a new one that took the memory of one since freed.
  struct Copy {
    std::weak_ptr<const nlohmann::json> document;
    T value;
  };
  static std::map<const nlohmann::json*, Copy> copies;
  static std::size_t sweepAt = 64;
  const nlohmann::json* at = &*found;
  const auto sameDocument = [this](const std::weak_ptr<const nlohmann::json>& held) {
    return !held.owner_before(context->document) && !context->document.owner_before(held) && !held.expired();
  };
  if (const auto hit = copies.find(at); hit != copies.end() && sameDocument(hit->second.document)) {
    visited.emplace_back(name);
    value = hit->second.value;
    return;
  }
  LoadField(name, value);
  if (copies.size() >= sweepAt) {
    std::erase_if(copies, [](const auto& entry) { return entry.second.document.expired(); });
    sweepAt = std::max<std::size_t>(64, copies.size() * 2);
  }
  copies.insert_or_assign(at, Copy{context->document, value});
}

// The longest text an authored field may hold. The longest the game has is a line of a window
// (about 100 bytes); a damaged document with megabytes of text would stall the text layout.
inline constexpr std::size_t MaxAuthoredTextBytes = 16 * 1024;

// A text for an error message, cut short so that a hostile file cannot make the message huge.
std::string ShortText(std::string_view text);

// ---- Authored data ---------------------------------------------------------------------------------

template <typename T>
void ReadValue(const nlohmann::json& json, T& value, LoadContext& context) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean())
      context.Fail("expected true or false");
    value = json.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (NamedEnum<T>) {
      if (json.is_string()) {
        const std::string& name = json.get_ref<const std::string&>();
        const std::optional<T> member = EnumFromName<T>(name);
        if (!member)
          context.Fail("unknown value \"" + ShortText(name) + "\" of " + std::string(EnumNames<T>::TypeName));
        value = *member;
        return;
      }
      if (!json.is_number_integer() && !json.is_number_unsigned())
        context.Fail("expected a name of " + std::string(EnumNames<T>::TypeName) + " or a whole number");
    }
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
  } else if constexpr (std::is_same_v<T, std::chrono::weekday>) {
    int day = 0;
    ReadValue(json, day, context);
    if (day < 0 || day > 6)
      context.Fail("expected a weekday from 0 (Sunday) to 6");
    value = std::chrono::weekday(static_cast<unsigned>(day));
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string())
      context.Fail("expected text");
    const std::string& text = json.get_ref<const std::string&>();
    if (text.size() > MaxAuthoredTextBytes)
      context.Fail("text of " + std::to_string(text.size()) + " bytes is longer than the limit of " +
                   std::to_string(MaxAuthoredTextBytes));
    value = text;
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
      if (const ResourcePathWatcher& watch = ResourcePathWatch())
        watch(context, path);
    }
    value.path = std::move(path);
  } else if constexpr (IsOptional<T>::value) {
    if (json.is_null()) {
      value.reset();
      return;
    }
    typename T::value_type inner{};
    ReadValue(json, inner, context);
    value = std::move(inner);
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
  } else if constexpr (IsTextMap<T>::value) {
    if (!json.is_object())
      context.Fail("expected an object");
    T map;
    const std::string outer = context.field;
    for (const auto& [key, item] : json.items()) {
      context.field = outer;
      context.field += '.';
      context.field += key;
      ReadValue(item, map[key], context);
    }
    context.field = outer;
    value = std::move(map);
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

// ---- Saves -----------------------------------------------------------------------------------------

// A short picture of a JSON value for error messages; never the whole of a large value.
std::string DescribeSaved(const SaveReader& in);

template <typename T>
void WriteSaved(SaveWriter& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out = value;
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    out = static_cast<std::int64_t>(value);
  } else if constexpr (std::is_integral_v<T>) {
    out = static_cast<std::uint64_t>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    out = static_cast<double>(value);
  } else if constexpr (std::is_enum_v<T>) {
    // Even with a names table: a renamed member must not orphan the players' saves.
    WriteSaved(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_same_v<T, std::chrono::weekday>) {
    out = value.c_encoding(); // 0 = Sunday, as the save format numbers weekdays
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
                       std::is_same_v<std::decay_t<T>, const char*> ||
                       std::is_same_v<std::decay_t<T>, char*>) {
    out = std::string(value);
  } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
    out = nullptr;
  } else if constexpr (IsOptional<T>::value) {
    if (value)
      WriteSaved(out, *value);
    else
      out = nullptr;
  } else if constexpr (IsVector<T>::value) {
    out = SaveWriter::array();
    for (const typename T::value_type& item : value) {
      SaveWriter written;
      WriteSaved(written, item);
      out.push_back(std::move(written));
    }
  } else if constexpr (IsTextMap<T>::value) {
    out = SaveWriter::object();
    for (const auto& [key, item] : value)
      WriteSaved(out[key], item);
  } else if constexpr (Reflectable<T>) {
    out = SaveWriter::object();
    Fields fields(out);
    // Reflect takes its fields by reference because loading writes them; writing only reads them.
    const_cast<T&>(value).Reflect(fields);
  } else {
    static_assert(sizeof(T) == 0, "this type has no save form");
  }
}

template <typename I>
I ReadSavedInteger(const SaveReader& in) {
  if (in.is_number_unsigned()) {
    const auto number = in.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
      throw JsonError("integer " + DescribeSaved(in) + " is out of range");
    return static_cast<I>(number);
  }
  if (in.is_number_integer()) {
    const auto number = in.get<std::int64_t>();
    bool fits = false;
    if constexpr (std::is_unsigned_v<I>)
      fits = number >= 0 && static_cast<std::uint64_t>(number) <= std::numeric_limits<I>::max();
    else
      fits = number >= std::numeric_limits<I>::min() && number <= std::numeric_limits<I>::max();
    if (!fits)
      throw JsonError("integer " + DescribeSaved(in) + " is out of range");
    return static_cast<I>(number);
  }
  throw JsonError("expected an integer, found " + DescribeSaved(in));
}

// Reads `in` into `value`; throws JsonError. A null that the type may hold leaves `value` as it was:
// C++ has no null for a text, list, map or record, so a null field keeps the record's default and a
// null list or map item is dropped.
template <typename T>
void ReadSaved(const SaveReader& in, T& value) {
  if (in.is_null()) {
    if constexpr (IsOptional<T>::value)
      value.reset();
    else if constexpr (IsSavedValueType<T>)
      throw JsonError("expected a value, found null");
    return;
  }
  if constexpr (std::is_same_v<T, bool>) {
    if (!in.is_boolean())
      throw JsonError("expected true or false, found " + DescribeSaved(in));
    value = in.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    value = ReadSavedInteger<T>(in);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!in.is_number())
      throw JsonError("expected a number, found " + DescribeSaved(in));
    value = static_cast<T>(in.get<double>());
  } else if constexpr (std::is_enum_v<T>) {
    const auto raw = ReadSavedInteger<std::underlying_type_t<T>>(in);
    if constexpr (NamedEnum<T>) {
      // A number no member has (a save from a later build, a hand edit) keeps the default rather
      // than carrying a value every switch and table lookup would misread.
      if (EnumName(static_cast<T>(raw)).empty())
        return;
    }
    value = static_cast<T>(raw);
  } else if constexpr (std::is_same_v<T, std::chrono::weekday>) {
    const int day = ReadSavedInteger<int>(in);
    if (day < 0 || day > 6)
      throw JsonError("weekday " + DescribeSaved(in) + " is not 0 to 6");
    value = std::chrono::weekday(static_cast<unsigned>(day));
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!in.is_string())
      throw JsonError("expected a text, found " + DescribeSaved(in));
    value = in.get_ref<const std::string&>();
  } else if constexpr (IsOptional<T>::value) {
    typename T::value_type inner{};
    ReadSaved(in, inner);
    value = std::move(inner);
  } else if constexpr (IsVector<T>::value) {
    using Item = typename T::value_type;
    if (!in.is_array())
      throw JsonError("expected a list, found " + DescribeSaved(in));
    value.clear();
    value.reserve(in.size());
    std::size_t index = 0;
    for (const SaveReader& item : in) {
      try {
        if (item.is_null() && !IsSavedValueType<Item> && !IsOptional<Item>::value) {
          ++index;
          continue;
        }
        Item read{};
        ReadSaved(item, read);
        value.push_back(std::move(read));
      } catch (const JsonError& error) {
        throw error.Within("[" + std::to_string(index) + "]");
      }
      ++index;
    }
  } else if constexpr (IsTextMap<T>::value) {
    using Item = typename T::mapped_type;
    if (!in.is_object())
      throw JsonError("expected an object, found " + DescribeSaved(in));
    value.clear();
    for (const auto& [key, item] : in.items()) {
      try {
        if (item.is_null() && !IsSavedValueType<Item> && !IsOptional<Item>::value)
          continue;
        Item read{};
        ReadSaved(item, read);
        value.insert_or_assign(key, std::move(read));
      } catch (const JsonError& error) {
        throw error.Within("." + key);
      }
    }
  } else if constexpr (Reflectable<T>) {
    if (!in.is_object())
      throw JsonError("expected an object, found " + DescribeSaved(in));
    Fields fields(in, Fields::ReadingSave{});
    try {
      value.Reflect(fields);
    } catch (const LoadError& refused) {
      // The record's own check (Context().Fail) refused what it read.
      throw JsonError(refused.what());
    }
  } else {
    static_assert(sizeof(T) == 0, "this type has no save form");
  }
}

} // namespace eng
