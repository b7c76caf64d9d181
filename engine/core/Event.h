#pragma once
// Event<Args...>: a typed multicast signal.
// - Listeners run synchronously in the order they were added.
// - Removing a listener during a call takes effect at once (it is not called later in that
//   call); a listener added during a call is first called by the next call.
// - Calling an event with no listeners does nothing. Static and instance events are the same type.
// - Not thread-safe: main thread only. Not copyable by design (copying a component that owns an
//   event gives the copy an empty event).
#include <cstdint>
#include <deque>
#include <functional>

namespace engine {

// Identifies one listener of one event; 0 is "no connection".
using EventConnection = std::uint64_t;

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  // Adds a listener; `owner` (optional) lets RemoveOwner drop every listener of one object.
  EventConnection Add(Listener listener, const void* owner = nullptr) {
    EventConnection id = ++lastId_;
    slots_.push_back(Slot{id, owner, std::move(listener)});
    return id;
  }
  void Remove(EventConnection id) {
    for (Slot& slot : slots_)
      if (slot.id == id) Drop(slot);
    Compact();
  }
  void RemoveOwner(const void* owner) {
    if (!owner) return;
    for (Slot& slot : slots_)
      if (slot.owner == owner) Drop(slot);
    Compact();
  }
  void Clear() {
    for (Slot& slot : slots_) Drop(slot);
    Compact();
  }

  int listenerCount() const {
    int count = 0;
    for (const Slot& slot : slots_) count += slot.id != 0 ? 1 : 0;
    return count;
  }
  bool empty() const { return listenerCount() == 0; }

  void Invoke(Args... args) {
    const std::size_t count = slots_.size();
    ++depth_;
    for (std::size_t i = 0; i < count; ++i) {
      if (slots_[i].id == 0) continue;
      // Removal only marks a slot while a call is running and a deque never moves its
      // elements on push_back, so the running listener stays valid whatever it does.
      slots_[i].listener(args...);
    }
    --depth_;
    Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Slot {
    EventConnection id;
    const void* owner;
    Listener listener;
  };
  void Drop(Slot& slot) {
    slot.id = 0;
    slot.owner = nullptr;
  }
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
  }

  std::deque<Slot> slots_;
  EventConnection lastId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
