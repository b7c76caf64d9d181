/*
 * Lays out a fixed display of primitives in five colour sets and writes it into a render list
 * frame by frame. The constructor makes the meshes, materials and matrices once; Fill copies them
 * out and advances the sparks, streaks and tracers by dt. The rows always use all five palettes,
 * so the chosen world changes only the ground, sky, fog and ambient light. Because the effects
 * carry state from one Fill to the next, what a frame shows depends on the calls before it.
 */
#include "bench/render/ShowcaseScene.h"

#include "engine/render/Primitives.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine::bench {

// The table is built on the first call and lives until the program ends, so references into it
// stay valid. Its order is the world index. The constructor's modulo and its glow loop both count
// on exactly five entries.
const std::vector<WorldPalette>& WorldPalettes() {
  // Entries are filled by position: primary, secondary, accent, ground, sky, ambient, fog.
  // Reordering the fields of WorldPalette would silently move colours of the same type.
  static const std::vector<WorldPalette> palettes = {
      {"Simulation",
       ColourFromHex(0xE8EEF2),
       ColourFromHex(0x38B6D8),
       ColourFromHex(0xFF5FA2),
       ColourFromHex(0xC9D3DA),
       {ColourFromHex(0x3C7BD9), ColourFromHex(0xD8ECF7), ColourFromHex(0x8A97A3)},
       ColourFromHex(0x5A6878),
       {false, ColourFromHex(0xD8ECF7), 30.0f, 120.0f}},
      {"Facility",
       ColourFromHex(0x8A9099),
       ColourFromHex(0xE07B24),
       ColourFromHex(0xF2C230),
       ColourFromHex(0x5B6068),
       {ColourFromHex(0x2E3440), ColourFromHex(0x6B7380), ColourFromHex(0x2A2D33)},
       ColourFromHex(0x4A4F5C),
       {true, ColourFromHex(0x596070), 20.0f, 90.0f}},
      {"Surface",
       ColourFromHex(0xC9A46B),
       ColourFromHex(0x6E8B3D),
       ColourFromHex(0xD95D39),
       ColourFromHex(0xB08F5A),
       {ColourFromHex(0x4F86C6), ColourFromHex(0xF1D9A8), ColourFromHex(0x8C7350)},
       ColourFromHex(0x6A6050),
       {true, ColourFromHex(0xF1D9A8), 35.0f, 140.0f}},
      {"Space",
       ColourFromHex(0x4B4F6B),
       ColourFromHex(0x8E6BE8),
       ColourFromHex(0x4FE3C1),
       ColourFromHex(0x2B2D3E),
       {ColourFromHex(0x05060D), ColourFromHex(0x2A1F4D), ColourFromHex(0x0B0C18)},
       ColourFromHex(0x30304A),
       {false, ColourFromHex(0x2A1F4D), 40.0f, 200.0f}},
      {"Ruin",
       ColourFromHex(0x8C7B6A),
       ColourFromHex(0x5E7D4A),
       ColourFromHex(0xB5533C),
       ColourFromHex(0x6B5E4E),
       {ColourFromHex(0x7A8C8C), ColourFromHex(0xC8C2B0), ColourFromHex(0x5A5046)},
       ColourFromHex(0x5C5A52),
       {true, ColourFromHex(0xB8B4A4), 15.0f, 70.0f}},
  };
  return palettes;
}

