#pragma once
// What an input source wrote for one physics step, kept in an input recording so that a replay
// can write the same again instead of deciding anew (a bot's decisions are input the devices
// never see). Plain data: three values and up to 32 flags, whose meaning belongs to the source.
#include <array>
#include <cstdint>

namespace engine {

struct InputSample {
  std::array<float, 3> values{};
  std::uint32_t flags = 0;
  bool operator==(const InputSample&) const = default;
};

}  // namespace engine
