/*
 * Plans a frame in two ways: Plan fills in batches, passes, shadows and overlay, while
 * PlanVisibility stops at the visible ids. Plan first caches a world box per item, then runs
 * PlanCamera in depth order, then PlanShadows and PlanLabels for the main pass, and counts draw
 * calls last, from the finished plan. The passes append to shared arrays in the plan and record
 * where their own range starts, so ranges stay valid only while nothing is inserted earlier.
 * keys_, lightScores_ and the other member vectors are scratch space reused between calls, so one
 * planner cannot run two plans at once.
 */
#include "engine/render/FramePlanner.h"

#include "engine/render/Frustum.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Must pass before SortKey or EmitBatches sees the item, since both dereference mesh and material
// without checking.
bool Usable(const DrawItem& item) {
  return item.mesh != nullptr && item.material != nullptr && item.submesh < item.mesh->SubMeshCount();
}

// The range test comes first because shifting a 32-bit value by 32 or more is undefined. Mask 5
// (binary 101) accepts layers 0 and 2, and a layer of 32 or above is in no mask.
bool InMask(std::uint32_t mask, std::uint32_t layer) { return layer < 32 && ((mask >> layer) & 1u) != 0; }

// Bit 63 holds blended, bits 40-62 the material id, bits 16-39 the mesh id and bits 0-7 the
// sub-mesh, so opaque items sort ahead of blended ones and equal state ends up adjacent. Opaque
// material 3, mesh 5, sub-mesh 1 gives (3 << 40) | (5 << 16) | 1. The shadow pass zeroes the
// material so that items differing only in material can share a batch.
std::uint64_t SortKey(const DrawItem& item, bool shadowPass) {
  const std::uint64_t blended = (!shadowPass && item.material->Blend() != BlendMode::Opaque) ? 1 : 0;
  const std::uint64_t material = shadowPass ? 0 : (item.material->Id() & 0x7FFFFFu);
  return (blended << 63) | (material << 40) | (static_cast<std::uint64_t>(item.mesh->Id() & 0xFFFFFFu) << 16) |
         (item.submesh & 0xFFu);
}

// Appends batches for the sorted keys; consecutive items with the same mesh, sub-mesh and
// (outside the shadow pass) material share one instanced batch.
void EmitBatches(const RenderList& list, const std::vector<std::pair<std::uint64_t, std::uint32_t>>& keys,
                 bool shadowPass, FramePlan& plan, std::uint32_t* opaque, std::uint32_t* blended) {
  Batch* current = nullptr;
  for (const auto& [key, index] : keys) {
    const DrawItem& item = list.items[index];
    const Material* material = shadowPass ? nullptr : item.material;
    // Compares the real pointers and sub-mesh, not the key: ids are truncated in the key, so two
    // meshes may share one, and this test keeps them in separate batches. Items A, A, B give
    // batches with firstInstance 0 and 2 and counts 2 and 1.
    if (current == nullptr || current->mesh != item.mesh || current->submesh != item.submesh ||
        current->material != material) {
      plan.batches.push_back(
          Batch{item.mesh, material, item.submesh, static_cast<std::uint32_t>(plan.instances.size()), 0});
      // Taken again after each push_back, which may move the batches to new storage.
      current = &plan.batches.back();
      // Sorted keys put blended batches last, so a pass's blended range begins at firstBatch +
      // opaqueBatches. Shadow batches all land in the opaque count.
      if (!shadowPass && item.material->Blend() != BlendMode::Opaque) {
        ++*blended;
      } else {
        ++*opaque;
      }
    }
    // Instances must be pushed in key order, right after their batch is opened, because a batch
    // describes its matrices only as a start and a count.
    plan.instances.push_back(item.world);
    ++current->instanceCount;
  }
}

}  // namespace

