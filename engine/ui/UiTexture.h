#pragma once
// UiTexture: RGBA8 pixels for UI drawing (sprites and glyph atlases), rows from the top of the
// picture down. UV (0, 0) is the top-left corner of the picture and (1, 1) the bottom-right.
// A renderer uploads it on first use and, whenever version() changes, again: only the region
// ChangedSince names when it can, else the whole picture. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/PixelRegionLog.h"

namespace engine {

class UiTexture {
 public:
  // A `width` x `height` texture filled with `rgba` (0xRRGGBBAA). Sizes below 1 become 1.
  UiTexture(std::string name, int width, int height, std::uint32_t rgba = 0x00000000u);

  // A process-unique id, never reused; renderers key their GPU copies on it.
  std::uint32_t id() const { return id_; }
  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Increases on every change of the pixels or the size.
  std::uint32_t version() const { return changes_.version(); }
  // What a copy made at `version` must copy to be current (see PixelRegionLog): an empty
  // rectangle when nothing changed, the changed region, or nullopt for the whole texture.
  std::optional<PixelRect> ChangedSince(std::uint32_t version) const { return changes_.ChangedSince(version); }
  // The changes since `version` one rectangle at a time (see PixelRegionLog::VisitChangesSince).
  template <typename Visit>
  bool VisitChangesSince(std::uint32_t version, Visit&& visit) const {
    return changes_.VisitChangesSince(version, visit);
  }
  // Row-major RGBA8, width() * height() * 4 bytes.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  // The pixels to edit in place (row-major RGBA8); call Touch after.
  std::uint8_t* MutablePixels() { return pixels_.data(); }
  // Writes one pixel; outside the texture nothing happens. Call Touch after direct edits.
  void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
  // Copies a `w` x `h` block of one-byte coverage values into the alpha channel at (x, y) with
  // white colour channels; rows of `coverage` are `stride` bytes apart. Clipped to the texture.
  // Call Touch(region) after.
  void WriteCoverage(int x, int y, int w, int h, const std::uint8_t* coverage, int stride);
  // Becomes a `width` x `height` texture of transparent black (sizes below 1 become 1): a
  // change of the whole texture.
  void Reset(int width, int height);
  // Marks every pixel changed after direct edits through SetPixel or WriteCoverage.
  void Touch() { changes_.ChangedAll(); }
  // Marks the pixels in `region` changed after direct edits inside it.
  void Touch(const PixelRect& region) { changes_.Changed(region.ClippedTo(width_, height_)); }

  // The shared 1 x 1 opaque white texture that plain-colour quads sample.
  static const UiTexture& White();

 private:
  std::uint32_t id_;
  std::string name_;
  int width_;
  int height_;
  PixelRegionLog changes_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
