// Frame updates run by update group, then creation order, whatever order objects were made in.
#include <functional>

#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

class Grouped : public Probe {
 public:
  int group = 0;
  int UpdateGroup() const override { return group; }
};

class UpdateGroupTest : public CoreTest {
 protected:
  void Add(const std::string& label, int group) {
    GameObject& o = world.CreateObject(label);
    o.SetActive(false);  // the group is read at creation
    auto grouped = std::make_unique<Grouped>();
    grouped->label = label;
    grouped->group = group;
    o.AddComponent(std::move(grouped), typeid(Grouped));
    o.SetActive(true);
  }
  void Clear() {
    std::vector<GameObject*> roots;
    for (const auto& root : scene->roots()) roots.push_back(root.get());
    for (GameObject* root : roots) world.DestroyNow(*root);
  }
  std::vector<std::string> Updates() {
    Frames(1);  // start pass
    Journal().clear();
    Frames(1);
    std::vector<std::string> updates;
    for (const auto& e : Journal())
      if (e.ends_with(":Update")) updates.push_back(e.substr(0, e.size() - 7));
    return updates;
  }
};

TEST_F(UpdateGroupTest, GroupsRunLowestFirstAndCreationOrderWithinAGroup) {
  struct Case {
    std::vector<std::pair<std::string, int>> created;  // in creation order
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{{"a", 0}, {"b", 0}}, {"a", "b"}},
      {{{"late", 300}, {"early", 100}, {"plain", 0}}, {"plain", "early", "late"}},
      {{{"m2", 200}, {"m1", 200}, {"p", 100}, {"neg", -5}}, {"neg", "p", "m2", "m1"}},
  };
  for (const Case& c : cases) {
    Clear();
    for (const auto& [label, group] : c.created) Add(label, group);
    EXPECT_EQ(Updates(), c.expected);
  }
}

TEST_F(UpdateGroupTest, TheSameStagesRunInTheSameOrderWhicheverEnemySpawnedFirst) {
  // Two enemies of three stages each, spawned in both orders: every enemy's first stage runs
  // before any enemy's second one.
  for (bool aFirst : {true, false}) {
    Clear();
    for (const char* enemy : aFirst ? std::vector{"A", "B"} : std::vector{"B", "A"})
      for (int stage = 1; stage <= 3; ++stage) Add(std::string(enemy) + std::to_string(stage), stage * 100);
    const auto updates = Updates();
    ASSERT_EQ(updates.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(updates[i].back(), "112233"[i]) << i;
  }
}

// In its first update, destroys its victim and makes a newcomer in a group between.
class Churner : public Grouped {
 public:
  GameObject* victim = nullptr;
  std::function<void()> make;
  void OnUpdate() override {
    Grouped::OnUpdate();
    if (!make) return;
    world().Destroy(victim);
    make();
    make = nullptr;
  }
};

TEST_F(UpdateGroupTest, ComponentsMadeOrDestroyedDuringTheWalkKeepTheOrderFromTheNextFrame) {
  Add("victim", 300);
  GameObject* victim = scene->roots().back().get();
  GameObject& o = world.CreateObject("churner");
  o.SetActive(false);
  auto churner = std::make_unique<Churner>();
  churner->label = "churner";
  churner->group = 100;
  churner->victim = victim;
  churner->make = [this] { Add("newcomer", 200); };
  o.AddComponent(std::move(churner), typeid(Churner));
  o.SetActive(true);
  Add("plain", 0);
  EXPECT_EQ(Updates(), (std::vector<std::string>{"plain", "churner", "newcomer"}));
}

}  // namespace
}  // namespace engine::testing
