// The AI debug view's facts per enemy (machine, state, sight and its rays, path, points held, the
// latest state change), its toggle through the shipped "AIDebug" action, its marks, and the
// verbose log of state changes.
#include "game/ai/AIDebugView.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL_scancode.h>

#include <filesystem>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/WorldTextLabel.h"
#include "game/ai/AIDebugCollector.h"
#include "tests/engine/navigation/TestArena.h"
#include "tests/game/ai/MachineFixture.h"

namespace SquadAI::testing {
namespace {

using engine::Vec3;

constexpr float kNear = 1e-3f;

class AIDebugViewTest : public MachineTest {
 protected:
  AIDebugViewTest() { navigation.SetMesh(engine::testing::ArenaMesh()); }
  // Removes the navigation cache this process made; the directory's name holds the process id.
  ~AIDebugViewTest() override { std::filesystem::remove_all(cache_); }

  // An enemy at `position` facing +z whose machine waits in state 0 until it sees the player
  // and then jumps to state 1; with a navigation agent when `withAgent`.
  AIStatemachineManager& Enemy(const Vec3& position, bool withAgent = false) {
    // The plan must be in place before the body is activated below. Its one transition leads from
    // state 0 to state 1 on CanSeePlayer, which gives a sighting a visible effect.
    configurations.plans[MachineConfiguration::Attack] = MachinePlan{
        "debug", {{"Watch", 100000, false}, {"Chase", 100000, false}}, {{AIConditions::CanSeePlayer, false, 0, 1}}};
    engine::GameObject& body = world.CreateObject("enemy");
    body.SetTag("Enemy");
    body.SetLayer(kEnemyLayer);
    body.transform().SetPositionAndRotation(position, engine::LookRotation(engine::kForward));
    // Kept inactive while components are added and linked, so none of them starts with its
    // pointers still unset; SetActive(true) follows once the wiring is complete.
    body.SetActive(false);
    auto& controller = body.AddComponent<AIController>();
    // Leaves out the enemy layer, so one enemy standing in front of another does not block its
    // sight.
    controller.visionMask = engine::LayerMask{(1u << kDefaultLayer) | (1u << kPlayerLayer)};
    if (withAgent) controller.components.navigation = &body.AddComponent<engine::NavigationAgent>();
    auto& manager = body.AddComponent<AIStatemachineManager>();
    manager.controller = &controller;
    manager.configurations = &configurations;
    controller.stateMachine = &manager;
    controller.components.locomotion = &locomotion;
    body.SetActive(true);
    squad->AISquad.emplace_back(&controller);
    // One frame lets the machine enter its start state, so a returned manager already explains
    // itself with "start 0 in debug".
    Frame();
    return manager;
  }
  // Past the start-up grace period, up to the frame whose sight check has just run.
  void UntilSightChecked() {
    // The extra 0.2 s leaves the grace behind before waiting for the next sight check.
    Seconds(AIController::kGraceSeconds + 0.2);
    UntilPhase(AIController::kSightPhase);
  }
  // The view's marks that are shown, in the order of the records.
  std::vector<engine::GameObject*> ShownMarks() const {
    // Marks no longer needed stay as inactive children, so the active flag decides. The
    // AIDebugSquad child is skipped because it does not stand for an enemy.
    std::vector<engine::GameObject*> shown;
    for (const auto& child : view->gameObject().children())
      if (child->activeSelf() && child->name() != "AIDebugSquad") shown.push_back(child.get());
    return shown;
  }
  // Sends the release as well, each with a frame of its own, so that a second call is a new press
  // and not a key still held.
  void PressF3() {
    input.QueueEvent(engine::InputEvent::KeyEvent(SDL_SCANCODE_F3, true));
    Frame();
    input.QueueEvent(engine::InputEvent::KeyEvent(SDL_SCANCODE_F3, false));
    Frame();
  }

