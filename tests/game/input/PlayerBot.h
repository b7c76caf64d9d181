#pragma once
// A scripted player that plays round 1 through the devices, for writing the committed input
// recordings: it looks at the level as a person looks at the screen (where the pickups and the
// enemies are, whether one is in clear sight) and answers with key, mouse or gamepad events only,
// which reach the game through the input map like a person's. It walks (on the navigation mesh's
// path) to a pickup of a kind it does not carry and swaps for it, then turns to each enemy in
// clear sight and fires, walking towards the nearest one when none is in sight, switching guns
// when the one in hand is dry. On touch it plays the HUD's default layout on a 1280 x 720 screen
// with several fingers at once: one holds the move pad pushed forward, one drags across the look
// pad (lifting and touching down again at its edges), one holds FIRE, and SWAP and SWITCH are
// tapped.
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/SceneNavMesh.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/common/GameMath.h"
#include "game/input/InputMethod.h"
#include "game/player/EnemyHealth.h"
#include "game/player/HitscanGun.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerWeaponManager.h"
#include "game/player/WeaponPickup.h"
#include "game/session/ContinueMenu.h"
#include "game/session/SessionManager.h"

namespace input_testing {

class PlayerBot {
 public:
  enum class Device { KeyboardMouse, Gamepad, Touch };

  explicit PlayerBot(Device device) : device_(device) {}

  bool swapped() const { return swapped_; }

  // The events for the next frame, from what the level shows after this one.
  std::vector<engine::InputEvent> Decide(engine::World& world) {
    std::vector<engine::InputEvent> events;
    if (device_ == Device::Gamepad && !connected_) {
      events.push_back(engine::InputEvent::GamepadConnectedEvent(0, true));
      connected_ = true;
    }
    Intent intent;
    engine::GameObject* player = SessionManager::GetPlayer();
    const auto* source = player ? player->GetComponent<InputSystem::InputMethod>() : nullptr;
    if (player && player->activeInHierarchy() && source && !source->frozen && !world.FindFirst<ContinueMenu>())
      intent = Think(world, *player);
    Express(intent, events);
    return events;
  }

 private:
  struct Intent {
    bool walk = false;
    float turn = 0.0f;  // wished degrees per physics step, positive right
    bool fire = false;
    bool swap = false;
    bool switchGun = false;
  };

  static constexpr std::uint32_t kSightMask = (1u << 0) | (1u << 10);  // Default and Cover
  static constexpr float kEye = 1.6f;

  Intent Think(engine::World& world, engine::GameObject& player) {
    Intent intent;
    auto* inventory = player.GetComponentInChildren<PlayerWeaponManager>();
    auto* hub = player.GetComponent<PlayerManager>();
    if (!inventory || !hub) return intent;
    const engine::Vec3 feet = player.transform().position();
    if (!swapped_ && !swapPressed_) {
      WeaponPickup* target = PickupToTake(world, *inventory);
      if (!target) {
        swapped_ = true;  // nothing to swap for
      } else if (hub->GetPickup() == target) {
        if (inventory->GetCurrentWeapon() && inventory->GetCurrentWeapon()->Ready() && !inventory->switchingWeapons) {
          intent.swap = true;
          swapPressed_ = true;
          swapKind_ = target->weaponType;
          waited_ = 0;
        }
        return intent;
      } else {
        WalkTowards(world, player, target->transform().position(), intent);
        return intent;
      }
    }
    if (swapPressed_ && !swapped_) {
      for (const auto& slot : inventory->weapons)
        if (slot && slot->thisWeapon == swapKind_) swapped_ = true;
      // A press the game refused (the gun was busy) is tried again a second later.
      if (!swapped_ && ++waited_ > 60) swapPressed_ = false;
      if (!swapped_) return intent;
    }
    // Fight: the nearest enemy in clear sight, else walk towards the nearest one.
    engine::PhysicsSystem& physics = *engine::PhysicsSystem::Of(world);
    std::vector<EnemyHealth*> enemies;
    world.FindAll(enemies);
    EnemyHealth* inSight = nullptr;
    EnemyHealth* nearest = nullptr;
    float inSightDistance = 1e9f, nearestDistance = 1e9f;
    for (EnemyHealth* enemy : enemies) {
      if (!enemy->alive() || enemy->gameObject().destroyPending()) continue;
      const engine::Vec3 chest = enemy->transform().position() + engine::Vec3(0.0f, 1.2f, 0.0f);
      const float distance = glm::distance(feet, enemy->transform().position());
      if (distance < nearestDistance) nearestDistance = distance, nearest = enemy;
      if (distance < 40.0f && distance < inSightDistance &&
          !physics.LineTest(feet + engine::Vec3(0.0f, kEye, 0.0f), chest, engine::LayerMask{kSightMask}))
        inSightDistance = distance, inSight = enemy;
    }
    Weapon* held = inventory->GetCurrentWeapon();
    if (held && held->GetAmmo() == 0 && held->AmmoLeft() == 0 && !inventory->switchingWeapons) {
      intent.switchGun = true;
      return intent;
    }
    if (inSight) {
      const float error = YawError(player, inSight->transform().position());
      intent.turn = Steer(error);
      intent.fire = std::abs(error) < 2.5f;
      if (inSightDistance > 25.0f) intent.walk = std::abs(error) < 20.0f;
    } else if (nearest) {
      WalkTowards(world, player, nearest->transform().position(), intent);
    }
    return intent;
  }

