#pragma once
// The SDL2 window with its OpenGL context (3.3 core, or OpenGL ES 3.0). Offscreen windows use
// SDL's offscreen video driver (EGL, Mesa's software GL when there is no GPU) and need no
// display; when that driver cannot make a context and an X display exists (Xvfb), a hidden
// X11 window is used instead. Main thread only; at most one window at a time.
#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>

union SDL_Event;
struct SDL_Window;

namespace engine {

enum class GlApi {
  Core33,  // desktop OpenGL 3.3 core profile
  Gles30,  // OpenGL ES 3.0 (the shaders are written for both)
};

struct WindowSettings {
  std::string title = "Squadfall";
  int width = 1280;  // window size in points (before high-DPI scaling), >= 1
  int height = 720;
  bool fullscreen = false;  // desktop-resolution fullscreen
  bool vsync = true;
  bool highDpi = true;  // drawable in device pixels on high-DPI screens
  bool resizable = true;
  bool offscreen = false;  // no display needed: frames are only read back
  GlApi api = GlApi::Core33;
};

class Window;

// A window, or the reason there is none. When no display is available the reason says so
// ("no display is available ...") and names --headless.
struct WindowOpenResult {
  std::unique_ptr<Window> window;
  std::string error;
};

class Window {
 public:
  static WindowOpenResult Open(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  glm::ivec2 Size() const;          // points
  glm::ivec2 DrawableSize() const;  // pixels of the default framebuffer
  // The resolution frames are rendered at: the one set by SetResolution for a fullscreen
  // window, else the drawable size.
  glm::ivec2 RenderSize() const;

  // Applies a display resolution (pixels, >= 1): fullscreen renders at exactly that size and
  // scales to the screen; windowed resizes the window. `refreshHz` is kept for the frame pacer.
  void SetResolution(int width, int height, bool fullscreen, int refreshHz);
  bool SetFullscreen(bool fullscreen);
  bool Fullscreen() const { return fullscreen_; }
  int RefreshRate() const { return refreshHz_; }
  // False when the driver refuses the swap interval.
  bool SetVsync(bool vsync);

  void SwapBuffers();
  // Takes window events (resize, close); other events are ignored. Returns true for those used.
  bool HandleEvent(const SDL_Event& event);
  bool CloseRequested() const { return closeRequested_; }

  bool Offscreen() const { return offscreen_; }
  // The SDL window, for the input layer's screen queries.
  SDL_Window* sdlWindow() const { return window_; }
  GlApi Api() const { return api_; }
  // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
  std::string_view Driver() const { return driver_; }
  // "OpenGL ES 3.2 Mesa ..." etc.
  const std::string& GlDescription() const { return glDescription_; }

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  bool fullscreen_ = false;
  bool closeRequested_ = false;
  int refreshHz_ = 60;
  glm::ivec2 resolution_{0};  // 0: follow the drawable
  GlApi api_ = GlApi::Core33;
  std::string driver_;
  std::string glDescription_;
};

}  // namespace engine
