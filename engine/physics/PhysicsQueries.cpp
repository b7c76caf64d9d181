/*
 * Answers ray, sphere sweep and sphere overlap queries by handing Bullet callback objects that
 * boil its many hit reports down to one result per collider. Every query but the single-hit ray
 * starts with BeginQuery, whose stamp lets the callbacks tell this query's marks on a record from
 * older ones. Hits gather in scratch lists, with each record remembering its slot, and are sorted
 * and copied out last. A sweep runs a contact test at its start, then a convex cast that skips
 * what the first pass settled. Stamp, scratch lists and probe are shared, so queries on one
 * instance must not nest or run at the same time.
 */
#include "engine/physics/PhysicsQueries.h"

#include "engine/physics/BulletContext.h"
#include "engine/physics/ColliderRecord.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Marks a record that this query has seen but holds no candidate for; 0 cannot serve, being a
// valid slot.
constexpr std::uint32_t kNoIndex = std::numeric_limits<std::uint32_t>::max();
// A hit this close to the query origin may be the origin's own collider: test containment.
constexpr float kStartTolerance = 1e-4f;
// Bullet skips objects hit at exactly the current closest fraction; this slack lets an equal
// hit through so creation order can break the tie.
constexpr btScalar kTieSlack = btScalar(1e-6);
// Exact ray tests against convex shapes and front faces only against meshes.
constexpr unsigned int kRayFlags =
    btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

ColliderRecord* RecordOf(const btCollisionObject* object) { return ColliderRecord::Of(object); }
// For objects in a collision world, Bullet keeps the btCollisionObject in the proxy's client
// pointer. Every object in the world must carry its record as user pointer, because the layer
// filters dereference it unchecked.
ColliderRecord* RecordOf(const btBroadphaseProxy* proxy) {
  return ColliderRecord::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}
// The layer must lie in [0, 31], since shifting a 32-bit value further is undefined. With mask 8
// and layer 3, 8 >> 3 is 1 and the collider passes; layer 2 gives 2, whose lowest bit is 0, and
// fails.
bool InMask(const ColliderRecord& record, std::uint32_t mask) { return ((mask >> record.layer) & 1u) != 0; }

// Marks `record` as seen by query `stamp`, resetting what an older query left on it.
void Touch(ColliderRecord& record, std::uint32_t stamp) {
  // A record already stamped keeps its slot and exclusion, so callbacks may call this for every
  // hit.
  if (record.queryStamp == stamp) return;
  record.queryStamp = stamp;
  record.queryIndex = kNoIndex;
  record.queryExcluded = false;
}

// Bullet passes no shape info for hits on plain convex shapes; -1 tells callers there is no
// triangle to look up.
int TriangleIndex(const btCollisionWorld::LocalShapeInfo* info) { return info != nullptr ? info->m_triangleIndex : -1; }

btVector3 WorldNormal(const btVector3& normal, bool inWorldSpace, const btCollisionObject* object) {
  // Only the rotation is applied, as a normal has no position. A zero vector is returned unchanged
  // rather than divided by its length.
  btVector3 n = inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
  const btScalar length = n.length();
  return length > btScalar(0) ? n / length : n;
}

// Keeps one candidate per collider: the nearest of its hits. Returns its distance.
float Upsert(std::vector<PhysicsQueries::Candidate>& candidates, ColliderRecord& record, const btVector3& point,
             const btVector3& normal, float distance) {
  // The slot is the list size before the push. It is stored as an index because growing the vector
  // may move its elements, and it holds until Finish sorts the list.
  if (record.queryIndex == kNoIndex) {
    record.queryIndex = static_cast<std::uint32_t>(candidates.size());
    candidates.push_back({PhysicsHit{ToGlm(point), ToGlm(normal), distance, record.id, record.user}, record.serial});
    return distance;
  }
  PhysicsHit& hit = candidates[record.queryIndex].hit;
  // Strictly nearer hits replace the stored one, so the first of equal hits stays. Hits at 5, 3
  // and 4 return 5, 3 and 3.
  if (distance < hit.distance) hit = PhysicsHit{ToGlm(point), ToGlm(normal), distance, record.id, record.user};
  return hit.distance;
}

struct RayBase : btCollisionWorld::RayResultCallback {
  RayBase(const btVector3& rayOrigin, const btVector3& rayDirection, float rayLength, std::uint32_t layerMask)
      : origin(rayOrigin), direction(rayDirection), length(rayLength), mask(layerMask) {
    m_flags = kRayFlags;
  }
  // Replaces Bullet's own group and mask test, so the layer mask alone decides, and it does so
  // before any exact shape test.
  bool needsCollision(btBroadphaseProxy* proxy) const override { return InMask(*RecordOf(proxy), mask); }

