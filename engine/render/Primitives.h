#pragma once
// Flat-shaded low-poly primitive meshes, centred on the origin of their bounds, y up.
// Every face has its own vertices and face normal; one sub-mesh, one region (base colour).
// Sizes are world units and must be positive; segment counts are clamped to [3, 64].
#include "engine/render/MeshData.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string_view>

namespace engine {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, Wedge };

class Primitives {
 public:
  // Box of `size` (x width, y height, z depth).
  static MeshData Box(const glm::vec3& size);
  // Sphere of `radius` with `segments` around y and `rings` from pole to pole (>= 2).
  static MeshData Sphere(float radius, int segments = 12, int rings = 8);
  // Capsule along y: total `height` (caps included, at least 2 × radius), `capRings` per cap.
  static MeshData Capsule(float radius, float height, int segments = 12, int capRings = 3);
  // Cylinder along y with flat caps.
  static MeshData Cylinder(float radius, float height, int segments = 12);
  // Horizontal plane of `size` (x by z) facing +y, in `divisions` × `divisions` quads (>= 1).
  static MeshData Plane(const glm::vec2& size, int divisions = 1);
  // Ramp in the box of `size`: full height at the back (−z), sloping down to the front (+z).
  static MeshData Wedge(const glm::vec3& size);
  // The shape fitted to the box `size` (sphere and capsule diameters from x, plane uses x, z).
  static MeshData Fitted(MeshShape shape, const glm::vec3& size, int segments = 12);

  // "box", "sphere", "capsule", "cylinder", "plane", "wedge"; nullopt for anything else.
  static std::optional<MeshShape> ShapeFromName(std::string_view name);
};

}  // namespace engine
