#include "game/farm/OfflineCoinMakerFarm.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/RunWide.h"
#include "game/core/GameMaster.h"
#include "game/farm/CoinMakerFarm.h"
#include "game/farm/CoinMakerPiggyBank.h"
#include "game/farm/CoinMath.h"
#include "game/farm/WallClockSeconds.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/persistence/Profile.h"

#include <cmath>

ENG_REGISTER_COMPONENT(ZK_OfflineCoinMakerFarm);

namespace {

// Armed at program start and by every pause or quit: the next Accrue calculates.
eng::RunWide<bool> isFirstTry(true);

void Refuse(eng::Fields& fields, const char* key, const std::string& why) {
  eng::LoadContext& context = fields.Context();
  context.field = fields.NameOf(key);
  context.Fail(why);
}

} // namespace

ZK_OfflineCoinMakerFarm* ZK_OfflineCoinMakerFarm::Instance() {
  return eng::Engine::FindObjectOfType<ZK_OfflineCoinMakerFarm>();
}

void ZK_OfflineCoinMakerFarm::ResetForTests() { isFirstTry = true; }

void ZK_OfflineCoinMakerFarm::Reflect(eng::Fields& fields) {
  fields.Field("_duration", _duration);
  fields.Field("_reductionStep", _reductionStep);
  fields.Field("_reductionMultipliers", _reductionMultipliers);
  if (fields.GetMode() != eng::Fields::Mode::Load)
    return;
  if (!(_reductionStep > 0.f && std::isfinite(_reductionStep)))
    Refuse(fields, "_reductionStep", "must be above 0");
  for (std::size_t i = 0; i < _reductionMultipliers.size(); ++i)
    if (!(_reductionMultipliers[i] > 0.f && std::isfinite(_reductionMultipliers[i])))
      Refuse(fields, "_reductionMultipliers", "entry " + std::to_string(i) + " must be above 0");
}

void ZK_OfflineCoinMakerFarm::OnApplicationPause(bool paused) {
  if (paused) {
    RememberLeaving();
    return;
  }
  // A resume mid-flight waits for the next scene load: the pop-up must not cover a run.
  const ZK_Bow* bow = ZK_Bow::Instance();
  const ZK_Arrow* arrow = bow ? bow->CurrentArrowReleased.Get() : nullptr;
  if (!arrow || !arrow->IsActive)
    TryCalculateIncome();
}

void ZK_OfflineCoinMakerFarm::OnApplicationQuit() { RememberLeaving(); }

void ZK_OfflineCoinMakerFarm::RememberLeaving() {
  if (Profile* profile = ZK_GameMaster::PlayerProfile())
    profile->Set(ProfileVariableType::ZK_OfflineCoinMakerLastTime, WallClockSeconds(), true);
  ZK_CoinMakerPiggyBank::SaveAmount();
  isFirstTry = true;
}

void ZK_OfflineCoinMakerFarm::Accrue(const ZK_Couple* c1, const ZK_Couple* c2, const ZK_Couple* c3) {
  auto keep = [](const ZK_Couple* couple) {
    return couple ? std::optional<ZK_Couple>(*couple) : std::nullopt;
  };
  _couple1 = keep(c1);
  _couple2 = keep(c2);
  _couple3 = keep(c3);
  if (isFirstTry) {
    StartRoutine(CalculateLater());
    isFirstTry = false;
  }
}

eng::Routine ZK_OfflineCoinMakerFarm::CalculateLater() {
  co_await eng::Wait::RealSeconds(AccrueDelaySeconds);
  TryCalculateIncome();
}

std::optional<double> ZK_OfflineCoinMakerFarm::StoredLeaveTime() {
  Profile* profile = ZK_GameMaster::PlayerProfile();
  if (!profile || !profile->IsExist(ProfileVariableType::ZK_OfflineCoinMakerLastTime))
    return std::nullopt;
  return profile->Load<double>(ProfileVariableType::ZK_OfflineCoinMakerLastTime);
}

