/*
 * Decides in each update, from sight, distance and facing, whether the robot walks, turns or
 * stands and which weapons fire. The choice goes out as agent orders and animator parameters; the
 * displacement itself comes back through OnRootMotion, and the next update reports the new
 * position to the agent. lostPlayer, linedUp and inRange carry over between updates, while
 * gunsFire and eyeFires start from false in each one.
 */
#include "game/ai/BigRobot.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/BodyAim.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/CharacterController.h"
#include "game/player/Weapon.h"

namespace SquadAI {

using engine::Vec3;

// Of this class's own members only the settings are copied. targeter, timers and flags keep their
// defaults, so a copy makes its own "Targeting" child in OnCreate instead of steering the
// original's.
BigRobot::BigRobot(const BigRobot& other)
    : CustomAIController(other),
      anim(other.anim),
      controller(other.controller),
      secondWeapon(other.secondWeapon),
      eyeWeapon(other.eyeWeapon),
      aimControllers(other.aimControllers),
      stepSource(other.stepSource) {}

void BigRobot::OnCreate() {
  CustomAIController::OnCreate();
  Player = world().FindWithTag("Player");
  // The animation moves the body, so an agent that also wrote the position would compete with the
  // root motion.
  if (engine::NavigationAgent* agent = components.navigation.get()) {
    agent->updatePosition = false;
    agent->updateRotation = false;
  }
  engine::GameObject& targeting = world().CreateObject("Targeting", &gameObject());
  targeting.transform().SetLocalPosition(Vec3(0.0f));
  targeter = &targeting.transform();
  for (auto& aim : aimControllers) {
    if (!aim) continue;
    aim->target = targeter;
    aim->weight = 1.0f;
  }
  // Created at 10 s, the robot can see from just after 13 s and use its eye weapon from just after
  // 15 s.
  graceStamp = world().time().time + kStartBlindSeconds;
}

void BigRobot::OnUpdate() {
  engine::Transform& body = transform();
  engine::NavigationAgent* agent = components.navigation.get();
  // With updatePosition off the agent does not follow the body by itself, so its paths would start
  // from a stale place without this.
  if (agent) agent->SetSimulatedPosition(body.position());

  engine::GameObject* player = Player.get();
  const double now = world().time().time;
  const bool sight = player && LineOfSight(1.0f, 1.0f, 1) && now > graceStamp;
  canSeePlayer = sight;
  // Without a player a point straight ahead stands in, so the aim and angle calculations below
  // still have a position to work with.
  const Vec3 playerPosition = player ? player->transform().position() : body.position() + body.forward();

  Vec3 aimPoint = LookAheadPoint(playerPosition);
  gunsFire = false;
  eyeFires = false;
  if (lostPlayer) {
    linedUp = false;
    inRange = false;
    // Regained sight only clears the flag here; loseTime is renewed by the next update that still
    // sees him.
    if (sight) lostPlayer = false;
    MoveToPlayer();
  } else {
    if (sight) {
      // Last seen at 20 s, the player counts as lost on the first update after 26 s; until then
      // the robot goes on as if it saw him.
      loseTime = now + kLoseSeconds;
      lostPlayer = false;
    } else if (now > loseTime) {
      lostPlayer = true;
    }
    // Measured from one unit above the robot's origin and not flattened, so height counts too: a
    // player 10 units straight ahead on level ground gives about 5.7 degrees.
    const float off = engine::Angle(body.forward(), playerPosition - (body.position() + engine::kUp));
    if (linedUp) {
      const float distance = glm::distance(body.position(), playerPosition);
      // Latched: a player who steps back beyond 12 units does not set the robot walking again.
      // Only the lost branch clears it.
      if (distance < kRange) inRange = true;
      eyeFires = distance < kEyeRange && now > graceStamp + kEyeDelay;
      if (inRange) Stand();
      else MoveToPlayer();
      // The gap between 15 and 50 degrees prevents flicker: at 30 degrees a lined-up robot stays
      // lined up, and a turning one keeps turning.
      if (off > kLoseLineUpAngle) linedUp = false;
      aimPoint = playerPosition - Vec3(0.0f, kAimDrop, 0.0f);
      gunsFire = true;
    } else {
      RotateToPlayer();
      if (off < kLineUpAngle) linedUp = true;
    }
  }

  if (engine::Transform* aim = targeter.get()) {
    // At 60 frames per second the target covers about 23 percent of the remaining way per frame.
    // The clamp keeps frames longer than 1/14 s from overshooting the aim point.
    const float step = std::clamp(kTargeterSpeed * world().time().frameDelta, 0.0f, 1.0f);
    aim->SetPosition(engine::Lerp(aim->position(), aimPoint, step));
  }
  if (Weapon* main = components.weapon.get()) main->SetShooting(gunsFire);
  if (Weapon* second = secondWeapon.get()) second->SetShooting(gunsFire);
  if (Weapon* eye = eyeWeapon.get()) {
    if (player) eye->transform().LookAt(playerPosition);
    eye->SetShooting(eyeFires);
  }
}

Vec3 BigRobot::LookAheadPoint(const Vec3& playerPosition) const {
  const Vec3 ahead = transform().position() + transform().forward() * kLookAhead;
  // Only the height comes from the player: with his origin at 2 the point lies at 1.5, 30 units
  // ahead.
  return Vec3(ahead.x, playerPosition.y - kAimDrop, ahead.z);
}

void BigRobot::MoveToPlayer() {
  if (engine::NavigationAgent* agent = components.navigation.get()) {
    if (engine::GameObject* player = Player.get()) agent->SetDestination(player->transform().position());
    agent->updateRotation = true;
    agent->SetStopped(false);
  }
  SetBool("Walk", true);
  SetBool("Backup", false);
  SetBool(kStandingParameter, false);
}

void BigRobot::RotateToPlayer() {
  if (engine::NavigationAgent* agent = components.navigation.get()) agent->SetStopped(true);
  float turn = 0.0f;
  // The sign tells the animation which way to turn; without a player "Turn" stays 0.
  if (engine::GameObject* player = Player.get())
    turn = engine::SignedAngle(transform().forward(), player->transform().position() - transform().position(),
                               engine::kUp);
  SetFloat("Turn", turn);
  SetBool("Walk", false);
  SetBool(kStandingParameter, true);
}

void BigRobot::Stand() {
  if (engine::NavigationAgent* agent = components.navigation.get()) agent->SetStopped(true);
  SetBool("Walk", false);
  SetFloat("Turn", 0.0f);
  SetBool(kStandingParameter, true);
}

void BigRobot::Backup() {
  if (engine::NavigationAgent* agent = components.navigation.get()) agent->SetStopped(true);
  SetBool("Walk", false);
  // Within this class only MoveToPlayer lowers "Backup" again; Stand and RotateToPlayer leave it
  // as it is.
  SetBool("Backup", true);
  SetBool(kStandingParameter, false);
}

void BigRobot::Step() {
  if (engine::AudioSource* source = stepSource.get(); source && source->clip) source->PlayOneShot(source->clip);
}

void BigRobot::OnRootMotion() {
  if (!anim) return;
  Vec3 delta = anim->deltaPosition();
  delta.y = kGroundPress;  // pressed onto the ground every frame
  if (controller) controller->Move(delta);
  engine::Transform& body = transform();
  // Renormalizing keeps rounding errors from building up in a rotation that is multiplied anew
  // with each call.
  body.SetRotation(glm::normalize(anim->deltaRotation() * body.rotation()));
}

void BigRobot::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void BigRobot::SetFloat(const char* name, float value) {
  if (anim) anim->SetFloat(name, value);
}

void BigRobot::Register(engine::TypeRegistry& registry) {
  registry.Component<BigRobot, CustomAIController>("BigRobot")
      .Field("anim", &BigRobot::anim)
      .Field("controller", &BigRobot::controller)
      .Field("secondWeapon", &BigRobot::secondWeapon)
      .Field("eyeWeapon", &BigRobot::eyeWeapon)
      .Field("aimControllers", &BigRobot::aimControllers)
      .Field("stepSource", &BigRobot::stepSource)
      .Method("MoveToPlayer", &BigRobot::MoveToPlayer)
      .Method("RotateToPlayer", &BigRobot::RotateToPlayer)
      .Method("Stand", &BigRobot::Stand)
      .Method("Backup", &BigRobot::Backup)
      .Method("Step", &BigRobot::Step);
}

}  // namespace SquadAI
