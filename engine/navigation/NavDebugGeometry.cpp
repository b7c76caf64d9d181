/*
 * Turns a navigation mesh and the agents' current paths into flat line and triangle lists.
 * Detour's drawing code calls back into the collector: begin chooses the primitive, and each
 * vertex overload funnels into Add, which appends straight to the lists of the geometry object.
 * Path lines skip the collector and are appended directly. Both sources add to what is already
 * there, so a view that is refreshed calls Clear first.
 */
#include "engine/navigation/NavDebugGeometry.h"

#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavMesh.h"

#include <DebugDraw.h>
#include <DetourDebugDraw.h>

namespace engine {

// Receives Detour's debug drawing and sorts it into our line and triangle lists. Points are
// dropped; quads become two triangles.
class DebugCollector : public duDebugDraw {
 public:
  explicit DebugCollector(NavDebugGeometry& out) : out_(out) {}

  void depthMask(bool) override {}
  void texture(bool) override {}
  void begin(duDebugDrawPrimitives primitive, float) override {
    primitive_ = primitive;
    // Drops the corners of an unfinished quad, so they cannot leak into the next primitive.
    quadCount_ = 0;
  }
  void vertex(const float* pos, unsigned int colour) override { Add(pos[0], pos[1], pos[2], colour); }
  void vertex(const float x, const float y, const float z, unsigned int colour) override { Add(x, y, z, colour); }
  void vertex(const float* pos, unsigned int colour, const float*) override { Add(pos[0], pos[1], pos[2], colour); }
  void vertex(const float x, const float y, const float z, unsigned int colour, const float, const float) override {
    Add(x, y, z, colour);
  }
  void end() override {}

 private:
  void Add(float x, float y, float z, unsigned int colour) {
    const NavDebugVertex v{{x, y, z}, colour};
    switch (primitive_) {
      case DU_DRAW_LINES: out_.lines_.push_back(v); break;
      case DU_DRAW_TRIS: out_.triangles_.push_back(v); break;
      case DU_DRAW_QUADS:
        quad_[quadCount_++] = v;
        if (quadCount_ == 4) {
          // Splits the quad along its 0-2 diagonal: corners 0 1 2 3 become triangles 0 1 2 and 0 2
          // 3.
          out_.triangles_.insert(out_.triangles_.end(), {quad_[0], quad_[1], quad_[2], quad_[0], quad_[2], quad_[3]});
          quadCount_ = 0;
        }
        break;
      case DU_DRAW_POINTS: break;
    }
  }

  NavDebugGeometry& out_;
  // Vertices sent before the first begin are dropped, because points are.
  duDebugDrawPrimitives primitive_ = DU_DRAW_POINTS;
  NavDebugVertex quad_[4] = {};
  int quadCount_ = 0;
};

void NavDebugGeometry::AddMesh(const NavMesh& mesh) {
  DebugCollector collector(*this);
  duDebugDrawNavMesh(&collector, mesh.detour(), 0);
}

void NavDebugGeometry::AddAgentPaths(const Crowd& crowd) {
  // Sets the size PathCorners may fill, so at most 64 corners of a path are drawn; after the first
  // call this allocates nothing.
  corners_.resize(64);
  for (int slot = 0; slot < crowd.slotCount(); ++slot) {
    const CrowdAgent* agent = crowd.agentInSlot(slot);
    if (agent == nullptr || !agent->hasPath()) continue;
    const int count = agent->PathCorners(corners_);
    // Three corners give two segments, hence four vertices; a count of zero or one draws nothing.
    for (int i = 1; i < count; ++i) {
      lines_.push_back({corners_[static_cast<std::size_t>(i - 1)], kPathColour});
      lines_.push_back({corners_[static_cast<std::size_t>(i)], kPathColour});
    }
  }
}

void NavDebugGeometry::Clear() {
  lines_.clear();
  triangles_.clear();
}

}  // namespace engine
