// The love cut scene played headless from the shipped scene: the kid saved at creation, the
// partners' entrances, the world stretch, the kid's reveal and card, the pair without a couple,
// and the fade on the way back to the game scene.

#include "../../GameTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Vibration.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CoinsCurrency.h"
#include "game/meta/couples/Couple.h"
#include "game/meta/cutscene/CharacterKid.h"
#include "game/meta/cutscene/FadeAfterSexScene.h"
#include "game/meta/cutscene/NewBabyView.h"
#include "game/meta/cutscene/SexCutScene.h"
#include "game/meta/matching/CutScenePair.h"
#include "game/objects/bouncers/BouncerSpawnerBase.h"
#include "game/persistence/PrefsKeys.h"
#include "game/persistence/Profile.h"
#include "game/services/TimeManager.h"
#include "game/ui/AudioManager.h"
#include "game/world/Chunk.h"
#include "game/world/ObjectsOnChunkSpawner.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* CutScene = "ZK_SexCutScene";
// Monster ids of the shipped list and the kinds they are.
constexpr int Sheep = 0;
constexpr int Pig = 1;
constexpr int Chicken = 2;

// Replaces a linked folder on the way to a file by a real one whose entries link to the original's.
void Unfold(const fs::path& folder) {
  // A folder that is already real is left as it is, so several files can go into one folder
  // without losing those written before.
  if (!fs::is_symlink(folder)) {
    fs::create_directories(folder);
    return;
  }
  // The target has to be read before the link goes. Removing a symlink deletes the link alone, so
  // the shipped folder behind it stays.
  const fs::path target = fs::read_symlink(folder);
  fs::remove(folder);
  fs::create_directory(folder);
  // Goes one level deep: subfolders come out as links again and need an Unfold of their own before
  // anything is written below them.
  for (const fs::directory_entry& entry : fs::directory_iterator(target))
    fs::create_symlink(entry.path(), folder / entry.path().filename());
}

// The shipped resource folder seen through links under `root`, with `files` written over it (the
// couples list, the kid figures and a tuning of the test's own) and the `absent` ones left out,
// without touching assets/.
void MirrorAssets(const fs::path& root, const std::map<std::string, std::string>& files,
                  const std::vector<std::string>& absent) {
  const fs::path shipped = LONGSHOT_ASSETS_DIR;
  fs::create_directories(root);
  for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
    fs::create_symlink(entry.path(), root / entry.path().filename());
  for (const auto& [relative, text] : files) {
    fs::path at = root;
    const fs::path path(relative);
    // Unfolds from the top down, since each level becomes a link of its own only once its parent
    // is real. For Game/Prefabs/Kid/3D/BabySheepPig.json that is Game, then Prefabs, Kid and 3D.
    // The last part is the file and is left to the lines below the loop.
    for (auto part = path.begin(); part != path.end(); ++part) {
      if (std::next(part) == path.end())
        break;
      at /= *part;
      Unfold(at);
    }
    at /= path.filename();
    // The link has to go first: opening it for writing would follow it and overwrite the shipped
    // file. Nothing happens if no such file is there.
    fs::remove(at);
    std::ofstream(at) << text;
  }
  // Only the direct parent is unfolded here, so the folders above it must already be real, made so
  // by the files written before. Otherwise the path would run through a link into the shipped
  // folder. The default kid figures meet this, as they share their folders with the test's own
  // figures.
  for (const std::string& relative : absent) {
    const fs::path path(relative);
    Unfold(root / path.parent_path());
    fs::remove(root / path);
  }
}

// Reads from the shipped folder, not from the mirror. A missing file gives an empty text, which
// the JSON parser then rejects with an exception.
std::string ShippedText(const std::string& relative) {
  std::ifstream in(fs::path(LONGSHOT_ASSETS_DIR) / relative);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two couples: the sheep and the pig (usual, with both figures), the pig and the chicken (epic,
// with no figure of its own, so the default figures show where they exist).
const char* CouplesJson = R"({"type": "ZK_Couples", "_coupleList": [
  {"name": "SheepPig", "_type1": "Sheep", "_type2": "Pig", "_rarity": "Usual"},
  {"name": "ChickPig", "_type1": "Pig", "_type2": "Chicken", "_rarity": "Epic"}]})";