  // The process id keeps test processes running side by side out of each other's cache. Declared
  // before navigation, which takes the path when it is constructed.
  std::filesystem::path cache_ = std::filesystem::temp_directory_path() / ("sf_ai_debug_" + std::to_string(getpid()));
  engine::NavigationSystem navigation{world, cache_};
  engine::InputService input{world, nullptr};
  AIDebugView* view = &world.CreateObject("AI debug").AddComponent<AIDebugView>();
};

// Puts a seeing and a blind enemy side by side, so each recorded fact is checked with both
// outcomes.
TEST_F(AIDebugViewTest, EachEnemyRecordsItsMachineStateSightAndWhy) {
  AIStatemachineManager& seeing = Enemy(Vec3(0.0f, 0.0f, -10.0f));
  AIStatemachineManager& blind = Enemy(Vec3(8.0f, 0.0f, -10.0f));
  // The second enemy's line from (8, -10) to the player at the origin crosses z = -5 at x = 4, the
  // middle of this wall. The first looks along x = 0, clear of the wall's edge at 2.
  Wall(Vec3(4.0f, 1.5f, -5.0f), Vec3(4.0f, 3.0f, 0.4f));  // between the second enemy and the player
  view->SetShown(true);
  UntilSightChecked();
  seeing.state = "Watching";  // as a state routine writes it
  // Gathers the records again, now with the text written above; the references taken below stay
  // valid because no further frame runs.
  Frame();

  const std::vector<AIDebugRecord>& records = view->Records();
  ASSERT_EQ(records.size(), 2u);
  const AIDebugRecord& first = records[0];
  EXPECT_EQ(first.enemy.get(), &seeing.gameObject());
  EXPECT_EQ(first.id, seeing.gameObject().instanceId());
  EXPECT_TRUE(first.hasManager);
  EXPECT_EQ(first.machine, "debug");
  EXPECT_EQ(first.state, "Watching");
  EXPECT_EQ(first.currentState, 1);
  EXPECT_TRUE(first.seesPlayer);
  EXPECT_TRUE(first.lineOfSight);
  EXPECT_EQ(first.why, "jump 0 -> 1 on CanSeePlayer (row 0) in debug");
  EXPECT_EQ(first.why, seeing.WhyInState());
  ASSERT_EQ(first.sightRays.size(), 2u);
  for (const AIDebugSightRay& ray : first.sightRays) {
    EXPECT_TRUE(ray.reachesPlayer);
    EXPECT_NEAR(ray.from.y, AIController::kEyeHeight, kNear);
    EXPECT_NEAR(ray.from.z, -10.0f, kNear);
    // The ray's end is measured from the origin on the ground plane, where the player stands.
    EXPECT_LT(glm::length(glm::vec2(ray.to.x, ray.to.z)), 0.41f) << "stops on the player's capsule";
  }
  // The rays start one spread to either side of the eye, so twice the spread apart.
  EXPECT_NEAR(glm::distance(first.sightRays[0].from, first.sightRays[1].from), 2 * AIController::kSightSpread, kNear);

  const AIDebugRecord& second = records[1];
  EXPECT_EQ(second.enemy.get(), &blind.gameObject());
  EXPECT_FALSE(second.seesPlayer);
  EXPECT_FALSE(second.lineOfSight);
  EXPECT_EQ(second.currentState, 0);
  // No routine wrote a text here, so the name stays empty although the machine is in state 0.
  EXPECT_EQ(second.state, "");
  EXPECT_EQ(second.why, "start 0 in debug");
  ASSERT_EQ(second.sightRays.size(), 2u);
  for (const AIDebugSightRay& ray : second.sightRays) {
    EXPECT_FALSE(ray.reachesPlayer);
    // The wall is centred at z = -5 and 0.4 thick, so the face towards the enemy lies at -5.2.
    EXPECT_NEAR(ray.to.z, -5.2f, 0.05f) << "stops on the wall's near face";
  }
  EXPECT_TRUE(first.path.empty()) << "no agent, no path";
  EXPECT_FALSE(first.cover);
  EXPECT_FALSE(first.attackPoint);
}

TEST_F(AIDebugViewTest, TheSquadsCoverPointsAndItsLatestGrenadeOrderAreShown) {
  CoverPoint& held = Cover(Vec3(3.0f, 0.0f, -8.0f), false);
  CoverPoint& attack = Cover(Vec3(-4.0f, 0.0f, -6.0f), false);
  Cover(Vec3(6.0f, 0.0f, 0.0f), true);
  Cover(Vec3(-6.0f, 0.0f, 0.0f), false);
  // The level's squad manager, made after its points (it collects them when it starts).
  squad = &world.CreateObject("level squad").AddComponent<AIManager>();
  squad->player = player;
  squad->coverUpdateDelayTime = 0.0f;  // no scan: the test hands the points out itself
  AIStatemachineManager& manager = Enemy(Vec3(0.0f, 0.0f, -10.0f));
  AIController& controller = *manager.controller;
  // The claim is made on both sides, the point's occupier and the enemy's board, as for a point
  // taken in play.
  held.occupier = &controller;
  Board(manager).SetBestCover(&held);
  attack.occupier = &controller;
  Board(manager).SetBestAntiCover(&attack);
  view->SetShown(true);
  Frame();
  using Use = AIDebugCoverPoint::Use;
  struct Expected {
    Vec3 at;
    Use use;
    bool sees;
  };
  const Expected expected[] = {{Vec3(3.0f, 0.0f, -8.0f), Use::Cover, false},
                               {Vec3(-4.0f, 0.0f, -6.0f), Use::Attack, false},
                               {Vec3(6.0f, 0.0f, 0.0f), Use::Free, true},
                               {Vec3(-6.0f, 0.0f, 0.0f), Use::Free, false}};
  ASSERT_EQ(view->Squad().coverPoints.size(), 4u);
  // Points are matched by position, so the test does not depend on their order. The count must be
  // exactly 1, which also catches a point listed twice.
  for (const Expected& e : expected) {
    int found = 0;
    for (const AIDebugCoverPoint& point : view->Squad().coverPoints)
      if (glm::distance(point.position, e.at) < kNear) {
        ++found;
        EXPECT_EQ(point.use, e.use);
        EXPECT_EQ(point.seesPlayer, e.sees);
      }
    EXPECT_EQ(found, 1);
  }
  EXPECT_FALSE(view->Squad().grenadeShown);

  // A grenade order is shown, with its thrower named on the label, for 3 s.
  PlacePlayer(Vec3(0.0f, 0.0f, 5.0f));
  // These lines set up the throw: the enemy sees a player who stands still, is waiting, may throw,
  // and the next throw time is already past.
  Board(manager).SetCanSeePlayer(true);
  Board(manager).waiting = true;
  controller.canThrowGrenade = true;
  squad->playerStill = true;
  squad->nextGrenadeThrow = 0.0;
  // Called directly instead of waiting for the squad to do it; the fake locomotion counts the
  // throw.
  squad->CheckGrenades(controller);
  EXPECT_EQ(locomotion.grenadeThrows, 1);
  Frame();
  EXPECT_TRUE(view->Squad().grenadeShown);
  EXPECT_EQ(view->Squad().grenadeThrower.get(), &controller.gameObject());
  EXPECT_EQ(view->Squad().grenadeTarget, Vec3(0.0f, 0.0f, 5.0f));
  ASSERT_EQ(view->Records().size(), 1u);
  EXPECT_TRUE(view->Records()[0].grenade);
  EXPECT_NE(AIDebugView::Caption(view->Records()[0]).find(" (grenade)"), std::string::npos);
  Seconds(AIDebugSquad::kGrenadeSeconds + 0.1);
  EXPECT_FALSE(view->Squad().grenadeShown);
  // The enemy's own mark expires together with the squad's, so the caption does not keep saying
  // "(grenade)".
  EXPECT_FALSE(view->Records()[0].grenade);
}

TEST_F(AIDebugViewTest, TheCoverAndAttackPointsHeldAreRecorded) {
  AIStatemachineManager& manager = Enemy(Vec3(0.0f, 0.0f, -10.0f));
  // The pair meets what cover upkeep asks, cover hidden and attack point in sight of the player,
  // so a check during the frame has no reason to drop them.
  CoverPoint& cover = Cover(Vec3(3.0f, 0.0f, -8.0f), false);
  CoverPoint& attack = Cover(Vec3(-4.0f, 0.0f, -6.0f), true);
  view->SetShown(true);
  Frame();
  ASSERT_EQ(view->Records().size(), 1u);
  EXPECT_FALSE(view->Records()[0].cover);
  EXPECT_FALSE(view->Records()[0].attackPoint);

  Board(manager).SetBestCover(&cover);
  Board(manager).SetBestAntiCover(&attack);
  Frame();
  // Fetched after the frame, because the view gathers its records anew.
  const AIDebugRecord& record = view->Records()[0];
  ASSERT_TRUE(record.cover);
  EXPECT_EQ(*record.cover, Vec3(3.0f, 0.0f, -8.0f));
  ASSERT_TRUE(record.attackPoint);
  EXPECT_EQ(*record.attackPoint, Vec3(-4.0f, 0.0f, -6.0f));
}

// The route on the board outlives its use, so the view compares it with the position buffer the
// enemy walks by and shows it only while the two agree.
TEST_F(AIDebugViewTest, TheFlankRouteIsRecordedWhileItsWaypointsAreHeld) {
  AIStatemachineManager& manager = Enemy(Vec3(0.0f, 0.0f, -10.0f));
  AIBlackboard& board = Board(manager);
  view->SetShown(true);
  Frame();
  EXPECT_TRUE(view->Records()[0].flankRoute.empty()) << "no search, no route";

  const Vec3 first(-8.0f, 0.0f, -2.0f);
  const Vec3 second(-6.0f, 0.0f, 9.0f);
  struct Case {
    const char* name;
    std::array<Vec3, 2> route;
    std::array<Vec3, 2> slots;  // positionBuffer 0 and 1
    std::vector<Vec3> shown;
  };
  // A zero vector stands for a leg that was not found: one leg yields one point, none an empty
  // route. In the last row slot 1 still matches, but the patrol point in slot 0 hides the whole
  // route.
  for (const Case& c : {Case{"both legs", {first, second}, {first, second}, {first, second}},
                        Case{"one leg", {first, Vec3(0.0f)}, {first, Vec3(0.0f)}, {first}},
                        Case{"no route found", {Vec3(0.0f), Vec3(0.0f)}, {Vec3(0.0f), Vec3(0.0f)}, {}},
                        Case{"a patrol path over it", {first, second}, {Vec3(2.0f, 0.0f, 1.0f), second}, {}}}) {
    SCOPED_TRACE(c.name);
    board.flankRoute = c.route;
    board.positionBuffer[0] = c.slots[0];
    board.positionBuffer[1] = c.slots[1];
    Frame();
    EXPECT_EQ(view->Records()[0].flankRoute, c.shown);
  }
}

TEST_F(AIDebugViewTest, TheNavigationPathIsRecordedCornerByCorner) {
  // Start and goal share x = -3 on opposite sides of the arena's wall, so the agent has to go
  // round through the gap.
  AIStatemachineManager& manager = Enemy(Vec3(-3.0f, 0.0f, -5.0f), true);
  engine::NavigationAgent& agent = *manager.Components()->navigation;
  Frame();
  ASSERT_TRUE(agent.IsOnNavMesh());
  view->SetShown(true);
  Frame();
  EXPECT_TRUE(view->Records()[0].path.empty()) << "no destination, no path";

  ASSERT_TRUE(agent.SetDestination(Vec3(-3.0f, 0.0f, 5.0f)));
  // Gives the agent time to work out its path and the view time to record it.
  Frames(2);
  const std::vector<Vec3>& path = view->Records()[0].path;
  // A straight walk would have two corners, start and end; a third proves a detour.
  ASSERT_GE(path.size(), 3u) << "the wall is passed through its gap";
  EXPECT_NEAR(glm::distance(path.front(), Vec3(-3.0f, 0.0f, -5.0f)), 0.0f, 0.2f);
  EXPECT_NEAR(glm::distance(path.back(), Vec3(-3.0f, 0.0f, 5.0f)), 0.0f, 0.2f);
  // Checks the path leg by leg, since corners that are clear of the wall can still be joined by a
  // line through it.
  for (std::size_t i = 1; i < path.size(); ++i)
    EXPECT_FALSE(engine::testing::CrossesWall(path[i - 1], path[i])) << "leg " << i;
  agent.gameObject().SetActive(false);  // leaves the crowd before the system goes
}

TEST_F(AIDebugViewTest, F3TogglesTheViewThroughTheShippedAction) {
  const std::string actions = std::string(SF_SHIPPED_CONTENT_DIR) + "/input/actions.json";
  // The toggle is tested with the key binding that ships, so changing the binding of "AIDebug" in
  // that file breaks this test.
  ASSERT_TRUE(input.input().LoadActionMap(actions).empty());
  Enemy(Vec3(0.0f, 0.0f, -10.0f));
  AIStatemachineManager& second = Enemy(Vec3(4.0f, 0.0f, -10.0f));
  Frame();
  EXPECT_FALSE(view->shown);
  EXPECT_TRUE(view->Records().empty()) << "nothing is gathered while hidden";

  PressF3();
  ASSERT_TRUE(view->shown);
  ASSERT_EQ(view->Records().size(), 2u);
  std::vector<engine::GameObject*> marks = ShownMarks();
  ASSERT_EQ(marks.size(), 2u);
  // Marks follow the order of the records, so index i means the same enemy in both lists.
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const auto* label = marks[i]->GetComponent<engine::WorldTextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, AIDebugView::Caption(view->Records()[i]));
    ASSERT_EQ(marks[i]->children().size(), 1u);
    // The reason is a label of its own on the mark's single child, which keeps it apart from the
    // caption.
    const auto* why = marks[i]->children()[0]->GetComponent<engine::WorldTextLabel>();
    ASSERT_NE(why, nullptr);
    EXPECT_EQ(why->text, "start 0 in debug") << "the latest change, under the caption";
    // The enemies stand at height 0, so the mark's height equals the offset itself.
    EXPECT_NEAR(marks[i]->transform().position().y, AIDebugView::kLabelHeight, kNear) << "over the head";
  }

