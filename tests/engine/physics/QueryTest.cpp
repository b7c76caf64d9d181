/*
 * Checks the physics world's queries directly, through collider ids and descriptions, without game
 * objects. The fixture lays out one fixed scene, and tables of cases run rays, sweeps and overlaps
 * through it, comparing names, order and distances with values that follow from that layout.
 * Further tests cover ties, short buffers, moved or destroyed colliders, refused input, the hook
 * that runs before queries, and memory use. Many expectations depend on the positions and on the
 * creation order in SetUp, so a change there affects most of the tables.
 */
#include "AllocationCounter.h"
#include "TestWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/TriangleMesh.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::kAll;
using test::NameOf;

constexpr float kInf = std::numeric_limits<float>::infinity();
// Slack for computed distances and points. Values a query should set outright, such as distance 0
// for a start overlap, are compared exactly instead.
constexpr float kTolerance = 2e-3f;
// A mask has one bit per layer, so layer 8 is selected by bit 8, and a mask without kLayer0 skips
// every collider on layer 0.
constexpr std::uint32_t kLayer0 = 1u << 0;
constexpr std::uint32_t kLayer8 = 1u << 8;

// Along +x from the origin: "wall" (face at 4.5), the trigger sphere "trigger" (6.5), "far" on
// layer 8 (9.5) and "mesh", two quads facing -x at 15 and 16. Elsewhere: "norays" on the
// ignore-raycast layer 4.5 along -x and the capsule collider "pillar" 4.5 along +z.
class QueryWorld : public ::testing::Test {
 protected:
  // The scene is built here and not in a constructor because ASSERT_TRUE returns from the function
  // on failure, which a constructor does not allow. Creation order is part of the layout: wall,
  // far, trigger, mesh, since overlap results are listed in that order and not by distance.
  void SetUp() override {
    SetConsoleLogging(false);
    wall = test::Make(world, test::BoxDesc("wall", {5, 0, 0}, {1, 4, 4}));
    far = test::Make(world, test::BoxDesc("far", {10, 0, 0}, {1, 4, 4}, 8));
    trigger = test::Trigger(world, test::SphereDesc("trigger", {7, 0, 0}, 0.5f));

    // Four corners for each quad, at x 15 and x 16. The winding decides the front: for triangle 0,
    // 1, 2 the edges (0, 0, 4) and (0, 4, 0) have the cross product (-16, 0, 0), so it faces -x.
    // Reordering the indices would turn the quads around and break the front and behind cases.
    const std::vector<glm::vec3> vertices{{15, -2, -2}, {15, -2, 2}, {15, 2, -2}, {15, 2, 2},
                                          {16, -2, -2}, {16, -2, 2}, {16, 2, -2}, {16, 2, 2}};
    const std::vector<std::uint32_t> indices{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5};
    auto built = TriangleMesh::Build(vertices, indices);
    ASSERT_TRUE(built.mesh) << built.error;
    ColliderDesc meshDesc;
    meshDesc.shape.kind = ShapeKind::Mesh;
    meshDesc.shape.mesh = built.mesh;
    // The user pointer carries the label that NameOf gives back. The cast only drops const so that
    // the literal fits the field.
    meshDesc.user = const_cast<char*>("mesh");
    mesh = test::Make(world, meshDesc);

    test::Make(world, test::BoxDesc("norays", {-5, 0, 0}, {1, 1, 1}, LayerTable::kDefaultIgnoreRaycastLayer));
    // The box description supplies label and position; the shape fields are then replaced to make
    // a capsule. Radius 0.5 around z 5 puts its near side at 4.5.
    ColliderDesc pillar = test::BoxDesc("pillar", {0, 0, 5}, {1, 1, 1});
    pillar.shape.kind = ShapeKind::Capsule;
    pillar.shape.radius = 0.5f;
    pillar.shape.height = 2.0f;
    test::Make(world, pillar);
  }
  // Console logging is a global switch, so it is restored here for the tests that run afterwards.
  void TearDown() override { SetConsoleLogging(true); }

  // Keeps the order of the hits, so comparing the result checks which colliders were found and how
  // they were sorted at once.
  std::vector<std::string> Names(std::span<const PhysicsHit> hits) const {
    std::vector<std::string> names;
    for (const PhysicsHit& hit : hits) names.push_back(NameOf(world, hit.collider));
    return names;
  }

  PhysicsWorld world;
  ColliderId wall, far, trigger, mesh;
};

