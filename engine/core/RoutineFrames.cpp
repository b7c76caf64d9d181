#include "engine/core/RoutineFrames.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SF_ROUTINE_FRAME_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SF_ROUTINE_FRAME_POOL 0
#endif
#endif
#ifndef SF_ROUTINE_FRAME_POOL
#define SF_ROUTINE_FRAME_POOL 1
#endif

namespace engine {
namespace {

// Classes by powers of two from 64 bytes to 4 KiB: routines of different sizes share a class,
// so the frames left by earlier routines serve later ones.
constexpr std::size_t kSmallest = 64;
constexpr std::size_t kClasses = 7;  // 64, 128, ... 4096
constexpr int kMaxSpare = 256;
constexpr int kFirstSpare = 8;  // frames of each class made when a thread's pool is first used

// Spare frames of one size class, linked through their first bytes.
struct SpareList {
  void* head = nullptr;
  int count = 0;
};

// Trivially destructible on purpose: frames freed while statics are torn down still find it.
// Spare frames left when a thread ends are not given back (the pool is bounded).
struct Pool {
  std::array<SpareList, kClasses> classes{};
  bool stocked = false;
};

void Push(SpareList& list, void* frame) {
  *static_cast<void**>(frame) = list.head;
  list.head = frame;
  ++list.count;
}

std::size_t CapacityOf(std::size_t c) { return kSmallest << c; }

// The pool, stocked with a few frames of every class on first use, so that the first routines
// of a kind to run at a later moment (a screen's animations) find a frame waiting.
Pool& ThreadPool() {
  thread_local Pool pool;
  if (!pool.stocked) {
    pool.stocked = true;
    for (std::size_t c = 0; c < kClasses; ++c)
      for (int i = 0; i < kFirstSpare; ++i) Push(pool.classes[c], ::operator new(CapacityOf(c)));
  }
  return pool;
}

// Index of the size class holding `size`, or kClasses when it is too large for the pool.
std::size_t ClassOf(std::size_t size) {
  std::size_t c = 0;
  for (std::size_t capacity = kSmallest; capacity < size && c < kClasses; capacity *= 2) ++c;
  return c;
}

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!SF_ROUTINE_FRAME_POOL || c >= kClasses) return ::operator new(size);
  SpareList& list = ThreadPool().classes[c];
  if (list.head != nullptr) {
    void* frame = list.head;
    list.head = *static_cast<void**>(frame);
    --list.count;
    return frame;
  }
  return ::operator new(CapacityOf(c));
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
  if (frame == nullptr) return;
  const std::size_t c = ClassOf(size);
  if (!SF_ROUTINE_FRAME_POOL || c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  SpareList& list = ThreadPool().classes[c];
  if (list.count >= kMaxSpare) {
    ::operator delete(frame);
    return;
  }
  Push(list, frame);
}

}  // namespace engine
