/*
 * Judges a rendered frame by its file on disk: ExpectShot has the renderer write the PNG, then
 * DistinctColours decodes it again and counts its colours, so a missing or unreadable file counts
 * as 0 and misses any positive minimum.
 */
#include "PictureCheck.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdint>
#include <optional>
#include <set>

#include "engine/render/RenderSystem.h"

namespace app_testing {

int DistinctColours(const std::filesystem::path& file) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) return 0;
  std::set<std::uint32_t> colours;
  for (int i = 0; i < width * height; ++i) {
    const stbi_uc* p = pixels + i * 4;
    // Alpha is left out of the key, so pixels that differ only in transparency count as one
    // colour.
    colours.insert((std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
  }
  stbi_image_free(pixels);
  return static_cast<int>(colours.size());
}

void ExpectShot(GameStack& game, const std::filesystem::path& folder, const std::string& name, int minColours) {
  const std::filesystem::path file = folder / (name + ".png");
  const std::optional<std::string> error = game.renderer().WriteScreenshot(file.string());
  ASSERT_FALSE(error) << *error;
  EXPECT_GE(DistinctColours(file), minColours) << file;
}

}  // namespace app_testing
