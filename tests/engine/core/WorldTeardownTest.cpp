#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace {

int g_resets = 0;
void CountReset() { ++g_resets; }

TEST(WorldTeardownTest, TheLastWorldToGoRunsItsRegistrysStaticsResetsOnce) {
  engine::TypeRegistry registry;
  registry.AddStaticsReset(&CountReset);
  registry.AddStaticsReset(&CountReset);  // a module registered twice still resets once
  g_resets = 0;
  {
    engine::World outer(registry);
    {
      // A world made and dropped inside the running one (as a content check does) leaves the
      // running game's statics alone.
      engine::World inner(registry);
    }
    EXPECT_EQ(g_resets, 0);
  }
  EXPECT_EQ(g_resets, 1);
  { engine::World second(registry); }
  EXPECT_EQ(g_resets, 2);
}

}  // namespace
