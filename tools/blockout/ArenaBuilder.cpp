/*
 * Turns a grid layout and a world style into the JSON of one arena scene. BuildArenaScene makes a
 * short-lived Builder whose constructor scans the grid for the player start and the labelled
 * spawns; Build then calls the methods that make the scene's parts and gathers their results in a
 * fixed order. The parts refer to one another by id strings, so an id must be spelled alike where
 * it is given and where it is used. The floor's top is y = 0, columns run toward +x and rows
 * toward -z.
 */
#include "tools/blockout/ArenaBuilder.h"

#include <fmt/format.h>

#include <cmath>
#include <algorithm>
#include <map>
#include <vector>

#include "game/levels/KeepClearZones.h"
#include "tools/blockout/CellMerge.h"
#include "tools/blockout/JsonWriter.h"
#include "tools/blockout/RoomVolumes.h"

namespace blockout {
namespace {

using Json = nlohmann::ordered_json;

Json Vec(const glm::vec3& v) { return Json::array({Number(v.x), Number(v.y), Number(v.z)}); }

// Yaw in whole degrees [0, 360) that turns forward (+z) toward `direction` on the ground plane
// (positive turns toward +x); 0 for no direction.
int YawToward(const glm::vec3& direction) {
  // Height is ignored, so a direction straight up or down also counts as none.
  if (std::fabs(direction.x) < 1e-4f && std::fabs(direction.z) < 1e-4f) return 0;
  // With x as the first argument the angle is measured from +z: (0, 0, 1) gives 0 and (1, 0, 0)
  // gives 90.
  const double degrees = std::atan2(direction.x, direction.z) * 180.0 / 3.14159265358979323846;
  const int yaw = static_cast<int>(std::lround(degrees));
  // The remainder of a negative number is negative in C++, hence the added turn: -90 becomes 270,
  // while 180 goes to 540 and back to 180.
  return ((yaw % 360) + 360) % 360;
}

// A zero yaw is left out of the JSON, so an object without a rotation is one that faces +z.
Json Pose(const glm::vec3& position, int yaw = 0) {
  Json transform = {{"position", Vec(position)}};
  if (yaw != 0) transform["rotation"] = Json::array({0, yaw, 0});
  return transform;
}

struct Spot {
  int column;
  int row;
  char ch;
};

// Keeps references to the layout and the world, so both must outlive the builder.
class Builder {
 public:
  Builder(const Layout& layout, const WorldStyle& world) : layout_(layout), world_(world) {
    for (int r = 0; r < layout.height; ++r)
      for (int c = 0; c < layout.width; ++c) {
        const char ch = layout.At(c, r);
        // Should the grid hold several starts, the last one in row order wins; the same goes for a
        // repeated spawn label. Without a start the position stays at the origin.
        if (ch == cell::kPlayerStart) start_ = layout.CellCentre(c, r);
        if (cell::IsSpawnPoint(ch)) spawns_[ch] = layout.CellCentre(c, r);
      }
  }

  // The JSON type keeps keys in the order they are inserted, so the same inputs give the same text
  // and regenerated scenes can be compared line by line.
  Json Build() {
    Json objects = Json::array();
    objects.push_back({{"template", world_.environment}, {"name", "Environment"}});
    objects.push_back({{"template", world_.music}, {"name", "Music"}});
    objects.push_back(Player());
    objects.push_back(PlayerStart());
    objects.push_back(StartingWeapon());
    objects.push_back({{"template", kHudTemplate}, {"name", "HUD"}});
    objects.push_back(Level());
    objects.push_back(SquadManager());
    objects.push_back(Configurations());
    objects.push_back(SpawnPoints());
    objects.push_back(Group("Cover Spots", CoverSpots()));
    objects.push_back(Group("Flank Markers", FlankMarkers()));
    // Keep-clear zones and health packs are left out when there are none, whereas the other groups
    // are written even with no children.
    if (Json zones = KeepClearZoneObjects(); !zones.empty())
      objects.push_back(Group("Keep-Clear Zones", std::move(zones)));
    objects.push_back(Group("Pickup Spots", PickupSpots()));
    if (!Spots(cell::kHealthPackSpot).empty()) objects.push_back(HealthPacks());
    std::string comment = fmt::format("The {} layout in the {} world.", layout_.name, world_.name);
    if (!layout_.comment.empty()) comment += " " + layout_.comment;
    // Cuts the path down to the part from its first "levels/" on, so the text does not depend on
    // where the project lies on disk. The path must contain that part, as substr throws when find
    // comes back empty-handed.
    comment += fmt::format(
        " Made by tools/blockout from {} and levels/worlds.json: edit those and run the tool, "
        "not this file (see levels/README.md).",
        layout_.file.substr(layout_.file.find("levels/")));
    return {{"kind", "scene"}, {"comment", comment}, {"objects", objects}};
  }