  WeaponPickup* PickupToTake(engine::World& world, const PlayerWeaponManager& inventory) {
    std::vector<WeaponPickup*> pickups;
    world.FindAll(pickups);
    WeaponPickup* best = nullptr;
    float bestDistance = 1e9f;
    const engine::Vec3 feet = inventory.transform().root().position();
    for (WeaponPickup* pickup : pickups) {
      if (pickup->gameObject().destroyPending()) continue;
      bool carried = false;
      for (const auto& slot : inventory.weapons) carried = carried || (slot && slot->thisWeapon == pickup->weaponType);
      if (carried) continue;
      const float distance = glm::distance(feet, pickup->transform().position());
      if (distance < bestDistance) bestDistance = distance, best = pickup;
    }
    return best;
  }

  static float YawError(engine::GameObject& player, const engine::Vec3& target) {
    return gamemath::SignedAngleAboutUp(player.transform().forward(), target - player.transform().position());
  }
  static float Steer(float error) { return std::clamp(error * 0.35f, -6.0f, 6.0f); }

  // Along the navigation mesh's path: the first corner more than half a metre away.
  void WalkTowards(engine::World& world, engine::GameObject& player, const engine::Vec3& goal, Intent& intent) {
    engine::Vec3 next = goal;
    if (auto* navMesh = world.FindFirst<engine::SceneNavMesh>(); navMesh && navMesh->mesh()) {
      if (!query_ || queryMesh_ != navMesh->mesh().get()) {
        query_ = engine::NavMeshQuery::Create(navMesh->mesh());
        queryMesh_ = navMesh->mesh().get();
      }
      if (query_) {
        glm::vec3 corners[16];
        const engine::PathResult path = query_->FindPath(player.transform().position(), goal, corners);
        for (int i = 0; path.found() && i < path.cornerCount; ++i) {
          engine::Vec3 flat = corners[i] - player.transform().position();
          flat.y = 0.0f;
          if (glm::length(flat) > 0.5f) {
            next = corners[i];
            break;
          }
        }
      }
    }
    const float error = YawError(player, next);
    intent.turn = Steer(error);
    intent.walk = std::abs(error) < 35.0f;
  }