// The remainder wraps large values, so 7 becomes 2. It keeps the sign, though, so world must not
// be negative: the result indexes the palettes.
ShowcaseScene::ShowcaseScene(int world) : world_(world % 5) {
  const glm::vec3 unit(1.0f);
  // The order matters below: index 4 is the plane, which is raised and tilted, and index 1 is the
  // sphere, which the glow row uses again.
  meshes_ = {std::make_shared<Mesh>("box", Primitives::Box(unit)),
             std::make_shared<Mesh>("sphere", Primitives::Sphere(0.5f, 14, 9)),
             std::make_shared<Mesh>("capsule", Primitives::Capsule(0.4f, 1.4f, 12, 3)),
             std::make_shared<Mesh>("cylinder", Primitives::Cylinder(0.45f, 1.0f, 12)),
             std::make_shared<Mesh>("plane", Primitives::Plane({1.0f, 1.0f})),
             std::make_shared<Mesh>("wedge", Primitives::Wedge(unit))};
  MeshPtr ground = std::make_shared<Mesh>("ground", Primitives::Plane({60.0f, 60.0f}, 4));
  // The plinth is 0.2 high and placed at y 0.1, so its top lies at 0.2, the height the shapes
  // stand on. Its 8.4 width reaches 0.7 beyond the centres of the outer shapes at x -3.5 and 3.5.
  MeshPtr plinth = std::make_shared<Mesh>("plinth", Primitives::Box({8.4f, 0.2f, 1.2f}));
  const auto& palettes = WorldPalettes();
  auto groundMaterial = std::make_shared<Material>("ground", palettes[static_cast<std::size_t>(world_)].ground);
  materials_.push_back(groundMaterial);
  placed_.push_back({ground, groundMaterial, glm::mat4(1.0f)});
  for (std::size_t row = 0; row < palettes.size(); ++row) {
    const WorldPalette& p = palettes[row];
    const float z = 4.0f + static_cast<float>(row) * 2.2f;
    auto plinthMaterial = std::make_shared<Material>(std::string(p.name) + " plinth", p.ground);
    materials_.push_back(plinthMaterial);
    placed_.push_back({plinth, plinthMaterial, glm::translate(glm::mat4(1.0f), {0.0f, 0.1f, z})});
    const Colour colours[3] = {p.primary, p.secondary, p.accent};
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
      // Each shape gets its own material even where colours repeat. The index modulo 3 gives box
      // and cylinder the primary colour, sphere and plane the secondary, capsule and wedge the
      // accent.
      auto material = std::make_shared<Material>(std::string(p.name), colours[i % 3]);
      materials_.push_back(material);
      const float x = -3.5f + static_cast<float>(i) * 1.4f;
      const Bounds& b = meshes_[i]->LocalBounds();
      // Subtracting the mesh's lowest point sets it down on the plinth: with min.y at -0.5 the
      // origin goes to 0.7. The flat plane gets 0.5 more, since tilting it by 60 degrees swings
      // its edge about 0.43 below its centre.
      glm::mat4 m = glm::translate(glm::mat4(1.0f), {x, 0.2f - b.min.y + (i == 4 ? 0.5f : 0.0f), z});
      // Turning about y leaves the lowest point where it is, so the height worked out above still
      // holds. The angle runs from 30 degrees in the first row to 78 in the last.
      m = glm::rotate(m, glm::radians(i == 4 ? 0.0f : 30.0f + static_cast<float>(row) * 12.0f), {0, 1, 0});
      if (i == 4) m = glm::rotate(m, glm::radians(-60.0f), {1, 0, 0});  // the plane stands up to be seen
      placed_.push_back({meshes_[i], material, m});
    }
  }
  // Bloom: a row of glowing spheres behind the shapes.
  for (int i = 0; i < 5; ++i) {
    // The base colour is black, so the sphere's colour comes from emission. A full accent channel
    // of 1.0 becomes 1.8, above the bloom threshold of 1.0 set in Fill.
    auto glow = std::make_shared<Material>("glow", Colour(0.0f, 0.0f, 0.0f, 1.0f));
    glow->SetColour(Material::kEmission, palettes[static_cast<std::size_t>(i)].accent * 1.8f);
    glow->SetCastsShadows(false);
    materials_.push_back(glow);
    placed_.push_back({meshes_[1], glow,
                       glm::scale(glm::translate(glm::mat4(1.0f), {-4.0f + 2.0f * static_cast<float>(i), 3.2f, 16.5f}),
                                  glm::vec3(0.6f))});
  }
  ParticleSettings fountain;
  fountain.rate = 90.0f;
  fountain.lifetime = {0.8f, 1.4f};
  fountain.speed = {3.0f, 5.0f};
  fountain.coneAngle = 18.0f;
  fountain.gravity = {0.0f, -6.0f, 0.0f};
  fountain.startSize = {0.1f, 0.2f};
  // Red starts at 2.0, also above the bloom threshold, and alpha ends at 0, so a spark fades out
  // instead of vanishing at full strength.
  fountain.startColour = Colour(2.0f, 1.1f, 0.3f, 1.0f);
  fountain.endColour = Colour(1.0f, 0.1f, 0.05f, 0.0f);
  sparks_.SetSettings(fountain);
  sparks_.Play();
  // Copied once the fountain is complete, so lifetime, cone, gravity and colours carry over and
  // only the fields below differ. Later changes to the fountain settings also reach the streaks if
  // made above this line.
  ParticleSettings streak = fountain;
  streak.rate = 25.0f;
  streak.streak = 0.05f;
  streak.speed = {6.0f, 9.0f};
  streak.startSize = {0.04f, 0.06f};
  streak.seed = 7;
  streaks_.SetSettings(streak);
  streaks_.Play();
  TracerSettings tracer;
  tracer.width = 0.07f;
  tracer.speed = 40.0f;
  tracer.length = 3.0f;
  tracer.fadeTime = 0.3f;
  tracers_.assign(3, Tracer(tracer));
}