void FramePlanner::Plan(const RenderList& list, glm::ivec2 size, LabelSink* labels, FramePlan& plan) {
  plan.Clear();
  plan.size = glm::max(size, glm::ivec2(1));
  // PlanCamera and PlanShadows read these boxes by item index, so this loop must run before them.
  // Unusable items get a placeholder that keeps the indices aligned; both readers skip those items
  // before looking at it.
  worldBounds_.resize(list.items.size());
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    worldBounds_[i] = Usable(item) ? item.mesh->LocalBounds().Transformed(item.world) : Bounds{};
  }
  cameraOrder_.clear();
  for (std::uint32_t c = 0; c < list.cameras.size(); ++c) cameraOrder_.push_back(c);
  // Insertion sort: stable, allocation-free (std::stable_sort takes a temporary buffer), and
  // cameras are few.
  for (std::size_t i = 1; i < cameraOrder_.size(); ++i) {
    const std::uint32_t c = cameraOrder_[i];
    std::size_t j = i;
    for (; j > 0 && list.cameras[cameraOrder_[j - 1]].depth > list.cameras[c].depth; --j)
      cameraOrder_[j] = cameraOrder_[j - 1];
    cameraOrder_[j] = c;
  }
  for (std::uint32_t c : cameraOrder_) PlanCamera(list, c, plan);

  // Searches the passes rather than the cameras, so a camera whose viewport came out empty cannot
  // become the main one.
  const CameraPass* main = nullptr;
  for (const CameraPass& pass : plan.passes) {
    const CameraClear clear = list.cameras[pass.camera].clear;
    if (clear == CameraClear::Sky || clear == CameraClear::SolidColour) {
      main = &pass;
      break;
    }
  }
  if (main == nullptr && !plan.passes.empty()) main = &plan.passes.front();
  if (main != nullptr) {
    // A copy, so the calls below, which receive the whole plan as mutable, do not depend on a
    // pointer into plan.passes.
    const CameraPass mainPass = *main;
    PlanShadows(list, mainPass, plan);
    // In-world labels belong to the scene: the screen overlay (the UI) draws over them.
    if (labels != nullptr) PlanLabels(list, mainPass, *labels, plan);
    plan.overlay.insert(plan.overlay.end(), list.overlay.begin(), list.overlay.end());
  } else {
    // With no pass at all the UI is still drawn; only shadows and labels need a camera.
    plan.overlay.insert(plan.overlay.end(), list.overlay.begin(), list.overlay.end());
  }
  // An item seen by two cameras, or several items of one renderer, push the same id more than
  // once; unique only removes neighbours, hence the sort.
  std::sort(plan.visibleIds.begin(), plan.visibleIds.end());
  plan.visibleIds.erase(std::unique(plan.visibleIds.begin(), plan.visibleIds.end()), plan.visibleIds.end());
  plan.bloom = list.post.enabled && list.post.bloomIntensity > 0.0f;
  CountDrawCalls(list, plan);
}

bool FramePlanner::PlaceCamera(const CameraView& camera, glm::ivec2 size, CameraPass& pass) {
  const glm::vec4 vp = glm::clamp(camera.viewport, glm::vec4(0.0f), glm::vec4(1.0f));
  // Rounds to the nearest pixel: a width of 0.5 on a 1279 pixel target is 639.5 and becomes 640,
  // while 0.0004 on 1000 pixels becomes 0 and the camera is dropped.
  pass.viewport = glm::ivec4(static_cast<int>(std::lround(vp.x * static_cast<float>(size.x))),
                             static_cast<int>(std::lround(vp.y * static_cast<float>(size.y))),
                             static_cast<int>(std::lround(vp.z * static_cast<float>(size.x))),
                             static_cast<int>(std::lround(vp.w * static_cast<float>(size.y))));
  if (pass.viewport.z <= 0 || pass.viewport.w <= 0) return false;
  pass.view = camera.ViewMatrix();
  // The aspect comes from the rounded pixel size, so the projection matches the viewport really
  // used; the early return above keeps the divisor above zero.
  pass.projection = camera.ProjectionMatrix(static_cast<float>(pass.viewport.z) / static_cast<float>(pass.viewport.w));
  return true;
}

