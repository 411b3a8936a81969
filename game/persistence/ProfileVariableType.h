#pragma once

#include "engine/core/EnumNames.h"

// The player's saved variables. A member's name is its file name in the save folder and its
// number indexes the profile's cache, so members are never renamed, removed or reordered; the ones
// no behaviour reads or writes any more keep their place. Beside each used member: the type it is
// read as and the default its readers pass.
enum class ProfileVariableType {
  None = 0,
  Kinds = 1, // list of Profile::Kid, default empty
  KidsInStage = 2,
  CurrentLevel = 3,
  StartLevel = 4,
  CurrentStage = 5,
  LevelLoop = 6,
  LevelCountV2 = 7,
  LevelNumber = 8,
  ControlReverse = 9, // bool, default true
  Buildings = 10,
  LastOpenStage = 11,
  LastSavedStage = 12,
  StageBuild = 13,
  StageShowed = 14,
  EnteredCity = 15,
  MiniGame = 16,
  MiniGamePhase = 17,
  RateUsShowed = 18,
  RateUsShowedSetNo = 19,
  Gold = 20, // uint64_t coins, default the StartCoins tuning value
  BowSkin = 21,
  BowSkins = 22,
  SeenBowSkins = 23,
  ArrowSkin = 24,
  ArrowSkins = 25,
  SeenArrowSkins = 26,
  FelbrinSkins = 27,
  SeenFelbrinSkins = 28,
  FelbrinSkin = 29,
  BowSkinAdsCount = 30,
  ArrowSkinAdsCount = 31,
  SkinAdsCount = 32,
  NewOpenGroup = 33,
  GamePhase = 34, // GamePhase record, default a new record
  NewOpenGroupShowed = 35,
  NoAds = 36,           // bool, default false
  SoundOn = 37,         // bool, default true
  VibroOn = 38,         // bool, default true
  ZK_HitMonsters = 39,  // list of int monster ids, default empty
  ZK_Arrows = 40,       // int, default 0
  ZK_TutorialStep = 41, // int; the start-up scenes read it with 0, the tutorial, run and timed reward with 1
  ZK_CanRepeatTutorial = 42, // bool, default true
  Timers = 43,               // timer-counter record, default an empty record
  ZK_Unlock = 44,
  ZK_ArrowsByTimer = 45,
  ZK_IsFirstOpen = 46,
  ZK_MaxArrowDistance = 47,         // int best distance, default 0
  ZK_FirstSpace = 48,               // bool, default true
  ZK_FarmKid1Id = 49,               // text couple id, default empty
  ZK_FarmKid2Id = 50,               // text couple id, default empty
  ZK_FarmKid3Id = 51,               // text couple id, default empty
  ZK_OfflineCoinMakerLastTime = 52, // double seconds since 0001-01-01 00:00 UTC; absent = no absence
  ZK_ComboCounter = 53,             // int best combo, default 1
  ZK_UnlockSlotStartTime = 54,      // double seconds since 0001-01-01 00:00 UTC, default 0
  ZK_PiggyBank = 55,                // uint64_t coins, default 0
  ZK_BombGuideShowed = 56,          // bool, default false
  ZK_PortalGuideShowed = 57,        // bool, default false
  ZK_MimikGuideShowed = 58,         // bool, default false
  ZK_CoinMakerTutorialShowed = 59,  // bool, default false
  ZK_KidsNotification = 60,         // int kids not yet looked at, default 0
  ZK_IncomeUnlocked = 61,           // bool, default false
  ZK_Skipers = 62,                  // int second currency, default 0
  ZK_EveryDaySkipersReward = 63,    // int, default 0
  ZK_EveryDaySkipersLastDay = 64,   // weekday 0 = Sunday, default today (UTC)
  ZK_VipOfferNumberOpenGames = 65,  // int, default 0
  ZK_UseSale50 = 66,                // bool, default false
  ZK_OfflineCoinMakerIncome = 67,   // uint64_t coins the offline pop-up has still to pay, default 0
};

ENG_ENUM_NAMES(ProfileVariableType, None, Kinds, KidsInStage, CurrentLevel, StartLevel, CurrentStage,
               LevelLoop, LevelCountV2, LevelNumber, ControlReverse, Buildings, LastOpenStage, LastSavedStage,
               StageBuild, StageShowed, EnteredCity, MiniGame, MiniGamePhase, RateUsShowed, RateUsShowedSetNo,
               Gold, BowSkin, BowSkins, SeenBowSkins, ArrowSkin, ArrowSkins, SeenArrowSkins, FelbrinSkins,
               SeenFelbrinSkins, FelbrinSkin, BowSkinAdsCount, ArrowSkinAdsCount, SkinAdsCount, NewOpenGroup,
               GamePhase, NewOpenGroupShowed, NoAds, SoundOn, VibroOn, ZK_HitMonsters, ZK_Arrows,
               ZK_TutorialStep, ZK_CanRepeatTutorial, Timers, ZK_Unlock, ZK_ArrowsByTimer, ZK_IsFirstOpen,
               ZK_MaxArrowDistance, ZK_FirstSpace, ZK_FarmKid1Id, ZK_FarmKid2Id, ZK_FarmKid3Id,
               ZK_OfflineCoinMakerLastTime, ZK_ComboCounter, ZK_UnlockSlotStartTime, ZK_PiggyBank,
               ZK_BombGuideShowed, ZK_PortalGuideShowed, ZK_MimikGuideShowed, ZK_CoinMakerTutorialShowed,
               ZK_KidsNotification, ZK_IncomeUnlocked, ZK_Skipers, ZK_EveryDaySkipersReward,
               ZK_EveryDaySkipersLastDay, ZK_VipOfferNumberOpenGames, ZK_UseSale50,
               ZK_OfflineCoinMakerIncome);