  // True when the hit is the collider that contains the ray's origin (never reported).
  bool StartsInside(const ColliderRecord& record, btScalar fraction) const {
    // The cheap distance check comes first, so containment is computed only for hits at the very
    // start. With length 10, fraction 0.000005 is 0.00005 units and gets tested; fraction 0.001 is
    // 0.01 units and does not.
    return fraction * length <= kStartTolerance && record.ContainsPoint(origin);
  }
  btVector3 HitNormal(const ColliderRecord& record, btCollisionWorld::LocalRayResult& result, bool inWorldSpace) const {
    const int triangle = TriangleIndex(result.m_localShapeInfo);
    // Meshes take the normal from the triangle itself; other shapes use the one Bullet reports
    // with the hit.
    if (record.shape.kind == ShapeKind::Mesh && triangle >= 0) return record.WorldFaceNormal(triangle);
    return WorldNormal(result.m_hitNormalLocal, inWorldSpace, result.m_collisionObject);
  }

  btVector3 origin;
  btVector3 direction;
  float length;
  std::uint32_t mask;
};

// Keeps the single best hit inside the callback, so it needs neither the stamp nor the candidate
// list.
struct NearestRay : RayBase {
  using RayBase::RayBase;

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool inWorldSpace) override {
    ColliderRecord* record = RecordOf(result.m_collisionObject);
    const btScalar fraction = result.m_hitFraction;
    // Returning the limit unchanged keeps the ray's range, so colliders beyond the one around the
    // origin are still found.
    if (StartsInside(*record, fraction)) return m_closestHitFraction;
    if (best == nullptr || fraction < bestFraction || (fraction == bestFraction && record->serial < best->serial)) {
      best = record;
      bestFraction = fraction;
      bestNormal = HitNormal(*record, result, inWorldSpace);
      m_collisionObject = result.m_collisionObject;
    }
    // The limit follows the best hit plus the slack and is capped at 1, so it never reaches past
    // the ray's end. After a best of 0.25 it is 0.250001: another hit at exactly 0.25 is still
    // reported and wins with a lower serial, while one at 0.2500005 is reported but loses the
    // comparison above.
    m_closestHitFraction = std::min(btScalar(1), bestFraction + kTieSlack);
    return m_closestHitFraction;
  }

  const ColliderRecord* best = nullptr;
  btScalar bestFraction = 1;
  btVector3 bestNormal{0, 0, 0};
};

struct AllRay : RayBase {
  AllRay(const btVector3& rayOrigin, const btVector3& rayDirection, float rayLength, std::uint32_t layerMask,
         std::uint32_t queryStamp, std::vector<PhysicsQueries::Candidate>& found)
      : RayBase(rayOrigin, rayDirection, rayLength, layerMask), stamp(queryStamp), candidates(found) {}

  // m_closestHitFraction is never lowered here and stays at 1, so colliders behind the nearest one
  // are still tested.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool inWorldSpace) override {
    ColliderRecord* record = RecordOf(result.m_collisionObject);
    Touch(*record, stamp);
    if (StartsInside(*record, result.m_hitFraction)) return m_closestHitFraction;
    // The direction has unit length, so the fraction times the length is a world distance: 0.25 of
    // a 20 unit ray is 5 units.
    const float distance = static_cast<float>(result.m_hitFraction) * length;
    const float nearest =
        Upsert(candidates, *record, origin + direction * distance, HitNormal(*record, result, inWorldSpace), distance);
    // Returned to a mesh's triangle walk only: later triangles of it must be nearer.
    return nearest / length;
  }

  std::uint32_t stamp;
  std::vector<PhysicsQueries::Candidate>& candidates;
};

struct ContactBase : btCollisionWorld::ContactResultCallback {
  ContactBase(const btCollisionObject* probeObject, std::uint32_t layerMask, std::uint32_t queryStamp)
      : probe(probeObject), mask(layerMask), stamp(queryStamp) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return InMask(*RecordOf(proxy), mask); }

  // Bullet may report the pair in either order; comparing with the probe tells which side is the
  // collider found. The probe carries no record, so it must never be passed to RecordOf.
  const btCollisionObject* probe;
  std::uint32_t mask;
  std::uint32_t stamp;
};

// Colliders the sweep's sphere overlaps where it starts: distance 0, point at the origin,
// except the one containing the origin itself and meshes touched only from behind.
struct SweepStart : ContactBase {
  SweepStart(const btCollisionObject* probeObject, std::uint32_t layerMask, std::uint32_t queryStamp,
             const btVector3& sweepOrigin, const btVector3& sweepDirection,
             std::vector<PhysicsQueries::Candidate>& found)
      : ContactBase(probeObject, layerMask, queryStamp),
        origin(sweepOrigin),
        direction(sweepDirection),
        candidates(found) {}

