/*
 * Checks the vertex lists that the navigation debug view builds from a mesh and from a crowd's
 * planned paths. Both lists are flat: three vertices in a row make a triangle, two make a line, so
 * the tests check divisibility and then walk the lists in those strides. The view accumulates what
 * is added until it is cleared.
 */
#include "engine/navigation/NavDebugGeometry.h"

#include "engine/navigation/Crowd.h"
#include "tests/engine/navigation/TestArena.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Both bounds are widened by 0.01 so rounding on the mesh edge does not count as outside.
bool Inside(const glm::vec3& p, const glm::vec3& lo, const glm::vec3& hi) {
  const float slack = 0.01f;
  return p.x >= lo.x - slack && p.y >= lo.y - slack && p.z >= lo.z - slack && p.x <= hi.x + slack &&
         p.y <= hi.y + slack && p.z <= hi.z + slack;
}

TEST(NavDebugGeometry, TheMeshViewCoversTheWalkableSurfaceWithTrianglesAndEdges) {
  const NavMesh& mesh = *testing::ArenaMesh();
  NavDebugGeometry view;
  view.AddMesh(mesh);
  ASSERT_GT(view.triangles().size(), 0u);
  EXPECT_EQ(view.triangles().size() % 3, 0u);
  ASSERT_GT(view.lines().size(), 0u);
  EXPECT_EQ(view.lines().size() % 2, 0u);
  for (const NavDebugVertex& v : view.triangles()) {
    ASSERT_TRUE(Inside(v.position, mesh.boundsMin(), mesh.boundsMax()));
  }
  // The wall's strip (and its clearance) is not covered by any triangle centre.
  for (std::size_t i = 0; i < view.triangles().size(); i += 3) {
    // The centre is tested because a triangle's own corners may lie on the edge of the strip.
    const glm::vec3 centre =
        (view.triangles()[i].position + view.triangles()[i + 1].position + view.triangles()[i + 2].position) / 3.0f;
    if (centre.x < testing::kGapMinX - 0.5f) {
      EXPECT_GT(std::abs(centre.z), 0.3f);
    }
  }

  // If Clear kept the old lines, the second AddMesh would double this count.
  const std::size_t lines = view.lines().size();
  view.Clear();
  view.AddMesh(mesh);
  EXPECT_EQ(view.lines().size(), lines) << "clearing starts afresh";
}

TEST(NavDebugGeometry, AgentPathsRunFromEachWalkingAgentToItsDestination) {
  std::unique_ptr<Crowd> crowd = Crowd::Create(testing::ArenaMesh());
  std::unique_ptr<CrowdAgent> walker = crowd->AddAgent({-3.0f, 0.0f, -5.0f});
  std::unique_ptr<CrowdAgent> idle = crowd->AddAgent({-6.0f, 0.0f, -5.0f});
  walker->SetDestination({-3.0f, 0.0f, 5.0f});
  crowd->Update(1.0f / 60.0f);

  NavDebugGeometry view;
  view.AddAgentPaths(*crowd);
  ASSERT_GE(view.lines().size(), 4u) << "at least two segments around the wall";
  EXPECT_EQ(view.lines().size() % 2, 0u);
  EXPECT_LT(glm::distance(view.lines().front().position, walker->simulatedPosition()), 1e-3f);
  EXPECT_LT(glm::distance(view.lines().back().position, walker->destination()), 1e-3f);
  // This also shows that the idle agent adds nothing, since a segment of its own would break the
  // chain.
  for (std::size_t i = 2; i < view.lines().size(); i += 2) {
    EXPECT_EQ(view.lines()[i].position, view.lines()[i - 1].position) << "segments join up";
  }
}

}  // namespace
}  // namespace engine
