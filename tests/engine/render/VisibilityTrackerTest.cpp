/*
 * Feeds the tracker one list of seen ids per frame and checks which ids it hands back as newly
 * unseen.
 */
#include "engine/render/VisibilityTracker.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(VisibilityTracker, ReportsOnlyTheTransitionFromSeenToUnseen) {
  VisibilityTracker tracker;
  std::vector<std::uint32_t> gone;
  // Id 1 is listed in frame 1 and missing from frame 2, so it is expected there; frame 4 expects
  // no repeat.
  const std::vector<std::vector<std::uint32_t>> frames = {{}, {1, 2}, {2}, {}, {}, {1}};
  const std::vector<std::vector<std::uint32_t>> expected = {{}, {}, {1}, {2}, {}, {}};
  for (std::size_t f = 0; f < frames.size(); ++f) {
    // `gone` is reused uncleared, so Update must replace its contents.
    tracker.Update(frames[f], gone);
    EXPECT_EQ(gone, expected[f]) << "frame " << f;
  }
  EXPECT_TRUE(tracker.IsVisible(1));
  EXPECT_FALSE(tracker.IsVisible(2));
}

TEST(VisibilityTracker, ARendererNeverSeenOrForgottenIsNeverReported) {
  VisibilityTracker tracker;
  std::vector<std::uint32_t> gone;
  tracker.Update({5}, gone);
  tracker.Forget(5);
  tracker.Update({}, gone);
  EXPECT_TRUE(gone.empty());
}

}  // namespace
}  // namespace engine
