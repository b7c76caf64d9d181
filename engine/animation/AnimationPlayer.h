#pragma once
// The playing side of an animation controller for one animated body: parameter values, the
// current state and the states still fading out, their times, and the pose they produce.
//
// Each frame: set parameters, then Advance(dt) once (it takes at most one transition, moves
// the clocks, fires events and returns the root motion), then Evaluate() the pose. Nothing in
// Advance or Evaluate allocates. Main thread only; the controller is shared and immutable.
//
// Semantics component authors rely on:
// - A trigger stays set until a transition whose conditions name it fires; then it clears.
// - Setting or reading a parameter the controller lacks (or of another kind) logs one warning
//   per name for this player and is otherwise ignored; reads give 0 / false.
// - Transitions: those from "any" state are checked first, then the current state's own, in
//   content order; the first whose conditions (and exit time) hold fires. A cross-fade blends
//   the new state in linearly over its duration; a further transition during a fade starts a
//   new fade from the blended pose (at most kMaxActiveStates states blend at once).
// - Blend trees play synchronised: all clips of a state share one normalized time, and the
//   state's length is the weight-blended length of its clips.
// - Root motion: every clip contributes its own body velocity over the time it sampled,
//   weighted by its blend weight, so a blend of clips whose thresholds equal their speeds
//   moves at the parameter's speed. Angular 1-D blends keep the speed when mixing directions.
// - Events fire once per crossing of their time (also across loop wraps, and at time 0 on
//   entering a state); inside a blend tree only the clip with the largest weight fires.
//   States fading out keep firing until their weight reaches 0.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/animation/AnimationEventBuffer.h"
#include "engine/animation/BonePose.h"
#include "engine/animation/Controller.h"
#include "engine/animation/RootMotion.h"

namespace engine {

class AnimationPlayer {
 public:
  static constexpr int kMaxActiveStates = 4;

  // Starts in the controller's entry state at time 0 with every parameter at its default.
  explicit AnimationPlayer(std::shared_ptr<const Controller> controller);

  const Controller& controller() const { return *controller_; }

  // Parameters by name (see the class comment for unknown names).
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // Parameters by index from controller().FindParameter(); the index must be valid and of
  // the right kind (no lookup, no logging).
  void SetFloat(int parameter, float value) { values_[static_cast<std::size_t>(parameter)] = value; }
  float GetFloat(int parameter) const { return values_[static_cast<std::size_t>(parameter)]; }

  // One frame of `deltaTime` seconds (negative counts as 0): takes at most one transition,
  // advances every active state, appends the events crossed to `events` and returns the body
  // motion of the frame in body space.
  RootMotion Advance(float deltaTime, AnimationEventBuffer& events);

  // Local poses of every model bone (size = model bones) as of the last Advance. Bones no clip
  // of the controller keys get their rest pose (callers that own such bones may skip them,
  // see Controller::animatedBones).
  void Evaluate(std::span<BonePose> pose) const;

  // Cross-fades to `state` from its start over `duration` seconds (0 = at once). Logs and
  // returns false for an unknown state.
  bool CrossFade(std::string_view state, float duration);

  // The state most recently entered (the target of a running cross-fade).
  int currentState() const;
  std::string_view currentStateName() const;
  // Normalized time of the current state: 0 at its start, 1 after one length, counting on.
  double normalizedTime() const;
  bool inTransition() const { return count_ > 1; }
  int activeStateCount() const { return count_; }
  int activeState(int i) const { return instances_[static_cast<std::size_t>(i)].state; }
  float activeWeight(int i) const { return instances_[static_cast<std::size_t>(i)].weight; }
  // Weight (0..1) of motion node `node` within the current state's blend tree, as of the last
  // Advance; 0 for nodes of other states.
  float NodeWeight(int node) const;

 private:
  struct Instance {
    int state = 0;
    int slot = 0;           // row of nodeWeights_ / localWeights_
    double time = 0.0;      // normalized, counting on through loops
    double prevTime = 0.0;  // at the start of the last Advance
    bool fresh = true;      // not advanced yet: events at time 0 are still due
    float weight = 1.0f;
    float fadeFrom = 1.0f;  // weight when the running cross-fade began
  };

  std::optional<int> Lookup(std::string_view name, ParameterType type) const;
  void Report(std::string_view name, std::string reason) const;
  void TryTransition();
  bool ExitTimeReached(const Instance& current, float exitTime) const;
  bool ConditionsHold(const Transition& transition) const;
  void Start(int state, float duration);
  void UpdateFade(float deltaTime);
  void ComputeWeights(const Instance& instance);
  double Duration(const Instance& instance, int node) const;
  RootMotion Motion(const Instance& instance, int node, double stateDuration) const;
  void FireEvents(const Instance& instance, AnimationEventBuffer& events) const;
  float& Absolute(const Instance& instance, int node);
  float Absolute(const Instance& instance, int node) const;
  float& Local(const Instance& instance, int node);
  float Local(const Instance& instance, int node) const;

  std::shared_ptr<const Controller> controller_;
  std::vector<float> values_;  // per parameter; bools and triggers as 0 / 1
  std::array<Instance, kMaxActiveStates> instances_{};
  int count_ = 0;
  float fadeElapsed_ = 0.0f;
  float fadeDuration_ = 0.0f;
  std::vector<float> nodeWeights_;   // kMaxActiveStates rows of maxStateNodes
  std::vector<float> localWeights_;  // same shape: weight relative to the parent node
  std::vector<float> childWeights_;  // scratch for one blend's children
  struct Accumulator {
    glm::vec3 position{0.0f};
    glm::vec4 rotation{0.0f};
    glm::vec3 scale{0.0f};
    float positionWeight = 0.0f, rotationWeight = 0.0f, scaleWeight = 0.0f;
  };
  mutable std::vector<Accumulator> accumulators_;  // per bone, scratch of Evaluate
  mutable std::vector<std::string> reported_;      // names already warned about
};

}  // namespace engine
