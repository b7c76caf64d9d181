#pragma once
// The frame's post-processing volume. When disabled the frame is shown as lit, clamped to
// [0, 1]. Exposure scales by 2^postExposure; saturation -100 gives grey, 0 leaves colours,
// +100 doubles their distance from grey; bloom adds blurred light above the threshold.
namespace engine {

struct PostProcessSettings {
  bool enabled = true;
  float bloomIntensity = 0.0f;  // >= 0; 0 skips the bloom passes
  float bloomThreshold = 1.0f;  // linear brightness above which light blooms
  float saturation = 0.0f;      // [-100, 100]
  float postExposure = 0.0f;    // stops (EV)
  float contrast = 0.0f;        // [-100, 100]
};

}  // namespace engine
