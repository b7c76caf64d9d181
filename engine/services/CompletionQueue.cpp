#include "engine/services/CompletionQueue.h"

#include <utility>

namespace engine {

CompletionQueue::CompletionQueue(FrameClock clock) : clock_(std::move(clock)) {}

void CompletionQueue::Post(const void* owner, Completion completion) {
  if (!completion) return;
  waiting_.push_back(Entry{owner, clock_(), std::move(completion)});
}

void CompletionQueue::Pump() {
  if (pumping_ || waiting_.empty()) return;
  std::uint64_t now = clock_();
  // Move the due entries out first, so completions may post (into waiting_) while they run.
  running_.clear();
  std::size_t kept = 0;
  for (Entry& entry : waiting_) {
    if (entry.frame < now) {
      running_.push_back(std::move(entry));
    } else {
      waiting_[kept++] = std::move(entry);
    }
  }
  waiting_.resize(kept);
  pumping_ = true;
  for (next_ = 0; next_ < running_.size(); ++next_) {
    // Moved out before the call: the completion may cancel its owner's other entries.
    Completion completion = std::move(running_[next_].completion);
    if (completion) completion();
  }
  running_.clear();
  next_ = 0;
  pumping_ = false;
}

void CompletionQueue::CancelOwner(const void* owner) {
  if (!owner) return;
  std::erase_if(waiting_, [owner](const Entry& entry) { return entry.owner == owner; });
  for (std::size_t i = next_ + 1; i < running_.size(); ++i) {
    if (running_[i].owner == owner) running_[i].completion = nullptr;
  }
}

std::size_t CompletionQueue::pending() const {
  std::size_t count = waiting_.size();
  for (std::size_t i = pumping_ ? next_ + 1 : running_.size(); i < running_.size(); ++i) {
    if (running_[i].completion) ++count;
  }
  return count;
}

}  // namespace engine
