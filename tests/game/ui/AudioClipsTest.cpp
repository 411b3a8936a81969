// The shipped sounds: every clip the generator lists is a file in the audio folder that loads, is
// as long as listed and decodes on the mixer; and every clip name the game's rules play is among
// them. The second list is written out here on purpose, from the rules rather than from the
// generator, so a name the generator forgot shows up as a failure.

#include "../GameTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipCache.h"
#include "engine/io/AtomicFile.h"
#include "game/base/Paths.h"
#include "game/ui/AudioManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Compares three sources of clip names: the JSON list, the files on disk and a list written by
// hand. GeneratorList reads the first into these records, and NamesTheGamePlays builds the last.
// The tests check the list against the folder in both directions, then check that each name the
// game plays is listed and can be fetched through the audio manager. Another test starts every
// listed clip on the opened audio device. The kind decides which length limit applies, and the
// seconds are compared with the loaded clip.
struct ListedClip {
  std::string name;
  std::string kind;
  double seconds = 0;
};

std::filesystem::path AudioFolder() {
  return std::filesystem::path(LONGSHOT_ASSETS_DIR) / Paths::AudioFolder;
}

// An unreadable Clips.json gives an empty list, so a test that loops over the result has to assert
// that it is not empty, or it would pass without checking a clip. Malformed JSON or a missing key
// throws instead, which fails the test.
std::vector<ListedClip> GeneratorList() {
  std::vector<ListedClip> clips;
  auto text = eng::ReadFile(AudioFolder() / "Clips.json");
  if (!text)
    return clips;
  const nlohmann::json document = nlohmann::json::parse(*text);
  for (const auto& entry : document.at("clips"))
    clips.push_back({entry.at("name").get<std::string>(), entry.at("kind").get<std::string>(),
                     entry.at("seconds").get<double>()});
  return clips;
}

// Every clip name the game's rules play: the fixed names, then the families callers build from a
// prefix and a number, then the monster voices the monster data names.
std::vector<std::string> NamesTheGamePlays() {
  std::vector<std::string> names = {"ArrowHitOnCharacter",
                                    "Bouncer_Screen",
                                    "BowStretching",
                                    "BuildClick",
                                    "ButtonClick",
                                    "QV_CoinButton",
                                    "QV_CoinButton_x3",
                                    "QV_CoinCounter",
                                    "QV_CoinReward",
                                    "QV_GiftChest",
                                    "QV_ReviveScreen",
                                    "QV_Skipit_v2",
                                    "QV_SpecialOffer",
                                    "QV_comboMessage",
                                    "QV_kid_GeneratorDown",
                                    "QV_kid_GeneratorInsert",
                                    "QV_kid_PickUp",
                                    "QV_monsterBounce",
                                    "Love_scene",
                                    "ZK_ambientBG",
                                    "ZK_intro",
                                    "New_Best",
                                    "New_Record",
                                    "Pop_1",
                                    "Sex",
                                    "WinConfetti",
                                    "WinVoices",
                                    "arrow_HitDirt",
                                    "arrow_Launch",
                                    "arrow_TowardsTarget",
                                    "arrow_flight_Boost",
                                    "arrow_flight_Fast",
                                    "arrow_flight_Normal",
                                    "arrow_flight_Space",
                                    "button_Bounce",
                                    "button_Power",
                                    "chest_jumping",
                                    "chest_moneyfall",
                                    "close",
                                    "cloud_transition",
                                    "kid_CardAppear",
                                    "kid_TutorTink",
                                    "portal_pass",
                                    "portal_trail",
                                    "screen_HitDirt",
                                    "screen_MakeKid",
                                    "take_coin",
                                    "take_item",
                                    "train_horn",
                                    "combo_1_shout",
                                    "combo_2_static",
                                    "combo_3_fire",
                                    "combo_4_gold",
                                    "combo_5_diamond"};
  // Nine prefixes with the numbers 1 to 3 make 27 names, such as "bomb_explosion_1" to
  // "bomb_explosion_3". "Pop_1" is also among the fixed names; the repeat merely checks it twice.
  for (const char* prefix : {"Pop_", "balloon_explode_", "bomb_explosion_", "slime_bounce_", "shroom_bounce_",
                             "chest_bounce_", "satellite_explosion_", "sideways_whoosh_", "baby_Monster_"})
    for (int i = 1; i <= 3; ++i)
      names.push_back(prefix + std::to_string(i));
  // Both ends count: "WB_ComboProg_1" up to "WB_ComboProg_13".
  for (int k = 1; k <= 13; ++k)
    names.push_back("WB_ComboProg_" + std::to_string(k));
  for (const char* kind : {"Barlog", "Cthulhu", "Dragon", "Elephant", "Giraffe", "Godzilla", "Kingkong",
                           "Megalodon", "Megawomen", "Trex"})
    names.push_back(std::string("voice_") + kind);
  return names;
}

