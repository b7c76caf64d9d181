/*
 * Steers one slot of a `Crowd` by sending move requests to Detour and tracking in `mode_` what the
 * agent is doing. Requests take effect in `Crowd::Update`, which also pushes `params_` to Detour,
 * switches a walking agent to holding or idle, and writes the pose back. `hasDestination_` and
 * `stopped_` are kept apart from `mode_`, so a stopped agent remembers where to go. `crowd_`
 * becomes null when the crowd is destroyed first, so the public methods check it before reaching
 * Detour.
 */
#include "engine/navigation/CrowdAgent.h"

#include "engine/navigation/Crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The comparison is false for NaN, so NaN becomes 0 as well.
float NonNegative(float value) { return value >= 0.0f ? value : 0.0f; }

// A destination this close to the current one is the same request (world units).
constexpr float kSameDestination = 1.0e-3f;
// A destination moved at most this far slides the end of the current path (world units).
constexpr float kSlideDistance = 2.0f;

}  // namespace

CrowdAgent::CrowdAgent(Crowd* crowd, int slot, const CrowdAgentParams& params)
    : crowd_(crowd), slot_(slot), params_(params) {
  params_.speed = NonNegative(params_.speed);
  params_.acceleration = NonNegative(params_.acceleration);
  params_.angularSpeed = NonNegative(params_.angularSpeed);
  params_.stoppingDistance = NonNegative(params_.stoppingDistance);
  // Written as a negated comparison so that NaN is replaced too, not just zero and negative
  // values.
  if (!(params_.radius > 0.0f)) params_.radius = 0.01f;
  if (!(params_.height > 0.0f)) params_.height = 0.01f;
}

CrowdAgent::~CrowdAgent() {
  if (crowd_ != nullptr) crowd_->Detach(slot_);
}

// Needs a live crowd, and `destination_` and `destinationRef_` from the same snap. The path itself
// is planned during later crowd updates.
void CrowdAgent::RequestDestination() {
  crowd_->detour().requestMoveTarget(slot_, destinationRef_, &destination_.x);
  mode_ = Mode::kWalking;
}

// Replaces any path request in Detour, so the agent stops following its path. `mode_` is left to
// the caller.
void CrowdAgent::RequestVelocity(const glm::vec3& velocity) {
  crowd_->detour().requestMoveVelocity(slot_, &velocity.x);
}

bool CrowdAgent::SetDestination(const glm::vec3& target) {
  if (!IsOnNavMesh()) return false;
  glm::vec3 onMesh;
  const unsigned int ref = crowd_->Snap(target, crowd_->settings_.destinationExtents, onMesh);
  if (ref == 0) return false;
  // An idle agent does not count as settled: when planning fails, the crowd sets it idle with its
  // destination kept, and setting the same destination again must start a new plan.
  const bool settled = stopped_ || mode_ == Mode::kWalking || mode_ == Mode::kHolding;
  if (hasDestination_ && settled && glm::length(onMesh - destination_) < kSameDestination) return true;
  const glm::vec3 previous = destination_;
  const bool wasWalking = hasDestination_ && mode_ == Mode::kWalking;
  hasDestination_ = true;
  destination_ = onMesh;
  destinationRef_ = ref;
  // While stopped, the destination is only stored; `SetStopped(false)` requests it.
  if (stopped_) return true;
  if (wasWalking && glm::length(onMesh - previous) <= kSlideDistance && SlideTarget()) return true;
  RequestDestination();
  return true;
}

// A destination that follows a moving target (a player, say) is set every frame. Replanning
// each time would leave the agent on the partial paths of unfinished searches; sliding the end
// of the current path along the surface keeps the full path and costs far less. Fails when the
// path has no complete plan yet or a wall lies between the old and the new end.
bool CrowdAgent::SlideTarget() {
  dtCrowdAgent* ag = crowd_->detour().getEditableAgent(slot_);
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
  ag->corridor.moveTargetPosition(&destination_.x, crowd_->query_.get(), crowd_->detour().getFilter(0));
  const float* end = ag->corridor.getTarget();
  // The corridor end stops at walls, so an end that falls short horizontally means the new point
  // was not reached. Height is left out of the test. On failure `SetDestination` requests a full
  // plan.
  if (std::hypot(end[0] - destination_.x, end[2] - destination_.z) > kSameDestination) {
    return false;
  }
  // The end may have crossed into another polygon. Detour's own target fields are updated with it,
  // so that a replan Detour starts by itself heads for the new end.
  destinationRef_ = ag->corridor.getLastPoly();
  ag->targetRef = destinationRef_;
  dtVcopy(ag->targetPos, &destination_.x);
  return true;
}

void CrowdAgent::ClearDestination() {
  hasDestination_ = false;
  // A stopped agent stays in `kStopped`; with the destination gone, resuming makes it idle.
  if (crowd_ == nullptr || stopped_) return;
  mode_ = Mode::kIdle;
  RequestVelocity(glm::vec3(0.0f));
}

