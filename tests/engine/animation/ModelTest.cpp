/*
 * Checks that including one model in another yields a single bone list in which parents, parts and
 * aim chains refer to the right bones. A two-bone gun is hung under the hand of a two-bone body,
 * and the rest pose is then converted to model space and compared with positions worked out by
 * hand.
 */
#include "engine/animation/Model.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "TestContent.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/PoseMath.h"

namespace engine {
namespace {

TEST(Model, AnIncludedModelHangsUnderItsParentWithTheIncludeOffsetAndBringsItsPartsAndChains) {
  test::MemoryContent content;
  content.files["gun.json"] = R"({"name": "gun", "bones": [
      {"name": "Gun", "position": [0, 0, 0.1], "parts": [{"name": "barrel", "shape": "cylinder", "size": [0.1, 1, 0.1], "material": "metal"}]},
      {"name": "Muzzle", "parent": "Gun", "position": [0, 0, 1]}],
    "aimChains": [{"name": "gun", "tip": "Muzzle", "links": [{"bone": "Gun"}]}]})";
  content.files["body.json"] =
      R"({"name": "body", "bones": [{"name": "Root"}, {"name": "Hand", "parent": "Root", "position": [1, 0, 0]}],
    "include": [{"model": "gun.json", "parent": "Hand", "position": [0, 1, 0], "rotation": [0, 90, 0]}]})";
  AnimationLibrary library(content.Reader());
  const LoadResult<Model> body = library.LoadModel("body.json");
  ASSERT_TRUE(body.ok()) << body.errors.ToString();
  const Model& m = *body.value;
  // Two bones from each file: the include adds no bone of its own, so its offset has to be folded
  // into Gun.
  ASSERT_EQ(m.bones.size(), 4u);
  const int gun = *m.FindBone("Gun");
  const int muzzle = *m.FindBone("Muzzle");
  EXPECT_EQ(m.bones[static_cast<std::size_t>(gun)].parent, *m.FindBone("Hand"));
  EXPECT_EQ(m.bones[static_cast<std::size_t>(muzzle)].parent, gun);
  // Gun's own offset (0, 0, 0.1) turned 90 degrees right then lifted: (0.1, 1, 0) from the hand.
  std::vector<BonePose> world(m.bones.size());
  ToModelSpace(m, m.RestPose(), world);
  EXPECT_NEAR(glm::distance(world[static_cast<std::size_t>(gun)].position, glm::vec3(1.1f, 1, 0)), 0.0f, 1e-5f);
  // The muzzle lies 1 along the gun's z axis, which the 90 degree turn points along x: 1.1 + 1 =
  // 2.1.
  EXPECT_NEAR(glm::distance(world[static_cast<std::size_t>(muzzle)].position, glm::vec3(2.1f, 1, 0)), 0.0f, 1e-5f);
  ASSERT_TRUE(m.FindPart("barrel"));
  // Gun is bone 0 in its own file but not here, so part and chain indices must be renumbered for
  // the combined list.
  EXPECT_EQ(m.parts[static_cast<std::size_t>(*m.FindPart("barrel"))].bone, gun);
  const AimChain* chain = m.FindAimChain("gun");
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->tip, muzzle);
  EXPECT_EQ(chain->links.front().bone, gun);
}

}  // namespace
}  // namespace engine
