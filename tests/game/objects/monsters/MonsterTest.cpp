#include "MonsterFixture.h"

#include "engine/io/PreferenceStore.h"
#include "engine/physics/BoxCollider.h"
#include "game/base/Pause.h"
#include "game/economy/CoinsCurrency.h"
#include "game/objects/monsters/HitMonsters.h"
#include "game/persistence/PrefsKeys.h"
#include "game/persistence/Profile.h"

namespace {

// Reads through the player profile rather than ZK_HitMonsters::Ids, so a list that was never saved
// shows up as empty.
std::vector<int> SavedHitList() {
  return ZK_GameMaster::PlayerProfile()->LoadDefault<std::vector<int>>(ProfileVariableType::ZK_HitMonsters,
                                                                       {});
}

TEST_F(MonsterTest, TheFirstShotPaysFoundCoinsOnceAndMonsterOnePaysMore) {
  struct Case {
    int id;
    uint64_t coins;
  };
  for (const Case c : {Case{1, 100}, Case{3, 50}, Case{0, 50}}) {
    SCOPED_TRACE(c.id);
    Fresh();
    UseList({{0, 100.f}, {1, 100.f}, {3, 100.f}});
    ZK_Monster* monster = Make(c.id);
    ZK_CoinsCurrency* wallet = ZK_CoinsCurrency::Instance();
    // Found coins are compared as a difference from here, so the case does not depend on what the
    // wallet starts with.
    const uint64_t before = wallet->FoundCoins();
    const uint64_t saved = wallet->Get();
    monster->Shoot();
    EXPECT_EQ(wallet->FoundCoins() - before, c.coins);
    EXPECT_TRUE(eng::PreferenceStore::HasKey(PrefsKeys::MonsterShootKey(c.id)));
    EXPECT_EQ(monster->KidsCount(), 0);
    monster->Shoot();
    EXPECT_EQ(wallet->FoundCoins() - before, c.coins) << "a second shot pays nothing";
    EXPECT_EQ(wallet->Get(), saved) << "found coins are paid by the completion view, not here";
  }
}

TEST_F(MonsterTest, AShotOpensTheCompletionViewUntilTheHitListHasTwoMonstersAndAMatchingScreenIsThere) {
  struct Case {
    const char* name;
    int id;
    bool matchingScreen;
    bool completion;
  };
  // The hit list is seeded with 0. Shooting 0 leaves one entry, so the completion view opens;
  // shooting 3 makes {0, 3}, and the matching screen takes over if there is one.
  const Case cases[] = {
      {"SeedOnlyWithMatching", 0, true, true},
      {"SecondMonsterWithMatching", 3, true, false},
      {"SecondMonsterWithoutMatching", 3, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    UseList({{0, 100.f}, {3, 100.f}});
    int completions = 0;
    eng::Engine::CreateObject("Completion")->AddComponent<TestCompletion>()->show = [&] { ++completions; };
    // TestMatching provides itself as the service when it wakes, so leaving it out is what makes
    // the screen absent.
    TestMatching* matching =
        c.matchingScreen ? eng::Engine::CreateObject("Matching")->AddComponent<TestMatching>() : nullptr;
    ZK_Monster* monster = Make(c.id);
    monster->Shoot();
    EXPECT_EQ(completions, c.completion ? 1 : 0);
    if (matching) {
      EXPECT_EQ(matching->shows, c.completion ? 0 : 1);
      // The shot monster is handed over even when the completion view opens and the matching
      // screen is not shown.
      EXPECT_EQ(matching->shotIds, std::vector<int>{c.id}) << "the screen knows which monster was shot";
    }
  }
}

TEST_F(MonsterTest, TheHitListKeepsEachMonsterOnceInTheOrderOfItsFirstShotAndTheFirstShotEventGoesOnce) {
  UseList({{0, 100.f}, {3, 100.f}, {5, 100.f}});
  eng::Engine::CreateObject("Completion")->AddComponent<TestCompletion>();
  ZK_Monster* three = Make(3);
  ZK_Monster* five = Make(5);
  three->Shoot();
  five->Shoot();
  three->Shoot();
  EXPECT_EQ(SavedHitList(), (std::vector<int>{0, 3, 5})) << "seeded with monster 0, then by first shot";
  EXPECT_EQ(Count("ZK_first_shot_monster_3"), 1);
  EXPECT_EQ(Count("ZK_first_shot_monster_5"), 1);
  EXPECT_EQ(Count("ZK_shot_monster"), 3) << "every shot is reported";
  ASSERT_FALSE(events.empty());
  // The last event comes from the third shot, which hit monster 3 again, so a repeated shot still
  // carries its own ID.
  EXPECT_EQ(events.back().second.at("Monster_ID"), EventValue(int64_t{3}));

  // The list is saved as it changes.
  std::ifstream saved(dataFolder / "Saves" / "ZK_HitMonsters");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "[0,3,5]");
}

TEST_F(MonsterTest, AMonsterIsCompleteOnceEveryCoupleWithAnEarlierMonsterHasItsKid) {
  struct Case {
    const char* name;
    int id;
    std::vector<int> kidsWith; // earlier monsters it has a kid with
    bool complete;
  };
  // Monster 4 is at index 2 of the list, so it needs kids with both 0 and 3. Monster 0 has nobody
  // before it and 9 is not listed, so neither has a couple to wait for.
  const Case cases[] = {
      {"FirstOfTheList", 0, {}, true}, {"NotListed", 9, {}, true},        {"NoCoupleYet", 4, {}, false},
      {"OneOfTwoKids", 4, {0}, false}, {"EveryKidMade", 4, {0, 3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // UseList writes templates for listed monsters alone, so 9 needs its own before Make can load
    // it.
    WriteMonster(9);
    UseList({{0, 100.f}, {3, 100.f}, {4, 100.f}});
    auto* kids = eng::Engine::CreateObject("Kids")->AddComponent<TestKids>();
    for (int other : c.kidsWith)
      kids->made.insert({KindOf(c.id), KindOf(other)});
    ZK_Monster* monster = Make(c.id);
    // No spawner sets the limit here, so the case takes it from the list: index 2 for monster 4
    // means two kids.
    monster->MaxChildrenCount = ZK_MonstersData::Current.Get()->IndexOf(c.id);
    EXPECT_EQ(monster->IsAllChildrenCreated(), c.complete);
    // Being complete is not enough to be a jumper: monster 0 is complete with a limit of 0, so it
    // gets no kids and sends no event.
    const bool jumper = c.complete && monster->MaxChildrenCount > 0;
    EXPECT_EQ(monster->KidsCount(), jumper ? monster->MaxChildrenCount : 0);
    EXPECT_EQ(Count("monster_became_jumper"), jumper ? 1 : 0);
    // Asking has a side effect: the first call on a complete monster fills its kids count and
    // sends the event, so a second call must change nothing.
    EXPECT_EQ(monster->IsAllChildrenCreated(), c.complete);
    EXPECT_EQ(Count("monster_became_jumper"), jumper ? 1 : 0) << "only once";
  }
}

TEST_F(MonsterTest, WithoutTheKidsLookupOnlyTheFirstEntryIsComplete) {
  UseList({{0, 100.f}, {3, 100.f}});
  ZK_Monster* first = Make(0);
  ZK_Monster* second = Make(3);
  EXPECT_TRUE(first->AllChildrenCreated());
  EXPECT_FALSE(second->AllChildrenCreated());
  // The complete one lets the arrow pass into it; the look-ahead finds it on the zone layer.
  auto* box = first->Owner().GetComponent<eng::BoxCollider>();
  EXPECT_TRUE(box->IsTrigger());
  EXPECT_EQ(box->Layer(), ZK_ArrowTarget::ZoneLayer);
  // The incomplete monster keeps a solid box.
  EXPECT_FALSE(second->Owner().GetComponent<eng::BoxCollider>()->IsTrigger());
}

TEST_F(MonsterTest, AKidAddedUpToTheLimitMakesTheMonsterAJumperOnce) {
  UseList({{0, 100.f}, {3, 100.f}, {4, 100.f}});
  ZK_Monster* monster = Make(4);
  monster->MaxChildrenCount = 2;
  monster->AddNewChild();
  EXPECT_EQ(Count("monster_became_jumper"), 0);
  // The second kid reaches the limit of 2, and that step sends the event.
  monster->AddNewChild();
  EXPECT_EQ(monster->KidsCount(), 2);
  ASSERT_EQ(Count("monster_became_jumper"), 1);
  EXPECT_EQ(events.back().second.at("ID"), EventValue(int64_t{4}));
  monster->SetFullChildren();
  EXPECT_EQ(Count("monster_became_jumper"), 1) << "already full";
}

TEST_F(MonsterTest, MonstersSevenAndTenShowOnlyOnceShot) {
  struct Case {
    int id;
    bool shotBefore;
    bool shown;
  };
  for (const Case c : {Case{7, false, false}, Case{10, false, false}, Case{7, true, true},
                       Case{10, true, true}, Case{8, false, true}}) {
    SCOPED_TRACE(std::to_string(c.id) + (c.shotBefore ? " shot" : " never shot"));
    Fresh();
    // The key's presence is what counts as shot, not its value, so 0 will do. It is set before
    // Make, which wakes the monster and so settles whether it shows.
    if (c.shotBefore)
      eng::PreferenceStore::SetInt(PrefsKeys::MonsterShootKey(c.id), 0);
    WriteMonster(c.id);
    ZK_Monster* monster = Make(c.id);
    EXPECT_EQ(monster->Owner().ActiveSelf(), c.shown);
  }
}

TEST_F(MonsterTest, ItGrowsFromItsStartScaleToTwiceThatOverItsStopDistance) {
  UseList({{0, 100.f}, {3, 100.f}});
  // Make is not used here because the scale has to be set before the first frame, when the monster
  // takes its start scale.
  eng::GameObject* object = eng::Loader::Instantiate("M3");
  object->GetTransform().SetLocalScale(eng::Vec3(0.5f));
  eng::Engine::Step(1.f / 60.f);
  ZK_Monster* monster = object->GetComponent<ZK_Monster>();
  ASSERT_TRUE(monster->IsInit);
  monster->StopMovingDistance = 800.f;
  struct Case {
    float distance;
    float scale;
  };
  // The distance is held within 0 to 800: 400 is half way, so 0.5 grows by half to 0.75, while
  // 2000 stays at 1 and -50 at 0.5.
  for (const Case c :
       {Case{0.f, 0.5f}, Case{400.f, 0.75f}, Case{800.f, 1.f}, Case{2000.f, 1.f}, Case{-50.f, 0.5f}}) {
    monster->ChangeScale(c.distance);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().y, c.scale) << c.distance;
  }
}

TEST_F(MonsterTest, TheFogSlidesIntoTheGroundOverTwoSecondsAndHoldsWhilePaused) {
  UseList({{0, 100.f}, {3, 100.f}});
  ZK_Monster* monster = Make(3);
  eng::Transform& fog = monster->Owner().GetTransform().Find("Fog")->Owner().GetTransform();
  monster->HideFog();
  RunFor(1.0);
  // The fog starts at the template's y of 4, so after one of its two seconds it is half way down;
  // the tolerance allows for a frame more or less.
  EXPECT_NEAR(fog.LocalPosition().y, 4.f + (ZK_Monster::FogHiddenY - 4.f) * 0.5f, 0.5f);
  ZK_Pause::IsActive = true;
  const float paused = fog.LocalPosition().y;
  RunFor(1.0);
  EXPECT_FLOAT_EQ(fog.LocalPosition().y, paused);
  // The pause flag is static, so it must be cleared for the slide to go on and for later cases.
  ZK_Pause::IsActive = false;
  // With the first second this makes 2.5 s unpaused, past the two the slide takes, so the end
  // height is met exactly.
  RunFor(1.5);
  EXPECT_FLOAT_EQ(fog.LocalPosition().y, ZK_Monster::FogHiddenY);
  EXPECT_FLOAT_EQ(fog.LocalPosition().x, -6.f);
}

} // namespace