struct RayCase {
  const char* behaviour;
  glm::vec3 origin;
  glm::vec3 direction;
  float maxDistance;
  std::uint32_t mask;
  const char* expected;  // nullptr: no hit
  float distance;
};

TEST_F(QueryWorld, RaycastCases) {
  const std::uint32_t seeable = world.Layers().AllButIgnoreRaycast();
  // Distances are measured from the ray's origin. From x 5, inside the wall, the trigger's surface
  // at 7 - 0.5 = 6.5 is 1.5 away. From x 20 going back, both quads are passed from behind and
  // "far" is masked out, so the trigger's other side at 7.5 is hit after 12.5. From x -100, "far"
  // at 9.5 is 109.5 away.
  const RayCase cases[] = {
      {"the nearest collider is reported", {0, 0, 0}, {1, 0, 0}, kInf, kAll, "wall", 4.5f},
      {"a direction need not be unit length", {0, 0, 0}, {3, 0, 0}, kInf, kAll, "wall", 4.5f},
      {"layers outside the mask are skipped", {0, 0, 0}, {1, 0, 0}, kInf, kAll & ~kLayer0, "far", 9.5f},
      {"nothing beyond the maximum distance", {0, 0, 0}, {1, 0, 0}, 4.0f, kAll, nullptr, 0},
      {"a ray starting inside a collider does not report it", {5, 0, 0}, {1, 0, 0}, kInf, kAll, "trigger", 1.5f},
      {"a ray starting on a collider's face going in does not report it",
       {4.5f, 0, 0},
       {1, 0, 0},
       kInf,
       kAll,
       "trigger",
       2.0f},
      {"triggers are hit", {6, 0, 0}, {1, 0, 0}, kInf, kAll, "trigger", 0.5f},
      {"a mesh is hit on its front", {12, 0, 0}, {1, 0, 0}, kInf, kLayer0, "mesh", 3.0f},
      {"a mesh is not hit from behind", {20, 0, 0}, {-1, 0, 0}, kInf, kLayer0, "trigger", 12.5f},
      {"the ignore-raycast layer is hit only when masked in", {0, 0, 0}, {-1, 0, 0}, kInf, kAll, "norays", 4.5f},
      {"masks without the ignore-raycast layer skip it", {0, 0, 0}, {-1, 0, 0}, kInf, seeable, nullptr, 0},
      {"capsules are hit on their side", {0, 0, 0}, {0, 0, 1}, kInf, kAll, "pillar", 4.5f},
      {"a ray starting inside a capsule does not report it", {0, 0.5f, 5}, {0, 0, 1}, kInf, kAll, nullptr, 0},
      {"an unlimited ray reaches far colliders", {-100, 0, 0}, {1, 0, 0}, kInf, kLayer8, "far", 109.5f},
      {"a ray starting outside the world and pointing away finds nothing",
       {0, 50, 0},
       {0, 1, 0},
       kInf,
       kAll,
       nullptr,
       0},
  };
  for (const RayCase& c : cases) {
    // Adds the case's description to a failure message, which would otherwise show only the shared
    // line in the loop.
    SCOPED_TRACE(c.behaviour);
    const std::optional<PhysicsHit> hit = world.Raycast(c.origin, c.direction, c.maxDistance, c.mask);
    if (c.expected == nullptr) {
      EXPECT_FALSE(hit.has_value()) << "hit " << (hit ? NameOf(world, hit->collider) : "");
      continue;
    }
    // Stops the whole test on a miss, because the lines below read the hit.
    ASSERT_TRUE(hit.has_value());
    EXPECT_STREQ(NameOf(world, hit->collider), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, kTolerance);
    // The direction may have any length, but distance is in world units, so the expected point is
    // found with the normalised direction: (3, 0, 0) still gives 4.5 and not 1.5.
    const glm::vec3 unit = glm::normalize(c.direction);
    EXPECT_NEAR(glm::distance(hit->point, c.origin + unit * c.distance), 0.0f, kTolerance);
    // A dot product of 1 means the normal points straight back along the ray. A new case that
    // strikes a surface at an angle would fail here although its hit is correct.
    EXPECT_NEAR(glm::dot(hit->normal, -unit), 1.0f, 1e-3f) << "these cases all hit face-on";
    EXPECT_EQ(hit->user, world.User(hit->collider));
  }
}

