#pragma once
// Counts every allocation of the process through replaced global operator new (all forms), so
// benchmarks can state "a steady frame allocates nothing". Linked into every benchmark program.
namespace sfbench {

// Allocations made since the program started.
long long AllocationCount();
// Counts one allocation made by another allocator (for libraries with their own hooks).
void CountAllocation();

}  // namespace sfbench
