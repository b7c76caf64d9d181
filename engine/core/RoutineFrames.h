#pragma once
// Storage for routine coroutine frames. Frames are recycled by size class (powers of two from
// 64 bytes to 4 KiB, at most 256 spare frames a class) instead of going back to the system, so
// starting routines allocates nothing once as many of a class as run at once have been made (a
// thread's pool starts with 8 frames of every class).
// Larger frames come from the system each time. One pool per thread (a frame freed on another
// thread joins that thread's pool); spare frames are kept until the program ends. Builds with the address sanitizer bypass the pool, so it keeps
// seeing every frame's use after it is freed.
#include <cstddef>

namespace engine {

// A frame of `size` bytes (> 0), aligned as operator new aligns.
void* AllocateRoutineFrame(std::size_t size);
// Gives back a frame made by AllocateRoutineFrame with the same `size`.
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine
