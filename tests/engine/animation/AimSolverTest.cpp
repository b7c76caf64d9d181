/*
 * Checks that the aim solver bends a bone chain until its muzzle points at a model-space target.
 * The fixture loads a rig from in-memory content and looks up its gun chain. The tests copy the
 * rest pose, let Solve change that copy in place, and judge the result by the returned error in
 * degrees, by a fresh Aim on the solved pose, or by how far each bone left its rest rotation.
 */
#include "engine/animation/AimSolver.h"

#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "TestContent.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/PoseMath.h"

namespace engine {
namespace {

class AimSolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadResult<Model> loaded = library_.LoadModel("rig/model.json");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.ToString();
    model_ = loaded.value;
    chain_ = model_->FindAimChain("gun");
    ASSERT_NE(chain_, nullptr);
  }

  // Declared before library_, whose initialiser takes a reader from it; members are built in
  // declaration order.
  test::MemoryContent content_ = test::RigContent();
  AnimationLibrary library_{content_.Reader()};
  std::shared_ptr<const Model> model_;
  const AimChain* chain_ = nullptr;
};

TEST_F(AimSolverTest, TheMuzzlePointsAtTargetsWithinTheLimits) {
  // The gun rests at (0.3, 1.6, 0.5) pointing forward; the chain may turn 40 + 60 degrees.
  const std::vector<glm::vec3> targets = {
      {0, 1.5f, 10}, {5, 1.6f, 5},    {-4, 1, 6},         {0.3f, 4, 3}, {2, 0, 1.5f},
      {-6, 3, 2},    {8, 1.6f, 0.5f}, {0.3f, 1.6f, 1.2f}, {1, 2, 20},   {-1, 0.5f, 2},
  };
  for (const glm::vec3& target : targets) {
    std::vector<BonePose> pose = model_->RestPose();
    AimSolver solver(*model_, *chain_);
    const float error = solver.Solve(pose, target, 1.0f);
    glm::vec3 origin, direction;
    solver.Aim(pose, origin, direction);
    // Bending the chain also moves the muzzle, so the wanted direction is measured from the solved
    // origin, not the resting one.
    EXPECT_LT(AngleBetweenDegrees(direction, target - origin), 2.0f) << target.x << "," << target.y << "," << target.z;
    EXPECT_LT(error, 2.0f);
  }
}

TEST_F(AimSolverTest, WeightBlendsBetweenTheAnimatedAndTheSolvedPose) {
  const glm::vec3 target(6, 1.6f, 6);  // 45 degrees to the right of the resting gun
  AimSolver solver(*model_, *chain_);
  std::vector<BonePose> rest = model_->RestPose();
  std::vector<BonePose> none = rest, half = rest, full = rest;
  const float errorNone = solver.Solve(none, target, 0.0f);
  const float errorHalf = solver.Solve(half, target, 0.5f);
  const float errorFull = solver.Solve(full, target, 1.0f);
  for (std::size_t b = 0; b < rest.size(); ++b)
    EXPECT_NEAR(glm::length(RotationVector(glm::conjugate(rest[b].rotation) * none[b].rotation)), 0.0f, 1e-6f);
  // From the muzzle at (0.3, 1.6, 0.5) the offset is (5.7, 0, 5.5), a bearing of about 46 degrees.
  EXPECT_NEAR(errorNone, 45.0f, 3.0f);
  EXPECT_LT(errorFull, 0.1f);
  EXPECT_GT(errorHalf, 15.0f);
  EXPECT_LT(errorHalf, 30.0f);
}

TEST_F(AimSolverTest, ABoneNeverTurnsFurtherThanItsLimit) {
  const glm::vec3 target(0, 1.6f, -10);  // straight behind: out of reach
  AimSolver solver(*model_, *chain_);
  std::vector<BonePose> rest = model_->RestPose();
  std::vector<BonePose> pose = rest;
  const float error = solver.Solve(pose, target, 1.0f);
  EXPECT_GT(error, 60.0f);  // 180 degrees away, at most 100 can be turned
  for (const AimChainLink& link : chain_->links) {
    const std::size_t b = static_cast<std::size_t>(link.bone);
    // The inverse rest rotation times the solved one leaves the added turn, and its rotation
    // vector's length is the angle in radians.
    const float turned = glm::degrees(glm::length(RotationVector(glm::conjugate(rest[b].rotation) * pose[b].rotation)));
    EXPECT_LE(turned, link.maxAngle + 0.01f) << model_->bones[b].name;
  }
}

}  // namespace
}  // namespace engine
