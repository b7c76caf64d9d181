#include "engine/navigation/Crowd.h"

#include "engine/core/Log.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kAvoidanceBands = DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS;
constexpr int kMaxPriority = 99;
// Within this distance of the path end an agent with a zero stopping distance has arrived;
// Detour slows agents down near the end, so they approach it only asymptotically.
constexpr float kArrivalTolerance = 0.05f;
// Below this speed (world units per second) an agent near its path end makes no progress.
constexpr float kBlockedSpeed = 0.1f;
constexpr unsigned char kWalkFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                     DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

int PriorityBand(int priority) { return priority * kAvoidanceBands / (kMaxPriority + 1); }

// Avoidance weights for a priority band: important bands value their own desired velocity over
// the time to collision; unimportant bands the other way round, so they yield.
dtObstacleAvoidanceParams AvoidanceForBand(int band) {
  const float yielding = static_cast<float>(band) / static_cast<float>(kAvoidanceBands - 1);
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.4f;
  p.weightDesVel = 3.0f - 1.5f * yielding;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 1.5f + 1.5f * yielding;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 7;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 5;
  return p;
}

float HorizontalDistance(const float* a, const glm::vec3& b) { return std::hypot(a[0] - b.x, a[2] - b.z); }

// Path length from the agent through its steering corners when they reach the path end;
// a negative value when the end lies beyond the corners Detour keeps.
float DistanceToPathEnd(const dtCrowdAgent& ag) {
  if (ag.ncorners == 0) return 0.0f;
  if ((ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) == 0) return -1.0f;
  float length = dtVdist(ag.npos, ag.cornerVerts);
  for (int i = 1; i < ag.ncorners; ++i) {
    length += dtVdist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
  }
  return length;
}

}  // namespace

std::unique_ptr<Crowd> Crowd::Create(std::shared_ptr<const NavMesh> mesh, const CrowdSettings& settings) {
  if (!mesh || settings.maxAgents < 1 || settings.maxAgents > 1000 || !(settings.maxAgentRadius > 0.0f) ||
      !(settings.separationWeight >= 0.0f)) {
    return nullptr;
  }
  std::unique_ptr<Crowd> crowd(new Crowd());
  crowd->settings_ = settings;
  crowd->crowd_ = {dtAllocCrowd(), dtFreeCrowd};
  crowd->query_ = {dtAllocNavMeshQuery(), dtFreeNavMeshQuery};
  // Detour's crowd API takes a mutable mesh but only reads it.
  auto* detourMesh = const_cast<dtNavMesh*>(&mesh->detour());
  if (!crowd->crowd_ || !crowd->query_ ||
      !crowd->crowd_->init(settings.maxAgents, settings.maxAgentRadius, detourMesh) ||
      dtStatusFailed(crowd->query_->init(detourMesh, 512))) {
    return nullptr;
  }
  for (int band = 0; band < kAvoidanceBands; ++band) {
    const dtObstacleAvoidanceParams params = AvoidanceForBand(band);
    crowd->crowd_->setObstacleAvoidanceParams(band, &params);
  }
  crowd->mesh_ = std::move(mesh);
  crowd->agents_.assign(static_cast<std::size_t>(settings.maxAgents), nullptr);
  return crowd;
}

Crowd::~Crowd() {
  for (CrowdAgent* agent : agents_) {
    if (agent != nullptr) agent->crowd_ = nullptr;
  }
}

int Crowd::agentCount() const {
  return static_cast<int>(
      std::count_if(agents_.begin(), agents_.end(), [](const CrowdAgent* a) { return a != nullptr; }));
}

unsigned int Crowd::Snap(const glm::vec3& position, const glm::vec3& halfExtents, glm::vec3& onMesh) const {
  dtPolyRef ref = 0;
  query_->findNearestPoly(&position.x, &halfExtents.x, crowd_->getFilter(0), &ref, &onMesh.x);
  return ref;
}

void Crowd::Place(int slot, unsigned int ref, const glm::vec3& onMesh) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(slot);
  ag->corridor.reset(ref, &onMesh.x);
  ag->boundary.reset();
  dtVcopy(ag->npos, &onMesh.x);
  dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
  dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
  dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
  ag->ncorners = 0;
  ag->nneis = 0;
  ag->state = DT_CROWDAGENT_STATE_WALKING;
}

