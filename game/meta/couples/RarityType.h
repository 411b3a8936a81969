#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

// How rare a kid is. Higher values are rarer; Ultra is declared for saves and tables but carries no
// income and has no views, so no couple uses it.
enum class ZK_RarityType : int32_t { Usual = 0, Cool = 1, Super = 2, Rare = 3, Epic = 4, Ultra = 5 };

ENG_ENUM_NAMES(ZK_RarityType, Usual, Cool, Super, Rare, Epic, Ultra);

namespace rarity {

// The rarities with views and income: Usual to Epic, the size of every per-rarity view array.
constexpr int ViewCount = 5;

// Whether a value is one of the rarities a couple may carry.
constexpr bool HasViews(ZK_RarityType rarity) {
  return static_cast<int32_t>(rarity) >= 0 && static_cast<int32_t>(rarity) < ViewCount;
}

} // namespace rarity
