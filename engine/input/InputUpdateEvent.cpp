/*
 * Keeps the listeners in a state block that the event shares with its connections, which hold it
 * only weakly and so may outlive the event. Raise walks the entries by index, so entries must not
 * shift while any Raise is running. Removal in that time only marks an entry, and the outermost
 * Raise erases the marked ones.
 */
#include "engine/input/InputUpdateEvent.h"

#include <algorithm>

namespace engine {

struct InputUpdateEventState {
  struct Entry {
    int id = 0;
    InputUpdateEvent::Listener listener;
    bool removed = false;
  };
  std::vector<std::unique_ptr<Entry>> entries;  // boxed: a running listener never moves
  int nextId = 1;
  int raising = 0;  // nesting depth of Raise; removal only marks entries while > 0
};

InputUpdateEvent::InputUpdateEvent() : state_(std::make_shared<InputUpdateEventState>()) {}

InputUpdateEvent::Connection InputUpdateEvent::Connect(Listener listener) {
  const int id = state_->nextId++;
  state_->entries.push_back(std::make_unique<InputUpdateEventState::Entry>(
      InputUpdateEventState::Entry{id, std::move(listener), false}));
  return Connection(state_, id);
}

void InputUpdateEvent::Raise(InputLoop loop) {
  // This copy keeps the state alive if a listener destroys the event during the call.
  std::shared_ptr<InputUpdateEventState> state = state_;
  ++state->raising;
  const size_t count = state->entries.size();  // listeners added meanwhile wait for the next call
  for (size_t i = 0; i < count; ++i) {
    InputUpdateEventState::Entry& entry = *state->entries[i];
    if (!entry.removed) entry.listener(loop);
  }
  // A nested Raise only brings the depth from 2 to 1 and erases nothing, as the outer loop is
  // still using its indices.
  if (--state->raising == 0) {
    auto& e = state->entries;
    e.erase(std::remove_if(e.begin(), e.end(), [](const auto& x) { return x->removed; }), e.end());
  }
}

int InputUpdateEvent::ListenerCount() const {
  return static_cast<int>(std::count_if(state_->entries.begin(), state_->entries.end(),
                                        [](const auto& e) { return !e->removed; }));
}

InputUpdateEvent::Connection::Connection(Connection&& other) noexcept
    : state_(std::move(other.state_)), id_(other.id_) {
  other.id_ = 0;
}

InputUpdateEvent::Connection& InputUpdateEvent::Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    // Drops the listener held so far, which would otherwise stay connected with no handle to
    // remove it.
    Reset();
    state_ = std::move(other.state_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void InputUpdateEvent::Connection::Reset() {
  if (std::shared_ptr<InputUpdateEventState> state = state_.lock()) {
    for (auto& e : state->entries) {
      if (e->id == id_) e->removed = true;
    }
    // Erasing during a Raise could destroy the very function that is running.
    if (state->raising == 0) {
      auto& e = state->entries;
      e.erase(std::remove_if(e.begin(), e.end(), [](const auto& x) { return x->removed; }), e.end());
    }
  }
  state_.reset();
  id_ = 0;
}

bool InputUpdateEvent::Connection::Connected() const { return id_ != 0 && !state_.expired(); }

}  // namespace engine
