/*
 * Checks the list of couples and what depends on it: lookups by pair and by id, rarity order,
 * figure fallback, income, load-time validation, and kids and rarities read back from saves. Lists
 * built in code go straight into CoupleList() and so skip the load's checks. Authored ones are
 * written as JSON under the test's data folder, and the resource root is then pointed there before
 * the registry is asked for them. The remaining tests load the shipped list and tuning through
 * that same registry and check rules that hold across the whole data set.
 */
#include "../../GameTestSupport.h"

#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DataBase.h"
#include "game/core/GameSettings.h"
#include "game/core/GameSettingsData.h"
#include "game/meta/couples/Couples.h"
#include "game/objects/monsters/Monster.h"
#include "game/objects/monsters/MonstersData.h"
#include "game/persistence/Profile.h"
#include "game/persistence/Utils.h"
#include "game/ui/AnimationSinMove.h"

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Kind = Character::CharacterType;
using Rarity = ZK_RarityType;

// The constructor call takes no rarity, so it is set on the finished couple. Tests that don't care
// about rarity get Usual.
ZK_Couple MakeCouple(const std::string& id, Kind a, Kind b, Rarity rarity = Rarity::Usual) {
  ZK_Couple couple(id, a, b, {}, {}, eng::Color{1.f, 1.f, 1.f, 1.f});
  couple.SetRarity(rarity);
  return couple;
}

// Reduces a list to its ids, so that an order can be compared in one expectation and a failure
// prints readable names.
std::vector<std::string> Ids(const std::vector<ZK_Couple>& couples) {
  std::vector<std::string> ids;
  for (const ZK_Couple& couple : couples)
    ids.push_back(couple.Id());
  return ids;
}

class CouplesTest : public GameTest {
protected:
  // A resource folder of this test's own.
  std::filesystem::path Assets() { return dataFolder / "assets"; }

  // Takes a resource path without its extension, makes the folders it needs and replaces a file
  // already there. The stream is a temporary, so the text is flushed and the file closed when the
  // statement ends, before a following load can read it.
  void Write(const std::string& relative, const std::string& text) {
    const std::filesystem::path file = Assets() / (relative + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // Loads a couples list of the given records (JSON objects, comma separated) from the test's own
  // folder through the data registry, as the game does; null when the load fails.
  std::shared_ptr<ZK_Couples> LoadCouples(const std::string& records) {
    // The order of these steps matters: the file has to exist and the root has to point at it
    // before the load. The unload comes between, so that a second call in one test reads its own
    // records instead of getting the list of the first.
    Write("Data/ZK_Couples", R"({"type": "ZK_Couples", "_coupleList": [)" + records + "]}");
    eng::Resources::SetRoot(Assets());
    DataBase* data = ZK_GameMaster::Instance()->Data();
    data->UnLoadData<ZK_Couples>();
    return data->LoadData<ZK_Couples>();
  }

  // The rarity is pasted in as raw JSON, so the caller brings the quotes: "\"Rare\"" gives a name,
  // while "4" gives a number. The other arguments are quoted here and are not escaped.
  static std::string Record(const std::string& id, const std::string& type1, const std::string& type2,
                            const std::string& rarity = "\"Usual\"", const std::string& special = "") {
    return R"({"name": ")" + id + R"(", "_type1": ")" + type1 + R"(", "_type2": ")" + type2 +
           R"(", "_childColor": "#FFCC88", "_specialId": ")" + special + R"(", "_rarity": )" + rarity + "}";
  }

  // The shipped list, loaded through the registry.
  static std::shared_ptr<ZK_Couples> Shipped() {
    return ZK_GameMaster::Instance()->Data()->LoadData<ZK_Couples>();
  }
};

// ---- Lookups ------------------------------------------------------------------------------------

