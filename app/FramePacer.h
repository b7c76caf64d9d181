#pragma once
// Paces the windowed frame loop. With vsync the swap waits for the display and frames are not
// held further; without it (switched off, refused by the driver, or accepted by a driver whose
// swap does not wait, seen as frames coming much faster than the display refreshes) frames are
// held to the world's target frame rate by sleeping, so an idle menu does not spin. While the
// window is hidden or minimized no frame is due: the pacer sleeps instead and nothing is
// drawn. The clock and the sleep are given, so the pacing is tested on a fake clock. Main
// thread only.
#include <functional>
#include <optional>

class FramePacer {
 public:
  using Clock = std::function<double()>;      // seconds, never decreasing
  using Sleep = std::function<void(double)>;  // sleeps about this many seconds (> 0)

  // How long one call sleeps while the window is hidden or minimized (seconds).
  static constexpr double kHiddenSleep = 0.1;
  // The rate held when the target is 0 or less ("no preference") and there is no vsync.
  static constexpr int kDefaultFrameRate = 60;

  // Frames in a row that, with vsync on, come in under half a display refresh before the swap
  // is taken not to wait.
  static constexpr int kFastFramesForNoVsync = 10;

  struct Window {
    bool vsync = false;    // the swap interval is set to wait for the display
    bool hidden = false;   // hidden or minimized: nothing would be seen
    int refreshRate = 60;  // the display's refreshes per second (0 or less: unknown, 60)
  };

  FramePacer(Clock clock, Sleep sleep) : clock_(std::move(clock)), sleep_(std::move(sleep)) {}

  // Waits until the next frame is due and returns the real seconds since the previous frame
  // began (0 for the first), or sleeps kHiddenSleep and returns nullopt when the window is
  // hidden. A late frame is not made up for by shorter ones; time spent hidden is not counted.
  std::optional<double> NextFrame(const Window& window, int targetFrameRate);

 private:
  Clock clock_;
  Sleep sleep_;
  bool started_ = false;
  int fastFrames_ = 0;      // vsync frames in a row under half a refresh
  bool vsyncWaits_ = true;  // false once the swap was seen not to wait
  double lastStart_ = 0.0;  // when the previous frame began
  double due_ = 0.0;        // when the next frame may begin
};
