/*
 * Builds navigation meshes from small test geometry and checks both the meshes that come out and
 * the errors that take their place. The successful builds use a shared arena or a hand-made
 * square, and the arena mesh is then probed through a NavMeshQuery. The failing builds run as one
 * parameterised test, where a case alters a fresh arena or its settings and states the error it
 * expects. The last test feeds index lists straight into NavGeometry and builds nothing.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshQuery.h"
#include "tests/engine/navigation/TestArena.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace engine {
namespace {

using testing::ArenaSettings;
using testing::MakeArena;

TEST(NavMeshBuilder, TheArenaKeepsAgentRadiusClearOfTheWall) {
  NavMeshResult result = BuildNavMesh(MakeArena(), ArenaSettings());
  ASSERT_TRUE(result) << result.error.Describe();
  std::optional<NavMeshQuery> query = NavMeshQuery::Create(result.mesh);
  ASSERT_TRUE(query);

  // Both sides of the wall are walkable; the wall itself and a radius around it are not.
  for (float z : {-3.0f, 3.0f}) {
    // The second vector holds half extents, so this box reaches only 0.2 sideways and cannot pick
    // up floor from further away.
    std::optional<glm::vec3> floor = query->NearestPoint({-4.0f, 0.0f, z}, {0.2f, 0.5f, 0.2f});
    ASSERT_TRUE(floor) << z;
    EXPECT_NEAR(floor->y, 0.0f, ArenaSettings().cellHeight + 0.01f);
  }
  // The search starts inside the wall with a box meant to reach the floor beyond it. Either side
  // may be the nearer one, hence the absolute value below.
  std::optional<glm::vec3> nearWall = query->NearestPoint({-4.0f, 0.0f, 0.0f}, {2.0f, 3.0f, 2.0f});
  ASSERT_TRUE(nearWall);
  const float clearance = testing::kWallHalfThickness + ArenaSettings().agentRadius;
  // The walkable area is shrunk in whole cells, so a result one cell short of the exact clearance
  // is accepted.
  EXPECT_GE(std::abs(nearWall->z), clearance - ArenaSettings().cellSize);
  EXPECT_FALSE(query->NearestPoint({-4.0f, 2.0f, 0.0f}, {0.2f, 0.3f, 0.2f}))
      << "the wall top is too narrow to stand on";
}

TEST(NavMeshBuilder, TrianglesAreWalkableWhicheverWayTheyAreWound) {
  const glm::vec3 a(-5.0f, 0.0f, -5.0f), b(5.0f, 0.0f, -5.0f), c(5.0f, 0.0f, 5.0f), d(-5.0f, 0.0f, 5.0f);
  NavGeometry upward;
  upward.AddTriangle(a, d, c);
  upward.AddTriangle(a, c, b);
  NavGeometry downward;
  downward.AddTriangle(a, c, d);
  downward.AddTriangle(a, b, c);
  // Pins down which square faces up: d - a is (0, 0, 10) and c - a is (10, 0, 10), so the y of the
  // cross product is 10 * 10 = 100.
  ASSERT_GT(glm::cross(d - a, c - a).y, 0.0f);

  NavMeshResult up = BuildNavMesh(upward, ArenaSettings());
  NavMeshResult down = BuildNavMesh(downward, ArenaSettings());
  ASSERT_TRUE(up) << up.error.Describe();
  ASSERT_TRUE(down) << down.error.Describe();
  EXPECT_EQ(up.mesh->polygonCount(), down.mesh->polygonCount());
}

// One way to make a build fail. The field text must equal the error's field and also occur in its
// description.
struct BuildFailureCase {
  const char* name;
  std::function<void(NavGeometry&, NavMeshSettings&)> setUp;
  NavMeshErrorCode code;
  std::string field;
};

class NavMeshBuildFailure : public ::testing::TestWithParam<BuildFailureCase> {};

TEST_P(NavMeshBuildFailure, NamesTheReason) {
  NavGeometry geometry = MakeArena();
  NavMeshSettings settings = ArenaSettings();
  GetParam().setUp(geometry, settings);
  NavMeshResult result = BuildNavMesh(geometry, settings);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error.code, GetParam().code);
  EXPECT_EQ(result.error.field, GetParam().field);
  EXPECT_FALSE(result.error.reason.empty());
  EXPECT_NE(result.error.Describe().find(GetParam().field), std::string::npos);
}

glm::mat4 Translation(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), {x, y, z}); }

// The last argument turns the case names into test name suffixes, which gtest requires to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBuildFailure,
    ::testing::Values(BuildFailureCase{"NoTriangles", [](NavGeometry& g, NavMeshSettings&) { g.Clear(); },
                                       NavMeshErrorCode::kInvalidGeometry, "geometry"},
                      BuildFailureCase{"NonFiniteVertex",
                                       [](NavGeometry& g, NavMeshSettings&) {
                                         // The NaN is the first corner of a triangle added after
                                         // the arena. The expected "vertex 32" counts from zero,
                                         // so it relies on the arena having 32 vertices and shifts
                                         // if the arena changes.
                                         const float nan = std::numeric_limits<float>::quiet_NaN();
                                         g.AddTriangle({nan, 0, 0}, {1, 0, 0}, {0, 0, 1});
                                       },
                                       NavMeshErrorCode::kInvalidGeometry, "vertex 32"},
                      BuildFailureCase{"NegativeRadius", [](NavGeometry&, NavMeshSettings& s) { s.agentRadius = -1; },
                                       NavMeshErrorCode::kInvalidSettings, "agentRadius"},
                      BuildFailureCase{"ZeroHeight", [](NavGeometry&, NavMeshSettings& s) { s.agentHeight = 0; },
                                       NavMeshErrorCode::kInvalidSettings, "agentHeight"},
                      BuildFailureCase{"VerticalSlopeLimit", [](NavGeometry&, NavMeshSettings& s) { s.maxSlope = 90; },
                                       NavMeshErrorCode::kInvalidSettings, "maxSlope"},
                      BuildFailureCase{"ZeroCellSize", [](NavGeometry&, NavMeshSettings& s) { s.cellSize = 0; },
                                       NavMeshErrorCode::kInvalidSettings, "cellSize"},
                      BuildFailureCase{"NaNClimb",
                                       [](NavGeometry&, NavMeshSettings& s) {
                                         // NaN compares false with every number, so a plain "less
                                         // than zero" check would let it through.
                                         s.maxClimb = std::numeric_limits<float>::quiet_NaN();
                                       },
                                       NavMeshErrorCode::kInvalidSettings, "maxClimb"},
                      BuildFailureCase{"OnlyAWall",
                                       [](NavGeometry& g, NavMeshSettings&) {
                                         // The arena's floor has to go first, or it would still
                                         // offer a walkable surface.
                                         g.Clear();
                                         g.AddBox(Translation(0, 1, 0), {5.0f, 1.0f, 0.05f});
                                       },
                                       NavMeshErrorCode::kNoWalkableSurface, "geometry"},
                      BuildFailureCase{"FloorNarrowerThanTheAgent",
                                       [](NavGeometry& g, NavMeshSettings&) {
                                         // This geometry is well formed but leaves the agent no
                                         // room, which must be reported differently from invalid
                                         // input.
                                         g.Clear();
                                         g.AddBox(Translation(0, -0.1f, 0), {0.4f, 0.1f, 0.4f});
                                       },
                                       NavMeshErrorCode::kNoWalkableSurface, "geometry"},
                      BuildFailureCase{"FloorSteeperThanTheLimit",
                                       [](NavGeometry& g, NavMeshSettings& s) {
                                         g.Clear();
                                         // The two triangles form a ramp that climbs 10 units over
                                         // 10 units of z, which is 45 degrees and so above the
                                         // limit of 30 set below.
                                         g.AddTriangle({-5, 0, -5}, {-5, 10, 5}, {5, 10, 5});
                                         g.AddTriangle({-5, 0, -5}, {5, 10, 5}, {5, 0, -5});
                                         s.maxSlope = 30;
                                       },
                                       NavMeshErrorCode::kNoWalkableSurface, "geometry"},
                      BuildFailureCase{"TooManyCells",
                                       [](NavGeometry& g, NavMeshSettings&) {
                                         // Stretches the bounds to 1000 by 1000 units. The grid
                                         // covers the whole bounding rectangle, although the
                                         // triangle fills only half of it.
                                         g.AddTriangle({-500, 0, -500}, {500, 0, 500}, {500, 0, -500});
                                       },
                                       NavMeshErrorCode::kTooLarge, "geometry"}),
    [](const ::testing::TestParamInfo<BuildFailureCase>& p) { return p.param.name; });

TEST(NavGeometry, AMeshWithAnIndexOutOfRangeIsRefusedWhole) {
  NavGeometry geometry;
  const glm::vec3 vertices[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  // The first triangle is valid, while the second uses index 3 and the three vertices end at 2.
  // The zero counts below show that nothing of the valid triangle stays behind.
  const std::uint32_t bad[] = {0, 1, 2, 0, 2, 3};
  const std::uint32_t partial[] = {0, 1};
  EXPECT_FALSE(geometry.AddMesh(vertices, bad));
  EXPECT_FALSE(geometry.AddMesh(vertices, partial));
  EXPECT_EQ(geometry.triangleCount(), 0);
  EXPECT_EQ(geometry.vertexCount(), 0);

  const std::uint32_t good[] = {0, 1, 2};
  EXPECT_TRUE(geometry.AddMesh(vertices, good, Translation(0, 2, 0)));
  ASSERT_EQ(geometry.vertexCount(), 3);
  // Vertices are stored as a flat run of x, y, z floats, so element 1 is the first vertex's y: 0
  // raised by 2.
  EXPECT_FLOAT_EQ(geometry.vertices()[1], 2.0f) << "the transform moves the vertices";
}

}  // namespace
}  // namespace engine
