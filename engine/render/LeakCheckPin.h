#pragma once
// In AddressSanitizer builds only: keeps every shared library loaded so far (among them the GL
// driver a new context has just loaded) in memory until the process ends. A driver unloaded
// before the leak check at exit leaves its own allocations without a library name, so they could
// neither be told from ours nor be suppressed by library (tests/asan/lsan.supp). Does nothing in
// other builds. Main thread, at any time after the libraries of interest are loaded.
namespace engine {

void PinLoadedLibrariesForLeakCheck();

}  // namespace engine
