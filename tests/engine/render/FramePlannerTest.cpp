/*
 * Checks how a list of items, cameras, lights and labels is turned into a frame plan, using plain
 * data and no GL context. Each test builds a small scene, calls Plan with a target size and an
 * optional label sink, and inspects the resulting passes, batches and statistics. The expected
 * numbers are small enough to work out by hand from the scene.
 */
#include "engine/render/FramePlanner.h"

#include "tests/engine/render/TestScenes.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

using test::BoxScene;

// Square, so the centre of the view falls on pixel 32, 32.
constexpr glm::ivec2 kSize{64, 64};

// Stands in for real text layout: it records what the planner passes on and adds exactly one quad
// per label, so the overlay's size equals the number of labels drawn. The text is copied, so the
// record does not depend on the label living on.
class RecordingLabels : public LabelSink {
 public:
  void AppendLabel(const TextLabel& label, glm::vec2 anchor, float pixelHeight,
                   std::vector<OverlayQuad>& out) override {
    seen.push_back({std::string(label.text), anchor, pixelHeight});
    out.push_back(OverlayQuad{{anchor.x, anchor.y, 1.0f, pixelHeight}});
  }
  struct Seen {
    std::string text;
    glm::vec2 anchor;
    float pixelHeight;
  };
  std::vector<Seen> seen;
};

TEST(FramePlanner, ItemsSharingMeshAndMaterialBecomeOneInstancedBatch) {
  BoxScene scene;
  // The scene comes with a box of its own, which would upset the counts.
  scene.list.items.clear();
  Material blue("blue", Colour(0, 0, 1, 1));
  // A grid of 10 by 5 boxes in view of the camera. Odd indices are blue and even ones use the
  // default material, giving two batches of 25.
  for (int i = 0; i < 50; ++i)
    scene.AddBox({static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10) - 2.0f, 12.0f}, i % 2 ? &blue : nullptr,
                 0.3f);
  FramePlan plan;
  FramePlanner().Plan(scene.list, kSize, nullptr, plan);
  ASSERT_EQ(plan.passes.size(), 1u);
  EXPECT_EQ(plan.passes[0].opaqueBatches, 2u);
  EXPECT_EQ(plan.stats.instances, 50u);
  // A box has 6 faces of 2 triangles each, hence 12.
  EXPECT_EQ(plan.stats.triangles, 50u * 12u);
  const Batch& first = plan.batches[plan.passes[0].firstBatch];
  EXPECT_EQ(first.instanceCount, 25u);
  // 2 batches + composite (no sky: the camera clears to a colour; no shadows, no overlay).
  EXPECT_EQ(plan.stats.drawCalls, 3u);
}

TEST(FramePlanner, LayersAndTheFrustumCullItemsPerCamera) {
  BoxScene scene;
  scene.AddBox({0.0f, 0.0f, -5.0f});  // behind the camera
  scene.AddBox({0.0f, 0.0f, 5.0f});
  scene.list.items.back().layer = 4;  // a layer the camera does not draw
  // Clears bit 4 of the mask and leaves every other layer visible.
  scene.list.cameras[0].layers = ~(1u << 4);
  // Ids run from 1 to 3 in list order. The scene's own box gets 1 and is the only one left in
  // view.
  for (std::size_t i = 0; i < scene.list.items.size(); ++i)
    scene.list.items[i].visibilityId = static_cast<std::uint32_t>(i + 1);
  FramePlan plan;
  FramePlanner().Plan(scene.list, kSize, nullptr, plan);
  EXPECT_EQ(plan.stats.instances, 1u);
  EXPECT_EQ(plan.stats.culled, 2u);
  EXPECT_EQ(plan.visibleIds, (std::vector<std::uint32_t>{1}));
}

TEST(FramePlanner, CamerasDrawInDepthOrderAndEqualDepthsKeepSubmissionOrder) {
  RenderList list;
  const float depths[] = {2.0f, -1.0f, 2.0f, 0.0f};
  for (float d : depths) {
    CameraView c;
    c.depth = d;
    list.cameras.push_back(c);
  }
  FramePlan plan;
  FramePlanner().Plan(list, kSize, nullptr, plan);
  ASSERT_EQ(plan.passes.size(), 4u);
  // Sorted depths are -1, 0, 2, 2, at indices 1, 3, 0, 2. The two cameras at depth 2 keep their
  // order, so the sort has to be stable.
  const std::uint32_t expected[] = {1, 3, 0, 2};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(plan.passes[static_cast<std::size_t>(i)].camera, expected[i]);
}

