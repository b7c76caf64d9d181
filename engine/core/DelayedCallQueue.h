#pragma once
// Delayed and repeating calls by method name on scaled game time. Never synchronous: a call is
// fired by Drain, which the world runs once per frame after the routine pass; calls due together
// fire in due-time order, then scheduling order. Calls scheduled while draining fire at the
// earliest in the next drain. Calls survive deactivation and disabling of their component and
// are dropped when it is destroyed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
struct MethodInfo;

class DelayedCallQueue {
 public:
  DelayedCallQueue() { heap_.reserve(256); }

  // `method` may be null (no such method): the drain then logs one line when it comes due.
  void Schedule(Component& owner, std::string_view name, const MethodInfo* method, double dueTime,
                double repeatSeconds);
  // Cancels pending calls of `name` on `owner` (every name when empty).
  void Cancel(const Component& owner, std::string_view name);
  bool IsPending(const Component& owner, std::string_view name) const;
  // Forgets every call of a component that is being destroyed.
  void DropOwner(const Component& owner);
  // Fires every call due at `now` that was scheduled before this drain began.
  void Drain(double now);
  int pendingCount() const;

 private:
  struct Call {
    Component* owner;
    const MethodInfo* method;
    std::string name;
    double due;
    double repeat;  // 0 = once
    std::uint64_t seq;
    bool cancelled;
  };
  static bool Later(const Call& a, const Call& b) { return a.due > b.due || (a.due == b.due && a.seq > b.seq); }
  std::vector<Call> heap_;
  std::uint64_t nextSeq_ = 1;
};

}  // namespace engine