  void Express(const Intent& intent, std::vector<engine::InputEvent>& events) {
    if (device_ == Device::KeyboardMouse) {
      Key(SDL_SCANCODE_W, intent.walk, walking_, events);
      Mouse(intent.fire, events);
      if (intent.turn != 0.0f) {
        // Degrees per step -> the look value (times the sensitivity) -> mouse pixels (the map
        // scales a pixel by 0.00025 and the source by 100); a step reads 1.2 frames of motion.
        const float pixels = intent.turn / PlayerMovement::kDefaultSensitivity / (0.00025f * 100.0f) / 1.2f;
        events.push_back(engine::InputEvent::MouseMotionEvent(640.0f, 360.0f, pixels, 0.0f));
      }
      Tap(SDL_SCANCODE_E, intent.swap, events);
      Tap(SDL_SCANCODE_Q, intent.switchGun, events);
    } else if (device_ == Device::Touch) {
      ExpressTouch(intent, events);
    } else {
      Axis(SDL_CONTROLLER_AXIS_LEFTY, intent.walk ? -1.0f : 0.0f, leftY_, events);
      // The look is the processed value squared: after the 0.15 dead zone's rescale.
      const float look = intent.turn / PlayerMovement::kDefaultSensitivity;
      const float stick =
          look == 0.0f ? 0.0f : std::copysign(std::min(1.0f, 0.15f + 0.85f * std::sqrt(std::abs(look))), look);
      Axis(SDL_CONTROLLER_AXIS_RIGHTX, stick, rightX_, events);
      Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, intent.fire ? 1.0f : 0.0f, trigger_, events);
      Button(SDL_CONTROLLER_BUTTON_B, intent.swap, events);
      Button(SDL_CONTROLLER_BUTTON_Y, intent.switchGun, events);
    }
  }
  // Places on the default layout at 1280 x 720 (pixels, origin bottom left).
  static constexpr engine::Vec2 kMoveDown{220.0f, 220.0f};
  static constexpr engine::Vec2 kMoveForward{220.0f, 300.0f};
  static constexpr float kLookY = 520.0f;  // above every button of the look side
  static constexpr float kLookLeft = 640.0f, kLookRight = 1240.0f;
  static constexpr engine::Vec2 kFire{1130.0f, 190.0f};
  static constexpr engine::Vec2 kSwap{1130.0f, 370.0f};
  static constexpr engine::Vec2 kSwitch{950.0f, 250.0f};
  enum Finger : std::int64_t { kMoveFinger = 101, kLookFinger, kFireFinger, kTapFinger };

  static engine::InputEvent TouchAt(engine::InputEvent::Kind kind, Finger finger, engine::Vec2 at) {
    return engine::InputEvent::TouchEvent(kind, finger, at.x, at.y);
  }
  void ExpressTouch(const Intent& intent, std::vector<engine::InputEvent>& events) {
    using Kind = engine::InputEvent::Kind;
    // Move: touch down, then push forward past the dead zone; lift to stop.
    if (intent.walk && !walking_) events.push_back(TouchAt(Kind::TouchDown, kMoveFinger, kMoveDown));
    if (intent.walk && walking_) events.push_back(TouchAt(Kind::TouchMove, kMoveFinger, kMoveForward));
    if (!intent.walk && walking_) events.push_back(TouchAt(Kind::TouchUp, kMoveFinger, kMoveForward));
    walking_ = intent.walk;
    // Look: degrees per step -> look value (times the sensitivity and the source's 100) -> pixels
    // per frame on a 1280-pixel screen at the headless 96 pixels per inch (the pad scales by
    // density / 440).
    const float pixels = intent.turn / PlayerMovement::kDefaultSensitivity / 100.0f * 1280.0f / (96.0f / 440.0f);
    if (intent.turn != 0.0f) {
      const float next = lookX_ + pixels;
      if (!looking_) {
        lookX_ = pixels > 0.0f ? kLookLeft : kLookRight;
        events.push_back(TouchAt(Kind::TouchDown, kLookFinger, {lookX_, kLookY}));
        looking_ = true;
      } else if (next < kLookLeft || next > kLookRight) {
        events.push_back(TouchAt(Kind::TouchUp, kLookFinger, {lookX_, kLookY}));
        looking_ = false;  // down again at the other edge next frame
      } else {
        lookX_ = next;
        events.push_back(TouchAt(Kind::TouchMove, kLookFinger, {lookX_, kLookY}));
      }
    } else if (looking_) {
      events.push_back(TouchAt(Kind::TouchUp, kLookFinger, {lookX_, kLookY}));
      looking_ = false;
    }
    // Fire: hold a finger on FIRE. The look pad follows the first finger on its side, so the look
    // finger must have touched down before the fire finger: a look finger touching down again
    // lifts the fire finger, which presses again in the next frame.
    const bool lookWentDown = !events.empty() && events.back().device == kLookFinger &&
                              events.back().kind == Kind::TouchDown;
    if (lookWentDown && firing_) {
      events.push_back(TouchAt(Kind::TouchUp, kFireFinger, kFire));
      firing_ = false;
    } else if (intent.fire != firing_) {
      events.push_back(TouchAt(intent.fire ? Kind::TouchDown : Kind::TouchUp, kFireFinger, kFire));
      firing_ = intent.fire;
    }
    // Taps: down now, up in the next frame.
    if (tapAt_) {
      events.push_back(TouchAt(Kind::TouchUp, kTapFinger, *tapAt_));
      tapAt_.reset();
    } else if (intent.swap || intent.switchGun) {
      tapAt_ = intent.swap ? kSwap : kSwitch;
      events.push_back(TouchAt(Kind::TouchDown, kTapFinger, *tapAt_));
    }
  }