class AudioClipsTest : public GameTest {};

TEST_F(AudioClipsTest, EveryListedClipIsAFileThatLoadsAtItsListedLength) {
  const auto listed = GeneratorList();
  ASSERT_FALSE(listed.empty()) << "no Clips.json in " << AudioFolder();
  for (const ListedClip& entry : listed) {
    // Adds the clip's name to each failure in this pass of the loop, since the checks themselves
    // only print numbers.
    SCOPED_TRACE(entry.name);
    // Looks for the .wav itself, because the load below is given a name without an extension.
    EXPECT_TRUE(std::filesystem::is_regular_file(AudioFolder() / (entry.name + ".wav")));
    auto clip = eng::ClipCache::Load(std::string(Paths::AudioFolder) + entry.name);
    // Fatal, since the lines below dereference the clip. The clips after a failing one are then
    // not checked in this run.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    // One millisecond is about 22 samples at 22050 Hz, which leaves room for rounding in the
    // listed seconds.
    EXPECT_NEAR(clip->Length(), entry.seconds, 0.001);
    // A floor of 441 samples, so a nearly empty file fails even when the list states the same tiny
    // length.
    EXPECT_GT(clip->Length(), 0.02);
    // Effects stay short; only music and tracks run for seconds.
    if (entry.kind == "effect") {
      EXPECT_LE(clip->Length(), 2.5);
    } else {
      // A kind other than the three known ones fails here, so adding one to the list means
      // choosing its length rule in this test.
      EXPECT_TRUE(entry.kind == "music" || entry.kind == "track") << entry.kind;
    }
  }
}

TEST_F(AudioClipsTest, EveryClipDecodesOnTheMixer) {
  eng::AudioDevice::SetAllowed(true);
  // Fatal, because without an open device each clip below would fail for the same reason.
  ASSERT_TRUE(eng::AudioDevice::Open());
  const auto listed = GeneratorList();
  ASSERT_FALSE(listed.empty());
  for (const ListedClip& entry : listed) {
    auto clip = eng::ClipCache::Load(std::string(Paths::AudioFolder) + entry.name);
    ASSERT_TRUE(clip) << entry.name;
    const eng::AudioDevice::Voice voice = eng::AudioDevice::Play(*clip, false, 0.f);
    EXPECT_TRUE(voice) << entry.name;
    // Stopped straight away, so voices do not pile up over the list. What counts is that Play
    // handed out a valid voice.
    eng::AudioDevice::Stop(voice);
  }
}

TEST_F(AudioClipsTest, EveryNameTheGamePlaysIsThere) {
  std::set<std::string> listed;
  for (const ListedClip& entry : GeneratorList())
    listed.insert(entry.name);
  // Without this, an unreadable list would be reported as one failure for each name and hide the
  // real cause.
  ASSERT_FALSE(listed.empty());
  ZK_AudioManager* audio = ZK_AudioManager::Instance();
  // The two checks catch different faults: a name can be listed while its clip cannot be fetched,
  // or the other way round. Neither is fatal, so one run reports all the missing names.
  for (const std::string& name : NamesTheGamePlays()) {
    EXPECT_TRUE(listed.count(name)) << name << " is not made by tools/sounds";
    EXPECT_TRUE(audio->GetClip(name)) << name;
  }
}

// The reverse direction: a sound file left behind after its entry was renamed or dropped fails
// here. Only the folder's own entries are visited, not subfolders, and Clips.json is passed over
// by its extension. For example, "take_coin.wav" is looked up as "take_coin".
TEST_F(AudioClipsTest, TheFolderHoldsNoClipTheGeneratorDoesNotMake) {
  std::set<std::string> listed;
  for (const ListedClip& entry : GeneratorList())
    listed.insert(entry.name);
  for (const auto& file : std::filesystem::directory_iterator(AudioFolder())) {
    const std::string extension = file.path().extension().string();
    if (extension == ".wav" || extension == ".ogg") {
      EXPECT_TRUE(listed.count(file.path().stem().string())) << file.path().filename();
    }
  }
}

} // namespace
