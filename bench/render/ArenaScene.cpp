/*
 * Builds a fixed arena for render benchmarks and turns it into a fresh RenderList each frame. The
 * constructor makes the shared meshes and materials once, then places walls, crates, ramps, lamps,
 * robots and emitters by formula, with no random draws. Fill advances the clock, clears the list
 * and writes cameras, draw items, lights, effects and environment into it. Draw items are given
 * raw pointers to meshes and materials the scene owns, so the scene must outlive any use of the
 * list. Sparks and tracers carry state between calls, so the same sequence of dt values is needed
 * to repeat a run.
 */
#include "bench/render/ArenaScene.h"

#include "engine/render/MeshRecord.h"
#include "engine/render/Primitives.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine::bench {
namespace {

constexpr std::uint32_t kWorldLayer = 0;
// Both are bit numbers, not masks: Fill shifts them, so layer 8 becomes the camera mask 0x100.
constexpr std::uint32_t kWeaponLayer = 8;

MeshPtr MakeMesh(const char* name, MeshData data) { return std::make_shared<Mesh>(name, std::move(data)); }

// Merges seven parts into one mesh with its origin at the feet: the legs are 0.6 tall and centred
// at 0.3, so a robot placed at y = 0 stands on the floor.
MeshPtr RobotMesh() {
  MeshRecord r;
  r.name = "robot";
  auto part = [&r](MeshShape s, glm::vec3 size, glm::vec3 at, const char* colour) {
    MeshPart p;
    p.shape = s;
    p.size = size;
    p.position = at;
    p.colourProperty = colour;
    p.segments = 8;
    r.parts.push_back(p);
  };
  part(MeshShape::Capsule, {0.7f, 1.1f, 0.7f}, {0, 1.05f, 0}, "_Body");
  part(MeshShape::Sphere, {0.5f, 0.5f, 0.5f}, {0, 1.85f, 0}, "_Body");
  part(MeshShape::Box, {0.36f, 0.12f, 0.1f}, {0, 1.9f, 0.22f}, "_Visor");
  part(MeshShape::Box, {0.18f, 0.7f, 0.18f}, {-0.48f, 1.15f, 0}, "_Trim");
  part(MeshShape::Box, {0.18f, 0.7f, 0.18f}, {0.48f, 1.15f, 0}, "_Trim");
  part(MeshShape::Cylinder, {0.22f, 0.6f, 0.22f}, {-0.18f, 0.3f, 0}, "_Trim");
  part(MeshShape::Cylinder, {0.22f, 0.6f, 0.22f}, {0.18f, 0.3f, 0}, "_Trim");
  return MakeMesh("robot", std::move(*BuildMesh(r).mesh));
}

MeshPtr GunMesh() {
  MeshRecord r;
  MeshPart body;
  body.size = {0.12f, 0.16f, 0.6f};
  MeshPart barrel;
  barrel.shape = MeshShape::Cylinder;
  barrel.size = {0.06f, 0.4f, 0.06f};
  // Turns the cylinder from upright to lying along Z, in line with the body.
  barrel.rotation = {90.0f, 0.0f, 0.0f};
  barrel.position = {0, 0.03f, 0.45f};
  barrel.colourProperty = "_Trim";
  MeshPart grip;
  grip.shape = MeshShape::Wedge;
  grip.size = {0.1f, 0.2f, 0.12f};
  grip.position = {0, -0.16f, -0.15f};
  grip.colourProperty = "_Trim";
  r.parts = {body, barrel, grip};
  return MakeMesh("gun", std::move(*BuildMesh(r).mesh));
}

// Scale applies first, then yaw, then translation, so sizes follow the mesh's own axes and the
// position is never scaled.
glm::mat4 At(glm::vec3 p, glm::vec3 scale = glm::vec3(1.0f), float yawDegrees = 0.0f) {
  return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), p), glm::radians(yawDegrees), {0, 1, 0}), scale);
}

}  // namespace

