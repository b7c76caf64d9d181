#pragma once
// The input-source update: raised by InputSystem::Update right before the actions of a loop are
// evaluated, so custom-controller writers run first. Listeners run in the order added; a
// listener removed during the call is not called afterwards, one added during the call runs
// from the next call on.
#include "engine/input/InputTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct InputUpdateEventState;

class InputUpdateEvent {
 public:
  using Listener = std::function<void(InputLoop)>;

  // Removes its listener when destroyed or reset; safe to outlive the event.
  class Connection {
   public:
    Connection() = default;
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }
    void Reset();
    bool Connected() const;

   private:
    friend class InputUpdateEvent;
    Connection(std::weak_ptr<InputUpdateEventState> state, int id) : state_(std::move(state)), id_(id) {}
    std::weak_ptr<InputUpdateEventState> state_;
    int id_ = 0;
  };

  InputUpdateEvent();
  // Adds a listener; keep the connection for as long as it should be called.
  [[nodiscard]] Connection Connect(Listener listener);
  void Raise(InputLoop loop);
  int ListenerCount() const;

 private:
  std::shared_ptr<InputUpdateEventState> state_;
};

}  // namespace engine
