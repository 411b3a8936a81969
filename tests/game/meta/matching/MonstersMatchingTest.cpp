// The matching screen on its own: its template in an empty game with the shipped monster list, a
// couples list the case sets, and stand-ins for the screens around it.

#include "../../GameTestSupport.h"
#include "../../StandInServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/Pause.h"
#include "game/combo/ComboCounter.h"
#include "game/core/GameSettings.h"
#include "game/economy/CoinsCurrency.h"
#include "game/flight/LevelMaster.h"
#include "game/meta/couples/Couples.h"
#include "game/meta/matching/CutScenePair.h"
#include "game/meta/matching/MatchingKids.h"
#include "game/meta/matching/MonstersMatching.h"
#include "game/meta/matching/MonstersMatchingIcon.h"
#include "game/objects/monsters/Monster.h"
#include "game/objects/monsters/MonstersData.h"
#include "game/persistence/Profile.h"
#include "game/startup/StartupFlow.h"
#include "game/ui/ClickHandler.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The shipped list starts Sheep (0), Pig (1), Chicken (2), Cow (3), Penguin (4).
constexpr int Sheep = 0, Pig = 1, Chicken = 2, Cow = 3, Penguin = 4;

// A completion screen that records how it was opened.
class RecordingCompletion : public ZK_CompletionScreen {
  ENG_TYPE(RecordingCompletion)
public:
  // One entry per Show call. The fields stand in the order of Show's arguments because the entry
  // is built by position; swapping the two bools would still compile and mix them up.
  struct Opened {
    bool muteHitDirt;
    float duration;
    bool moveRoadLine;
  };
  // Filled in call order, so the size tells how often the screen was opened. The tests assert the
  // size before they read entry 0.
  std::vector<Opened> opened;

  // Provided under the base type, so code that looks up a ZK_CompletionScreen gets this recorder.
  void Awake() override { eng::Services::Provide<ZK_CompletionScreen>(this); }
  // The base version is not called: opening the screen here leaves nothing but the record.
  void Show(bool muteHitDirt, float duration, bool moveRoadLine) override {
    opened.push_back({muteHitDirt, duration, moveRoadLine});
  }
};

// The shipped resource folder seen through links under `root`, less the cut scene: a game without
// it, or room for a stand-in (written through a link, it would overwrite the shipped scene).
std::filesystem::path ShippedWithoutCutScene(const std::filesystem::path& root) {
  const std::filesystem::path shipped = LONGSHOT_ASSETS_DIR;
  // Scenes becomes a real directory and not a link, so a file a test writes into it stays under
  // `root`. This call makes `root` itself as well.
  std::filesystem::create_directories(root / "Scenes");
  for (const auto& entry : std::filesystem::directory_iterator(shipped))
    if (entry.path().filename() != "Scenes")
      std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
  // The scenes are linked one by one so that a single one can be left out. Creating a link over an
  // existing entry throws, so `root` must not have been filled before.
  for (const auto& entry : std::filesystem::directory_iterator(shipped / "Scenes"))
    if (entry.path().filename() != "ZK_SexCutScene.json")
      std::filesystem::create_symlink(entry.path(), root / "Scenes" / entry.path().filename());
  return root;
}

class MonstersMatchingTest : public GameTest {
protected:
  // The order matters. The base fixture comes first because its data folder is used right after,
  // and the resource root is replaced before this set-up asks for the game master or the couples.
  void SetUp() override {
    GameTest::SetUp();
    // The screen's own cases stay on the game scene: creating a kid goes on with the next try
    // (the real cut scene would take the screen they hold with it).
    eng::Resources::SetRoot(ShippedWithoutCutScene(dataFolder / "assets"));
    ZK_GameMaster::Instance();
    // The transport writes into this fixture's own list, so a test can count what the game
    // reported without any real event service.
    ZK_GameMaster::SetEventTransport([this](const std::string& name, const EventParameters& parameters) {
      events.emplace_back(name, parameters);
    });
    // The list is emptied in place. After this the only couples are the ones a test adds, so
    // rarity counts and made kids follow from the test alone.
    ZK_Couples::Current()->CoupleList().clear();
  }

  // The screen made from its template and through its first frame (Start).
  ZK_MonstersMatching* Make() {
    // The check below is an EXPECT because gtest's fatal ASSERT needs a function that returns
    // void, and this one returns the screen.
    eng::GameObject* object = eng::Loader::Instantiate("ZK_Resources/UI/MonstersMatching");
    EXPECT_NE(object, nullptr);
    Step();
    return ZK_MonstersMatching::Instance();
  }

