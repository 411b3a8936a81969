#pragma once

#include <filesystem>
#include <string>

namespace eng {

// The persistent data folder: saves and preferences live here. Chosen once at start-up from
// --data-dir, then the application's own variable, then $XDG_DATA_HOME/<name>, then
// ~/.local/share/<name>, where the variable and the name come from AppInfo.
class DataFolder {
public:
  // The folder as the platform reports it (no trailing separator).
  static std::string Path();
  // Sets the folder explicitly (--data-dir, tests). Empty text goes back to the environment's choice.
  static void Set(const std::string& path);
  // The folder chosen from the environment alone.
  static std::string FromEnvironment();

  // Makes sure the folder exists. When it cannot be created the problem is logged once per folder
  // and false is returned; the game then keeps its progress in memory.
  static bool Ensure();
};

} // namespace eng