 private:
  static Json Group(const char* name, Json children) { return {{"name", name}, {"children", std::move(children)}}; }

  // The mean of the spawn positions is what the player faces. Without spawns it is the start
  // itself, which avoids dividing by zero and makes the direction zero, so YawToward gives 0.
  glm::vec3 SpawnCentroid() const {
    glm::vec3 sum{0.0f};
    for (const auto& [label, position] : spawns_) sum += position;
    return spawns_.empty() ? start_ : sum / static_cast<float>(spawns_.size());
  }

  Json Player() const {
    Json player = {{"template", kPlayerTemplate}, {"id", "player"}, {"name", "Player"}};
    player["transform"] = Pose(start_, YawToward(SpawnCentroid() - start_));
    return player;
  }

  // The squad manager with its pool's tactics: covers from the enemies' surroundings, attack
  // positions within firing range of the player.
  Json SquadManager() const {
    // A scene has one squad manager, so the tactics follow the pool of the whole layout and not
    // the tier of a single configuration.
    const SquadTactics tactics = SquadTacticsOfPool(layout_.pool);
    const Json settings = {{"player", "player"},
                           {"coverRange", Number(tactics.coverRange)},
                           {"antiCoverRange", Number(kAntiCoverRange)},
                           {"coverUpdateDelayTime", Number(tactics.coverUpdateDelay)},
                           {"allowGrenades", tactics.allowGrenades}};
    return {{"name", "Squad Manager"}, {"components", Json::array({{{"type", "AIManager"}, {"settings", settings}}})}};
  }

  // Holds the player on his start for the first steps of the level.
  Json PlayerStart() const {
    // The component names its own object as the spawn, and the pose is worked out just as in
    // Player, so both agree in position and facing.
    return {{"name", "Player Start"},
            {"id", "playerStart"},
            {"transform", Pose(start_, YawToward(SpawnCentroid() - start_))},
            {"components", Json::array({{{"type", "PlacePlayer"}, {"settings", {{"playerSpawn", "playerStart"}}}}})}};
  }

  // The starting-weapon perk's heavier gun, a little ahead of the start on the way to the
  // spawns; it shows only while the perk is active.
  Json StartingWeapon() const {
    const glm::vec3 toward = SpawnCentroid() - start_;
    // Measured on the ground plane only, so a height difference does not shorten the step. When
    // the spawns centre on the start there is no direction to scale, and the gun stays at the
    // start.
    const float length = std::sqrt(toward.x * toward.x + toward.z * toward.z);
    glm::vec3 at = start_;
    if (length > 1e-4f) at += glm::vec3(toward.x, 0.0f, toward.z) * (kStartingWeaponDistance / length);
    return {{"template", kStartingWeaponTemplate}, {"name", "Starting Weapon"}, {"transform", Pose(at)}};
  }