// The model bobs by 5 at a speed of 12, far more than the 0.2 allowed in front of the camera, so
// the test can tell whether the cut scene calmed it.
const char* Kid3DJson = R"({"name": "BabySheepPig", "components": [
  {"type": "CharacterKid"}, {"type": "CharacterZKKid"}], "children": [
  {"name": "Model", "components": [{"type": "AnimationSinMove", "_speed": 12, "_maxDistance": 5}]}]})";
const char* Kid2DJson = R"({"name": "BabySheepPigUi", "components": [
  {"type": "RectTransform", "sizeDelta": [300, 300]}]})";

class SexCutSceneTest : public GameTest {
protected:
  // The base class goes first, since UseAssets builds under its dataFolder. The mirrored root is
  // in place before the game master is asked for, so what it loads from here on comes from the
  // test's files.
  void SetUp() override {
    GameTest::SetUp();
    UseAssets("assets", {});
    // Recorded buzzes are shared by the whole process, so they are cleared for the counts of a
    // test to start at zero.
    eng::Vibration::ClearRecorded();
    eng::Input::Reset();
    eng::Input::SetScreenSize({540.f, 960.f});
    ZK_GameMaster::Instance();
  }

  // The test's resource folder: its couples, figures and tuning over the shipped ones.
  void UseAssets(const std::string& folder, const std::vector<std::string>& absent) {
    // Starts from the shipped tuning and changes four values, so the other settings keep their
    // shipped numbers. The two rarities then earn 10 * 3600 / 5 = 7200 and 16 * 3600 / 10 = 5760
    // an hour.
    nlohmann::json tuning = nlohmann::json::parse(ShippedText("Data/ZK_GameSettingsData.json"));
    tuning["CoinUsualRarity"] = 10;
    tuning["GapUsualRarity"] = 5.0;
    tuning["CoinEpicRarity"] = 16;
    tuning["GapEpicRarity"] = 10.0;
    // Each call in a test needs a new folder name: creating a link where one already exists
    // throws.
    MirrorAssets(dataFolder / folder,
                 {{"Data/ZK_Couples.json", CouplesJson},
                  {"Data/ZK_GameSettingsData.json", tuning.dump()},
                  {"Game/Prefabs/Kid/3D/BabySheepPig.json", Kid3DJson},
                  {"Game/Prefabs/Kid/2D/BabySheepPigUi.json", Kid2DJson}},
                 absent);
    eng::Resources::SetRoot(dataFolder / folder);
  }

  // Opens the cut scene for a pair as the matching screen does.
  ZK_SexCutScene* Open(int left, int right) {
    // The pair has to be set before the load, because the scene looks up its couple while loading,
    // before any frame runs.
    ZK_CutScenePair::LeftMonsterID = left;
    ZK_CutScenePair::RightMonsterID = right;
    // EXPECT and not ASSERT, as a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_TRUE(eng::Engine::LoadSceneNow(CutScene));
    return eng::Engine::FindObjectOfType<ZK_SexCutScene>();
  }

  // Drops a finger that a test may have left down, so that it doesn't reach the next one.
  void TearDown() override {
    eng::Input::Reset();
    GameTest::TearDown();
  }

  // A finger on the middle of the card's collect button.
  void TapCollect(ZK_NewBabyView& card) {
    eng::Transform* button = card.Owner().GetTransform().Find("Main/Collect");
    // Ends this helper alone: the calling test runs on and fails at its own next check.
    ASSERT_NE(button, nullptr);
    const eng::Vec2 at = button->Owner().GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
    eng::Input::InjectPointerDown(at);
    // The press and the release get frames of their own, so the interface sees the finger go down
    // on the button and later come up in the same place.
    RunFor(2.0 / 60);
    eng::Input::InjectPointerUp(at);
    RunFor(1.0 / 60);
  }

