#pragma once
// Counts heap allocations (global operator new and Bullet's allocator) while an instance
// lives, to check that steady work allocates nothing.
#include <cstddef>

namespace engine::test {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  std::size_t Count() const;
};

}  // namespace engine::test