TEST_F(CouplesTest, GetCouplePairsEitherWayAndFindsACoupleOfOneKindTwice) {
  ZK_Couples couples;
  // CoupleList() hands out the list itself, so assigning to it fills the object without a load.
  couples.CoupleList() = {MakeCouple("SheepPig", Kind::Sheep, Kind::Pig),
                          MakeCouple("CatCat", Kind::Cat, Kind::Cat),
                          MakeCouple("PigCow", Kind::Pig, Kind::Cow)};
  struct Case {
    Kind a, b;
    const char* expected; // null: no couple
  };
  // The misses use kinds that do occur in the list. Sheep and Cow each have a couple with Pig, but
  // none with each other, and Sheep + Sheep must not match SheepPig just because one side fits.
  const Case cases[] = {
      {Kind::Sheep, Kind::Pig, "SheepPig"}, {Kind::Pig, Kind::Sheep, "SheepPig"},
      {Kind::Cow, Kind::Pig, "PigCow"},     {Kind::Cat, Kind::Cat, "CatCat"},
      {Kind::Sheep, Kind::Sheep, nullptr},  {Kind::Sheep, Kind::Cow, nullptr},
      {Kind::Cat, Kind::Pig, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(eng::EnumName(c.a)) + " + " + std::string(eng::EnumName(c.b)));
    const ZK_Couple* found = couples.GetCouple(c.a, c.b);
    // A row that expects no couple stops here, since the checks below read through the pointer.
    if (!c.expected) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Id(), c.expected);
  }
}

TEST_F(CouplesTest, TheFirstOfTwoMatchesWinsInEitherOrder) {
  // Only a list made in code can hold two couples of one pair: an authored one fails its load.
  ZK_Couples couples;
  // The filler keeps the match away from index 0, so returning the front of the list would not
  // pass. Asking for Pig + Cow fits "Second" exactly as it is written, yet "First" has to win,
  // because list order counts and the order within a pair does not.
  couples.CoupleList() = {
      MakeCouple("Filler", Kind::Owl, Kind::Bear), MakeCouple("First", Kind::Cow, Kind::Pig),
      MakeCouple("Second", Kind::Pig, Kind::Cow), MakeCouple("Third", Kind::Cow, Kind::Pig)};
  EXPECT_EQ(couples.GetCouple(Kind::Cow, Kind::Pig)->Id(), "First");
  EXPECT_EQ(couples.GetCouple(Kind::Pig, Kind::Cow)->Id(), "First");
}

TEST_F(CouplesTest, GetCoupleByIdComparesExactly) {
  ZK_Couples couples;
  couples.CoupleList() = {MakeCouple("SheepPig", Kind::Sheep, Kind::Pig),
                          MakeCouple("PigCow", Kind::Pig, Kind::Cow)};
  // Asserted before the next line reads through the same lookup, so a miss ends the test instead
  // of crashing it.
  ASSERT_NE(couples.GetCoupleById("PigCow"), nullptr);
  EXPECT_EQ(couples.GetCoupleById("PigCow")->Type2(), Kind::Cow);
  // Neither case nor surrounding blanks are forgiven: "pigcow" and "PigCow " both miss although
  // "PigCow" is in the list.
  EXPECT_EQ(couples.GetCoupleById("pigcow"), nullptr);
  EXPECT_EQ(couples.GetCoupleById("PigCow "), nullptr);
  EXPECT_EQ(couples.GetCoupleById(""), nullptr);
}

TEST_F(CouplesTest, SortByRarityPutsTheRarestFirstAndKeepsEqualRaritiesInListOrder) {
  // A and C share the rarity Usual with the rarer B between them, so an unstable sort could swap
  // them. By rarity number the list reads 0, 4, 0, 3, and the highest first gives B, D, A, C.
  std::vector<ZK_Couple> couples = {MakeCouple("A", Kind::Sheep, Kind::Pig, Rarity::Usual),
                                    MakeCouple("B", Kind::Sheep, Kind::Cow, Rarity::Epic),
                                    MakeCouple("C", Kind::Pig, Kind::Cow, Rarity::Usual),
                                    MakeCouple("D", Kind::Owl, Kind::Cow, Rarity::Rare)};
  std::vector<const ZK_Couple*> pointers;
  for (const ZK_Couple& couple : couples)
    pointers.push_back(&couple);

  ZK_Couples::SortByRarityStatic(couples);
  EXPECT_EQ(Ids(couples), (std::vector<std::string>{"B", "D", "A", "C"}));
  ZK_Couples::SortByRarityStatic(pointers);
  std::vector<std::string> pointed;
  for (const ZK_Couple* couple : pointers)
    pointed.push_back(couple->Id());
  EXPECT_EQ(pointed, (std::vector<std::string>{"B", "D", "A", "C"})) << "the slot panel's list of its own";
}

