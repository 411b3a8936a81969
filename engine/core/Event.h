#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

// A list of handlers called in the order they subscribed. Subscribe returns a token for
// Unsubscribe. Handlers may subscribe or unsubscribe (themselves or others) while the event is
// being raised: a handler removed during a raise is not called afterwards, one added during a
// raise is first called by the next raise.
template <typename... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  Token Subscribe(Handler handler) {
    const Token token = ++lastToken;
    handlers.push_back({token, std::move(handler)});
    return token;
  }

  // Unknown or already removed tokens are ignored; returns whether one was removed.
  bool Unsubscribe(Token token) {
    auto it =
        std::find_if(handlers.begin(), handlers.end(), [&](const Entry& e) { return e.token == token; });
    if (it == handlers.end())
      return false;
    if (raising > 0)
      it->removed = true;
    else
      handlers.erase(it);
    return true;
  }

  void Invoke(Args... args) {
    ++raising;
    const size_t count = handlers.size();
    for (size_t i = 0; i < count && i < handlers.size(); ++i) {
      if (handlers[i].removed)
        continue;
      Handler copy = handlers[i].handler; // the entry may move if a handler subscribes
      copy(args...);
    }
    if (--raising == 0)
      std::erase_if(handlers, [](const Entry& e) { return e.removed; });
  }

  // Live subscriptions.
  int Count() const {
    return static_cast<int>(
        std::count_if(handlers.begin(), handlers.end(), [](const Entry& e) { return !e.removed; }));
  }

  void Clear() {
    if (raising > 0)
      for (Entry& e : handlers)
        e.removed = true;
    else
      handlers.clear();
  }

private:
  struct Entry {
    Token token;
    Handler handler;
    bool removed = false;
  };
  std::vector<Entry> handlers;
  Token lastToken = 0;
  int raising = 0;
};

} // namespace eng
