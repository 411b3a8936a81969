/*
 * Turns a flag into its text key and hands JSON text to the preference store under it; each change
 * is followed by a store-wide Save.
 */
#include "game/persistence/PrefsStorage.h"

#include "engine/io/PreferenceStore.h"

std::string PrefsStorage::Key(PrefsType type) {
  const auto index = static_cast<std::size_t>(type);
  // The number doubles as the index into Names, so members must count up from 0 without gaps, in
  // the order listed.
  if (index < eng::EnumNames<PrefsType>::Names.size())
    return std::string(eng::EnumNames<PrefsType>::Names[index]);
  // Reached by a number past the names, or a negative one, which wraps to a huge index: 3 gives
  // "3".
  return std::to_string(static_cast<int>(type));
}

void PrefsStorage::Remove(PrefsType type) {
  const std::string key = Key(type);
  // An absent key leaves nothing to flush.
  if (!eng::PreferenceStore::HasKey(key))
    return;
  eng::PreferenceStore::DeleteKey(key);
  eng::PreferenceStore::Save();
}

void PrefsStorage::Clear() {
  eng::PreferenceStore::DeleteAll();
  eng::PreferenceStore::Save();
}

bool PrefsStorage::IsExist(PrefsType type) { return eng::PreferenceStore::HasKey(Key(type)); }

std::string PrefsStorage::Read(PrefsType type) { return eng::PreferenceStore::GetString(Key(type)); }

void PrefsStorage::Write(PrefsType type, const std::string& json) {
  eng::PreferenceStore::SetString(Key(type), json);
  eng::PreferenceStore::Save();
}
