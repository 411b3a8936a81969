// Preferences: any bytes as prefs.json load as some set of entries (or none, logged), read back
// as strings and integers, and save again.

#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = fuzz::ResourceFolder() / "Fuzz" / "data";
  std::filesystem::create_directories(folder);
  {
    std::ofstream out(folder / eng::PreferenceStore::FileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  eng::DataFolder::Set(folder.string());
  eng::PreferenceStore::Reload();
  for (const char* key : {"a", "", "volume", "language"}) {
    (void)eng::PreferenceStore::GetString(key, "fallback");
    (void)eng::PreferenceStore::GetInt(key, 7);
  }
  eng::PreferenceStore::SetInt("written", 1);
  eng::PreferenceStore::Save();
  return 0;
}
