#pragma once
// StateChangeLog: a small ring of an enemy's last state changes and what caused each, so a debug
// view or a test can ask why an enemy is in its state. Fixed size; recording allocates nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/ai/AIConditions.h"

namespace SquadAI {

enum class StateChangeCause {
  Start,    // a machine was loaded and started in state 0
  Jump,     // a transition row fired (row, condition and inverse are set)
  Direct,   // a jump requested without a table row
  Panic,    // the -1 reset (from a row when row >= 0)
  Advance,  // the running state finished and handed over
};

struct StateChange {
  static constexpr std::size_t kLabelSize = 24;

  double time = 0.0;       // game time, seconds
  std::int64_t frame = 0;  // the world's frame count
  StateChangeCause cause = StateChangeCause::Start;
  int fromState = 0;  // the machine's state index before the change
  int toState = 0;    // currentState after the change (-1 after a panic)
  int row = -1;       // index of the firing transition row, -1 when none
  AIConditions condition = AIConditions::CanSeePlayer;
  bool inverse = false;
  std::array<char, kLabelSize> machine{};  // the manager's machine label, cut to fit

  std::string_view machineLabel() const;
  // One line such as "jump 1 -> 0 on not CanSeePlayer (row 2) in simple ".
  std::string Describe() const;
};

class StateChangeLog {
 public:
  static constexpr std::size_t kCapacity = 8;

  void Record(const StateChange& change);
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // 0 is the oldest kept change, size() - 1 the latest.
  const StateChange& operator[](std::size_t index) const;
  // The latest change; only when not empty.
  const StateChange& Latest() const { return (*this)[count_ - 1]; }
  void Clear() {
    count_ = 0;
    next_ = 0;
  }

 private:
  std::array<StateChange, kCapacity> entries_{};
  std::size_t next_ = 0;
  std::size_t count_ = 0;
};

}  // namespace SquadAI
