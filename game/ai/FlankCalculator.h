#pragma once
// FlankCalculator: one flank route search from an enemy to the player. Rays cast sideways from
// the enemy and across the player against marker colliders (layers of `mask`) give candidate
// waypoints; one route is built on each side (A and B), both are rated against an ideal first-leg
// distance and an ideal turning angle, and the better route goes once to OnCalculateFlank.
//
// Threads. The ray casting runs as routines on the main thread (the physics world is main-thread
// only), eight steps on consecutive frames, at most two casts per frame. Only the rating of the
// two sides runs on two short-lived worker threads; they read plain positions copied out of the
// physics answers before they start, write only their side's solution and clear their flag with
// release ordering. The main thread takes their result on the next frame's routine pass, joining
// them (they are long done by then), so a route arrives on the same frame in every run.
//
// Lifetime. Create hands out shared ownership and the search routines hold a share too, so the
// calculator lives while its routines run, whoever else lets go. Its destructor (always on the
// main thread: its owners are the caller and the routines) joins any worker still running, so a
// search stopped mid-way (the master's routines stopped, the master destroyed, the caller gone)
// never lets a worker write into freed memory.
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Settings.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
class Component;
}  // namespace engine

namespace SquadAI {

class FlankCalculator : public std::enable_shared_from_this<FlankCalculator> {
 public:
  // Which world axis the side rays run along: Horizontal along x, Vertical along z.
  enum class FlankType : int { Vertical = 0, Horizontal = 1 };
  // The colliders one ray met, nearest first. Held as references: a marker destroyed between
  // the cast and the frame that reads it is skipped instead of read after it was freed.
  struct RaycastResult {
    std::vector<engine::Ref<engine::Collider>> result;
  };
  // Candidate waypoints of one leg, at the start's height.
  struct RoomBuffer {
    std::vector<engine::Vec3> waypoints;
  };
  // A rated route. Lower rating is better; complete is 2 when a first waypoint was accepted,
  // otherwise 0 (and the first waypoint is the zero vector).
  struct Solution {
    std::array<engine::Vec3, 2> waypoints{engine::Vec3(0.0f), engine::Vec3(0.0f)};
    float rating = 0.0f;
    int complete = 0;
  };
  // Receives the chosen route: [0] the first waypoint, [1] the second.
  using CalculateFlank = engine::Event<const std::array<engine::Vec3, 2>&>;

  // The most hits one ray keeps (the nearest ones).
  static constexpr std::size_t kMaxHitsPerRay = 64;

  // Starts a search from `start` to `goal` (taken at the start's height) with rays `range` world
  // units long, an ideal first leg of `targetDist` units and an ideal turn of `targetAngle`
  // degrees, against the marker layers `m`; its routines run on `callingObject`. The first step
  // only computes the flank type and waits, so a listener connected right after is in time.
  // When `callingObject` cannot run routines (inactive, being destroyed) the refusal is logged
  // and the search never runs (Working stays true, nothing is delivered).
  static std::shared_ptr<FlankCalculator> Create(const engine::Vec3& start, const engine::Vec3& goal, float range,
                                                 float targetDist, float targetAngle, engine::LayerMask m,
                                                 engine::Component& callingObject);
  ~FlankCalculator();
  FlankCalculator(const FlankCalculator&) = delete;
  FlankCalculator& operator=(const FlankCalculator&) = delete;

  // Raised once with the chosen route when the search ends; its listeners are then removed.
  CalculateFlank OnCalculateFlank;

  // False once the search has ended and delivered its route; stays true when it was stopped.
  bool Working() const { return working; }
  bool raycastingNow() const { return raycasting; }
  // Whether the worker of side 0 (A) or 1 (B) is still rating.
  bool calculating(int side) const;
  // Whether the rating workers have been started (and ray casting is over).
  bool ratingStarted() const { return workersStarted_; }
  engine::Vec3 startPosition() const { return startPosBuffer; }
  engine::Vec3 targetPosition() const { return targetPosBuffer; }
  // Candidates of side A or B: [0] first waypoints, [1] second waypoints. Complete once ray
  // casting is over.
  const std::array<RoomBuffer, 2>& boundaryBufferA() const { return boundaryA_; }
  const std::array<RoomBuffer, 2>& boundaryBufferB() const { return boundaryB_; }
  // The rated routes; read only once calculating(side) is false.
  const Solution& solutionBufferA() const { return solutionA_; }
  const Solution& solutionBufferB() const { return solutionB_; }

