// Writes PNGs of the UI showcase screen rendered offscreen at two sizes, after a second of
// frames with a navigation step, for looking at what the UI draws: ui_snapshot [DIR].
#include <cstdio>
#include <string>

#include "bench/ui/ShowcaseScreen.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiRenderBridge.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

bool Snapshot(glm::ivec2 size, const std::string& path) {
  TypeRegistry registry;
  RegisterUiTypes(registry);
  RegisterRenderTypes(registry);
  World world(registry);
  world.CreateScene("UiShowcase", 0);
  UiSystem ui(world);
  TweenSystem tweens(world);
  WindowSettings settings;
  settings.offscreen = true;
  settings.width = size.x;
  settings.height = size.y;
  RenderSystem::Created created = RenderSystem::CreateWindowed(world, settings);
  if (!created.system) {
    std::fprintf(stderr, "ui_snapshot: %s\n", created.error.c_str());
    return false;
  }
  world.SetHeadless(false);
  UiRenderBridge bridge(ui, *created.system);
  bench::ShowcaseScreen::Build(world, tweens);
  for (int frame = 1; frame <= 60; ++frame) {
    if (frame == 20) {
      UiInput down;
      down.navigate = NavDirection::Down;  // focus moves from Play to Options
      ui.SetInput(down);
    }
    world.Tick(1.0 / 60.0);
  }
  if (auto error = created.system->WriteScreenshot(path)) {
    std::fprintf(stderr, "ui_snapshot: %s\n", error->c_str());
    return false;
  }
  std::printf("%s: %zu quads, %u draw calls\n", path.c_str(), ui.drawList().size(), created.system->Stats().drawCalls);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  SetConsoleLogging(false);
  const bool desktop = Snapshot({1280, 720}, dir + "/ui_showcase_1280x720.png");
  const bool phone = Snapshot({844, 390}, dir + "/ui_showcase_844x390.png");
  return desktop && phone ? 0 : 1;
}
