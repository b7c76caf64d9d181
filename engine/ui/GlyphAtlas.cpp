/*
 * Serves glyphs from a cache keyed by codepoint and pixel size. On a miss, Get rasterises into
 * scratch_, reserves a rectangle with Place, writes the coverage and derives the UVs. When Place
 * fails, Grow doubles the texture and repacks, and Get tries again. Slots keep pixel positions
 * beside their UVs so that both the pixels and the UVs can be carried over to a larger texture.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb/stb_rect_pack.h>

namespace engine {
namespace {
constexpr int kPadding = 1;  // empty pixels around each glyph so filtering never bleeds
std::uint64_t g_regrowths = 0;
}  // namespace

std::uint64_t GlyphAtlas::regrowthCount() { return g_regrowths; }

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

GlyphAtlas::GlyphAtlas(const Font& font, int initialSize)
    : font_(font), texture_(font.name() + " glyphs", initialSize, initialSize), packer_(std::make_unique<Packer>()) {
  packer_->Reset(texture_.width(), texture_.height());
  PlaceWhite();
}

// Runs after each packer reset, since a reset forgets the block's place. whiteUv_ is the block's
// centre, where filtering reads white neighbours only: a block at (1, 1) in a 512-pixel texture
// gives 3 / 512 on both axes.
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

// Doubles the texture and packs every glyph again, tallest first, copying its pixels over.
bool GlyphAtlas::Grow() {
  const int size = texture_.width() * 2;
  // Refusing before anything is touched leaves the atlas usable. From 512 it can grow to 1024,
  // 2048 and 4096.
  if (size > kMaxSize) return false;
  std::vector<Slot*> order;
  order.reserve(entries_.size());
  for (auto& [key, slot] : entries_)
    if (slot.w > 0) order.push_back(&slot);
  std::sort(order.begin(), order.end(), [](const Slot* a, const Slot* b) { return a->h > b->h; });
  // Copied before the reset because the slots still hold positions in the old texture. The loop
  // below reads coverage from the fourth byte of each four-byte pixel: pixel (2, 1) at width 512
  // is byte (512 + 2) * 4 + 3 = 2059.
  const std::vector<std::uint8_t> old = texture_.pixels();
  const int oldWidth = texture_.width();
  texture_.Reset(size, size);
  UiTexture& texture = texture_;
  std::vector<std::uint8_t> coverage;
  packer_->Reset(size, size);
  PlaceWhite();
  for (Slot* slot : order) {
    int x = 0, y = 0;
    if (!Place(slot->w, slot->h, x, y)) return false;  // cannot happen: the area doubled twice
    coverage.resize(static_cast<std::size_t>(slot->w) * static_cast<std::size_t>(slot->h));
    for (int row = 0; row < slot->h; ++row)
      for (int col = 0; col < slot->w; ++col)
        coverage[static_cast<std::size_t>(row * slot->w + col)] =
            old[(static_cast<std::size_t>(slot->y + row) * static_cast<std::size_t>(oldWidth) +
                 static_cast<std::size_t>(slot->x + col)) * 4u + 3u];
    texture.WriteCoverage(x, y, slot->w, slot->h, coverage.data(), slot->w);
    slot->x = x;
    slot->y = y;
  }
  // Runs once all slots have moved. Entries are updated in place, so references handed out by Get
  // see the new UVs.
  for (auto& [key, slot] : entries_) UpdateUv(slot);
  texture.Touch();
  ++generation_;
  ++g_regrowths;
  return true;
}

const GlyphAtlas::Entry& GlyphAtlas::Get(char32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  // The clamped size is at most 512 and fits the low 16 bits, so keys cannot collide: 'A' (65) at
  // size 32 gives 65 * 65536 + 32.
  const std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 16) | static_cast<std::uint64_t>(pixelSize);
  auto found = entries_.find(key);
  if (found != entries_.end()) return found->second.entry;

  Slot slot;
  const Font::GlyphBitmap bitmap = font_.Rasterize(codepoint, pixelSize, scratch_);
  slot.entry.offset = Vec2(static_cast<float>(bitmap.xOffset), static_cast<float>(bitmap.yOffset));
  if (bitmap.width > 0) {
    int x = 0, y = 0;
    // One doubling may not be enough for a large glyph, hence the loop. The new slot is not in
    // entries_ yet, so Grow does not repack it, and Grow uses its own buffer, so scratch_ still
    // holds this bitmap.
    bool placed = Place(bitmap.width, bitmap.height, x, y);
    while (!placed && Grow()) placed = Place(bitmap.width, bitmap.height, x, y);
    if (placed) {
      slot.x = x;
      slot.y = y;
      slot.w = bitmap.width;
      slot.h = bitmap.height;
      slot.entry.size = Vec2(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
      texture_.WriteCoverage(x, y, bitmap.width, bitmap.height, scratch_.data(), bitmap.width);
      texture_.Touch();
      UpdateUv(slot);
    } else if (!warnedFull_) {
      warnedFull_ = true;
      LogWarning("ui: the glyph atlas of " + font_.name() + " is full; further glyphs are not drawn");
    }
  }
  // Empty and unplaced glyphs are stored too, with size zero, so they are not rasterised again.
  // References into a std::unordered_map survive rehashing, and entries are not erased, which
  // keeps the returned reference valid.
  return entries_.emplace(key, slot).first->second.entry;
}

}  // namespace engine
