/*
 * Keeps an object's transform and its simulated agent in a Crowd in step. Enabling joins the
 * world's NavigationSystem, and PlaceInCrowd creates the crowd agent. BeforeCrowdUpdate then
 * carries settings and pose into the crowd, and AfterCrowdUpdate carries the result back, so the
 * crowd's step belongs between the two. wrotePosition_ and writtenPosition_ remember the last
 * position written to the transform, which is how a move by other code is told from the crowd's
 * own. The public calls forward to agent_ and cope with it being null.
 */
#include "engine/navigation/NavigationAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {
namespace {

// A transform moved farther than this from where the crowd put it was moved by someone else
// (a teleport), world units.
constexpr float kMovedElsewhere = 1.0e-3f;

}  // namespace

// system_, agent_ and the written position keep their defaults, so the copy shares no crowd state
// with the original. A new setting has to be added here as well as in Register and Params, or
// copies silently lose it.
NavigationAgent::NavigationAgent(const NavigationAgent& other)
    : Component(other),
      speed(other.speed),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      radius(other.radius),
      height(other.height),
      stoppingDistance(other.stoppingDistance),
      avoidancePriority(other.avoidancePriority),
      updatePosition(other.updatePosition),
      updateRotation(other.updateRotation),
      stopped_(other.stopped_) {}

NavigationAgent::~NavigationAgent() {
  // The system holds raw pointers to its agents, so one destroyed while joined has to leave first.
  // OnDisable nulls system_, so an agent already disabled does not leave twice.
  if (system_ != nullptr) system_->Leave(*this);
}

void NavigationAgent::Register(TypeRegistry& registry) {
  registry.Component<NavigationAgent>("NavigationAgent")
      .Field("speed", &NavigationAgent::speed)
      .Field("acceleration", &NavigationAgent::acceleration)
      .Field("angularSpeed", &NavigationAgent::angularSpeed)
      .Field("radius", &NavigationAgent::radius)
      .Field("height", &NavigationAgent::height)
      .Field("stoppingDistance", &NavigationAgent::stoppingDistance)
      .Field("avoidancePriority", &NavigationAgent::avoidancePriority)
      .Field("updatePosition", &NavigationAgent::updatePosition)
      .Field("updateRotation", &NavigationAgent::updateRotation);
}

CrowdAgentParams NavigationAgent::Params() const {
  CrowdAgentParams params;
  params.speed = speed;
  params.acceleration = acceleration;
  params.angularSpeed = angularSpeed;
  params.radius = radius;
  params.height = height;
  params.stoppingDistance = stoppingDistance;
  params.avoidancePriority = avoidancePriority;
  params.updatePosition = updatePosition;
  params.updateRotation = updateRotation;
  return params;
}

void NavigationAgent::OnEnable() {
  system_ = NavigationSystem::For(world());
  if (system_ == nullptr) {
    LogWarning("navigation agent on " + gameObject().name() + ": the world has no navigation system");
    return;
  }
  system_->Join(*this);
}

void NavigationAgent::OnDisable() {
  if (system_ != nullptr) system_->Leave(*this);
  system_ = nullptr;
}

void NavigationAgent::PlaceInCrowd(Crowd& crowd) {
  const Transform& t = transform();
  agent_ = crowd.AddAgent(t.position(), Params(), t.rotation());
  if (!agent_) return;
  // Params carries no stopped flag, so it is applied separately to each new crowd agent.
  agent_->SetStopped(stopped_);
  // Cleared before the mesh test, so an agent left off the mesh has no stale position for
  // BeforeCrowdUpdate to compare with.
  wrotePosition_ = false;
  if (updatePosition && agent_->IsOnNavMesh()) {
    // Placing snaps the object onto the mesh.
    transform().SetPosition(agent_->position());
    writtenPosition_ = transform().position();
    wrotePosition_ = true;
  }
}

void NavigationAgent::BeforeCrowdUpdate() {
  if (!agent_) return;
  const CrowdAgentParams params = Params();
  agent_->SetSpeed(params.speed);
  agent_->SetAcceleration(params.acceleration);
  agent_->SetAngularSpeed(params.angularSpeed);
  agent_->SetRadius(params.radius);
  agent_->SetHeight(params.height);
  agent_->SetStoppingDistance(params.stoppingDistance);
  agent_->SetAvoidancePriority(params.avoidancePriority);
  agent_->SetUpdatePosition(params.updatePosition);
  agent_->SetUpdateRotation(params.updateRotation);
  const Transform& t = transform();
  const Vec3 position = t.position();
  if (updatePosition) {
    // Moved by someone else since the crowd last placed it (a teleport, or position updates just
    // switched on over a body that moved itself): the crowd follows the transform.
    const bool movedElsewhere = !wrotePosition_ || glm::length(position - writtenPosition_) > kMovedElsewhere;
    // Written at (2, 0, 0) and now found at (2, 0, 0.5), the transform is 0.5 off, above 0.001. If
    // the simulated position is also that far away the agent warps; if it already matches the
    // transform, no warp is needed.
    if (movedElsewhere && glm::length(position - agent_->simulatedPosition()) > kMovedElsewhere) {
      agent_->Warp(position);
    }
  }
  agent_->SetPose(position, t.rotation());
}

void NavigationAgent::AfterCrowdUpdate() {
  if (!agent_ || !agent_->IsOnNavMesh()) return;
  Transform& t = transform();
  // With position updates off this clears the flag, so switching them on later counts as moved
  // elsewhere.
  wrotePosition_ = updatePosition;
  if (updatePosition) {
    t.SetPosition(agent_->position());
    writtenPosition_ = t.position();
  }
  if (updateRotation && agent_->rotation() != t.rotation()) t.SetRotation(agent_->rotation());
}

bool NavigationAgent::SetDestination(const Vec3& target) { return agent_ && agent_->SetDestination(target); }

void NavigationAgent::ClearDestination() {
  if (agent_) agent_->ClearDestination();
}

void NavigationAgent::SetStopped(bool stopped) {
  stopped_ = stopped;
  if (agent_) agent_->SetStopped(stopped);
}

Vec3 NavigationAgent::simulatedPosition() const {
  return agent_ ? agent_->simulatedPosition() : transform().position();
}

void NavigationAgent::SetSimulatedPosition(const Vec3& position) {
  if (agent_) agent_->SetSimulatedPosition(position);
}

bool NavigationAgent::Warp(const Vec3& position) {
  if (!agent_ || !agent_->Warp(position)) return false;
  if (updatePosition) {
    transform().SetPosition(agent_->position());
    // Recorded so that the next BeforeCrowdUpdate does not take this move for someone else's.
    writtenPosition_ = transform().position();
    wrotePosition_ = true;
  }
  return true;
}

}  // namespace engine