  // Each frame advances the engine by a fixed sixtieth of a second, so results do not depend on
  // how fast the machine runs.
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      eng::Engine::Step(1.f / 60.f);
  }

  // Asked for on each call and not kept, since the best-combo test resets the engine and sets the
  // game master up again between its cases.
  static Profile& Saves() { return *ZK_GameMaster::PlayerProfile(); }
  // The default is an empty list, which keeps "nothing saved" apart from a saved list that holds
  // just monster 0.
  static std::vector<int> SavedHitList() {
    return Saves().LoadDefault<std::vector<int>>(ProfileVariableType::ZK_HitMonsters, {});
  }

  // Works only after Make() or a loaded scene, as the kinds are looked up through the screen. The
  // id must be one of the listed monsters because the result is dereferenced.
  static Character::CharacterType KindOf(int monsterId) {
    return ZK_MonstersMatching::Instance()->GetMonsterDataByID(monsterId)->TemplateType;
  }

  // A couple of two listed monsters' kinds, of a rarity; made: the profile owns its kid.
  static void AddCouple(int a, int b, ZK_RarityType rarity, bool made) {
    const Character::CharacterType kindA = KindOf(a);
    const Character::CharacterType kindB = KindOf(b);
    // The id keeps the order of the arguments: AddCouple(Pig, Sheep, ...) gives "Couple1_0", which
    // the create test compares against.
    const std::string id = "Couple" + std::to_string(a) + "_" + std::to_string(b);
    ZK_Couple couple(id, kindA, kindB, "", "", {1.f, 1.f, 1.f, 1.f});
    // The rarity is set before the push because the list stores a copy; setting it on the local
    // couple afterwards would not reach the list.
    couple.SetRarity(rarity);
    ZK_Couples::Current()->CoupleList().push_back(couple);
    if (made)
      Saves().SaveKid(id);
  }

  // Raises the background's click event directly, with no pointer or raycast involved, so it
  // reaches the handler even while the screen is still transparent.
  static void Tap() {
    auto* handler = eng::Engine::Find("MonstersMatching")
                        ->GetTransform()
                        .Find("Background")
                        ->Owner()
                        .GetComponent<ClickHandler>();
    handler->OnClickEvent.Invoke();
  }

  static float Alpha(ZK_MonstersMatching& screen) {
    return screen.Owner().GetComponent<eng::ui::CanvasGroup>()->Alpha();
  }

  // Gives null for a path the template does not have. Most callers dereference the result at once,
  // so the paths must match the template's child names.
  static eng::GameObject* Part(ZK_MonstersMatching& screen, const std::string& path) {
    eng::Transform* found = screen.GetTransform().Find(path);
    return found ? &found->Owner() : nullptr;
  }

  // The icon component sits on the same object as the slot's button. An id of -1 marks a slot with
  // no monster in it.
  static int IconOf(ZK_MonstersMatching& screen, std::size_t slot) {
    return screen.MonstersButtons()[slot]->Owner().GetComponent<ZK_MonstersMatchingIcon>()->MonsterId;
  }

  // Shot, shown and chosen: the screen waiting for create, partner chosen.
  ZK_MonstersMatching* ShownWithPartner(int shot, int partner, ZK_MonstersMatching* screen = nullptr) {
    // A test that runs in a loaded scene passes that scene's screen; otherwise a new one is made
    // from the template.
    if (!screen)
      screen = Make();
    // This must come before Show, since the partner slots are filled for the monster that was
    // added last.
    screen->AddMonsterToMatchingList(shot);
    screen->Show();
    // Three seconds cover the 1.5 s wait and the fade that follows, with no tap to cut them short.
    RunFor(3.0);
    EXPECT_TRUE(screen->IsShown());
    // The slot is found by its monster id. If the partner is not on offer nothing is clicked, and
    // the check after the loop reports it.
    for (std::size_t i = 0; i < screen->MonstersButtons().size(); ++i)
      if (IconOf(*screen, i) == partner)
        screen->ClickOnIcon(*screen->MonstersButtons()[i]->Owner().GetComponent<ZK_MonstersMatchingIcon>());
    EXPECT_EQ(screen->CoupleMonsterId(), partner);
    return screen;
  }

  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& event : events)
      n += event.first == name ? 1 : 0;
    return n;
  }

  // Every event the game sent during the test, in order. gtest builds a new fixture for each test,
  // so it starts empty.
  std::vector<std::pair<std::string, EventParameters>> events;
};

// ---- the hit list ----

TEST_F(MonstersMatchingTest, AFreshProfileHoldsMonsterZeroOnceTheScreenStarts) {
  ZK_MonstersMatching* screen = Make();
  EXPECT_EQ(SavedHitList(), std::vector<int>{0});
  // Monster 0 alone counts as an empty list: there is nothing to pair it with.
  EXPECT_TRUE(screen->MonstersListIsEmpty());
  // The start has already put the sheep in the list, so hitting it is not a first shot, while the
  // pig is still missing from it.
  EXPECT_FALSE(screen->IsFirstShot(Sheep));
  EXPECT_TRUE(screen->IsFirstShot(Pig));
}

