#pragma once
// Paces the windowed frame loop. With vsync the swap waits for the display and frames are not
// held further; without it (switched off, or refused by the driver) frames are held to the
// world's target frame rate by sleeping, so an idle menu does not spin. While the window is
// hidden or minimized no frame is due: the pacer sleeps instead and nothing is drawn. The clock
// and the sleep are given, so the pacing is tested on a fake clock. Main thread only.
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

  struct Window {
    bool vsync = false;   // the swap waits for the display
    bool hidden = false;  // hidden or minimized: nothing would be seen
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
  double lastStart_ = 0.0;  // when the previous frame began
  double due_ = 0.0;        // when the next frame may begin
};
