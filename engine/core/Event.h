#pragma once
// Event<Args...>: a typed multicast signal whose listeners are held by Connection handles.
// - Connect returns a move-only Connection; the listener stays until the connection is
//   disconnected, dropped or destroyed (hold it as a member of the listening component, so the
//   listener goes with its owner), or until the event itself goes.
// - Listeners run synchronously in the order they were connected.
// - Disconnecting during a call takes effect at once (the listener is not called later in that
//   call); a listener connected during a call is first called by the next call. A listener may
//   destroy the event's owner during a call: the rest of that call is skipped safely.
// - Calling an event with no listeners does nothing. Static and instance events are the same type.
// - Not thread-safe: main thread only. Not copyable by design (copying a component that owns an
//   event gives the copy an empty event).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
// The part of an event that outlives it while a call runs and that connections point at.
class SignalCore {
 public:
  virtual ~SignalCore() = default;
  virtual void Disconnect(std::uint64_t id) = 0;
};
}  // namespace detail

// One listener's place in one event. Dropping or destroying it disconnects the listener; a
// connection whose event has gone disconnects nothing. It moves but never duplicates: copying
// one gives an empty connection, so a component copied from a template starts unconnected while
// keeping its implicit copy constructor. Not guaranteed: connected() after the event was
// cleared (Clear drops listeners without telling their connections).
class [[nodiscard]] Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SignalCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
  Connection(Connection&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      core_ = std::move(other.core_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Connection(const Connection&) {}
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  // Removes the listener now; doing it twice, or after the event has gone, does nothing.
  void Disconnect() {
    if (id_ == 0) return;
    if (std::shared_ptr<detail::SignalCore> core = core_.lock()) core->Disconnect(id_);
    core_.reset();
    id_ = 0;
  }
  bool connected() const { return id_ != 0 && !core_.expired(); }

 private:
  std::weak_ptr<detail::SignalCore> core_;
  std::uint64_t id_ = 0;
};

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  ~Event() {
    if (core_) core_->alive = false;
  }

  // Adds a listener that stays until the returned connection goes.
  Connection Connect(Listener listener) {
    if (!core_) core_ = std::make_shared<Core>();
    const std::uint64_t id = ++core_->lastId;
    core_->slots.push_back(Slot{id, std::move(listener)});
    return Connection(core_, id);
  }

  // Drops every listener (their connections then disconnect nothing).
  void Clear() {
    if (!core_) return;
    for (Slot& slot : core_->slots) slot.id = 0;
    core_->Compact();
  }

  int listenerCount() const {
    int count = 0;
    if (core_)
      for (const Slot& slot : core_->slots) count += slot.id != 0 ? 1 : 0;
    return count;
  }
  bool empty() const { return listenerCount() == 0; }

  void Invoke(Args... args) {
    if (!core_) return;
    // The local owner keeps the slots alive if a listener destroys this event's owner.
    const std::shared_ptr<Core> core = core_;
    const std::size_t count = core->slots.size();
    ++core->depth;
    for (std::size_t i = 0; i < count && core->alive; ++i) {
      if (core->slots[i].id == 0) continue;
      // Removal only marks a slot while a call is running and a deque never moves its
      // elements on push_back, so the running listener stays valid whatever it does.
      core->slots[i].listener(args...);
    }
    --core->depth;
    core->Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Slot {
    std::uint64_t id;
    Listener listener;
  };
  struct Core final : detail::SignalCore {
    void Disconnect(std::uint64_t id) override {
      for (Slot& slot : slots)
        if (slot.id == id) slot.id = 0;
      Compact();
    }
    void Compact() {
      if (depth > 0) return;
      std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
    }
    std::deque<Slot> slots;
    std::uint64_t lastId = 0;
    int depth = 0;
    bool alive = true;  // false once the event is destroyed: a running call stops
  };

  std::shared_ptr<Core> core_;
};

}  // namespace engine
