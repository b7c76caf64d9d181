// An enemy's perception runs before its state machine in every frame, whichever enemy (and
// whichever of its components) was created first.
#include <string>
#include <vector>

#include "game/ai/AIStatemachine.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/enemies/EnemyUpdateOrder.h"
#include "tests/game/ai/PerceptionFixture.h"

namespace SquadAI::testing {
namespace {

std::vector<std::string> journal;

// The real components with their own update groups; each update is written to the journal.
class JournalledController : public AIController {
 public:
  std::string label;
  void OnUpdate() override {
    journal.push_back(label + ":perception");
    AIController::OnUpdate();
  }
};
class JournalledManager : public AIStatemachineManager {
 public:
  std::string label;
  void OnStart() override {}  // no machine: only the frame order is under test
  void OnUpdate() override { journal.push_back(label + ":machine"); }
};

class UpdateOrderTest : public PerceptionTest {
 protected:
  void Spawn(const std::string& label, bool managerFirst) {
    engine::GameObject& body = world.CreateObject(label);
    body.SetActive(false);
    auto addController = [&] {
      auto controller = std::make_unique<JournalledController>();
      controller->label = label;
      body.AddComponent(std::move(controller), typeid(JournalledController));
    };
    auto addManager = [&] {
      auto manager = std::make_unique<JournalledManager>();
      manager->label = label;
      body.AddComponent(std::move(manager), typeid(JournalledManager));
    };
    if (managerFirst) {
      addManager();
      addController();
    } else {
      addController();
      addManager();
    }
    body.SetActive(true);
  }
};

TEST_F(UpdateOrderTest, TheStagesAreThoseOfTheEnemyOrder) {
  EXPECT_EQ(AIController().UpdateGroup(), EnemyUpdateOrder::kPerception);
  EXPECT_EQ(AIStatemachineManager().UpdateGroup(), EnemyUpdateOrder::kStatemachines);
  EXPECT_LT(EnemyUpdateOrder::kPerception, EnemyUpdateOrder::kStatemachines);
  EXPECT_LT(EnemyUpdateOrder::kStatemachines, EnemyUpdateOrder::kLocomotion);
}

TEST_F(UpdateOrderTest, EveryPerceptionRunsBeforeAnyMachineWhateverTheSpawnOrder) {
  struct Case {
    std::vector<std::string> spawned;
    bool managerFirst;
  };
  const std::vector<Case> cases = {
      {{"A", "B"}, false},
      {{"B", "A"}, true},
      {{"A", "B", "C"}, true},
  };
  for (const Case& c : cases) {
    for (const std::string& label : c.spawned) Spawn(label, c.managerFirst);
    Frames(1);  // starts
    journal.clear();
    Frames(1);
    // Enemies of earlier cases are still there: every perception entry precedes every machine.
    ASSERT_FALSE(journal.empty());
    bool machineSeen = false;
    for (const std::string& entry : journal) {
      const bool machine = entry.ends_with(":machine");
      EXPECT_FALSE(machineSeen && !machine) << entry << " ran after a machine";
      machineSeen = machineSeen || machine;
    }
    EXPECT_TRUE(machineSeen);
  }
}

}  // namespace
}  // namespace SquadAI::testing