  // Horizontal unless the direction from `second` to `first` lies strictly between 45 and 135
  // degrees from world +z (then Vertical).
  static FlankType CalculateFlankType(const engine::Vec2& playerPosition, const engine::Vec2& startingPosition);
  // The ground-plane point (x, z).
  static engine::Vec2 CondensePosition(const engine::Vec3& position);
  // Rates one side's candidates (pure arithmetic, safe on any thread): the first waypoint is the
  // earliest candidate closest to `idealDistance` from `start` (off by less than `range`), the
  // second the earliest one making the turn at the first waypoint closest to `idealAngle`;
  // rating = first-leg error + angle error.
  static Solution RateSide(const engine::Vec3& start, const std::array<RoomBuffer, 2>& boundaryBuffer, float range,
                           float idealDistance, float idealAngle);
  // Route A is chosen when it rates lower and is complete, or when B is incomplete.
  static bool ChoosesRouteA(const Solution& a, const Solution& b);

 private:
  FlankCalculator(const engine::Vec3& start, const engine::Vec3& goal, float range, float targetDist, float targetAngle,
                  engine::LayerMask m, engine::Component& callingObject);

  // The search: flank type, ray casting, rating on the workers, choice and delivery.
  static engine::Routine FindFlankRoute(std::shared_ptr<FlankCalculator> self);
  // Eight steps on consecutive frames: two casts, two casts, buffers, one step per hits array,
  // then the finish.
  static engine::Routine BoxFlankRaycast(std::shared_ptr<FlankCalculator> self, engine::Vec3 playerPosition,
                                         engine::Vec3 startingPosition, bool isHorizontal);
  // Every marker along a ray in `direction`; when fewer than two, every marker in `failDirection`.
  RaycastResult SearchBoundaries(const engine::Vec3& position, const engine::Vec3& direction,
                                 const engine::Vec3& failDirection);
  RaycastResult CastAll(const engine::Vec3& position, const engine::Vec3& direction);
  // Worker body: rates side `bufferIndex` into its solution, then clears its flag (release).
  void CalculateSolution(int bufferIndex, const std::array<RoomBuffer, 2>& boundaryBuffer);
  void JoinWorkers();

  engine::Ref<engine::Component> master;                    // the component the routines run on
  engine::Vec3 startPosBuffer{0.0f};                        // the enemy's start position
  engine::Vec3 targetPosBuffer{0.0f};                       // the player's position at the start's height
  std::array<RoomBuffer, 2> boundaryA_;                     // side A: [0] first waypoints, [1] second waypoints
  std::array<RoomBuffer, 2> boundaryB_;                     // side B, the same
  std::array<RaycastResult, 4> hits_;                       // the four rays' markers, filled by the ray casting
  Solution solutionA_;                                      // written by worker 0 only, while it runs
  Solution solutionB_;                                      // written by worker 1 only, while it runs
  bool raycasting = false;                                  // the ray casting routine is running
  std::array<std::atomic<bool>, 2> calculatingSolution;     // worker A / B still running
  bool working = true;                                      // the search has not delivered yet
  bool workersStarted_ = false;                             // the rating workers were started
  float raycastRange = 0.0f;                                // length of every ray; first-leg acceptance limit
  float idealDistance = 0.0f;                               // preferred distance from the start to the first waypoint
  float idealAngle = 0.0f;                                  // preferred turn at the first waypoint, degrees
  engine::LayerMask mask;                                   // the marker colliders' layers
  std::array<std::thread, 2> workers_;                      // joined when done, or by the destructor
  std::array<engine::RaycastHit, kMaxHitsPerRay> scratch_;  // one cast's answer
};

}  // namespace SquadAI