ArenaScene::ArenaScene(int robots) {
  robot_ = RobotMesh();
  gun_ = GunMesh();
  const Colour teamBodies[2] = {ColourFromHex(0xD9503F), ColourFromHex(0xE0B33A)};
  for (const Colour& body : teamBodies) {
    auto m = std::make_shared<Material>("team", body);
    // These names must match the colourProperty strings of the mesh parts in RobotMesh.
    m->SetColour("_Body", body);
    m->SetColour("_Trim", ColourFromHex(0x3A3F4A));
    m->SetColour("_Visor", Colour(0.2f, 0.9f, 1.0f, 1.0f));
    teams_.push_back(m);
  }
  gunMaterial_ = std::make_shared<Material>("gun", ColourFromHex(0x5A6270));
  gunMaterial_->SetColour("_Trim", ColourFromHex(0x22252B));

  auto floorMat = std::make_shared<Material>("floor", ColourFromHex(0x8C9BA5));
  auto wallMat = std::make_shared<Material>("wall", ColourFromHex(0xC7CDD3));
  auto crateMat = std::make_shared<Material>("crate", ColourFromHex(0x6E8B5E));
  auto rampMat = std::make_shared<Material>("ramp", ColourFromHex(0xA0866A));
  auto pillarMat = std::make_shared<Material>("pillar", ColourFromHex(0x707A8A));
  auto lampMat = std::make_shared<Material>("lamp", ColourFromHex(0xFFFFFF));
  // Channels above 1 put the lamps over the bloom threshold of 1.0 set in Fill.
  lampMat->SetColour(Material::kEmission, Colour(3.0f, 2.4f, 1.2f, 1.0f));
  lampMat->SetCastsShadows(false);
  auto floor = MakeMesh("floor", Primitives::Plane({60.0f, 60.0f}, 6));
  // A unit cube, so the scale passed to At is the final size in metres of each wall and crate.
  auto cube = MakeMesh("cube", Primitives::Box(glm::vec3(1.0f)));
  auto ramp = MakeMesh("ramp", Primitives::Wedge({3.0f, 1.5f, 4.0f}));
  auto pillar = MakeMesh("pillar", Primitives::Cylinder(0.6f, 5.0f, 10));
  auto lamp = MakeMesh("lamp", Primitives::Sphere(0.35f, 10, 6));

  statics_.push_back({floor, floorMat, glm::mat4(1.0f), kWorldLayer});
  for (int side = 0; side < 4; ++side) {
    // Seven segments per side, centred from -24 to 24. Each is 7.8 long on a spacing of 8, leaving
    // gaps of 0.2.
    for (int segment = -3; segment <= 3; ++segment) {
      const float along = static_cast<float>(segment) * 8.0f;
      const glm::vec3 p = side < 2 ? glm::vec3(along, 2.0f, side == 0 ? -30.0f : 30.0f)
                                   : glm::vec3(side == 2 ? -30.0f : 30.0f, 2.0f, along);
      const glm::vec3 s = side < 2 ? glm::vec3(7.8f, 4.0f, 1.0f) : glm::vec3(1.0f, 4.0f, 7.8f);
      statics_.push_back({cube, wallMat, At(p, s), kWorldLayer});
    }
  }
  // Crates circle the centre at radii from 6 to 24.6 in three sizes, raised by half their size to
  // rest on the floor. For i = 8 the radius is 9.1, the size 1.6, the height 0.8 and the yaw 136
  // degrees.
  for (int i = 0; i < 40; ++i) {
    const float a = static_cast<float>(i) * 2.399f;
    const float r = 6.0f + static_cast<float>(i % 7) * 3.1f;
    const float size = 0.8f + static_cast<float>(i % 3) * 0.4f;
    statics_.push_back(
        {cube, crateMat,
         At({std::cos(a) * r, size * 0.5f, std::sin(a) * r}, glm::vec3(size), static_cast<float>(i * 17)),
         kWorldLayer});
  }
  for (int i = 0; i < 6; ++i) {
    statics_.push_back(
        {ramp, rampMat,
         At({-20.0f + static_cast<float>(i) * 8.0f, 0.75f, 18.0f}, glm::vec3(1.0f), static_cast<float>(i * 60)),
         kWorldLayer});
  }
  for (int i = 0; i < 8; ++i) {
    // 0.785 is about an eighth of a turn in radians, so eight steps close the ring. Fill repeats
    // this angle and radius for the point lights; change them together.
    const float a = static_cast<float>(i) * 0.785f;
    statics_.push_back({pillar, pillarMat, At({std::cos(a) * 14.0f, 2.5f, std::sin(a) * 14.0f}), kWorldLayer});
    statics_.push_back({lamp, lampMat, At({std::cos(a) * 14.0f, 5.3f, std::sin(a) * 14.0f}), kWorldLayer});
  }
  for (int i = 0; i < robots; ++i) {
    const float a = static_cast<float>(i) * 0.9f;
    const float r = 5.0f + static_cast<float>(i % 5) * 4.0f;
    robotPositions_.push_back({std::cos(a) * r, 0.0f, 8.0f + std::sin(a) * r * 0.7f});
  }
  ParticleSettings spark;
  spark.rate = 40.0f;
  spark.lifetime = {0.3f, 0.7f};
  spark.speed = {2.0f, 5.0f};
  spark.startSize = {0.08f, 0.16f};
  spark.coneAngle = 35.0f;
  spark.gravity = {0.0f, -9.0f, 0.0f};
  spark.startColour = Colour(4.0f, 2.5f, 0.8f, 1.0f);
  spark.endColour = Colour(1.0f, 0.2f, 0.0f, 0.0f);
  for (int i = 0; i < 4; ++i) {
    // A different fixed seed per emitter keeps the four from moving alike while runs stay
    // repeatable.
    spark.seed = i + 1;
    sparks_.emplace_back(spark);
    sparks_.back().Play();
    // The -90 degree turn about X points the emitter's local +Z straight up.
    sparkPoses_.push_back(
        glm::rotate(At({-6.0f + static_cast<float>(i) * 4.0f, 0.2f, 12.0f}), glm::radians(-90.0f), {1, 0, 0}));
  }
  TracerSettings tracer;
  tracer.width = 0.08f;
  tracer.speed = 120.0f;
  tracers_.assign(3, Tracer(tracer));
}

