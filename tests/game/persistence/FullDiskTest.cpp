// A full disk, stood in for by a file-size limit in a forked child: writes that fail stay unsaved,
// are logged once per streak, go through once there is room again (at the next save or at quit),
// and a restart finds everything whole.

#include "../../ChildProcess.h"
#include "../GameTestSupport.h"
#include "game/persistence/Profile.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using childprocess::Checks;
using childprocess::InChild;
using P = ProfileVariableType;

class FullDiskTest : public GameTest {
protected:
  std::string Kinds() const { return dataFolder.string() + "/Saves/Kinds"; }
};

// Larger than the limit below, so its file cannot be written while the limit holds.
const std::string longName(200, 'n');

TEST_F(FullDiskTest, FailedSavesAreKeptAndWrittenAtTheNextSave) {
  const std::string failures = InChild([&] {
    Checks check;
    Profile profile;
    eng::LogCapture log;
    childprocess::LimitFileSize(32);
    profile.SaveKid("first-kid-of-the-game");
    profile.SaveKid("second-kid-of-the-game");
    profile.Set(P::Gold, uint64_t{120}, true); // small enough to fit: only the kid list fails
    profile.Save();
    eng::PreferenceStore::SetString("name", longName);
    eng::PreferenceStore::SetInt("Try", 2);
    check.That(log.Count(eng::LogLevel::Error, Kinds()) == 1, "kid list failures not logged once");
    check.That(log.Count(eng::LogLevel::Error, "preferences not saved") == 1,
               "prefs failures not logged once");
    check.That(!profile.Peek(P::Kinds)->Saved, "a failed write counts as saved");

    childprocess::LiftFileSizeLimit();
    profile.Save();
    eng::PreferenceStore::Save();
    check.That(profile.Peek(P::Kinds)->Saved, "the kid list was not written once there was room");
    return check.failures;
  });
  EXPECT_EQ(failures, "");

  eng::PreferenceStore::Reload(); // a restart
  Profile restarted;
  EXPECT_TRUE(restarted.HasKid("first-kid-of-the-game"));
  EXPECT_TRUE(restarted.HasKid("second-kid-of-the-game"));
  EXPECT_EQ(restarted.LoadDefault(P::Gold, uint64_t{0}), 120u);
  EXPECT_EQ(eng::PreferenceStore::GetString("name"), longName);
  EXPECT_EQ(eng::PreferenceStore::GetInt("Try"), 2);
}

TEST_F(FullDiskTest, AFailedSaveIsWrittenAtQuit) {
  const std::string failures = InChild([&] {
    Checks check;
    ZK_GameMaster* master = ZK_GameMaster::Instance();
    Profile* profile = ZK_GameMaster::PlayerProfile();
    check.That(master != nullptr && profile != nullptr, "no game master");
    if (!profile)
      return check.failures;
    childprocess::LimitFileSize(16);
    profile->SaveKid("kid-written-at-quit");
    childprocess::LiftFileSizeLimit();
    eng::Engine::Step(1.0 / 60);
    eng::Engine::Quit();
    return check.failures;
  });
  EXPECT_EQ(failures, "");
  Profile restarted;
  EXPECT_TRUE(restarted.HasKid("kid-written-at-quit"));
}

} // namespace