  // The weapon spawner of one configuration: every weapon spot, a pool weighted by the tier
  // (heavier guns as the run gets harder), one weapon fewer than spots up to three.
  Json WeaponSpawner(const std::string& name, const std::string& id, Tier tier) const {
    struct Weight {
      const char* kind;
      double weight;
    };
    // The weights are relative to each other within a list and do not add up to 1; these make 10.
    static const std::vector<Weight> kEasy = {
        {"SubmachineGun", 3}, {"AssaultRifle", 3}, {"Shotgun", 2}, {"BattleRifle", 1}, {"Pistol", 1}};
    static const std::vector<Weight> kMedium = {{"SubmachineGun", 2}, {"AssaultRifle", 3}, {"Shotgun", 2},
                                                {"BattleRifle", 2},   {"LMG", 1},          {"Raygun", 0.5}};
    static const std::vector<Weight> kHard = {
        {"AssaultRifle", 2}, {"Shotgun", 2}, {"BattleRifle", 3}, {"LMG", 2}, {"Raygun", 1}};
    // Elite has no list of its own and takes the Hard one.
    const std::vector<Weight>& weights = tier == Tier::Easy ? kEasy : tier == Tier::Medium ? kMedium : kHard;
    Json pool = Json::array();
    for (const Weight& w : weights)
      pool.push_back({{"weaponTemplate", {{"template", std::string(kPickupTemplateFolder) + w.kind}}},
                      {"probability", Number(static_cast<float>(w.weight))}});
    Json points = Json::array();
    const int spots = static_cast<int>(Spots(cell::kWeaponSpot).size());
    // These ids must match those PickupSpots gives its objects. Both count the weapon spots from 1
    // without gaps.
    for (int i = 1; i <= spots; ++i) points.push_back(fmt::format("weaponSpot{}", i));
    // One spot gives 1 weapon, two give 1, three give 2, and four or more give 3. Configurations
    // calls this method only when there is at least one spot.
    const int count = std::min(3, std::max(1, spots - 1));
    return {{"name", name},
            {"id", id},
            {"active", false},
            {"components", Json::array({{{"type", "WeaponSpawner"},
                                         {"settings",
                                          {{"spawnPoints", points},
                                           {"weaponPool", pool},
                                           {"numberOfWeapons", count},
                                           {"spawnOnStart", true}}}}})}};
  }

  // A box of the level drawn with one palette material; solid unless it is only paint.
  Json Box(const char* name, const CellRect& rect, float bottom, float top, const std::string& material,
           bool solid = true) const {
    const float cs = layout_.cellSize;
    // The rectangle's middle is the mean of its first and last cell centres, while its size counts
    // whole cells. Three cells of size 2 with centres at 0, 2 and 4 give a middle of 2 and a size
    // of 6, from -1 to 5.
    const glm::vec3 a = layout_.CellCentre(rect.column, rect.row);
    const glm::vec3 b = layout_.CellCentre(rect.column + rect.width - 1, rect.row + rect.height - 1);
    const glm::vec3 centre{0.5f * (a.x + b.x), 0.5f * (bottom + top), 0.5f * (a.z + b.z)};
    const glm::vec3 size{static_cast<float>(rect.width) * cs, top - bottom, static_cast<float>(rect.height) * cs};
    Json components =
        Json::array({{{"type", "MeshRenderer"},
                      {"settings", {{"mesh", kBoxMesh}, {"materials", Json::array({world_.Material(material)})}}}}});
    // The collider is written without a size of its own; the box's dimensions stand only in the
    // transform's scale.
    if (solid) components.push_back({{"type", "BoxCollider"}});
    return {
        {"name", name}, {"transform", {{"position", Vec(centre)}, {"scale", Vec(size)}}}, {"components", components}};
  }

  // Merging neighbouring cells of one kind into rectangles turns a long wall into a few boxes
  // instead of one per cell.
  void Boxes(Json& out, const char* name, char kind, float height, const std::string& material) const {
    for (const CellRect& rect :
         MergeCells(layout_.width, layout_.height, [&](int c, int r) { return layout_.At(c, r) == kind; }))
      out.push_back(Box(name, rect, 0.0f, height, material));
  }

  // Caps of the walls' exact footprints on their tops: side faces continue the walls' without
  // overlapping them, so nothing flickers.
  void WallTrims(Json& out) const {
    // An empty trim material means the world has no trims. The cells are merged by the same test
    // as the walls, so each cap gets the footprint of one wall box. The caps are not solid and
    // leave the walls' collision as it is.
    if (world_.trim.empty()) return;
    for (const CellRect& rect :
         MergeCells(layout_.width, layout_.height, [&](int c, int r) { return layout_.At(c, r) == cell::kWall; }))
      out.push_back(Box("Wall Trim", rect, kWallHeight, kWallHeight + kTrimHeight, world_.trim, false));
  }

