/*
 * Keeps the latest state changes in a fixed ring and words a single change as a line of text.
 * Record overwrites the oldest entry once the ring is full, and operator[] turns an index in order
 * of age into a slot.
 */
#include "game/ai/StateChangeLog.h"

#include <fmt/format.h>

#include <cstring>

namespace SquadAI {

std::string_view StateChange::machineLabel() const {
  // strnlen stops at the array's end, so a label that fills all 24 characters without a terminator
  // is still read within bounds.
  return std::string_view(machine.data(), strnlen(machine.data(), machine.size()));
}

std::string StateChange::Describe() const {
  const std::string_view label = machineLabel();
  switch (cause) {
    case StateChangeCause::Start: return fmt::format("start {} in {}", toState, label);
    case StateChangeCause::Advance: return fmt::format("advance {} -> {} in {}", fromState, toState, label);
    case StateChangeCause::Direct: return fmt::format("jump {} -> {} by request in {}", fromState, toState, label);
    case StateChangeCause::Jump:
    case StateChangeCause::Panic: {
      const char* kind = cause == StateChangeCause::Panic ? "panic" : "jump";
      // Without a row the condition and inverse fields hold only their defaults, so they are left
      // out.
      if (row < 0) return fmt::format("{} {} -> {} by request in {}", kind, fromState, toState, label);
      return fmt::format("{} {} -> {} on {}{} (row {}) in {}", kind, fromState, toState, inverse ? "not " : "",
                         AIConditionName(condition), row, label);
    }
  }
  return {};
}

void StateChangeLog::Record(const StateChange& change) {
  entries_[next_] = change;
  next_ = (next_ + 1) % kCapacity;
  if (count_ < kCapacity) ++count_;
}

const StateChange& StateChangeLog::operator[](std::size_t index) const {
  // Adding kCapacity first keeps the unsigned subtraction from wrapping. After 10 records next_ is
  // 2 and count_ is 8: the oldest sits in slot 2, and index 7, the latest, in slot (2 + 7) % 8 =
  // 1.
  const std::size_t oldest = (next_ + kCapacity - count_) % kCapacity;
  return entries_[(oldest + index) % kCapacity];
}

}  // namespace SquadAI
