/*
 * Checks PrefsStorage, which keeps each value as JSON text in the engine's PreferenceStore under
 * the name of its enum member. Tests write through one layer and look through the other, which
 * pins down the stored text as well as the value read back. Where a change must last, the store is
 * reloaded from its file before the checks.
 */
#include "game/persistence/PrefsStorage.h"
#include "game/persistence/PrefsKeys.h"

#include "TempDataFolder.h"
#include "engine/io/PreferenceStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using eng::PreferenceStore;

class PrefsStorageTest : public ::testing::Test {
protected:
  // What the next launch sees: the store read again from its file.
  static void Relaunch() { PreferenceStore::Reload(); }

  TempDataFolder data;
};

TEST_F(PrefsStorageTest, SavedFlagIsJsonTextUnderItsNameAndSurvivesARelaunch) {
  PrefsStorage::Save(PrefsType::Agreement, true);
  PrefsStorage::Save(PrefsType::Intro, false);
  EXPECT_EQ(PreferenceStore::GetString("Agreement"), "true");
  EXPECT_EQ(PreferenceStore::GetString("Intro"), "false");
  // No explicit save comes before this, so the values survive only if PrefsStorage::Save brought
  // them to the file by itself.
  Relaunch();
  EXPECT_TRUE(PrefsStorage::LoadDefault(PrefsType::Agreement, false));
  EXPECT_TRUE(PrefsStorage::IsExist(PrefsType::Intro));
  EXPECT_FALSE(PrefsStorage::LoadDefault(PrefsType::Intro, true));
}

TEST_F(PrefsStorageTest, AgreementReadsTheStoredBoolOrTheDefault) {
  struct Case {
    const char* what;
    std::optional<std::string> stored; // nothing: the key is absent
    bool def;
    bool expected;
  };
  // Anything but a JSON true or false gives the default. The rows for 1 and the quoted "true" use
  // a default of false, because a lenient conversion would turn them into true and be caught.
  const std::vector<Case> cases = {
      {"true", "true", false, true},
      {"false", "false", true, false},
      {"absent", std::nullopt, false, false},
      {"absent, default true", std::nullopt, true, true},
      {"empty text", "", true, true},
      {"not JSON", "yes", false, false},
      {"not JSON, default true", "yes", true, true},
      {"number", "1", false, false},
      {"quoted", "\"true\"", false, false},
      {"null", "null", true, true},
      {"truncated", "tru", false, false},
  };
  for (const Case& c : cases) {
    // Starts each row from an empty store; otherwise the absent rows would read what the row
    // before left behind.
    PreferenceStore::DeleteAll();
    if (c.stored)
      PreferenceStore::SetString("Agreement", *c.stored);
    EXPECT_EQ(PrefsStorage::LoadDefault(PrefsType::Agreement, c.def), c.expected) << c.what;
  }
}

TEST_F(PrefsStorageTest, LoadFallsBackToTheEmptyValue) {
  EXPECT_FALSE(PrefsStorage::Load<bool>(PrefsType::Intro));
  EXPECT_EQ(PrefsStorage::Load<int>(PrefsType::Intro), 0);
  EXPECT_EQ(PrefsStorage::Load<std::string>(PrefsType::Intro), "");
  PreferenceStore::SetInt("Intro", 1); // an integer entry is no JSON text
  EXPECT_FALSE(PrefsStorage::Load<bool>(PrefsType::Intro));
  // Replaces the integer entry under the same name with JSON text, after which the flag can be
  // read again.
  PrefsStorage::Save(PrefsType::Intro, true);
  EXPECT_TRUE(PrefsStorage::Load<bool>(PrefsType::Intro));
}

TEST_F(PrefsStorageTest, RemoveDeletesOnlyThatKeyForGood) {
  PrefsStorage::Save(PrefsType::Agreement, true);
  PrefsStorage::Save(PrefsType::Intro, true);
  PrefsStorage::Remove(PrefsType::Agreement);
  PrefsStorage::Remove(PrefsType::LeaveSessionEvent); // absent: nothing happens
  // Reading from the file again shows that the removal was written and not merely made in memory.
  Relaunch();
  EXPECT_FALSE(PrefsStorage::IsExist(PrefsType::Agreement));
  EXPECT_TRUE(PrefsStorage::IsExist(PrefsType::Intro));
}

TEST_F(PrefsStorageTest, ClearRemovesTheDirectIntegerKeysToo) {
  PrefsStorage::Save(PrefsType::Agreement, true);
  // These keys are set directly as integers and do not pass through PrefsStorage, so Clear cannot
  // get by with deleting the enum's names.
  for (const std::string key : {PrefsKeys::Try, PrefsKeys::ZK_Try, PrefsKeys::ZK_Power, PrefsKeys::ZK_Bounce,
                                PrefsKeys::ZK_Income, PrefsKeys::NextBouncersOnMapIndex})
    PreferenceStore::SetInt(key, 3);
  PreferenceStore::SetInt(PrefsKeys::MonsterShootKey(7), 2);
  PrefsStorage::Clear();
  Relaunch();
  EXPECT_FALSE(PrefsStorage::IsExist(PrefsType::Agreement));
  EXPECT_FALSE(PreferenceStore::HasKey("Try"));
  EXPECT_FALSE(PreferenceStore::HasKey("ZK_Power"));
  EXPECT_FALSE(PreferenceStore::HasKey("7_Shoot"));
}

// Entries are found again by this exact text, so a changed format would leave the values already
// stored out of reach.
TEST_F(PrefsStorageTest, MonsterShootKeysAreTheDecimalIdAndSuffix) {
  EXPECT_EQ(PrefsKeys::MonsterShootKey(7), "7_Shoot");
  EXPECT_EQ(PrefsKeys::MonsterShootKey(120), "120_Shoot");
}

} // namespace
