#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb/stb_rect_pack.h>

namespace engine {
namespace {
constexpr int kPadding = 1;  // empty pixels around each glyph so filtering never bleeds
constexpr int kMinSide = 16;
std::uint64_t g_regrowths = 0;
std::uint64_t g_frames = 0;

// Raster sizes above kExactSizes: kExactSizes * 2^(k/4) rounded, k = 1, 2, ..., then
// kMaxPixelSize (57, 68, 81, 96, 114, 136, 161, 192, ...). A glyph is drawn at most about 16%
// smaller than it was rasterised; at these sizes its strokes are several pixels wide, so
// bilinear filtering shows it without visible softening. Four steps an octave keep a caption
// that shrinks from 134 to 58 pixels to five raster sizes.
struct Ladder {
  std::array<int, 32> sizes{};
  int count = 0;
  Ladder() {
    for (int k = 1; count < static_cast<int>(sizes.size()); ++k) {
      const int size = static_cast<int>(std::lround(GlyphAtlas::kExactSizes * std::exp2(k / 4.0)));
      if (size >= GlyphAtlas::kMaxPixelSize) break;
      sizes[static_cast<std::size_t>(count++)] = size;
    }
    sizes[static_cast<std::size_t>(count++)] = GlyphAtlas::kMaxPixelSize;
  }
};
}  // namespace

std::uint64_t GlyphAtlas::regrowthCount() { return g_regrowths; }
void GlyphAtlas::NewFrame() { ++g_frames; }

int GlyphAtlas::RasterSize(int pixelSize) {
  if (pixelSize <= kExactSizes) return std::max(pixelSize, 1);
  static const Ladder ladder;
  const int* end = ladder.sizes.data() + ladder.count;
  const int* found = std::lower_bound(ladder.sizes.data(), end, pixelSize);
  return found == end ? kMaxPixelSize : *found;
}

// The context keeps pointers into `nodes`, so the vector may change only together with a new
// stbrp_init_target, as Reset does. One node per pixel of width is enough for stb_rect_pack never
// to run out of them.
struct GlyphAtlas::Packer {
  stbrp_context context{};
  std::vector<stbrp_node> nodes;
  void Reset(int width, int height) {
    nodes.assign(static_cast<std::size_t>(width), stbrp_node{});
    stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
  }
};

GlyphAtlas::GlyphAtlas(const Font& font, int initialSize, int maxSize)
    : font_(font),
      initialSize_(std::max(initialSize, kMinSide)),
      maxSize_(std::max(maxSize, initialSize_)),
      texture_(font.name() + " glyphs", initialSize_, initialSize_),
      packer_(std::make_unique<Packer>()) {
  packer_->Reset(texture_.width(), texture_.height());
  PlaceWhite();
}

// The white block is always the first rectangle packed into an empty texture, so it lands on
// the same texels after every regrowth and reset.
void GlyphAtlas::PlaceWhite() {
  constexpr int kWhite = 4;
  const std::uint8_t coverage[kWhite * kWhite] = {255, 255, 255, 255, 255, 255, 255, 255,
                                                  255, 255, 255, 255, 255, 255, 255, 255};
  int x = 0, y = 0;
  if (!Place(kWhite, kWhite, x, y)) return;
  texture_.WriteCoverage(x, y, kWhite, kWhite, coverage, kWhite);
  whiteUv_ = Vec2(static_cast<float>(x) + 0.5f * kWhite, static_cast<float>(y) + 0.5f * kWhite) /
             Vec2(static_cast<float>(texture_.width()), static_cast<float>(texture_.height()));
}

GlyphAtlas::~GlyphAtlas() = default;

// Reserves the glyph plus its border and returns the inner corner: a 10 x 12 glyph takes 12 x 14
// pixels. On failure `x` and `y` are left as they were.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  stbrp_rect rect{};
  rect.w = w + 2 * kPadding;
  rect.h = h + 2 * kPadding;
  if (!stbrp_pack_rects(&packer_->context, &rect, 1) || !rect.was_packed) return false;
  x = rect.x + kPadding;
  y = rect.y + kPadding;
  return true;
}

void GlyphAtlas::UpdateUv(Slot& slot) const {
  const Vec2 extent(static_cast<float>(texture_.width()), static_cast<float>(texture_.height()));
  slot.entry.uvTopLeft = Vec2(static_cast<float>(slot.x), static_cast<float>(slot.y)) / extent;
  slot.entry.uvBottomRight = Vec2(static_cast<float>(slot.x + slot.w), static_cast<float>(slot.y + slot.h)) / extent;
}

