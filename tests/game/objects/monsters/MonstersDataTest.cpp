/*
 * Loads the monster list that ships with the game, instantiates the template of each entry and
 * compares the monster it carries with the numbers in that entry. A second check starts the game
 * scene and looks at which monster the spawner aims at first. The parameterised part writes small
 * lists with one mistake each into a temporary data tree and expects the load to return null with
 * an error that names the file and field. Both parts go through the same LoadData call, so a rule
 * added there has to hold for the shipped list and may deserve a row in the table.
 */
#include "MonsterFixture.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DataBase.h"
#include "game/objects/monsters/CharacterLookAt.h"
#include "game/objects/monsters/MonsterSpawner.h"

#include <set>

namespace {

class ShippedMonstersTest : public GameTest {};

TEST_F(ShippedMonstersTest, TheListHasAtLeastTwelveShownCreaturesEachOfItsOwnKindAndVoice) {
  eng::LogCapture log;
  auto list = ZK_GameMaster::Instance()->Data()->LoadData<ZK_MonstersData>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
  // The size is cast to int before the subtraction, so a list that is too short gives a negative
  // count instead of wrapping round. With a first shown index of 2, as the message has it, 12
  // shown creatures need 15 entries: 15 - 1 - 2 = 12, at indices 2 to 13.
  const int shown = static_cast<int>(list->Monsters.size()) - 1 - ZK_MonsterSpawner::FirstShownEntry;
  EXPECT_GE(shown, 12) << "entries 2 up to the second to last";
  EXPECT_EQ(list->Monsters.front().TemplateID, 0) << "the hit list's seed heads the list";

  std::set<Character::CharacterType> kinds;
  std::set<std::string> voices;
  // Objects are built one at a time and destroyed at the end of each pass. The set collects types,
  // so its size matches the list only if no type occurs twice.
  for (const ZK_MonsterData& entry : list->Monsters) {
    SCOPED_TRACE(entry.MonsterTemplate.path);
    eng::GameObject* object = eng::Loader::Instantiate(entry.MonsterTemplate.path);
    ASSERT_NE(object, nullptr);
    ZK_Monster* monster = object->GetComponent<ZK_Monster>();
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->ID, entry.TemplateID);
    EXPECT_NE(monster->ID, 7);
    EXPECT_NE(monster->ID, 10);
    kinds.insert(monster->Type);
    EXPECT_NE(monster->Fog.Get(), nullptr);
    EXPECT_NE(object->GetComponentInChildren<CharacterLookAt>(true), nullptr) << "eyes that follow the arrow";
    // Its numbers are its entry's, for the copy the game scene places itself.
    EXPECT_FLOAT_EQ(monster->StopMovingDistance, entry.StopMovingDistance);
    EXPECT_FLOAT_EQ(monster->StopCameraDistance(), entry.StopCameraDistance);
    EXPECT_GE(entry.OffsetXArrow, 400.f) << "beyond the look-ahead while it runs";
    EXPECT_LT(entry.CameraPosAfterShotShift.x, 0.f) << "the shot is watched from in front";
    eng::Engine::DestroyImmediate(object);
  }
  EXPECT_EQ(kinds.size(), list->Monsters.size()) << "each a different kind";
  for (const ZK_MonsterData& entry : list->Monsters) {
    eng::GameObject* object = eng::Loader::Instantiate(entry.MonsterTemplate.path);
    const std::string& voice = object->GetComponent<ZK_Monster>()->MonsterVoice();
    EXPECT_TRUE(eng::Resources::Exists("ZK_Resources/Audio/" + voice, ".wav")) << voice;
    // The set stores its own copy of the text, so the names outlive the object destroyed on the
    // next line.
    voices.insert(voice);
    eng::Engine::DestroyImmediate(object);
  }
  EXPECT_EQ(voices.size(), list->Monsters.size()) << "each with a voice of its own";
}

TEST_F(ShippedMonstersTest, TheGameSceneStartsWithTheListsSecondMonsterAhead) {
  ASSERT_TRUE(eng::Engine::LoadSceneNow("ZK_FullGame"));
  auto* spawner = eng::Engine::FindObjectOfType<ZK_MonsterSpawner>();
  ASSERT_NE(spawner, nullptr);
  ASSERT_NE(spawner->TargetMonster(), nullptr);
  EXPECT_EQ(spawner->TargetMonster()->ID, 1);
  // ID and list index happen to be the same number for this monster; the lookup goes from the
  // first to the second.
  EXPECT_EQ(ZK_MonstersData::Current.Get()->IndexOf(1), 1);
  EXPECT_EQ(spawner->TargetMonster()->MaxChildrenCount, 1);
}

