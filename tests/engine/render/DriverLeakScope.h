#pragma once
// Mesa's software GL keeps allocations past context teardown and unloads the code that made
// them, so leak checks cannot tell them apart by module. Tests that hold a GL context skip leak
// checking while it lives; every behaviour they cover without GL is leak-checked elsewhere.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::test {

struct DriverLeakScope {
#if defined(__SANITIZE_ADDRESS__)
  DriverLeakScope() { __lsan_disable(); }
  ~DriverLeakScope() { __lsan_enable(); }
#else
  DriverLeakScope() {}
  ~DriverLeakScope() {}
#endif
  DriverLeakScope(const DriverLeakScope&) = delete;
  DriverLeakScope& operator=(const DriverLeakScope&) = delete;
};

}  // namespace engine::test