  // Paint on the floor along every lineEvery-th cell edge; lines run on under walls and cover.
  void FloorLines(Json& out) const {
    if (world_.lines.empty()) return;
    const float cs = layout_.cellSize;
    // The grid is centred on the origin, so the edge left of column c lies at c * cs - halfWidth
    // and the edge before row r at halfDepth - r * cs.
    const float halfWidth = 0.5f * static_cast<float>(layout_.width) * cs;
    const float halfDepth = 0.5f * static_cast<float>(layout_.height) * cs;
    auto line = [&](const glm::vec3& centre, const glm::vec3& size) {
      out.push_back(
          {{"name", "Floor Line"},
           {"transform", {{"position", Vec(centre)}, {"scale", Vec(size)}}},
           {"components",
            Json::array(
                {{{"type", "MeshRenderer"},
                  {"settings", {{"mesh", kBoxMesh}, {"materials", Json::array({world_.Material(world_.lines)})}}}}})}});
    };
    // A line runs along a cell edge wherever there is floor on both sides of it, so none hangs
    // over void; the outermost edges lie under the walls and get none.
    auto floorAt = [&](int c, int r) { return layout_.At(c, r) != cell::kVoid; };
    // Starting at lineEvery skips the outer edge at 0; a width of 10 with a line every 4 cells
    // gives edges 4 and 8. As lineEvery is also the step, it must be above zero for the loop to
    // advance.
    for (int c = world_.lineEvery; c < layout_.width; c += world_.lineEvery) {
      for (int r = 0; r < layout_.height;) {
        if (!floorAt(c - 1, r) || !floorAt(c, r)) {
          ++r;
          continue;
        }
        // Marks where an unbroken run begins; the loop after it moves r past the run's end. Rows 2
        // to 4 give first = 2 and r = 5, so the length is 3 cells and the centre lies 3.5 cells
        // from the first row's outer edge. The run has at least one cell because the check above
        // has passed, so the outer loop always moves on.
        const int first = r;
        while (r < layout_.height && floorAt(c - 1, r) && floorAt(c, r)) ++r;
        const float length = static_cast<float>(r - first) * cs;
        line({static_cast<float>(c) * cs - halfWidth, 0.5f * kLineHeight,
              halfDepth - static_cast<float>(first) * cs - 0.5f * length},
             {kLineWidth, kLineHeight, length});
      }
    }
    // The same search with the axes swapped: the edge now lies between rows r - 1 and r, and the
    // run grows along the columns.
    for (int r = world_.lineEvery; r < layout_.height; r += world_.lineEvery) {
      for (int c = 0; c < layout_.width;) {
        if (!floorAt(c, r - 1) || !floorAt(c, r)) {
          ++c;
          continue;
        }
        const int first = c;
        while (c < layout_.width && floorAt(c, r - 1) && floorAt(c, r)) ++c;
        const float length = static_cast<float>(c - first) * cs;
        line({static_cast<float>(first) * cs - halfWidth + 0.5f * length, 0.5f * kLineHeight,
              halfDepth - static_cast<float>(r) * cs},
             {length, kLineHeight, kLineWidth});
      }
    }
  }

  Json Level() const {
    Json children = Json::array();
    // The floor also runs under walls, covers and props, since only void cells are left out. It
    // reaches down from y = 0, which lets everything else stand at height 0.
    for (const CellRect& rect :
         MergeCells(layout_.width, layout_.height, [&](int c, int r) { return layout_.At(c, r) != cell::kVoid; }))
      children.push_back(Box("Floor", rect, -kFloorThickness, 0.0f, world_.floor));
    FloorLines(children);
    Boxes(children, "Wall", cell::kWall, kWallHeight, world_.wall);
    WallTrims(children);
    Boxes(children, "High Cover", cell::kHighCover, kHighCoverHeight, world_.highCover);
    Boxes(children, "Low Cover", cell::kLowCover, kLowCoverHeight, world_.lowCover);
    // Props are dealt out in turn and start over when they run out: with 3 props, five spots get
    // 0, 1, 2, 0, 1.
    std::size_t next = 0;
    for (const Spot& spot : Spots(cell::kPropSpot)) {
      // With no props in the world the remainder above zero entries would be undefined, so the
      // loop ends before it is taken.
      if (world_.props.empty()) break;
      children.push_back(Prop(world_.props[next++ % world_.props.size()], layout_.CellCentre(spot.column, spot.row)));
    }
    // The agents' size is the enemies' capsule (0.4 m radius, 1.8 m tall).
    Json navMesh = {{"type", "SceneNavMesh"},
                    {"settings",
                     {{"agentRadius", 0.4},
                      {"agentHeight", 1.8},
                      {"maxClimb", 0.4},
                      {"maxSlope", 45},
                      {"cellSize", 0.2},
                      {"cellHeight", 0.1}}}};
    // The nav mesh component sits on the parent of all level geometry, with floors, walls, covers
    // and props as its children.
    return {{"name", "Level"}, {"components", Json::array({navMesh})}, {"children", children}};
  }

