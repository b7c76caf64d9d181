#pragma once
// GlyphAtlas: a font's cache of rasterised glyphs, packed (stb_rect_pack) into one texture.
// A glyph is rasterised the first time it is asked for at a pixel size and reused after.
// When the texture is full it doubles (up to kMaxSize) and every glyph is packed again:
// generation() increases and every Entry's UVs change, so quads built before hold stale UVs.
// Glyphs that do not fit even the largest texture are drawn as nothing (logged once).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/ui/UiTexture.h"

namespace engine {

class Font;

class GlyphAtlas {
 public:
  static constexpr int kInitialSize = 512;
  static constexpr int kMaxSize = 4096;
  static constexpr int kMaxPixelSize = 512;  // larger requests are rasterised at this size

  explicit GlyphAtlas(const Font& font, int initialSize = kInitialSize);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  struct Entry {
    Vec2 uvTopLeft{0.0f};
    Vec2 uvBottomRight{0.0f};
    // Top-left corner of the bitmap relative to the pen on the baseline, in pixels, y down.
    Vec2 offset{0.0f};
    // Bitmap size in pixels; zero for empty glyphs (nothing to draw).
    Vec2 size{0.0f};
  };

  // The glyph of `codepoint` at em size `pixelSize` (clamped to [1, kMaxPixelSize]).
  // The reference stays valid for the atlas's life; its UVs change when the atlas regrows.
  const Entry& Get(char32_t codepoint, int pixelSize);

  const UiTexture& texture() const { return texture_; }
  // A texture coordinate inside a block of opaque white texels kept in the atlas, so that
  // plain-colour quads can share the atlas's texture (and draw call) with text.
  Vec2 whiteUv() const { return whiteUv_; }
  std::uint32_t generation() const { return generation_; }
  // Regrowths of every atlas of the process so far: a draw-list builder that sees this change
  // while building rebuilds, so no quad keeps UVs from before a regrowth.
  static std::uint64_t regrowthCount();
  int glyphCount() const { return static_cast<int>(entries_.size()); }

 private:
  struct Packer;
  struct Slot {
    Entry entry;
    int x = 0, y = 0, w = 0, h = 0;  // pixels in the texture (without padding)
  };
  bool Place(int w, int h, int& x, int& y);
  bool Grow();
  void UpdateUv(Slot& slot) const;
  void PlaceWhite();

  const Font& font_;
  UiTexture texture_;
  std::unique_ptr<Packer> packer_;
  std::unordered_map<std::uint64_t, Slot> entries_;
  std::vector<std::uint8_t> scratch_;
  std::uint32_t generation_ = 0;
  Vec2 whiteUv_{0.0f};
  bool warnedFull_ = false;
};

}  // namespace engine
