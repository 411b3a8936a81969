#pragma once

#include <cstddef>
#include <string>

namespace eng {
class GameObject;
}

namespace eng::ui {

// The screen a player meets when a game file turns out to be broken after start-up: which file,
// where in it and what is wrong, and what to do about it. It is built in code from the engine's own
// interface pieces, so it shows whatever state the resource folder is in.
class ErrorScreen {
public:
  // What the screen says, top to bottom.
  struct Lines {
    std::string title;
    std::string file;   // the broken file, as it lies in the resource folder
    std::string detail; // where in the file and what is wrong, from the loader's message
    std::string hint;   // what the player can do
  };
  // The lines for a broken file's resource path ("Scenes/ZK_Initialize") and the loader's message
  // about it ("Scenes/ZK_Initialize: Broken: colour: unknown member").
  static Lines Describe(const std::string& path, const std::string& reason);

  // Clears every object away, kept-alive ones too (nothing of the stopped game may go on running
  // or drawing under it), and builds the screen in the empty world. Returns its root.
  static GameObject* Show(const std::string& path, const std::string& reason);

  // The longest detail shown, about six lines; a message past it is cut with an ellipsis so it
  // stays clear of the hint.
  static constexpr std::size_t MaxDetailBytes = 240;
};

} // namespace eng::ui
