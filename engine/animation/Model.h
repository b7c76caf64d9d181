#pragma once
// A model built from primitives on a bone hierarchy: the pure data that clips animate, aim
// chains bend and a renderer draws. Bones are ordered parents first (a bone's parent index is
// always lower than its own), so one forward pass composes model-space poses.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/BonePose.h"

namespace engine {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder };

// Content name of a shape ("box", "sphere", "capsule", "cylinder").
std::string_view ShapeName(PrimitiveShape shape);

struct Bone {
  std::string name;  // unique in the model
  int parent = -1;   // index of the parent bone, -1 for a root bone
  BonePose rest;     // local pose when no clip keys the bone
};

// One primitive drawn with a bone. `size` is in the bone's local units, centred on `position`:
// box: full extents; sphere: diameters per axis; capsule and cylinder: x and z diameters,
// y full height along the local y axis (a capsule's height includes its caps).
struct ModelPart {
  std::string name;  // unique in the model; used to show and hide the part
  int bone = 0;      // index of the bone that carries it
  PrimitiveShape shape = PrimitiveShape::Box;
  glm::vec3 size{1.0f};
  glm::vec3 position{0.0f};                    // offset in the bone's space
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // orientation in the bone's space
  std::string material;                        // material slot name, resolved by the renderer
};

struct AimChainLink {
  int bone = 0;            // bone index
  float weight = 1.0f;     // share of the correction this bone takes per iteration, 0..1
  float maxAngle = 90.0f;  // limit of its turn away from the animated pose, degrees
};

// A chain of bones (each a descendant of the one before) that an aim solver turns so that
// `axis` of the `tip` bone points at a target. `tip` is the last link or a descendant of it.
struct AimChain {
  std::string name;
  std::vector<AimChainLink> links;
  int tip = 0;
  glm::vec3 axis{0.0f, 0.0f, 1.0f};  // unit direction in the tip bone's space
};

class Model {
 public:
  std::string name;
  std::vector<Bone> bones;
  std::vector<ModelPart> parts;
  std::vector<AimChain> aimChains;

  std::optional<int> FindBone(std::string_view boneName) const;
  std::optional<int> FindPart(std::string_view partName) const;
  const AimChain* FindAimChain(std::string_view chainName) const;
  // True when `descendant` is `ancestor` or lies below it.
  bool IsSelfOrDescendant(int descendant, int ancestor) const;
  // Rest poses of every bone, in bone order.
  std::vector<BonePose> RestPose() const;
};

}  // namespace engine