TEST(FramePlanner, ViewportsAreCutFromTheTarget) {
  RenderList list;
  CameraView c;
  c.viewport = {0.5f, 0.0f, 0.5f, 0.25f};
  list.cameras.push_back(c);
  c.viewport = {0.0f, 0.0f, 0.0f, 1.0f};  // empty: nothing to draw
  list.cameras.push_back(c);
  FramePlan plan;
  FramePlanner().Plan(list, {200, 100}, nullptr, plan);
  ASSERT_EQ(plan.passes.size(), 1u);
  // Fractions of a 200 by 100 target: x and width are 0.5 * 200 = 100, and the height is 0.25 *
  // 100 = 25. The camera of zero width gets no pass at all.
  EXPECT_EQ(plan.passes[0].viewport, glm::ivec4(100, 0, 100, 25));
}

TEST(FramePlanner, TheNearestPointLightsAreKeptPerCamera) {
  BoxScene scene;
  for (int i = 0; i < 6; ++i)
    scene.list.pointLights.push_back(PointLight{{0, 0, static_cast<float>(10 - i)}, Colour(1), 1.0f, 1.0f});
  // The closest of all, so it would take one of the four places if lights of zero strength were
  // not left out first.
  scene.list.pointLights.push_back(PointLight{{0, 0, 0.5f}, Colour(1), 0.0f, 5.0f});  // off
  FramePlan plan;
  FramePlanner().Plan(scene.list, kSize, nullptr, plan);
  ASSERT_EQ(plan.passes[0].pointLightCount, 4u);
  // Lights 0 to 5 stand at distances 10 down to 5, so the nearest four are 5, 4, 3, 2, listed
  // nearest first.
  for (std::uint32_t l = 0; l < 4; ++l) EXPECT_EQ(plan.passes[0].pointLights[l], 5 - l);
}

TEST(FramePlanner, ShadowCastersAreBatchedByMeshAlone) {
  BoxScene scene;
  scene.list.environment.sun.castShadows = true;
  Material other("other", Colour(0, 1, 0, 1));
  Material glass("glass", Colour(1, 1, 1, 0.5f));
  glass.SetBlend(BlendMode::Alpha);
  scene.AddBox({1.0f, 0.0f, 3.0f}, &other);
  scene.AddBox({-1.0f, 0.0f, 3.0f}, &glass);
  scene.AddBox({0.0f, 1.0f, 3.0f});
  // This box casts nothing but is still drawn, in the default material's opaque batch.
  scene.list.items.back().castShadows = false;
  FramePlan plan;
  FramePlanner().Plan(scene.list, kSize, nullptr, plan);
  ASSERT_TRUE(plan.shadows);
  ASSERT_EQ(plan.shadowBatchCount, 1u);
  // The two casters, the scene's own box and the one using other, differ in material yet share one
  // batch, since only the mesh matters for shadows.
  EXPECT_EQ(plan.batches[plan.firstShadowBatch].instanceCount, 2u) << "blended and non-casting items cast nothing";
  EXPECT_EQ(plan.passes[0].opaqueBatches, 2u);
  EXPECT_EQ(plan.passes[0].blendedBatches, 1u);
  // Two opaque batches come first, so the blended one is at offset 2.
  EXPECT_EQ(plan.batches[plan.passes[0].firstBatch + 2].material, &glass) << "blended batches come last";
}

TEST(FramePlanner, LabelsAreProjectedWithTheMainCamera) {
  BoxScene scene;
  scene.list.labels.push_back(TextLabel{{0.0f, 0.0f, 2.0f}, "12", Colour(1), 0.5f, 0});
  scene.list.labels.push_back(TextLabel{{0.0f, 0.0f, -2.0f}, "behind", Colour(1), 0.5f, 0});
  RecordingLabels labels;
  FramePlan plan;
  FramePlanner().Plan(scene.list, kSize, &labels, plan);
  // The label behind the camera is dropped before it reaches the sink.
  ASSERT_EQ(labels.seen.size(), 1u);
  EXPECT_EQ(labels.seen[0].text, "12");
  EXPECT_NEAR(labels.seen[0].anchor.x, 32.0f, 1e-3f);
  EXPECT_NEAR(labels.seen[0].anchor.y, 32.0f, 1e-3f);
  // 0.5 units at 2 units with a 60-degree view over 64 pixels.
  EXPECT_NEAR(labels.seen[0].pixelHeight, 0.5f / (2.0f * 2.0f * std::tan(glm::radians(30.0f))) * 64.0f, 1e-3f);
  EXPECT_EQ(plan.overlay.size(), 1u);
}

TEST(FramePlanner, BadItemsAreSkipped) {
  BoxScene scene;
  DrawItem noMesh = scene.list.items[0];
  noMesh.mesh = nullptr;
  DrawItem badSubmesh = scene.list.items[0];
  // An index past the end of the mesh's submeshes. Like the null mesh, it must be skipped without
  // disturbing the valid item before it.
  badSubmesh.submesh = 3;
  scene.list.items.push_back(noMesh);
  scene.list.items.push_back(badSubmesh);
  FramePlan plan;
  FramePlanner().Plan(scene.list, kSize, nullptr, plan);
  EXPECT_EQ(plan.stats.instances, 1u);
}

}  // namespace
}  // namespace engine