  world.Destroy(&second.gameObject());
  Frames(2);
  EXPECT_EQ(view->Records().size(), 1u);
  EXPECT_EQ(ShownMarks().size(), 1u) << "a dead enemy's marks are hidden";

  // Hiding clears the records as well as the marks, so nothing stale can be read from a hidden
  // view.
  PressF3();
  EXPECT_FALSE(view->shown);
  EXPECT_TRUE(view->Records().empty());
  EXPECT_TRUE(ShownMarks().empty());
}

TEST_F(AIDebugViewTest, TheCaptionNamesTheMachineTheStateAndASighting) {
  struct Case {
    std::string machine, state;
    bool sees;
    std::string caption;
    int index = 0;
  };
  // The written state name wins. Without one, Patrol at index 3 becomes "state 3", while a record
  // with neither machine nor state name shows a dash for both.
  const Case cases[] = {
      {"Flank Assault", "GotoCover", false, "Flank Assault / GotoCover"},
      {"Flank Assault", "StandardAttack", true, "Flank Assault / StandardAttack (sees player)"},
      {"", "", false, "- / -"},
      {"Patrol", "", true, "Patrol / state 3 (sees player)", 3},
  };
  for (const Case& c : cases) {
    AIDebugRecord record;
    record.hasManager = true;
    record.machine = c.machine;
    record.state = c.state;
    record.currentState = c.index;
    record.seesPlayer = c.sees;
    EXPECT_EQ(AIDebugView::Caption(record), c.caption);
  }
}

