// Saves in a tight loop until it is killed, so a test can kill it at random moments and check that
// every save file still reads. Usage: save_hammer DATA_FOLDER
//
// It starts from the largest value any of its variables holds, S, and prints "start S". Then each
// round n = S+1, S+2, ... writes n to the profile's Gold (uint64) and ZK_Skipers (int), grows the
// kid list to n kids named k1..kn, stores n under the preference key "Try" and as the JSON of the
// flag LeaveSessionEvent (which nothing else uses), and prints "saved n" once all of it is written.

#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "game/persistence/PrefsKeys.h"
#include "game/persistence/PrefsStorage.h"
#include "game/persistence/Profile.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Straight to the pipe, unbuffered: a line the parent sees is a round that completed.
void Report(const std::string& line) {
  const std::string text = line + "\n";
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, data, left);
    if (written <= 0)
      return;
    data += written;
    left -= static_cast<size_t>(written);
  }
}

// "k" followed by the number; built by appending, which GCC 12 does not misreport as an overlap.
std::string KidId(size_t number) {
  std::string id = "k";
  id += std::to_string(number);
  return id;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_hammer DATA_FOLDER\n");
    return 2;
  }
  eng::DataFolder::Set(argv[1]);
  eng::PreferenceStore::Reload();

  Profile profile;
  std::vector<Profile::Kid>& kids = profile.GetKids();
  const uint64_t start =
      std::max({profile.LoadDefault<uint64_t>(ProfileVariableType::Gold, 0),
                static_cast<uint64_t>(std::max(profile.LoadDefault(ProfileVariableType::ZK_Skipers, 0), 0)),
                static_cast<uint64_t>(kids.size()),
                static_cast<uint64_t>(std::max(eng::PreferenceStore::GetInt(PrefsKeys::Try, 0), 0)),
                PrefsStorage::LoadDefault<uint64_t>(PrefsType::LeaveSessionEvent, 0)});
  Report("start " + std::to_string(start));

  // An orphan left behind by a crashed test stops on its own rather than wearing the disk.
  const auto stopAt = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (uint64_t n = start + 1; std::chrono::steady_clock::now() < stopAt; ++n) {
    profile.Set(ProfileVariableType::Gold, n, true);
    profile.Set(ProfileVariableType::ZK_Skipers, static_cast<int>(n), true);
    while (kids.size() < n)
      kids.push_back(Profile::Kid{.Place = -1, .Id = KidId(kids.size() + 1), .Seen = false});
    profile.Set(ProfileVariableType::Kinds, kids, true);
    eng::PreferenceStore::SetInt(PrefsKeys::Try, static_cast<int>(n));
    PrefsStorage::Save(PrefsType::LeaveSessionEvent, n);
    Report("saved " + std::to_string(n));
  }
  return 0;
}
