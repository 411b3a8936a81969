#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace eng::ui {

// The functions a control calls when something happens to it (a button's click, a toggle's new
// value); any number may listen, each removable by the id it got.
template <typename... Args>
class Callbacks {
public:
  using Callback = std::function<void(Args...)>;

  // Adds a listener; the id removes it again.
  int Add(Callback callback) {
    const int id = nextId++;
    entries.emplace_back(id, std::move(callback));
    return id;
  }
  void Remove(int id) {
    std::erase_if(entries, [id](const auto& entry) { return entry.first == id; });
  }
  void Clear() { entries.clear(); }
  size_t Count() const { return entries.size(); }

  // Calls every listener in the order they were added. Listeners added or removed by a listener
  // take part from the next call: a click that closes its own window must not upset the loop.
  void Invoke(Args... args) const {
    const auto snapshot = entries;
    for (const auto& [id, callback] : snapshot)
      if (callback)
        callback(args...);
  }

private:
  std::vector<std::pair<int, Callback>> entries;
  int nextId = 1;
};

} // namespace eng::ui
