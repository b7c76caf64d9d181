/*
 * Feeds a tracer fixed time steps and reads its head and the line it writes. Fire starts it,
 * Update moves the head and then runs the fade, and Write adds a line only while the tracer is
 * active.
 */
#include "engine/render/Tracer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Tracer, TheHeadFliesToTheTargetThenTheStreakFades) {
  TracerSettings s;
  s.speed = 100.0f;
  s.length = 5.0f;
  s.fadeTime = 0.1f;
  Tracer tracer(s);
  tracer.Fire({0, 0, 0}, {0, 0, 20});
  tracer.Update(0.1f);
  EXPECT_FLOAT_EQ(tracer.Head().z, 10.0f);
  RenderList list;
  tracer.Write(list, 0);
  ASSERT_EQ(list.lines.size(), 1u);
  EXPECT_FLOAT_EQ(list.lines[0].a.z, 5.0f) << "the streak trails its length behind the head";
  // At speed 100 this step would carry the head from 10 to 30.
  tracer.Update(0.2f);
  EXPECT_FLOAT_EQ(tracer.Head().z, 20.0f) << "never past the target";
  EXPECT_TRUE(tracer.IsActive());
  tracer.Update(0.1f);
  EXPECT_FALSE(tracer.IsActive());
  list.lines.clear();
  tracer.Write(list, 0);
  EXPECT_TRUE(list.lines.empty());
}

TEST(Tracer, SpeedZeroShowsTheWholeLineAtOnce) {
  TracerSettings s;
  s.speed = 0.0f;
  Tracer tracer(s);
  tracer.Fire({1, 0, 0}, {1, 0, 8});
  RenderList list;
  // No Update has run, so the line must be complete from the moment of firing.
  tracer.Write(list, 0);
  ASSERT_EQ(list.lines.size(), 1u);
  EXPECT_FLOAT_EQ(list.lines[0].a.z, 0.0f);
  EXPECT_FLOAT_EQ(list.lines[0].b.z, 8.0f);
}

}  // namespace
}  // namespace engine
