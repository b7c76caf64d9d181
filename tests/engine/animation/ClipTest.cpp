#include "engine/animation/Clip.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "TestContent.h"
#include "engine/animation/AnimationLibrary.h"

namespace engine {
namespace {

std::shared_ptr<const Clip> Load(const std::string& text) {
  test::MemoryContent content;
  content.files["c.json"] = text;
  AnimationLibrary library(content.Reader());
  LoadResult<Clip> clip = library.LoadClip("c.json");
  EXPECT_TRUE(clip.ok()) << clip.errors.ToString();
  return clip.value;
}

TEST(Clip, RootMotionOfALoopContinuesThePathAcrossWraps) {
  // Each cycle moves 3 u along the clip's forward while turning 90 degrees right, so cycle
  // after cycle the body walks the sides of a square.
  const auto clip = Load(R"({"name": "square", "duration": 1, "loop": true,
    "root": {"position": {"rate": [0, 0, 3]}, "rotation": {"rate": [0, 90, 0]}}})");
  ASSERT_TRUE(clip);
  // On the path: at u = 0.9 the body is at (0, 0, 2.7) turned 81 degrees; at u = 1.1 it is
  // 0.3 u along the second side, at (0.3, 0, 3), turned 99 degrees.
  const glm::quat at09 = glm::angleAxis(glm::radians(81.0f), glm::vec3(0, 1, 0));
  const glm::vec3 expected = glm::conjugate(at09) * (glm::vec3(0.3f, 0, 3) - glm::vec3(0, 0, 2.7f));
  const RootMotion across = clip->MotionBetween(0.9, 1.1);
  EXPECT_NEAR(glm::distance(across.deltaPosition, expected), 0.0f, 1e-4f);
  EXPECT_NEAR(across.deltaRotation.y, glm::radians(18.0f), 1e-4f);
  // The path is periodic: the same span seven cycles later moves the body the same way.
  const RootMotion later = clip->MotionBetween(7.9, 8.1);
  EXPECT_NEAR(glm::distance(later.deltaPosition, across.deltaPosition), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(later.deltaRotation, across.deltaRotation), 0.0f, 1e-4f);
  // Four cycles close the square.
  const RootMotion around = clip->MotionBetween(0.0, 4.0);
  EXPECT_NEAR(glm::length(around.deltaPosition), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(around.deltaRotation), 0.0f, 1e-3f);
}

TEST(Clip, ANonLoopingClipStopsMovingAtItsEnd) {
  const auto clip = Load(R"({"name": "step", "duration": 0.5,
    "root": {"position": {"keys": [[0, 0, 0, 0], [0.5, 0, 0, 1]]}}})");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->MotionBetween(0.25, 5.0).deltaPosition.z, 0.5f, 1e-5f);
  EXPECT_NEAR(glm::length(clip->MotionBetween(0.6, 5.0).deltaPosition), 0.0f, 1e-6f);
}

TEST(Clip, EventsFireOncePerCrossingAlsoAcrossLoopWraps) {
  const auto clip = Load(R"({"name": "e", "duration": 1, "loop": true,
    "events": [{"time": 0.75, "method": "Late"}, {"time": 0, "method": "Start"}, {"time": 0.25, "method": "Early"}]})");
  ASSERT_TRUE(clip);
  struct Case {
    double u0, u1;
    bool includeStart;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {0.0, 0.1, true, {"Start"}},
      {0.0, 0.1, false, {}},
      {0.2, 0.8, false, {"Early", "Late"}},
      {0.8, 1.3, false, {"Start", "Early"}},                                    // across one wrap, in time order
      {0.5, 2.5, false, {"Late", "Start", "Early", "Late", "Start", "Early"}},  // two wraps in one step
      {0.25, 0.25, false, {}},                                                  // a zero step fires nothing
      {0.25, 0.75, false, {"Late"}},                                            // (u0, u1]: the start is excluded
  };
  for (const Case& c : cases) {
    std::vector<std::string> fired;
    clip->ForEachEventBetween(c.u0, c.u1, c.includeStart, [&](const ClipEvent& e) { fired.push_back(e.method); });
    EXPECT_EQ(fired, c.expected) << "(" << c.u0 << ", " << c.u1 << "]";
  }
}

}  // namespace
}  // namespace engine