  static ::Profile& Saved() { return *ZK_GameMaster::PlayerProfile(); }
  int Notifications() { return Saved().LoadDefault<int>(ProfileVariableType::ZK_KidsNotification, 0); }

  // Steps until the card is up and its collect button tappable; null after 15 s.
  ZK_NewBabyView* RunToCard(ZK_SexCutScene* scene) {
    // The card and its group may both still be null, so they are tested in this order before the
    // group is asked. The limit is in frames: 15 * 60 is 15 s at 60 a second.
    eng::Engine::StepUntil(
        [scene] {
          return scene->Card() && scene->Card()->CollectGroup() &&
                 scene->Card()->CollectGroup()->Interactable();
        },
        15 * 60);
    return scene->Card();
  }
};

TEST_F(SexCutSceneTest, ANewKidIsOnDiskBeforeTheFirstFrame) {
  // No frame is run between opening the scene and reading the save, which is what the test is
  // about.
  ZK_SexCutScene* scene = Open(Sheep, Pig);
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->Couple().has_value());
  EXPECT_EQ(scene->Couple()->Id(), "SheepPig");

  // A player who quits now: the next process reads the saves from disk.
  ::Profile reread;
  // A new Profile reads the files, while Saved() is the object the running game holds and could
  // show a kid that was not written yet.
  ASSERT_EQ(reread.GetKids().size(), 1u);
  EXPECT_EQ(reread.GetKids()[0], (::Profile::Kid{.Place = -1, .Id = "SheepPig", .Seen = false}));
  EXPECT_EQ(reread.LoadDefault<int>(ProfileVariableType::ZK_KidsNotification, 0), 1);
}

TEST_F(SexCutSceneTest, AnOwnedKidPlaysTheWholeSceneAndSavesNothingMore) {
  Saved().SaveKid("SheepPig");
  // The value 3 tells the mistakes apart: one more notification would make it 4, a reset would
  // make it 0 or 1.
  Saved().Set<int>(ProfileVariableType::ZK_KidsNotification, 3, true);

  ZK_SexCutScene* scene = Open(Sheep, Pig);
  ASSERT_NE(scene, nullptr);
  RunFor(0.1);
  EXPECT_EQ(Saved().GetKids().size(), 1u);
  EXPECT_EQ(Notifications(), 3);

  // The kid shows in front of the camera before the card.
  ASSERT_TRUE(eng::Engine::StepUntil([scene] { return scene->KidFigure() != nullptr; }, 5 * 60));
  EXPECT_NE(scene->KidFigure()->GetComponent<CharacterKid>(), nullptr);
  // Close to the camera the figure's own bob is cut to a gentle one.
  eng::Transform* model = scene->KidFigure()->GetTransform().Find("Model");
  ASSERT_NE(model, nullptr);
  float widest = 0.f;
  // Sampled frame by frame for a second, to catch the widest point of the swing and not some
  // position in between.
  for (int frame = 0; frame < 60; ++frame) {
    RunFor(1.0 / 60);
    widest = std::max(widest, std::abs(model->LocalPosition().y));
  }
  // The lower bound shows that the bob goes on. The upper one is the calmed distance with a little
  // room for float error.
  EXPECT_GT(widest, 0.1f);
  EXPECT_LE(widest, 0.2f + 1e-4f);
  ZK_NewBabyView* card = RunToCard(scene);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(scene->KidFigure(), nullptr) << "the kid figure goes before the card comes";

  ::Profile reread;
  EXPECT_EQ(reread.GetKids().size(), 1u);
  EXPECT_EQ(reread.LoadDefault<int>(ProfileVariableType::ZK_KidsNotification, 0), 3);
  // The figures only act: a run's monster would have counted its kids.
  EXPECT_FALSE(eng::PreferenceStore::HasKey(PrefsKeys::MonsterShootKey(Pig)));
  EXPECT_FALSE(eng::PreferenceStore::HasKey(PrefsKeys::MonsterShootKey(Sheep)));
}

