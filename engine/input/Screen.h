#pragma once
// The screen as game code sees it: size in pixels, density, resolution, pointer lock and
// visibility. (The target frame rate belongs to the World, which paces the frame.) Without a
// window (headless) every setter only records its value, so the same game code runs and reads
// back what it set.
#include <SDL_video.h>

namespace engine {

class Screen {
 public:
  // Density used when the platform reports none (typical desktop density).
  static constexpr float kDefaultFallbackPixelsPerInch = 96.0f;

  // Width and height of the drawable area in pixels (1280 x 720 headless until set).
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Pixels per inch: the platform's value, or the fallback when it reports 0 or fails.
  float PixelsPerInch() const { return reportedPpi_ > 0.0f ? reportedPpi_ : fallbackPpi_; }
  // What the platform reported (0 = unknown). Set from the window's display, or by tests.
  void SetReportedPixelsPerInch(float ppi) { reportedPpi_ = ppi > 0.0f ? ppi : 0.0f; }
  void SetFallbackPixelsPerInch(float ppi) {
    if (ppi > 0.0f) fallbackPpi_ = ppi;
  }

  // Sets the window size (pixels, each at least 1), fullscreen flag and refresh rate (Hz, 0 =
  // any). Headless: records the size. Returns false, with a log line, if the window refuses.
  bool SetResolution(int width, int height, bool fullscreen, int refreshRate);
  bool Fullscreen() const { return fullscreen_; }

  // Pointer lock: the pointer is held in the window and only relative motion is reported.
  bool PointerLocked() const { return pointerLocked_; }
  void SetPointerLocked(bool locked);
  // Pointer visibility (a locked pointer is never drawn, whatever this says).
  bool PointerVisible() const { return pointerVisible_; }
  void SetPointerVisible(bool visible);

  // Binds to a window: size and density are read from it and setters act on it. nullptr
  // detaches (headless). The window must outlive the binding.
  void AttachWindow(SDL_Window* window);
  SDL_Window* Window() const { return window_; }
  // Re-reads size and density from the attached window (after a resize or display change).
  void RefreshFromWindow();
  // Converts window coordinates (SDL points, origin top left) to pixels with the origin at the
  // bottom left.
  void WindowToPixels(float x, float y, float& outX, float& outY) const;
  // Scale from window points to pixels (1 without a window).
  float PixelScale() const { return pixelScale_; }

 private:
  SDL_Window* window_ = nullptr;
  int width_ = 1280;
  int height_ = 720;
  float pixelScale_ = 1.0f;
  float reportedPpi_ = 0.0f;
  float fallbackPpi_ = kDefaultFallbackPixelsPerInch;
  bool fullscreen_ = false;
  bool pointerLocked_ = false;
  bool pointerVisible_ = true;
};

}  // namespace engine