struct BrokenList {
  const char* name;
  // Raw JSON text, pasted in unquoted and unchecked; an empty text leaves the whole key out.
  const char* monsters; // the "Monsters" value
  const char* field;    // named in the message
  const char* what;
};

// MonsterTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BrokenMonstersTest : public MonsterTest, public ::testing::WithParamInterface<BrokenList> {};

TEST_P(BrokenMonstersTest, FailsTheLoadNamingTheFileAndField) {
  WriteMonster(0);
  WriteMonster(1);
  // Valid JSON for an object without a monster component, for the row whose template exists but is
  // no monster.
  Write(root / "NotAMonster.json", R"({"name": "Rock"})");
  // A row holding [] gives {"type": "ZK_MonstersData", "Monsters": []}.
  Write(root / "Data" / "ZK_MonstersData.json", std::string(R"({"type": "ZK_MonstersData")") +
                                                    (*GetParam().monsters ? ", \"Monsters\": " : "") +
                                                    GetParam().monsters + "}");
  eng::LogCapture log;
  EXPECT_EQ(ZK_GameMaster::Instance()->Data()->LoadData<ZK_MonstersData>(), nullptr);
  // Field and reason are counted separately, and each must turn up in exactly one error, so a load
  // that reported the same mistake twice would fail here.
  EXPECT_EQ(log.Count(eng::LogLevel::Error, std::string("Data/ZK_MonstersData: ") + GetParam().field), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, GetParam().what), 1);
}

// Rows that blame Monsters[1] put a valid M0 first, which shows that the index in the message is
// that of the bad entry and that one good entry does not save the list.
const BrokenList BrokenLists[] = {
    {"NoList", "", "", "at least one entry"},
    {"EmptyList", "[]", "", "at least one entry"},
    {"NullEntry", R"([{"MonsterTemplate": "M0"}, null])", "ZK_MonstersData.Monsters[1]",
     "expected an object"},
    {"NoTemplate", R"([{"MonsterTemplate": "M0"}, {}])", "ZK_MonstersData.Monsters[1].MonsterTemplate",
     "needs a monster template"},
    {"MissingTemplate", R"([{"MonsterTemplate": "M9"}])", "ZK_MonstersData.Monsters[0].MonsterTemplate",
     "M9"},
    {"TemplateWithoutMonster", R"([{"MonsterTemplate": "NotAMonster"}])",
     "ZK_MonstersData.Monsters[0].MonsterTemplate", "carries no ZK_Monster"},
    {"SameMonsterTwice", R"([{"MonsterTemplate": "M0"}, {"MonsterTemplate": "M0"}])",
     "ZK_MonstersData.Monsters[1].MonsterTemplate", "listed twice"},
    {"StopNotAboveZero", R"([{"MonsterTemplate": "M0"}, {"MonsterTemplate": "M1", "StopMovingDistance": 0}])",
     "ZK_MonstersData.Monsters[1].StopMovingDistance", "above 0"},
    {"CameraDistanceNegative", R"([{"MonsterTemplate": "M0", "StopCameraDistance": -5}])",
     "ZK_MonstersData.Monsters[0].StopCameraDistance", "above 0"},
    {"OffsetNegative", R"([{"MonsterTemplate": "M0", "OffsetXArrow": -1}])",
     "ZK_MonstersData.Monsters[0].OffsetXArrow", "0 or more"},
    {"FlatScale", R"([{"MonsterTemplate": "M0", "ScaleIfShooted": [1, 0, 1]}])",
     "ZK_MonstersData.Monsters[0].ScaleIfShooted", "above 0"},
    {"UnknownField", R"([{"MonsterTemplate": "M0", "StopDistance": 5}])",
     "ZK_MonstersData.Monsters[0].StopDistance", "unknown field"},
    {"WrongType", R"([{"MonsterTemplate": "M0", "StopMovingDistance": "far"}])",
     "ZK_MonstersData.Monsters[0].StopMovingDistance", ""},
};

INSTANTIATE_TEST_SUITE_P(Lists, BrokenMonstersTest, ::testing::ValuesIn(BrokenLists),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
