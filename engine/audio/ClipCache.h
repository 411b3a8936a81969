#pragma once

#include <memory>
#include <string_view>

namespace eng {

class AudioClip;

// The clips read from the resource folder, kept for the rest of the process so each sound file is
// read from disk once. A clip's resource path has no extension: "<path>.wav" is tried, then
// "<path>.ogg"; the clip is named after the last part of the path.
class ClipCache {
public:
  // The clip at a resource path. Null when no file exists (silently: callers decide whether a
  // missing sound matters) or the file is broken (logged with the file and the reason).
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  // Whether a sound file exists for the path, without reading it.
  static bool Exists(std::string_view path);

  // How many loads went past the cache to the disk since start-up; tests use it to check the
  // caches in front of this one.
  static int DiskLookups();
  // Forgets every cached clip (tests that rewrite the resource folder).
  static void Clear();
};

} // namespace eng
