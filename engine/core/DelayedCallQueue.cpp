/*
 * Keeps delayed calls in a binary heap whose front is the earliest due, with the sequence number
 * breaking ties. Cancelling only marks an entry, so the heap order holds and Drain discards it on
 * reaching the front. A dying owner must go through DropOwner, because the entries hold raw
 * pointers to it.
 */
#include "engine/core/DelayedCallQueue.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void DelayedCallQueue::Schedule(Component& owner, std::string_view name, const MethodInfo* method, double dueTime,
                                double repeatSeconds) {
  heap_.push_back(Call{&owner, method, std::string(name), dueTime, repeatSeconds, nextSeq_++, false});
  std::push_heap(heap_.begin(), heap_.end(), Later);
}

void DelayedCallQueue::Cancel(const Component& owner, std::string_view name) {
  for (Call& call : heap_)
    if (call.owner == &owner && (name.empty() || call.name == name)) call.cancelled = true;
}

bool DelayedCallQueue::IsPending(const Component& owner, std::string_view name) const {
  return std::any_of(heap_.begin(), heap_.end(), [&](const Call& call) {
    return call.owner == &owner && !call.cancelled && (name.empty() || call.name == name);
  });
}

void DelayedCallQueue::DropOwner(const Component& owner) {
  auto removed = std::remove_if(heap_.begin(), heap_.end(), [&](const Call& c) { return c.owner == &owner; });
  if (removed == heap_.end()) return;
  heap_.erase(removed, heap_.end());
  // Removing entries from the middle breaks the heap order that push and pop rely on.
  std::make_heap(heap_.begin(), heap_.end(), Later);
}

int DelayedCallQueue::pendingCount() const {
  return static_cast<int>(std::count_if(heap_.begin(), heap_.end(), [](const Call& c) { return !c.cancelled; }));
}

void DelayedCallQueue::Drain(double now) {
  // Calls queued during this drain get this number or higher and are not fired by it, so a
  // zero-delay call that schedules itself again cannot keep the loop going.
  const std::uint64_t drainStart = nextSeq_;
  while (!heap_.empty() && heap_.front().due <= now && heap_.front().seq < drainStart) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    Call call = std::move(heap_.back());
    heap_.pop_back();
    if (call.cancelled) continue;
    Component& owner = *call.owner;
    const MethodInfo* method = call.method;
    if (!method)
      LogError(fmt::format("delayed call '{}' has no receiver on object '{}'", call.name, owner.gameObject().name()));
    else if (method->arg != ArgKind::None)
      LogError(fmt::format("delayed call '{}' on object '{}' needs an argument", call.name, owner.gameObject().name()));
    // The next due time builds on the last one, not on now: a call due at 5 that repeats every 2
    // and is drained at 5.1 is next due at 7.
    if (call.repeat > 0.0) {
      // Re-queue before firing so the call can cancel its own repetition; moving keeps a steady
      // repetition free of allocations.
      call.due += call.repeat;
      call.seq = nextSeq_++;
      heap_.push_back(std::move(call));
      std::push_heap(heap_.begin(), heap_.end(), Later);
    }
    if (method && method->arg == ArgKind::None) method->call(owner, MethodArg{});
  }
}

}  // namespace engine
