// Writes PNGs of the benchmark scenes (the showcase in every world's sky, and the arena)
// rendered offscreen, for looking at what the renderer draws: render_snapshot [DIR] [WxH].
#include "bench/render/ArenaScene.h"
#include "bench/render/ShowcaseScene.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {

// Runs 30 steps, half a second of scene time, so sparks and tracers are in the picture; only the
// last frame is saved. Returns false if there are no pixels or the file can't be written.
template <typename Scene>
bool Write(GlRenderer& renderer, Scene& scene, glm::ivec2 size, const std::string& path) {
  RenderList list;
  const FramePlan* plan = nullptr;
  for (int frame = 0; frame < 30; ++frame) {
    scene.Fill(list, 1.0f / 60.0f);
    plan = &renderer.Render(list, size);
  }
  std::optional<Image> image = renderer.ReadPixels();
  std::string error;
  if (!image || !image->WritePng(path, &error)) {
    // WritePng is skipped when there is no image, so an empty error then means that reading the
    // pixels gave nothing.
    std::fprintf(stderr, "%s\n", error.empty() ? "no pixels" : error.c_str());
    return false;
  }
  std::printf("%s: %u draw calls, %u batches, %u triangles\n", path.c_str(), plan->stats.drawCalls, plan->stats.batches,
              plan->stats.triangles);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  glm::ivec2 size{960, 540};
  // Both numbers must parse: 800x600 gives 2, while 800 alone gives 1 and ends with exit code 2.
  if (argc > 2 && std::sscanf(argv[2], "%dx%d", &size.x, &size.y) != 2) {
    std::fprintf(stderr, "render_snapshot: size must be WxH\n");
    return 2;
  }
  WindowSettings settings;
  settings.offscreen = true;
  WindowOpenResult opened = Window::Open(settings);
  if (!opened.window) {
    std::fprintf(stderr, "render_snapshot: %s\n", opened.error.c_str());
    return 1;
  }
  std::string error;
  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(&error);
  if (!renderer) {
    std::fprintf(stderr, "render_snapshot: %s\n", error.c_str());
    return 1;
  }
  bool ok = true;
  for (int world = 0; world < 5; ++world) {
    bench::ShowcaseScene showcase(world);
    // Write stands to the left of the &&, so it runs even after an earlier failure, and one bad
    // image does not stop the rest.
    ok = Write(*renderer, showcase, size,
               dir + "/showcase_" + bench::WorldPalettes()[static_cast<std::size_t>(world)].name + ".png") &&
         ok;
  }
  bench::ArenaScene arena;
  ok = Write(*renderer, arena, size, dir + "/arena.png") && ok;
  // Releases the GL objects while opened still holds the window.
  renderer.reset();
  return ok ? 0 : 1;
}
