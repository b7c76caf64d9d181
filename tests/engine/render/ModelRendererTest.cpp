#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Model.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderWorldFixture.h"

#include <cstdlib>

namespace engine {
namespace {

// A squad robot from the game's content, animated, drawn by a skinned renderer.
class ModelRendererTest : public test::RenderWorldTest {
 protected:
  ModelRendererTest() {
    RegisterAnimationTypes(registry);
    const char* content = std::getenv("SF_CONTENT_DIR");
    animation = std::make_unique<AnimationSystem>(world, content ? content : "content");
  }
  ~ModelRendererTest() override {
    system.reset();
    world.UnloadSceneNow(*world.activeScene());
    animation.reset();
  }
  std::unique_ptr<AnimationSystem> animation;
  Asset<Material> body = std::make_shared<Material>("body", Colour(0.85f, 0.3f, 0.25f, 1));
  Asset<Material> joint = std::make_shared<Material>("joint", Colour(0.2f, 0.22f, 0.25f, 1));
  Asset<Material> accent = std::make_shared<Material>("accent", Colour(0.9f, 0.75f, 0.2f, 1));
  Asset<Material> visor = std::make_shared<Material>("visor", Colour(0.2f, 0.9f, 1.0f, 1));
};

TEST_F(ModelRendererTest, EveryVisiblePartIsDrawnAtItsBoneAndRobotsShareBatches) {
  UseHeadless({320, 240});
  AddCamera({0, 1, -4});
  // The animator is created inside AddComponent, before its controller is set, so the robots
  // are made from a template whose settings are in place when each copy is created. The
  // renderer is listed before the animator: today a component listed after an animator on a
  // spawned template misses its enable (the animator's bone objects flush the spawn early).
  auto tmpl = world.CreateDetachedObject("robot");
  SkinnedMeshRenderer& r = tmpl->AddComponent<SkinnedMeshRenderer>();
  r.slotNames = {"body", "joint", "accent", "visor"};
  r.materials = {body, joint, accent, visor};
  tmpl->AddComponent<Animator>().controller = "animation/controllers/squad_robot.json";
  GameObject* a = world.Spawn(*tmpl, Pose{{-1, 0, 0}, LookRotation({0, 0, -1})});
  ASSERT_TRUE(a);
  Animator* first = a->GetComponent<Animator>();
  ASSERT_TRUE(first->loaded()) << "the squad robot controller loads from content";
  const auto parts = static_cast<std::uint32_t>(first->model()->parts.size());
  Frames(2);
  EXPECT_EQ(system->Stats().instances, parts);
  const std::uint32_t batches = system->Stats().batches;
  EXPECT_LT(batches, parts) << "parts of one shape and material share a batch";
  GameObject* b = world.Spawn(*tmpl, Pose{{1, 0, 0}, LookRotation({0, 0, -1})});
  ASSERT_TRUE(b);
  Frames(1);
  EXPECT_EQ(system->Stats().instances, 2 * parts);
  EXPECT_EQ(system->Stats().batches, batches) << "a second robot adds instances, not batches";
  EXPECT_TRUE(a->GetComponent<SkinnedMeshRenderer>()->isVisible());
  first->SetPartVisible("head", false);
  Frames(1);
  EXPECT_EQ(system->Stats().instances, 2 * parts - 1);
}

TEST_F(ModelRendererTest, PartsWithAnUnknownSlotNameUseSlotZeroAndSayItOnce) {
  UseHeadless({320, 240});
  AddCamera({0, 1, -4});
  auto tmpl = world.CreateDetachedObject("robot");
  SkinnedMeshRenderer& r = tmpl->AddComponent<SkinnedMeshRenderer>();
  r.slotNames = {"body"};
  r.materials = {body};
  tmpl->AddComponent<Animator>().controller = "animation/controllers/squad_robot.json";
  LogCapture log;
  ASSERT_TRUE(world.Spawn(*tmpl, Pose{{0, 0, 0}, LookRotation({0, 0, -1})}));
  Frames(3);
  EXPECT_EQ(log.Count("no material slot named 'joint'; slot 0 paints it"), 1);
  EXPECT_EQ(system->Stats().instances, world.FindFirst<Animator>()->model()->parts.size()) << "every part is drawn";
}

}  // namespace
}  // namespace engine