std::unique_ptr<CrowdAgent> Crowd::AddAgent(const glm::vec3& position, const CrowdAgentParams& params,
                                            const glm::quat& rotation) {
  glm::vec3 onMesh = position;
  const dtPolyRef ref = Snap(position, settings_.placementExtents, onMesh);
  dtCrowdAgentParams initial{};
  initial.radius = std::min(params.radius, settings_.maxAgentRadius);
  initial.height = params.height;
  const int slot = crowd_->addAgent(&onMesh.x, &initial);
  if (slot < 0) {
    LogWarning(fmt::format("navigation crowd is full ({} agents); agent not added", settings_.maxAgents));
    return nullptr;
  }
  std::unique_ptr<CrowdAgent> agent(new CrowdAgent(this, slot, params));
  agents_[static_cast<std::size_t>(slot)] = agent.get();
  if (ref == 0) {
    // Detour's own placement box may still have found something; off means off for us.
    dtCrowdAgent* ag = crowd_->getEditableAgent(slot);
    ag->state = DT_CROWDAGENT_STATE_INVALID;
    ag->corridor.reset(0, &position.x);
    dtVcopy(ag->npos, &position.x);
  }
  agent->SetAvoidancePriority(params.avoidancePriority);
  agent->position_ = params.updatePosition && ref != 0 ? onMesh : position;
  agent->rotation_ = rotation;
  agent->RequestVelocity(glm::vec3(0.0f));
  PushParams(*agent);
  return agent;
}

void Crowd::Detach(int slot) {
  crowd_->removeAgent(slot);
  agents_[static_cast<std::size_t>(slot)] = nullptr;
}

void Crowd::PushParams(CrowdAgent& agent) {
  const CrowdAgentParams& p = agent.params_;
  dtCrowdAgentParams d{};
  d.radius = std::min(p.radius, settings_.maxAgentRadius);
  d.height = p.height;
  d.maxAcceleration = p.acceleration;
  d.maxSpeed = p.speed;
  d.collisionQueryRange = d.radius * 12.0f;
  d.pathOptimizationRange = d.radius * 30.0f;
  const float importance = static_cast<float>(p.avoidancePriority) / static_cast<float>(kMaxPriority);
  d.separationWeight = settings_.separationWeight * (0.5f + importance);
  d.obstacleAvoidanceType = static_cast<unsigned char>(PriorityBand(p.avoidancePriority));
  d.queryFilterType = 0;
  d.userData = &agent;
  switch (agent.mode_) {
    case CrowdAgent::Mode::kWalking: d.updateFlags = kWalkFlags; break;
    case CrowdAgent::Mode::kIdle:
    case CrowdAgent::Mode::kHolding:
      // The push is our own separation, used as it is: avoidance sampling degenerates between
      // agents that already overlap, and the mesh keeps the simulated position off walls.
      d.updateFlags = 0;
      break;
    case CrowdAgent::Mode::kStopped: d.updateFlags = 0; break;
  }
  crowd_->updateAgentParameters(agent.slot_, &d);
}

// Detour's separation formula, restricted to neighbours at least as important as `agent` and
// to a range of the two radii plus the agent's own, so only crowding agents push.
glm::vec3 Crowd::SeparationPush(const CrowdAgent& agent) const {
  const dtCrowdAgent* ag = crowd_->getAgent(agent.slot_);
  glm::vec3 push(0.0f);
  int count = 0;
  for (int i = 0; i < ag->nneis; ++i) {
    const int slot = ag->neis[i].idx;
    const CrowdAgent* other = agents_[static_cast<std::size_t>(slot)];
    if (other == nullptr || other->params_.avoidancePriority > agent.params_.avoidancePriority) continue;
    const dtCrowdAgent* nei = crowd_->getAgent(slot);
    const float range = ag->params.radius * 2.0f + nei->params.radius;
    glm::vec3 away(ag->npos[0] - nei->npos[0], 0.0f, ag->npos[2] - nei->npos[2]);
    float distance = glm::length(away);
    if (distance >= range) continue;
    if (distance < 1.0e-4f) {
      // Agents on the same spot part along directions set by their slots.
      const float angle = 2.39996f * static_cast<float>(agent.slot_ * 7 + slot);
      away = glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
      distance = 1.0f;
    }
    const float weight = settings_.separationWeight * 2.0f * (1.0f - (distance / range) * (distance / range));
    push += away * (weight / distance);
    ++count;
  }
  if (count == 0) return push;
  push /= static_cast<float>(count);
  const float length = glm::length(push);
  if (length > agent.params_.speed) push *= agent.params_.speed / length;
  return push;
}

