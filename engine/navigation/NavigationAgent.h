#pragma once
// The navigation agent of a scene object: a CrowdAgent of the world's NavigationSystem kept in
// step with the object's transform. While enabled (object active) it is part of the crowd; each
// frame, at the navigation phase, the transform's pose goes into the crowd, the crowd steps,
// and (when switched on) the simulated position and the steering direction come back out into
// the transform. See CrowdAgent.h for what each member means.
//
// Settings are plain fields (content settings); changes take effect at the next navigation
// update. Without a navigation system or a mesh the agent is off the mesh: destinations are
// ignored and the desired velocity is zero.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/navigation/CrowdAgent.h"

#include <memory>
#include <span>

namespace engine {

class Crowd;
class NavigationSystem;
class TypeRegistry;

class NavigationAgent : public Component {
 public:
  float speed = 3.5f;             // top speed, world units per second [>= 0]
  float acceleration = 8.0f;      // world units per second squared [>= 0]
  float angularSpeed = 120.0f;    // turn rate of rotation updates, degrees per second [>= 0]
  float radius = 0.5f;            // world units [> 0]
  float height = 2.0f;            // world units [> 0]
  float stoppingDistance = 0.0f;  // arrive this far before the path end, world units [>= 0]
  int avoidancePriority = 50;     // 0 most important .. 99 least
  bool updatePosition = true;     // the crowd moves the transform
  bool updateRotation = true;     // the crowd turns the transform toward its steering direction

  NavigationAgent() = default;
  // Copies the settings only; the copy joins the crowd when it is enabled.
  NavigationAgent(const NavigationAgent& other);
  ~NavigationAgent() override;
  static void Register(TypeRegistry& registry);

  // Heads for the mesh point nearest `target`; false (ignored) while off the mesh or when no
  // mesh is near `target`.
  bool SetDestination(const Vec3& target);
  void ClearDestination();
  bool hasDestination() const { return agent_ && agent_->hasDestination(); }
  Vec3 destination() const { return agent_ ? agent_->destination() : Vec3(0.0f); }
  bool hasPath() const { return agent_ && agent_->hasPath(); }
  bool hasArrived() const { return agent_ && agent_->hasArrived(); }
  // Corners of the path being walked (see CrowdAgent::PathCorners); 0 off the mesh.
  int PathCorners(std::span<Vec3> out) const { return agent_ ? agent_->PathCorners(out) : 0; }

  // World units per second, horizontal; zero while stopped, without a path, arrived (apart
  // from separation pushes) or off the mesh.
  Vec3 desiredVelocity() const { return agent_ ? agent_->desiredVelocity() : Vec3(0.0f); }
  Vec3 velocity() const { return agent_ ? agent_->velocity() : Vec3(0.0f); }
  bool isStopped() const { return stopped_; }
  // Stopping keeps the destination; resuming walks on to it. Kept across mesh changes.
  void SetStopped(bool stopped);

  bool IsOnNavMesh() const { return agent_ && agent_->IsOnNavMesh(); }
  // Where the crowd simulates the agent; the transform's position until the agent is placed.
  Vec3 simulatedPosition() const;
  // For bodies that move themselves: call every frame with the body's position.
  void SetSimulatedPosition(const Vec3& position);
  // Teleports onto the mesh near `position` (and the transform too, when position updates are
  // on). False and nothing changes when no mesh is near.
  bool Warp(const Vec3& position);

  // Joins the world's navigation system (one log line when the world has none).
  void OnEnable() override;
  // Leaves the crowd; the destination is forgotten.
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  CrowdAgentParams Params() const;
  void PlaceInCrowd(Crowd& crowd);
  void BeforeCrowdUpdate();
  void AfterCrowdUpdate();

  NavigationSystem* system_ = nullptr;  // while enabled and the world has one
  std::unique_ptr<CrowdAgent> agent_;   // while the system has a mesh
  bool stopped_ = false;                // isStopped(), kept while off the crowd
  bool wrotePosition_ = false;          // writtenPosition_ is meaningful
  Vec3 writtenPosition_{0.0f};          // transform position set by the last position update
};

}  // namespace engine
