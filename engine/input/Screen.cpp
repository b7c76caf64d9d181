/*
 * Keeps the screen values game code reads and, once a window is attached, passes changes to SDL
 * and reads the real size and density back. Without a window the setters only store; AttachWindow
 * later applies the stored pointer lock and visibility but takes the size from the window.
 */
#include "engine/input/Screen.h"

#include "engine/core/Log.h"

#include <SDL_events.h>
#include <SDL_mouse.h>

namespace engine {

bool Screen::SetResolution(int width, int height, bool fullscreen, int refreshRate) {
  if (width < 1 || height < 1) {
    LogError(fmt::format("screen: resolution {} x {} is not valid", width, height));
    return false;
  }
  if (!window_) {
    width_ = width;
    height_ = height;
    fullscreen_ = fullscreen;
    return true;
  }
  bool ok = true;
  if (fullscreen) {
    SDL_DisplayMode mode{};
    mode.w = width;
    mode.h = height;
    mode.refresh_rate = refreshRate > 0 ? refreshRate : 0;
    SDL_DisplayMode closest{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // With no matching mode this is null, which tells SDL to use the window's size with the
    // desktop's format and refresh rate.
    const SDL_DisplayMode* use = SDL_GetClosestDisplayMode(display, &mode, &closest) ? &closest : nullptr;
    ok = SDL_SetWindowDisplayMode(window_, use) == 0 && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0;
  } else {
    ok = SDL_SetWindowFullscreen(window_, 0) == 0;
    SDL_SetWindowSize(window_, width, height);
  }
  if (!ok) LogError(fmt::format("screen: cannot set {} x {}: {}", width, height, SDL_GetError()));
  else fullscreen_ = fullscreen;
  // Runs after a failure too, so Width() and Height() give what the window really has, not what
  // was asked.
  RefreshFromWindow();
  return ok;
}

void Screen::SetPointerLocked(bool locked) {
  pointerLocked_ = locked;
  if (window_ && SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0) {
    LogError(fmt::format("screen: pointer lock is not available: {}", SDL_GetError()));
  }
}

void Screen::SetPointerVisible(bool visible) {
  pointerVisible_ = visible;
  if (window_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Screen::AttachWindow(SDL_Window* window) {
  window_ = window;
  if (!window_) {
    // Size and density keep their last values; only the scale returns to 1.
    pixelScale_ = 1.0f;
    return;
  }
  RefreshFromWindow();
  SetPointerLocked(pointerLocked_);
  SetPointerVisible(pointerVisible_);
}

void Screen::RefreshFromWindow() {
  if (!window_) return;
  int points = 0, pointsHigh = 0;
  SDL_GetWindowSize(window_, &points, &pointsHigh);
  SDL_GetWindowSizeInPixels(window_, &width_, &height_);
  // A window 800 points wide with 1600 pixels across gives 2.
  pixelScale_ = points > 0 ? static_cast<float>(width_) / static_cast<float>(points) : 1.0f;
  float diagonal = 0.0f;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &diagonal, nullptr, nullptr) != 0) diagonal = 0.0f;
  SetReportedPixelsPerInch(diagonal);
}

void Screen::WindowToPixels(float x, float y, float& outX, float& outY) const {
  outX = x * pixelScale_;
  // With a height of 1440 and a scale of 2, y = 100 becomes 1440 - 200 = 1240.
  outY = static_cast<float>(height_) - y * pixelScale_;
}

}  // namespace engine
