#pragma once
// Test machines for the state machine engine: states that record when they start and end, wait
// a given number of frames and then advance (or just return), tables given per test, and a
// configuration set that builds them and records which configuration was asked for.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/ai/AIStatemachine.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/ComponentBlackboard.h"
#include "game/enemies/LocomotionRequests.h"
#include "game/ai/MachineConfigurations.h"
#include "tests/game/ai/PerceptionFixture.h"

namespace SquadAI::testing {

class FakeLocomotion : public LocomotionRequests {
 public:
  void SetMove(bool m) override { move = m; }
  void SetMoveDirection(const engine::Vec3& d) override { direction = d; }
  engine::Vec3 MoveDirection() const override { return direction; }
  void SetSpeed(float s) override { speed = s; }
  void SetLookWhereMoving(bool l) override { lookWhereMoving = l; }
  void SetTurn(bool t) override { turn = t; }
  void SetLookDirection(const engine::Vec3& d) override { lookDirection = d; }
  void ResetWalkAngle() override { ++walkAngleResets; }
  void SetShootPlayer(bool s) override { shoot = s; }
  void AimAt(engine::Transform&) override { ++aims; }
  bool Interrupted() const override { return interrupt; }
  void ThrowGrenade(engine::Transform*) override { ++grenadeThrows; }
  bool MoveOverride() const override { return false; }

  int grenadeThrows = 0;
  bool move = false;
  engine::Vec3 direction{0.0f};
  bool shoot = false;
  int aims = 0;
  bool interrupt = false;
  float speed = 0.0f;
  bool lookWhereMoving = false;
  bool turn = false;
  engine::Vec3 lookDirection{0.0f};
  int walkAngleResets = 0;
};

struct StateSpec {
  std::string name;
  int frames = 1;       // frames the state runs before it ends
  bool advance = true;  // it advances when it ends (else it only returns)
};

// Every state start and end, as "start A#2" (A built by the second ConfigureStates) / "end A".
using StateLog = std::vector<std::string>;

inline engine::Routine RecordingState(StateLog& log, std::string name, int build, int frames, bool advance,
                                      ComponentBlackboard* components) {
  log.push_back("start " + name + "#" + std::to_string(build));
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
  log.push_back("end " + name);
  if (advance && components) components->AdvanceState();
}

class TestMachine : public AIStatemachine {
 public:
  TestMachine(std::vector<StateSpec> specs, std::vector<AITransition> rows, StateLog& log)
      : specs_(std::move(specs)), rows_(std::move(rows)), log_(log) {}
  void Init(AIStatemachineManager& m) override {
    AIStatemachine::Init(m);
    transitions = rows_;
  }
  void ConfigureStates() override {
    ++builds;
    states.clear();
    for (const StateSpec& spec : specs_)
      states.push_back(RecordingState(log_, spec.name, builds, spec.frames, spec.advance, manager->Components()));
  }
  int builds = 0;

 private:
  std::vector<StateSpec> specs_;
  std::vector<AITransition> rows_;
  StateLog& log_;
};

struct MachinePlan {
  std::string label;
  std::vector<StateSpec> states;
  std::vector<AITransition> rows;
};

class TestConfigurations : public MachineConfigurations {
 public:
  explicit TestConfigurations(StateLog& log) : log_(log) {}
  std::unique_ptr<AIStatemachine> Build(MachineConfiguration which, AIStatemachineManager& manager) const override {
    built.push_back(which);
    auto found = plans.find(which);
    if (found == plans.end()) return nullptr;
    manager.statemachine = found->second.label;
    return std::make_unique<TestMachine>(found->second.states, found->second.rows, log_);
  }
  std::map<MachineConfiguration, MachinePlan> plans;
  mutable std::vector<MachineConfiguration> built;

 private:
  StateLog& log_;
};

class MachineTest : public PerceptionTest {
 protected:
  MachineTest() { Frame(); }

  // An enemy whose manager loads `attack` when it starts, in the start pass of the frame run
  // here (or of the caller's next frame when `runFrame` is false).
  AIStatemachineManager& Enemy(MachinePlan attack, bool runFrame = true) {
    configurations.plans[MachineConfiguration::Attack] = std::move(attack);
    engine::GameObject& body = world.CreateObject("enemy");
    body.SetActive(false);
    auto& controller = body.AddComponent<AIController>();
    auto& manager = body.AddComponent<AIStatemachineManager>();
    manager.controller = &controller;
    manager.configurations = &configurations;
    controller.stateMachine = &manager;
    controller.components.locomotion = &locomotion;
    body.SetActive(true);
    squad->AISquad.emplace_back(&controller);
    if (runFrame) Frame();
    return manager;
  }
  TestMachine& Machine(AIStatemachineManager& manager) {
    return *static_cast<TestMachine*>(manager.currentStatemachine());
  }
  AIBlackboard& Board(AIStatemachineManager& manager) { return *manager.controller->Blackboard(); }
  // A row that fires whenever its state is current (HasCover negated: nobody has cover here).
  static AITransition Always(int from, int to) { return AITransition{AIConditions::HasCover, true, from, to}; }
  static AITransition Never(int from, int to) { return AITransition{AIConditions::HasCover, false, from, to}; }

  StateLog log;
  TestConfigurations configurations{log};
  FakeLocomotion locomotion;
};

}  // namespace SquadAI::testing