TEST_F(SexCutSceneTest, TheFirstMonsterDropsFromAbove) {
  ZK_SexCutScene* scene = Open(Sheep, Pig);
  RunFor(0.1);
  eng::GameObject* left = scene->LeftFigure();
  ASSERT_NE(left, nullptr);
  ASSERT_TRUE(left->ActiveInHierarchy());
  EXPECT_EQ(left->GetTransform().LocalPosition(), eng::Vec3(0.f)) << "it waits out of the way first";

  // It appears high up at once, half a second in, then settles.
  const double start = eng::Time::Now();
  // The figure rests at exactly 0 until it jumps, so the first frame with another height is the
  // moment it appears. That frame already has the full DropFromY, so the figure is placed there
  // and not moved up gradually.
  ASSERT_TRUE(eng::Engine::StepUntil([left] { return left->GetTransform().LocalPosition().y != 0.f; }, 60));
  // Measured from 0.1 s into the scene, so 0.4 s here stands for half a second after the start.
  EXPECT_NEAR(eng::Time::Now() - start, 0.4, 0.05);
  EXPECT_FLOAT_EQ(left->GetTransform().LocalPosition().y, ZK_SexCutScene::DropFromY);
  EXPECT_EQ(left->GetTransform().LocalPosition().z, 0.f);
  RunFor(2.2);
  EXPECT_NEAR(left->GetTransform().LocalPosition().y, 15.f, 1e-3f);
}

TEST_F(SexCutSceneTest, AnyOtherPartnerSlidesInFromTheSide) {
  ZK_SexCutScene* scene = Open(Chicken, Pig);
  RunFor(0.1);
  eng::GameObject* left = scene->LeftFigure();
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->GetTransform().LocalPosition(), eng::Vec3(0.f, 0.f, ZK_SexCutScene::SlideFromZ));
  // This is 1.0 s into the scene, with the slide still under way. The 0.7 s after it bring the
  // figure to rest at its origin.
  RunFor(0.9);
  const float halfway = left->GetTransform().LocalPosition().z;
  EXPECT_GT(halfway, 0.f);
  EXPECT_LT(halfway, ZK_SexCutScene::SlideFromZ);
  EXPECT_EQ(left->GetTransform().LocalPosition().y, 0.f) << "it never drops";
  RunFor(0.7);
  EXPECT_EQ(left->GetTransform().LocalPosition(), eng::Vec3(0.f));
}

TEST_F(SexCutSceneTest, ASlowedShotLeavesTheSceneAtNormalSpeed) {
  // Both the time manager and the engine clock are slowed before the scene opens, as they would be
  // after a shot that ended in slow motion.
  ZK_TimeManager::Instance()->SetTimeScale(0.25f);
  eng::Time::SetScale(0.25f);
  Open(Sheep, Pig);
  RunFor(0.1);
  EXPECT_EQ(eng::Time::Scale(), 1.f);
}

TEST_F(SexCutSceneTest, EachVoiceSpeaksForItsMomentRightMonsterFirst) {
  auto playing = [](const std::string& clip) {
    // The track list may hold null entries and tracks already destroyed, and neither counts as
    // playing.
    for (const ZK_AudioManager::Track& track : ZK_AudioManager::Instance()->Tracks())
      if (track && track->Id == clip && !track->IsDestroyed())
        return true;
    return false;
  };
  // Pig is the right-hand partner and speaks first. The checks fall at 0.1 s, 0.9 s and 1.7 s: Pig
  // alone, Sheep alone, then neither.
  Open(Sheep, Pig);
  RunFor(0.1);
  EXPECT_TRUE(playing("voice_Pig"));
  EXPECT_FALSE(playing("voice_Sheep"));
  RunFor(0.8);
  EXPECT_FALSE(playing("voice_Pig"));
  EXPECT_TRUE(playing("voice_Sheep"));
  RunFor(0.8);
  EXPECT_FALSE(playing("voice_Sheep"));
}