// The same tests as PlanCamera (usable item, camera layers, frustum against the same world
// bounds), so a headless run sees exactly what a drawn one does. A renderer's items are
// consecutive, so once one of them is seen the rest of that renderer is skipped, and bounds
// are computed only for the items some camera actually tests.
void FramePlanner::PlanVisibility(const RenderList& list, glm::ivec2 size, FramePlan& plan) {
  plan.Clear();
  plan.size = glm::max(size, glm::ivec2(1));
  worldBounds_.resize(list.items.size());
  // Cleared on every call because worldBounds_ still holds boxes from the previous frame, which
  // resize does not reset.
  boundsKnown_.assign(list.items.size(), 0);
  plan.visibleIds.reserve(list.items.size());
  // List order is enough here: the result is a sorted set of ids, so drawing order has no effect
  // on it.
  for (const CameraView& camera : list.cameras) {
    CameraPass pass;
    if (!PlaceCamera(camera, plan.size, pass)) continue;
    const Frustum frustum(pass.projection * pass.view);
    // Restarted for each camera, as a renderer seen by one must still be counted as visible by the
    // next. Zero can serve as the start value because items with id 0 are skipped anyway.
    std::uint32_t lastSeen = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      const DrawItem& item = list.items[i];
      if (item.visibilityId == 0 || item.visibilityId == lastSeen) continue;
      if (!Usable(item) || !InMask(camera.layers, item.layer)) continue;
      if (!boundsKnown_[i]) {
        worldBounds_[i] = item.mesh->LocalBounds().Transformed(item.world);
        boundsKnown_[i] = 1;
      }
      if (!frustum.Intersects(worldBounds_[i])) continue;
      plan.visibleIds.push_back(item.visibilityId);
      lastSeen = item.visibilityId;
    }
    ++plan.stats.cameras;
  }
  std::sort(plan.visibleIds.begin(), plan.visibleIds.end());
  plan.visibleIds.erase(std::unique(plan.visibleIds.begin(), plan.visibleIds.end()), plan.visibleIds.end());
}

void FramePlanner::PlanCamera(const RenderList& list, std::uint32_t cameraIndex, FramePlan& plan) {
  const CameraView& camera = list.cameras[cameraIndex];
  CameraPass pass;
  pass.camera = cameraIndex;
  if (!PlaceCamera(camera, plan.size, pass)) return;
  const Frustum frustum(pass.projection * pass.view);

  keys_.clear();
  for (std::uint32_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (!Usable(item)) continue;
    // Counted once per camera, so an item rejected by two cameras adds 2 to culled. Unusable items
    // are left out of the count.
    if (!InMask(camera.layers, item.layer) || !frustum.Intersects(worldBounds_[i])) {
      ++plan.stats.culled;
      continue;
    }
    keys_.emplace_back(SortKey(item, false), i);
    if (item.visibilityId != 0) plan.visibleIds.push_back(item.visibilityId);
    const SubMesh& sm = item.mesh->Data().submeshes[item.submesh];
    plan.stats.triangles += sm.indexCount / 3;
  }
  // Pairs with equal keys fall back to the item index, so the order is the same for the same list.
  std::sort(keys_.begin(), keys_.end());
  pass.firstBatch = static_cast<std::uint32_t>(plan.batches.size());
  EmitBatches(list, keys_, false, plan, &pass.opaqueBatches, &pass.blendedBatches);
  plan.stats.instances += static_cast<std::uint32_t>(keys_.size());
  plan.stats.batches += pass.opaqueBatches + pass.blendedBatches;

  // Particles: alpha-blended runs first, then additive, each gathered into one draw.
  pass.firstParticle = static_cast<std::uint32_t>(plan.particles.size());
  for (int additive = 0; additive < 2; ++additive) {
    std::uint32_t count = 0;
    for (const ParticleRun& run : list.particleRuns) {
      // The first round takes every run that is not additive, whatever its blend mode, and the
      // second takes the additive ones, so the two groups lie back to back from firstParticle.
      if ((run.blend == BlendMode::Additive) != (additive == 1) || !InMask(camera.layers, run.layer)) continue;
      // A run reaching past the particle array is dropped whole. Widening before the addition
      // stops a large first plus count from wrapping in 32 bits and passing the test.
      if (static_cast<std::size_t>(run.first) + run.count > list.particles.size()) continue;
      plan.particles.insert(plan.particles.end(), list.particles.begin() + run.first,
                            list.particles.begin() + run.first + run.count);
      count += run.count;
    }
    (additive == 1 ? pass.additiveParticles : pass.alphaParticles) = count;
    plan.stats.particles += count;
  }
  pass.firstLine = static_cast<std::uint32_t>(plan.lines.size());
  for (const LineSegment& line : list.lines) {
    if (!InMask(camera.layers, line.layer)) continue;
    plan.lines.push_back(line);
    ++pass.lineCount;
  }
  plan.stats.lines += pass.lineCount;

  // The point lights that reach nearest to the camera.
  lightScores_.clear();
  for (std::uint32_t l = 0; l < list.pointLights.size(); ++l) {
    const PointLight& light = list.pointLights[l];
    if (light.intensity <= 0.0f || light.range <= 0.0f) continue;
    // The score is the distance from the camera to the edge of the light's reach, negative when
    // the camera is inside it. A light 12 away with range 10 scores 2 and beats one 8 away with
    // range 3, which scores 5.
    lightScores_.emplace_back(glm::distance(light.position, camera.position) - light.range, l);
  }
  const std::size_t keep = std::min<std::size_t>(lightScores_.size(), RenderList::kMaxPointLights);
  std::partial_sort(lightScores_.begin(), lightScores_.begin() + static_cast<std::ptrdiff_t>(keep), lightScores_.end());
  for (std::size_t l = 0; l < keep; ++l) pass.pointLights[l] = lightScores_[l].second;
  pass.pointLightCount = static_cast<std::uint32_t>(keep);

  plan.passes.push_back(pass);
  ++plan.stats.cameras;
}