  // The given position is the prop's foot on the floor, and the parts and the lamp are placed
  // relative to it.
  Json Prop(const WorldStyle::Prop& prop, const glm::vec3& foot) const {
    Json object = {{"name", prop.name}, {"transform", Pose(foot)}};
    if (prop.collider) {
      // The collider's centre is raised by half its height so that its underside meets the foot: a
      // box 2 high is centred at 1.
      object["components"] = Json::array(
          {{{"type", "BoxCollider"},
            {"settings", {{"size", Vec(*prop.collider)}, {"center", Vec({0.0f, 0.5f * prop.collider->y, 0.0f})}}}}});
    }
    Json children = Json::array();
    for (const WorldStyle::Part& part : prop.parts) {
      // Rotation and scale are written only where they differ from 0 and 1, which keeps plain
      // parts short in the scene.
      Json transform = {{"position", Vec(part.position)}};
      if (part.rotation != glm::vec3(0.0f)) transform["rotation"] = Vec(part.rotation);
      if (part.scale != glm::vec3(1.0f)) transform["scale"] = Vec(part.scale);
      children.push_back(
          {{"name", "Part"},
           {"transform", transform},
           {"components",
            Json::array({{{"type", "MeshRenderer"},
                          {"settings",
                           {{"mesh", part.mesh}, {"materials", Json::array({world_.Material(part.material)})}}}}})}});
    }
    if (prop.lamp) {
      children.push_back({{"name", "Lamp"},
                          {"transform", Pose({0.0f, prop.lamp->height, 0.0f})},
                          {"components", Json::array({{{"type", "Light"},
                                                       {"settings",
                                                        {{"type", "Point"},
                                                         {"color", prop.lamp->color},
                                                         {"intensity", Number(prop.lamp->intensity)},
                                                         {"range", Number(prop.lamp->range)}}}}})}});
    }
    object["children"] = children;
    return object;
  }

  // Walks row by row, and this order is relied on: it numbers weapon spots and health packs, and
  // FlankMarkers pairs its result with the grown rooms by index.
  std::vector<Spot> Spots(char kind) const {
    std::vector<Spot> spots;
    for (int r = 0; r < layout_.height; ++r)
      for (int c = 0; c < layout_.width; ++c)
        if (layout_.At(c, r) == kind) spots.push_back({c, r, kind});
    return spots;
  }

  // Both the spawn points and the waves that use them get their ids here, so label A is "spawnA"
  // on either side.
  static std::string SpawnId(char label) { return fmt::format("spawn{}", label); }

  Json SpawnPoints() const {
    Json children = Json::array();
    for (const auto& [label, position] : spawns_) {
      // Each point is turned toward the player start, so what appears there faces the player's way
      // in.
      children.push_back({{"name", fmt::format("Spawn Point {}", label)},
                          {"id", SpawnId(label)},
                          {"transform", Pose(position, YawToward(start_ - position))}});
    }
    return Group("Spawn Points", children);
  }

  static Json EnemyRefs(const std::vector<Layout::Enemy>& enemies) {
    Json refs = Json::array();
    // The references differ only in their template; the id is the same for all of them. The kind
    // becomes the end of the template path, which the tier test reads to count heavy robots.
    for (const Layout::Enemy& enemy : enemies)
      refs.push_back({{"template", kEnemyTemplateFolder + enemy.kind}, {"id", kEnemyControllerId}});
    return refs;
  }

