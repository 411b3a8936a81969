#pragma once

#include <cstdint>
#include <string>

// The file operations of a file store, each reporting what went wrong instead of throwing, so the
// store decides what reaches the log. Paths are the store's full file or folder paths.
class SaveFiles {
public:
  // A save file is a few bytes to a few kilobytes; anything larger is not one of ours, and reading
  // it whole would only cost memory on a small device.
  static constexpr std::uintmax_t MaxBytes = 4u << 20;

  // The whole content of a save file. Throws std::runtime_error when it is missing, not a regular
  // file, larger than MaxBytes or unreadable.
  static std::string Read(const std::string& path);

  // Whether a regular file is there; `error` gets the reason when that cannot be told.
  static bool Exists(const std::string& path, std::string& error);

  // Deletes the file when there is one. Returns what went wrong, or empty text.
  static std::string Delete(const std::string& path);

  // Deletes everything inside a folder, subfolders with their content, and keeps the folder.
  // Returns what went wrong, or empty text.
  static std::string ClearFolder(const std::string& path);

  // Creates the folder and its parents when missing. Returns what went wrong, or empty text.
  static std::string CreateFolder(const std::string& path);
};