  // The collider around the origin is settled here, sparing it Bullet's narrow phase.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    ColliderRecord* record = RecordOf(proxy);
    if (!InMask(*record, mask)) return false;
    // Must come before the exclusion flag is read, which may still hold an older query's answer.
    Touch(*record, stamp);
    if (record->queryExcluded) return false;
    if (record->ContainsPoint(origin)) {
      // The flag outlasts this pass: SweepAll reads it under the same stamp and leaves the
      // collider out of the whole sweep.
      record->queryExcluded = true;
      return false;
    }
    return true;
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    // Bullet also reports points where the surfaces are close but still apart; those have a
    // positive distance and are no overlap.
    if (point.getDistance() > btScalar(0)) return 0;
    const bool probeFirst = wrap0->getCollisionObject() == probe;
    ColliderRecord* record = RecordOf(probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject());
    Touch(*record, stamp);
    // A collider can yield several contact points, but one candidate at distance 0 is enough.
    if (record->queryExcluded || record->queryIndex != kNoIndex) return 0;
    if (record->shape.kind == ShapeKind::Mesh) {
      // Triangle index and contact point must both come from the mesh's side of the pair.
      const int triangle = probeFirst ? index1 : index0;
      const btVector3& onMesh = probeFirst ? point.m_positionWorldOnB : point.m_positionWorldOnA;
      // The origin must lie in front of the touched face. For a face at height 0 with normal (0,
      // 1, 0), an origin at height 0.3 gives 0.3 and counts, one at -0.3 does not. A rejected
      // triangle settles nothing: another triangle of the mesh may still match, and the sweep
      // tests the mesh again.
      if (triangle < 0 || record->WorldFaceNormal(triangle).dot(origin - onMesh) <= btScalar(0)) return 0;
    }
    Upsert(candidates, *record, origin, -direction, 0.0f);
    return 0;
  }

  btVector3 origin;
  btVector3 direction;
  std::vector<PhysicsQueries::Candidate>& candidates;
};

struct SweepAll : btCollisionWorld::ConvexResultCallback {
  SweepAll(const btVector3& sweepOrigin, const btVector3& sweepDirection, float sweepLength, std::uint32_t layerMask,
           std::uint32_t queryStamp, std::vector<PhysicsQueries::Candidate>& found)
      : origin(sweepOrigin),
        direction(sweepDirection),
        length(sweepLength),
        mask(layerMask),
        stamp(queryStamp),
        candidates(found) {}

  // Colliders settled by the start test (excluded, or overlapping at distance 0) need no sweep.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ColliderRecord* record = RecordOf(proxy);
    if (!InMask(*record, mask)) return false;
    // A record the start pass touched without excluding it or storing a candidate is still swept,
    // such as a mesh met only from behind.
    return record->queryStamp != stamp || (!record->queryExcluded && record->queryIndex == kNoIndex);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool inWorldSpace) override {
    ColliderRecord* record = RecordOf(result.m_hitCollisionObject);
    Touch(*record, stamp);
    if (record->queryExcluded) return m_closestHitFraction;
    const float distance = static_cast<float>(result.m_hitFraction) * length;
    if (record->shape.kind == ShapeKind::Mesh) {
      const int triangle = TriangleIndex(result.m_localShapeInfo);
      // Only faces turned against the motion count. Moving along (0, -1, 0) onto normal (0, 1, 0)
      // gives -1 and is kept; moving along (1, 0, 0) gives 0 and is skipped.
      if (triangle < 0 || record->WorldFaceNormal(triangle).dot(direction) >= btScalar(0)) {
        return m_closestHitFraction;
      }
    } else if (distance <= kStartTolerance && record->ContainsPoint(origin)) {
      // Excluding it here also drops further results for this collider in the same sweep.
      record->queryExcluded = true;
      return m_closestHitFraction;
    }
    btVector3 normal = WorldNormal(result.m_hitNormalLocal, inWorldSpace, result.m_hitCollisionObject);
    // Turns the normal to face the sweep, as PhysicsHit promises.
    if (normal.dot(direction) > btScalar(0)) normal = -normal;
    // Despite the field's name, Bullet gives a sweep's hit point in world space, so it is stored
    // untransformed.
    const float nearest = Upsert(candidates, *record, result.m_hitPointLocal, normal, distance);
    return nearest / length;
  }

  btVector3 origin;
  btVector3 direction;
  float length;
  std::uint32_t mask;
  std::uint32_t stamp;
  std::vector<PhysicsQueries::Candidate>& candidates;
};

