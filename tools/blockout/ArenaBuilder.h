#pragma once
// Turns a layout and a world's look into the arena scene document <World>_<Layout>: static
// geometry (merged boxes drawn and collided with, which also feed the navigation mesh), the
// player (and, for the starting-weapon perk, a heavier gun beside his start), the squad manager,
// the map configurations with their disabled spawners and their weapon spawners (inactive until
// chosen, placing pickups from a pool weighted by the tier at the weapon spots), spawn points,
// cover spots, room volumes and boundary markers on the flank layer, keep-clear zones, pickup
// spots, props and the world's environment. The same inputs always give the same document.
#include <nlohmann/json.hpp>
#include <string>

#include "game/levels/Layout.h"
#include "game/levels/WorldTable.h"

namespace blockout {

// Resource paths and settings the generated scenes rely on.
inline constexpr const char* kPlayerTemplate = "templates/player/Player";
inline constexpr const char* kHudTemplate = "templates/Menus HUD UI/HUD";  // the in-level HUD
inline constexpr const char* kBoxMesh = "meshes/primitives/Box";
inline constexpr const char* kPickupTemplateFolder = "templates/pickups/";                  // <Kind>: a weapon pickup
inline constexpr const char* kStartingWeaponTemplate = "templates/pickups/StartingWeapon";  // shown with the perk
inline constexpr const char* kHealthPackTemplate = "templates/pickups/HealthPack";  // at every health-pack spot
inline constexpr float kStartingWeaponDistance = 2.5f;  // metres ahead of the player's start
inline constexpr const char* kEnemyTemplateFolder = "templates/enemies/";
inline constexpr const char* kEnemyControllerId = "brain";  // the AIController's id in each enemy template
inline constexpr const char* kFlankLayer = "Flank";
inline constexpr const char* kKeepClearTag = "CriticalSpot";     // enemies in it hold fire
inline constexpr const char* kKeepClearLayer = "IgnoreRaycast";  // sight and shots pass through
inline constexpr float kKeepClearHeight = 3.0f;                  // trigger height from the floor
inline constexpr float kFloorThickness = 0.5f;                   // metres below y = 0
inline constexpr float kMarkerHeight = 3.5f;                     // flank markers reach from 0.5 m below the floor
inline constexpr float kBoundaryMarkerSize = 0.5f;               // metres across
inline constexpr float kCoverSpotGap = 0.6f;                     // metres between a cover spot and its cover
inline constexpr float kAntiCoverRange = 25.0f;    // metres from an attack position to the player
inline constexpr float kCoverTraceHeight = 1.0f;   // sight trace height: under low cover, inside the player
inline constexpr float kTrimHeight = 0.2f;                       // wall caps, on top of the walls
inline constexpr float kLineWidth = 0.08f;                       // floor lines, metres across
inline constexpr float kLineHeight = 0.02f;                      // floor lines stand this far above the floor

// The squad manager's tactics in the arenas of one pool (Hard also serves Elite): the harder the
// pool, the farther an enemy goes for cover and the faster the scan hands cover out. Every pool
// allows grenades: a player who stands still draws them at any tier.
struct SquadTactics {
  float coverRange = 0.0f;        // metres from an enemy to a cover given to it
  float coverUpdateDelay = 0.0f;  // seconds between two cover points of the scan
  bool allowGrenades = true;
};
SquadTactics SquadTacticsOfPool(Tier pool);

std::string ArenaSceneName(const Layout& layout, const WorldStyle& world);

// The scene document (kind "scene"). The layout must have passed ParseLayout's checks.
nlohmann::ordered_json BuildArenaScene(const Layout& layout, const WorldStyle& world);

}  // namespace blockout