  static Json Wave(const Layout::Wave& wave) {
    Json points = Json::array();
    // A wave names its points by label only; the positions stand once, in the spawn point objects.
    for (const Layout::SpawnRef& point : wave.spawnPoints) points.push_back(SpawnId(point.label));
    Json out = {{"timeBetweenSpawns", Number(wave.timeBetweenSpawns)},
                {"initialDelay", wave.initialDelay},
                {"breakEvery", wave.breakEvery},
                {"spawnPoints", points},
                {"mandatoryEnemies", EnemyRefs(wave.mandatory)},
                {"randomEnemies", EnemyRefs(wave.random)},
                {"baseRandomEnemies", wave.baseRandomEnemies}};
    // The orders are written only when given, so waves without them read as before.
    if (wave.squadSize > 0) out["squadSize"] = wave.squadSize;
    if (wave.patrolSeconds > 0.0f) out["patrolSeconds"] = Number(wave.patrolSeconds);
    if (wave.cautiousAttack) out["cautiousAttack"] = true;
    return out;
  }

  Json Configurations() const {
    Json pool = Json::array();
    Json spawners = Json::array();
    std::map<Tier, int> perTier;
    for (const Layout::Configuration& config : layout_.configurations) {
      // Numbers run per tier and start at 1: Easy, Easy, Hard gives "Easy Spawner 1", "Easy
      // Spawner 2" and "Hard Spawner 1". Reordering configurations of one tier therefore changes
      // their ids.
      const int n = ++perTier[config.tier];
      std::string tier = TierName(config.tier);
      const std::string name = fmt::format("{} Spawner {}", tier, n);
      // Ids start with a small letter, as in "easySpawner1", while names keep the capital. The
      // cast is needed because tolower is undefined for negative char values.
      tier[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(tier[0])));
      const std::string id = fmt::format("{}Spawner{}", tier, n);
      Json waves = Json::array();
      for (const Layout::Wave& wave : config.waves) waves.push_back(Wave(wave));
      // The spawner is off twice over, as an inactive object and as a disabled component, so
      // merely loading the scene starts no waves for any configuration.
      spawners.push_back({{"name", name},
                          {"id", id},
                          {"active", false},
                          {"components", Json::array({{{"type", "EnemySpawner"},
                                                       {"enabled", false},
                                                       {"settings",
                                                        {{"useScalableDifficulty", true},
                                                         {"spawnSafeDistance", Number(kSpawnSafeDistance)},
                                                         {"Waves", waves}}}}})}});
      // Stays null in the pool entry when the layout has no weapon spots, so the key is present
      // either way.
      Json weaponSpawner = nullptr;
      if (!Spots(cell::kWeaponSpot).empty()) {
        const std::string weaponsId = fmt::format("{}Weapons{}", tier, n);
        spawners.push_back(
            WeaponSpawner(fmt::format("{} Weapons {}", TierName(config.tier), n), weaponsId, config.tier));
        weaponSpawner = weaponsId;
      }
      // Ties the two spawners together by id. The tier's name is fetched afresh because the local
      // copy has lost its capital, and the tier test groups levels by this exact spelling.
      pool.push_back({{"spawner", id}, {"weaponSpawner", weaponSpawner}, {"difficulty", TierName(config.tier)}});
    }
    return {{"name", "Map Configurations"},
            {"components", Json::array({{{"type", "MapConfigurationManager"}, {"settings", {{"configPool", pool}}}}})},
            {"children", spawners}};
  }

