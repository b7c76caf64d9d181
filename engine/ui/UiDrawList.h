#pragma once
// The UI's draw data for one frame: textured, coloured quads in pixels with the origin at the
// bottom left of the screen, in back-to-front order (canvases by sorting order, each canvas in
// hierarchy order, then the immediate-mode GUI passes). A renderer draws each quad as the two
// triangles (0, 1, 2) and (0, 2, 3), sampling its texture at the interpolated UV and
// multiplying by its colour. Clear() keeps capacity, so a steady frame allocates nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTexture.h"

namespace engine {

enum class UiBlend : std::uint8_t {
  Alpha,   // source-over blending with the colour's alpha
  Opaque,  // replaces the pixels (alpha ignored)
};

struct UiQuad {
  // Corners in pixels (bottom-left origin), in the order bottom-left, top-left, top-right,
  // bottom-right of the element they come from (rotated elements give rotated corners).
  std::array<Vec2, 4> position{};
  // Texture coordinates of the same corners; (0, 0) is the texture's top-left.
  std::array<Vec2, 4> uv{};
  Color colour;
  // Never null: plain colour samples UiTexture::White().
  const UiTexture* texture = &UiTexture::White();
  UiBlend blend = UiBlend::Alpha;
};

class UiDrawList {
 public:
  void Clear() { quads_.clear(); }
  // Appends `quad` cut to `clip` (no clip when null) on the CPU, so renderers need no scissor:
  // an axis-aligned quad shrinks with its UVs adjusted; any other (convex) quad is cut to a
  // polygon appended as up to three quads with UVs carried by its affine texture mapping.
  // Nothing is appended when nothing is left.
  void Add(const UiQuad& quad, const UiRect* clip = nullptr);

  const std::vector<UiQuad>& quads() const { return quads_; }
  std::size_t size() const { return quads_.size(); }
  // Runs of consecutive quads sharing a texture and blend: the draw calls a batching renderer makes.
  int batchCount() const;

 private:
  void AddClippedPolygon(const UiQuad& quad, const UiRect& clip);

  std::vector<UiQuad> quads_;
};

}  // namespace engine
