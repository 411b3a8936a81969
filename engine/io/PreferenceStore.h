#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace eng {

// The key-value preference store: text and integer entries kept in one file, "prefs.json", in the
// data folder. Every change is written through at once by atomic replace, so a kill never loses an
// entry that was set; a write that fails (a full disk) keeps the entries in memory and is tried
// again at the next change and at quit, logged once per streak of failures. A damaged file loses
// only its unreadable entries: it is set aside as "prefs.json.damaged" (the last few kept) and the
// readable entries are written back at once.
class PreferenceStore {
public:
  static bool HasKey(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static int GetInt(const std::string& key, int fallback = 0);

  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, int value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the store if anything changed since the last write.
  static void Save();
  // Forgets the in-memory copy; the next call reads the file again (tests, a changed data folder).
  static void Reload();

  // The file name inside the data folder.
  static constexpr const char* FileName = "prefs.json";
};

} // namespace eng