  static void Key(SDL_Scancode key, bool down, bool& held, std::vector<engine::InputEvent>& events) {
    if (down == held) return;
    held = down;
    events.push_back(engine::InputEvent::KeyEvent(key, down));
  }
  void Mouse(bool down, std::vector<engine::InputEvent>& events) {
    if (down == firing_) return;
    firing_ = down;
    events.push_back(engine::InputEvent::MouseButtonEvent(0, down));
  }
  // A press now and its release in the next frame's events.
  void Tap(SDL_Scancode key, bool press, std::vector<engine::InputEvent>& events) {
    auto it = std::find(pendingKeyUps_.begin(), pendingKeyUps_.end(), key);
    if (it != pendingKeyUps_.end()) {
      events.push_back(engine::InputEvent::KeyEvent(key, false));
      pendingKeyUps_.erase(it);
    } else if (press) {
      events.push_back(engine::InputEvent::KeyEvent(key, true));
      pendingKeyUps_.push_back(key);
    }
  }
  void Button(SDL_GameControllerButton button, bool press, std::vector<engine::InputEvent>& events) {
    auto it = std::find(pendingButtonUps_.begin(), pendingButtonUps_.end(), button);
    if (it != pendingButtonUps_.end()) {
      events.push_back(engine::InputEvent::GamepadButtonEvent(0, button, false));
      pendingButtonUps_.erase(it);
    } else if (press) {
      events.push_back(engine::InputEvent::GamepadButtonEvent(0, button, true));
      pendingButtonUps_.push_back(button);
    }
  }
  static void Axis(SDL_GameControllerAxis axis, float value, float& last, std::vector<engine::InputEvent>& events) {
    if (value == last) return;
    last = value;
    events.push_back(engine::InputEvent::GamepadAxisEvent(0, axis, value));
  }

  Device device_;
  bool connected_ = false;
  bool walking_ = false, firing_ = false;
  bool looking_ = false;
  float lookX_ = 0.0f;
  std::optional<engine::Vec2> tapAt_;
  float leftY_ = 0.0f, rightX_ = 0.0f, trigger_ = 0.0f;
  std::vector<SDL_Scancode> pendingKeyUps_;
  std::vector<SDL_GameControllerButton> pendingButtonUps_;
  bool swapPressed_ = false, swapped_ = false;
  int waited_ = 0;  // frames since the swap was pressed
  WeaponNames swapKind_ = WeaponNames::Pistol;
  std::optional<engine::NavMeshQuery> query_;
  const engine::NavMesh* queryMesh_ = nullptr;
};

}  // namespace input_testing
