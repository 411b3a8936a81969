// The coin maker farm: unlocking, the slots' payouts and countdowns across scene loads, slot 3's
// three-hour window and what a damaged save restores.

#include "FarmTestSupport.h"

#include "engine/core/Services.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Rarity = ZK_RarityType;

// The farm opens when the two steps add up to at least the threshold of 10: 5 + 4 = 9 stays
// locked, while 5 + 5 and 6 + 4 both open it.
TEST_F(FarmTest, UnlocksAtActiveOnStepAndReportsTheUnlockOnce) {
  struct Case {
    int power, bounce;
    bool unlocked;
  };
  const Case cases[] = {{5, 4, false}, {5, 5, true}, {6, 4, true}, {4, 5, false}, {9, 9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.power) + " + " + std::to_string(c.bounce));
    SetSteps(c.power, c.bounce);
    MakeFarm(10);
    // MakeFarm runs no frame, so subscribing here, ahead of Run, catches what the farm announces
    // on its first frame.
    int locked = 0, unlocked = 0;
    farm->FarmLocked.Subscribe([&] { ++locked; });
    farm->FarmUnlocked.Subscribe([&] { ++unlocked; });
    Run(0.05);
    EXPECT_EQ(farm->Unlocked(), c.unlocked);
    EXPECT_EQ(locked, c.unlocked ? 0 : 1);
    EXPECT_EQ(unlocked, c.unlocked ? 1 : 0);
    // The next case overwrites farm, so this object has to go first, or two farms would run side
    // by side.
    eng::Engine::DestroyImmediate(&farm->Owner());
  }
  // events is not cleared between cases, so this count spans the three that unlock; the saved flag
  // below is what outlasts the restart.
  EXPECT_EQ(std::count(events.begin(), events.end(), "ZK_income_unlocked"), 1) << "only the first unlock";
  EXPECT_TRUE(Save().LoadDefault<bool>(ProfileVariableType::ZK_IncomeUnlocked, false));

  Restart();
  events.clear();
  SetSteps(9, 9);
  MakeFarm(10);
  Run(0.05);
  EXPECT_TRUE(farm->Unlocked());
  EXPECT_EQ(std::count(events.begin(), events.end(), "ZK_income_unlocked"), 0) << "not again after a restart";
}

TEST_F(FarmTest, ALockedFarmEmptiesEverySlotAndItsSave) {
  Save().Set(ProfileVariableType::ZK_FarmKid1Id, std::string("SheepPig"), true);
  // 1 + 1 = 2 stays below the threshold of 10, so the farm meets a saved kid while locked.
  SetSteps(1, 1);
  MakeFarm(10);
  Run(2);
  EXPECT_FALSE(farm->Unlocked());
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_TRUE(farm->SlotIsEmpty(slot)) << slot;
    EXPECT_EQ(farm->Couple(slot), nullptr) << slot;
  }
  // The "?" default would come back if the key were gone, so this requires a value that was
  // actually stored.
  EXPECT_EQ(Save().LoadDefault<std::string>(ProfileVariableType::ZK_FarmKid1Id, "?"), "");
  EXPECT_TRUE(payouts.empty());
}

TEST_F(FarmTest, AKidPaysItsIncomeTimesTheMultiplierEveryGap) {
  auto tuning = Tuning();
  tuning->CoinCoolRarity = 20;
  tuning->GapCoolRarity = 10.f;
  MakeFarm();
  Run(0.05);
  farm->SetMultiplier(1.23f);
  EXPECT_FLOAT_EQ(ZK_CoinMakerFarm::MultiplierSave(), 1.23f);
  farm->Start1Farm(&CoupleOf(Rarity::Cool));
  // The slot reports the bare income; the multiplier of 1.23 enters only into the amount paid out
  // below.
  EXPECT_EQ(farm->Slot1Income(), 20);
  EXPECT_FALSE(farm->Slot1IsEmpty());
  EXPECT_EQ(Save().LoadDefault<std::string>(ProfileVariableType::ZK_FarmKid1Id, ""), "PigChicken");

  // The first payout comes after a full gap (plus the spread of up to a second), then every gap.
  Run(9.9);
  EXPECT_TRUE(payouts.empty());
  EXPECT_GT(farm->Slot1Fullness(), 0.85f);
  // 11.1 s have now passed since the start, which covers the 10 s gap plus the largest spread of 1
  // s.
  Run(1.2);
  ASSERT_EQ(payouts.size(), 1u);
  EXPECT_EQ(payouts[0], std::make_pair(1, uint64_t{24})) << "1.23 x 20 truncated";
  Run(10);
  EXPECT_EQ(payouts.size(), 2u);
  // That makes 51.6 s since the start. The spread counts once, so the fifth payout falls at 50 to
  // 51 s and the sixth not before 60 s.
  Run(30.5);
  EXPECT_EQ(payouts.size(), 5u);
}

