/*
 * Replaces the global new and delete with malloc and free wrappers and gives Bullet the same kind
 * of hook, so both feed one atomic tally. The tally grows while gActive, the number of live
 * counters, is above zero. All counters share it, and constructing one sets it back to zero.
 */
#include "AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int> gActive{0};
std::atomic<std::size_t> gCount{0};

void Note() {
  if (gActive.load(std::memory_order_relaxed) > 0) gCount.fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(std::size_t size) {
  Note();
  // malloc(0) may return null, which would read as out of memory, so a zero-size request asks for
  // one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* BulletAllocate(std::size_t size) {
  Note();
  return std::malloc(size);
}

// Bullet allocates through its own hook, not operator new; route it through the counter
// before any Bullet object exists.
const bool gBulletHooked = [] {
  btAlignedAllocSetCustom(BulletAllocate, std::free);
  return true;
}();

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace engine::test {

AllocationCounter::AllocationCounter() {
  (void)gBulletHooked;
  gCount.store(0);
  gActive.fetch_add(1);
}
AllocationCounter::~AllocationCounter() { gActive.fetch_sub(1); }
std::size_t AllocationCounter::Count() const { return gCount.load(); }

}  // namespace engine::test
