#pragma once
// The fixed order of an enemy's work within one frame. Each stage runs for every enemy before
// the next stage starts (engine::Component::UpdateGroup), so a run plays the same whatever
// order the enemies were spawned in:
//   (player, weapons and everything else: group 0, first)
//   1. kPerception     the AI controller: sight, distance and cover into the blackboard
//   2. kStatemachines  the state machine manager: transitions on this frame's perception, then
//                      the state's behaviour, which writes locomotion requests
//   3. kLocomotion     AnimatedLocomotion / BasicAILocomotion: this frame's requests into
//                      animation parameters, the aim target and the weapon's trigger
//   4. animation       the engine's animation point after every frame update
//                      (FramePhase::Animation): root motion moves each body through its
//                      character controller
namespace EnemyUpdateOrder {

inline constexpr int kPerception = 100;
inline constexpr int kStatemachines = 200;
inline constexpr int kLocomotion = 300;

}  // namespace EnemyUpdateOrder
