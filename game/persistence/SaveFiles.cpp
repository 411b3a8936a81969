#include "game/persistence/SaveFiles.h"

#include "engine/io/AtomicFile.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::string SaveFiles::Read(const std::string& path) {
  // The size is asked first: it refuses folders and devices, which a plain open would accept and
  // then block or fail on, and files too large to be a save.
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error)
    throw std::runtime_error(error.message());
  if (size > MaxBytes)
    throw std::runtime_error("file of " + std::to_string(size) + " bytes is too large to be a save");
  std::optional<std::string> text = eng::ReadFile(path);
  if (!text)
    throw std::runtime_error("file cannot be read");
  return std::move(*text);
}

bool SaveFiles::Exists(const std::string& path, std::string& error) {
  std::error_code code;
  const fs::file_status status = fs::status(path, code);
  // A missing file comes back as not_found with the error set as well; that is an answer.
  if (status.type() == fs::file_type::not_found)
    return false;
  if (code) {
    error = code.message();
    return false;
  }
  return fs::is_regular_file(status);
}

std::string SaveFiles::Delete(const std::string& path) {
  std::error_code code;
  if (fs::is_directory(fs::status(path, code)))
    return {}; // a folder is no save file; leave it to whoever made it
  code.clear();
  fs::remove(path, code);
  return code ? code.message() : std::string();
}

std::string SaveFiles::ClearFolder(const std::string& path) {
  // Listed first and removed afterwards: removing while a directory is read may skip entries.
  std::error_code code;
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(path, code); !code && it != fs::directory_iterator(); it.increment(code))
    entries.push_back(it->path());
  if (code)
    return code.message();

  std::string firstError;
  int failed = 0;
  for (const fs::path& entry : entries) {
    std::error_code removeError;
    fs::remove_all(entry, removeError);
    if (removeError && failed++ == 0)
      firstError = entry.filename().string() + ": " + removeError.message();
  }
  if (failed <= 1)
    return firstError;
  return firstError + " (and " + std::to_string(failed - 1) + " more)";
}

std::string SaveFiles::CreateFolder(const std::string& path) {
  std::error_code code;
  fs::create_directories(path, code);
  if (code)
    return code.message();
  if (!fs::is_directory(path, code))
    return "not a folder";
  return {};
}
