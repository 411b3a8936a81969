#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// A handle to one connection of an Event. Cancelling it disconnects the handler; cancelling twice,
// or after the event itself is gone, does nothing. Dropping the handle does not disconnect: an
// owned connection ends with its owner on its own.
class Subscription {
public:
  Subscription() = default;

  void Cancel() {
    if (auto connected = state.lock())
      *connected = false;
    state.reset();
  }
  // The handler is still connected (its event lives and it was not cancelled).
  bool Connected() const {
    auto connected = state.lock();
    return connected && *connected;
  }

private:
  template <typename... Args>
  friend class Event;
  explicit Subscription(std::weak_ptr<bool> state) : state(std::move(state)) {}
  std::weak_ptr<bool> state;
};

// A list of handlers called in the order they subscribed. Components connect with
// Subscribe(this, handler): the handler hears the event only while its component is enabled and
// active, and the connection ends by itself when the component is destroyed (the owner is held
// through a generation-checked handle, as eng::Ref does), so a forgotten unsubscribe can never
// call into a dead object. Handlers may subscribe or cancel (themselves or others) while the event
// is being raised: one cancelled during a raise is not called afterwards, one added during a raise
// is first called by the next raise.
template <typename... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // Connections belong to one event object; a copy starts with none.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  // A connection that lives as long as owner: a component hears the event while it is enabled and
  // active in the hierarchy; any other object while it exists.
  Subscription Subscribe(const Object* owner, Handler handler) { return Add(owner, std::move(handler)); }
  // A connection with no owner: it lasts until cancelled or until the event goes. For code that
  // is not a scene object (tests, the built-in player) and keeps the handle.
  Subscription Subscribe(Handler handler) { return Add(nullptr, std::move(handler)); }

  void Invoke(Args... args) {
    ++raising;
    const size_t count = entries.size();
    for (size_t i = 0; i < count && i < entries.size(); ++i) {
      if (!Live(entries[i]))
        continue;
      if (!Listening(entries[i]))
        continue;
      Handler copy = entries[i].handler; // the entry may move if a handler subscribes
      copy(args...);
    }
    if (--raising == 0)
      Prune();
  }

  // Live connections (an owner that is merely disabled still counts).
  int Count() const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return Live(e); }));
  }

  void Clear() {
    for (Entry& e : entries)
      *e.connected = false;
    if (raising == 0)
      entries.clear();
  }

private:
  struct Entry {
    std::shared_ptr<bool> connected;
    Handler handler;
    bool owned = false;
    Ref<Object> owner;
  };

  Subscription Add(const Object* owner, Handler handler) {
    Entry entry;
    entry.connected = std::make_shared<bool>(true);
    entry.handler = std::move(handler);
    entry.owned = owner != nullptr;
    entry.owner = const_cast<Object*>(owner);
    Subscription subscription{entry.connected};
    if (raising == 0)
      Prune();
    entries.push_back(std::move(entry));
    return subscription;
  }

  static bool Live(const Entry& e) { return *e.connected && (!e.owned || e.owner); }

  static bool Listening(const Entry& e) {
    if (!e.owned)
      return true;
    if (const auto* component = dynamic_cast<const Component*>(e.owner.Get()))
      return component->IsActiveAndEnabled();
    return true;
  }

  void Prune() {
    std::erase_if(entries, [](const Entry& e) { return !Live(e); });
  }

  std::vector<Entry> entries;
  int raising = 0;
};

} // namespace eng
