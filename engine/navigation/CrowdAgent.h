#pragma once
// One agent of a Crowd: it plans paths on the mesh, steers around walls and other agents, and
// either moves itself or only tells its owner where it wants to go (desiredVelocity).
//
// Two positions exist. The *simulated position* is where the crowd believes the agent is; it
// always lies on the mesh and is what paths start from. The *pose* (position() and rotation())
// is the owner's transform: position updates copy the simulated position into it, rotation
// updates turn it toward the steering direction. An owner that moves the body itself switches
// position updates off and writes the body's position with SetSimulatedPosition every frame.
//
// Main thread only. An agent may outlive its crowd: it is then detached, every call is harmless,
// it keeps its last pose and IsOnNavMesh() is false.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <span>

namespace engine {

class Crowd;

struct CrowdAgentParams {
  float speed = 3.5f;             // top speed, world units per second [Limit: >= 0]
  float acceleration = 8.0f;      // world units per second squared [Limit: >= 0]
  float angularSpeed = 120.0f;    // turn rate of rotation updates, degrees per second [>= 0]
  float radius = 0.5f;            // world units [Limit: > 0; clamped to the crowd's maximum]
  float height = 2.0f;            // world units [Limit: > 0]
  float stoppingDistance = 0.0f;  // arrive this far before the end of the path [>= 0]
  int avoidancePriority = 50;     // 0 (most important) .. 99 (least); clamped
  bool updatePosition = true;     // copy the simulated position into the pose each update
  bool updateRotation = true;     // turn the pose toward the steering direction each update
                                  // (about world up at angularSpeed; the pose stays upright)
};

class CrowdAgent {
 public:
  ~CrowdAgent();
  CrowdAgent(const CrowdAgent&) = delete;
  CrowdAgent& operator=(const CrowdAgent&) = delete;

  // --- Destination and path -------------------------------------------------------------
  // Heads for the point on the mesh nearest `target` (within the crowd's destination search
  // box). Returns false and changes nothing when the agent is off the mesh or no mesh is near
  // `target`. The path is planned at the next Crowd::Update; a walking agent whose destination
  // moves by at most two units has the end of its current path moved at once instead. While
  // stopped the destination is kept and walked to on resume.
  bool SetDestination(const glm::vec3& target);
  // Forgets the destination; the agent idles where it is.
  void ClearDestination();
  bool hasDestination() const { return hasDestination_; }
  // The projected destination (on the mesh); meaningful while hasDestination().
  const glm::vec3& destination() const { return destination_; }
  // True while the agent follows a path toward its destination (also while that path is still
  // being planned); false when idle, arrived or stopped.
  bool hasPath() const { return mode_ == Mode::kWalking; }
  // True once the agent came within stoppingDistance of the end of its path (or, crowded out,
  // could get no closer inside two radii of it) and until it is pushed away again (farther than
  // stoppingDistance + radius, when it walks back) or gets a new destination.
  bool hasArrived() const { return mode_ == Mode::kHolding; }
  // Corners of the path being followed, from the simulated position to the path end; returns
  // the count written (at most out.size()). Only the simulated position when not walking.
  int PathCorners(std::span<glm::vec3> out) const;

  // --- Steering ------------------------------------------------------------------------
  // Velocity the agent wants this frame (world units per second, horizontal, at most speed):
  // toward the next corner with local avoidance and separation while walking. While idle or
  // arrived it is only the push away from overlapping agents of equal or more important
  // priority (zero when there is none); zero while stopped or off the mesh.
  const glm::vec3& desiredVelocity() const { return desiredVelocity_; }
  // Velocity of the simulated position after acceleration limits (world units per second).
  glm::vec3 velocity() const;
  // Stopped agents keep their destination but want no velocity; resuming walks on.
  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped);
  int avoidancePriority() const { return params_.avoidancePriority; }
  // Lower is more important: others steer around and push away from a more important agent,
  // while it is not pushed by less important ones. 0..99, clamped.
  void SetAvoidancePriority(int priority);

  // --- Settings (effective from the next Crowd::Update) -------------------------------------
  const CrowdAgentParams& params() const { return params_; }
  void SetSpeed(float speed);
  void SetAcceleration(float acceleration);
  void SetAngularSpeed(float degreesPerSecond);
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetStoppingDistance(float distance);
  void SetUpdatePosition(bool enabled) { params_.updatePosition = enabled; }
  void SetUpdateRotation(bool enabled) { params_.updateRotation = enabled; }

  // --- Position ------------------------------------------------------------------------
  // True when the agent stands on a mesh polygon. An agent created or moved where no mesh is
  // near stays off the mesh (and ignores destinations) until it is warped or its simulated
  // position is set near the mesh.
  bool IsOnNavMesh() const;
  glm::vec3 simulatedPosition() const;
  // Moves the simulated position to `position` along the mesh surface, as a small move would
  // (walls are not crossed; a jump of more than two radii re-snaps to the mesh near it). For
  // owners that move the body themselves; call it every frame before the crowd update.
  void SetSimulatedPosition(const glm::vec3& position);
  // Teleports to the point on the mesh nearest `position` (within the crowd's placement box),
  // clearing velocity and replanning to the destination. Returns false and changes nothing when
  // no mesh is near.
  bool Warp(const glm::vec3& position);

  // The owner's transform as the crowd sees it (see the top of this file).
  const glm::vec3& position() const { return position_; }
  const glm::quat& rotation() const { return rotation_; }
  // Tells the agent where its transform is now; rotation updates turn from this rotation.
  void SetPose(const glm::vec3& position, const glm::quat& rotation);

 private:
  friend class Crowd;

  // How the agent drives its Detour counterpart.
  enum class Mode {
    kIdle,     // no destination: velocity request carrying only separation pushes
    kWalking,  // following a path to the destination
    kHolding,  // arrived: velocity request carrying only separation pushes
    kStopped,  // velocity request of zero; destination kept
  };

  CrowdAgent(Crowd* crowd, int slot, const CrowdAgentParams& params);
  void RequestDestination();
  bool SlideTarget();
  void RequestVelocity(const glm::vec3& velocity);

  Crowd* crowd_;                                // owner; null once the crowd is destroyed
  int slot_;                                    // Detour agent index inside the crowd
  CrowdAgentParams params_;                     // settings, pushed to Detour every update
  Mode mode_ = Mode::kIdle;                     // what Detour is asked to do
  bool stopped_ = false;                        // isStopped()
  bool hasDestination_ = false;                 // a destination was set and not cleared
  glm::vec3 destination_{0.0f};                 // projected destination (world, on the mesh)
  unsigned int destinationRef_ = 0;             // mesh polygon of destination_
  glm::vec3 holdPoint_{0.0f};                   // path end the agent arrived at (kHolding)
  glm::vec3 desiredVelocity_{0.0f};             // result of the last update
  glm::vec3 position_{0.0f};                    // pose position (owner's transform)
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};  // pose rotation (owner's transform)
};

}  // namespace engine
