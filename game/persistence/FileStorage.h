#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "game/persistence/FileStorageVariable.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/StoredValue.h"
#include "game/persistence/Utils.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// A set of saved variables keyed by the members of the enumeration T (numbered 0 to N-1, names in
// eng::EnumNames<T>), each kept as one small compact-JSON file named after its member and cached in
// memory from its first read on. No operation lets an exception reach the caller: a missing or
// broken file reads as the caller's default (or as nothing, logged, for Load), a failed write is
// logged once and the value lives on in memory.
//
// Every write replaces its file atomically, so a crash or a kill leaves either the old or the new
// content, never a half-written file.
template <class T>
class FileStorage {
  static_assert(std::is_enum_v<T>, "a file store is keyed by an enumeration");

public:
  using Variable = FileStorageVariable;

  // How many variables the store has: one per member of T.
  static constexpr std::size_t Count = eng::EnumNames<T>::Names.size();

  // Reads the data folder and creates the store's folder when missing (logged when it cannot be).
  FileStorage() { CreateFolder(); }
  virtual ~FileStorage() = default;
  FileStorage(const FileStorage&) = delete;
  FileStorage& operator=(const FileStorage&) = delete;

  // Configuration.
  // With false nothing reaches the disk; writes stay in memory, marked unsaved, until saving is on.
  void SetSave(bool save) { noSave = !save; }
  // The name of the member whose integer value is i; the number itself when no member has it.
  virtual std::string GetIndexName(int i) const {
    if (i >= 0 && static_cast<std::size_t>(i) < Count)
      return std::string(eng::EnumNames<T>::Names[static_cast<std::size_t>(i)]);
    return std::to_string(i);
  }
  // What member names are appended to, directly, to make a file path: the data folder as the
  // platform reports it, without a separator. A derived store returns its own folder ending in "/".
  virtual std::string Path() const { return dataFolder; }
  // What every file name ends with: nothing in the game as shipped.
  std::string Prefix() const { return {}; }

  // Reading. The first read of a variable goes to its file; later reads come from the cache.
  // The value, or nothing when it is null, absent or unreadable (the last two are logged).
  template <class V>
  std::optional<V> Load(T type);
  // The value, or `def` when it is null, absent or unreadable (silently). The default is cached as
  // if read from disk: a later Save() does not write it unless it is Set.
  template <class V>
  StoredType<V> LoadDefault(T type, V def);
  // As LoadDefault, but the cached object itself, which the caller may change in place; the change
  // reaches disk with the next saving Set. Valid until the variable is Destroyed, UnLoaded or Set
  // to a value of another type.
  template <class V>
  StoredType<V>& LoadDefaultRef(T type, V def);
  // Whether a value is cached or its file exists.
  bool IsExist(T type);

  // Writing.
  // Replaces the value (nullptr for null), and writes its file at once when `save`.
  template <class V>
  void Set(T type, V val, bool save);
  // Writes every variable whose file does not hold its value yet.
  virtual void Save();

  // Removal.
  // Deletes the variable's file and forgets its cached value.
  void Destroy(T type);
  // Forgets the cached value and keeps the file, so the next read goes to the file again.
  void UnLoad(T type);
  // Deletes everything inside the store's folder; cached values stay until the process ends.
  void Clear();

  // Looking inside.
  // The cached entry, or nullptr while the variable is not cached.
  const Variable* Peek(T type) const { return IsMember(type) ? values[Index(type)].get() : nullptr; }

protected:
  // Tag for a derived store that overrides Path(): a base constructor cannot reach the derived
  // override, so such a store constructs its base with this tag and calls CreateFolder() itself.
  struct FolderMadeByDerived {};
  explicit FileStorage(FolderMadeByDerived) {}

  // Creates the folder Path() names when it is missing; logged when it cannot be made.
  void CreateFolder();

  // Writes one entry's value to its file. The entry counts as saved from the moment the write is
  // tried: a failed write is logged once and not retried.
  virtual void SaveVariable(Variable& n);

  // The data folder as read at construction.
  const std::string& DataFolderPath() const { return dataFolder; }

private:
  static int Index(T type) { return static_cast<int>(type); }
  static bool IsMember(T type) { return Index(type) >= 0 && static_cast<std::size_t>(Index(type)) < Count; }

  std::string File(int index) const { return Path() + GetIndexName(index) + Prefix(); }

