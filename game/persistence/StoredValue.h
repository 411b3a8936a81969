#pragma once

#include "game/persistence/Utils.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// The C++ type a value is kept as: text given as a literal or a view is kept as std::string.
template <class V>
using StoredType = std::conditional_t<std::is_same_v<std::decay_t<V>, const char*> ||
                                          std::is_same_v<std::decay_t<V>, char*> ||
                                          std::is_same_v<std::decay_t<V>, std::string_view>,
                                      std::string, std::decay_t<V>>;

// One cached variable's value, of whatever type it was set or read as, or null. It keeps the real
// C++ object, so a caller may hold a reference to a cached list and change it in place, and it
// can always write itself as JSON, which is all a store needs to save it.
class StoredValue {
public:
  // The null value.
  StoredValue() = default;

  // A value; an empty optional or nullptr gives null.
  template <class V>
  static StoredValue Of(V value) {
    if constexpr (std::is_same_v<V, std::nullptr_t>) {
      return {};
    } else if constexpr (eng::IsOptional<V>::value) {
      return value ? Of(std::move(*value)) : StoredValue();
    } else {
      using Kept = StoredType<V>;
      StoredValue stored;
      stored.holder = std::make_unique<HolderOf<Kept>>(Kept(std::move(value)));
      return stored;
    }
  }

  bool IsNull() const { return holder == nullptr; }

  // The value when it is held as exactly V, otherwise nullptr (null, or another type).
  template <class V>
  V* Get() {
    auto* typed = dynamic_cast<HolderOf<V>*>(holder.get());
    return typed ? &typed->value : nullptr;
  }
  template <class V>
  const V* Get() const {
    const auto* typed = dynamic_cast<const HolderOf<V>*>(holder.get());
    return typed ? &typed->value : nullptr;
  }

  // The value as compact JSON text; "null" for the null value.
  std::string ToJson() const { return holder ? holder->ToJson() : "null"; }

private:
  struct Holder {
    virtual ~Holder() = default;
    virtual std::string ToJson() const = 0;
  };

  template <class V>
  struct HolderOf final : Holder {
    explicit HolderOf(V held) : value(std::move(held)) {}
    std::string ToJson() const override { return Utils::ToJson(value); }
    V value;
  };

  std::unique_ptr<Holder> holder; // null for the null value
};