TEST_F(SexCutSceneTest, TheNewKidLabelShowsForThreeSecondsFromItsLastCall) {
  ZK_SexCutScene* scene = Open(Sheep, Pig);
  eng::GameObject* label = eng::Engine::Find("NewKidLabel");
  ASSERT_EQ(label, nullptr) << "hidden until a scene event asks for it";
  scene->TryShowNewKidLabel(nullptr);
  label = eng::Engine::Find("NewKidLabel");
  ASSERT_NE(label, nullptr);
  RunFor(2.0);
  // Called 2 s after the first time. At 4 s the label is still up, although the first call's three
  // seconds ended at 3 s. By 5.8 s, which is 3.8 s after this call, it must be gone.
  scene->TryShowNewKidLabel(nullptr); // starts the three seconds again
  RunFor(2.0);
  EXPECT_TRUE(label->ActiveInHierarchy());
  RunFor(1.0 + 0.7 + 0.1);
  EXPECT_FALSE(label->ActiveInHierarchy());
}

TEST_F(SexCutSceneTest, TheRightMonstersBiomeIsLaidWithoutItsObjects) {
  ZK_SexCutScene* scene = Open(Sheep, Pig);
  RunFor(0.2);
  const auto& chunks = scene->ActiveChunks();
  ASSERT_EQ(chunks.size(), 10u);
  for (size_t i = 0; i < chunks.size(); ++i) {
    ASSERT_TRUE(chunks[i]) << i;
    EXPECT_TRUE(chunks[i]->Owner().ActiveInHierarchy()) << i;
    // The chunks lie in a row 550 apart, starting at 300, so the last of the ten stands at 300 + 9
    // * 550 = 5250.
    EXPECT_FLOAT_EQ(chunks[i]->GetTransform().LocalPosition().x, 300.f + 550.f * static_cast<float>(i)) << i;
  }
  EXPECT_EQ(eng::Engine::FindObjectOfType<ZK_ObjectsOnChunkSpawner>(), nullptr);
  EXPECT_EQ(eng::Engine::FindObjectOfType<ZK_BouncerSpawnerBase>(), nullptr);
}

TEST_F(SexCutSceneTest, TheKidComesWithBuzzesAndACoinBurstThatPaysNothing) {
  // Taken before the scene opens, so that any coin paid during it would show in the comparison
  // below.
  const uint64_t wallet = ZK_CoinsCurrency::Instance()->Get();
  ZK_SexCutScene* scene = Open(Sheep, Pig);
  ASSERT_TRUE(eng::Engine::StepUntil([scene] { return scene->KidFigure() != nullptr; }, 5 * 60));
  // Timed to fall while the burst is in the air, after all coins have been made and before the
  // first one lands.
  RunFor(2.2);
  auto* layer = eng::Engine::Find("CoinLayer");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetTransform().ChildCount(), 1 + ZK_SexCutScene::KidCoins) << "the target and the coins";
  RunFor(1.5);
  EXPECT_EQ(layer->GetTransform().ChildCount(), 1) << "every coin reached the counter and went";
  EXPECT_EQ(ZK_CoinsCurrency::Instance()->Get(), wallet);

  // Ticks of 0.2 s for a second, and one long buzz as the kid comes close.
  int ticks = 0, long_buzzes = 0;
  for (const eng::VibrationRecord& buzz : eng::Vibration::Recorded()) {
    // Each comparison adds 1 or 0. Medium buzzes are the ticks and the Heavy one is the long buzz.
    ticks += buzz.kind == eng::HapticKind::Medium;
    long_buzzes += buzz.kind == eng::HapticKind::Heavy;
  }
  // Five intervals of 0.2 s fit into the second, and frame timing decides whether the last tick
  // still falls inside it.
  EXPECT_GE(ticks, 4);
  EXPECT_LE(ticks, 5);
  EXPECT_EQ(long_buzzes, 1);
}

