#pragma once

#include <string>

class ZK_CoinMakerFarm;

// The numbers the coin maker's screens show, worked out the same way on every one of them.
namespace coinmaker {

// A kid's payout: "+" and the compact amount of truncate(income × multiplier), in single precision.
std::string PayoutText(int income, float multiplier);
// The farm's hourly earning: "+", the compact sum over the occupied slots of
// truncate(income × multiplier × 3600 / gap) (single precision), then "\1h".
std::string EarningText(const ZK_CoinMakerFarm& farm);
// Slot 3's time left, "H:MM:SS" (hours without leading zeros); negative reads as 0:00:00.
std::string CountdownText(double remainingSeconds);

// The multiplier kids' payouts show: the farm's, else the last one set this run, never below 1.
float PayoutMultiplier();
// The income upgrade's step: the live upgrade's, else the saved one.
int IncomeStep();

} // namespace coinmaker
