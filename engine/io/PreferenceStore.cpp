#include "engine/io/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"

#include <cctype>
#include <limits>
#include <string_view>

namespace eng {

namespace {

struct Store {
  std::string folder;     // the data folder the entries were read from
  nlohmann::json entries; // always an object; values are strings or integers
  bool loaded = false;
  bool dirty = false;
  bool failing = false; // the last write failed and was logged; the next success clears it
};

Store& TheStore() {
  static Store store;
  return store;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

size_t SkipSpaces(std::string_view text, size_t at) {
  while (at < text.size() && IsSpace(text[at]))
    ++at;
  return at;
}

// The end (one past the closing quote) of the JSON string starting at `at`, or npos.
size_t StringEnd(std::string_view text, size_t at) {
  if (at >= text.size() || text[at] != '"')
    return std::string_view::npos;
  for (size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == '\\')
      ++i;
    else if (text[i] == '"')
      return i + 1;
  }
  return std::string_view::npos;
}

// One token decoded by the JSON parser itself, so escapes and UTF-8 follow its rules; discarded
// (null) when it is not valid JSON.
nlohmann::json Token(std::string_view text, size_t begin, size_t end) {
  return nlohmann::json::parse(text.substr(begin, end - begin), nullptr, false);
}

// The entries of a file the parser refused, read one by one: the file is a flat object of text and
// integer entries, so after a bad entry reading starts again at the next `,"`, which outside a
// text can only be where another entry begins. A damaged byte then costs the entry that holds it
// (and, rarely, its neighbour), not the whole file. Returns how many entries were unreadable.
int SalvageEntries(std::string_view text, nlohmann::json& entries) {
  int lost = 0;
  size_t at = SkipSpaces(text, 0);
  if (at >= text.size() || text[at] != '{')
    return 1;
  at = SkipSpaces(text, at + 1);
  if (at < text.size() && text[at] == '}')
    return 0;
  while (at < text.size()) {
    size_t failedAt = at;
    const size_t keyEnd = StringEnd(text, at);
    nlohmann::json key = keyEnd == std::string_view::npos ? nlohmann::json() : Token(text, at, keyEnd);
    if (key.is_string()) {
      size_t valueAt = SkipSpaces(text, keyEnd);
      if (valueAt < text.size() && text[valueAt] == ':') {
        valueAt = SkipSpaces(text, valueAt + 1);
        size_t valueEnd = valueAt;
        if (valueAt < text.size() && text[valueAt] == '"')
          valueEnd = StringEnd(text, valueAt);
        else
          while (valueEnd < text.size() &&
                 (std::isdigit(static_cast<unsigned char>(text[valueEnd])) != 0 || text[valueEnd] == '-'))
            ++valueEnd;
        nlohmann::json value;
        if (valueEnd != std::string_view::npos && valueEnd > valueAt)
          value = Token(text, valueAt, valueEnd);
        const size_t after = valueEnd == std::string_view::npos ? text.size() : SkipSpaces(text, valueEnd);
        // An entry counts only when what follows it is well formed too: a damaged byte right
        // after a number could otherwise leave a wrong number standing.
        if ((value.is_string() || value.is_number_integer()) && after < text.size() &&
            (text[after] == ',' || text[after] == '}')) {
          entries[key.get<std::string>()] = std::move(value);
          if (text[after] == '}')
            return lost;
          at = SkipSpaces(text, after + 1);
          continue;
        }
        failedAt = valueAt;
      }
    }
    ++lost;
    const size_t next = text.find(",\"", failedAt + 1);
    if (next == std::string_view::npos)
      return lost;
    at = next + 1;
  }
  return lost + 1; // the file ends inside an entry or before the closing brace
}

// Reads the file's entries. Returns how many were unreadable: entries of other kinds, or damage
// the parser refused.
int ReadEntries(std::string_view text, nlohmann::json& entries) {
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object())
    return SalvageEntries(text, entries);
  int lost = 0;
  for (auto& [key, value] : parsed.items()) {
    if (value.is_string() || value.is_number_integer())
      entries[key] = value;
    else
      ++lost;
  }
  return lost;
}

void Flush(Store& store) {
  if (!DataFolder::Ensure())
    return; // reported by the data folder; the entries stay in memory
  // Game code may hand over text that is not UTF-8 (a name typed on some keyboard); JSON cannot
  // hold it, and throwing here would lose every other entry too, so such bytes are replaced.
  const std::string text = store.entries.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string error =
      WriteFileAtomic(std::filesystem::path(store.folder) / PreferenceStore::FileName, text);
  if (!error.empty()) {
    // Every change retries the write, and a full disk fails them all: one line per streak.
    if (!store.failing)
      Log::Error("preferences not saved: {}; kept in memory and tried again at every change", error);
    store.failing = true;
    return;
  }
  if (store.failing)
    Log::Info("preferences saved again");
  store.failing = false;
  store.dirty = false;
}

Store& Loaded() {
  Store& store = TheStore();
  const std::string folder = DataFolder::Path();
  if (store.loaded && store.folder == folder)
    return store;
  store.folder = folder;
  store.entries = nlohmann::json::object();
  store.loaded = true;
  store.dirty = false;
  store.failing = false;

  RemoveStaleTempFiles(folder);
  const std::filesystem::path file = std::filesystem::path(folder) / PreferenceStore::FileName;
  std::error_code error;
  if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error)) {
    // A missing file is a first run; anything else in its place is worth a line.
    Log::Error("preferences {} are not a file; starting with none", file.string());
    return store;
  }
  auto text = ReadFile(file);
  if (!text)
    return store;
  const int lost = ReadEntries(*text, store.entries);
  if (lost == 0)
    return store;
  // The damaged file goes aside before the readable entries replace it, so nothing the player had
  // is destroyed by the next write; those entries are written back at once, so a restart before
  // any change still finds them.
  const std::string aside = SetAsideDamaged(file);
  Log::Error("preferences file {} is damaged ({} unreadable entries, {} kept); {}", file.string(), lost,
             store.entries.size(), aside.empty() ? "set aside as " + DamagedCopyPath(file).string() : aside);
  if (aside.empty()) {
    store.dirty = true;
    Flush(store);
  }
  return store;
}

void WriteThrough(Store& store) {
  store.dirty = true;
  PreferenceStore::Save();
}

} // namespace

bool PreferenceStore::HasKey(const std::string& key) { return Loaded().entries.contains(key); }

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) {
  const Store& store = Loaded();
  auto found = store.entries.find(key);
  if (found == store.entries.end() || !found->is_string())
    return fallback;
  return found->get<std::string>();
}

int PreferenceStore::GetInt(const std::string& key, int fallback) {
  const Store& store = Loaded();
  auto found = store.entries.find(key);
  if (found == store.entries.end() || !found->is_number_integer())
    return fallback;
  const auto value = found->get<long long>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return fallback;
  return static_cast<int>(value);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  Store& store = Loaded();
  store.entries[key] = value;
  WriteThrough(store);
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  Store& store = Loaded();
  store.entries[key] = value;
  WriteThrough(store);
}

void PreferenceStore::DeleteKey(const std::string& key) {
  Store& store = Loaded();
  if (store.entries.erase(key) > 0)
    WriteThrough(store);
}

void PreferenceStore::DeleteAll() {
  Store& store = Loaded();
  store.entries = nlohmann::json::object();
  WriteThrough(store);
}

void PreferenceStore::Save() {
  Store& store = Loaded();
  if (store.dirty)
    Flush(store);
}

void PreferenceStore::Reload() { TheStore().loaded = false; }

} // namespace eng
