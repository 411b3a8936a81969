#pragma once

#include <string>

namespace eng {

// Who the program is. The engine names the data folder, the window, its messages and its HTTP
// requests after it, so the game (or a test harness) sets it once at start-up before any of those
// are used; the engine itself knows no product.
struct AppInfo {
  std::string name = "app";    // lower case: the data folder's name, the prefix of terminal messages
  std::string title = "App";   // the window title and the HTTP user agent's product
  std::string version = "0";   // the user agent's version
  std::string dataDirVariable; // environment variable that overrides the data folder; empty: none

  // The information in force (the defaults above until Set is called).
  static const AppInfo& Get();
  static void Set(AppInfo info);
};

} // namespace eng
