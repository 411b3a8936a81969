#include "engine/io/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"

#include <limits>

namespace eng {

namespace {

struct Store {
  std::string folder;     // the data folder the entries were read from
  nlohmann::json entries; // always an object; values are strings or integers
  bool loaded = false;
  bool dirty = false;
};

Store& TheStore() {
  static Store store;
  return store;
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
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (!parsed.is_object()) {
    Log::Error("preferences {} are unreadable; starting with none", file.string());
    return store;
  }
  for (auto& [key, value] : parsed.items()) {
    if (value.is_string() || value.is_number_integer())
      store.entries[key] = value;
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
  if (!store.dirty)
    return;
  if (!DataFolder::Ensure())
    return; // reported by the data folder; the entries stay in memory
  // Game code may hand over text that is not UTF-8 (a name typed on some keyboard); JSON cannot
  // hold it, and throwing here would lose every other entry too, so such bytes are replaced.
  const std::string text = store.entries.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string error = WriteFileAtomic(std::filesystem::path(store.folder) / FileName, text);
  if (!error.empty()) {
    Log::Error("preferences not saved: {}", error);
    return;
  }
  store.dirty = false;
}

void PreferenceStore::Reload() { TheStore().loaded = false; }

} // namespace eng
