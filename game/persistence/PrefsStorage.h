#pragma once

#include "game/persistence/PrefsType.h"
#include "game/persistence/Utils.h"

#include <exception>
#include <optional>
#include <string>

// The start-up flags in the platform's preference store: each kept as the compact JSON text of its
// value under its member name, and written through to disk at once.
class PrefsStorage {
public:
  // Writing.
  // Stores the JSON of the value (nullptr for null) and flushes the store.
  template <class V>
  static void Save(PrefsType type, const V& val) {
    Write(type, Utils::ToJson(val));
  }
  // Deletes the key when present, and flushes.
  static void Remove(PrefsType type);
  // Deletes every key of the preference store, the plain integer ones of PrefsKeys too, and flushes.
  static void Clear();

  // Reading. Absent keys, empty text and text that is not JSON of a V never throw.
  // The stored value, or the empty value of V (false, 0, empty text or list).
  template <class V>
  static V Load(PrefsType type) {
    return LoadDefault<V>(type, V{});
  }
  // The stored value, or `def`. A stored null gives `def` too: V has no null to give.
  template <class V>
  static V LoadDefault(PrefsType type, V def) {
    const std::string text = Read(type);
    if (text.empty())
      return def;
    try {
      std::optional<V> value = Utils::FromJsonOrNull<V>(text);
      return value ? std::move(*value) : std::move(def);
    } catch (const std::exception&) {
      return def;
    }
  }
  // Whether the key is present.
  static bool IsExist(PrefsType type);

  // The key a flag is stored under: its member name.
  static std::string Key(PrefsType type);

private:
  static std::string Read(PrefsType type);
  static void Write(PrefsType type, const std::string& json);
};