int CrowdAgent::PathCorners(std::span<glm::vec3> out) const {
  if (out.empty()) return 0;
  if (crowd_ == nullptr) {
    out[0] = position_;
    return 1;
  }
  const dtCrowdAgent* ag = crowd_->detour().getAgent(slot_);
  if (mode_ != Mode::kWalking || ag->corridor.getPathCount() == 0) {
    out[0] = glm::vec3(ag->npos[0], ag->npos[1], ag->npos[2]);
    return 1;
  }
  // Corners are written straight into `out` as packed floats, beginning at the agent's position. A
  // path with more corners than `out` holds is cut short, and `count` stays 0 if the query fails.
  int count = 0;
  crowd_->query_->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                   ag->corridor.getPathCount(), &out[0].x, nullptr, nullptr, &count,
                                   static_cast<int>(out.size()));
  return count;
}

glm::vec3 CrowdAgent::velocity() const {
  if (crowd_ == nullptr) return glm::vec3(0.0f);
  const dtCrowdAgent* ag = crowd_->detour().getAgent(slot_);
  return {ag->vel[0], ag->vel[1], ag->vel[2]};
}

void CrowdAgent::SetStopped(bool stopped) {
  if (stopped == stopped_) return;
  stopped_ = stopped;
  if (crowd_ == nullptr) return;
  if (stopped) {
    mode_ = Mode::kStopped;
    RequestVelocity(glm::vec3(0.0f));
  } else if (hasDestination_) {
    RequestDestination();
  } else {
    // No velocity request is needed here, since the zero velocity requested on stopping still
    // stands.
    mode_ = Mode::kIdle;
  }
}

// The clamp keeps the crowd's avoidance band in range: 99 * 8 / 100 gives band 7, the last of
// eight, while 100 would give 8.
void CrowdAgent::SetAvoidancePriority(int priority) { params_.avoidancePriority = std::clamp(priority, 0, 99); }

void CrowdAgent::SetSpeed(float speed) { params_.speed = NonNegative(speed); }
void CrowdAgent::SetAcceleration(float acceleration) { params_.acceleration = NonNegative(acceleration); }
void CrowdAgent::SetAngularSpeed(float degreesPerSecond) { params_.angularSpeed = NonNegative(degreesPerSecond); }
void CrowdAgent::SetRadius(float radius) {
  // An invalid radius keeps the old value, unlike speed, which falls to 0. `SetHeight` does the
  // same.
  if (radius > 0.0f) params_.radius = radius;
}
void CrowdAgent::SetHeight(float height) {
  if (height > 0.0f) params_.height = height;
}
void CrowdAgent::SetStoppingDistance(float distance) { params_.stoppingDistance = NonNegative(distance); }

bool CrowdAgent::IsOnNavMesh() const {
  return crowd_ != nullptr && crowd_->detour().getAgent(slot_)->state != DT_CROWDAGENT_STATE_INVALID;
}

glm::vec3 CrowdAgent::simulatedPosition() const {
  if (crowd_ == nullptr) return position_;
  const dtCrowdAgent* ag = crowd_->detour().getAgent(slot_);
  return {ag->npos[0], ag->npos[1], ag->npos[2]};
}

void CrowdAgent::SetSimulatedPosition(const glm::vec3& position) {
  if (crowd_ == nullptr) return;
  dtCrowdAgent* ag = crowd_->detour().getEditableAgent(slot_);
  if (ag->state != DT_CROWDAGENT_STATE_INVALID) {
    ag->corridor.movePosition(&position.x, crowd_->query_.get(), crowd_->detour().getFilter(0));
    dtVcopy(ag->npos, ag->corridor.getPos());
    const float gap = std::hypot(ag->npos[0] - position.x, ag->npos[2] - position.z);
    // Being held back by a wall is accepted up to two radii: with radius 0.5, a remaining gap of
    // 1.0 is kept and 1.2 snaps afresh.
    if (gap <= 2.0f * params_.radius) return;
  }
  // Off the mesh, or moved farther than a surface move can follow: snap afresh.
  glm::vec3 onMesh;
  const unsigned int ref = crowd_->Snap(position, crowd_->settings_.placementExtents, onMesh);
  if (ref == 0) return;
  crowd_->Place(slot_, ref, onMesh);
  // `Place` resets the corridor to a single polygon, so the walking path is lost and has to be
  // planned again.
  if (mode_ == Mode::kWalking) RequestDestination();
}

bool CrowdAgent::Warp(const glm::vec3& position) {
  if (crowd_ == nullptr) return false;
  glm::vec3 onMesh;
  const unsigned int ref = crowd_->Snap(position, crowd_->settings_.placementExtents, onMesh);
  if (ref == 0) return false;
  crowd_->Place(slot_, ref, onMesh);
  if (params_.updatePosition) position_ = onMesh;
  // `Place` leaves Detour's move request untouched, so each branch issues a new one. An agent that
  // had already arrived walks back to its destination from the new spot.
  if (stopped_) {
    RequestVelocity(glm::vec3(0.0f));
  } else if (hasDestination_) {
    RequestDestination();
  } else {
    mode_ = Mode::kIdle;
    RequestVelocity(glm::vec3(0.0f));
  }
  return true;
}

// Changes only the reported pose; the simulated position stays put. With `updatePosition` on, the
// next crowd update overwrites `position_` for an agent walking on the mesh.
void CrowdAgent::SetPose(const glm::vec3& position, const glm::quat& rotation) {
  position_ = position;
  rotation_ = rotation;
}

}  // namespace engine
