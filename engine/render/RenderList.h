#pragma once
// Everything one frame draws, independent of any scene model: meshes with materials and
// world matrices, cameras, lights, particles, lines, in-world labels and screen overlay
// quads. The caller fills it each frame and keeps every referenced mesh, material and
// texture alive until Render returns. Clear() keeps capacity, so a steady frame allocates
// nothing once the vectors have grown.
#include "engine/render/CameraView.h"
#include "engine/render/Colour.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PostProcessSettings.h"
#include "engine/render/Texture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  std::uint32_t submesh = 0;       // < mesh->SubMeshCount()
  glm::mat4 world{1.0f};           // model to world (affine)
  std::uint32_t layer = 0;         // [0, 31], tested against each camera's culling mask
  std::uint32_t visibilityId = 0;  // non-zero: reported when seen by a camera
  bool castShadows = true;         // and the material's own flag
};

struct ParticleVertex {
  glm::vec3 position{0.0f};  // world units
  float size = 0.1f;         // world units, quad edge
  Colour colour{1.0f};
};

// A run of particles in RenderList::particles drawn with one blend mode on one layer.
struct ParticleRun {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  std::uint32_t layer = 0;
  BlendMode blend = BlendMode::Additive;  // Opaque draws as Alpha
};

// A camera-facing ribbon from a to b, blended additively (colours above 1 glow under bloom).
struct LineSegment {
  glm::vec3 a{0.0f}, b{0.0f};
  float width = 0.05f;  // world units
  Colour colourA{1.0f}, colourB{1.0f};
  std::uint32_t layer = 0;
};

// Text shown at a world point; drawn through the LabelSink given to the renderer.
struct TextLabel {
  glm::vec3 position{0.0f};
  std::string_view text;  // must stay valid until Render returns
  Colour colour{1.0f};
  float height = 0.2f;  // world units of one line of text
  std::uint32_t layer = 0;
};

// A textured rectangle in window pixels, origin at the bottom-left, drawn after
// post-processing in submission order. A null texture draws plain colour.
struct OverlayQuad {
  glm::vec4 rect{0.0f};                  // x, y, width, height in pixels
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (bottom-left), u1, v1
  Colour colour{1.0f};
  const Texture* texture = nullptr;
  // When set, the four corners (pixels) with their own UVs are drawn instead of rect and uv,
  // as the triangles (0, 1, 2) and (0, 2, 3): rotated and non-rectangular UI shapes.
  bool useCorners = false;
  std::array<glm::vec2, 4> corners{};
  std::array<glm::vec2, 4> cornerUv{};
};

struct RenderList {
  std::vector<CameraView> cameras;
  std::vector<DrawItem> items;
  std::vector<PointLight> pointLights;  // the nearest kMaxPointLights to each camera are used
  std::vector<ParticleVertex> particles;
  std::vector<ParticleRun> particleRuns;
  std::vector<LineSegment> lines;
  std::vector<TextLabel> labels;
  std::vector<OverlayQuad> overlay;
  Environment environment;
  PostProcessSettings post;
  Colour clearColour{0.0f, 0.0f, 0.0f, 1.0f};  // the frame's clear, seen where no camera draws

  static constexpr int kMaxPointLights = 4;

  void Clear();
  // Appends a run of particles; returns where they start in `particles`.
  std::uint32_t AddParticles(const ParticleVertex* data, std::uint32_t count, std::uint32_t layer, BlendMode blend);
};

}  // namespace engine