TEST_F(FarmTest, PayoutsSaturateInsteadOfWrapping) {
  struct Case {
    float multiplier;
    uint64_t coins;
  };
  // With an income of 1 coin the product is the multiplier itself: too large or infinite gives the
  // highest uint64_t, NaN and negatives give 0, and 2.5 is truncated to 2.
  const Case cases[] = {{1e30f, std::numeric_limits<uint64_t>::max()},
                        {std::numeric_limits<float>::infinity(), std::numeric_limits<uint64_t>::max()},
                        {std::nanf(""), 0},
                        {-3.f, 0},
                        {2.5f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    // Countdowns are static and outlive a destroyed farm, so the farm's state is reset to give
    // each case a fresh start.
    ZK_CoinMakerFarm::ResetForTests();
    payouts.clear();
    MakeFarm();
    Run(0.05);
    farm->SetMultiplier(c.multiplier);
    farm->Start1Farm(&CoupleOf(Rarity::Usual)); // 1 coin every 60 s
    // Long enough for the 60 s gap and its spread of up to 1 s, but well short of a second payout
    // at about 120 s.
    Run(62);
    // A payout worth 0 coins is still announced, so the NaN and negative cases expect one entry
    // too.
    ASSERT_EQ(payouts.size(), 1u);
    EXPECT_EQ(payouts[0].second, c.coins);
    eng::Engine::DestroyImmediate(&farm->Owner());
  }
}

TEST_F(FarmTest, ReplacingTheSameKidNeitherRestartsNorRewritesTheSlot) {
  MakeFarm();
  Run(0.05);
  farm->Start2Farm(&CoupleOf(Rarity::Usual));
  Run(30);
  const float countdown = ZK_CoinMakerFarm::SlotCountdown(2);
  // With the key removed, a repeated write of the same id would show up as the key existing again.
  Save().Destroy(ProfileVariableType::ZK_FarmKid2Id);
  int changes = 0;
  farm->FarmChanged.Subscribe([&](int slot) { changes += slot == 2; });

  farm->Start2Farm(&CoupleOf(Rarity::Usual));
  EXPECT_EQ(changes, 1) << "announced all the same";
  EXPECT_FALSE(Save().IsExist(ProfileVariableType::ZK_FarmKid2Id)) << "not stored again";
  // About 30 s were left, so a restarted countdown would stand near 60 s and miss the narrow
  // tolerance.
  Run(0.5);
  EXPECT_NEAR(ZK_CoinMakerFarm::SlotCountdown(2), countdown - 0.5f, 0.05f) << "the countdown runs on";

  // Another kid is a new start, stored at once.
  farm->Start2Farm(&CoupleOf(Rarity::Epic));
  EXPECT_EQ(Save().LoadDefault<std::string>(ProfileVariableType::ZK_FarmKid2Id, ""), "ElephantGiraffe");
  // Passing no couple empties the slot, its fullness and its saved id together.
  farm->Start2Farm(nullptr);
  EXPECT_TRUE(farm->Slot2IsEmpty());
  EXPECT_EQ(farm->Slot2Fullness(), 0.f);
  EXPECT_EQ(Save().LoadDefault<std::string>(ProfileVariableType::ZK_FarmKid2Id, "?"), "");
}

TEST_F(FarmTest, ASlotCarriesOnAcrossSceneLoadsWhereItStood) {
  Save().Set(ProfileVariableType::ZK_FarmKid1Id, std::string("SheepPig"), true); // a gap of 60 s
  MakeFarm();
  Run(40);
  EXPECT_TRUE(PaidBy(1).empty());
  ASSERT_NE(farm->Couple1(), nullptr);
  EXPECT_EQ(farm->Couple1()->Id(), "SheepPig");

  // A new run's scene: the slot's countdown is where it stood, not a fresh gap.
  ReloadFarm();
  // 40 s of a 60 to 61 s countdown have run, leaving 20 to 21 s; a fresh gap would be far above
  // this limit.
  EXPECT_LT(ZK_CoinMakerFarm::SlotCountdown(1), 21.5f);
  Run(23);
  EXPECT_EQ(PaidBy(1).size(), 1u) << "paid about 20 s after the reload";

  // A new program run starts the countdown afresh.
  Restart();
  // Restart resets the engine and the run-wide state but not the fixture's own records, so earlier
  // payouts must be dropped by hand. farm is not usable again until MakeFarm sets it.
  payouts.clear();
  // -1 marks a slot that has no countdown yet, as distinct from one that has reached 0.
  EXPECT_EQ(ZK_CoinMakerFarm::SlotCountdown(1), -1.f);
  MakeFarm();
  Run(23);
  EXPECT_TRUE(PaidBy(1).empty());
  EXPECT_EQ(farm->Couple1()->Id(), "SheepPig") << "the kid came back from the save";
}

TEST_F(FarmTest, ASavedKidNoCoupleHasRestoresAnEmptySlot) {
  Save().Set(ProfileVariableType::ZK_FarmKid1Id, std::string("NoSuchKid"), true);
  Save().Set(ProfileVariableType::ZK_FarmKid2Id, std::string("sheeppig"), true);
  // This id is valid, so only the missing start time can keep slot 3 empty.
  Save().Set(ProfileVariableType::ZK_FarmKid3Id, std::string("SheepPig"), true);
  MakeFarm();
  Run(0.05);
  EXPECT_TRUE(farm->Unlocked());
  EXPECT_TRUE(farm->Slot1IsEmpty());
  EXPECT_TRUE(farm->Slot2IsEmpty()) << "ids match exactly";
  EXPECT_TRUE(farm->Slot3IsEmpty()) << "slot 3 was never opened";
}

struct WindowCase {
  const char* name;
  double stored;      // ZK_UnlockSlotStartTime
  bool open;          // the kid is restored
  double storedAfter; // what the save holds afterwards, to a second (NaN: as before)
};

TEST_F(FarmTest, SlotThreeIsRestoredOnlyWithinItsThreeHours) {
  const double nan = std::nan("");
  // The window is 3 x 3600 = 10800 s and excludes its end: 10799 s is still open, 10800 s is
  // closed. The two frames run below add only about 0.03 s, so they cannot push the first of these
  // over the limit.
  const WindowCase cases[] = {
      {"never opened", 0.0, false, 0.0},
      {"opened 10799 s ago", Today - 10799.0, true, nan},
      {"opened 10800 s ago", Today - 10800.0, false, nan},
      {"opened a day ago", Today - 86400.0, false, nan},
      // The clock was set back: the window counts three hours from now, not from the future.
      {"opened in the future", Today + 86400.0, true, Today},
      // Damage closes the slot.
      {"not a number", nan, false, 0.0},
      {"negative", -5.0, false, 0.0},
      {"past the year 9999", 1e300, false, 0.0},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    slotLocks.clear();
    // Running frames moves the clock, and the cases are offsets from Today, so it is put back each
    // time.
    now = Today;
    Save().Set(ProfileVariableType::ZK_FarmKid3Id, std::string("CowBear"), true);
    Save().Set(ProfileVariableType::ZK_UnlockSlotStartTime, c.stored, true);
    MakeFarm();
    Run(2.0 / 60.0);
    ASSERT_FALSE(slotLocks.empty());
    // The pair holds the slot and whether it is locked, hence the negation of open.
    EXPECT_EQ(slotLocks.front(), std::make_pair(3, !c.open));
    EXPECT_EQ(farm->Slot3IsEmpty(), !c.open);
    const double after = Save().LoadDefault<double>(ProfileVariableType::ZK_UnlockSlotStartTime, -1.0);
    // EXPECT_NEAR fails on NaN, so cases marked with it skip the check of the stored time.
    if (!std::isnan(c.storedAfter)) {
      EXPECT_NEAR(after, c.storedAfter, 1.0);
    }
    eng::Engine::DestroyImmediate(&farm->Owner());
  }
}

TEST_F(FarmTest, AnOpenSlotThreeClosesWhenItsThreeHoursRunOut) {
  // 10 s of the window are left: the first Run stops at 10795 s, the second at 10801 s, just past
  // the end.
  Save().Set(ProfileVariableType::ZK_UnlockSlotStartTime, Today - 10790.0, true);
  Save().Set(ProfileVariableType::ZK_FarmKid3Id, std::string("CowBear"), true);
  MakeFarm();
  Run(5);
  EXPECT_FALSE(farm->Slot3IsEmpty());
  EXPECT_EQ(slotLocks, (std::vector<std::pair<int, bool>>{{3, false}}));

  Run(6);
  EXPECT_TRUE(farm->Slot3IsEmpty());
  EXPECT_EQ(slotLocks.back(), std::make_pair(3, true));
  EXPECT_EQ(Save().LoadDefault<double>(ProfileVariableType::ZK_UnlockSlotStartTime, -1.0), 0.0);
  EXPECT_EQ(Save().LoadDefault<std::string>(ProfileVariableType::ZK_FarmKid3Id, "?"), "");
  const std::size_t locks = slotLocks.size();
  Run(2);
  EXPECT_EQ(slotLocks.size(), locks) << "closed once";
}

TEST_F(FarmTest, AClockSetBackWhileSlotThreeIsOpenNeverStretchesItsWindow) {
  Save().Set(ProfileVariableType::ZK_UnlockSlotStartTime, Today - 3600.0, true);
  Save().Set(ProfileVariableType::ZK_FarmKid3Id, std::string("CowBear"), true);
  MakeFarm();
  Run(2);
  // The stored start now lies almost 23 hours ahead. Left as it is, the slot would stay open for
  // about 26 more hours, so the farm moves the start to the present.
  now -= 86400.0; // a day back
  Run(0.1);
  EXPECT_NEAR(Save().LoadDefault<double>(ProfileVariableType::ZK_UnlockSlotStartTime, 0.0), now, 1.0);
  now += 10800.0;
  Run(0.1);
  EXPECT_TRUE(farm->Slot3IsEmpty()) << "three hours from the set-back moment, no more";
}

TEST_F(FarmTest, GapsComeFromTheTuningForUsualToEpicOnly) {
  const std::pair<Rarity, float> cases[] = {
      {Rarity::Usual, 60.f}, {Rarity::Cool, 45.f}, {Rarity::Super, 30.f},         {Rarity::Rare, 25.f},
      {Rarity::Epic, 20.f},  {Rarity::Ultra, 0.f}, {static_cast<Rarity>(-1), 0.f}};
  // Ultra and the out-of-range -1 get a gap of 0 instead of borrowing a neighbour's value.
  for (const auto& [rarity, gap] : cases)
    EXPECT_EQ(ZK_CoinMakerFarm::GetGapForRarity(rarity), gap) << static_cast<int>(rarity);
}

TEST_F(FarmTest, TheBoughtIncomeStepCountsBeforeTheUpgradeSaysSo) {
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Income, 5); // 1.23^4 = 2.29
  MakeFarm();
  // No frame has run yet, so the multiplier must already follow from the stored step when the farm
  // is made.
  EXPECT_NEAR(farm->Multiplier(), 2.289f, 0.001f);
  Run(0.05);
  farm->Start1Farm(&CoupleOf(Rarity::Epic)); // 8 coins every 20 s
  // 21.1 s cover the 20 s gap and its spread; 8 x 2.289 = 18.3 is paid as 18.
  Run(21.1);
  EXPECT_EQ(PaidBy(1), std::vector<uint64_t>{18});
}

TEST_F(FarmTest, TheFarmIsWhatTheIncomeUpgradeFinds) {
  MakeFarm();
  // The farm can be found as the service and as the instance right after creation, before its
  // first frame.
  EXPECT_EQ(eng::Services::Find<ZK_IncomeFarm>(), farm);
  EXPECT_EQ(ZK_CoinMakerFarm::Instance(), farm);
  int heard = 0;
  farm->MultiplierChanged.Subscribe([&](float multiplier) { heard += multiplier == 2.f; });
  // The call goes through the base type, as a caller that looked up the service would make it, and
  // must still reach this farm and its event.
  static_cast<ZK_IncomeFarm*>(farm)->SetMultiplier(2.f);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(farm->Multiplier(), 2.f);
}

} // namespace
