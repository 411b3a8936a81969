#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Replaces a file's content so that a crash at any moment leaves either the old or the new bytes:
// the text goes to a temporary file in the same folder, is flushed and synced, then renamed over
// the old file, and the folder itself is synced so the rename survives a power cut.
// Returns an empty string on success, otherwise what went wrong.
std::string WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Deletes the temporary files that writes interrupted by a crash or a kill left in a folder (those
// of other processes; this process's own writes may be in flight). Returns how many went.
int RemoveStaleTempFiles(const std::filesystem::path& folder);

// How many copies of one damaged file are kept beside it: "<file>.damaged" (the newest),
// "<file>.damaged.1", "<file>.damaged.2" (the oldest). One copy would be lost to the next damage
// before anyone looked; more only cost room on a small device.
inline constexpr int KeptDamagedCopies = 3;

// Where the damaged copy of a file of a given age is kept: 0 is the newest.
std::filesystem::path DamagedCopyPath(const std::filesystem::path& path, int age = 0);

// Moves a file that could not be read out of the way before anything overwrites it, so whatever it
// still holds can be recovered by hand; older copies move one place down and the oldest goes.
// Returns an empty string on success, otherwise what went wrong (the file is then left in place).
std::string SetAsideDamaged(const std::filesystem::path& path);

// The whole content of a file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

} // namespace eng
