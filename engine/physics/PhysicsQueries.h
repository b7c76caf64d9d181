#pragma once
// Internal to the physics module: rays, sphere sweeps and sphere overlaps over the Bullet
// world with layer masks and the start-inside rules of PhysicsWorld. Arguments arrive
// validated (unit direction, finite positive length). Scratch storage grows to the largest
// query seen and is reused, so repeated queries allocate nothing.
#include "engine/physics/PhysicsHit.h"

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class BulletContext;
struct ColliderRecord;

class PhysicsQueries {
 public:
  explicit PhysicsQueries(BulletContext& context);

  std::optional<PhysicsHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float length,
                                    std::uint32_t mask);
  QueryCount RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float length, std::uint32_t mask,
                        std::span<PhysicsHit> out);
  QueryCount SweepSphereAll(const glm::vec3& origin, float radius, const glm::vec3& direction, float length,
                            std::uint32_t mask, std::span<PhysicsHit> out);
  QueryCount OverlapSphere(const glm::vec3& center, float radius, std::uint32_t mask, std::span<ColliderId> out);

  // One hit per collider, kept while a query runs.
  struct Candidate {
    PhysicsHit hit;
    std::uint64_t serial = 0;
  };

 private:
  // Starts a query: records stamped with the returned value belong to it.
  std::uint32_t BeginQuery();
  // Sorts the candidates by distance, then creation, and copies the best into `out`.
  QueryCount Finish(std::span<PhysicsHit> out);
  void PlaceProbe(const glm::vec3& center, float radius);

  BulletContext& context_;
  std::uint32_t stamp_ = 0;
  std::vector<Candidate> candidates_;
  std::vector<const ColliderRecord*> overlaps_;
  btSphereShape probeShape_;
  btCollisionObject probe_;
};

}  // namespace engine
