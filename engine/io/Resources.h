#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The resource folder read at run time (assets/): scenes, templates and data assets as JSON
// documents, plus audio and fonts. Resource paths are relative to it and never leave it.
class Resources {
public:
  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();

  // Why a resource path is refused (absolute, "..", a backslash, empty), or empty text when fine.
  static std::string CheckPath(std::string_view path);
  // The file on disk for a checked resource path plus an extension such as ".json".
  static std::filesystem::path FileFor(std::string_view path, std::string_view extension);
  static bool Exists(std::string_view path, std::string_view extension = ".json");

  // A document larger or deeper than this is refused before it is parsed: the game's own are
  // under 64 KB and 20 levels, and a damaged or hostile one must not take the memory or the stack.
  static constexpr std::uintmax_t MaxDocumentBytes = 4 * 1024 * 1024;
  static constexpr int MaxDocumentDepth = 128;

  // The parsed document "path.json", cached. Null when it does not exist (error stays empty) or
  // cannot be read (error says why, naming the file).
  static std::shared_ptr<const nlohmann::json> LoadDocument(std::string_view path, std::string& error);
  // Forgets cached documents nobody holds any more.
  static void UnloadUnused();
  // The resource paths of the cached documents: after SetRoot, those read since.
  static std::vector<std::string> CachedDocuments();
};

} // namespace eng
