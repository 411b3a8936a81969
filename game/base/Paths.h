#pragma once

#include <string_view>

// Resource-path constants of the game; only the singleton folder is read.
struct Paths {
  static constexpr std::string_view AudioFolder = "ZK_Resources/Audio/";
  static constexpr std::string_view WindowsFolder = "ZK_Resources/Windows/";
  static constexpr std::string_view SingletonFolder = "Game/Prefabs/Singleton/";
  static constexpr std::string_view FelbrinBowSkinsFolder = "Game/Skins/Bows/";
  static constexpr std::string_view FelbrinBowArrowSkinsFolder = "Game/Skins/Arrows/";
};

// Object tags the game looks objects up by.
struct Tags {
  // The camera that draws the interface.
  static constexpr std::string_view UiCamera = "UiCamera";
};