TEST_F(MonstersMatchingTest, ASavedListWithoutMonsterZeroGetsItAppended) {
  // Saved before Make() because the list is read when the screen starts. The zero goes to the end
  // and the saved order is kept, so {3, 1} becomes {3, 1, 0} and is not sorted.
  Saves().Set(ProfileVariableType::ZK_HitMonsters, std::vector<int>{3, 1}, true);
  Make();
  EXPECT_EQ(SavedHitList(), (std::vector<int>{3, 1, 0}));
}

TEST_F(MonstersMatchingTest, AHitMonsterIsAddedOnceAndAnUnknownOneChangesNothing) {
  ZK_MonstersMatching* screen = Make();
  screen->AddMonsterToMatchingList(Pig);
  // The second hit finds the pig already listed and must not store a duplicate.
  screen->AddMonsterToMatchingList(Pig);
  EXPECT_EQ(SavedHitList(), (std::vector<int>{0, 1}));
  EXPECT_FALSE(screen->MonstersListIsEmpty());
  auto* left = Part(*screen, "Column/Left/Icon")->GetComponent<eng::ui::Image>();
  ASSERT_NE(left->Sprite(), nullptr) << "the pig's icon shows on the left";
  const auto pigIcon = left->Sprite();

  screen->AddMonsterToMatchingList(7); // not in the list
  EXPECT_EQ(SavedHitList(), (std::vector<int>{0, 1}));
  EXPECT_EQ(screen->MonstersIds(), (std::vector<int>{0, 1}));
  EXPECT_EQ(left->Sprite(), pigIcon) << "the left icon stays the pig's";
  // The id of the latest hit is taken over even when it is unknown; just the list, the saved data
  // and the icon stay as they were.
  EXPECT_EQ(screen->NewMonsterId(), 7);
}

// ---- the monster's hit ----

TEST_F(MonstersMatchingTest, AShotMonsterOpensTheScreenOnceThereIsAPartner) {
  auto* completion = eng::Engine::CreateObject("Completion")->AddComponent<RecordingCompletion>();
  ZK_MonstersMatching* screen = Make();
  ZK_MonstersData::Current = eng::Loader::LoadAsset<ZK_MonstersData>("Data/ZK_MonstersData");

  // Monster 0 again: nothing to pair it with.
  eng::GameObject* sheep = eng::Loader::Instantiate("Game/Monsters/Sheep");
  // One frame lets the new monster start before it is shot.
  Step();
  sheep->GetComponent<ZK_Monster>()->Shoot();
  ASSERT_EQ(completion->opened.size(), 1u);
  // Opened straight from the hit, the completion screen plays its hit dirt. Opened through the
  // skip button it is muted, which the skip test checks.
  EXPECT_FALSE(completion->opened[0].muteHitDirt);
  EXPECT_TRUE(screen->MonstersListIsEmpty());

  eng::GameObject* pig = eng::Loader::Instantiate("Game/Monsters/Pig");
  Step();
  ZK_Monster* shot = pig->GetComponent<ZK_Monster>();
  // The pig has the sheep before it in the list, so the shot itself opens the matching screen.
  // Nothing in this test calls Show.
  shot->Shoot();
  EXPECT_EQ(completion->opened.size(), 1u) << "the matching screen takes this one";
  EXPECT_EQ(screen->NewMonsterId(), Pig);
  EXPECT_EQ(screen->ShotMonster(), shot);
  EXPECT_EQ(SavedHitList(), (std::vector<int>{0, 1}));
  EXPECT_EQ(IconOf(*screen, 0), Sheep);
  RunFor(3.0);
  EXPECT_TRUE(screen->IsShown());
}

// ---- partners ----

TEST_F(MonstersMatchingTest, PartnersAreTheMonstersListedBeforeTheShotOne) {
  ZK_MonstersMatching* screen = Make();
  ASSERT_EQ(screen->MonstersButtons().size(), 15u) << "enough for the last of 16 monsters";
  // The cow has id 3, so slots 0 to 2 hold the ids 0, 1 and 2 and the other twelve hold -1. The
  // hit list is just {0, 3} here: the pig and the chicken are offered although they were never
  // hit.
  screen->AddMonsterToMatchingList(Cow);
  screen->Show();
  for (std::size_t i = 0; i < screen->MonstersButtons().size(); ++i) {
    const int expected = i < 3 ? static_cast<int>(i) : -1;
    EXPECT_EQ(IconOf(*screen, i), expected) << "slot " << i;
    EXPECT_EQ(screen->MonstersButtons()[i]->Interactable(), expected != -1) << "slot " << i;
  }
}