void Crowd::Update(float dt) {
  if (!(dt > 0.0f)) return;
  for (CrowdAgent* agent : agents_) {
    if (agent == nullptr) continue;
    const dtCrowdAgent* ag = crowd_->getAgent(agent->slot_);
    if (agent->mode_ == CrowdAgent::Mode::kHolding &&
        HorizontalDistance(ag->npos, agent->holdPoint_) > agent->params_.stoppingDistance + agent->params_.radius) {
      agent->RequestDestination();  // pushed too far from where it arrived: walk back
    }
    const bool onMesh = ag->state != DT_CROWDAGENT_STATE_INVALID;
    if (onMesh && (agent->mode_ == CrowdAgent::Mode::kIdle || agent->mode_ == CrowdAgent::Mode::kHolding)) {
      agent->RequestVelocity(SeparationPush(*agent));
    }
    PushParams(*agent);
  }
  crowd_->update(dt, nullptr);
  for (CrowdAgent* agent : agents_) {
    if (agent != nullptr) FinishAgent(*agent, dt);
  }
}

void Crowd::FinishAgent(CrowdAgent& agent, float dt) {
  const dtCrowdAgent* ag = crowd_->getAgent(agent.slot_);
  glm::vec3 desired(0.0f);
  if (ag->state == DT_CROWDAGENT_STATE_WALKING) {
    switch (agent.mode_) {
      case CrowdAgent::Mode::kWalking:
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
          agent.mode_ = CrowdAgent::Mode::kIdle;  // no path can be planned: stand and be pushed
          agent.RequestVelocity(glm::vec3(0.0f));
        } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
          const float remaining = DistanceToPathEnd(*ag);
          const float steering = dtVlen(ag->nvel);
          const bool within =
              remaining >= 0.0f && remaining <= std::max(agent.params_.stoppingDistance, kArrivalTolerance);
          // Crowded ends: separation can hold an agent short of the end for good. Inside the
          // slow-down radius Detour uses (two radii), no longer moving counts as arriving.
          const bool blocked = remaining >= 0.0f && remaining <= 2.0f * ag->params.radius && steering < kBlockedSpeed;
          if (within || blocked) {
            agent.mode_ = CrowdAgent::Mode::kHolding;
            agent.holdPoint_ =
                glm::vec3(ag->corridor.getTarget()[0], ag->corridor.getTarget()[1], ag->corridor.getTarget()[2]);
            agent.RequestVelocity(glm::vec3(0.0f));
          } else {
            desired = glm::vec3(ag->nvel[0], ag->nvel[1], ag->nvel[2]);
          }
        } else {
          desired = glm::vec3(ag->nvel[0], ag->nvel[1], ag->nvel[2]);
        }
        break;
      case CrowdAgent::Mode::kIdle:
      case CrowdAgent::Mode::kHolding: desired = glm::vec3(ag->nvel[0], ag->nvel[1], ag->nvel[2]); break;
      case CrowdAgent::Mode::kStopped: break;
    }
  }
  desired.y = 0.0f;
  agent.desiredVelocity_ = desired;

  if (agent.params_.updatePosition && ag->state == DT_CROWDAGENT_STATE_WALKING) {
    agent.position_ = glm::vec3(ag->npos[0], ag->npos[1], ag->npos[2]);
  }
  if (agent.params_.updateRotation && glm::length(desired) > 1.0e-3f) {
    const glm::vec3 forward = agent.rotation_ * glm::vec3(0.0f, 0.0f, 1.0f);
    const float currentYaw = glm::degrees(std::atan2(forward.x, forward.z));
    const float targetYaw = glm::degrees(std::atan2(desired.x, desired.z));
    float delta = std::remainder(targetYaw - currentYaw, 360.0f);
    const float maxTurn = agent.params_.angularSpeed * dt;
    delta = std::clamp(delta, -maxTurn, maxTurn);
    agent.rotation_ = glm::angleAxis(glm::radians(currentYaw + delta), glm::vec3(0.0f, 1.0f, 0.0f));
  }
}

}  // namespace engine
