/*
 * Turns the state of a load into error text and stops it: Fail puts the place built by Where
 * before the reason and throws LoadError, and CheckUnknown reports through the same path.
 */
#include "engine/core/Fields.h"

#include <algorithm>

namespace eng {

std::string LoadContext::Where() const {
  std::string where = file;
  if (!objectPath.empty())
    where += ": " + objectPath;
  if (!field.empty())
    where += ": " + field;
  return where;
}

namespace {
// Built on first use, so setting it during static initialization is fine; it starts empty, which
// ReadValue tests before calling.
ResourcePathWatcher& Watcher() {
  static ResourcePathWatcher watcher;
  return watcher;
}
} // namespace

void WatchResourcePaths(ResourcePathWatcher watcher) { Watcher() = std::move(watcher); }
const ResourcePathWatcher& ResourcePathWatch() { return Watcher(); }

void LoadContext::Fail(std::string_view what) const {
  // A save visit has no file or object to name; its message is the reason alone.
  const std::string where = Where();
  throw LoadError(where.empty() ? std::string(what) : where + ": " + std::string(what));
}

// Call after Reflect: visited holds only the names already visited, so an earlier call would
// refuse valid members.
void Fields::CheckUnknown(std::initializer_list<std::string_view> reserved) const {
  if (mode != Mode::Load || !source->is_object())
    return;
  for (const auto& [key, value] : source->items()) {
    bool known = std::find(visited.begin(), visited.end(), key) != visited.end();
    for (std::string_view r : reserved)
      known = known || key == r;
    if (!known) {
      // A copy, so the caller's context keeps its own field.
      LoadContext where = *context;
      where.field = owner.empty() ? key : owner + "." + key;
      where.Fail("unknown field");
    }
  }
}

// A logic_error passes the JsonError and LoadError handlers, so it is not taken for a damaged
// save.
void Fields::RefuseUnsaved(const char* name) {
  throw std::logic_error(std::string("field \"") + name + "\" has no save form");
}

std::string ShortText(std::string_view text) {
  constexpr std::size_t Longest = 40;
  if (text.size() <= Longest)
    return std::string(text);
  // 41 bytes become 40 plus "...", 43 in all.
  return std::string(text.substr(0, Longest)) + "...";
}

std::string DescribeSaved(const SaveReader& in) {
  if (in.is_array())
    return "a list";
  if (in.is_object())
    return "an object";
  // With replace, invalid UTF-8 cannot make dump throw while an error is being described.
  return ShortText(in.dump(-1, ' ', false, SaveReader::error_handler_t::replace));
}

} // namespace eng