TEST_F(AIDebugViewTest, VerboseLoggingWritesEveryStateChangeOfEveryEnemy) {
  engine::SetConsoleLogging(false);
  // This capture spans the whole test, so its total also covers the quiet part; the second one
  // starts with verbose logging.
  engine::LogCapture quiet;
  // Enters its start state before verbose logging is on, so that change must stay out of the log.
  AIStatemachineManager& before = Enemy(Vec3(8.0f, 0.0f, -10.0f));
  Wall(Vec3(4.0f, 1.5f, -5.0f), Vec3(4.0f, 3.0f, 0.4f));  // it never sees the player: no change later
  engine::SetVerboseLogging(true);
  engine::LogCapture loud;
  AIStatemachineManager& manager = Enemy(Vec3(0.0f, 0.0f, -10.0f));
  UntilSightChecked();
  // Both settings are global, so they are put back before the checks, where a failing assertion
  // could leave the test early.
  engine::SetVerboseLogging(false);
  engine::SetConsoleLogging(true);

  EXPECT_EQ(quiet.Count("AI enemy #"), 2) << "only the changes made while verbose";
  // The trailing space ends the number, so a search for enemy 1 does not match enemy 12.
  EXPECT_EQ(quiet.Count("AI enemy #" + std::to_string(before.gameObject().instanceId()) + " "), 0);
  const std::string prefix = "AI enemy #" + std::to_string(manager.gameObject().instanceId()) + " at ";
  // Two changes are expected: entering state 0 and the jump to state 1 at the first sighting.
  ASSERT_EQ(loud.Count(prefix), 2);
  std::vector<std::string> lines;
  for (const std::string& line : loud.lines())
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  // The time between prefix and " s: " varies with the fixture's clock, so only the two ends of
  // the line are compared.
  EXPECT_TRUE(lines[0].ends_with(" s: start 0 in debug")) << lines[0];
  EXPECT_TRUE(lines[1].ends_with(" s: " + manager.WhyInState())) << lines[1];
  EXPECT_EQ(manager.WhyInState(), "jump 0 -> 1 on CanSeePlayer (row 0) in debug");
}

}  // namespace
}  // namespace SquadAI::testing
