/*
 * Plans five frames of a benchmark arena with the renderer that draws nothing. SDL video and GL
 * must stay unstarted and no pixels may be offered, yet the plan still has to carry visible ids
 * and draw counts.
 */
#include "engine/render/NullRenderer.h"

#include "bench/render/ArenaScene.h"
#include "engine/render/ParticleSimulation.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NullRenderer, PlansAFullArenaWithoutTouchingVideoOrGl) {
  bench::ArenaScene scene;
  RenderList list;
  NullRenderer renderer;
  const FramePlan* plan = nullptr;
  for (int frame = 0; frame < 5; ++frame) {
    scene.Fill(list, 1.0f / 60.0f);
    // Render returns a reference, so only its address is kept; the plan checks look at the fifth
    // frame.
    plan = &renderer.Render(list, {1280, 720});
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "headless never starts SDL video";
  EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
  EXPECT_FALSE(renderer.DrawsPixels());
  EXPECT_FALSE(renderer.ReadPixels().has_value());
  // The frame is still planned: visibility and counters are those the GL backend would have.
  EXPECT_FALSE(plan->visibleIds.empty());
  EXPECT_GT(plan->stats.drawCalls, 0u);
  EXPECT_LE(plan->stats.drawCalls, 150u) << "the arena's draw-call budget";
  EXPECT_GT(plan->stats.particles, 0u);
}

}  // namespace
}  // namespace engine
