#pragma once

#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

// A fresh, empty data folder for one test: the game's saves and preferences go there while the
// object lives, and it is deleted with everything in it afterwards.
class TempDataFolder {
public:
  TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "longshot-persistence-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("no temporary folder");
    path = pattern;
    eng::DataFolder::Set(path);
    eng::PreferenceStore::Reload();
  }
  ~TempDataFolder() {
    eng::DataFolder::Set("");
    eng::PreferenceStore::Reload();
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::string& Path() const { return path; }
  // The profile's save folder inside it, ending in "/".
  std::string Saves() const { return path + "/Saves/"; }

private:
  std::string path;
};

// Writes the bytes exactly (no atomic replace: tests plant broken files on purpose).
inline void WriteBytes(const std::string& file, std::string_view bytes) {
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file's bytes, or nothing when there is no such file.
inline std::optional<std::string> ReadBytes(const std::string& file) { return eng::ReadFile(file); }
