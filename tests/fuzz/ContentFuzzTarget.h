#pragma once
// One fuzz input for the scene and template loader. The input is split at its first NUL byte:
// the part before is scenes/Fuzz.json, the part after (if any) templates/Fuzz.json, next to a
// fixed small content folder (layers, build list, an enemy template, a stats asset). Both are
// loaded, validated, and, when they load, let into a world that runs a frame and spawns the
// template. Any crash, sanitizer report or broken invariant is a bug.
#include <cstddef>
#include <cstdint>

namespace engine::testing {

void FuzzContentLoader(const std::uint8_t* data, std::size_t size);

}  // namespace engine::testing
