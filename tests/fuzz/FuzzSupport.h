#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz {

// The bytes libFuzzer hands a target, as text.
inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A private resource folder for the whole fuzzing session: the game's own folders (so an input may
// name a real template or data asset) plus a writable "Fuzz" folder and an empty "Scenes" folder
// for the inputs. Removed when the process ends.
const std::filesystem::path& ResourceFolder();

// Writes one input into the resource folder, forgets every cached document and resets the engine,
// so each input starts from a fresh process's worth of state.
void PutResource(const std::string& path, std::string_view bytes);

} // namespace fuzz