TEST_F(SexCutSceneTest, TheCardShowsTheRarityTheHourlyIncomeAndTheKid) {
  ZK_SexCutScene* scene = Open(Sheep, Pig);
  ZK_NewBabyView* card = RunToCard(scene);
  ASSERT_NE(card, nullptr);
  // 10 coins every 5 s, no income upgrade: 7200 an hour.
  EXPECT_EQ(card->IncomeShown(), "+" + ZK_CoinsCurrency::ConvertToCutBack(7200) + "\\1h");
  // Panels are indexed by rarity number, and Usual is 0. The shown panel must be visible through
  // all its parents, while the others must be switched off themselves, not merely hidden by a
  // parent.
  ASSERT_NE(card->RarityPanel(0), nullptr);
  EXPECT_TRUE(card->RarityPanel(0)->ActiveInHierarchy());
  for (int i = 1; i < rarity::ViewCount; ++i)
    EXPECT_FALSE(card->RarityPanel(i)->ActiveSelf()) << i;
  ASSERT_NE(card->Container(), nullptr);
  ASSERT_EQ(card->Container()->GetTransform().ChildCount(), 1);
  EXPECT_EQ(card->Container()->GetTransform().GetChild(0)->Owner().Name(), "BabySheepPigUi");

  ASSERT_NE(card->Light(), nullptr);
  const float before = card->Light()->GetTransform().LocalEulerAngles().z;
  RunFor(1.0);
  EXPECT_GT(std::abs(card->Light()->GetTransform().LocalEulerAngles().z - before), 10.f) << "the light turns";
}

TEST_F(SexCutSceneTest, AKidWithoutFiguresOfItsOwnShowsTheDefaultOnes) {
  // The list has this couple as Pig and Chicken, so the scene also has to find it with the
  // partners the other way round.
  ZK_SexCutScene* scene = Open(Chicken, Pig);
  ASSERT_TRUE(eng::Engine::StepUntil([scene] { return scene->KidFigure() != nullptr; }, 5 * 60));
  EXPECT_EQ(scene->KidFigure()->Name(), "BabyEur");
  ZK_NewBabyView* card = RunToCard(scene);
  ASSERT_NE(card, nullptr);
  ASSERT_EQ(card->Container()->GetTransform().ChildCount(), 1);
  EXPECT_EQ(card->Container()->GetTransform().GetChild(0)->Owner().Name(), "BabyEurUi");
}

TEST_F(SexCutSceneTest, WithoutEvenTheDefaultFiguresTheCardStillComes) {
  // A second mirror under its own name, without the two default figures. It replaces the root set
  // in SetUp before the scene is opened.
  UseAssets("assets-bare",
            {ZK_Couple::DefaultKid3D + std::string(".json"), ZK_Couple::DefaultKid2D + std::string(".json")});
  ZK_SexCutScene* scene = Open(Chicken, Pig);
  ASSERT_TRUE(scene->Couple().has_value());
  EXPECT_EQ(scene->Couple()->Id(), "ChickPig");
  bool anyKid = false;
  // Looked at on each step, because the kid figure is gone again before the card comes and a
  // single check at the end would miss it.
  eng::Engine::StepUntil(
      [&] {
        anyKid |= scene->KidFigure() != nullptr;
        return scene->Card() != nullptr;
      },
      10 * 60);
  EXPECT_FALSE(anyKid);
  ZK_NewBabyView* card = RunToCard(scene);
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->RarityPanel(0)->ActiveSelf());
  EXPECT_TRUE(card->RarityPanel(static_cast<int>(ZK_RarityType::Epic))->ActiveInHierarchy());
  EXPECT_EQ(card->Container()->GetTransform().ChildCount(), 0);
  // 16 coins every 10 s.
  EXPECT_EQ(card->IncomeShown(), "+" + ZK_CoinsCurrency::ConvertToCutBack(5760) + "\\1h");
}

