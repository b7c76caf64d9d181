/*
 * Parses a TrueType file held in memory and answers metric and bitmap queries from it. Load reads
 * the file and hands its bytes to FromBytes, which checks them, fills Impl and only then creates
 * the Font, so an existing Font has usable metrics. Metrics stay in font units and are scaled at
 * each query, so one Font serves every size.
 */
#include "engine/ui/Font.h"

#include <array>

#include <fmt/format.h>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/ui/FontLocator.h"
#include "engine/ui/GlyphAtlas.h"

// The implementation stays private to this file (static linkage), so no other module's copy
// of stb_truetype can clash with it.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {

// `info` points into `bytes` rather than copying them, so `bytes` must not change once the font is
// initialised. Impl lives on the heap, which keeps both in place while its owner is moved.
struct Font::Impl {
  std::vector<std::uint8_t> bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
  std::array<int, 128> asciiAdvance{};       // font units
  float unitsToEm = 1.0f;                    // em size 1 in font units, inverted

  // Font units to the caller's units: with 2048 units per em, unitsToEm is 1/2048, so size 16
  // gives 0.0078125 and an advance of 1024 units becomes 8.
  float Scale(float size) const { return size * unitsToEm; }
  int AdvanceUnits(char32_t codepoint) const {
    // ASCII comes from the table filled at load; other codepoints are looked up in the font on
    // every call.
    if (codepoint < asciiAdvance.size()) return asciiAdvance[codepoint];
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(codepoint), &advance, &bearing);
    return advance;
  }
};

// The atlas receives a reference to this Font while it is still being built. It is declared last,
// so impl_ and name_ are set before it is created and outlive it on destruction.
Font::Font(std::unique_ptr<Impl> impl, std::string name)
    : impl_(std::move(impl)), name_(std::move(name)), atlas_(std::make_unique<GlyphAtlas>(*this)) {}

// Defined here because the header only declares Impl and GlyphAtlas, and unique_ptr needs the
// complete types to delete them.
Font::~Font() = default;

FontLoadResult Font::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  // stb_truetype is not told the buffer's length, so this check has to come before its first read.
  if (impl->bytes.size() < 12) return {nullptr, name + ": not a TrueType font (file too short)"};
  const int offset = stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes.data(), offset))
    return {nullptr, name + ": not a TrueType font (unreadable tables)"};
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  const float emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
  // The negated comparison refuses a NaN scale as well as zero and negative ones.
  if (!(emScale > 0.0f) || impl->ascent <= impl->descent) return {nullptr, name + ": font has no usable metrics"};
  impl->unitsToEm = emScale;
  for (int c = 0; c < 128; ++c) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl->info, c, &advance, &bearing);
    impl->asciiAdvance[static_cast<std::size_t>(c)] = advance;
  }
  // The constructor is private, which std::make_shared cannot reach, hence the plain new.
  return {std::shared_ptr<Font>(new Font(std::move(impl), std::move(name))), {}};
}

FontLoadResult Font::Load(const std::string& path) {
  FileReader::Bytes file = FileReader::ReadBytes(path, kMaxFileBytes);
  if (!file) return {nullptr, fmt::format("{}: the font file {}", path, file.error->reason)};
  return FromBytes(std::move(file.bytes), path);
}

const std::shared_ptr<Font>& Font::Default() {
  static std::shared_ptr<Font> font;
  static bool tried = false;
  if (tried) return font;
  // Set before the attempt, so a failure is remembered too: later calls return the same null
  // pointer without searching or logging again.
  tried = true;
  std::optional<std::string> path = FindSystemFontPath();
  if (!path) {
    LogError("ui: no system font found (install fonts-dejavu-core); text will not be drawn");
    return font;
  }
  FontLoadResult loaded = Load(*path);
  if (!loaded.font) LogError("ui: " + loaded.error);
  font = std::move(loaded.font);
  return font;
}

float Font::Ascent(float size) const { return static_cast<float>(impl_->ascent) * impl_->Scale(size); }
float Font::Descent(float size) const { return static_cast<float>(impl_->descent) * impl_->Scale(size); }
float Font::LineHeight(float size) const {
  return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(size);
}

float Font::Advance(char32_t codepoint, float size) const {
  return static_cast<float>(impl_->AdvanceUnits(codepoint)) * impl_->Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  return static_cast<float>(
             stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right))) *
         impl_->Scale(size);
}

bool Font::HasGlyph(char32_t codepoint) const {
  // Glyph index 0 is the font's missing-glyph entry, so it means the codepoint is not covered.
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

Font::GlyphBitmap Font::Rasterize(char32_t codepoint, int pixelSize, std::vector<std::uint8_t>& pixels) const {
  GlyphBitmap glyph;
  const float scale = impl_->Scale(static_cast<float>(pixelSize));
  const int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&impl_->info, index, scale, scale, &x0, &y0, &x1, &y1);
  glyph.xOffset = x0;
  glyph.yOffset = y0;
  // An empty glyph returns with its offsets set but leaves `pixels` as the caller passed it, so
  // the size must be checked before the buffer is used.
  if (x1 <= x0 || y1 <= y0 || stbtt_IsGlyphEmpty(&impl_->info, index)) return glyph;
  glyph.width = x1 - x0;
  glyph.height = y1 - y0;
  pixels.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height), 0);
  // The stride equals the width, so rows are packed without padding: a box from (1, -12) to (9, 0)
  // gives 8 x 12 pixels in 96 bytes, with yOffset -12 placing its top above the baseline.
  stbtt_MakeGlyphBitmap(&impl_->info, pixels.data(), glyph.width, glyph.height, glyph.width, scale, scale, index);
  return glyph;
}

}  // namespace engine
