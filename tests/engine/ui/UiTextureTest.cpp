// UiTexture's change log: what a copy made at some version must copy to be current.
#include <gtest/gtest.h>

#include "engine/ui/UiTexture.h"

namespace engine {
namespace {

// Changes parts of a small texture and asks what has changed since versions noted along the way,
// where an empty optional means that the whole texture must be copied.
TEST(UiTexture, ACopyCatchesUpWithTheRegionsChangedSinceItsVersionOrCopiesEverything) {
  UiTexture texture("t", 64, 32);
  const std::uint32_t fresh = texture.version();
  texture.Touch(PixelRect{4, 2, 3, 3});
  const std::uint32_t one = texture.version();
  texture.Touch(PixelRect{60, 30, 10, 10});  // clipped to the texture
  EXPECT_EQ(texture.ChangedSince(texture.version()), PixelRect{});
  EXPECT_EQ(texture.ChangedSince(one), (PixelRect{60, 30, 4, 2}));
  // The smallest rectangle around both changes: from 4, 2 to the texture's corner at 64, 32, hence
  // 60 by 30.
  EXPECT_EQ(texture.ChangedSince(fresh), (PixelRect{4, 2, 60, 30}));
  int visits = 0;
  EXPECT_TRUE(texture.VisitChangesSince(fresh, [&](const PixelRect&) { ++visits; }));
  EXPECT_EQ(visits, 2) << "each change apart, so nothing between them is copied";
  EXPECT_EQ(texture.ChangedSince(texture.version() + 1), std::nullopt) << "a version it never gave";

  const std::uint32_t beforeReset = texture.version();
  texture.Reset(64, 64);
  EXPECT_EQ(texture.ChangedSince(beforeReset), std::nullopt);
  const std::uint32_t afterReset = texture.version();
  // Exactly as many changes as the log holds, so all of them can still be answered for; the single
  // Touch after this loop is one too many.
  for (std::uint32_t i = 0; i < PixelRegionLog::kDepth; ++i) texture.Touch(PixelRect{0, 0, 1, 1});
  EXPECT_EQ(texture.ChangedSince(afterReset), (PixelRect{0, 0, 1, 1}));
  texture.Touch(PixelRect{1, 1, 1, 1});
  EXPECT_EQ(texture.ChangedSince(afterReset), std::nullopt) << "more changes than the log keeps";
  texture.Touch();
  EXPECT_EQ(texture.ChangedSince(texture.version() - 1), std::nullopt) << "a change of every pixel";
}

}  // namespace
}  // namespace engine