struct OverlapAll : ContactBase {
  OverlapAll(const btCollisionObject* probeObject, std::uint32_t layerMask, std::uint32_t queryStamp,
             std::vector<const ColliderRecord*>& found)
      : ContactBase(probeObject, layerMask, queryStamp), overlaps(found) {}

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                           const btCollisionObjectWrapper* wrap1, int, int) override {
    if (point.getDistance() > btScalar(0)) return 0;
    const bool probeFirst = wrap0->getCollisionObject() == probe;
    ColliderRecord* record = RecordOf(probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject());
    // The inherited filter does not stamp records, so a current stamp means the collider is
    // already listed. The check must precede Touch, which sets that stamp.
    if (record->queryStamp == stamp) return 0;
    Touch(*record, stamp);
    overlaps.push_back(record);
    return 0;
  }

  std::vector<const ColliderRecord*>& overlaps;
};

}  // namespace

// The radius of 1 only serves construction; PlaceProbe sets the real one before each use. The
// probe is never added to the world, so no query can find it.
PhysicsQueries::PhysicsQueries(BulletContext& context) : context_(context), probeShape_(1) {
  probe_.setCollisionShape(&probeShape_);
}

std::uint32_t PhysicsQueries::BeginQuery() {
  candidates_.clear();
  overlaps_.clear();
  // Incrementing before use makes the first stamp 1, which no fresh record carries.
  if (++stamp_ == 0) stamp_ = 1;  // wrapped: 0 is what fresh records carry
  return stamp_;
}

void PhysicsQueries::PlaceProbe(const glm::vec3& center, float radius) {
  // The sweep casts this same shape, so the radius set here serves both of its passes.
  probeShape_.setUnscaledRadius(radius);
  probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
}

QueryCount PhysicsQueries::Finish(std::span<PhysicsHit> out) {
  // Sorting moves candidates away from the slots their records remember, so no hit may be merged
  // after this point.
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
    return a.serial < b.serial;
  });
  // With five candidates and room for three, the nearest three are written and found is 5. An
  // empty buffer just counts.
  QueryCount count{std::min(out.size(), candidates_.size()), candidates_.size()};
  for (std::size_t i = 0; i < count.written; ++i) out[i] = candidates_[i].hit;
  return count;
}

std::optional<PhysicsHit> PhysicsQueries::Raycast(const glm::vec3& origin, const glm::vec3& direction, float length,
                                                  std::uint32_t mask) {
  const btVector3 from = ToBt(origin);
  const btVector3 dir = ToBt(direction);
  NearestRay ray(from, dir, length, mask);
  context_.World().rayTest(from, from + dir * length, ray);
  // Also the outcome when the ray met nothing but colliders containing its origin.
  if (ray.best == nullptr) return std::nullopt;
  // Uses the exact best fraction, not the callback's limit, which includes the slack.
  const float distance = static_cast<float>(ray.bestFraction) * length;
  return PhysicsHit{origin + direction * distance, ToGlm(ray.bestNormal), distance, ray.best->id, ray.best->user};
}

QueryCount PhysicsQueries::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float length,
                                      std::uint32_t mask, std::span<PhysicsHit> out) {
  const std::uint32_t stamp = BeginQuery();
  const btVector3 from = ToBt(origin);
  const btVector3 dir = ToBt(direction);
  AllRay ray(from, dir, length, mask, stamp, candidates_);
  context_.World().rayTest(from, from + dir * length, ray);
  return Finish(out);
}

QueryCount PhysicsQueries::SweepSphereAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                          float length, std::uint32_t mask, std::span<PhysicsHit> out) {
  const std::uint32_t stamp = BeginQuery();
  const btVector3 from = ToBt(origin);
  const btVector3 dir = ToBt(direction);
  PlaceProbe(origin, radius);
  SweepStart start(&probe_, mask, stamp, from, dir, candidates_);
  // Has to run before the sweep, which relies on the marks this pass leaves on the records.
  context_.World().contactTest(&probe_, start);

  // A sweep without length is fully answered by the start test.
  if (length > 0.0f) {
    SweepAll sweep(from, dir, length, mask, stamp, candidates_);
    const btTransform fromPose(btQuaternion::getIdentity(), from);
    const btTransform toPose(btQuaternion::getIdentity(), from + dir * length);
    context_.World().convexSweepTest(&probeShape_, fromPose, toPose, sweep, 0);
  }
  return Finish(out);
}

QueryCount PhysicsQueries::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t mask,
                                         std::span<ColliderId> out) {
  const std::uint32_t stamp = BeginQuery();
  PlaceProbe(center, radius);
  OverlapAll overlap(&probe_, mask, stamp, overlaps_);
  context_.World().contactTest(&probe_, overlap);
  // Overlaps have no distance to rank by, so creation order makes the result repeatable; a short
  // buffer receives the oldest colliders.
  std::sort(overlaps_.begin(), overlaps_.end(),
            [](const ColliderRecord* a, const ColliderRecord* b) { return a->serial < b->serial; });
  QueryCount count{std::min(out.size(), overlaps_.size()), overlaps_.size()};
  for (std::size_t i = 0; i < count.written; ++i) out[i] = overlaps_[i]->id;
  return count;
}

}  // namespace engine
