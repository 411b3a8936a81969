/*
 * Turns resource paths into files under one root folder and loads JSON documents from it.
 * LoadDocument checks the path, looks in the cache, then tests existence, size and nesting before
 * it parses, so cheap refusals come first. Parsed documents are shared as const pointers between
 * the cache and their users, which lets either side let go independently. Cache keys are resource
 * paths without root or extension.
 */
#include "engine/io/Resources.h"

#include "engine/io/AtomicFile.h"

#include <map>

namespace eng {

namespace {

std::filesystem::path& RootPath() {
  static std::filesystem::path root = LONGSHOT_ASSETS_DIR;
  return root;
}

// How deep arrays and objects may nest before the document's first byte is parsed. The game's own
// documents stay under 20 levels; the limit keeps every recursive walk over a parsed document
// (the object builder, copies, dumps) far from the end of the stack.
std::string CheckNesting(std::string_view text) {
  // Brackets inside strings do not count, so {"a":"[["} has depth 1, and the escape flag keeps \"
  // from ending a string early. Mismatched brackets are left to the parser.
  int depth = 0;
  bool inText = false;
  bool escaped = false;
  for (const char c : text) {
    if (inText) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inText = false;
      continue;
    }
    if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      // Depth 128 still passes; the 129th unclosed bracket is refused.
      if (++depth > Resources::MaxDocumentDepth)
        return "nested deeper than " + std::to_string(Resources::MaxDocumentDepth) + " levels";
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return {};
}

std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> cache;
  return cache;
}

} // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
  RootPath() = root;
  // The same resource path may name another file under the new root, so old entries must go.
  // Documents still held elsewhere stay alive through their own pointers.
  Cache().clear();
}

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::string Resources::CheckPath(std::string_view path) {
  if (path.empty())
    return "empty resource path";
  if (path.front() == '/' || path.find(':') != std::string_view::npos)
    return "resource path \"" + std::string(path) + "\" is absolute";
  if (path.find('\\') != std::string_view::npos)
    return "resource path \"" + std::string(path) + "\" contains a backslash";
  if (path.find('\0') != std::string_view::npos)
    return "resource path contains a NUL character";
  size_t start = 0;
  // Compares whole segments, so "a/../b" is refused while "a..b" passes. The last segment sets end
  // to the path's size, which pushes start past it and ends the loop.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos)
      end = path.size();
    if (path.substr(start, end - start) == "..")
      return "resource path \"" + std::string(path) + "\" leaves the resource folder";
    start = end + 1;
  }
  return {};
}

std::filesystem::path Resources::FileFor(std::string_view path, std::string_view extension) {
  // The extension is appended as text, so a dot in the name survives: "level.1" becomes
  // "level.1.json".
  return Root() / (std::string(path) + std::string(extension));
}

bool Resources::Exists(std::string_view path, std::string_view extension) {
  if (!CheckPath(path).empty())
    return false;
  std::error_code error;
  return std::filesystem::is_regular_file(FileFor(path, extension), error);
}

std::shared_ptr<const nlohmann::json> Resources::LoadDocument(std::string_view path, std::string& error) {
  error.clear();
  if (std::string refused = CheckPath(path); !refused.empty()) {
    error = refused;
    return nullptr;
  }
  auto& cache = Cache();
  // A hit returns without touching the disk, so an edited file shows only after its entry has left
  // the cache. Failures are not stored, and the next call tries them again.
  if (auto found = cache.find(path); found != cache.end())
    return found->second;
  const std::filesystem::path file = FileFor(path, ".json");
  std::error_code exists;
  if (!std::filesystem::is_regular_file(file, exists))
    return nullptr;
  // If the size cannot be read, file_size returns the largest uintmax_t value, so that case is
  // refused here too.
  if (std::filesystem::file_size(file, exists) > MaxDocumentBytes) {
    error = file.string() + ": larger than " + std::to_string(MaxDocumentBytes / (1024 * 1024)) + " MB";
    return nullptr;
  }
  auto text = ReadFile(file);
  if (!text) {
    error = file.string() + ": cannot be read";
    return nullptr;
  }
  if (std::string deep = CheckNesting(*text); !deep.empty()) {
    error = file.string() + ": " + deep;
    return nullptr;
  }
  try {
    auto document = std::make_shared<const nlohmann::json>(nlohmann::json::parse(*text));
    // Reached only after a successful parse, so the cache never holds a null document.
    cache.emplace(std::string(path), document);
    return document;
  } catch (const nlohmann::json::exception& parse) {
    // Not only syntax: a number too large for a double (1e400) is an out_of_range error.
    error = file.string() + ": not valid JSON: " + parse.what();
    return nullptr;
  }
}

std::vector<std::string> Resources::CachedDocuments() {
  std::vector<std::string> paths;
  for (const auto& [path, document] : Cache())
    paths.push_back(path);
  return paths;
}

void Resources::UnloadUnused() {
  // A count of 1 means the cache is the only owner; one outside holder makes it 2 and keeps the
  // entry.
  std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

} // namespace eng
