#pragma once
// The checks a serialized Detour tile must pass before Detour sees it. Detour trusts every
// index a tile holds; a tile read from disk may have been damaged or crafted, so each one is
// checked against the array it indexes: polygon vertices and neighbours, detail meshes and
// their triangles, bounding-volume nodes and escapes, off-mesh connections, and the header's
// counts against the data size. Floats that Detour converts or divides by must be finite.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// nullopt when `data` is a sound single tile at grid cell (0, 0, 0) of this Detour version, as
// the navigation mesh builder writes it; otherwise the first fault found, naming the part and
// its index ("polygon 12: vertex 3 is 900, the tile has 200 vertices"). Any alignment.
std::optional<std::string> FindNavMeshTileFault(std::span<const std::uint8_t> data);

}  // namespace engine