void ZK_OfflineCoinMakerFarm::TryCalculateIncome() {
  const std::array<const ZK_Couple*, 3> couples = {
      _couple1 ? &*_couple1 : nullptr, _couple2 ? &*_couple2 : nullptr, _couple3 ? &*_couple3 : nullptr};
  // Without kids nothing was earned; the stored time and the piggy bank's save wait for kids.
  if (!couples[0] && !couples[1] && !couples[2])
    return;

  ZK_CoinMakerFarm* farm = Owner().GetComponent<ZK_CoinMakerFarm>();
  if (!farm)
    farm = ZK_CoinMakerFarm::Instance();
  const uint64_t income = OfflineIncome(couples, farm ? farm->Multiplier() : 1.f);
  const float gap = OfflineGap(couples);

  // The time away is consumed by this calculation, so no later one pays for it again. A damaged
  // stored time counts as no absence.
  Profile* profile = ZK_GameMaster::PlayerProfile();
  double elapsed = 0.0;
  if (const std::optional<double> left = StoredLeaveTime()) {
    if (wall_clock::IsPlausible(*left))
      elapsed = WallClockSeconds() - *left;
    profile->Destroy(ProfileVariableType::ZK_OfflineCoinMakerLastTime);
  }
  // A clock set back pays nothing rather than a negative or wrapped amount.
  if (!(elapsed > 0.0))
    elapsed = 0.0;

  if (elapsed < ShortAbsenceSeconds) {
    const uint64_t coins = ShortAbsenceCoins(elapsed, income, gap);
    // Straight into the bank, even when no bank is on screen to hear the payout.
    ZK_CoinMakerPiggyBank::AddCoins(coins);
    if (farm)
      farm->CoinsAdded.Invoke(0, coins);
    return;
  }

  const uint64_t earned = LongAbsenceCoins(elapsed, _reductionStep, _reductionMultipliers, income, gap);
  // The pop-up's amount reaches the save before the piggy bank's save is emptied: a kill in
  // between may show the bank's coins twice, but never loses them.
  uint64_t total = coin_math::SaturatingAdd(PendingIncome(), ZK_CoinMakerPiggyBank::StaticCoins());
  total = coin_math::SaturatingAdd(total, earned);
  if (profile)
    profile->Set(ProfileVariableType::ZK_OfflineCoinMakerIncome, total, true);
  ZK_CoinMakerPiggyBank::TakeAll();
  IncomeAccrued.Invoke(total);
}

uint64_t ZK_OfflineCoinMakerFarm::PendingIncome() {
  Profile* profile = ZK_GameMaster::PlayerProfile();
  return profile ? profile->LoadDefault<uint64_t>(ProfileVariableType::ZK_OfflineCoinMakerIncome, 0) : 0;
}

void ZK_OfflineCoinMakerFarm::ClearPendingIncome() {
  if (Profile* profile = ZK_GameMaster::PlayerProfile())
    profile->Set(ProfileVariableType::ZK_OfflineCoinMakerIncome, uint64_t{0}, true);
}

uint64_t ZK_OfflineCoinMakerFarm::OfflineIncome(const std::array<const ZK_Couple*, 3>& couples,
                                                float multiplier) {
  // The multiplier counts in whole steps offline: 1.86 earns as 1.
  const uint64_t whole = coin_math::ToCoins(multiplier);
  uint64_t income = 0;
  for (const ZK_Couple* couple : couples) {
    if (!couple)
      continue;
    const int coins = ZK_Couple::GetIncomeForRarity(couple->Rarity());
    if (coins > 0)
      income =
          coin_math::SaturatingAdd(income, coin_math::SaturatingMul(whole, static_cast<uint64_t>(coins)));
  }
  return income;
}

float ZK_OfflineCoinMakerFarm::OfflineGap(const std::array<const ZK_Couple*, 3>& couples) {
  float gap = 0.f;
  for (const ZK_Couple* couple : couples)
    if (couple)
      gap += ZK_CoinMakerFarm::GetGapForRarity(couple->Rarity());
  return std::max(gap, 1.f);
}

uint64_t ZK_OfflineCoinMakerFarm::ShortAbsenceCoins(double elapsed, uint64_t income, float gap) {
  if (!(elapsed > 0.0))
    return 0;
  return coin_math::ToCoins(elapsed / static_cast<double>(gap) * static_cast<double>(income));
}

uint64_t ZK_OfflineCoinMakerFarm::LongAbsenceCoins(double elapsed, float step,
                                                   const std::vector<float>& divisors, uint64_t income,
                                                   float gap) {
  uint64_t sum = 0;
  for (const float divisor : divisors) {
    elapsed -= static_cast<double>(step);
    // A started step counts in full.
    sum =
        coin_math::SaturatingAdd(sum, coin_math::ToCoins(step / gap * static_cast<float>(income) / divisor));
    if (elapsed <= 0.0)
      break;
  }
  return sum;
}
