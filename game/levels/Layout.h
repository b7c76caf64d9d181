#pragma once
// A parsed arena layout: the header's settings and the grid of cells, as the layout file gave
// them. Columns run along world +x, rows run from the far edge (+z, the top line of the grid)
// toward -z; the grid is centred on the world origin and the floor's top is at y = 0.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace blockout {

enum class Tier { Easy, Medium, Hard, Elite };

// The grid's cell characters (see content/levels/README.md).
namespace cell {
inline constexpr char kFloor = '.';
inline constexpr char kVoid = ' ';
inline constexpr char kWall = '#';
inline constexpr char kHighCover = 'H';
inline constexpr char kLowCover = 'L';
inline constexpr char kPlayerStart = 'P';
inline constexpr char kCoverSpot = 'C';
inline constexpr char kWeaponSpot = 'W';
inline constexpr char kHealthPackSpot = '+';
inline constexpr char kRoomCentre = 'R';
inline constexpr char kBoundaryMarker = 'b';
inline constexpr char kPropSpot = '*';
inline constexpr char kKeepClear = 'K';  // floor in a keep-clear zone
// Spawn points are the digits '1'..'9', their labels.
inline bool IsSpawnPoint(char c) { return c >= '1' && c <= '9'; }
// Wall or cover: a solid box from the floor up.
inline bool IsSolid(char c) { return c == kWall || c == kHighCover || c == kLowCover; }
// Anything standing on open floor (markers and spots included).
inline bool IsOpen(char c) { return c != kVoid && !IsSolid(c); }
}  // namespace cell

// The folder of the layout files, below the content folder.
inline constexpr const char* kLayoutFolder = "levels/layouts";

inline constexpr float kWallHeight = 3.0f;         // metres
inline constexpr float kHighCoverHeight = 2.2f;    // blocks sight of a standing enemy
inline constexpr float kLowCoverHeight = 1.1f;     // hides a crouching one, shot over standing
inline constexpr float kSpawnSafeDistance = 9.0f;  // the spawners' safe distance, metres
inline constexpr int kMinSpawnPoints = 4;

struct Layout {
  struct Enemy {
    std::string kind;  // a template under templates/enemies/
    int column = 0;    // where the layout names it, for messages
  };
  struct SpawnRef {
    char label = '1';  // '1'..'9'
    int column = 0;    // where the layout names it, for messages
  };
  struct Wave {
    int line = 0;                       // the wave's line in the layout file
    int initialDelay = 0;               // whole seconds
    float timeBetweenSpawns = 1.0f;     // seconds
    int breakEvery = 0;                 // <= 0 never pauses
    std::vector<SpawnRef> spawnPoints;  // in the order given, used in turn
    std::vector<Enemy> mandatory;       // multiplicities expanded, in order
    std::vector<Enemy> random;          // the random pool, multiplicities expanded
    int baseRandomEnemies = 0;
    int squadSize = 0;            // the first enemies form a squad: a leader and its followers
    float patrolSeconds = 0.0f;   // the others patrol first, at most this long; 0 none
    bool cautiousAttack = false;  // the others fight with the cautious machine
  };
  struct Configuration {
    int line = 0;
    Tier tier = Tier::Easy;
    std::vector<Wave> waves;
  };

  std::string file;        // "levels/layouts/Crossfire.txt"
  std::string name;        // "Crossfire"; the scene names are <World>_<name>
  std::string comment;     // one line for the scenes' comment; may be empty
  float cellSize = 2.0f;   // metres per cell
  Tier pool = Tier::Easy;  // Easy, Medium or Hard
  int healthPacks = 0;     // health-pack pickups the level activates, at most the '+' cells
  int healthPacksLine = 0; // the header line that gave healthPacks; 0 when not given
  std::vector<Configuration> configurations;
  std::vector<std::string> rows;  // every row padded with void to `width`
  int width = 0;
  int height = 0;
  int gridLine = 0;  // line of the first row

  char At(int column, int row) const;  // kVoid outside the grid
  // Centre of a cell on the floor (y = 0), metres.
  glm::vec3 CellCentre(int column, int row) const;
};

const char* TierName(Tier tier);

}  // namespace blockout