TEST_F(MonstersMatchingTest, AMadeKidMarksItsPartnerOnlyWhileThatPartnerWasHitAndIsNotChosen) {
  ZK_MonstersMatching* screen = Make();
  // The hit list will be {0, 3}. The sheep meets both conditions for the mark (kid made, partner
  // hit), the pig lacks the hit, and the chicken lacks both.
  AddCouple(Cow, Sheep, ZK_RarityType::Usual, true);
  AddCouple(Cow, Pig, ZK_RarityType::Usual, true); // made, but the pig was never hit
  AddCouple(Cow, Chicken, ZK_RarityType::Cool, false);
  screen->AddMonsterToMatchingList(Cow);
  screen->Show();

  // The mark is the first child of the slot's button, and its own active flag is read.
  auto made = [&](std::size_t slot) {
    return screen->MonstersButtons()[slot]->GetTransform().GetChild(0)->Owner().ActiveSelf();
  };
  EXPECT_TRUE(made(0));
  // A marked partner is closed, because its kid already exists.
  EXPECT_FALSE(screen->MonstersButtons()[0]->Interactable());
  EXPECT_FALSE(made(1));
  EXPECT_TRUE(screen->MonstersButtons()[1]->Interactable());
  EXPECT_FALSE(made(2));
  EXPECT_TRUE(screen->MonstersButtons()[2]->Interactable());

  // Chosen, the sheep's slot is open again and framed; the others' frames are off.
  screen->ClickOnIcon(*screen->MonstersButtons()[0]->Owner().GetComponent<ZK_MonstersMatchingIcon>());
  // ClickOnIcon was called directly, so the closed button did not stand in the way. Choosing the
  // sheep takes its mark off and opens its slot.
  EXPECT_FALSE(made(0));
  EXPECT_TRUE(screen->MonstersButtons()[0]->Interactable());
  // The frame is the image on the button's parent, switched by the component and not by the
  // object's active flag.
  auto frame = [&](std::size_t slot) {
    return screen->MonstersButtons()[slot]
        ->GetTransform()
        .Parent()
        ->Owner()
        .GetComponent<eng::ui::Image>()
        ->Enabled();
  };
  EXPECT_TRUE(frame(0));
  EXPECT_FALSE(frame(1));
  // With a partner chosen the create button opens, even though this pair's kid was already made.
  EXPECT_TRUE(screen->CreateButton()->Interactable());
  EXPECT_TRUE(Part(*screen, "Column/Right/Front")->GetComponent<eng::ui::Image>()->Enabled());
}

// ---- rarity indicators ----

struct RarityCase {
  // Becomes part of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  // At most 4, since only ids 0 to 3 stand before the penguin.
  int possible;
  // At most `possible`: the first `owned` partners of the loop get their kid.
  int owned;
  bool single;          // the single form shows
  float alpha;          // its alpha
  const char* multiple; // the multiple form's text, or null when it stays off
};

class RarityIndicatorTest : public MonstersMatchingTest, public ::testing::WithParamInterface<RarityCase> {};

// What shows depends on possible minus owned. With 4 possible and 1 owned, 3 are left and the
// multiple form reads "x3". With 2 and 1, one is left and the single form shows in full. With 2
// and 2, none is left and the single form is dimmed to 0.3. With 0 possible, both forms stay off.
TEST_P(RarityIndicatorTest, ShowsWhatIsLeftToMake) {
  const RarityCase& c = GetParam();
  ZK_MonstersMatching* screen = Make();
  // The penguin pairs with the four before it; these are all Super.
  for (int partner = 0; partner < c.possible; ++partner)
    AddCouple(Penguin, partner, ZK_RarityType::Super, partner < c.owned);
  screen->AddMonsterToMatchingList(Penguin);
  screen->Show();

  eng::GameObject* single = Part(*screen, "Column/Rarities/Super");
  eng::GameObject* multiple = Part(*screen, "Column/Rarities/SuperMultiple");
  EXPECT_EQ(single->ActiveSelf(), c.single);
  // The alpha means nothing while the single form is off, so it is compared only when the form
  // shows.
  if (c.single) {
    EXPECT_FLOAT_EQ(single->GetComponent<eng::ui::CanvasGroup>()->Alpha(), c.alpha);
  }
  EXPECT_EQ(multiple->ActiveSelf(), c.multiple != nullptr);
  if (c.multiple) {
    EXPECT_EQ(multiple->GetComponentInChildren<eng::ui::Text>(true)->GetText(), c.multiple);
  }
  // No couple of these rarities was added, so neither of their forms may show.
  for (const char* other : {"Usual", "Cool", "Rare", "Epic"}) {
    EXPECT_FALSE(Part(*screen, std::string("Column/Rarities/") + other)->ActiveSelf()) << other;
    EXPECT_FALSE(Part(*screen, std::string("Column/Rarities/") + other + "Multiple")->ActiveSelf()) << other;
  }
}

