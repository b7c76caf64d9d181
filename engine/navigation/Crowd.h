#pragma once
// Agents steering together on one navigation mesh (DetourCrowd underneath). The crowd owns the
// Detour crowd; each CrowdAgent owns its slot in it. Main thread only.
//
// Priority: Detour has no notion of importance between agents, so it is mapped onto what Detour
// does weight per agent. A more important agent (lower number) holds its course harder in
// obstacle avoidance (one of eight avoidance configurations by priority band) and is pushed less
// by separation while walking; an idle or arrived agent is pushed only by agents of equal or
// more important priority. Less important agents therefore steer around a more important one
// that stands still, and it keeps its place.
#include "engine/navigation/CrowdAgent.h"
#include "engine/navigation/NavMesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

class dtCrowd;
class dtNavMeshQuery;

namespace engine {

struct CrowdSettings {
  int maxAgents = 64;                                 // agents at once [Limit: 1..1000]
  float maxAgentRadius = 2.0f;                        // larger radii are clamped, world units [> 0]
  glm::vec3 placementExtents{2.0f, 3.0f, 2.0f};       // half box searched to snap an agent onto the
                                                      // mesh on creation, warp and re-entry
  glm::vec3 destinationExtents{10.0f, 10.0f, 10.0f};  // half box searched to project destinations
  float separationWeight = 1.0f;                      // strength of separation pushes [>= 0]
};

class Crowd {
 public:
  // A crowd on `mesh`; null when the settings are out of limits or Detour cannot allocate.
  static std::unique_ptr<Crowd> Create(std::shared_ptr<const NavMesh> mesh, const CrowdSettings& settings = {});
  ~Crowd();
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  // An agent snapped to the mesh point nearest `position` within placementExtents (off the mesh
  // when there is none), idle, with its pose at the snapped point when position updates are on
  // (else at `position`). Null, with one log line, when the crowd is full.
  std::unique_ptr<CrowdAgent> AddAgent(const glm::vec3& position, const CrowdAgentParams& params = {},
                                       const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

  // Advances every agent by `dt` seconds: plans requested paths, steers, moves simulated
  // positions, computes desired velocities and applies position and rotation updates. Does
  // nothing when dt <= 0 (a paused game). Allocates nothing.
  void Update(float dt);

  int agentCount() const;
  // Slots 0..maxAgents-1; null for a free slot. For debug views.
  int slotCount() const { return static_cast<int>(agents_.size()); }
  const CrowdAgent* agentInSlot(int slot) const { return agents_[static_cast<std::size_t>(slot)]; }
  const CrowdSettings& settings() const { return settings_; }
  const NavMesh& mesh() const { return *mesh_; }
  // The Detour crowd, for benchmarks and the debug view. Never add or remove agents through it.
  dtCrowd& detour() { return *crowd_; }

 private:
  friend class CrowdAgent;

  Crowd() = default;
  void Detach(int slot);
  void PushParams(CrowdAgent& agent);
  glm::vec3 SeparationPush(const CrowdAgent& agent) const;
  void FinishAgent(CrowdAgent& agent, float dt);
  // Snaps `position` onto the mesh within placementExtents; ref 0 when none is near.
  unsigned int Snap(const glm::vec3& position, const glm::vec3& halfExtents, glm::vec3& onMesh) const;
  // Puts the agent's Detour counterpart at `onMesh` on polygon `ref`, at rest.
  void Place(int slot, unsigned int ref, const glm::vec3& onMesh);

  std::shared_ptr<const NavMesh> mesh_;  // kept alive for the crowd
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_{nullptr, nullptr};
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_{nullptr, nullptr};
  std::vector<CrowdAgent*> agents_;  // by Detour slot
  CrowdSettings settings_;
};

}  // namespace engine
