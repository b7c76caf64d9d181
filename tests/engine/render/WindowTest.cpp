/*
 * Opens windows with the display variables removed, so the outcome does not depend on the desktop
 * the tests run under. A windowed open must fail with a helpful message, while an offscreen one is
 * taken through its size, fullscreen and quit handling.
 */
#include "engine/render/Window.h"

#include "tests/engine/render/DriverLeakScope.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

TEST(Window, WithoutADisplayAWindowedOpenSaysSoAndSuggestsHeadless) {
  // No display server to reach: SDL can only fall back to its displayless drivers.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  // An inherited value would name a driver for SDL and bypass its own choice.
  unsetenv("SDL_VIDEODRIVER");
  test::DriverLeakScope leaks;
  WindowSettings settings;
  settings.width = 32;
  settings.height = 32;
  WindowOpenResult opened = Window::Open(settings);
  EXPECT_EQ(opened.window, nullptr);
  EXPECT_NE(opened.error.find("no display is available"), std::string::npos) << opened.error;
  EXPECT_NE(opened.error.find("--headless"), std::string::npos) << opened.error;
}

TEST(Window, AnOffscreenWindowNeedsNoDisplayAndReportsItsSize) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  test::DriverLeakScope leaks;
  WindowSettings settings;
  settings.offscreen = true;
  settings.width = 48;
  settings.height = 32;
  WindowOpenResult opened = Window::Open(settings);
  // Offscreen GL depends on the machine, and the lines below dereference the window.
  if (!opened.window) GTEST_SKIP() << "no offscreen GL here: " << opened.error;
  EXPECT_TRUE(opened.window->Offscreen());
  EXPECT_EQ(opened.window->RenderSize(), glm::ivec2(48, 32));
  EXPECT_FALSE(opened.window->GlDescription().empty());
  EXPECT_FALSE(opened.window->SetFullscreen(true)) << "an offscreen window has no screen to fill";
  // `opened` still owns the first window, so a second open is refused with an error.
  EXPECT_EQ(Window::Open(settings).error, "a window is already open");
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(opened.window->CloseRequested());
  EXPECT_TRUE(opened.window->HandleEvent(quit));
  EXPECT_TRUE(opened.window->CloseRequested());
}

}  // namespace
}  // namespace engine