// The rows cover both sides of each switch: none left against one left, and one left against
// several. One possible with none made must look the same as two possible with one made.
INSTANTIATE_TEST_SUITE_P(Cases, RarityIndicatorTest,
                         ::testing::Values(RarityCase{"OnePossibleNoneMade", 1, 0, true, 1.f, nullptr},
                                           RarityCase{"OnePossibleMade", 1, 1, true, 0.3f, nullptr},
                                           RarityCase{"TwoPossibleOneMade", 2, 1, true, 1.f, nullptr},
                                           RarityCase{"TwoPossibleBothMade", 2, 2, true, 0.3f, nullptr},
                                           RarityCase{"FourPossibleOneMade", 4, 1, false, 1.f, "x3"},
                                           RarityCase{"FourPossibleNoneMade", 4, 0, false, 1.f, "x4"},
                                           RarityCase{"NonePossible", 0, 0, false, 1.f, nullptr}),
                         [](const ::testing::TestParamInfo<RarityCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(MonstersMatchingTest, RaritiesCountByTheirOwnKindAndSkipPairsWithoutACouple) {
  ZK_MonstersMatching* screen = Make();
  // Each rarity has one possible couple. Usual has none made and shows in full, Epic has its one
  // made and is dimmed to 0.3, and the chicken without a couple adds to no rarity.
  AddCouple(Cow, Sheep, ZK_RarityType::Usual, false);
  AddCouple(Cow, Pig, ZK_RarityType::Epic, true);
  // Cow and chicken have no couple.
  screen->AddMonsterToMatchingList(Cow);
  screen->Show();
  EXPECT_TRUE(Part(*screen, "Column/Rarities/Usual")->ActiveSelf());
  EXPECT_FLOAT_EQ(Part(*screen, "Column/Rarities/Usual")->GetComponent<eng::ui::CanvasGroup>()->Alpha(), 1.f);
  EXPECT_TRUE(Part(*screen, "Column/Rarities/Epic")->ActiveSelf());
  EXPECT_FLOAT_EQ(Part(*screen, "Column/Rarities/Epic")->GetComponent<eng::ui::CanvasGroup>()->Alpha(), 0.3f);
  EXPECT_FALSE(Part(*screen, "Column/Rarities/Cool")->ActiveSelf());
}

TEST_F(MonstersMatchingTest, TheFirstMonsterOfTheListShowsNoRarities) {
  ZK_MonstersMatching* screen = Make();
  // A couple for the sheep exists, but its partner comes later in the list. Only partners listed
  // before the shot monster count, and the sheep has none.
  AddCouple(Sheep, Pig, ZK_RarityType::Usual, false);
  screen->AddMonsterToMatchingList(Sheep);
  screen->Show();
  for (const char* name : {"Usual", "Cool", "Super", "Rare", "Epic"})
    EXPECT_FALSE(Part(*screen, std::string("Column/Rarities/") + name)->ActiveSelf()) << name;
}

// ---- the run's bests ----

TEST_F(MonstersMatchingTest, TheBestComboIsStoredOnlyWhenTheRunBeatsIt) {
  struct Case {
    // No value means no record is saved at all, which differs from a saved record of 1.
    std::optional<int> stored;
    int bounces;
    int expected;
  };
  for (const Case c : {Case{std::nullopt, 1, 1}, Case{std::nullopt, 4, 4}, Case{3, 5, 5}, Case{7, 5, 7}}) {
    // Each case needs a game of its own: the engine's objects, the state that outlives them and
    // the saved files are cleared before the game master is asked for again. Otherwise a record
    // stored by one case would decide the next.
    eng::Engine::Reset();
    eng::RunWideState::ResetAll();
    std::filesystem::remove_all(dataFolder / "Saves");
    ZK_GameMaster::Instance();
    if (c.stored)
      Saves().Set(ProfileVariableType::ZK_ComboCounter, *c.stored, true);
    ZK_ComboCounter* combo = eng::Engine::CreateObject("Combo")->AddComponent<ZK_ComboCounter>();
    // The bounces are recorded before Show, which is where the run's combo is compared with the
    // stored best.
    for (int i = 0; i < c.bounces; ++i)
      combo->RecordBounce(ZK_ComboCounter::BounceSender::Slime, true);
    ZK_MonstersMatching* screen = Make();
    screen->AddMonsterToMatchingList(Pig);
    screen->Show();
    // A missing record reads as 1. One bounce does not beat that, four do, and a stored 7 survives
    // a run of 5.
    EXPECT_EQ(Saves().LoadDefault<int>(ProfileVariableType::ZK_ComboCounter, 1), c.expected)
        << "stored " << c.stored.value_or(-1) << ", " << c.bounces << " bounces";
    // The value alone cannot tell an unsaved 1 from a saved one, so the save file is looked for as
    // well. The file carries the name of its profile entry.
    EXPECT_EQ(std::filesystem::exists(dataFolder / "Saves" / "ZK_ComboCounter"), c.stored || c.expected > 1)
        << "a combo of 1 is no record over the default";
  }
}

// ---- the fade-in ----

TEST_F(MonstersMatchingTest, TheScreenWaitsThenAppearsAndATapOnlyCountsAfterTheFirstHalfSecond) {
  ZK_MonstersMatching* screen = Make();
  screen->AddMonsterToMatchingList(Pig);
  screen->Show();
  RunFor(0.2);
  Tap(); // during the first half second: forgotten
  RunFor(1.0);
  // 1.2 s have passed since Show. Had the early tap been remembered, the screen would be up by
  // now.
  EXPECT_FLOAT_EQ(Alpha(*screen), 0.f) << "still waiting out the 1.5 s";
  EXPECT_FALSE(screen->IsShown());
  RunFor(1.0);
  // 2.2 s since Show, so the wait is over.
  EXPECT_GT(Alpha(*screen), 0.f) << "fading in once the 1.5 s ran out";
  RunFor(0.5);
  EXPECT_TRUE(screen->IsShown());
}

TEST_F(MonstersMatchingTest, ATapDuringTheWaitShowsTheScreenAtOnce) {
  ZK_MonstersMatching* screen = Make();
  screen->AddMonsterToMatchingList(Pig);
  screen->Show();
  // 0.8 s lies past the first half second, where a tap counts, and before the end of the 1.5 s
  // wait.
  RunFor(0.8);
  EXPECT_FLOAT_EQ(Alpha(*screen), 0.f);
  Tap();
  Step(2);
  EXPECT_TRUE(screen->IsShown());
  // Two frames are too short for a fade, so full alpha shows that the tap skips the fade as well
  // as the wait.
  EXPECT_FLOAT_EQ(Alpha(*screen), 1.f);
}

TEST_F(MonstersMatchingTest, ThePauseHoldsTheWait) {
  ZK_MonstersMatching* screen = Make();
  screen->AddMonsterToMatchingList(Pig);
  screen->Show();
  // 0.6 s of the 1.5 s wait are used up. The five paused seconds must add nothing, which leaves
  // 0.9 s and the fade for the last 2.5 s.
  RunFor(0.6);
  ZK_Pause::IsActive = true;
  RunFor(5.0);
  EXPECT_FLOAT_EQ(Alpha(*screen), 0.f);
  ZK_Pause::IsActive = false;
  RunFor(2.5);
  EXPECT_TRUE(screen->IsShown());
}

TEST_F(MonstersMatchingTest, TheTutorialsMatchingStepHoldsTheSkipButtonAndShowsTheHints) {
  auto* tutorial = eng::Engine::CreateObject("Tutorial")->AddComponent<TestTutorial>();
  // Step 2 is the one in which the screen behaves as part of the tutorial.
  tutorial->step = [] { return 2; };
  int steps = 0;
  tutorial->nextStep = [&] { ++steps; };
  ZK_MonstersMatching* screen = ShownWithPartner(Pig, Sheep);
  // Outside the tutorial this button is open once the screen is shown; here the player has to go
  // through create.
  EXPECT_FALSE(screen->SkipButton()->Interactable());
  EXPECT_FALSE(Part(*screen, "Column/HintPick")->ActiveSelf()) << "off once a partner is chosen";
  EXPECT_TRUE(Part(*screen, "Column/HintCreate")->ActiveSelf());
  screen->CreateButtonClick();
  // Pressing create moves the tutorial on by exactly one step.
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(Part(*screen, "Column/HintCreate")->ActiveSelf());
}

// ---- skip ----

TEST_F(MonstersMatchingTest, SkipHidesTheScreenAndOpensTheCompletionViewWithItsHitDirtMuted) {
  auto* completion = eng::Engine::CreateObject("Completion")->AddComponent<RecordingCompletion>();
  ZK_MonstersMatching* screen = Make();
  screen->AddMonsterToMatchingList(Pig);
  screen->Show();
  RunFor(3.0);
  ASSERT_TRUE(screen->IsShown());
  EXPECT_TRUE(screen->SkipButton()->Interactable());
  screen->SkipButtonClick();
  ASSERT_EQ(completion->opened.size(), 1u);
  // The flag is true on this path only; a hit that bypasses the matching screen passes false.
  EXPECT_TRUE(completion->opened[0].muteHitDirt);
  EXPECT_FLOAT_EQ(completion->opened[0].duration, 0.f);
  EXPECT_TRUE(completion->opened[0].moveRoadLine);
  // No frame runs between the click and this check: skip hides the screen at once, whereas create
  // fades it out.
  EXPECT_FLOAT_EQ(Alpha(*screen), 0.f);
  EXPECT_FALSE(screen->Owner().GetComponent<eng::ui::CanvasGroup>()->BlocksRaycasts());
}

// ---- create ----

struct PayoutCase {
  const char* name;
  // A 64-bit amount, because one case goes past what a float can hold exactly.
  uint64_t found;
  int bounces; // the combo's quantity
  uint64_t paid;
};

class CreatePayoutTest : public MonstersMatchingTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(CreatePayoutTest, CreatePaysTheRunsCoinsAtOnce) {
  const PayoutCase& c = GetParam();
  // The expected amounts below are worked out from 1.2. If the setting changes, this stops the
  // test here instead of failing on puzzling sums.
  ASSERT_FLOAT_EQ(ZK_GameSettings::Current().MultiplierForComboCoins, 1.2f);
  ZK_ComboCounter* combo = eng::Engine::CreateObject("Combo")->AddComponent<ZK_ComboCounter>();
  for (int i = 0; i < c.bounces; ++i)
    combo->RecordBounce(ZK_ComboCounter::BounceSender::Slime, true);
  // A starting balance of 1000 shows that the coins are added to the gold and do not replace it.
  Saves().Set<uint64_t>(ProfileVariableType::Gold, 1000, true);
  ZK_MonstersMatching* screen = ShownWithPartner(Pig, Sheep);
  ZK_CoinsCurrency::Instance()->SetFoundCoins(c.found);
  screen->CreateButtonClick();
  // Read with no frame in between, so the payment must happen inside the click.
  EXPECT_EQ(Saves().LoadDefault<uint64_t>(ProfileVariableType::Gold, 0), 1000 + c.paid);
}

// The amounts fit a factor of (combo - 1) x 1.2: a combo of 2 gives 250 x 1.2 = 300 and one of 6
// gives 250 x 6 = 1500. Combos of 0 and 1 pay the found coins unchanged. 16777217 is 2^24 + 1, the
// first whole number a float cannot hold, so single precision would lose a coin before
// multiplying.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreatePayoutTest,
    ::testing::Values(PayoutCase{"NoComboPaysTheFoundCoins", 250, 1, 250},
                      PayoutCase{"NoBouncesPaysTheFoundCoins", 250, 0, 250},
                      PayoutCase{"ComboOfSixPaysSixTimes", 250, 6, 1500},
                      PayoutCase{"ComboOfTwoPaysOnePointTwo", 250, 2, 300},
                      PayoutCase{"NothingFoundPaysNothing", 0, 6, 0},
                      PayoutCase{"PastFloatPrecisionStaysExact", 16777217, 6, 100663302}),
    [](const ::testing::TestParamInfo<PayoutCase>& info) { return std::string(info.param.name); });

TEST_F(MonstersMatchingTest, CreateHandsThePairOnCountsTheTryAndGoesOnWithoutACutScene) {
  // The whole game scene is needed here, as the level master, the screen and the pig all come from
  // it.
  ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::GameScene));
  Step(3);
  // Taken as a base because the set-up has already loaded a scene; later checks look at the
  // difference.
  const int loads = eng::Engine::SceneLoadCount();
  ZK_LevelMaster* level = ZK_LevelMaster::Instance();
  ASSERT_NE(level, nullptr);
  const int tries = level->TryQuantity();
  ZK_MonstersMatching* screen = ZK_MonstersMatching::Instance();
  ASSERT_NE(screen, nullptr);
  // The pig waits in the scene as the run's first target.
  ZK_Monster* shot = nullptr;
  for (ZK_Monster* monster : eng::Engine::FindObjectsOfType<ZK_Monster>())
    if (monster->ID == Pig)
      shot = monster;
  ASSERT_NE(shot, nullptr);
  ShownWithPartner(Pig, Sheep, screen);
  // The hit list takes only an id, so the monster object is handed over separately. The kid is
  // counted on this object.
  screen->SetShotMonster(*shot);
  // Added after the screen was shown and still found below, so the couple does not have to exist
  // when the partner is chosen.
  AddCouple(Pig, Sheep, ZK_RarityType::Usual, false);
  const int kids = shot->KidsCount();
  // Slowed only now, so that the wait for the screen above ran at normal speed.
  eng::Time::SetScale(0.2f);

  screen->CreateButtonClick();
  screen->CreateButtonClick(); // a second press pays and counts nothing more
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.f) << "the hit's slow motion ends";
  ASSERT_NE(screen->ChosenCouple(), nullptr);
  EXPECT_EQ(screen->ChosenCouple()->Id(), "Couple1_0");
  EXPECT_EQ(shot->KidsCount(), kids + 1) << "the pig comes after the sheep: a kid of its own";
  // The partner goes to the left of the cut scene and the shot monster to the right.
  EXPECT_EQ(ZK_CutScenePair::LeftMonsterID.Get(), Sheep);
  EXPECT_EQ(ZK_CutScenePair::RightMonsterID.Get(), Pig);
  // Up by one although create was pressed twice.
  EXPECT_EQ(level->TryQuantity(), tries + 1);
  ASSERT_EQ(Count("level_finish"), 1);
  for (const auto& [name, parameters] : events)
    if (name == "level_finish") {
      // Both reads throw if the parameter is missing or is not stored as a 64-bit integer, so they
      // check the type too.
      EXPECT_EQ(std::get<int64_t>(parameters.at("level_count")), tries) << "the try before the count";
      EXPECT_EQ(std::get<int64_t>(parameters.at("distance")), 0) << "no arrow was released";
    }

  // A game without its cut scene: the next try follows, and no missing scene ends the game.
  Step(2);
  // The next try loads the same scene again, so the name alone could not tell a reload from
  // staying put. The counter can, and it must rise by exactly one.
  EXPECT_EQ(eng::Engine::SceneLoadCount(), loads + 1);
  EXPECT_EQ(eng::Engine::ActiveSceneName(), StartupFlow::GameScene);
  EXPECT_TRUE(eng::Loader::FirstBroken().empty());
}

