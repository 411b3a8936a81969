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
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

// A set of saved variables keyed by the members of the enumeration T (numbered 0 to N-1, names in
// eng::EnumNames<T>), each kept as one small compact-JSON file named after its member and cached in
// memory from its first read on. No operation lets an exception reach the caller. A missing file
// reads as the caller's default (or as nothing, logged, for Load). A damaged file is logged, set
// aside as "<file>.damaged" (the last few kept) before anything can overwrite it, and reads as the
// default; a list with damaged items keeps the readable ones and writes them back at once. A failed
// write leaves the value unsaved in memory, is tried again at every later write and Save, and is
// logged once per streak of failures.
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
  // The value, or nothing when it is null, absent or damaged (the last two are logged).
  template <class V>
  std::optional<V> Load(T type);
  // The value, or `def` when it is null, absent (both silently) or damaged (logged). The default is
  // cached as if read from disk: a later Save() does not write it unless it is Set.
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
  // Replaces the value (nullptr for null), and writes its file at once when `save`, together with
  // any earlier write that failed.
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

  // Writes one entry's value to its file. The entry counts as saved once the write went through;
  // a failed one stays unsaved for the next try, and only the first failure of a streak is logged.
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

  // What a variable's file gave a read.
  enum class FileState {
    Absent,  // no file; `problem` says why it is not there
    Null,    // the file holds null or nothing
    Read,    // `value` holds what it holds
    Damaged, // logged, and set aside when it is a file
  };
  template <class V>
  struct FileRead {
    FileState state = FileState::Absent;
    std::optional<V> value;
    std::string problem;
    bool partial = false; // items were dropped: the file was set aside and `value` must be written
  };
  // Reads a variable's file by the rules every read follows, dealing with damage on the spot.
  template <class V>
  FileRead<V> ReadVariableFile(int index) const;
  // Logs a damaged file and moves it out of the way of the next write.
  void SetAside(const std::string& file, const std::string& problem, bool partial, bool isFile) const;
  // Caches what a file gave, and writes it back at once when items of it were dropped.
  template <class V>
  void CacheFromFile(std::unique_ptr<Variable>& slot, FileRead<V>& read);
  // Writes again the entries whose last write failed, but `just` (tried a moment ago).
  void RetryFailedWrites(const Variable* just);

  // The entry LoadDefault reads from, made by the rules of LoadDefault.
  template <class V>
  Variable& LoadedOrDefault(int index, const V& def);

  template <class V>
  static bool IsEmptyList(const V& value) {
    if constexpr (eng::IsVector<V>::value)
      return value.empty();
    else
      return false;
  }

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
  // Per variable, whether its last write failed (and was logged); the next success clears it.
  std::vector<bool> writeFailing = std::vector<bool>(Count);
};

template <class T>
template <class V>
std::optional<V> FileStorage<T>::Load(T type) {
  if (!Check(type, "load"))
    return std::nullopt;
  const int index = Index(type);
  std::unique_ptr<Variable>& slot = values[static_cast<std::size_t>(index)];
  if (!slot) {
    FileRead<V> read = ReadVariableFile<V>(index);
    // A missing file is one more reason for a log line here, and so is a null no V can hold.
    if (read.state == FileState::Absent)
      eng::Log::Error("save file {} not loaded: {}", File(index), read.problem);
    else if (read.state == FileState::Null && eng::IsSavedValueType<V>)
      eng::Log::Error("save file {} not loaded: expected a value, found null", File(index));
    else if (read.state != FileState::Damaged)
      CacheFromFile(slot, read);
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
  if (save) {
    SaveVariable(*slot);
    RetryFailedWrites(slot.get());
  }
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
  if (index < 0) {
    eng::Log::Error("save variable not written: it is not an entry of this store");
    return;
  }
  const std::string file = File(index);
  std::string error;
  try {
    error = eng::WriteFileAtomic(file, n.Value.ToJson());
  } catch (const std::exception& thrown) {
    error = thrown.what();
  }
  const auto failing = writeFailing.begin() + index;
  if (error.empty()) {
    n.Saved = true;
    if (*failing)
      eng::Log::Info("save file {} written again", file);
    *failing = false;
    return;
  }
  // A full disk fails every try until room is made; one line says so, not one per try.
  if (!*failing)
    eng::Log::Error("save file {} not written: {}; kept in memory and tried again at the next save", file,
                    error);
  *failing = true;
}

template <class T>
void FileStorage<T>::RetryFailedWrites(const Variable* just) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (writeFailing[i] && values[i] && values[i].get() != just && !values[i]->Saved)
      SaveVariable(*values[i]);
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
  writeFailing[static_cast<std::size_t>(index)] = false;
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
  FileRead<V> read = ReadVariableFile<V>(index);
  if (read.state == FileState::Read)
    CacheFromFile(slot, read);
  else if (read.state == FileState::Absent || !slot)
    slot = MakeEntry(StoredValue::Of(def), true);
  return *slot;
}

template <class T>
template <class V>
typename FileStorage<T>::template FileRead<V> FileStorage<T>::ReadVariableFile(int index) const {
  namespace fs = std::filesystem;
  const std::string file = File(index);
  FileRead<V> read;
  std::string text;
  try {
    text = SaveFiles::Read(file);
  } catch (const std::exception& error) {
    std::error_code code;
    const fs::file_status status = fs::status(file, code);
    read.problem = error.what();
    if (status.type() == fs::file_type::not_found)
      return read;
    // A folder or a device where the file should be is no save of ours to move; a file too large
    // or unreadable is.
    read.state = FileState::Damaged;
    SetAside(file, read.problem, false, fs::is_regular_file(status));
    return read;
  }
  if (Utils::IsNullText(text)) {
    read.state = FileState::Null;
    return read;
  }
  try {
    std::vector<std::string> dropped;
    read.value = Utils::FromJsonKeepingGoodItems<V>(text, dropped);
    read.state = read.value ? FileState::Read : FileState::Null;
    if (dropped.empty())
      return read;
    // A list none of whose items could be read is damaged as a whole, not kept as an empty list.
    if (read.value && IsEmptyList(*read.value))
      throw JsonError(dropped.front());
    read.partial = true;
    std::string problem = dropped.front();
    if (dropped.size() > 1)
      problem += " (and " + std::to_string(dropped.size() - 1) + " more items)";
    SetAside(file, problem, true, true);
  } catch (const std::exception& error) {
    read.value.reset();
    read.state = FileState::Damaged;
    SetAside(file, error.what(), false, true);
  }
  return read;
}

template <class T>
void FileStorage<T>::SetAside(const std::string& file, const std::string& problem, bool partial,
                              bool isFile) const {
  const char* outcome = partial ? "its readable items are kept" : "reading the default";
  if (!isFile) {
    eng::Log::Error("save file {} cannot be read: {}; {}", file, problem, outcome);
    return;
  }
  const std::string error = eng::SetAsideDamaged(file);
  if (error.empty())
    eng::Log::Error("save file {} is damaged: {}; set aside as {}, {}", file, problem,
                    eng::DamagedCopyPath(file).string(), outcome);
  else
    eng::Log::Error("save file {} is damaged: {}; {}, and it {}", file, problem, outcome, error);
}

template <class T>
template <class V>
void FileStorage<T>::CacheFromFile(std::unique_ptr<Variable>& slot, FileRead<V>& read) {
  slot = MakeEntry(StoredValue::Of(std::move(read.value)), !read.partial);
  // The file was set aside: until the kept items are written, a restart would find nothing at all.
  if (read.partial)
    SaveVariable(*slot);
}
