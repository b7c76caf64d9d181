// An offscreen picture of the tutorial's first caption (shots/tutorial/first_caption.png): the
// range of practice targets before the hurt player, with the move caption up. Skipped where no
// offscreen GL context can be made.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameDriver.h"
#include "PictureCheck.h"

namespace app_testing {
namespace {

TEST(TutorialShotsTest, TheFirstCaption) {
  GameDriver driver(GameStack::Display::Offscreen, "tutorial-shots");
  if (!driver.game()) GTEST_SKIP() << "no offscreen GL context";
  const std::filesystem::path shots = std::filesystem::path(SF_SHOTS_DIR) / "tutorial";
  std::filesystem::create_directories(shots);
  ASSERT_TRUE(driver.game()->EnterScene("World0_2"));
  ASSERT_TRUE(driver.Until(
      [&] {
        engine::GameObject* caption = driver.world().FindByName("Caption Move");
        return caption && caption->activeInHierarchy();
      },
      3.0));
  driver.Seconds(0.3);
  ExpectShot(*driver.game(), shots, "first_caption", 300);
}

}  // namespace
}  // namespace app_testing