  // A cover spot sits kCoverSpotGap from the face of each cover block beside it.
  Json CoverSpots() const {
    Json children = Json::array();
    // The way from a cell's centre to its edge, less the gap: with a cell of 2 and a gap of 0.5
    // the spot moves 0.5 toward the block.
    const float shift = 0.5f * layout_.cellSize - kCoverSpotGap;
    for (const Spot& spot : Spots(cell::kCoverSpot)) {
      glm::vec3 position = layout_.CellCentre(spot.column, spot.row);
      constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      // Shifts add up over the four sides. Blocks on two adjacent sides draw the spot into their
      // corner, while blocks on opposite sides cancel out and leave it at the cell's centre.
      for (const auto& step : kSteps) {
        const char next = layout_.At(spot.column + step[0], spot.row + step[1]);
        if (next != cell::kHighCover && next != cell::kLowCover) continue;
        position.x += static_cast<float>(step[0]) * shift;
        position.z -= static_cast<float>(step[1]) * shift;  // rows run toward -z
      }
      const Json cover = {{"type", "CoverPoint"},
                          {"settings",
                           {{"rayMask", Json::array({"Default", "Cover", "Player"})},
                            {"traceHeight", Number(kCoverTraceHeight)}}}};
      children.push_back({{"name", "Cover Spot"},
                          {"tag", "Cover"},
                          {"transform", Pose(position)},
                          {"components", Json::array({cover})}});
    }
    return children;
  }

  // Returns a component array with one entry rather than a bare component, so that a caller can
  // append more, as KeepClearZoneObjects does.
  static Json Trigger(const glm::vec3& size, const glm::vec3& centre) {
    return Json::array(
        {{{"type", "BoxCollider"}, {"settings", {{"isTrigger", true}, {"size", Vec(size)}, {"center", Vec(centre)}}}}});
  }

  // Room volumes keep their transform on the room's centre cell, where an agent can stand (the
  // flank search walks to a marker's position); the box itself covers the grown room.
  Json FlankMarkers() const {
    Json children = Json::array();
    const float cs = layout_.cellSize;
    // Puts the volume's underside level with the underside of the floor slab: half the height
    // below this centre is -kFloorThickness.
    const float markerCentreY = 0.5f * kMarkerHeight - kFloorThickness;
    const std::vector<Spot> centres = Spots(cell::kRoomCentre);
    const std::vector<CellRect> rooms = GrowRooms(layout_);
    // Entry i of the rooms is taken to have grown from entry i of the centres. GrowRooms must
    // therefore return one room per centre, in the row order of Spots, or volumes would hang on
    // the wrong markers.
    for (std::size_t i = 0; i < rooms.size(); ++i) {
      const CellRect& rect = rooms[i];
      const glm::vec3 seed = layout_.CellCentre(centres[i].column, centres[i].row);
      const glm::vec3 a = layout_.CellCentre(rect.column, rect.row);
      const glm::vec3 b = layout_.CellCentre(rect.column + rect.width - 1, rect.row + rect.height - 1);
      const glm::vec3 middle{0.5f * (a.x + b.x), 0.0f, 0.5f * (a.z + b.z)};
      const glm::vec3 size{static_cast<float>(rect.width) * cs, kMarkerHeight, static_cast<float>(rect.height) * cs};
      // A collider's centre is relative to its object, so the seed is subtracted: a seed at x = 4
      // in a room whose middle is x = 6 gives an offset of 2.
      children.push_back({{"name", "Room Volume"},
                          {"layer", kFlankLayer},
                          {"transform", Pose(seed)},
                          {"components", Trigger(size, {middle.x - seed.x, markerCentreY, middle.z - seed.z})}});
    }
    for (const Spot& spot : Spots(cell::kBoundaryMarker)) {
      children.push_back({{"name", "Boundary Marker"},
                          {"layer", kFlankLayer},
                          {"transform", Pose(layout_.CellCentre(spot.column, spot.row))},
                          {"components", Trigger({kBoundaryMarkerSize, kMarkerHeight, kBoundaryMarkerSize},
                                                 {0.0f, markerCentreY, 0.0f})}});
    }
    return children;
  }

