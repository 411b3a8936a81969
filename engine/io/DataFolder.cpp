/*
 * Picks the data folder and creates it on request. The choice is held in a function-local static:
 * Path fills it from the environment on first use, and Set replaces it or empties it so the next
 * Path call looks again.
 */
#include "engine/io/DataFolder.h"

#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <system_error>

namespace eng {

namespace {

std::string& Chosen() {
  static std::string chosen;
  return chosen;
}

std::string& ReportedFolder() {
  static std::string reported;
  return reported;
}

std::string TrimSeparator(std::string path) {
  // Stops at one character so the root "/" survives, while "/data//" becomes "/data".
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  return path;
}

} // namespace

std::string DataFolder::FromEnvironment() {
  const AppInfo& app = AppInfo::Get();
  if (!app.dataDirVariable.empty())
    if (const char* own = std::getenv(app.dataDirVariable.c_str()); own && *own)
      return TrimSeparator(own);
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return TrimSeparator(xdg) + "/" + app.name;
  if (const char* home = std::getenv("HOME"); home && *home)
    return TrimSeparator(home) + "/.local/share/" + app.name;
  return app.name + "-data";
}

std::string DataFolder::Path() {
  if (Chosen().empty())
    Chosen() = FromEnvironment();
  return Chosen();
}

void DataFolder::Set(const std::string& path) {
  Chosen() = path.empty() ? std::string() : TrimSeparator(path);
}

bool DataFolder::Ensure() {
  const std::string folder = Path();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error && std::filesystem::is_directory(folder, error))
    return true;
  // Remembers only the last folder reported, so repeated failures there stay quiet.
  if (ReportedFolder() != folder) {
    ReportedFolder() = folder;
    Log::Error("data folder {} cannot be created ({}); progress stays in memory", folder,
               error ? error.message() : "not a folder");
  }
  return false;
}

} // namespace eng
