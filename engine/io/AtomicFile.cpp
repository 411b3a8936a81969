/*
 * Writes, reads and sets aside whole files through POSIX calls and std::filesystem. A write goes
 * to a uniquely named temporary file beside the target and takes the target's name only once its
 * bytes are synced. The cleanup pass recognizes leftovers by that same naming pattern, so the two
 * must change together. Functions that return error text use an empty string for success.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

std::string ErrnoText(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// A temp name that no other writer in this or another process picks at the same moment.
std::filesystem::path TempPathFor(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = path;
  // The process id separates processes and the atomic counter separates threads, as in
  // "prefs.json.tmp4321_0". Appending to the full path keeps the file in the target's folder,
  // since rename cannot cross file systems.
  temp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  return temp;
}

} // namespace

std::string WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path temp = TempPathFor(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    return ErrnoText("cannot create", temp);

  const char* data = bytes.data();
  size_t left = bytes.size();
  // One write may take fewer bytes than asked: if 4096 of 10000 go out, the loop continues with
  // the remaining 5904.
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR)
        continue;
      // The text is built before close and unlink, since either call may overwrite errno.
      std::string error = ErrnoText("cannot write", temp);
      ::close(fd);
      ::unlink(temp.c_str());
      return error;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  // Must come before the rename; otherwise the new name could reach the disk ahead of the data and
  // a power cut could leave a short file.
  if (::fsync(fd) != 0) {
    std::string error = ErrnoText("cannot sync", temp);
    ::close(fd);
    ::unlink(temp.c_str());
    return error;
  }
  ::close(fd);

  if (::rename(temp.c_str(), path.c_str()) != 0) {
    std::string error = ErrnoText("cannot replace", path);
    ::unlink(temp.c_str());
    return error;
  }

  std::filesystem::path folder = path.parent_path();
  // A bare file name has no parent path, and opening an empty path would fail.
  if (folder.empty())
    folder = ".";
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new content is already in place here, so a failed folder sync is not reported as a failed
  // write.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}

int RemoveStaleTempFiles(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error)
    return 0;
  const std::string own = ".tmp" + std::to_string(::getpid()) + "_";
  int removed = 0;
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    // Names look like "<file>.tmp<pid>_<counter>".
    const size_t mark = name.rfind(".tmp");
    if (mark == std::string::npos || name.find(own, mark) == mark)
      continue;
    // For process 4321, "prefs.json.tmp4321_7" was skipped above, while "prefs.json.tmp88_3"
    // leaves the tail "88_3" and is deleted. A name such as "page.tmpl" leaves "l", which has no
    // underscore, and stays.
    const std::string tail = name.substr(mark + 4);
    const size_t underscore = tail.find('_');
    if (underscore == std::string::npos || underscore == 0 || underscore + 1 == tail.size() ||
        tail.find_first_not_of("0123456789_") != std::string::npos)
      continue;
    if (entry.is_regular_file(error) && std::filesystem::remove(entry.path(), error))
      ++removed;
  }
  return removed;
}

std::filesystem::path DamagedCopyPath(const std::filesystem::path& path, int age) {
  std::filesystem::path copy = path;
  copy += age == 0 ? std::string(".damaged") : ".damaged." + std::to_string(age);
  return copy;
}

std::string SetAsideDamaged(const std::filesystem::path& path) {
  // Renames only: the copies are whole files already, and a rename cannot run out of room.
  if (::access(path.c_str(), F_OK) != 0)
    return ErrnoText("cannot move aside", path); // before the older copies move for nothing
  // Runs from the oldest slot down so that no copy is overwritten before it has moved. With three
  // kept, ".damaged.1" replaces ".damaged.2", then ".damaged" becomes ".damaged.1", which frees
  // ".damaged" for the file itself.
  for (int age = KeptDamagedCopies - 1; age > 0; --age) {
    const std::filesystem::path older = DamagedCopyPath(path, age - 1);
    if (::access(older.c_str(), F_OK) == 0 &&
        ::rename(older.c_str(), DamagedCopyPath(path, age).c_str()) != 0)
      return ErrnoText("cannot move aside", older);
  }
  if (::rename(path.c_str(), DamagedCopyPath(path).c_str()) != 0)
    return ErrnoText("cannot move aside", path);
  return {};
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  // A folder opens as a stream on Linux and then reads as empty, which would pass for a file.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream text;
  // Copying zero characters sets failbit on text, not on in, so an empty file comes back as an
  // empty string rather than nullopt.
  text << in.rdbuf();
  if (in.bad())
    return std::nullopt;
  return std::move(text).str();
}

} // namespace eng
