/*
 * Gives fuzz inputs a resource folder of their own and a reset engine to load them with. The
 * folder is made on first use and kept for the process, so several files can be put in place
 * before one load. Each write ends by resetting the engine state and pointing the resources at
 * that folder.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/RunWide.h"
#include "engine/io/Resources.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fuzz {

namespace {

struct Folder {
  std::filesystem::path path;

  Folder() {
    // mkdtemp fills in the X characters in place, so the string must be writable.
    std::string pattern = (std::filesystem::temp_directory_path() / "longshot-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
    // Scenes is not linked, because inputs written there would land in the real assets.
    for (const auto& entry : std::filesystem::directory_iterator(LONGSHOT_ASSETS_DIR))
      if (entry.path().filename() != "Scenes")
        std::filesystem::create_directory_symlink(entry.path(), path / entry.path().filename());
    std::filesystem::create_directories(path / "Scenes");
    std::filesystem::create_directories(path / "Fuzz");
  }
  ~Folder() {
    std::error_code ignored;
    // Removes the links, not their targets; the error code keeps the destructor from throwing.
    std::filesystem::remove_all(path, ignored);
  }
};

} // namespace

const std::filesystem::path& ResourceFolder() {
  static const Folder folder;
  return folder.path;
}

void PutResource(const std::string& path, std::string_view bytes) {
  const std::filesystem::path file = ResourceFolder() / (path + ".json");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  eng::Engine::Reset();
  eng::RunWideState::ResetAll();
  eng::Resources::SetRoot(ResourceFolder());
}

} // namespace fuzz
