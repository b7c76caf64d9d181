#pragma once
// An animation controller: the content record that says which parameters an animated body has,
// which states it can be in, what each state plays (a clip or a blend of motions driven by
// parameters) and when it moves from one state to another. It is bound to one model: every
// clip track is resolved to a bone index of that model when the controller loads.
//
// Immutable once loaded; any number of AnimationPlayers share one controller.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/animation/Clip.h"
#include "engine/animation/Model.h"

namespace engine {

enum class ParameterType { Float, Bool, Trigger };

std::string_view ParameterTypeName(ParameterType type);

struct ParameterDef {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultValue = 0.0f;  // floats; bools and triggers store 0 or 1
};

enum class ConditionOp {
  Greater,  // float parameter strictly above `threshold`
  Less,     // float parameter strictly below `threshold`
  IsTrue,   // bool parameter is true
  IsFalse,  // bool parameter is false
  Set,      // trigger is set (consumed when the transition fires)
};

struct Condition {
  int parameter = 0;
  ConditionOp op = ConditionOp::Set;
  float threshold = 0.0f;
};

struct Transition {
  int from = -1;  // state index; -1 = from any state (checked before the current state's own)
  int to = 0;
  std::vector<Condition> conditions;  // all must hold
  std::optional<float> exitTime;      // normalized time of `from` that must be reached
  float duration = 0.0f;              // cross-fade length, seconds of scaled time
  bool toSelf = false;                // an any-state transition may restart its target state
};

enum class MotionKind { Clip, Blend1D, Blend2D };

// One node of a state's motion tree. A state's nodes are stored contiguously, root first and
// every parent before its children.
struct MotionNode {
  MotionKind kind = MotionKind::Clip;
  int clip = -1;                     // index into Controller::clips (Clip nodes)
  int parameter = -1;                // blend parameter (Blend1D) or x parameter (Blend2D)
  int parameterY = -1;               // y parameter (Blend2D)
  bool angular = false;              // Blend1D over an angle in degrees that wraps at 360
  std::vector<int> children;         // node indices
  std::vector<float> thresholds;     // Blend1D: ascending, one per child
  std::vector<glm::vec2> positions;  // Blend2D: one per child
};

struct StateDef {
  std::string name;
  int firstNode = 0;   // root motion node of the state
  int nodeCount = 1;   // nodes [firstNode, firstNode + nodeCount) belong to the state
  float speed = 1.0f;  // playback rate multiplier, >= 0
  bool loop = true;    // every clip of the state loops
};

// A clip as used by this controller: `trackBones[i]` is the model bone of `clip->tracks[i]`.
struct BoundClip {
  std::string path;
  std::shared_ptr<const Clip> clip;
  std::vector<int> trackBones;
};

class Controller {
 public:
  std::string name;
  std::string file;  // content path it was loaded from
  std::shared_ptr<const Model> model;
  std::vector<ParameterDef> parameters;
  std::vector<BoundClip> clips;
  std::vector<MotionNode> nodes;
  std::vector<StateDef> states;
  std::vector<Transition> transitions;  // in content order
  int entryState = 0;
  std::vector<bool> animatedBones;  // per model bone: keyed by some clip of the controller
  int maxStateNodes = 1;            // largest nodeCount of any state

  std::optional<int> FindParameter(std::string_view parameterName) const;
  std::optional<int> FindState(std::string_view stateName) const;
};

}  // namespace engine
