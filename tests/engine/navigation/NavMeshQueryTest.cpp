/*
 * Asks paths, nearest points and mesh rays of a query on the shared arena mesh and compares the
 * answers with the arena's known layout. That layout has a wall along z = 0 with a gap, open floor
 * on both sides and a platform that cannot be reached. The fixture creates a new query for each
 * test, while the tests supply the corner buffers that paths are written into.
 */
#include "engine/navigation/NavMeshQuery.h"

#include "tests/engine/navigation/TestArena.h"

#include <gtest/gtest.h>

#include <array>

namespace engine {
namespace {

using testing::ArenaMesh;

// A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use query_ without
// checking it.
class NavMeshQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ArenaMesh());
    query_ = NavMeshQuery::Create(ArenaMesh());
    ASSERT_TRUE(query_);
  }
  std::optional<NavMeshQuery> query_;
};

TEST_F(NavMeshQueryTest, APathAcrossTheWallGoesThroughTheGap) {
  std::array<glm::vec3, 16> corners;
  const glm::vec3 start(-3.0f, 0.0f, -5.0f), end(-3.0f, 0.0f, 5.0f);
  PathResult path = query_->FindPath(start, end, corners);
  ASSERT_EQ(path.status, PathStatus::kComplete);
  EXPECT_FALSE(path.truncated);
  ASSERT_GE(path.cornerCount, 3) << "the straight line is blocked, so the path must turn";
  EXPECT_NEAR(corners[0].x, start.x, 1e-3f);
  EXPECT_NEAR(corners[0].z, start.z, 1e-3f);
  EXPECT_NEAR(corners[static_cast<std::size_t>(path.cornerCount - 1)].z, end.z, 1e-3f);
  int crossings = 0;
  for (int i = 1; i < path.cornerCount; ++i) {
    const glm::vec3& a = corners[static_cast<std::size_t>(i - 1)];
    const glm::vec3& b = corners[static_cast<std::size_t>(i)];
    EXPECT_FALSE(testing::CrossesWall(a, b)) << "segment " << i;
    // Counts a segment whose ends lie on different sides of z = 0, so a path that wandered back
    // through the gap would give 3 instead of 1.
    if ((a.z < 0.0f) != (b.z < 0.0f)) ++crossings;
  }
  EXPECT_EQ(crossings, 1);
}

TEST_F(NavMeshQueryTest, APathToTheUnreachablePlatformIsPartial) {
  std::array<glm::vec3, 16> corners;
  PathResult path = query_->FindPath({0.0f, 0.0f, -5.0f}, testing::kPlatformCentre, corners);
  ASSERT_EQ(path.status, PathStatus::kPartial);
  const glm::vec3& last = corners[static_cast<std::size_t>(path.cornerCount - 1)];
  EXPECT_LT(last.y, 0.5f) << "the path ends on the floor";
  // Height is left out of the distance, because the path ends on the floor while the platform is
  // above it.
  EXPECT_LT(glm::distance(glm::vec2(last.x, last.z), glm::vec2(-8.0f, -8.0f)), 3.0f) << "next to the platform";
}

TEST_F(NavMeshQueryTest, PathEndsOffTheMeshAreReported) {
  std::array<glm::vec3, 8> corners;
  const glm::vec3 onFloor(0.0f, 0.0f, -5.0f), farAway(100.0f, 0.0f, 100.0f);
  EXPECT_EQ(query_->FindPath(farAway, onFloor, corners).status, PathStatus::kStartOffMesh);
  EXPECT_EQ(query_->FindPath(onFloor, farAway, corners).status, PathStatus::kEndOffMesh);
}

TEST_F(NavMeshQueryTest, ASmallCornerBufferTruncatesWithoutOverrunning) {
  std::array<glm::vec3, 3> buffer;
  buffer[2] = glm::vec3(42.0f);
  // Lends only the first two of three slots; the third holds 42 and would reveal a write past the
  // span. The status describes the route, so it stays complete even when the corners do not all
  // fit.
  PathResult path = query_->FindPath({-3.0f, 0.0f, -5.0f}, {-3.0f, 0.0f, 5.0f}, std::span(buffer).first(2));
  EXPECT_EQ(path.status, PathStatus::kComplete);
  EXPECT_TRUE(path.truncated);
  EXPECT_EQ(path.cornerCount, 2);
  EXPECT_EQ(buffer[2], glm::vec3(42.0f));
  EXPECT_TRUE(query_->FindPath({-3.0f, 0.0f, -5.0f}, {-3.0f, 0.0f, 5.0f}, {}).truncated);
}

TEST_F(NavMeshQueryTest, NearestPointProjectsOntoTheMeshWithinTheSearchBox) {
  std::optional<glm::vec3> above = query_->NearestPoint({2.0f, 1.5f, -4.0f});
  ASSERT_TRUE(above);
  EXPECT_NEAR(above->x, 2.0f, 1e-3f);
  EXPECT_NEAR(above->z, -4.0f, 1e-3f);
  EXPECT_LT(above->y, 0.2f);
  EXPECT_FALSE(query_->NearestPoint({2.0f, 10.0f, -4.0f})) << "beyond the default box";
  // The box reaches 12 down from y = 10, to -2, and so includes the floor.
  EXPECT_TRUE(query_->NearestPoint({2.0f, 10.0f, -4.0f}, {1.0f, 12.0f, 1.0f}));
}

TEST_F(NavMeshQueryTest, AMeshRayIntoTheWallStopsAtItsClearance) {
  MeshRayResult ray = query_->Raycast({-3.0f, 0.0f, -5.0f}, {-3.0f, 0.0f, 5.0f});
  ASSERT_EQ(ray.status, RayStatus::kBlocked);
  const float clearance = testing::kWallHalfThickness + testing::ArenaSettings().agentRadius;
  // The ray stops where the walkable area ends, not at the wall's face. With a clearance of 0.7 it
  // would stop at z = -0.7 after travelling 4.3; the tolerance allows for edges that follow the
  // cell grid.
  EXPECT_NEAR(ray.position.z, -clearance, testing::ArenaSettings().cellSize * 1.5f);
  EXPECT_NEAR(ray.position.x, -3.0f, 1e-3f);
  EXPECT_NEAR(ray.distance, 5.0f - clearance, testing::ArenaSettings().cellSize * 1.5f);
  EXPECT_NEAR(ray.normal.z, -1.0f, 1e-3f) << "the normal faces back toward the start";
  EXPECT_LT(ray.position.y, 0.2f);
}

TEST_F(NavMeshQueryTest, AMeshRayAcrossOpenFloorIsClear) {
  MeshRayResult ray = query_->Raycast({-8.0f, 0.0f, 5.0f}, {8.0f, 0.0f, 5.0f});
  EXPECT_EQ(ray.status, RayStatus::kClear);
  EXPECT_NEAR(ray.distance, 16.0f, 1e-3f);
  // With nothing hit there is no surface to describe, so the normal stays zero.
  EXPECT_EQ(ray.normal, glm::vec3(0.0f));
  EXPECT_EQ(query_->Raycast({100.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}).status, RayStatus::kStartOffMesh);
}

}  // namespace
}  // namespace engine
