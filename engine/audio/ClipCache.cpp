/*
 * Looks a clip up in a map that lasts as long as the process, and on a miss reads, decodes and
 * stores it. Only successes are stored, so a missing or broken file is looked for again at the
 * next Load. The map shares ownership, so clips held elsewhere outlive Clear.
 */
#include "engine/audio/ClipCache.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Resources.h"

#include <array>
#include <map>
#include <string>

namespace eng {

namespace {

constexpr std::array<std::string_view, 2> Extensions = {".wav", ".ogg"};

struct CacheState {
  // Keyed by the file on disk, so pointing the resource folder elsewhere never returns a clip of
  // the old folder.
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  int diskLookups = 0;
};

CacheState& State() {
  static CacheState* state = new CacheState; // never freed: clips may be released after statics die
  return *state;
}

std::string ClipName(std::string_view path) {
  // "sfx/door" gives "door"; a path without a slash is kept whole.
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

std::shared_ptr<AudioClip> ClipCache::Load(std::string_view path) {
  if (!Resources::CheckPath(path).empty())
    return nullptr;
  CacheState& state = State();
  // Both names are checked in the map first, so a cached .ogg is still returned if a .wav appears
  // beside it later.
  for (std::string_view extension : Extensions) {
    const std::string file = Resources::FileFor(path, extension).string();
    if (auto found = state.clips.find(file); found != state.clips.end())
      return found->second;
  }
  // Counts a miss once, even when no file is found.
  ++state.diskLookups;
  for (std::string_view extension : Extensions) {
    if (!Resources::Exists(path, extension))
      continue;
    const std::filesystem::path file = Resources::FileFor(path, extension);
    auto text = ReadFile(file);
    // A file that exists but fails ends the search: a broken .wav does not fall back to the .ogg.
    if (!text) {
      Log::Error("{}: cannot be read", file.string());
      return nullptr;
    }
    std::string error;
    auto clip = AudioClip::Decode(ClipName(path), std::vector<uint8_t>(text->begin(), text->end()), error);
    if (!clip) {
      Log::Error("{}: {}", file.string(), error);
      return nullptr;
    }
    state.clips.emplace(file.string(), clip);
    return clip;
  }
  return nullptr;
}

bool ClipCache::Exists(std::string_view path) {
  for (std::string_view extension : Extensions)
    if (Resources::Exists(path, extension))
      return true;
  return false;
}

int ClipCache::DiskLookups() { return State().diskLookups; }

void ClipCache::Clear() { State().clips.clear(); }

} // namespace eng
