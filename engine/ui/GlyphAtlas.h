#pragma once
// GlyphAtlas: a font's cache of rasterised glyphs, packed (stb_rect_pack) into one texture.
// A glyph is rasterised once per raster size (RasterSize: every pixel size up to
// kExactSizes, a fixed ladder of sizes above) and drawn scaled from there, so text whose size
// changes every frame rasterises nothing new once its sizes have been seen.
//
// The texture starts at kInitialSize and doubles up to the atlas's maximum side; each doubling
// packs every glyph again: generation() and regrowthCount() increase and every Entry's UVs
// change, so quads built before hold stale UVs (UiSystem builds its draw list again).
// When the texture is full at its maximum, a glyph that does not fit is drawn as nothing for
// the rest of the frame, and at the first use of the atlas after the next NewFrame() the atlas
// is emptied (every glyph forgotten, the texture cleared, resets() increases): a frame's quads
// never see a reset, and the atlas never outgrows its bound. A glyph larger than the whole
// atlas is never drawn (logged once). Each placed glyph marks its region changed in the
// texture (UiTexture::Touch), so renderers copy only new glyphs. Main thread only.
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
  static constexpr int kInitialSize = 1024;
  static constexpr int kMaxSize = 2048;
  static constexpr int kMaxPixelSize = 512;  // larger requests are rasterised at this size
  static constexpr int kExactSizes = 48;     // pixel sizes up to this are rasterised as asked

  // An atlas whose texture starts at `initialSize` and grows to at most `maxSize` pixels a side
  // (both rounded up to at least 16; the initial size is at most the maximum).
  explicit GlyphAtlas(const Font& font, int initialSize = kInitialSize, int maxSize = kMaxSize);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  struct Entry {
    Vec2 uvTopLeft{0.0f};
    Vec2 uvBottomRight{0.0f};
    // Top-left corner of the bitmap relative to the pen on the baseline, in pixels of the
    // raster size, y down.
    Vec2 offset{0.0f};
    // Bitmap size in pixels of the raster size; zero when there is nothing to draw.
    Vec2 size{0.0f};
    // The em size in pixels the bitmap was rasterised at (RasterSize of the request).
    int rasterSize = 0;
  };

  // The pixel em size glyphs asked for at `pixelSize` are rasterised at: `pixelSize` itself up
  // to kExactSizes, else the smallest size of the ladder (four steps an octave, about 19% apart)
  // that is at least `pixelSize`, at most kMaxPixelSize. Requests below 1 count as 1.
  static int RasterSize(int pixelSize);

  // The glyph of `codepoint` for pixel em size `pixelSize`, rasterised at RasterSize(pixelSize)
  // the first time. The UVs hold until the atlas regrows or is reset.
  Entry Get(char32_t codepoint, int pixelSize);

  // Starts a new frame of text drawing for every atlas: one that filled up is emptied at its
  // next use. UiSystem calls it before it builds a frame's draw list.
  static void NewFrame();

  const UiTexture& texture() const { return texture_; }
  // A texture coordinate inside a block of opaque white texels kept in the atlas, so that
  // plain-colour quads can share the atlas's texture (and draw call) with text. It stays put
  // when the atlas is reset.
  Vec2 whiteUv() const { return whiteUv_; }
  std::uint32_t generation() const { return generation_; }
  // Regrowths of every atlas of the process so far: a draw-list builder that sees this change
  // while building rebuilds, so no quad keeps UVs from before a regrowth.
  static std::uint64_t regrowthCount();
  int glyphCount() const { return static_cast<int>(entries_.size()); }
  int maxSize() const { return maxSize_; }
  // Times this atlas was emptied because it was full.
  int resets() const { return resets_; }

 private:
  struct Packer;
  struct Slot {
    Entry entry;
    int x = 0, y = 0, w = 0, h = 0;  // pixels in the texture (without padding)
  };
  bool Place(int w, int h, int& x, int& y);
  bool Grow();
  void Empty();
  void UpdateUv(Slot& slot) const;
  void PlaceWhite();

  const Font& font_;
  int initialSize_;
  int maxSize_;
  UiTexture texture_;
  std::unique_ptr<Packer> packer_;
  std::unordered_map<std::uint64_t, Slot> entries_;
  std::vector<std::uint8_t> scratch_;
  std::vector<std::uint8_t> moved_;     // the old pixels while regrowing
  std::vector<std::uint8_t> repacked_;  // one glyph's coverage while regrowing
  std::uint32_t generation_ = 0;
  Vec2 whiteUv_{0.0f};
  bool full_ = false;            // a glyph did not fit at the maximum size
  std::uint64_t fullFrame_ = 0;  // the NewFrame count when it filled up
  int resets_ = 0;
  bool warnedFull_ = false;
  bool warnedTooLarge_ = false;
};

}  // namespace engine