// The shadow map covers the bounding sphere of the main camera's view out to the shadow
// distance. Snapping the sphere's centre to whole shadow texels keeps shadow edges still while
// the camera moves.
void FramePlanner::PlanShadows(const RenderList& list, const CameraPass& main, FramePlan& plan) {
  const Environment& env = list.environment;
  // The length test also protects normalize below from dividing by zero. Returning here leaves the
  // plan's shadow fields as Clear set them.
  if (!env.sun.castShadows || env.sun.intensity <= 0.0f || env.shadowDistance <= 0.0f ||
      glm::length(env.sun.direction) < 1e-6f)
    return;
  const CameraView& camera = list.cameras[main.camera];
  const float distance = std::min(env.shadowDistance, camera.farClip);
  const float aspect = static_cast<float>(main.viewport.z) / static_cast<float>(main.viewport.w);
  const float tanHalf = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
  const glm::vec3 forward = camera.Forward();
  // Centred halfway along the view, with the radius reaching a far corner. For distance 40, a 60
  // degree field of view and aspect 1, the corner lies 20 ahead of the centre and about 23.1 up
  // and right, giving a radius of about 38.3.
  const glm::vec3 centre = camera.position + forward * (distance * 0.5f);
  const glm::vec3 corner =
      camera.position + forward * distance + (camera.Up() * tanHalf + camera.Right() * (tanHalf * aspect)) * distance;
  const float radius = std::max(glm::distance(corner, centre), 1.0f);
  const float behind = radius + 60.0f;  // casters between the light and the covered sphere

  const glm::vec3 dir = glm::normalize(env.sun.direction);
  // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
  // light uses z instead of y.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // Looks from the origin, not from the camera, so the texel grid depends only on the light's
  // direction and stays fixed in the world as the camera moves.
  const glm::mat4 rotation = glm::lookAt(glm::vec3(0.0f), dir, up);
  glm::vec3 c = glm::vec3(rotation * glm::vec4(centre, 1.0f));
  const float texel = 2.0f * radius / static_cast<float>(FramePlan::kShadowMapSize);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Light space looks down -z, so the centre's depth is -c.z. With c.z = -50, radius 38 and behind
  // 98, near is -48 and far is 88; a negative near plane is valid for an orthographic projection.
  const glm::mat4 projection =
      glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - behind, -c.z + radius);
  plan.lightViewProjection = projection * rotation;
  const Frustum frustum(plan.lightViewProjection);

  keys_.clear();
  for (std::uint32_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    // Camera layers and the camera's frustum are not consulted: an item outside the view can still
    // cast a shadow into it.
    if (!Usable(item) || !item.castShadows || !item.material->CastsShadows() ||
        item.material->Blend() != BlendMode::Opaque || item.material->Unlit())
      continue;
    if (!frustum.Intersects(worldBounds_[i])) continue;
    keys_.emplace_back(SortKey(item, true), i);
  }
  std::sort(keys_.begin(), keys_.end());
  // Set even if no caster was found; the shadow pass then simply has zero batches.
  plan.shadows = true;
  plan.firstShadowBatch = static_cast<std::uint32_t>(plan.batches.size());
  std::uint32_t count = 0, unused = 0;
  EmitBatches(list, keys_, true, plan, &count, &unused);
  plan.shadowBatchCount = count;
  plan.stats.shadowBatches = count;
}

