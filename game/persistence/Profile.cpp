#include "game/persistence/Profile.h"

#include "engine/io/AtomicFile.h"

#include <algorithm>

// A kid list file holding null items reads without them (a save drops null list items, engine/core/Fields.h),
// so the list in memory never holds an empty record and the walks below need not remove any.

Profile::Profile() : FileStorage(FolderMadeByDerived{}) {
  CreateFolder();
  // Writes cut short by a crash leave their temporary files behind; they would pile up otherwise.
  eng::RemoveStaleTempFiles(Path());
}

std::string Profile::Path() const { return DataFolderPath() + "/Saves/"; }

void Profile::Init() {}

std::vector<Profile::Kid>& Profile::GetKids() {
  return LoadDefaultRef(ProfileVariableType::Kinds, std::vector<Kid>());
}

void Profile::SaveKid(const std::string& n) {
  std::vector<Kid>& kids = GetKids();
  const bool owned = std::any_of(kids.begin(), kids.end(), [&](const Kid& kid) { return kid.Id == n; });
  if (!owned)
    kids.push_back(Kid{.Id = n});
  Set(ProfileVariableType::Kinds, kids, true);
}

Profile::Kid* Profile::GetKid(const std::string& kidId) {
  std::vector<Kid>& kids = GetKids();
  const auto found = std::find_if(kids.begin(), kids.end(), [&](const Kid& kid) { return kid.Id == kidId; });
  return found == kids.end() ? nullptr : &*found;
}

bool Profile::HasKid(const std::string& coupleName) { return GetKid(coupleName) != nullptr; }

void Profile::SetSeen() {
  for (Kid& kid : GetKids())
    kid.Seen = true;
}

void Profile::GetAllChildren(const std::vector<std::string>& coupleIds) {
  // The ids are those of the couples table, in its order; once that table is loadable here this
  // reads it itself and the cheat stops passing them.
  for (const std::string& id : coupleIds)
    SaveKid(id);
  Save();
}
