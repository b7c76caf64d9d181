// A squad on a navigation mesh, with the real machines and states: the leader walks at the
// player, its followers keep with it, and a follower whose leader dies takes up the fight.
#include <algorithm>

#include <glm/geometric.hpp>

#include "game/ai/AIBlackboard.h"
#include "game/ai/SquadMachineConfigurations.h"
#include "tests/game/ai/StateFixture.h"

namespace SquadAI::testing {
namespace {

class SquadOrdersFightTest : public StateTest {
 protected:
  SquadOrdersFightTest() { AIBlackboard::playerSpotTime = 0.0; }
  ~SquadOrdersFightTest() override { AIBlackboard::playerSpotTime = 0.0; }

  // An enemy at `position` that loads `opening` with the squad's machines, following `leader`
  // when given.
  AIStatemachineManager& Member(const engine::Vec3& position, StateMachines opening,
                                engine::Transform* leader = nullptr) {
    AIStatemachineManager& member = SpawnEnemy(position);
    member.configurations = &SquadMachineConfigurations::Instance();
    if (leader) member.Blackboard()->squadLeader = leader;
    member.LoadNewSM(opening);
    return member;
  }
  static float Flat(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
  }
};

TEST_F(SquadOrdersFightTest, FollowersKeepWithTheirLeaderAndFightOnWhenItDies) {
  AIStatemachineManager& leader = Member({-6.0f, 0.0f, -8.0f}, StateMachines::SquadApproach);
  engine::Transform& lead = leader.transform();
  AIStatemachineManager& side = Member({-4.0f, 0.0f, -9.0f}, StateMachines::FrontCover, &lead);
  AIStatemachineManager& trail = Member({-8.0f, 0.0f, -9.0f}, StateMachines::BackCover, &lead);
  EXPECT_EQ(leader.statemachine, "lead ");
  EXPECT_EQ(side.statemachine, "cover front");
  EXPECT_EQ(trail.statemachine, "cover back");
  const engine::Vec3 leaderStart = lead.position();

  // The leader sets off; the side follower walks beside it, the trailing one after it, while
  // none of them sees the player.
  const engine::Vec3 trailStart = trail.transform().position();
  float sideFarthest = 0.0f, trailFarthest = 0.0f;
  for (int frame = 0; frame < 90; ++frame) {
    Frame();
    ASSERT_EQ(side.currentState, 0);
    ASSERT_EQ(trail.currentState, 0);
    sideFarthest = std::max(sideFarthest, Flat(side.transform().position(), lead.position()));
    trailFarthest = std::max(trailFarthest, Flat(trail.transform().position(), lead.position()));
  }
  EXPECT_GT(Flat(lead.position(), leaderStart), 3.0f) << "the leader walks";
  EXPECT_LT(sideFarthest, 5.0f) << "the side follower keeps beside it";
  EXPECT_GT(Flat(trail.transform().position(), trailStart), 1.0f) << "the trailing follower walks after it";
  EXPECT_LT(trailFarthest, 10.0f) << "and keeps within reach";

  // The leader dies: both followers leave their follower machines and fight.
  world.Destroy(&leader.gameObject());
  Frames(3);
  for (AIStatemachineManager* follower : {&side, &trail}) {
    EXPECT_FALSE(follower->hasLeader);
    EXPECT_NE(follower->statemachine.rfind("cover", 0), 0u) << follower->statemachine;
    EXPECT_NE(follower->currentStatemachine(), nullptr);
  }
}

}  // namespace
}  // namespace SquadAI::testing
