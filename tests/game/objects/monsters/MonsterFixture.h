#pragma once

#include "../../GameTestSupport.h"
#include "../../StandInServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Services.h"
#include "game/core/GameMaster.h"
#include "game/flight/Arrow.h"
#include "game/objects/monsters/Monster.h"
#include "game/objects/monsters/MonsterScreens.h"
#include "game/objects/monsters/MonstersData.h"

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A matching screen that records what the monsters ask of it.
class TestMatching : public ZK_MonsterMatchingScreen {
  ENG_TYPE(TestMatching)
public:
  std::vector<int> shotIds;
  int shows = 0;

  void Awake() override { eng::Services::Provide<ZK_MonsterMatchingScreen>(this); }
  void SetShotMonster(ZK_Monster& monster) override { shotIds.push_back(monster.ID); }
  void Show() override { ++shows; }
};

// The kids made so far, as pairs of kinds (either order).
class TestKids : public ZK_MonsterKids {
  ENG_TYPE(TestKids)
public:
  std::set<std::pair<Character::CharacterType, Character::CharacterType>> made;

  void Awake() override { eng::Services::Provide<ZK_MonsterKids>(this); }
  bool HasKid(Character::CharacterType a, Character::CharacterType b) const override {
    return made.contains({a, b}) || made.contains({b, a});
  }
};

// Monsters on a resource folder of their own: small templates ("M<id>", kind Dog + id) and a
// list of them, so a case sets exactly the distances and IDs it needs.
class MonsterTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    root = dataFolder / "assets";
    eng::Resources::SetRoot(root);
    StartGame();
  }

  // A fresh game for the next case of a table: no objects, preferences or saves.
  void Fresh() {
    eng::Engine::Reset();
    eng::RunWideState::ResetAll();
    eng::PreferenceStore::DeleteAll();
    std::filesystem::remove_all(dataFolder / "Saves");
    StartGame();
  }

  void StartGame() {
    events.clear();
    ZK_GameMaster::Instance();
    ZK_GameMaster::SetEventTransport([this](const std::string& name, const EventParameters& parameters) {
      events.emplace_back(name, parameters);
    });
  }

  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  static Character::CharacterType KindOf(int id) {
    return static_cast<Character::CharacterType>(static_cast<int>(Character::CharacterType::Dog) + id);
  }

  // A monster template "M<id>": a box the arrow meets, and a fog sprite that slides away.
  void WriteMonster(int id) {
    Write(root / ("M" + std::to_string(id) + ".json"), R"({"name": "M)" + std::to_string(id) +
                                                           R"(", "components": [
            {"type": "ZK_Monster", "ID": )" + std::to_string(id) +
                                                           R"(, "_fogTransform": "Fog", "Type": )" +
                                                           std::to_string(static_cast<int>(KindOf(id))) +
                                                           R"(},
            {"type": "BoxCollider", "size": [10, 20, 10], "center": [0, 10, 0]}],
           "children": [{"name": "Fog", "position": [-6, 4, 0], "components": [{"type": "SpriteRenderer"}]}]})");
  }

  // A list of these IDs, each with its stop distance, under a path of its own; returns the path.
  std::string WriteList(const std::vector<std::pair<int, float>>& monsters, float offset = 500.f) {
    std::string entries;
    for (const auto& [id, stop] : monsters) {
      WriteMonster(id);
      entries += std::string(entries.empty() ? "" : ",") + R"({"MonsterTemplate": "M)" + std::to_string(id) +
                 R"(", "StopMovingDistance": )" + std::to_string(stop) + R"(, "OffsetXArrow": )" +
                 std::to_string(offset) +
                 R"(, "StopCameraDistance": 120, "CameraPosAfterShotShift": [-90, 40, 0],
                 "ScaleIfShooted": [0.8, 0.8, 0.8]})";
    }
    const std::string path = "Data/List" + std::to_string(lists++);
    Write(root / (path + ".json"), R"({"type": "ZK_MonstersData", "Monsters": [)" + entries + "]}");
    return path;
  }

  // The list made current, as a spawner makes it when it wakes.
  std::shared_ptr<ZK_MonstersData> UseList(const std::vector<std::pair<int, float>>& monsters) {
    auto list = eng::Loader::LoadAsset<ZK_MonstersData>(WriteList(monsters));
    EXPECT_NE(list, nullptr);
    ZK_MonstersData::Current = list;
    return list;
  }

  // A monster made from its template and woken (Awake and Start).
  ZK_Monster* Make(int id) {
    eng::GameObject* object = eng::Loader::Instantiate("M" + std::to_string(id));
    EXPECT_NE(object, nullptr);
    eng::Engine::Step(1.f / 60.f);
    return object ? object->GetComponent<ZK_Monster>() : nullptr;
  }

  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& event : events)
      n += event.first == name ? 1 : 0;
    return n;
  }

  std::filesystem::path root;
  std::vector<std::pair<std::string, EventParameters>> events;
  int lists = 0;
};