TEST_F(CouplesTest, RandomChildIsEmptyForAnEmptyListAndAFigureOfTheListOtherwise) {
  ZK_Couples couples;
  EXPECT_EQ(couples.GetRandomChild(), "");
  // With a single couple in the list the random pick has one possible outcome, so the exact path
  // can be expected.
  couples.CoupleList() = {MakeCouple("SheepPig", Kind::Sheep, Kind::Pig)};
  EXPECT_EQ(couples.GetRandomChild(), "Game/Prefabs/Kid/3D/BabySheepPig");
}

// ---- Figures ------------------------------------------------------------------------------------

TEST_F(CouplesTest, FiguresFallFromTheOwnToTheSpecialToTheDefault) {
  // Only the paths are compared below and no figure is instantiated, so the same minimal content
  // does for each file.
  const std::string figure = R"({"name": "Kid"})";
  Write("Game/Prefabs/Kid/3D/BabyOwn", figure);
  Write("Game/Prefabs/Kid/2D/BabyOwnUi", figure);
  Write("Game/Prefabs/Kid/3D/BabyFamily", figure);
  Write("Game/Prefabs/Kid/2D/BabyFamilyUi", figure);
  Write("Game/Prefabs/Kid/3D/BabyOnly3D", figure);
  Write("Game/Prefabs/Kid/3D/BabyEur", figure);
  Write("Game/Prefabs/Kid/2D/BabyEurUi", figure);
  eng::Resources::SetRoot(Assets());

  struct Case {
    const char* id;
    const char* special;
    const char* figure3D;
    const char* figure2D;
    bool has3D, has2D;
  };
  // Each row goes through the fallback by hand. "Other" with "Family" has no BabyOther file, so
  // BabyFamily is taken and still counts as a figure the couple has. With "Missing" neither file
  // exists, so the path is that of the default kid while Has3D and Has2D are false. The 3D and the
  // 2D figure are resolved independently of each other, which the last row shows.
  const Case cases[] = {
      {"Own", "Family", "Game/Prefabs/Kid/3D/BabyOwn", "Game/Prefabs/Kid/2D/BabyOwnUi", true, true},
      {"Other", "Family", "Game/Prefabs/Kid/3D/BabyFamily", "Game/Prefabs/Kid/2D/BabyFamilyUi", true, true},
      {"Other", "", "Game/Prefabs/Kid/3D/BabyEur", "Game/Prefabs/Kid/2D/BabyEurUi", false, false},
      {"Other", "Missing", "Game/Prefabs/Kid/3D/BabyEur", "Game/Prefabs/Kid/2D/BabyEurUi", false, false},
      // Only a 3D figure of its own: the card shows the default kid.
      {"Only3D", "", "Game/Prefabs/Kid/3D/BabyOnly3D", "Game/Prefabs/Kid/2D/BabyEurUi", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " / " + c.special);
    ZK_Couple couple = MakeCouple(c.id, Kind::Sheep, Kind::Pig);
    couple.SetSpecialId(c.special);
    EXPECT_EQ(couple.GetChild3D(), c.figure3D);
    EXPECT_EQ(couple.GetChild2D(), c.figure2D);
    EXPECT_EQ(couple.Has3D(), c.has3D);
    EXPECT_EQ(couple.Has2D(), c.has2D);
  }

  // Takes away the last step of the 2D chain: "Other" has no figure of its own here and no special
  // one, so its search ends without a file.
  std::filesystem::remove(Assets() / "Game/Prefabs/Kid/2D/BabyEurUi.json");
  eng::Resources::SetRoot(Assets());
  EXPECT_EQ(MakeCouple("Other", Kind::Sheep, Kind::Pig).GetChild2D(), "") << "nothing left to fall back on";
}

// ---- Income -------------------------------------------------------------------------------------

