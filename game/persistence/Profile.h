#pragma once

#include "engine/core/Fields.h"
#include "game/persistence/FileStorage.h"
#include "game/persistence/ProfileVariableType.h"

#include <string>
#include <vector>

// The player's saved progress: one compact-JSON file per variable in "/Saves/" under the data
// folder, read on first use and cached for the rest of the process, plus the list of kids the
// player owns.
class Profile : public FileStorage<ProfileVariableType> {
public:
  // One owned kid, kept in the variable Kinds.
  struct Kid {
    int Place = -1;    // the coin-maker slot the kid sits in; -1 while in none
    std::string Id;    // the id of the couple that produced the kid; unique within the list
    bool Seen = false; // the player has looked at the kid

    bool operator==(const Kid&) const = default;
    void Reflect(eng::Fields& fields) {
      fields.Field("Place", Place);
      fields.Field("Id", Id);
      fields.Field("Seen", Seen);
    }
  };

  // Creates the save folder when it is missing.
  Profile();

  // The save folder: the data folder followed by "/Saves/".
  std::string Path() const override;

  // Start-up configuration. Saving is always on in the game itself, so this does nothing; it is
  // where a build without saving would switch it off.
  void Init();

  // Kids.
  // The cached kid list itself: a change to a record changes the profile's copy, and reaches disk
  // with the next saving Set of Kinds (SaveKid does one).
  std::vector<Kid>& GetKids();
  // Adds a kid for the couple id when the list has none, and writes the list either way.
  void SaveKid(const std::string& n);
  // The kid of the couple id (compared exactly, case included), or nullptr. Points into the cached
  // list, so it is valid until the list next grows.
  Kid* GetKid(const std::string& kidId);
  // Whether a kid of the couple id (compared exactly, case included) is owned.
  bool HasKid(const std::string& coupleName);
  // Marks every kid as looked at, in memory only.
  void SetSeen();
  // The cheat that gives one kid of every couple, in list order, then saves.
  void GetAllChildren(const std::vector<std::string>& coupleIds);
};