  // Logs and refuses a value of T that names no member, which only a cast can make.
  bool Check(T type, const char* operation) const {
    if (IsMember(type))
      return true;
    eng::Log::Error("save variable number {} does not exist ({} ignored)", Index(type), operation);
    return false;
  }

  // The entry's value as V: itself when it is held as V, otherwise converted through JSON (an int
  // read as an unsigned 64-bit int). Nothing when null or not convertible; the latter is a caller's
  // mistake and logged.
  template <class V>
  std::optional<V> ValueAs(const Variable& entry, int index) const;

  // The entry LoadDefault reads from, made by the rules of LoadDefault.
  template <class V>
  Variable& LoadedOrDefault(int index, const V& def);

  static std::unique_ptr<Variable> MakeEntry(StoredValue value, bool saved) {
    auto entry = std::make_unique<Variable>();
    entry->Value = std::move(value);
    entry->Saved = saved;
    return entry;
  }

  std::string dataFolder = eng::DataFolder::Path(); // read once, at construction
  bool noSave = false;
  // The cache: the entry for member m at index m, null while m is not cached; always Count long.
  std::vector<std::unique_ptr<Variable>> values = std::vector<std::unique_ptr<Variable>>(Count);
};

template <class T>
template <class V>
std::optional<V> FileStorage<T>::Load(T type) {
  if (!Check(type, "load"))
    return std::nullopt;
  const int index = Index(type);
  std::unique_ptr<Variable>& slot = values[static_cast<std::size_t>(index)];
  if (!slot) {
    // No existence test first: a missing file is one more reason for the log line.
    const std::string file = File(index);
    try {
      std::optional<V> parsed = Utils::FromJsonOrNull<V>(SaveFiles::Read(file));
      slot = MakeEntry(StoredValue::Of(std::move(parsed)), true);
    } catch (const std::exception& error) {
      eng::Log::Error("save file {} not loaded: {}", file, error.what());
    } catch (...) {
      eng::Log::Error("save file {} not loaded", file);
    }
  }
  if (!slot)
    return std::nullopt;
  return ValueAs<V>(*slot, index);
}

template <class T>
template <class V>
StoredType<V> FileStorage<T>::LoadDefault(T type, V def) {
  using Kept = StoredType<V>;
  Kept fallback(std::move(def));
  if (!Check(type, "load"))
    return fallback;
  const int index = Index(type);
  std::optional<Kept> value = ValueAs<Kept>(LoadedOrDefault(index, fallback), index);
  return value ? std::move(*value) : std::move(fallback);
}

template <class T>
template <class V>
StoredType<V>& FileStorage<T>::LoadDefaultRef(T type, V def) {
  using Kept = StoredType<V>;
  static_assert(!eng::IsOptional<Kept>::value, "a reference to an optional value has nothing to refer to");
  Kept fallback(std::move(def));
  if (!Check(type, "load")) {
    // Something must be returned; a scratch object the store never reads keeps the caller safe.
    static Kept scratch;
    scratch = std::move(fallback);
    return scratch;
  }
  const int index = Index(type);
  Variable& entry = LoadedOrDefault(index, fallback);
  if (Kept* exact = entry.Value.template Get<Kept>())
    return *exact;
  // Held as another type (Set with an int, read here as an unsigned 64-bit int): from now on the
  // cache keeps it as asked, so the reference stays the cached object.
  std::optional<Kept> converted = ValueAs<Kept>(entry, index);
  entry.Value = StoredValue::Of(converted ? std::move(*converted) : std::move(fallback));
  return *entry.Value.template Get<Kept>();
}

template <class T>
bool FileStorage<T>::IsExist(T type) {
  if (!Check(type, "existence test"))
    return false;
  const int index = Index(type);
  if (values[static_cast<std::size_t>(index)])
    return true;
  const std::string file = File(index);
  std::string error;
  const bool exists = SaveFiles::Exists(file, error);
  if (!error.empty())
    eng::Log::Error("save file {} cannot be looked for: {}", file, error);
  return exists;
}

