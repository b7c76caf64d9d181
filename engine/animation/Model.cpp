/*
 * Looks up bones, parts and aim chains by name and answers questions about the bone hierarchy. The
 * searches are linear scans returning the first match, and they give an index or pointer into the
 * model's own vectors, so changing those vectors can invalidate a result.
 */
#include "engine/animation/Model.h"

namespace engine {

std::string_view ShapeName(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box: return "box";
    case PrimitiveShape::Sphere: return "sphere";
    case PrimitiveShape::Capsule: return "capsule";
    case PrimitiveShape::Cylinder: return "cylinder";
  }
  // Reached only for a value outside the enumerators, as each of them has a case above.
  return "box";
}

std::optional<int> Model::FindBone(std::string_view boneName) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<int> Model::FindPart(std::string_view partName) const {
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].name == partName) return static_cast<int>(i);
  return std::nullopt;
}

const AimChain* Model::FindAimChain(std::string_view chainName) const {
  for (const AimChain& chain : aimChains)
    if (chain.name == chainName) return &chain;
  return nullptr;
}

// Climbs the parent links from `descendant`; a root's parent of -1 ends the loop.
bool Model::IsSelfOrDescendant(int descendant, int ancestor) const {
  for (int b = descendant; b >= 0; b = bones[static_cast<std::size_t>(b)].parent)
    if (b == ancestor) return true;
  return false;
}

std::vector<BonePose> Model::RestPose() const {
  std::vector<BonePose> pose;
  pose.reserve(bones.size());
  for (const Bone& bone : bones) pose.push_back(bone.rest);
  return pose;
}

}  // namespace engine