TEST_F(CouplesTest, IncomeIsReadLiveFromTheActiveTuningAndUltraPaysNothing) {
  auto tuning = ZK_GameMaster::Instance()->Data()->LoadData<ZK_GameSettingsData>();
  ASSERT_NE(tuning, nullptr);
  // The settings object has to exist before Current() is compared. The comparison is by address:
  // only if both are the same object do the values written below reach GetIncomeForRarity.
  eng::Engine::CreateObject("Settings")->AddComponent<ZK_GameSettings>(); // picks the registry's asset
  ASSERT_EQ(&ZK_GameSettings::Current(), tuning.get());

  // Five different values, so that a rarity reading its neighbour's field would show.
  tuning->CoinUsualRarity = 11;
  tuning->CoinCoolRarity = 12;
  tuning->CoinSuperRarity = 13;
  tuning->CoinRareRarity = 14;
  tuning->CoinEpicRarity = 15;
  // Ultra and numbers outside the enum, such as -1 and 99, have no tuning field and earn 0.
  const std::map<Rarity, int> expected = {
      {Rarity::Usual, 11}, {Rarity::Cool, 12}, {Rarity::Super, 13},          {Rarity::Rare, 14},
      {Rarity::Epic, 15},  {Rarity::Ultra, 0}, {static_cast<Rarity>(-1), 0}, {static_cast<Rarity>(99), 0}};
  for (const auto& [rarity, coins] : expected)
    EXPECT_EQ(ZK_Couple::GetIncomeForRarity(rarity), coins) << static_cast<int>(rarity);

  tuning->CoinEpicRarity = 1500;
  EXPECT_EQ(ZK_Couple::GetIncomeForRarity(Rarity::Epic), 1500) << "no copy kept between calls";
}

TEST_F(CouplesTest, ShippedTuningPaysRarerKidsMorePerHourWithEveryGapAboveZero) {
  // A copy of the asset, which this test only reads.
  const ZK_GameSettingsData tuning = *ZK_GameMaster::Instance()->Data()->LoadData<ZK_GameSettingsData>();
  // Both arrays are indexed by rarity number, so their entries must stay in enum order, and
  // ViewCount must not exceed their five entries.
  const int coins[] = {tuning.CoinUsualRarity, tuning.CoinCoolRarity, tuning.CoinSuperRarity,
                       tuning.CoinRareRarity, tuning.CoinEpicRarity};
  const float gaps[] = {tuning.GapUsualRarity, tuning.GapCoolRarity, tuning.GapSuperRarity,
                        tuning.GapRareRarity, tuning.GapEpicRarity};
  double previous = 0;
  for (int i = 0; i < rarity::ViewCount; ++i) {
    SCOPED_TRACE(std::string(eng::EnumName(static_cast<Rarity>(i))));
    EXPECT_GT(gaps[i], 0.f);
    EXPECT_GT(coins[i], 0);
    // Income per hour is the coins of one payment times the number of gaps in 3600 seconds. For
    // instance, 10 coins every 5 s make 7200.
    const double perHour = coins[i] * 3600.0 / gaps[i];
    // The first rarity is compared with 0 and so only needs to be positive. After that each step
    // has to beat one and a half times the last: above 7200 the next would need more than 10800.
    EXPECT_GT(perHour, previous * 1.5) << "clearly more than the rarity below";
    previous = perHour;
  }
}

// ---- Authored lists -----------------------------------------------------------------------------

TEST_F(CouplesTest, ALoadedListKeepsItsOrderAndFields) {
  // Covers both ways to write a rarity: the first record names it, the second gives the number 4,
  // which is Epic.
  auto couples = LoadCouples(Record("SheepPig", "Sheep", "Pig", "\"Rare\"", "Farm") + ", " +
                             Record("CowDragon", "Cow", "ZK_Dragon", "4"));
  ASSERT_NE(couples, nullptr);
  ASSERT_EQ(couples->CoupleList().size(), 2u);
  const ZK_Couple& first = couples->CoupleList()[0];
  EXPECT_EQ(first.Id(), "SheepPig");
  EXPECT_EQ(first.Type1(), Kind::Sheep);
  EXPECT_EQ(first.Type2(), Kind::Pig);
  EXPECT_EQ(first.Rarity(), Rarity::Rare);
  EXPECT_EQ(first.SpecialId(), "Farm");
  // Record writes the colour as #FFCC88: FF is 255 / 255 = 1, CC is 204 / 255 = 0.8 and 88 is 136
  // / 255. The text has no alpha digits, so alpha reads as 1.
  EXPECT_EQ(first.ChildColor(), (eng::Color{1.f, 0.8f, 136 / 255.f, 1.f}));
  EXPECT_EQ(couples->CoupleList()[1].Rarity(), Rarity::Epic) << "a rarity by its number";
}