void FramePlanner::PlanLabels(const RenderList& list, const CameraPass& main, LabelSink& labels, FramePlan& plan) {
  const CameraView& camera = list.cameras[main.camera];
  const glm::mat4 viewProjection = main.projection * main.view;
  for (const TextLabel& label : list.labels) {
    if (!InMask(camera.layers, label.layer)) continue;
    const glm::vec4 clip = viewProjection * glm::vec4(label.position, 1.0f);
    // For this perspective projection w is the distance ahead of the camera, so this rejects
    // labels behind it or at its plane before the division.
    if (clip.w <= 1e-6f) continue;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    if (std::abs(ndc.x) > 1.0f || std::abs(ndc.y) > 1.0f || std::abs(ndc.z) > 1.0f) continue;
    // Maps [-1, 1] onto the viewport: ndc.x = 0.5 in an 800 pixel wide viewport starting at 0
    // gives 600.
    const glm::vec2 anchor(
        static_cast<float>(main.viewport.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(main.viewport.z),
        static_cast<float>(main.viewport.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(main.viewport.w));
    // projection[1][1] is 1 / tan(half the field of view). At 90 degrees it is 1, so a label 1
    // unit high at distance 10 in a 1000 pixel high viewport is 50 pixels tall.
    const float pixelHeight =
        label.height * main.projection[1][1] / clip.w * static_cast<float>(main.viewport.w) * 0.5f;
    labels.AppendLabel(label, anchor, pixelHeight, plan.overlay);
  }
}

// Has to mirror how the backend issues its draws; a change to the passes there needs the same
// change here.
void FramePlanner::CountDrawCalls(const RenderList& list, FramePlan& plan) const {
  std::uint32_t calls = plan.shadowBatchCount;
  for (const CameraPass& pass : plan.passes) {
    if (list.cameras[pass.camera].clear == CameraClear::Sky) ++calls;
    calls += pass.opaqueBatches + pass.blendedBatches;
    calls += (pass.alphaParticles > 0 ? 1 : 0) + (pass.additiveParticles > 0 ? 1 : 0) + (pass.lineCount > 0 ? 1 : 0);
  }
  calls += plan.bloom ? 2 + FramePlan::kBloomBlurPasses : 1;  // bright pass, blurs, composite
  const Texture* texture = nullptr;
  for (std::size_t q = 0; q < plan.overlay.size(); ++q) {
    // Consecutive quads with the same texture share a call: textures A, A, B, A cost 3. The q == 0
    // test is needed because a first quad with a null texture would otherwise match the initial
    // value.
    if (q == 0 || plan.overlay[q].texture != texture) ++calls;
    texture = plan.overlay[q].texture;
  }
  plan.stats.drawCalls = calls;
}

}  // namespace engine
