/*
 * Opens the SDL window and its GL context, and handles its size, swap and close state. Open starts
 * SDL video, sets the context attributes, creates the window and then the context, and checks the
 * context's version before handing the window over. The Window object owns all three SDL
 * resources, so its destructor also cleans up after an Open that stops halfway. SDL's video
 * subsystem doubles as the mark that a window exists.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cstdlib>

#include "engine/render/LeakCheckPin.h"

namespace engine {
namespace {

constexpr std::string_view kNoDisplay = "no display is available";
constexpr std::string_view kHeadlessHint = "; run with --headless (or --screenshot for offscreen frames)";

// Must run before SDL_CreateWindow, because SDL picks the window's pixel format from these
// attributes. The reset drops values left by an earlier window.
void SetContextAttributes(GlApi api) {
  SDL_GL_ResetAttributes();
  if (api == GlApi::Gles30) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  }
  // Frames are drawn into our own framebuffers; the window only receives the final picture.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Depth and stencil are needed only in those framebuffers, not in the window's own.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// Names the SDL drivers that run without showing anything on a screen.
bool IsDisplaylessDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// Starts SDL video on `driver` ("" lets SDL choose); the hint overrides SDL_VIDEODRIVER.
bool StartVideo(const char* driver, std::string* error) {
  if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
  const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
  // Reset after the attempt so that the forced driver does not carry over to a later start.
  if (driver != nullptr) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (result != 0) {
    *error = SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace

WindowOpenResult Window::Open(const WindowSettings& settings) {
  WindowOpenResult result;
  // Running video means another Window is alive; its destructor shuts video down and so allows the
  // next Open.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    result.error = "a window is already open";
    return result;
  }
  std::string error;
  bool started = false;
  if (settings.offscreen) {
    started = StartVideo("offscreen", &error);
    // X11 is tried only when DISPLAY is set, and `error` then tells of the last attempt made.
    if (!started && std::getenv("DISPLAY") != nullptr) started = StartVideo("x11", &error);
    if (!started) {
      result.error = fmt::format("offscreen video is not available: {}", error);
      return result;
    }
  } else {
    started = StartVideo(nullptr, &error);
    if (!started) {
      result.error = fmt::format("{} ({}){}", kNoDisplay, error, kHeadlessHint);
      return result;
    }
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    const std::string_view chosen = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL falls back to its offscreen driver when no display server answers; a windowed run
    // would then show nothing, so that is reported as no display unless it was asked for.
    if (IsDisplaylessDriver(chosen) && (requested == nullptr || chosen != requested)) {
      // No Window object exists yet to shut video down, so it is done by hand.
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      result.error = fmt::format("{} (SDL found only its '{}' video driver){}", kNoDisplay, chosen, kHeadlessHint);
      return result;
    }
  }

  // From here on the object owns the started video, and each early return releases what was made
  // so far.
  std::unique_ptr<Window> w(new Window());
  w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  w->offscreen_ = settings.offscreen;
  w->api_ = settings.api;
  SetContextAttributes(settings.api);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (settings.offscreen) flags |= SDL_WINDOW_HIDDEN;
  if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  // An offscreen window stays hidden, so resizing and fullscreen are ignored for it.
  if (settings.resizable && !settings.offscreen) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen && !settings.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, settings.width), std::max(1, settings.height), flags);
  if (w->window_ == nullptr) {
    result.error = fmt::format("cannot create the window: {}", SDL_GetError());
    return result;  // ~Window shuts video down
  }
  // SDL also makes the new context current, which the version query and glGetString below depend
  // on.
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (w->context_ == nullptr) {
    result.error = fmt::format("cannot create an {} context: {}",
                               settings.api == GlApi::Gles30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core", SDL_GetError());
    return result;
  }
  PinLoadedLibrariesForLeakCheck();
  // epoxy gives ten times the major version plus the minor, so 3.3 is 33. Newer contexts pass: 46
  // is fine for Core33, while a desktop context never satisfies Gles30.
  const int version = epoxy_gl_version();
  const bool es = !epoxy_is_desktop_gl();
  if ((settings.api == GlApi::Core33 && (es || version < 33)) ||
      (settings.api == GlApi::Gles30 && (!es || version < 30))) {
    result.error = fmt::format("the GL context is version {}.{}{}, too old or of the wrong kind", version / 10,
                               version % 10, es ? " ES" : "");
    return result;
  }
  const char* glVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->glDescription_ = fmt::format("{} ({})", glVersion ? glVersion : "?", glRenderer ? glRenderer : "?");
  w->fullscreen_ = settings.fullscreen && !settings.offscreen;
  // A refused swap interval does not make Open fail.
  w->SetVsync(settings.vsync && !settings.offscreen);
  result.window = std::move(w);
  return result;
}

// Released in reverse order of creation: the context needs its window, and both need SDL video.
// Null members are steps that Open did not reach.
Window::~Window() {
  if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
  glm::ivec2 s(0);
  SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 s(0);
  SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  // Falls back to the size in points when SDL reports no pixels, and then to at least 1 by 1, so
  // callers never get a zero dimension.
  if (s.x <= 0 || s.y <= 0) s = Size();
  return glm::max(s, glm::ivec2(1));
}

glm::ivec2 Window::RenderSize() const {
  // resolution_ is also stored by a windowed SetResolution, but it counts only while fullscreen_
  // is set.
  if (fullscreen_ && resolution_.x > 0 && resolution_.y > 0) return resolution_;
  return DrawableSize();
}

void Window::SetResolution(int width, int height, bool fullscreen, int refreshHz) {
  resolution_ = glm::ivec2(std::max(1, width), std::max(1, height));
  // Zero or a negative rate keeps the previous one.
  refreshHz_ = refreshHz > 0 ? refreshHz : refreshHz_;
  if (!fullscreen) SDL_SetWindowSize(window_, resolution_.x, resolution_.y);
  SetFullscreen(fullscreen);
}

// fullscreen_ changes only once SDL has accepted the switch, so RenderSize keeps matching the real
// mode after a failure. Offscreen windows refuse both directions.
bool Window::SetFullscreen(bool fullscreen) {
  if (offscreen_) return false;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  fullscreen_ = fullscreen;
  return true;
}

bool Window::SetVsync(bool vsync) {
  // Adaptive sync first (late frames tear instead of waiting a whole refresh), then plain.
  if (vsync && SDL_GL_SetSwapInterval(-1) == 0) return true;
  return SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

// A close request only raises a flag that the owner reads through CloseRequested; the window stays
// open until it is destroyed. Events of other windows are left for others to handle.
bool Window::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    closeRequested_ = true;
    return true;
  }
  if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return false;
  if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
  // Sizes are read fresh every frame (DrawableSize), so a resize needs no further bookkeeping.
  return true;
}

}  // namespace engine
