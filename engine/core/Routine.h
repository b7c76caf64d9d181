#pragma once
// Routines: lazy C++20 coroutines that span frames.
//
//   Routine Blink(Light& light) {
//     for (;;) { light.on = !light.on; co_await WaitSeconds{0.5f}; }
//   }
//   StartRoutine(Blink(light));
//
// Creating a Routine evaluates its arguments and runs nothing. Component::StartRoutine runs
// its first step at once, up to its first wait; the routine then belongs to that component,
// wherever it was created, and dies with it. Deactivating the component's object stops it;
// disabling the component alone does not. Waits (co_await one of):
//   NextFrame{}            the routine pass of the next frame
//   WaitSeconds{s}         scaled game time: the first routine pass at least s seconds later and
//                          at least one frame later (frozen while the time scale is 0)
//   WaitUnscaledSeconds{s} the same on unscaled time
//   EndOfFrame{}           the end-of-frame pass of this frame (of the next frame when awaited
//                          inside an end-of-frame pass)
//   WaitUntil{predicate}   the first routine pass of a later frame in which predicate() is true
//   another Routine        starts it at once on the same component; resumes in the first routine
//                          pass after it has finished
//   AsyncOperation&        the first routine pass in which operation.done() is true
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/RoutineFrames.h"

namespace engine {

class RoutineScheduler;

enum class WaitKind { None, NextFrame, Seconds, UnscaledSeconds, EndOfFrame, Until, Child, Async };

// Something that completes later (a scene load, a service request). Polled once per frame.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool done() const = 0;
};

class Routine;

// Identifies a started routine; 0 is empty.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// What a suspended routine waits for; written by the awaitables, read by the scheduler.
struct WaitState {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
  bool (*predicate)(const void*) = nullptr;
  const void* predicateObject = nullptr;
  const AsyncOperation* operation = nullptr;
  std::coroutine_handle<> child;  // a lazy child routine to start (ownership moves to the scheduler)
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    // Frames are recycled (see RoutineFrames.h): starting routines in a steady frame allocates nothing.
    static void* operator new(std::size_t size) { return AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreeRoutineFrame(frame, size); }
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // The game code raises no exceptions; one escaping a routine is a broken invariant.
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  // Gives up ownership of the coroutine frame (to the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }

  // co_await on another routine: start it as a child and wait for it to finish.
  bool await_ready() const noexcept { return !handle_; }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> parent) noexcept {
    parent.promise().wait = WaitState{};
    parent.promise().wait.kind = WaitKind::Child;
    parent.promise().wait.child = Release();
  }
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
template <WaitKind Kind>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = WaitState{};
    h.promise().wait.kind = Kind;
  }
  void await_resume() const noexcept {}
};

template <WaitKind Kind>
struct TimedWait {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = WaitState{};
    h.promise().wait.kind = Kind;
    h.promise().wait.seconds = seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};
struct EndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};
struct WaitSeconds : detail::TimedWait<WaitKind::Seconds> {};
struct WaitUnscaledSeconds : detail::TimedWait<WaitKind::UnscaledSeconds> {};

// The predicate lives in the coroutine frame while the routine waits, so waiting allocates nothing.
template <typename Predicate>
struct WaitUntil {
  Predicate predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = WaitState{};
    h.promise().wait.kind = WaitKind::Until;
    h.promise().wait.predicate = [](const void* p) { return (*static_cast<const Predicate*>(p))(); };
    h.promise().wait.predicateObject = &predicate;
  }
  void await_resume() const noexcept {}
};
template <typename Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

// co_await operation: waits until operation.done().
struct WaitAsync {
  const AsyncOperation& operation;
  bool await_ready() const noexcept { return operation.done(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = WaitState{};
    h.promise().wait.kind = WaitKind::Async;
    h.promise().wait.operation = &operation;
  }
  void await_resume() const noexcept {}
};
inline WaitAsync operator co_await(const AsyncOperation& operation) { return WaitAsync{operation}; }

}  // namespace engine