TEST_F(QueryWorld, LineTestFindsTheFirstHitOnTheSegmentOnly) {
  const auto hit = world.LineTest({0, 0, 0}, {10, 0, 0}, kAll);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, wall);
  EXPECT_NEAR(hit->distance, 4.5f, kTolerance);
  // The segment ends 0.1 short of the wall's face at 4.5, so its end point has to limit the
  // search.
  EXPECT_FALSE(world.LineTest({0, 0, 0}, {4.4f, 0, 0}, kAll).has_value());
  EXPECT_FALSE(world.LineTest({1, 0, 0}, {1, 0, 0}, kAll).has_value()) << "a point segment hits nothing";
  const auto fromInside = world.LineTest({5, 0, 0}, {20, 0, 0}, kAll);
  ASSERT_TRUE(fromInside.has_value());
  EXPECT_EQ(fromInside->collider, trigger) << "the collider around the start is not reported";
}

struct MultiCase {
  const char* behaviour;
  glm::vec3 origin;
  glm::vec3 direction;
  float radius;  // 0: a ray
  float maxDistance;
  std::uint32_t mask;
  // The expected names, nearest first, with the matching distances at the same index in the next
  // field. Both lists must have the same length.
  std::vector<std::string> expected;
  std::vector<float> distances;
};

TEST_F(QueryWorld, AllHitsCases) {
  // A sweep distance is how far the sphere's centre travels before touching. With radius 0.5 the
  // wall is met at 4.5 - 0.5 = 4 and the trigger at 7 - 0.5 - 0.5 = 6. Starting at 15.3, the quad
  // at 15 is overlapped only from behind, so the next front counts: 16 - 0.5 - 15.3 = 0.2. In the
  // last case the limit of 13 leaves out the wall, which would be met at 14.
  const MultiCase cases[] = {
      {"a ray reports every collider once, nearest first",
       {0, 0, 0},
       {1, 0, 0},
       0,
       kInf,
       kAll,
       {"wall", "trigger", "far", "mesh"},
       {4.5f, 6.5f, 9.5f, 15.0f}},
      {"a ray skips the collider it starts in",
       {5, 0, 0},
       {1, 0, 0},
       0,
       kInf,
       kAll,
       {"trigger", "far", "mesh"},
       {1.5f, 4.5f, 10.0f}},
      {"a ray honours the mask", {0, 0, 0}, {1, 0, 0}, 0, kInf, kLayer8, {"far"}, {9.5f}},
      {"a ray honours the distance", {0, 0, 0}, {1, 0, 0}, 0, 7.0f, kAll, {"wall", "trigger"}, {4.5f, 6.5f}},
      {"a sweep stops its sphere at each surface",
       {0, 0, 0},
       {1, 0, 0},
       0.5f,
       kInf,
       kAll,
       {"wall", "trigger", "far", "mesh"},
       {4.0f, 6.0f, 9.0f, 14.5f}},
      {"a sweep reports start overlaps at distance 0",
       {4.2f, 0, 0},
       {1, 0, 0},
       0.5f,
       2.0f,
       kAll,
       {"wall", "trigger"},
       {0.0f, 1.8f}},
      {"a sweep skips the collider its origin is inside", {5, 0, 0}, {1, 0, 0}, 0.5f, 3.0f, kAll, {"trigger"}, {1.0f}},
      {"a zero-length sweep reports only the start overlaps",
       {4.2f, 0, 0},
       {1, 0, 0},
       0.5f,
       0.0f,
       kAll,
       {"wall"},
       {0.0f}},
      {"a sweep overlapping a mesh's front at the start reports it once at 0",
       {14.7f, 0, 0},
       {1, 0, 0},
       0.5f,
       kInf,
       kLayer0,
       {"mesh"},
       {0.0f}},
      {"a sweep overlapping a mesh only from behind hits its next front face",
       {15.3f, 0, 0},
       {1, 0, 0},
       0.5f,
       kInf,
       kLayer0,
       {"mesh"},
       {0.2f}},
      {"a sweep never hits a mesh from behind", {20, 0, 0}, {-1, 0, 0}, 0.5f, 13.0f, kLayer0, {"trigger"}, {12.0f}},
  };
  // Shared by all cases and larger than the four colliders a case can find, so no result should be
  // cut short.
  std::array<PhysicsHit, 8> buffer;
  for (const MultiCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    const QueryCount count = c.radius > 0
                                 ? world.SweepSphereAll(c.origin, c.radius, c.direction, c.maxDistance, c.mask, buffer)
                                 : world.RaycastAll(c.origin, c.direction, c.maxDistance, c.mask, buffer);
    // Only the written part is viewed; the slots after it may still hold hits from an earlier
    // case.
    const std::span<const PhysicsHit> hits(buffer.data(), count.written);
    EXPECT_FALSE(count.Truncated());
    // Must stop on a mismatch, because the next line uses each hit's index to read the expected
    // distances.
    ASSERT_EQ(Names(hits), c.expected);
    for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i].distance, c.distances[i], kTolerance) << i;
  }
}

