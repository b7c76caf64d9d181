#include "app/FramePacer.h"

std::optional<double> FramePacer::NextFrame(const Window& window, int targetFrameRate) {
  if (window.hidden) {
    sleep_(kHiddenSleep);
    started_ = false;  // the next frame starts afresh: time spent hidden is no frame's delta
    return std::nullopt;
  }
  const double period = 1.0 / (targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate);
  double now = clock_();
  if (window.vsync && vsyncWaits_ && started_) {
    const double refresh = 1.0 / (window.refreshRate > 0 ? window.refreshRate : kDefaultFrameRate);
    fastFrames_ = now - lastStart_ < 0.5 * refresh ? fastFrames_ + 1 : 0;
    if (fastFrames_ >= kFastFramesForNoVsync) vsyncWaits_ = false;
  }
  const bool paced = !window.vsync || !vsyncWaits_;
  if (paced && started_) {
    // A sleep may wake early; a few more short ones finish the wait (bounded, so a clock that
    // does not advance cannot stall the loop).
    for (int i = 0; now < due_ && i < 4; ++i) {
      sleep_(due_ - now);
      now = clock_();
    }
  }
  const double delta = started_ ? now - lastStart_ : 0.0;
  // The cadence follows the due times, so sleeping too long once does not slow the rate; a
  // frame later than a whole period starts the cadence over instead of rushing to catch up.
  due_ = started_ && now - due_ < period ? due_ + period : now + period;
  lastStart_ = now;
  started_ = true;
  return delta;
}
