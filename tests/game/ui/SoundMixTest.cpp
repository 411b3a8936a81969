// The mix of the shipped sounds, read from the WAV files themselves: the player's own actions are
// the loudest sounds of a session, and the menus and jingles sit below them. The groups are written
// out here from what the game plays where, not read from the generator, so a clip the generator
// levels by the wrong group shows up as a failure.

#include "../GameTestSupport.h"

#include "engine/audio/WavFile.h"
#include "engine/io/AtomicFile.h"
#include "game/base/Paths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path AudioFolder() {
  return std::filesystem::path(LONGSHOT_ASSETS_DIR) / Paths::AudioFolder;
}

// A clip's levels in dBFS: its highest sample and its RMS over the whole clip.
struct Levels {
  std::string name;
  double peak = -200;
  double rms = -200;
};

// The 16-bit samples of the file's data chunk; empty when the file is not 16-bit PCM.
std::vector<int16_t> Samples(const std::vector<uint8_t>& bytes) {
  std::string error;
  const auto format = eng::WavFile::Read(bytes, error);
  if (!format || format->bitsPerSample != 16)
    return {};
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    uint32_t size = 0;
    std::memcpy(&size, &bytes[at + 4], sizeof size);
    if (std::memcmp(&bytes[at], "data", 4) == 0) {
      const size_t count = std::min<size_t>(size, bytes.size() - at - 8) / 2;
      std::vector<int16_t> samples(count);
      std::memcpy(samples.data(), &bytes[at + 8], count * 2);
      return samples;
    }
    at += 8 + size + (size & 1);
  }
  return {};
}

Levels Measure(const std::string& name) {
  Levels levels{name};
  const auto bytes = eng::ReadFile(AudioFolder() / (name + ".wav"));
  if (!bytes)
    return levels;
  const std::vector<int16_t> samples = Samples(std::vector<uint8_t>(bytes->begin(), bytes->end()));
  if (samples.empty())
    return levels;
  double peak = 0, squares = 0;
  for (int16_t sample : samples) {
    const double value = sample / 32768.0;
    peak = std::max(peak, std::abs(value));
    squares += value * value;
  }
  const auto decibels = [](double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -200.0; };
  levels.peak = decibels(peak);
  levels.rms = decibels(std::sqrt(squares / static_cast<double>(samples.size())));
  return levels;
}

std::vector<Levels> MeasureAll(const std::vector<std::string>& names) {
  std::vector<Levels> all;
  all.reserve(names.size());
  for (const std::string& name : names)
    all.push_back(Measure(name));
  return all;
}

// The player's own actions: the draw, the release, hits and bounces, the landing.
std::vector<std::string> PlayerActions() {
  std::vector<std::string> names = {"BowStretching", "arrow_Launch", "QV_monsterBounce",
                                    "ArrowHitOnCharacter", "arrow_HitDirt"};
  for (const char* family : {"slime_bounce_", "shroom_bounce_", "chest_bounce_"})
    for (int i = 1; i <= 3; ++i)
      names.push_back(family + std::to_string(i));
  return names;
}

// What the interface and the screens around a run play: buttons, then the jingles.
std::vector<std::string> MenusAndJingles() {
  return {"ButtonClick",     "BuildClick",       "close",          "button_Bounce",  "button_Power",
          "QV_CoinButton",   "QV_CoinButton_x3", "QV_CoinCounter", "kid_CardAppear", "kid_TutorTink",
          "ZK_intro",        "New_Best",         "New_Record",     "WinConfetti",    "WinVoices",
          "QV_SpecialOffer", "QV_ReviveScreen",  "QV_CoinReward",  "Bouncer_Screen", "screen_MakeKid"};
}

// Every clip the generator lists.
std::vector<std::string> EveryClip() {
  std::vector<std::string> names;
  const auto text = eng::ReadFile(AudioFolder() / "Clips.json");
  if (!text)
    return names;
  const nlohmann::json document = nlohmann::json::parse(*text);
  for (const auto& entry : document.at("clips"))
    names.push_back(entry.at("name").get<std::string>());
  return names;
}

class SoundMixTest : public GameTest {};

TEST_F(SoundMixTest, EveryClipMeasuredIsReadable) {
  ASSERT_GT(EveryClip().size(), 100u) << "Clips.json lists every clip";
  for (const auto& group : {PlayerActions(), MenusAndJingles(), EveryClip()})
    for (const Levels& clip : MeasureAll(group))
      EXPECT_GT(clip.rms, -60) << clip.name << " is missing, silent or not 16-bit PCM";
}

TEST_F(SoundMixTest, ThePlayersActionsAreLouderAndPeakHigherThanEveryMenuAndJingle) {
  const auto actions = MeasureAll(PlayerActions());
  const auto others = MeasureAll(MenusAndJingles());
  for (const Levels& action : actions)
    for (const Levels& other : others) {
      EXPECT_GT(action.rms, other.rms) << action.name << " is no louder than " << other.name;
      EXPECT_GT(action.peak, other.peak) << action.name << " peaks no higher than " << other.name;
    }
}

TEST_F(SoundMixTest, NoOtherClipIsAsLoudAsTheQuietestAction) {
  const auto actions = MeasureAll(PlayerActions());
  const std::vector<std::string> names = PlayerActions();
  const Levels* quietest = &actions.front();
  for (const Levels& action : actions)
    if (action.rms < quietest->rms)
      quietest = &action;
  for (const Levels& clip : MeasureAll(EveryClip())) {
    if (std::find(names.begin(), names.end(), clip.name) == names.end()) {
      EXPECT_LT(clip.rms, quietest->rms) << clip.name << " is as loud as " << quietest->name;
    }
  }
}

} // namespace