TEST_F(QueryWorld, ASweepStartOverlapHasTheOriginAsPointAndFacesTheSweep) {
  std::array<PhysicsHit, 4> hits;
  // At x 4.2 the sphere reaches 4.7, past the wall's face at 4.5, so it already overlaps before
  // moving.
  const QueryCount count = world.SweepSphereAll({4.2f, 0, 0}, 0.5f, {0, 0, 1}, 1.0f, kAll, hits);
  ASSERT_EQ(count.written, 1u);
  EXPECT_EQ(hits[0].collider, wall);
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, glm::vec3(4.2f, 0, 0));
  // The wall's surface faces -x, yet the normal is the reverse of the sweep direction +z. Callers
  // therefore cannot take the normal of a hit at distance 0 as that of the surface.
  EXPECT_EQ(hits[0].normal, glm::vec3(0, 0, -1));
}

TEST_F(QueryWorld, ASweepHitGivesTheContactPointAndSurfaceNormal) {
  std::array<PhysicsHit, 4> hits;
  // The centre travels as far as x 5 and the sphere to 5.5, which is short of the trigger at 6.5,
  // so the wall is the one hit. The contact lies on its face at x 4.5, at the sphere's own height
  // of 1.
  const QueryCount count = world.SweepSphereAll({0, 1, 0}, 0.5f, {1, 0, 0}, 5.0f, kAll, hits);
  ASSERT_EQ(count.written, 1u);
  EXPECT_NEAR(hits[0].point.x, 4.5f, kTolerance);
  EXPECT_NEAR(hits[0].point.y, 1.0f, kTolerance);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
}

TEST_F(QueryWorld, TiesAreOrderedByCreationNotBySlot) {
  // "spare" frees a slot below "first", so "second" gets the lower slot but is newer.
  const ColliderId spare = test::Make(world, test::BoxDesc("spare", {0, 0, 40}, {1, 1, 1}));
  const ColliderId first = test::Make(world, test::BoxDesc("first", {0, 0, -10}, {1, 1, 1}));
  world.Destroy(spare);
  const ColliderId second = test::Make(world, test::BoxDesc("second", {0, 0, -10}, {1, 1, 1}));
  // Guards the setup: if the freed slot were not reused, sorting by slot and sorting by age would
  // agree and the checks below would prove nothing.
  ASSERT_LT(second.slot, first.slot);

  std::array<PhysicsHit, 4> hits;
  // Both boxes occupy the same place, so the distances are equal, 9.5 for the ray and 9.25 for the
  // sweep, and creation order alone decides.
  const QueryCount rays = world.RaycastAll({0, 0, 0}, {0, 0, -1}, kInf, kAll, hits);
  EXPECT_EQ(Names({hits.data(), rays.written}), (std::vector<std::string>{"first", "second"}));
  const QueryCount sweeps = world.SweepSphereAll({0, 0, 0}, 0.25f, {0, 0, -1}, kInf, kAll, hits);
  EXPECT_EQ(Names({hits.data(), sweeps.written}), (std::vector<std::string>{"first", "second"}));
  const auto nearest = world.Raycast({0, 0, 0}, {0, 0, -1}, kInf, kAll);
  ASSERT_TRUE(nearest.has_value());
  EXPECT_EQ(nearest->collider, first);
}

TEST_F(QueryWorld, AShortBufferKeepsTheNearestAndReportsTheTotal) {
  std::array<PhysicsHit, 2> hits;
  // The ray crosses four colliders but has room for two. The nearest two must be kept whatever
  // order the search meets them in, while found still counts all four.
  const QueryCount count = world.RaycastAll({0, 0, 0}, {1, 0, 0}, kInf, kAll, hits);
  EXPECT_EQ(count.written, 2u);
  EXPECT_EQ(count.found, 4u);
  EXPECT_TRUE(count.Truncated());
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"wall", "trigger"}));
}

struct OverlapCase {
  const char* behaviour;
  glm::vec3 center;
  float radius;
  std::uint32_t mask;
  std::vector<std::string> expected;
};

