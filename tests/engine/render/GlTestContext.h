#pragma once
// An offscreen window with a GL renderer for pixel tests. Tests that need GL call
// SF_REQUIRE_GL(ctx) first: without a context they are skipped with the reason.
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "tests/engine/render/DriverLeakScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::test {

struct GlTestContext {
  DriverLeakScope leaks;  // first in, last out
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  std::string error;

  explicit GlTestContext(GlApi api = GlApi::Core33, int width = 64, int height = 64) {
    WindowSettings settings;
    settings.offscreen = true;
    settings.width = width;
    settings.height = height;
    settings.api = api;
    WindowOpenResult opened = Window::Open(settings);
    if (!opened.window) {
      error = opened.error;
      return;
    }
    window = std::move(opened.window);
    renderer = GlRenderer::Create(&error);
  }
  ~GlTestContext() {
    renderer.reset();  // GL objects go before their context
    window.reset();
  }
  bool Ready() const { return renderer != nullptr; }
};

}  // namespace engine::test

#define SF_REQUIRE_GL(ctx)                                                            \
  do {                                                                                \
    if (!(ctx).Ready()) GTEST_SKIP() << "no GL context can be made: " << (ctx).error; \
  } while (0)