  // One trigger per zone, as large as its rectangle, turned so its forward is the walk-out axis
  // (world +z, or +x for a zone left sideways); the extents are along the world axes whatever the
  // turn.
  Json KeepClearZoneObjects() const {
    Json children = Json::array();
    const float cs = layout_.cellSize;
    for (const KeepClearZone& zone : FindKeepClearZones(layout_).zones) {
      const glm::vec3 a = layout_.CellCentre(zone.column, zone.row);
      const glm::vec3 b = layout_.CellCentre(zone.column + zone.width - 1, zone.row + zone.height - 1);
      const glm::vec3 centre{0.5f * (a.x + b.x), 0.0f, 0.5f * (a.z + b.z)};
      const float sizeX = static_cast<float>(zone.width) * cs;
      const float sizeZ = static_cast<float>(zone.height) * cs;
      // The box is given in the object's own axes, which a sideways zone turns by 90 degrees, so
      // its sides are swapped beforehand. A zone of 6 by 2 gets a box 2 wide and 6 deep, which
      // covers 6 by 2 again once turned.
      const glm::vec3 box =
          zone.alongX ? glm::vec3(sizeZ, kKeepClearHeight, sizeX) : glm::vec3(sizeX, kKeepClearHeight, sizeZ);
      Json components = Trigger(box, {0.0f, 0.5f * kKeepClearHeight, 0.0f});
      // Extents are half sizes and are not swapped: the same zone of 6 by 2 gets 3 and 1 in both
      // cases.
      components.push_back({{"type", "CriticalSpot"},
                            {"settings", {{"extents", Json::array({Number(0.5f * sizeX), Number(0.5f * sizeZ)})}}}});
      children.push_back({{"name", "Keep-Clear Zone"},
                          {"tag", kKeepClearTag},
                          {"layer", kKeepClearLayer},
                          {"transform", Pose(centre, zone.alongX ? 90 : 0)},
                          {"components", components}});
    }
    return children;
  }

  Json PickupSpots() const {
    Json children = Json::array();
    int weapons = 0;
    // Only ids and positions are written here; the guns come from the weapon spawners, which list
    // these ids as their spawn points.
    for (const Spot& spot : Spots(cell::kWeaponSpot))
      children.push_back({{"name", "WeaponSpot"},
                          {"id", fmt::format("weaponSpot{}", ++weapons)},
                          {"transform", Pose(layout_.CellCentre(spot.column, spot.row))}});
    return children;
  }

  // A health-pack pickup, inactive, at every health-pack spot, and the activator that enables
  // the layout's number of them when the level starts.
  Json HealthPacks() const {
    Json children = Json::array();
    Json packs = Json::array();
    int n = 0;
    for (const Spot& spot : Spots(cell::kHealthPackSpot)) {
      // The same id goes onto the pack and into the activator's list, which is how the activator
      // finds packs that start inactive.
      const std::string id = fmt::format("healthPack{}", ++n);
      children.push_back({{"template", kHealthPackTemplate},
                          {"name", fmt::format("Health Pack {}", n)},
                          {"id", id},
                          {"active", false},
                          {"transform", Pose(layout_.CellCentre(spot.column, spot.row))}});
      packs.push_back(id);
    }
    // The number is passed on as the layout gives it and is not compared with the number of spots
    // here.
    const Json activator = {
        {"type", "HealthpackActivator"},
        {"settings", {{"healthPacks", packs}, {"numHealthPacks", layout_.healthPacks}}}};
    return {{"name", "Health Packs"}, {"components", Json::array({activator})}, {"children", children}};
  }

  const Layout& layout_;
  const WorldStyle& world_;
  glm::vec3 start_{0.0f};
  // Sorted by label, so the spawn points are written in label order wherever they lie in the grid.
  std::map<char, glm::vec3> spawns_;  // by label
};

}  // namespace

// The tier test holds the shipped scenes to these steps: from Easy to Medium to Hard the cover
// range must rise and the delay between cover updates must fall, strictly. Elite may equal Hard,
// and the two share the values after the switch.
SquadTactics SquadTacticsOfPool(Tier pool) {
  switch (pool) {
    case Tier::Easy:
      return {12.0f, 0.4f, true};
    case Tier::Medium:
      return {15.0f, 0.25f, true};
    case Tier::Hard:
    case Tier::Elite:
      break;
  }
  return {18.0f, 0.15f, true};
}

// The world comes first, so scenes of one world sort together: world "Ruin" with layout "Yard"
// gives "Ruin_Yard".
std::string ArenaSceneName(const Layout& layout, const WorldStyle& world) { return world.name + "_" + layout.name; }

// The builder lives only for this statement, so its references to the two arguments cannot outlast
// them; the returned JSON stands on its own.
nlohmann::ordered_json BuildArenaScene(const Layout& layout, const WorldStyle& world) {
  return Builder(layout, world).Build();
}

}  // namespace blockout