void ShowcaseScene::Fill(RenderList& list, float dt) {
  time_ += dt;
  // Callers pass the same list each frame; without the clear, cameras, items and lights would pile
  // up.
  list.Clear();
  CameraView camera;
  camera.position = {0.0f, 4.0f, -2.5f};
  camera.rotation = glm::angleAxis(glm::radians(26.0f), glm::vec3(1, 0, 0));
  camera.fieldOfView = 55.0f;
  list.cameras.push_back(camera);
  // The items carry plain pointers. placed_ holds shared ownership of each mesh and material, so
  // the list may be used only while this scene lives.
  for (const Placed& p : placed_)
    list.items.push_back(DrawItem{p.mesh.get(), p.material.get(), 0, p.world, 0, 0, true});
  // Turning -90 degrees about x points the pose's +Z axis to +Y, so it faces up.
  const glm::mat4 fountainPose =
      glm::rotate(glm::translate(glm::mat4(1.0f), {5.5f, 0.2f, 8.0f}), glm::radians(-90.0f), {1, 0, 0});
  sparks_.Update(dt, fountainPose);
  sparks_.Write(list, 0);
  streaks_.Update(dt,
                  glm::rotate(glm::translate(glm::mat4(1.0f), {-5.5f, 0.2f, 8.0f}), glm::radians(-90.0f), {1, 0, 0}));
  streaks_.Write(list, 0);
  for (std::size_t i = 0; i < tracers_.size(); ++i) {
    // An inactive tracer is fired again before the update, so it already moves in the same frame.
    // The path is about 18 units long, roughly 0.46 s at speed 40. Lanes are -1.1, 0 and 1.1.
    if (!tracers_[i].IsActive()) {
      const float lane = static_cast<float>(i) * 1.1f - 1.1f;
      tracers_[i].Fire({-8.0f, 2.2f + lane * 0.3f, 5.0f + lane}, {8.0f, 2.0f - lane * 0.2f, 14.0f + lane});
    }
    tracers_[i].Update(dt);
    tracers_[i].Write(list, 0);
  }
  // Shares the fountain's x and z and sits one unit above its base, so the light seems to come
  // from the sparks.
  list.pointLights.push_back(PointLight{{5.5f, 1.2f, 8.0f}, Colour(1.0f, 0.6f, 0.2f, 1.0f), 1.0f, 5.0f});
  const WorldPalette& p = WorldPalettes()[static_cast<std::size_t>(world_)];
  Environment& env = list.environment;
  env.sun.direction = {-0.5f, -1.0f, 0.45f};
  env.sun.intensity = 0.85f;
  env.ambient = p.ambient;
  env.sky = p.sky;
  env.fog = p.fog;
  list.post.enabled = true;
  list.post.bloomIntensity = 0.9f;
  list.post.bloomThreshold = 1.0f;
  list.post.saturation = 8.0f;
  list.post.contrast = 5.0f;
}

}  // namespace engine::bench