TEST_F(CouplesTest, ABrokenListFailsItsLoadNamingThePairOrId) {
  struct Case {
    const char* name;
    std::string records;
    std::string message; // the error's tail after "Data/ZK_Couples: "
  };
  // A valid record to stand in front of the broken one, so that the index in the message shows
  // which record is blamed: the later one, [1], not the first.
  const std::string sheepPig = Record("SheepPig", "Sheep", "Pig");
  // The duplicate pair is written the other way round, Pig then Sheep, and is refused all the
  // same. Ultra is refused by name and by its number 5, just like the numbers 9 and -1 that belong
  // to no rarity.
  const Case cases[] = {
      {"duplicate id", sheepPig + ", " + Record("SheepPig", "Cow", "Pig"),
       R"(ZK_Couples._coupleList[1].name: the couple id "SheepPig" is used twice)"},
      {"duplicate pair", sheepPig + ", " + Record("PigSheep", "Pig", "Sheep"),
       R"(ZK_Couples._coupleList[1]._type2: the pair Sheep + Pig has two couples, "SheepPig" and "PigSheep")"},
      {"empty id", sheepPig + ", " + Record("", "Cow", "Pig"),
       "ZK_Couples._coupleList[1].name: a couple needs an id"},
      {"Ultra", Record("CowPig", "Cow", "Pig", "\"Ultra\""),
       R"(ZK_Couples._coupleList[0]._rarity: the couple "CowPig" needs a rarity from Usual to Epic)"},
      {"rarity 5", Record("CowPig", "Cow", "Pig", "5"),
       R"(ZK_Couples._coupleList[0]._rarity: the couple "CowPig" needs a rarity from Usual to Epic)"},
      {"rarity 9", sheepPig + ", " + Record("CowPig", "Cow", "Pig", "9"),
       R"(ZK_Couples._coupleList[1]._rarity: the couple "CowPig" needs a rarity from Usual to Epic)"},
      {"rarity -1", Record("CowPig", "Cow", "Pig", "-1"),
       R"(ZK_Couples._coupleList[0]._rarity: the couple "CowPig" needs a rarity from Usual to Epic)"},
      {"unknown kind", Record("CowPig", "Cow", "Pigg"),
       R"(unknown value "Pigg" of Character::CharacterType)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A capture for each case, so that the counts below start at zero and an error of an earlier
    // row is not counted again.
    eng::LogCapture log;
    EXPECT_EQ(LoadCouples(c.records), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Data/ZK_Couples: "), 1) << "one error naming the file";
    EXPECT_EQ(log.Count(eng::LogLevel::Error, c.message), 1) << "expected: " << c.message;
  }
}

// ---- The shipped data ---------------------------------------------------------------------------

TEST_F(CouplesTest, EveryTwoMonstersOfTheShippedListHaveExactlyOneCouple) {
  eng::LogCapture log;
  auto couples = Shipped();
  ASSERT_NE(couples, nullptr) << "the shipped list loads";
  auto monsters = ZK_GameMaster::Instance()->Data()->LoadData<ZK_MonstersData>();
  ASSERT_NE(monsters, nullptr);
  std::vector<Kind> kinds;
  for (const ZK_MonsterData& entry : monsters->Monsters) {
    // The kind is read from the ZK_Monster component on the prefab, so each template is
    // instantiated for a moment and destroyed before the next one.
    eng::GameObject* object = eng::Loader::Instantiate(entry.MonsterTemplate.path);
    ASSERT_NE(object, nullptr) << entry.MonsterTemplate.path;
    kinds.push_back(object->GetComponent<ZK_Monster>()->Type);
    eng::Engine::DestroyImmediate(object);
  }

  std::map<std::string, int> used;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // Running j below i visits each unordered pair once and leaves out a monster with itself.
    // Three kinds give (1,0), (2,0) and (2,1).
    for (std::size_t j = 0; j < i; ++j) {
      SCOPED_TRACE(std::string(eng::EnumName(kinds[j])) + " + " + std::string(eng::EnumName(kinds[i])));
      // Counted with Pairs over the whole list, because GetCouple returns the first match and
      // would hide a second one.
      int matches = 0;
      for (const ZK_Couple& couple : couples->CoupleList())
        matches += couple.Pairs(kinds[i], kinds[j]) ? 1 : 0;
      EXPECT_EQ(matches, 1);
      if (const ZK_Couple* couple = couples->GetCouple(kinds[i], kinds[j]))
        ++used[couple->Id()];
    }
  }
  // The keys of used are the couples that some pair has reached. One made of a kind the monster
  // list lacks, or of one kind twice, would never be reached and would leave this count short.
  EXPECT_EQ(used.size(), couples->CoupleList().size()) << "no couple for a pair the run never offers";
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
}

TEST_F(CouplesTest, ShippedCouplesUseEveryRarityAndRarerOnesComeLater) {
  auto couples = Shipped();
  ASSERT_NE(couples, nullptr);
  const std::vector<ZK_Couple>& list = couples->CoupleList();
  std::map<Rarity, int> count;
  for (const ZK_Couple& couple : list)
    ++count[couple.Rarity()];
  // Also checks that no rarity on view is left out: a missing one is created in the map as 0 here
  // and fails.
  for (int i = 0; i < rarity::ViewCount; ++i)
    EXPECT_GT(count[static_cast<Rarity>(i)], 0) << eng::EnumName(static_cast<Rarity>(i));
  EXPECT_EQ(count[Rarity::Ultra], 0);

  // The list runs in the order the couples are met: the first tenth is far commoner than the last.
  const std::size_t tenth = list.size() / 10;
  // The sums are doubles so that the divisions below keep their fractions. A list of fewer than
  // ten couples would make tenth 0 and both averages NaN, which fails both comparisons.
  double early = 0, late = 0;
  for (std::size_t i = 0; i < tenth; ++i) {
    early += static_cast<int>(list[i].Rarity());
    // Counts back from the end: in a list of 50, tenth is 5, and i = 0 to 4 pairs entries 0 to 4
    // with 49 to 45.
    late += static_cast<int>(list[list.size() - 1 - i].Rarity());
  }
  // The averages are in rarity numbers: below 1 means mostly Usual, and above 3 means beyond Rare
  // on average.
  EXPECT_LT(early / tenth, 1.0);
  EXPECT_GT(late / tenth, 3.0);
}

TEST_F(CouplesTest, EveryShippedCoupleHasFiguresThatLoad) {
  auto couples = Shipped();
  ASSERT_NE(couples, nullptr);
  // A set, because couples may share a family figure and each path needs loading just once. The
  // default figures are put in by hand, since the paths of couples with figures of their own don't
  // lead to them.
  std::set<std::string> figures = {ZK_Couple::DefaultKid3D, ZK_Couple::DefaultKid2D};
  for (const ZK_Couple& couple : couples->CoupleList()) {
    SCOPED_TRACE(couple.Id());
    EXPECT_TRUE(couple.Has3D());
    EXPECT_TRUE(couple.Has2D());
    // Checks that the couple's own figure is the one chosen, even where a special id offers
    // another.
    EXPECT_EQ(couple.GetChild3D(), ZK_Couple::Kid3DFolder + couple.Id());
    EXPECT_EQ(couple.GetChild2D(), ZK_Couple::Kid2DFolder + couple.Id() + "Ui");
    figures.insert(couple.GetChild3D());
    figures.insert(couple.GetChild2D());
    if (!couple.SpecialId().empty()) {
      // A family figure, for a couple whose own is ever taken out.
      figures.insert(ZK_Couple::Kid3DFolder + couple.SpecialId());
      figures.insert(ZK_Couple::Kid2DFolder + couple.SpecialId() + "Ui");
    }
  }
  eng::LogCapture log;
  for (const std::string& path : figures) {
    SCOPED_TRACE(path);
    eng::GameObject* figure = eng::Loader::Instantiate(path);
    ASSERT_NE(figure, nullptr);
    EXPECT_FALSE(figure->GetTransform().Children().empty()) << "something to show";
    // The folder decides what the root must carry: a 3D figure needs its bob component, a 2D one a
    // RectTransform.
    if (path.starts_with("Game/Prefabs/Kid/3D/"))
      EXPECT_NE(figure->GetComponent<AnimationSinMove>(), nullptr) << "the bob the cut scene calms";
    else
      EXPECT_NE(figure->GetComponent<eng::ui::RectTransform>(), nullptr) << "an interface figure";
    eng::Engine::DestroyImmediate(figure);
  }
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
}

// ---- Saved kids ---------------------------------------------------------------------------------

TEST_F(CouplesTest, ASavedKidOfAnUnknownCoupleIsKeptAndLooksUpAsNone) {
  // The save is written before the Profile is created, as the kids are expected right after its
  // construction.
  std::filesystem::create_directories(dataFolder / "Saves");
  std::ofstream(dataFolder / "Saves" / "Kinds")
      << R"([{"Place":-1,"Id":"SheepPig","Seen":true},{"Place":1,"Id":"RetiredCouple","Seen":false}])";
  Profile profile;
  ASSERT_EQ(profile.GetKids().size(), 2u);
  EXPECT_TRUE(profile.HasKid("RetiredCouple")) << "the player's data stays";

  auto couples = Shipped();
  ASSERT_NE(couples, nullptr);
  for (const Profile::Kid& kid : profile.GetKids()) {
    if (kid.Id == "RetiredCouple")
      EXPECT_EQ(couples->GetCoupleById(kid.Id), nullptr);
    else
      EXPECT_NE(couples->GetCoupleById(kid.Id), nullptr);
  }

  // Adding another kid makes the profile write its list again. The file is then read as plain
  // text, to see what is on disk and not what the profile holds in memory.
  profile.SaveKid("PigCow");
  std::ifstream saved(dataFolder / "Saves" / "Kinds");
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"RetiredCouple\""), std::string::npos) << "a later save still writes it";
}

