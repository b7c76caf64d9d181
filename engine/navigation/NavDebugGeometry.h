#pragma once
// Line and triangle lists showing a navigation mesh and the paths of a crowd's agents, for a
// renderer to draw as they are (world coordinates, one colour per vertex). Filling them reuses
// the vectors' capacity, so refreshing a view every frame allocates nothing once it is warm.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Crowd;
class NavMesh;

struct NavDebugVertex {
  glm::vec3 position;
  std::uint32_t rgba;  // red in the low byte, alpha in the high byte
};

class NavDebugGeometry {
 public:
  static constexpr std::uint32_t kPathColour = 0xff40c0ffu;  // orange

  // Appends the mesh: its polygons as triangles (detail surface) and polygon and boundary edges
  // as lines, as Detour's debug drawing produces them.
  void AddMesh(const NavMesh& mesh);
  // Appends, for every agent with a path, lines from its simulated position through the path
  // corners to the path end.
  void AddAgentPaths(const Crowd& crowd);
  void Clear();

  // Pairs of vertices, one segment each.
  const std::vector<NavDebugVertex>& lines() const { return lines_; }
  // Triples of vertices, one triangle each.
  const std::vector<NavDebugVertex>& triangles() const { return triangles_; }

 private:
  friend class DebugCollector;
  std::vector<NavDebugVertex> lines_;
  std::vector<NavDebugVertex> triangles_;
  std::vector<glm::vec3> corners_;  // path scratch
};

}  // namespace engine