TEST_F(MonstersMatchingTest, CreateFadesTheScreenOut) {
  ZK_MonstersMatching* screen = ShownWithPartner(Pig, Sheep);
  screen->CreateButtonClick();
  // Right after the click the screen is still partly visible; half a second later it must be gone
  // and let clicks through.
  EXPECT_GT(Alpha(*screen), 0.f);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Alpha(*screen), 0.f);
  EXPECT_FALSE(screen->Owner().GetComponent<eng::ui::CanvasGroup>()->BlocksRaycasts());
}

// A resource folder that is the shipped one plus a stand-in cut scene.
class CutSceneTest : public MonstersMatchingTest {
protected:
  // The base set-up must run first: it builds the linked folder whose Scenes directory this file
  // goes into. The stream is a temporary, so the file is closed and complete when the statement
  // ends.
  void SetUp() override {
    MonstersMatchingTest::SetUp();
    std::ofstream(eng::Resources::Root() / "Scenes" / "ZK_SexCutScene.json")
        << R"({"objects": [{"name": "Love"}]})";
  }
};

TEST_F(CutSceneTest, CreateLoadsTheCutScene) {
  ZK_MonstersMatching* screen = ShownWithPartner(Pig, Sheep);
  screen->CreateButtonClick();
  // The load does not have to happen inside the click; two frames are allowed for it.
  Step(2);
  EXPECT_EQ(eng::Engine::ActiveSceneName(), "ZK_SexCutScene");
  EXPECT_NE(eng::Engine::Find("Love"), nullptr);
}

// ---- the kids the monsters ask about ----

TEST_F(MonstersMatchingTest, AKidIsMadeWhenItsCoupleExistsAndTheProfileOwnsIt) {
  Make();
  // Asked for through the service and not the screen, the way a monster would reach it.
  const ZK_MonsterKids* kids = eng::Services::Find<ZK_MonsterKids>();
  ASSERT_NE(kids, nullptr);
  AddCouple(Cow, Sheep, ZK_RarityType::Usual, true);
  AddCouple(Cow, Pig, ZK_RarityType::Usual, false);
  // Both conditions hold for this pair. The two negative cases below each drop one: the pig has a
  // couple but no saved kid, and the chicken has no couple at all.
  EXPECT_TRUE(kids->HasKid(KindOf(Cow), KindOf(Sheep)));
  EXPECT_TRUE(kids->HasKid(KindOf(Sheep), KindOf(Cow))) << "either order";
  EXPECT_FALSE(kids->HasKid(KindOf(Cow), KindOf(Pig))) << "not made";
  EXPECT_FALSE(kids->HasKid(KindOf(Cow), KindOf(Chicken))) << "no couple";
}

} // namespace
