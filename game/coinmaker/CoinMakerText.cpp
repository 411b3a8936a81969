/*
 * Turns farm figures into the texts shown on screen, and supplies the multiplier and income step,
 * falling back to saved values when the live object is absent.
 */
#include "game/coinmaker/CoinMakerText.h"

#include "game/economy/CoinsCurrency.h"
#include "game/economy/IncomeImprovement.h"
#include "game/farm/CoinMakerFarm.h"
#include "game/farm/CoinMath.h"
#include "game/meta/couples/Couple.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace coinmaker {

std::string PayoutText(int income, float multiplier) {
  return "+" +
         ZK_CoinsCurrency::ConvertToCutBack(coin_math::ToCoins(static_cast<float>(income) * multiplier));
}

std::string EarningText(const ZK_CoinMakerFarm& farm) {
  uint64_t sum = 0;
  // Slots are numbered from 1, so the last one is included.
  for (int slot = 1; slot <= ZK_CoinMakerFarm::SlotCount; ++slot) {
    const ZK_Couple* couple = farm.Couple(slot);
    if (!couple)
      continue;
    const float gap = ZK_CoinMakerFarm::GetGapForRarity(couple->Rarity());
    const float income = static_cast<float>(farm.SlotIncome(slot));
    // With income 10, multiplier 2 and a gap of 60 seconds, a slot adds 10 × 2 × 3600 / 60 = 1200.
    // Each slot is converted to whole coins before it is added.
    sum = coin_math::SaturatingAdd(sum, coin_math::ToCoins(income * farm.Multiplier() * 3600.f / gap));
  }
  // The doubled backslash puts a real backslash in the text, followed by "1h".
  return "+" + ZK_CoinsCurrency::ConvertToCutBack(sum) + "\\1h";
}

std::string CountdownText(double remainingSeconds) {
  // Rounds down, so 59.9 seconds shows as 59.
  const auto whole = static_cast<long long>(std::max(0.0, std::floor(remainingSeconds)));
  char buffer[32];
  // For example, 3725 seconds gives 1 hour, 125 / 60 = 2 minutes and 5 seconds, shown as 1:02:05.
  std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", whole / 3600, whole % 3600 / 60, whole % 60);
  return buffer;
}

float PayoutMultiplier() {
  const ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance();
  return std::max(1.f, farm ? farm->Multiplier() : ZK_CoinMakerFarm::MultiplierSave());
}

int IncomeStep() {
  const ZK_IncomeImprovement* income = ZK_IncomeImprovement::Instance();
  return income ? income->Step : ZK_IncomeImprovement::SavedStep();
}

} // namespace coinmaker