void ArenaScene::Fill(RenderList& list, float dt) {
  time_ += dt;
  list.Clear();
  CameraView world;
  world.position = {0.0f, 1.7f, -12.0f};
  world.rotation = glm::angleAxis(glm::radians(8.0f), glm::vec3(1, 0, 0));
  world.fieldOfView = 65.0f;
  world.depth = 0.0f;
  list.cameras.push_back(world);
  // Copied from the world camera so both share one position and rotation.
  CameraView weapon = world;
  // Keeps the world's colours but drops its depth, so nearby walls cannot cover the gun.
  weapon.clear = CameraClear::DepthOnly;
  weapon.depth = 1.0f;
  weapon.nearClip = 0.02f;
  weapon.farClip = 5.0f;
  weapon.fieldOfView = 50.0f;
  weapon.layers = 1u << kWeaponLayer;
  list.cameras.push_back(weapon);
  // Set on the list's own copy, since changing the local after push_back would have no effect. The
  // world camera thus skips the gun, which only the weapon camera draws.
  list.cameras[0].layers = ~(1u << kWeaponLayer);

  for (const Placed& p : statics_) {
    list.items.push_back(DrawItem{p.mesh.get(), p.material.get(), 0, p.world, p.layer, 0, true});
  }
  for (std::size_t i = 0; i < robotPositions_.size(); ++i) {
    // Sways 40 degrees either side of facing the camera, with each robot one radian out of phase
    // with the one before.
    const float yaw = std::sin(time_ + static_cast<float>(i)) * 40.0f + 180.0f;
    list.items.push_back(DrawItem{robot_.get(), teams_[i % teams_.size()].get(), 0,
                                  At(robotPositions_[i], glm::vec3(1.0f), yaw), kWorldLayer,
                                  static_cast<std::uint32_t>(i + 1), true});
  }
  // Places the gun in camera space first, then moves it with the camera, so it stays fixed in
  // view.
  const glm::mat4 gunPose = glm::translate(glm::mat4(1.0f), world.position) * glm::mat4_cast(world.rotation) *
                            At({0.2f, -0.2f, 0.55f}, glm::vec3(0.7f));
  list.items.push_back(DrawItem{gun_.get(), gunMaterial_.get(), 0, gunPose, kWeaponLayer, 0, false});

  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785f;
    list.pointLights.push_back(
        PointLight{{std::cos(a) * 14.0f, 5.0f, std::sin(a) * 14.0f}, ColourFromHex(0xFFC070), 1.5f, 9.0f});
  }
  for (std::size_t i = 0; i < sparks_.size(); ++i) {
    sparks_[i].Update(dt, sparkPoses_[i]);
    sparks_[i].Write(list, kWorldLayer);
  }
  for (std::size_t i = 0; i < tracers_.size(); ++i) {
    if (!tracers_[i].IsActive()) {
      // The barrel's front end in gun space: centre 0.45 plus half its 0.4 length gives 0.65.
      // gunPose also applies the 0.7 scale.
      const glm::vec3 muzzle = glm::vec3(gunPose * glm::vec4(0, 0.03f, 0.65f, 1));
      // The target shifts by one robot every third of a second. With 10 robots at time 2.0, tracer
      // 1 picks (7 + 6) % 10 = 3, aimed 1.2 above its feet.
      tracers_[i].Fire(muzzle,
                       robotPositions_[(i * 7 + static_cast<std::size_t>(time_ * 3.0f)) % robotPositions_.size()] +
                           glm::vec3(0, 1.2f, 0));
    }
    tracers_[i].Update(dt);
    tracers_[i].Write(list, kWorldLayer);
  }
  Environment& env = list.environment;
  env.sun.direction = {-0.4f, -1.0f, 0.6f};
  env.sun.intensity = 0.9f;
  env.ambient = Colour(0.32f, 0.35f, 0.42f, 1.0f);
  env.sky = SkyGradient{ColourFromHex(0x2D5DA8), ColourFromHex(0xBFD6EA), ColourFromHex(0x4A4F5A)};
  env.fog = Fog{true, ColourFromHex(0xBFD6EA), 25.0f, 90.0f};
  list.post.enabled = true;
  list.post.bloomIntensity = 0.8f;
  list.post.bloomThreshold = 1.0f;
  list.post.saturation = 10.0f;
}

}  // namespace engine::bench
