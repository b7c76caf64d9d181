#pragma once
// Completions of asynchronous service requests (sign-in, submissions, adverts, review), run on
// the main thread at one fixed point of the frame. A completion posted during frame N runs at
// the first Pump() of frame N+1 or later, never inside the call that posted it, wherever the
// frame calls Pump(). Completions run in posting order. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class CompletionQueue {
 public:
  // The current frame number; it must not decrease.
  using FrameClock = std::function<std::uint64_t()>;
  using Completion = std::function<void()>;

  explicit CompletionQueue(FrameClock clock);
  CompletionQueue(const CompletionQueue&) = delete;
  CompletionQueue& operator=(const CompletionQueue&) = delete;

  // Runs `completion` at a Pump() of a later frame. `owner` tags it for CancelOwner (may be
  // null: never cancelled).
  void Post(const void* owner, Completion completion);
  // Runs every completion posted in an earlier frame, in posting order. Completions posted
  // while it runs wait for a later frame; a nested call does nothing. Once per frame.
  void Pump();
  // Drops every pending completion of `owner`, also those of a Pump() in progress that have
  // not run yet. For an owner being destroyed.
  void CancelOwner(const void* owner);
  // Completions not yet run.
  std::size_t pending() const;

 private:
  struct Entry {
    const void* owner;
    std::uint64_t frame;  // frame in which it was posted
    Completion completion;
  };

  FrameClock clock_;
  std::vector<Entry> waiting_;
  std::vector<Entry> running_;  // the batch of the Pump() in progress
  std::size_t next_ = 0;        // next entry of running_ to run
  bool pumping_ = false;
};

}  // namespace engine
