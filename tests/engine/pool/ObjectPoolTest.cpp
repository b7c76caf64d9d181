/*
 * Spawns copies of a template through ObjectPool, gives them back and checks which lifecycle hooks
 * ran, in what order and on which object. PooledProbe writes each hook to a shared journal, and
 * the fixture supplies a world, a detached template carrying a probe and the world's pool. A copy
 * goes from Spawn into use, through GiveBack to idle, and out again with the next Spawn; creation
 * hooks run once at first use, while enabling and starting are repeated for each use. Other tests
 * cover warm-up, foreign objects and unloaded scenes.
 */
#include "engine/pool/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/pool/RegisterPool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// One list for all probes, because the pool makes the copies itself and a test could not attach a
// recorder to each. It outlives the fixture, so the constructor has to clear it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Records its hooks as "label:Hook"; can give its own object back from its update.
class PooledProbe : public Component {
 public:
  // Registered as a field below; copies carry the template's label, which is why their entries
  // read "bullet:...".
  std::string label = "p";
  int updatesLeft = -1;  // gives itself back when this reaches 0 (-1: never)

  void OnCreate() override { Note("Create"); }
  void OnEnable() override { Note("Enable"); }
  void OnDisable() override { Note("Disable"); }
  void OnStart() override { Note("Start"); }
  void OnUpdate() override {
    Note("Update");
    // Counts down only from a positive value, so 1 means the first update. Afterwards it stays at
    // 0, and a reused copy does not give itself back again unless a test sets it anew.
    if (updatesLeft > 0 && --updatesLeft == 0) ObjectPool::Get(world()).GiveBack(&gameObject());
  }
  void OnLateUpdate() override { Note("Late"); }
  void OnFixedStep() override { Note("Fixed"); }
  void Note(const char* hook) { Journal().push_back(label + ":" + hook); }

  // Has to run before a probe is copied, as the fixture does it ahead of building the template.
  static void Register(TypeRegistry& r) { r.Component<PooledProbe>("PooledProbe").Field("label", &PooledProbe::label); }
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  ObjectPoolTest() {
    PooledProbe::Register(registry);
    RegisterPoolTypes(registry);
    Journal().clear();
    world.CreateScene("Level", 1);
    // A detached object runs no hooks, so adding the probe leaves the journal empty and the first
    // entries of a test come from its copies.
    templ = world.CreateDetachedObject("Bullet");
    probe = &templ->AddComponent<PooledProbe>();
    probe->label = "bullet";
    pool = &ObjectPool::Get(world);
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), entry));
  }
  // The quaternion takes w first, so this is a position on the x axis with no rotation.
  Pose At(float x) { return Pose{Vec3(x, 0.0f, 0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f)}; }

  // Declaration order matters: the world is built from the registry and must be destroyed before
  // it, and the template, declared after the world, goes before both.
  TypeRegistry registry;
  World world{registry};
  std::unique_ptr<GameObject> templ;
  PooledProbe* probe = nullptr;
  ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, a_given_back_copy_stops_at_once_and_is_reused_with_a_fresh_start) {
  GameObject* copy = pool->Spawn(*templ, At(1.0f));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().position(), Vec3(1.0f, 0.0f, 0.0f));
  // Create and Enable run inside Spawn itself, while Start waits for the next frame.
  EXPECT_THAT(Journal(), ElementsAre("bullet:Create", "bullet:Enable"));
  Frames(2);
  EXPECT_EQ(Count("bullet:Start"), 1);
  EXPECT_EQ(Count("bullet:Update"), 2);

  Journal().clear();
  pool->GiveBack(copy);
  EXPECT_THAT(Journal(), ElementsAre("bullet:Disable"));
  EXPECT_FALSE(copy->activeInHierarchy());
  EXPECT_EQ(pool->IdleCount(*templ), 1);
  EXPECT_EQ(pool->InUseCount(*templ), 0);
  Frames(2);
  // The journal was not cleared since the give-back, so two further frames added nothing.
  EXPECT_THAT(Journal(), ElementsAre("bullet:Disable"));  // nothing reaches it while idle

  Journal().clear();
  GameObject* reused = pool->Spawn(*templ, At(7.0f));
  EXPECT_EQ(reused, copy);
  EXPECT_TRUE(reused->activeInHierarchy());
  EXPECT_EQ(reused->parent(), nullptr);
  EXPECT_EQ(reused->transform().position(), Vec3(7.0f, 0.0f, 0.0f));
  EXPECT_THAT(Journal(), ElementsAre("bullet:Enable"));  // creation ran once, at first use
  Frames(1);
  // Enable, Start and Update make at least three entries; the assertion protects the index below.
  ASSERT_GE(Journal().size(), 3u);
  EXPECT_EQ(Journal()[1], "bullet:Start");  // before any update of the new use
  EXPECT_EQ(Count("bullet:Start"), 1);
  EXPECT_EQ(pool->InUseCount(*templ), 1);
}

TEST_F(ObjectPoolTest, a_second_give_back_is_harmless) {
  GameObject* copy = pool->Spawn(*templ, At(0.0f));
  Frames(1);
  Journal().clear();
  pool->GiveBack(copy);
  // If the second call stored the copy again, the idle count would be 2 and the two spawns below
  // would hand out the same object twice.
  pool->GiveBack(copy);
  pool->GiveBack(nullptr);
  EXPECT_THAT(Journal(), ElementsAre("bullet:Disable"));
  EXPECT_EQ(pool->IdleCount(*templ), 1);
  GameObject* first = pool->Spawn(*templ, At(0.0f));
  GameObject* second = pool->Spawn(*templ, At(0.0f));
  EXPECT_EQ(first, copy);
  EXPECT_NE(second, copy);  // only one idle copy was kept
}