// Doubles the texture (up to the maximum) and packs every glyph again, tallest first, copying
// its pixels over.
bool GlyphAtlas::Grow() {
  const int size = std::min(texture_.width() * 2, maxSize_);
  if (size <= texture_.width()) return false;
  std::vector<Slot*> order;
  order.reserve(entries_.size());
  for (auto& [key, slot] : entries_)
    if (slot.w > 0) order.push_back(&slot);
  std::sort(order.begin(), order.end(), [](const Slot* a, const Slot* b) { return a->h > b->h; });
  moved_ = texture_.pixels();
  const int oldWidth = texture_.width();
  texture_.Reset(size, size);
  packer_->Reset(size, size);
  PlaceWhite();
  for (Slot* slot : order) {
    int x = 0, y = 0;
    if (!Place(slot->w, slot->h, x, y)) {  // cannot happen: the area at least doubled
      slot->w = slot->h = 0;
      slot->entry.size = Vec2(0.0f);
      continue;
    }
    repacked_.resize(static_cast<std::size_t>(slot->w) * static_cast<std::size_t>(slot->h));
    for (int row = 0; row < slot->h; ++row)
      for (int col = 0; col < slot->w; ++col)
        repacked_[static_cast<std::size_t>(row * slot->w + col)] =
            moved_[(static_cast<std::size_t>(slot->y + row) * static_cast<std::size_t>(oldWidth) +
                    static_cast<std::size_t>(slot->x + col)) *
                       4u +
                   3u];
    texture_.WriteCoverage(x, y, slot->w, slot->h, repacked_.data(), slot->w);
    slot->x = x;
    slot->y = y;
  }
  for (auto& [key, slot] : entries_) UpdateUv(slot);
  texture_.Touch();
  ++generation_;
  ++g_regrowths;
  return true;
}

// Forgets every glyph and clears the texture, keeping its size and the white block.
void GlyphAtlas::Empty() {
  entries_.clear();
  texture_.Reset(texture_.width(), texture_.height());
  packer_->Reset(texture_.width(), texture_.height());
  PlaceWhite();
  texture_.Touch();
  full_ = false;
  ++generation_;
  ++resets_;
}

GlyphAtlas::Entry GlyphAtlas::Get(char32_t codepoint, int pixelSize) {
  if (full_ && fullFrame_ != g_frames) Empty();
  const int rasterSize = RasterSize(std::min(pixelSize, kMaxPixelSize));
  const std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 16) | static_cast<std::uint64_t>(rasterSize);
  auto found = entries_.find(key);
  if (found != entries_.end()) return found->second.entry;

  Slot slot;
  slot.entry.rasterSize = rasterSize;
  const Font::GlyphBitmap bitmap = font_.Rasterize(codepoint, rasterSize, scratch_);
  slot.entry.offset = Vec2(static_cast<float>(bitmap.xOffset), static_cast<float>(bitmap.yOffset));
  if (bitmap.width > 0) {
    if (bitmap.width + 2 * kPadding > maxSize_ || bitmap.height + 2 * kPadding > maxSize_) {
      if (!warnedTooLarge_)
        LogWarning("ui: glyphs of " + font_.name() + " at " + std::to_string(rasterSize) +
                   " px are larger than its whole atlas and are not drawn");
      warnedTooLarge_ = true;
      return entries_.emplace(key, slot).first->second.entry;  // remembered as nothing to draw
    }
    int x = 0, y = 0;
    bool placed = Place(bitmap.width, bitmap.height, x, y);
    while (!placed && Grow()) placed = Place(bitmap.width, bitmap.height, x, y);
    if (!placed) {
      // Full at the maximum size: nothing for the rest of this frame, emptied in the next.
      if (!full_) fullFrame_ = g_frames;
      full_ = true;
      if (!warnedFull_)
        LogWarning("ui: the glyph atlas of " + font_.name() + " is full at " + std::to_string(maxSize_) +
                   " px; it is emptied and filled again from the next frame");
      warnedFull_ = true;
      return slot.entry;  // not remembered: asked again after the reset
    }
    slot.x = x;
    slot.y = y;
    slot.w = bitmap.width;
    slot.h = bitmap.height;
    slot.entry.size = Vec2(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
    texture_.WriteCoverage(x, y, bitmap.width, bitmap.height, scratch_.data(), bitmap.width);
    texture_.Touch(PixelRect{x, y, bitmap.width, bitmap.height});
    UpdateUv(slot);
  }
  return entries_.emplace(key, slot).first->second.entry;
}

}  // namespace engine
