#pragma once
// Runs started routines: resumes each when its wait is satisfied, at the two points of the
// frame that own routines (the routine pass after frame updates, and the end-of-frame pass).
// Owned by the World; routines are keyed to their owning component.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Takes the routine and runs its first step now. Returns its handle (empty if invalid).
  RoutineHandle Start(Component& owner, Routine routine);
  // Marks a routine stopped; a running one finishes its current step first.
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  int runningCount() const;

  // The routine pass: next-frame, seconds, condition, child and async waits.
  void RunFramePass();
  // The end-of-frame pass: end-of-frame waits.
  void RunEndOfFramePass();

 private:
  struct Entry {
    std::uint64_t id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    std::int64_t frameAwaited = 0;     // frame in which the current wait began
    std::uint64_t endPassAwaited = 0;  // end-of-frame passes begun when the wait began
    double resumeAt = 0.0;             // for timed waits, on the wait's clock
    std::uint64_t childId = 0;         // for child waits
    bool running = false;
    bool stopped = false;
    bool finished = false;
  };

  void Step(std::size_t index);
  void AfterStep(std::size_t index);
  bool Ready(const Entry& entry) const;
  std::size_t IndexOf(std::uint64_t id) const;
  void Sweep();
  // Adds a block of entries to spare_.
  void Grow();

  static constexpr std::size_t kBlockEntries = 64;

  const Time& time_;
  std::vector<std::unique_ptr<Entry[]>> blocks_;  // storage of every entry, kBlockEntries each
  std::vector<Entry*> entries_;                   // started, in start order
  std::vector<Entry*> spare_;                     // unused entries of the blocks
  std::uint64_t nextId_ = 1;
  std::uint64_t endPasses_ = 0;
  int passDepth_ = 0;
};

}  // namespace engine