TEST_F(QueryWorld, OverlapSphereCases) {
  // A sphere at x 7 with radius 3 reaches from 4 to 10, touching the wall, "far" and the trigger.
  // The trigger is nearest but comes last, as it was created last. At 15.5 the quads are 0.5 away
  // on either side: radius 0.2 touches neither, and radius 0.6 touches both but names the mesh
  // once.
  const OverlapCase cases[] = {
      {"a sphere inside a box overlaps it", {5, 0, 0}, 0.1f, kAll, {"wall"}},
      {"results come in creation order, triggers included", {7, 0, 0}, 3.0f, kAll, {"wall", "far", "trigger"}},
      {"the mask filters", {7, 0, 0}, 3.0f, kLayer8, {"far"}},
      {"a sphere between two mesh quads touches neither", {15.5f, 0, 0}, 0.2f, kAll, {}},
      {"a sphere reaching a mesh quad overlaps the mesh", {15.5f, 0, 0}, 0.6f, kAll, {"mesh"}},
      {"empty space overlaps nothing", {30, 0, 0}, 1.0f, kAll, {}},
  };
  std::array<ColliderId, 8> found;
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    const QueryCount count = world.OverlapSphere(c.center, c.radius, c.mask, found);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count.written; ++i) names.push_back(NameOf(world, found[i]));
    EXPECT_EQ(names, c.expected);
  }
}

TEST_F(QueryWorld, QueriesSeeMovedScaledAndDisabledColliders) {
  // Casts anew on every call, so each expectation sees the state left by the lines before it. A
  // miss gives an empty name and distance 0.
  auto nearest = [&] {
    const auto hit = world.Raycast({0, 0, 0}, {1, 0, 0}, kInf, kAll);
    return hit ? std::pair(std::string(NameOf(world, hit->collider)), hit->distance) : std::pair(std::string(), 0.0f);
  };
  world.SetPose(wall, PhysicsPose{{3, 0, 0}});
  EXPECT_EQ(nearest().first, "wall");
  EXPECT_NEAR(nearest().second, 2.5f, kTolerance) << "moved";

  // SetPose replaces position, rotation and scale together, so the position is repeated to keep
  // it. The near face moves to 3 - 1.5 = 1.5.
  world.SetPose(wall, PhysicsPose{{3, 0, 0}, glm::identity<glm::quat>(), {3, 1, 1}});
  EXPECT_NEAR(nearest().second, 1.5f, kTolerance) << "scaled: 3 units thick";

  // Scale applies along the box's own axes before the turn. Its z size of 4 is unscaled and now
  // lies along x, so the face is at 3 - 2 = 1.
  world.SetPose(wall, PhysicsPose{{3, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), {3, 1, 1}});
  EXPECT_NEAR(nearest().second, 1.0f, kTolerance) << "turned: its 4-unit depth now lies along x";

  world.SetEnabled(wall, false);
  EXPECT_EQ(nearest().first, "trigger") << "disabled";
  world.SetEnabled(wall, true);
  EXPECT_EQ(nearest().first, "wall") << "enabled again";

  world.Destroy(wall);
  EXPECT_FALSE(world.Exists(wall));
  EXPECT_EQ(nearest().first, "trigger") << "destroyed";
}

TEST_F(QueryWorld, TheSyncHookRunsBeforeEveryQuery) {
  int runs = 0;
  // The hook captures a local counter by reference, so no query may run once this test body has
  // ended. It moves the wall itself, showing that changes made inside the hook count for the query
  // that triggered it.
  world.SetSyncHook([&] {
    ++runs;
    world.SetPose(wall, PhysicsPose{{2, 0, 0}});
  });
  const auto hit = world.Raycast({0, 0, 0}, {1, 0, 0}, kInf, kAll);
  ASSERT_TRUE(hit.has_value());
  // The hook put the wall at x 2, so the ray meets it at 1.5; the old place would give 4.5.
  EXPECT_NEAR(hit->distance, 1.5f, kTolerance);
  std::array<PhysicsHit, 4> hits;
  std::array<ColliderId, 4> ids;
  world.RaycastAll({0, 0, 0}, {1, 0, 0}, kInf, kAll, hits);
  world.SweepSphereAll({0, 0, 0}, 0.1f, {1, 0, 0}, kInf, kAll, hits);
  world.OverlapSphere({0, 0, 0}, 1.0f, kAll, ids);
  world.LineTest({0, 0, 0}, {1, 0, 0}, kAll);
  world.Step(test::kStep);
  // One run for each of the five kinds of query and one for the step, so the step must not call
  // the hook a second time.
  EXPECT_EQ(runs, 6);
}

