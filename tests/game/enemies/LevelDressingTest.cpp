/*
 * Checks two components that dress a level: one that activates or copies a randomly chosen object
 * at its marker, and one that spawns a series of choices. The fixture keeps detached templates,
 * each carrying a marker component, and counts copies in the world by name. Tests fill in a
 * component's settings right after adding it, then step the world at 60 frames per second and
 * compare counts, active states or positions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/enemies/RandomSpawn.h"
#include "game/enemies/RegisterEnemies.h"
#include "game/enemies/SpawnRandomCombination.h"

namespace {

// Marks spawned copies so the test can count them by template name.
class Prop : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& r) { r.Component<Prop>("Prop"); }
};

class LevelDressingTest : public ::testing::Test {
 protected:
  LevelDressingTest() {
    RegisterEnemyTypes(registry);
    Prop::Register(registry);
    world.CreateScene("Arena", 1);
  }
  // The fixture owns the template through a unique_ptr, so the returned reference stays valid when
  // the vector grows. A detached template is not counted by Spawned().
  engine::GameObject& Template(const std::string& name) {
    templates.push_back(world.CreateDetachedObject(name));
    templates.back()->AddComponent<Prop>();
    return *templates.back();
  }
  // A multiset keeps duplicates, so two copies of "crate" give a count of 2.
  std::multiset<std::string> Spawned() const {
    std::vector<Prop*> props;
    world.FindAll(props);
    std::multiset<std::string> names;
    for (Prop* p : props) names.insert(p->gameObject().name());
    return names;
  }
  // The added half rounds to the nearest frame: 1.9 s is 114 frames even if the product lands just
  // below 114.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) world.Tick(1.0 / 60.0);
  }

  engine::TypeRegistry registry;
  engine::World world{registry};
  // Declared last, so the templates are destroyed before the world and the registry.
  std::vector<std::unique_ptr<engine::GameObject>> templates;
};

TEST_F(LevelDressingTest, APooledMarkerActivatesOneAlternativeOnlyOnce) {
  engine::GameObject& a = world.CreateObject("a");
  engine::GameObject& b = world.CreateObject("b");
  a.SetActive(false);
  b.SetActive(false);
  engine::GameObject& marker = world.CreateObject("marker");
  marker.transform().SetPosition({5, 0, 5});
  auto& spawn = marker.AddComponent<RandomSpawn>();
  spawn.pooled = true;
  spawn.objects = {&a, &b};
  // The component was enabled before its settings were filled in; enable it again as content would.
  spawn.SetEnabled(false);
  spawn.SetEnabled(true);
  // A sum of 1 means exactly one of the two became active, whichever was picked.
  EXPECT_EQ(int(a.activeSelf()) + int(b.activeSelf()), 1);
  engine::GameObject& chosen = a.activeSelf() ? a : b;
  EXPECT_EQ(chosen.transform().position(), engine::Vec3(5, 0, 5));
  chosen.SetActive(false);
  // A second enabling must not bring back the object or its alternative.
  spawn.SetEnabled(false);
  spawn.SetEnabled(true);
  EXPECT_FALSE(a.activeSelf() || b.activeSelf());
}

TEST_F(LevelDressingTest, ATemplateMarkerSpawnsInTheFirstFrameOrAfterItsDelay) {
  engine::GameObject& crate = Template("crate");
  auto& now = world.CreateObject("now").AddComponent<RandomSpawn>();
  now.objects = {&crate};
  auto& later = world.CreateObject("later").AddComponent<RandomSpawn>();
  later.objects = {&crate};
  later.delay = 2.0f;
  // This frame and the next 114 make about 1.92 s, just short of the 2 s delay; 12 more reach
  // about 2.12 s.
  world.Tick(1.0 / 60.0);
  EXPECT_EQ(Spawned().count("crate"), 1u);
  Seconds(1.9);
  EXPECT_EQ(Spawned().count("crate"), 1u);
  Seconds(0.2);
  EXPECT_EQ(Spawned().count("crate"), 2u);
}

TEST_F(LevelDressingTest, SpawnOnlyOnceSpawnsEachChoiceOnceAndStopsWhenTheListRunsOut) {
  struct Case {
    int choices;
    std::size_t expected;
  };
  // Three spawns are asked for in both cases, so with two choices the list limits the result to 2.
  for (const Case& c : {Case{3, 3}, Case{2, 2}}) {
    auto& combo = world.CreateObject("combo").AddComponent<SpawnRandomCombination>();
    for (int i = 0; i < c.choices; ++i) combo.choices.emplace_back(&Template("choice" + std::to_string(i)));
    combo.numberOfSpawns = 3;
    combo.spawnOnlyOnce = true;
    combo.delayBetweenSpawns = 0.1f;
    combo.spawnOnStart = true;
    Seconds(1.0);
    std::multiset<std::string> spawned = Spawned();
    EXPECT_EQ(spawned.size(), c.expected);
    for (int i = 0; i < c.choices; ++i) EXPECT_EQ(spawned.count("choice" + std::to_string(i)), 1u);
    std::vector<Prop*> props;
    world.FindAll(props);
    // Copies left over would be counted in the next case, whose templates reuse the same names.
    for (Prop* p : props) world.Destroy(&p->gameObject());
    world.Destroy(&combo.gameObject());
    world.Tick(1.0 / 60.0);
  }
}

TEST_F(LevelDressingTest, ACombinationUnderAParentKeepsTheGivenWorldPlacement) {
  engine::GameObject& parent = world.CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  engine::GameObject& marker = world.CreateObject("marker");
  marker.transform().SetPosition({1, 2, 3});
  auto& combo = marker.AddComponent<SpawnRandomCombination>();
  combo.choices = {&Template("lamp")};
  combo.chosenParent = &parent.transform();
  combo.InstantiateChoice(*combo.choices[0]);
  ASSERT_EQ(parent.children().size(), 1u);
  // With the parent at x = 10, the copy needs a local x of -9 to stay at world x = 1.
  EXPECT_EQ(parent.children()[0]->transform().position(), engine::Vec3(1, 2, 3));
}

}  // namespace