TEST_F(ObjectPoolTest, a_copy_giving_itself_back_during_its_update_gets_no_late_update) {
  GameObject* copy = pool->Spawn(*templ, At(0.0f));
  // Set on the copy, so the template and later copies are unaffected.
  copy->GetComponent<PooledProbe>()->updatesLeft = 1;
  Frames(1);
  EXPECT_EQ(Count("bullet:Update"), 1);
  // Late update comes after update in the same frame, so the pool has to take the copy out of the
  // running frame at once and not only from the next one.
  EXPECT_EQ(Count("bullet:Late"), 0);
  EXPECT_EQ(Journal().back(), "bullet:Disable");
  Frames(3);
  EXPECT_EQ(Count("bullet:Update"), 1);
}

TEST_F(ObjectPoolTest, warm_up_copies_run_no_hook_until_used) {
  pool->WarmUp(*templ, 3);
  EXPECT_EQ(pool->IdleCount(*templ), 3);
  Frames(2);
  // Not even Create has run: warmed-up copies exist but hold back their creation hooks.
  EXPECT_TRUE(Journal().empty());
  std::vector<GameObject*> copies;
  // One more than was warmed up: three spawns use the idle copies and the fourth makes a new one.
  // Four Create entries show that both kinds run it at first use.
  for (int i = 0; i < 4; ++i) copies.push_back(pool->Spawn(*templ, At(static_cast<float>(i))));
  EXPECT_EQ(pool->IdleCount(*templ), 0);
  EXPECT_EQ(pool->InUseCount(*templ), 4);
  EXPECT_EQ(Count("bullet:Create"), 4);
  Frames(1);
  EXPECT_EQ(Count("bullet:Start"), 4);
}

TEST_F(ObjectPoolTest, warm_up_counts_come_from_the_pools_settings) {
  auto other = world.CreateDetachedObject("Spark");
  GameObject& holder = world.CreateObject("Pools");
  ObjectPool& configured = holder.AddComponent<ObjectPool>();
  // The empty third entry is reported by its index, 2, and does not stop the valid entries from
  // being filled.
  configured.warmUp = {PoolWarmUp{templ.get(), 2}, PoolWarmUp{other.get(), 5}, PoolWarmUp{nullptr, 1}};
  LogCapture log;
  Frames(1);
  EXPECT_EQ(configured.IdleCount(*templ), 2);
  EXPECT_EQ(configured.IdleCount(*other), 5);
  EXPECT_EQ(log.Count("warmUp[2] names no template"), 1);
}

TEST_F(ObjectPoolTest, spawning_a_component_returns_the_copys_matching_component) {
  auto tree = world.CreateDetachedObject("Grenade");
  auto child = world.CreateDetachedObject("Fuse");
  PooledProbe& fuse = child->AddComponent<PooledProbe>();
  fuse.label = "fuse";
  // A template tree kept in a scene of its own (only a scene can hold a tree built by code).
  Scene& shelf = world.CreateScene("Templates");
  // Adopt takes over ownership without replacing the object, so the fuse reference taken earlier
  // remains usable after both moves.
  GameObject& placedTree = world.Adopt(std::move(tree), shelf);
  world.Adopt(std::move(child), shelf, &placedTree);
  Journal().clear();

  // The template component sits on a child, yet the whole tree is copied: the result belongs to a
  // new Fuse below a new Grenade.
  PooledProbe* copy = pool->Spawn(fuse, At(2.0f));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &fuse);
  EXPECT_EQ(copy->label, "fuse");
  EXPECT_EQ(copy->gameObject().name(), "Fuse");
  EXPECT_EQ(copy->gameObject().parent()->name(), "Grenade");
  // The pool hands out whole trees, so the root goes back and not the child that holds the
  // component. The next spawn then finds the same component again.
  pool->GiveBack(&copy->gameObject().root());
  EXPECT_EQ(pool->Spawn(fuse, At(3.0f)), copy);
}

TEST_F(ObjectPoolTest, an_object_the_pool_did_not_make_is_destroyed_with_one_line) {
  GameObject& stranger = world.CreateObject("Stranger");
  // A Ref turns false once its object is gone, so it can be tested after the destruction where a
  // plain pointer could not.
  Ref<GameObject> ref(&stranger);
  LogCapture log;
  pool->GiveBack(&stranger);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.Count("\"Stranger\" was not made by this pool"), 1);
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(ObjectPoolTest, copies_destroyed_with_their_scene_are_forgotten) {
  GameObject* copy = pool->Spawn(*templ, At(0.0f));
  // Warm-up adds two idle copies besides the one in use, so giving that one back makes three.
  pool->WarmUp(*templ, 2);
  pool->GiveBack(copy);
  EXPECT_EQ(pool->IdleCount(*templ), 3);
  world.UnloadSceneNow(*world.FindScene("Level"));
  // The unload destroyed the idle copies, and the pool must drop its pointers or the next spawn
  // would return a dead object.
  EXPECT_EQ(pool->IdleCount(*templ), 0);
  world.CreateScene("Next", 2);
  // Spawned copies go into the active scene, so the new one has to be made active first.
  world.SetActiveScene(*world.FindScene("Next"));
  GameObject* fresh = pool->Spawn(*templ, At(0.0f));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->scene(), world.FindScene("Next"));
  pool->GiveBack(fresh);
  // Only the fresh copy is counted; none of the three lost ones comes back.
  EXPECT_EQ(pool->IdleCount(*templ), 1);
}

}  // namespace
}  // namespace engine