template <class T>
template <class V>
void FileStorage<T>::Set(T type, V val, bool save) {
  using Kept = StoredType<V>;
  if (!Check(type, "set"))
    return;
  std::unique_ptr<Variable>& slot = values[static_cast<std::size_t>(Index(type))];
  if (!slot) {
    slot = MakeEntry(StoredValue::Of(std::move(val)), false);
  } else if constexpr (!std::is_same_v<Kept, std::nullptr_t> && !eng::IsOptional<Kept>::value) {
    // Assigned in place when the type is the same, so a reference from LoadDefaultRef (the kid
    // list) stays the cached object, as callers expect.
    if (Kept* exact = slot->Value.template Get<Kept>())
      *exact = Kept(std::move(val));
    else
      slot->Value = StoredValue::Of(std::move(val));
  } else {
    slot->Value = StoredValue::Of(std::move(val));
  }
  slot->Saved = false;
  if (save)
    SaveVariable(*slot);
}

template <class T>
void FileStorage<T>::SaveVariable(Variable& n) {
  if (noSave)
    return;
  int index = -1;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].get() == &n) {
      index = static_cast<int>(i);
      break;
    }
  }
  n.Saved = true;
  if (index < 0) {
    eng::Log::Error("save variable not written: it is not an entry of this store");
    return;
  }
  const std::string file = File(index);
  try {
    const std::string error = eng::WriteFileAtomic(file, n.Value.ToJson());
    if (!error.empty())
      eng::Log::Error("save file {} not written: {}", file, error);
  } catch (const std::exception& error) {
    eng::Log::Error("save file {} not written: {}", file, error.what());
  }
}

template <class T>
void FileStorage<T>::Save() {
  for (std::unique_ptr<Variable>& entry : values) {
    if (entry && !entry->Saved)
      SaveVariable(*entry);
  }
}

template <class T>
void FileStorage<T>::Destroy(T type) {
  if (!Check(type, "destroy"))
    return;
  const int index = Index(type);
  const std::string file = File(index);
  const std::string error = SaveFiles::Delete(file);
  if (!error.empty())
    eng::Log::Error("save file {} not deleted: {}", file, error);
  values[static_cast<std::size_t>(index)].reset();
}

template <class T>
void FileStorage<T>::UnLoad(T type) {
  if (IsExist(type))
    values[static_cast<std::size_t>(Index(type))].reset();
}

template <class T>
void FileStorage<T>::Clear() {
  const std::string folder = Path();
  const std::string error = SaveFiles::ClearFolder(folder);
  if (!error.empty())
    eng::Log::Error("save folder {} not cleared: {}", folder, error);
}

template <class T>
void FileStorage<T>::CreateFolder() {
  const std::string folder = Path();
  const std::string error = SaveFiles::CreateFolder(folder);
  if (!error.empty())
    eng::Log::Error("save folder {} cannot be created: {}; progress stays in memory", folder, error);
}

template <class T>
template <class V>
std::optional<V> FileStorage<T>::ValueAs(const Variable& entry, int index) const {
  if (entry.Value.IsNull())
    return std::nullopt;
  if (const V* exact = entry.Value.template Get<V>())
    return *exact;
  try {
    return Utils::FromJsonOrNull<V>(entry.Value.ToJson());
  } catch (const std::exception& error) {
    eng::Log::Error("save variable {} is held as another type than asked: {}", GetIndexName(index),
                    error.what());
    return std::nullopt;
  }
}

template <class T>
template <class V>
FileStorageVariable& FileStorage<T>::LoadedOrDefault(int index, const V& def) {
  std::unique_ptr<Variable>& slot = values[static_cast<std::size_t>(index)];
  if (slot) {
    if (!slot->Value.IsNull())
      return *slot;
    // A cached null gives way to the default, then to the file if it holds a value.
    slot->Value = StoredValue::Of(def);
  }
  try {
    const std::string file = File(index);
    std::string ignored; // an untestable file reads as absent, silently
    if (SaveFiles::Exists(file, ignored)) {
      // Value types throw on null; the rest give nothing and keep what is cached.
      std::optional<V> parsed = Utils::FromJsonOrNull<V>(SaveFiles::Read(file));
      if (parsed)
        slot = MakeEntry(StoredValue::Of(std::move(*parsed)), true);
    } else {
      slot = MakeEntry(StoredValue::Of(def), true);
    }
  } catch (...) {
    // A file that cannot be read as V is the same as no file: the default, without a log line.
  }
  if (!slot)
    slot = MakeEntry(StoredValue::Of(def), true);
  return *slot;
}