TEST_F(SexCutSceneTest, CollectingFadesBackIntoTheGameScene) {
  ZK_SexCutScene* scene = Open(Sheep, Pig);
  ASSERT_TRUE(eng::Engine::StepUntil([scene] { return scene->Card() != nullptr; }, 10 * 60));
  // A tap while the card still pops in does not skip it.
  auto* button =
      scene->Card()->Owner().GetTransform().Find("Main/Collect")->Owner().GetComponent<eng::ui::Button>();
  // The same button is checked again after the card has settled, so the pointer is kept.
  EXPECT_FALSE(button->Interactable());
  // The tap takes three frames, short enough to end while the card is still popping in.
  TapCollect(*scene->Card());
  EXPECT_FALSE(scene->Leaving());
  ZK_NewBabyView* card = RunToCard(scene);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(button->Interactable());
  TapCollect(*card);
  EXPECT_TRUE(scene->Leaving());
  EXPECT_FALSE(ZK_FadeAfterSexScene::CanShow.Get()) << "set only once the screen is black";
  // Loading the game scene replaces the cut scene, so scene, card and button are not used from
  // here on.
  ASSERT_TRUE(RunUntilScene("ZK_FullGame", 2.0));
  RunFor(2.0 / 60);
  auto* veil = eng::Engine::FindObjectOfType<ZK_FadeAfterSexScene>();
  ASSERT_NE(veil, nullptr);
  auto* group = veil->Owner().GetComponent<eng::ui::CanvasGroup>();
  // The fade has already run for a couple of frames by now, so the veil is nearly but not quite
  // opaque.
  EXPECT_GT(group->Alpha(), 0.8f) << "the game scene starts black";
  EXPECT_FALSE(ZK_FadeAfterSexScene::CanShow.Get()) << "used up by the arrival";
  RunFor(0.6);
  EXPECT_EQ(group->Alpha(), 0.f);
}

TEST_F(SexCutSceneTest, OtherArrivalsInTheGameSceneShowNoVeil) {
  // Loaded directly, without a cut scene before it to set CanShow. The veil object is there all
  // the same, but stays transparent.
  ASSERT_TRUE(eng::Engine::LoadSceneNow("ZK_FullGame"));
  RunFor(0.1);
  auto* veil = eng::Engine::FindObjectOfType<ZK_FadeAfterSexScene>();
  ASSERT_NE(veil, nullptr);
  EXPECT_EQ(veil->Owner().GetComponent<eng::ui::CanvasGroup>()->Alpha(), 0.f);
}

TEST_F(SexCutSceneTest, APairWithoutACoupleGoesBackWithNothingSaved) {
  // Both kinds have a couple with Pig in the test's list, but none with each other.
  ZK_SexCutScene* scene = Open(Chicken, Sheep);
  ASSERT_NE(scene, nullptr);
  EXPECT_FALSE(scene->Couple().has_value());
  bool anyKid = false, anyCard = false;
  const bool back = eng::Engine::StepUntil(
      [&] {
        // The scene name is checked before the pointer is used, because the cut scene object goes
        // away with its scene once the game scene is loaded.
        if (eng::Engine::ActiveSceneName() == CutScene) {
          anyKid |= scene->KidFigure() != nullptr;
          anyCard |= scene->Card() != nullptr;
        }
        return eng::Engine::ActiveSceneName() == "ZK_FullGame";
      },
      8 * 60);
  ASSERT_TRUE(back);
  EXPECT_FALSE(anyKid);
  EXPECT_FALSE(anyCard);
  ::Profile reread;
  EXPECT_TRUE(reread.GetKids().empty());
  // Stricter than reading a count of 0: the notification value must not have been written at all.
  EXPECT_FALSE(reread.IsExist(ProfileVariableType::ZK_KidsNotification));
}

} // namespace
