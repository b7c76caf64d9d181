/*
 * Drives physics components through a ticking world and checks what game code would observe: query
 * hits, trigger hooks, transforms and log messages. The fixture gives each test a fresh registry,
 * world and physics system, and its helpers place objects, cast rays and advance frames. Data
 * flows both ways: tests move transforms and expect the next query to see the new place, then tick
 * the world and expect the step to write body motion back. The last test builds its own world,
 * because it needs one with no physics system attached.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavGeometrySource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kStep = 0.02;  // one frame = exactly one physics step

// Records the trigger hooks its object receives as "Enter other-name (other-tag)".
class TriggerLog : public Component {
 public:
  // Lines pile up in call order until Take empties them, so a log left alone for several frames
  // holds the hooks of all of them.
  std::vector<std::string> lines;
  void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
  void OnTriggerStay(Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(Collider& other) override { Note("Exit", other); }
  void Note(const char* phase, Collider& other) {
    lines.push_back(std::string(phase) + " " + other.gameObject().name() + " (" + other.gameObject().tag() + ")");
  }
  // Hands over the lines and leaves the list empty, so a check sees just the hooks fired since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Walks its character controller by `velocity` every physics step, the way game code does.
class Walker : public Component {
 public:
  Vec3 velocity{0.0f};
  // Move is given a displacement, so the velocity is multiplied by the step time: 5 units per
  // second over a 0.02 s step asks for 0.1. The controller pointer is not checked, so the object
  // must have a CharacterController before a step runs.
  void OnFixedStep() override { GetComponent<CharacterController>()->Move(velocity * world().time().deltaTime()); }
};

class PhysicsComponents : public ::testing::Test {
 protected:
  // Runs after the members below are initialised, so the world was handed a registry that is still
  // empty. Filling it here, before the scene and the first object exist, means every component a
  // test adds already has its type registered.
  PhysicsComponents() {
    RegisterPhysicsTypes(registry);
    registry.Component<TriggerLog>("TriggerLog");
    registry.Component<Walker>("Walker");
    world.CreateScene("Test", 1);
  }

  // AddComponent attaches the collider with its default values, and size and trigger flag are
  // written afterwards, so Refresh has to follow them. Position is the centre and size the full
  // extent: a box at x 5 with width 1 spans 4.5 to 5.5.
  GameObject& Box(const char* name, Vec3 position, Vec3 size, bool trigger = false) {
    GameObject& object = world.CreateObject(name);
    object.transform().SetPosition(position);
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    box.Refresh();
    return object;
  }
  // The object's origin is at the character's feet; the centre offset of (0, 1, 0) lifts the
  // capsule so that it stands on that point. As in Box, Refresh comes after the field is changed.
  GameObject& Capsule(const char* name, Vec3 feet, const char* tag) {
    GameObject& object = world.CreateObject(name);
    object.SetTag(tag);
    object.transform().SetPosition(feet);
    object.AddComponent<CharacterController>().center = Vec3(0, 1, 0);
    object.GetComponent<CharacterController>()->Refresh();
    return object;
  }
  // A miss becomes the text "nothing", so tests compare plain strings and a failure prints the
  // name that was found. No test object may therefore be called "nothing".
  std::string FirstHit(Vec3 origin, Vec3 direction, LayerMask mask = LayerMask::All()) {
    const auto hit = physics.Raycast(origin, direction, kInf, mask);
    return hit ? hit->gameObject().name() : std::string("nothing");
  }
  // A miss returns -1, which no real hit distance can equal, so a comparison with an expected
  // distance fails instead of reading an empty result.
  float FirstDistance(Vec3 origin, Vec3 direction) {
    const auto hit = physics.Raycast(origin, direction, kInf, LayerMask::All());
    return hit ? hit->distance : -1.0f;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kStep);
  }

  // Declaration order matters: the world is built from the registry and the physics system from
  // the world. Destruction runs in reverse, so each is gone before the object it was built from.
  TypeRegistry registry;
  World world{registry};
  PhysicsSystem physics{world};
};

TEST_F(PhysicsComponents, CollidersFollowTheirTransformsBeforeTheNextQuery) {
  GameObject& wall = Box("wall", {5, 0, 0}, {1, 4, 4});
  EXPECT_NEAR(FirstDistance({0, 0, 0}, {1, 0, 0}), 4.5f, 2e-3f);

  // No Frames call separates the move from the ray, so the query itself has to pick up the changed
  // transform. The near face is now at 3 - 0.5 = 2.5.
  wall.transform().SetPosition({3, 0, 0});
  EXPECT_NEAR(FirstDistance({0, 0, 0}, {1, 0, 0}), 2.5f, 2e-3f) << "moved, no step in between";
  // Scale multiplies the box size, giving a thickness of 3 and a near face at 3 - 1.5 = 1.5.
  wall.transform().SetLocalScale({3, 1, 1});
  EXPECT_NEAR(FirstDistance({0, 0, 0}, {1, 0, 0}), 1.5f, 2e-3f) << "scaled";

  // The holder is at the origin when the wall is attached, so attaching changes nothing in the
  // world. Moving the holder then shifts the wall by 10 along z without touching the wall's own
  // transform, which shows that a parent's change reaches the collider too.
  GameObject& holder = world.CreateObject("holder");
  wall.transform().SetParent(&holder.transform());
  holder.transform().SetPosition({0, 0, 10});
  EXPECT_NEAR(FirstDistance({0, 0, 10}, {1, 0, 0}), 1.5f, 2e-3f) << "carried by its parent";

  // The first mask has every bit but 9 and must miss; the second has bit 9 alone and must hit.
  // Together they prove the layer was replaced, not added to.
  wall.SetLayer(9);
  EXPECT_EQ(FirstHit({0, 0, 10}, {1, 0, 0}, LayerMask{~(1u << 9)}), "nothing") << "on the object's new layer";
  EXPECT_EQ(FirstHit({0, 0, 10}, {1, 0, 0}, LayerMask{1u << 9}), "wall");
}

// The two parents' local versions differ by one, so a world version made of the sum of the local
// versions up the chain would stay the same across the move and the collider would never be
// pushed again. Each case moves the collider (or body) between the chains keeping its local pose.
TEST_F(PhysicsComponents, AColliderReparentedUnderAnotherChainIsFoundAtItsNewPlace) {
  struct Case {
    const char* name;
    bool body;
    bool sleepFirst;  // let the physics step (and a body settle) before moving it
  };
  // Covers static collider and rigid body, each moved at once and after 120 frames (2.4 s),
  // because a collider that has been through steps, or a body that has settled, must notice the
  // change as well.
  for (const Case& test : {Case{"static collider", false, false}, Case{"static collider after steps", false, true},
                           Case{"rigid body", true, false}, Case{"rigid body after steps", true, true}}) {
    GameObject& left = world.CreateObject("left");
    left.transform().SetPosition({0, 0, 10});
    left.transform().SetPosition({0, 0, 20});  // local version 3
    GameObject& right = world.CreateObject("right");
    right.transform().SetPosition({0, 0, -20});  // local version 2
    GameObject& crate = world.CreateObject("crate", &left);
    crate.transform().SetLocalPosition({5, 0, 0});
    auto& box = crate.AddComponent<BoxCollider>();
    box.size = {1, 1, 1};
    if (test.body) {
      auto& body = crate.AddComponent<RigidBody>();
      body.useGravity = false;
      box.Refresh();
    }
    EXPECT_EQ(FirstHit({0, 0, 20}, {1, 0, 0}), "crate") << test.name;
    if (test.sleepFirst) Frames(120);

    // Passing false keeps the local pose (5, 0, 0), so the crate jumps in the world from (5, 0,
    // 20) to (5, 0, -20) although its own local values stay the same.
    crate.transform().SetParent(&right.transform(), false);
    EXPECT_EQ(FirstHit({0, 0, -20}, {1, 0, 0}), "crate") << test.name << ": at the new place";
    EXPECT_EQ(FirstHit({0, 0, 20}, {1, 0, 0}), "nothing") << test.name << ": gone from the old one";
    // A step writes body motion back to the transform. Had the body kept its old pose, these
    // frames would drag the crate back to z 20.
    Frames(2);
    EXPECT_NEAR(crate.transform().position().z, -20.0f, 1e-3f) << test.name << ": a step keeps it there";
    EXPECT_EQ(FirstHit({0, 0, -20}, {1, 0, 0}), "crate") << test.name;

    // Each case reuses the same names and places, so both chains are removed; a crate left at z
    // -20 would let the next case pass its new-place check without having moved anything.
    world.DestroyNow(left);
    world.DestroyNow(right);
  }
}

TEST_F(PhysicsComponents, DisabledInactiveAndDestroyedCollidersLeaveTheWorld) {
  GameObject& wall = Box("wall", {5, 0, 0}, {1, 4, 4});
  // Stands behind the wall on the same ray, so whenever the wall is out of the simulation the ray
  // reports "far" and not merely a miss.
  Box("far", {9, 0, 0}, {1, 4, 4});
  auto* box = wall.GetComponent<BoxCollider>();
  box->SetEnabled(false);
  EXPECT_EQ(FirstHit({0, 0, 0}, {1, 0, 0}), "far");
  box->SetEnabled(true);
  EXPECT_EQ(FirstHit({0, 0, 0}, {1, 0, 0}), "wall");
  wall.SetActive(false);
  EXPECT_EQ(FirstHit({0, 0, 0}, {1, 0, 0}), "far");
  wall.SetActive(true);
  world.Destroy(&wall);
  EXPECT_EQ(FirstHit({0, 0, 0}, {1, 0, 0}), "wall") << "destruction waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(FirstHit({0, 0, 0}, {1, 0, 0}), "far");
  // Counting colliders catches one that is still stored but no longer hit; just "far" should
  // remain.
  EXPECT_EQ(physics.physics().ColliderCount(), 1u);

  Scene& level = world.CreateScene("Level", 2);
  // The new scene is made active first so that the box is created in it and leaves with it, while
  // "far" belongs to the first scene and must survive the unload.
  world.SetActiveScene(level);
  Box("level wall", {2, 0, 0}, {1, 4, 4});
  EXPECT_EQ(FirstHit({0, 0, 0}, {1, 0, 0}), "level wall");
  world.UnloadSceneNow(level);
  EXPECT_EQ(FirstHit({0, 0, 0}, {1, 0, 0}), "far") << "unloading a scene removes its colliders";
  EXPECT_EQ(physics.physics().ColliderCount(), 1u);
}

TEST_F(PhysicsComponents, TriggerHooksReachBothObjectsWithTheOtherCollider) {
  GameObject& zone = Box("zone", {0, 1, 0}, {2, 2, 2}, true);
  zone.SetTag("CriticalSpot");
  auto& zoneLog = zone.AddComponent<TriggerLog>();
  GameObject& player = Capsule("player", {10, 0, 0}, "Player");
  auto& playerLog = player.AddComponent<TriggerLog>();
  playerLog.SetEnabled(false);  // disabled components still hear trigger contacts
  // The player is 10 units from a zone that reaches 1 unit from its centre, so the first step must
  // produce no contact.
  Frames(1);
  EXPECT_TRUE(zoneLog.Take().empty());

  player.transform().SetPosition({0, 0, 0});  // teleport in
  Frames(1);
  EXPECT_EQ(zoneLog.Take(), std::vector<std::string>{"Enter player (Player)"});
  EXPECT_EQ(playerLog.Take(), std::vector<std::string>{"Enter zone (CriticalSpot)"});
  Frames(2);
  EXPECT_EQ(zoneLog.Take(), (std::vector<std::string>{"Stay player (Player)", "Stay player (Player)"}));
  player.transform().SetPosition({10, 0, 0});
  Frames(1);
  EXPECT_EQ(zoneLog.Take(), std::vector<std::string>{"Exit player (Player)"});
  // The player's log was last taken after Enter, so it holds the two Stay frames as well as the
  // Exit, in that order.
  EXPECT_EQ(playerLog.Take(), (std::vector<std::string>{"Stay zone (CriticalSpot)", "Stay zone (CriticalSpot)",
                                                        "Exit zone (CriticalSpot)"}));

  player.transform().SetPosition({0, 0, 0});
  Frames(1);
  // Discards the Enter of the second visit, so the final check proves that deactivation yields
  // neither Stay nor Exit.
  zoneLog.Take();
  player.SetActive(false);  // deactivation synthesises no exit
  Frames(2);
  EXPECT_TRUE(zoneLog.Take().empty());
}

TEST_F(PhysicsComponents, ASpawnedTriggerOverlappingAnObjectGivesEnter) {
  GameObject& player = Capsule("player", {4, 0, 4}, "Player");
  auto& playerLog = player.AddComponent<TriggerLog>();
  // The template is owned by this pointer, outside any scene, and serves only as the source for
  // Spawn. Its collider must not be counted: the 1 expected below is the player's controller.
  std::unique_ptr<GameObject> pickup = world.CreateDetachedObject("pickup");
  pickup->SetTag("WeaponDrop");
  auto& sphere = pickup->AddComponent<SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = 0.5f;
  EXPECT_EQ(physics.physics().ColliderCount(), 1u) << "a template is not in the world";

  // Both spheres have radius 0.5 and are centred on the player's axis at heights 0.5 and 1.5, so
  // each overlaps the capsule on its own. The two equal lines expected below therefore come from
  // two different colliders.
  GameObject* first = world.Spawn(*pickup, Pose{{4, 0.5f, 4}});
  GameObject* second = world.Spawn(*pickup, Pose{{4, 1.5f, 4}});
  ASSERT_TRUE(first && second);
  EXPECT_EQ(physics.physics().ColliderCount(), 3u) << "each copy has its own collider";
  Frames(1);
  EXPECT_EQ(playerLog.Take(), (std::vector<std::string>{"Enter pickup (WeaponDrop)", "Enter pickup (WeaponDrop)"}));
  world.Destroy(first);
  world.Destroy(second);
  Frames(1);  // they still exist, and stay, until this frame ends
  EXPECT_EQ(playerLog.Take(), (std::vector<std::string>{"Stay pickup (WeaponDrop)", "Stay pickup (WeaponDrop)"}));
  Frames(2);
  EXPECT_TRUE(playerLog.Take().empty()) << "destruction synthesises no exit";
}

TEST_F(PhysicsComponents, RigidBodiesFallCollideAndMoveTheirTransforms) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& ball = world.CreateObject("ball");
  ball.transform().SetPosition({0, 3, 0});
  ball.AddComponent<SphereCollider>().radius = 0.5f;
  ball.GetComponent<SphereCollider>()->Refresh();
  auto& body = ball.AddComponent<RigidBody>();  // added after the collider: it becomes dynamic
  // The floor's top is at -0.5 + 0.5 = 0, so a ball of radius 0.5 comes to rest with its centre at
  // y 0.5. Two seconds are allowed for the fall from 3.
  Frames(100);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  Frames(150);  // asleep by now
  // The version is compared, not the position, because writing an identical position would still
  // count as a change and make everything that watches the transform do work.
  const std::uint64_t restingVersion = ball.transform().localVersion();
  Frames(10);
  EXPECT_EQ(ball.transform().localVersion(), restingVersion) << "a body at rest does not touch its transform";

  // A force of 50 acting for one 0.02 s step gives a speed of 50 * 0.02 = 1, as expected of a mass
  // of 1. It also shows that a force wakes a sleeping body.
  body.AddForce({0, 0, 50});
  Frames(1);
  EXPECT_NEAR(body.velocity().z, 50.0f * static_cast<float>(kStep), 0.05f);

  // One step of falling moves the ball far less than 0.1, so a height above 4.9 means the teleport
  // was kept and not overwritten by the body's old resting place.
  ball.transform().SetPosition({5, 5, 5});  // teleport
  Frames(1);
  EXPECT_GT(ball.transform().position().y, 4.9f);

  body.SetEnabled(false);  // static again: it stays in the air
  Frames(20);
  EXPECT_GT(ball.transform().position().y, 4.9f);
  // With the body disabled the collider must still be in the simulation, so a ray from above finds
  // the ball where it stopped.
  EXPECT_EQ(FirstHit({5, 10, 5}, {0, -1, 0}), "ball");
}

TEST_F(PhysicsComponents, VelocitySetRightAfterSpawningReachesTheBody) {
  std::unique_ptr<GameObject> grenade = world.CreateDetachedObject("grenade");
  grenade->AddComponent<SphereCollider>().radius = 0.1f;
  auto& templateBody = grenade->AddComponent<RigidBody>();
  templateBody.useGravity = false;
  templateBody.angularDrag = 0.0f;
  // Spawn is given a component of the template and returns the matching component of the copy, so
  // the caller can set velocities at once, before the first step has run.
  RigidBody* thrown = world.Spawn(templateBody, Pose{{0, 5, 0}});
  ASSERT_NE(thrown, nullptr);
  thrown->SetVelocity({0, 0, 10});
  thrown->SetAngularVelocity({0, 360, 0});
  // 50 frames of 0.02 s make one second, so a speed of 10 should carry the copy to z 10. The
  // template's zero angular drag lets the spin keep its starting value.
  Frames(50);
  EXPECT_NEAR(thrown->transform().position().z, 10.0f, 0.05f);
  EXPECT_NEAR(thrown->angularVelocity().y, 360.0f, 1.0f);
}

TEST_F(PhysicsComponents, ACharacterControllerWalksSlidesAndTeleports) {
  Box("floor", {0, -0.05f, 0}, {40, 0.1f, 40});
  Box("wall", {2.5f, 1, 0}, {1, 4, 40});
  GameObject& player = Capsule("player", {0, 0, 0}, "Player");
  auto& walker = player.AddComponent<Walker>();
  auto* controller = player.GetComponent<CharacterController>();
  // The downward part keeps pressing the character onto the floor, which is what lets isGrounded
  // hold at the end; the x part drives it into the wall and the z part runs along it.
  walker.velocity = {5, -10, 5};
  Frames(50);  // one second
  // The wall's near face is at 2.5 - 0.5 = 2, which puts the expected stop at 1.49. The same 0.01
  // gap appears above the floor, whose top is at 0.
  EXPECT_NEAR(player.transform().position().x, 2 - 0.5f - 0.01f, 5e-3f) << "stopped by the wall";
  EXPECT_GT(player.transform().position().z, 4.5f) << "slid along it";
  EXPECT_NEAR(player.transform().position().y, 0.01f, 2e-3f);
  EXPECT_TRUE(controller->isGrounded());
  // The controller reports the movement it achieved, not the one requested: 5 along z, but 0 along
  // x where the wall blocks it.
  EXPECT_NEAR(controller->velocity().z, 5.0f, 1e-3f);
  EXPECT_NEAR(controller->velocity().x, 0.0f, 1e-3f);

  walker.velocity = {0, -10, 0};
  player.transform().SetPosition({-5, 3, -5});  // teleport: kept, not undone by the next move
  Frames(1);
  EXPECT_NEAR(player.transform().position().x, -5.0f, 1e-4f);
  EXPECT_NEAR(player.transform().position().z, -5.0f, 1e-4f);
  EXPECT_EQ(FirstHit({-5, 10, -5}, {0, -1, 0}), "player");
}

TEST_F(PhysicsComponents, NoStepsRunWhileTheTimeScaleIsZero) {
  GameObject& ball = world.CreateObject("ball");
  ball.transform().SetPosition({0, 3, 0});
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<RigidBody>();
  world.time().timeScale = 0.0f;
  Frames(10);
  // Compared exactly, because not a single step may run while the scale is 0; even one would lower
  // the ball a little.
  EXPECT_EQ(ball.transform().position().y, 3.0f);
  world.time().timeScale = 1.0f;
  Frames(1);
  EXPECT_LT(ball.transform().position().y, 3.0f);
}

TEST_F(PhysicsComponents, MultiHitQueriesAnswerWithColliders) {
  Box("near", {3, 0, 0}, {1, 1, 1});
  Box("far", {6, 0, 0}, {1, 1, 1});
  std::array<RaycastHit, 4> hits;
  const QueryCount rays = physics.RaycastAll({0, 0, 0}, {1, 0, 0}, kInf, LayerMask::All(), hits);
  ASSERT_EQ(rays.written, 2u);
  EXPECT_EQ(hits[0].gameObject().name(), "near");
  EXPECT_EQ(hits[1].gameObject().name(), "far");
  // The sphere's centre travels 4 units. It touches "near" at 2.5 - 0.25 = 2.25, but would need
  // 5.25 to touch "far", so one hit is right.
  const QueryCount sweeps = physics.SweepSphereAll({0, 0, 0}, 0.25f, {1, 0, 0}, 4.0f, LayerMask::All(), hits);
  ASSERT_EQ(sweeps.written, 1u);
  EXPECT_EQ(hits[0].collider, world.FindByName("near")->GetComponent<Collider>());
  std::array<Collider*, 4> found;
  // From x 4.5 the facing sides at 3.5 and 5.5 are both 1 unit away, within the radius of 1.2.
  const QueryCount overlaps = physics.OverlapSphere({4.5f, 0, 0}, 1.2f, LayerMask::All(), found);
  ASSERT_EQ(overlaps.written, 2u);
  EXPECT_EQ(found[0]->gameObject().name(), "near");
  EXPECT_EQ(found[1]->gameObject().name(), "far");
}

TEST_F(PhysicsComponents, StaticSolidCollidersDescribeThemselvesToNavigation) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  Box("zone", {0, 1, 0}, {2, 2, 2}, true);                          // trigger: not geometry
  Box("crate", {3, 0.5f, 0}, {1, 1, 1}).AddComponent<RigidBody>();  // body: not geometry
  GameObject& ramp = world.CreateObject("ramp");
  ramp.transform().SetPosition({0, 0, 5});
  ramp.transform().SetLocalScale({2, 1, 1});
  const std::vector<glm::vec3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 1, 1}};
  const std::vector<std::uint32_t> indices{0, 1, 2};
  ramp.AddComponent<MeshCollider>().mesh = TriangleMesh::Build(vertices, indices).mesh;

  NavGeometry geometry;
  CollectNavGeometry(*world.activeScene(), geometry);
  // A box gives 12 triangles and the ramp gives 1. If the trigger or the crate with a body were
  // collected too, each would add another 12.
  ASSERT_EQ(geometry.triangleCount(), 12 + 1);
  const std::vector<float>& v = geometry.vertices();
  EXPECT_EQ(glm::vec3(v[0], v[1], v[2]), glm::vec3(-10, -1, -10)) << "the floor's first corner in world space";
  // Vertices are stored as three floats each, so this is the start of the last vertex and the
  // three floats before it are the ramp's second one. That vertex, (1, 0, 0), becomes (2, 0, 0) by
  // scale and (2, 0, 5) by position.
  const std::size_t last = v.size() - 3;
  EXPECT_EQ(glm::vec3(v[last - 3], v[last - 2], v[last - 1]), glm::vec3(2, 0, 5)) << "the ramp, scaled and moved";
}

// Does not use the fixture, since that always attaches a physics system. The capture is created
// before the collider is added, as the message is logged while it attaches. The checks are EXPECT,
// not ASSERT, so console logging is switched back on even when one fails.
TEST(PhysicsComponentsWithoutSystem, AColliderInAWorldWithoutPhysicsSaysSo) {
  SetConsoleLogging(false);
  TypeRegistry registry;
  RegisterPhysicsTypes(registry);
  World world(registry);
  world.CreateScene("Test", 1);
  LogCapture log;
  GameObject& object = world.CreateObject("lonely");
  auto& box = object.AddComponent<BoxCollider>();
  EXPECT_FALSE(box.bound());
  EXPECT_TRUE(log.Contains("BoxCollider on \"lonely\" is not simulated: its world has no physics system"));
  SetConsoleLogging(true);
}

}  // namespace
}  // namespace engine