TEST_F(QueryWorld, BadArgumentsAndStaleHandlesLogAndFindNothing) {
  LogCapture log;
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, kInf, kAll).has_value());
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, -1.0f, kAll).has_value());
  std::array<PhysicsHit, 2> hits;
  EXPECT_EQ(world.SweepSphereAll({0, 0, 0}, 0.0f, {1, 0, 0}, kInf, kAll, hits).found, 0u);
  // One message each for the zero direction, the negative distance and the zero radius. An
  // unlimited distance is valid, so kInf adds none.
  EXPECT_EQ(log.Count("error: physics: "), 3);

  const ColliderId gone = test::Make(world, test::BoxDesc("gone", {0, 9, 0}, {1, 1, 1}));
  world.Destroy(gone);
  world.Destroy(gone);  // a second destroy is harmless and silent
  EXPECT_FALSE(world.Pose(gone).has_value());
  world.SetPose(gone, PhysicsPose{});
  // Pose and SetPose on the destroyed collider log one message each; the repeated Destroy adds
  // none, so it may be called without checking Exists first.
  EXPECT_EQ(log.Count("the collider handle is empty or destroyed"), 2);
}

TEST_F(QueryWorld, BadDescriptionsAreRefusedWithAReason) {
  LogCapture log;
  // Layer 32 is the first value past the end, as a 32-bit mask has bits 0 to 31.
  ColliderDesc badLayer = test::BoxDesc("bad", {0, 0, 0}, {1, 1, 1}, 32);
  EXPECT_FALSE(world.CreateCollider(badLayer).has_value());
  EXPECT_TRUE(log.Contains("layer 32 is outside 0-31"));
  // One zero extent is enough for refusal, even though the other two are positive.
  EXPECT_FALSE(world.CreateCollider(test::BoxDesc("flat", {0, 0, 0}, {1, 0, 1})).has_value());
  EXPECT_TRUE(log.Contains("box size must be positive"));
  ColliderDesc meshBody;
  meshBody.shape.kind = ShapeKind::Mesh;
  EXPECT_FALSE(world.CreateCollider(meshBody).has_value());
  EXPECT_TRUE(log.Contains("mesh collider has no mesh"));
  // There is a single vertex, so index 1 points past the end of the list. Build reports this
  // through an empty mesh pointer, which callers must check.
  EXPECT_FALSE(TriangleMesh::Build(std::vector<glm::vec3>{{0, 0, 0}}, std::vector<std::uint32_t>{0, 0, 1}).mesh);
}

TEST_F(QueryWorld, SteadyQueriesAllocateNothing) {
  std::array<PhysicsHit, 8> hits;
  std::array<ColliderId, 8> ids;
  // The mix includes sweeps that begin overlapping a box and a mesh as well as a segment that
  // starts inside a collider, so those special paths are held to the same rule as plain rays.
  auto runAll = [&] {
    world.Raycast({0, 0, 0}, {1, 0, 0}, kInf, kAll);
    world.RaycastAll({0, 0, 0}, {1, 0, 0}, kInf, kAll, hits);
    world.SweepSphereAll({4.2f, 0, 0}, 0.5f, {1, 0, 0}, kInf, kAll, hits);
    world.SweepSphereAll({14.7f, 0, 0}, 0.5f, {1, 0, 0}, kInf, kAll, hits);
    world.OverlapSphere({7, 0, 0}, 3.0f, kAll, ids);
    world.LineTest({5, 0, 0}, {20, 0, 0}, kAll);
  };
  runAll();  // scratch storage grows here
  {
    // Proves that the counter notices allocations at all, since a counter that always read 0 would
    // pass the final check. The separate block ends this probe before the real count begins.
    test::AllocationCounter probe;
    world.Destroy(test::Make(world, test::BoxDesc("probe", {0, 30, 0}, {1, 1, 1})));
    ASSERT_GT(probe.Count(), 0u) << "the counter must see both operator new and Bullet's allocator";
  }
  test::AllocationCounter counter;
  // Repeats the same queries that warmed up the scratch storage, so nothing should need to grow. A
  // query added to the lambda is warmed up with the rest.
  for (int i = 0; i < 20; ++i) runAll();
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace engine
