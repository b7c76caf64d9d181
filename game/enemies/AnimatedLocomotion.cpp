#include "game/enemies/AnimatedLocomotion.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/BodyAim.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "game/common/GameMath.h"
#include "game/enemies/EnemyUpdateOrder.h"
#include "game/enemies/GrenadeLaunch.h"
#include "game/player/Weapon.h"

using engine::Vec3;

namespace {

// The fraction of the way a value smoothed at `rate` per second moves in `dt` seconds. Taken
// as 1 - e^(-rate × dt) rather than rate × dt so that n frames of dt / n end where one frame of
// dt does: the smoothing, and every turn it drives, is the same at any frame rate.
float SmoothFraction(float rate, float dt) {
  if (rate <= 0.0f || dt <= 0.0f) return 0.0f;
  return 1.0f - std::exp(-rate * dt);
}

float SmoothTowards(float current, float target, float rate, float dt) {
  return current + (target - current) * SmoothFraction(rate, dt);
}

bool IsZero(const Vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace

int AnimatedLocomotion::UpdateGroup() const { return EnemyUpdateOrder::kLocomotion; }

float AnimatedLocomotion::FrameDelta() const { return world().time().frameDelta; }
double AnimatedLocomotion::Now() const { return world().time().time; }

float AnimatedLocomotion::TurnParameter() const { return anim ? anim->GetFloat("Turn") : 0.0f; }

void AnimatedLocomotion::SetParameter(const char* name, float value) {
  if (anim) anim->SetFloat(name, value);
}

void AnimatedLocomotion::SetTurn(bool value) {
  if (!value && t) SetParameter("Turn", 0.0f);
  t = value;
}

void AnimatedLocomotion::OnStart() {
  navigation = gameObject().GetComponent<engine::NavigationAgent>();
  if (!weapon) weapon = gameObject().GetComponentInChildren<Weapon>();
  if (engine::GameObject* target = world().FindWithTag("AimTarget")) aimTarget = &target->transform();
}

void AnimatedLocomotion::OnUpdate() {
  engine::Transform& body = transform();
  const float dt = FrameDelta();
  // 1.
  if (navigation) navigation->SetSimulatedPosition(body.position());
  avoiding = false;
  // 2. Local avoidance moves a body that was asked to stand.
  if (!move && navigation && glm::length(navigation->desiredVelocity()) > 0.1f) {
    avoiding = true;
    MoveWithNav();
  }
  // 3.
  if (move && !IsZero(moveDirection)) {
    if (!interrupt) Move();
  } else if (!moveOverride && !avoiding) {
    desiredSpeed = 0.0f;
  }
  // 4. While a throw runs its routine owns "Turn".
  if (t) {
    if (!interrupt) Turn(false);
  } else if (!turningOnSpot && !interrupt) {
    SetParameter("Turn", 0.0f);
  }
  // 5.
  if (aim && (Now() > aimSwitchOff || interrupt)) aim->target = nullptr;
  // 6. Enemies do not fire while running.
  if (weapon) weapon->shooting = shootPlayer && linedUp && !interrupt && currentSpeed < kFireSpeedLimit;
  // 7.
  if (raycaster && aimTarget) {
    const Vec3 toTarget = aimTarget->position() - raycaster->position();
    if (!IsZero(toTarget)) {
      const engine::Quat look = engine::LookRotation(toTarget);
      if (aimAssistSpeed <= 0.0f) raycaster->SetRotation(look);
      else if (linedUp)
        raycaster->SetRotation(engine::Slerp(raycaster->rotation(), look, std::min(aimAssistSpeed * dt, 1.0f)));
    }
  }
  // 8.
  currentSpeed = SmoothTowards(currentSpeed, desiredSpeed, 20.0f, dt);
  SetParameter("Speed", currentSpeed);
}

void AnimatedLocomotion::MoveWithNav() {
  const Vec3 desired = engine::SafeNormalize(navigation ? navigation->desiredVelocity() : Vec3(0.0f));
  SetParameter("WalkAngle", gamemath::SignedAngleAboutUp(transform().forward(), desired));
  desiredSpeed = kAvoidSpeed;
  turningOnSpot = false;
}

void AnimatedLocomotion::Move() {
  const Vec3 forward = transform().forward();
  const Vec3 direction = engine::SafeNormalize(moveDirection);
  if (!lookWhereMoving) {
    SetParameter("WalkAngle", gamemath::SignedAngleAboutUp(forward, direction));
    desiredSpeed = speed;
    turningOnSpot = false;
    return;
  }
  // Facing the walking direction: "WalkAngle" keeps its value (the AI resets it on switching).
  lookDirection = moveDirection;
  const float off = engine::Angle(forward, moveDirection);
  if (off > 45.0f) {  // stop and turn on the spot
    Turn(true);
    desiredSpeed = 0.0f;
    turningOnSpot = true;
  } else if (off > 20.0f && speed > 4.0f) {  // a fast walker slows while it turns
    Turn(false);
    SetParameter("Turn", 0.0f);
    desiredSpeed = 3.0f;
    turningOnSpot = false;
  } else {
    Turn(false);
    desiredSpeed = speed;
    turningOnSpot = false;
  }
}

void AnimatedLocomotion::Move(const engine::Vec4& directionAndSpeed) {
  const Vec3 direction = engine::SafeNormalize(Vec3(directionAndSpeed));
  SetParameter("WalkAngle", gamemath::SignedAngleAboutUp(transform().forward(), direction));
  desiredSpeed = directionAndSpeed.w;
}

void AnimatedLocomotion::ResetWalkAngle() { SetParameter("WalkAngle", 0.0f); }

void AnimatedLocomotion::TurnBodyToward(float signedAngle, float maxDegrees) {
  // Never past the wanted heading: a large step would otherwise swing to and fro around it.
  const float step = std::min(maxDegrees, std::abs(signedAngle));
  transform().RotateAboutUp(signedAngle > 0.0f ? step : -step);
}

void AnimatedLocomotion::Turn(bool byAnimation) {
  const float a = gamemath::SignedAngleAboutUp(transform().forward(), lookDirection);
  const float dt = FrameDelta();
  if (!move || byAnimation) {  // on the spot, by the turn animation's root motion
    desiredSpeed = 0.0f;
    const float target = std::abs(a) > angleThreshold ? std::clamp(2.0f * a, -90.0f, 90.0f) : 0.0f;
    SetParameter("Turn", SmoothTowards(TurnParameter(), target, animatorLerpSpeed, dt));
    return;
  }
  // A walking body turns itself: the turn-on-the-spot blend goes, whether it faces its way or
  // strafes. Left at a full turn from an earlier stop, it would hold the body to a crawl.
  SetParameter("Turn", 0.0f);
  if (std::abs(a) > 3.0f) TurnBodyToward(a, turnSpeed * dt);
}

void AnimatedLocomotion::AimAt(const engine::Transform* player) {
  if (!aimTarget || !player) return;
  const double now = Now();
  const float distance = glm::distance(player->position(), transform().position());
  if (now > aimSwitchOff) aimSwitchOn = now + 0.3;  // a new aim: 0.3 s before it counts
  aimSwitchOff = now + 0.2;
  if (aim && !aim->target && !interrupt) aim->target = aimTarget.get();
  const engine::Transform& muzzle = weaponMuzzle ? *weaponMuzzle : transform();
  const float off = engine::Angle(engine::SafeNormalize(aimTarget->position() - muzzle.position()), muzzle.forward());
  linedUp = (distance < 6.4f || off < 36.0f) && aimSwitchOn < now;
}

void AnimatedLocomotion::ThrowGrenade(engine::Transform* player) {
  if (!player) return;
  interrupt = true;
  StartRoutine(ThrowGrenadeSequence(player));
}

engine::Routine AnimatedLocomotion::ThrowGrenadeSequence(engine::Ref<engine::Transform> player) {
  engine::Transform& body = transform();
  Vec3 playerPosition = player->position();
  const Vec3 dir = playerPosition - body.position();
  const auto error = [&] { return gamemath::SignedAngleAboutUp(body.forward(), dir) + 10.0f; };
  // Coarse turn by the turn-on-the-spot animation (whose root motion turns the body; without an
  // animator only the fine turn below runs).
  for (float e = error(); anim && std::abs(e) > 25.0f; e = error()) {
    SetParameter("Turn",
                 SmoothTowards(TurnParameter(), std::clamp(2.0f * e, -90.0f, 90.0f), animatorLerpSpeed, FrameDelta()));
    co_await engine::NextFrame{};
  }
  SetParameter("Turn", 0.0f);
  // Fine turn, directly: the target ends 0 to 20 degrees to the left of the body's forward.
  for (float e = error(); std::abs(e) > 10.0f; e = error()) {
    TurnBodyToward(e, turnSpeed * FrameDelta());
    co_await engine::NextFrame{};
  }
  co_await engine::WaitSeconds{0.1f};
  if (anim) anim->SetTrigger("Grenade");
  co_await engine::WaitSeconds{grenadeDelay};
  const Vec3 offset = body.forward() * grenadeOffset.z + body.up() * grenadeOffset.y + body.right() * grenadeOffset.x;
  if (player) playerPosition = player->position();  // a player gone meanwhile: where he was
  const Vec3 release = body.position() + offset;
  co_await engine::NextFrame{};
  if (grenadeTemplate) {
    const engine::Pose pose{body.position() + offset, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)};
    if (engine::RigidBody* grenade = world().Spawn(*grenadeTemplate, pose)) {
      engine::Random& random = engine::GlobalRandom();
      // A tumble of 5 to 49 radians per second about a random axis (the engine takes degrees).
      grenade->SetAngularVelocity(glm::degrees(random.OnUnitSphere() * static_cast<float>(random.Range(5, 50))));
      const Vec3 target = aimTarget ? aimTarget->position() : playerPosition;
      const Vec3 flat = target - body.position();
      if (glm::length(glm::vec2(flat.x, flat.z)) > kExtraForceRange) engine::Log("Extra FORCE");
      grenade->SetVelocity(LaunchVelocity(*grenade, release, playerPosition));
    }
  }
  co_await engine::WaitSeconds{grenadeCooldown};
  interrupt = false;
}

Vec3 AnimatedLocomotion::LaunchVelocity(const engine::RigidBody& grenade, const Vec3& from, const Vec3& to) const {
  GrenadeFlight flight;
  flight.drag = grenade.drag;
  flight.step = world().time().fixedDelta;
  if (engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(world())) flight.gravity = physics->physics().Gravity();
  if (!grenade.useGravity) flight.gravity = Vec3(0.0f);
  const float elevation = glm::degrees(std::atan2(grenadeForce.y, std::max(grenadeForce.x, 0.0f)));
  return SolveGrenadeLaunch(from, to, elevation, glm::length(grenadeForce), flight);
}

void AnimatedLocomotion::OnRootMotion() {
  if (!anim) return;
  Vec3 delta = anim->deltaPosition();
  delta.y = kGroundPress;  // pressed onto the ground every frame
  if (characterController) characterController->Move(delta);
  engine::Transform& body = transform();
  body.SetRotation(glm::normalize(anim->deltaRotation() * body.rotation()));
}

void AnimatedLocomotion::Register(engine::TypeRegistry& registry) {
  registry.Component<AnimatedLocomotion>("AnimatedLocomotion")
      .Field("characterController", &AnimatedLocomotion::characterController)
      .Field("anim", &AnimatedLocomotion::anim)
      .Field("aim", &AnimatedLocomotion::aim)
      .Field("weaponMuzzle", &AnimatedLocomotion::weaponMuzzle)
      .Field("raycaster", &AnimatedLocomotion::raycaster)
      .Field("aimAssistSpeed", &AnimatedLocomotion::aimAssistSpeed)
      .Field("turnSpeed", &AnimatedLocomotion::turnSpeed)
      .Field("angleThreshold", &AnimatedLocomotion::angleThreshold)
      .Field("animatorLerpSpeed", &AnimatedLocomotion::animatorLerpSpeed)
      .Field("weapon", &AnimatedLocomotion::weapon)
      .Field("grenadeOffset", &AnimatedLocomotion::grenadeOffset)
      .Field("grenadeForce", &AnimatedLocomotion::grenadeForce)
      .Field("grenadeDelay", &AnimatedLocomotion::grenadeDelay)
      .Field("grenadeCooldown", &AnimatedLocomotion::grenadeCooldown)
      .Field("grenadeTemplate", &AnimatedLocomotion::grenadeTemplate);
}
