// libFuzzer entry point of the content loader fuzzer.
#include <cstddef>
#include <cstdint>

#include "ContentFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::testing::FuzzContentLoader(data, size);
  return 0;
}