// A saved record holding a rarity, as the coin maker's records do.
struct RarityRecord {
  std::string Id;
  // Deliberately not the enum's zero value: a result of Cool shows that the member kept its
  // default, while Usual would mean the number had been turned into 0.
  ZK_RarityType Rarity = ZK_RarityType::Cool;
  int Place = -1;
  // Ties each JSON key to its member. A field that can't be matched to a rarity leaves the member
  // as initialised above.
  void Reflect(eng::Fields& fields) {
    fields.Field("Id", Id);
    fields.Field("Rarity", Rarity);
    fields.Field("Place", Place);
  }
};

TEST_F(CouplesTest, ASavedRarityNoMemberHasReadsAsItsDefaultAndKeepsTheRecord) {
  struct Case {
    const char* saved;
    ZK_RarityType expected;
  };
  // The edges of the enum are 0 and 5, so 6 and -1 are the nearest numbers without a member. Ultra
  // reads back here, although an authored couples list refuses it.
  const Case cases[] = {
      {"4", ZK_RarityType::Epic},  {"5", ZK_RarityType::Ultra}, {"0", ZK_RarityType::Usual},
      {"6", ZK_RarityType::Cool},  {"-1", ZK_RarityType::Cool}, {"2147483647", ZK_RarityType::Cool},
      {"77", ZK_RarityType::Cool},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    const auto records = Utils::FromJson<std::vector<RarityRecord>>(
        std::string(R"([{"Id":"SheepPig","Rarity":)") + c.saved + R"(,"Place":2}])");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Rarity, c.expected);
    EXPECT_EQ(records[0].Id, "SheepPig");
    // Place follows Rarity in the record and differs from its default of -1, so it shows that
    // reading goes on past an unknown rarity.
    EXPECT_EQ(records[0].Place, 2);
  }
  // Without a surrounding record there is no member default to keep, so an unknown number gives
  // the enum's zero value.
  EXPECT_EQ(Utils::FromJson<ZK_RarityType>("12"), ZK_RarityType::Usual) << "a value on its own";
  EXPECT_THROW(Utils::FromJson<std::vector<RarityRecord>>(R"([{"Rarity":"Epic"}])"), JsonError)
      << "still damage: names are for authored data";
}

} // namespace
