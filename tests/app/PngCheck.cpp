// png_check FILE [--min-colours N] [--differs-from OTHER] [--pixel X,Y,RRGGBB,TOLERANCE]...
// Exits 0 when FILE is a PNG that is not a single flat colour: at least 1% of its pixels differ
// from its commonest colour and it has at least N distinct colours (default 2). With
// --differs-from, at least 1% of its pixels must also differ from OTHER (same size), which shows
// that something moved between two frames. Each --pixel needs the pixel at (X, Y) (from the
// top-left corner) within TOLERANCE of RRGGBB in every channel. Prints what it found; exits 1
// when a check fails and 2 for bad arguments or an unreadable file.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::unique_ptr<std::uint8_t, void (*)(void*)> pixels{nullptr, stbi_image_free};  // RGBA8

  std::uint32_t At(std::size_t i) const {
    const std::uint8_t* p = pixels.get() + i * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  }
  std::size_t Count() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
};

bool Read(const char* path, Picture& out) {
  int channels = 0;
  out.pixels.reset(stbi_load(path, &out.width, &out.height, &channels, 4));
  if (!out.pixels) {
    std::fprintf(stderr, "png_check: %s: %s\n", path, stbi_failure_reason());
    return false;
  }
  return true;
}

struct PixelCheck {
  int x = 0, y = 0;
  unsigned rgb = 0;
  int tolerance = 0;
};

bool ParsePixel(const char* text, PixelCheck& out) {
  return std::sscanf(text, "%d,%d,%6x,%d", &out.x, &out.y, &out.rgb, &out.tolerance) == 4 && out.x >= 0 && out.y >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: png_check FILE [--min-colours N] [--differs-from OTHER] [--pixel X,Y,RRGGBB,TOLERANCE]...\n");
    return 2;
  }
  long minColours = 2;
  const char* other = nullptr;
  std::vector<PixelCheck> pixels;
  for (int i = 2; i < argc; i += 2) {
    PixelCheck pixel;
    if (i + 1 >= argc) {
      std::fprintf(stderr, "png_check: %s needs a value\n", argv[i]);
      return 2;
    } else if (std::strcmp(argv[i], "--min-colours") == 0) {
      minColours = std::strtol(argv[i + 1], nullptr, 10);
    } else if (std::strcmp(argv[i], "--differs-from") == 0) {
      other = argv[i + 1];
    } else if (std::strcmp(argv[i], "--pixel") == 0 && ParsePixel(argv[i + 1], pixel)) {
      pixels.push_back(pixel);
    } else {
      std::fprintf(stderr, "png_check: bad option %s %s\n", argv[i], argv[i + 1]);
      return 2;
    }
  }
  Picture picture;
  if (!Read(argv[1], picture)) return 2;
  std::unordered_map<std::uint32_t, std::size_t> counts;
  for (std::size_t i = 0; i < picture.Count(); ++i) ++counts[picture.At(i)];
  std::size_t commonest = 0;
  for (const auto& [colour, count] : counts) commonest = count > commonest ? count : commonest;
  const double varied = 100.0 * static_cast<double>(picture.Count() - commonest) / static_cast<double>(picture.Count());
  std::printf("%s: %d x %d, %zu colours, %.1f%% of the pixels differ from the commonest colour", argv[1], picture.width,
              picture.height, counts.size(), varied);
  bool ok = varied >= 1.0 && static_cast<long>(counts.size()) >= minColours;
  if (other) {
    Picture before;
    if (!Read(other, before)) return 2;
    if (before.width != picture.width || before.height != picture.height) {
      std::printf("\npng_check: %s is %d x %d, not the same size\n", other, before.width, before.height);
      return 1;
    }
    std::size_t changed = 0;
    for (std::size_t i = 0; i < picture.Count(); ++i) changed += picture.At(i) != before.At(i) ? 1 : 0;
    const double moved = 100.0 * static_cast<double>(changed) / static_cast<double>(picture.Count());
    std::printf(", %.1f%% differ from %s", moved, other);
    ok = ok && moved >= 1.0;
  }
  std::printf("%s\n", ok ? "" : " - too flat");
  for (const PixelCheck& want : pixels) {
    if (want.x >= picture.width || want.y >= picture.height) {
      std::printf("pixel (%d, %d) is outside the picture\n", want.x, want.y);
      ok = false;
      continue;
    }
    const std::uint32_t got = picture.At(static_cast<std::size_t>(want.y) * static_cast<std::size_t>(picture.width) +
                                         static_cast<std::size_t>(want.x)) >>
                              8;
    bool near = true;
    for (int shift : {16, 8, 0}) {
      const int a = static_cast<int>((got >> shift) & 0xFFu), b = static_cast<int>((want.rgb >> shift) & 0xFFu);
      near = near && std::abs(a - b) <= want.tolerance;
    }
    std::printf("pixel (%d, %d) is %06X, wanted %06X within %d%s\n", want.x, want.y, static_cast<unsigned>(got),
                want.rgb, want.tolerance, near ? "" : " - wrong");
    ok = ok && near;
  }
  return ok ? 0 : 1;
}
