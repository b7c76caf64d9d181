/*
 * Checks the steps that turn layout text into an arena scene, using text and grids held in the
 * tests. ParseLayout yields a layout plus a list of errors. MergeCells, GrowRooms and
 * FindKeepClearZones work on the grid of cells, and BuildArenaScene joins a layout with a
 * WorldStyle into JSON, whose numbers and line breaks are tested on their own. Many cases start
 * from ValidLayout and swap a piece of it with Replace, so an edit to that text moves the lines,
 * columns and positions expected further down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tools/blockout/ArenaBuilder.h"
#include "tools/blockout/CellMerge.h"
#include "tools/blockout/JsonWriter.h"
#include "game/levels/KeepClearZones.h"
#include "game/levels/LayoutParser.h"
#include "tools/blockout/RoomVolumes.h"
#include "game/levels/WorldTable.h"

namespace blockout {
namespace {

// Stands in for the enemy templates on disk: the parser accepts these names and reports others,
// such as the Ghost used below, as missing.
const std::set<std::string> kKinds = {"Simple", "Flanker", "HeavyRobot"};
// The name matters, since a layout called Test must come from Test.txt; it also starts each
// expected error message.
const std::string kFile = "levels/layouts/Test.txt";

// A small layout that passes every check; cases below break one thing each. Line numbers:
// header lines 1-6, "grid" on 7, rows from 8.
std::string ValidLayout() {
  return "layout Test\n"
         "cell 2\n"
         "pool Easy\n"
         "config Easy\n"
         "wave delay 2 interval 1.5 points 1 2 3 mandatory Simple*2 random Flanker base 1\n"
         "wave points 4 mandatory Flanker\n"
         "grid\n"
         "############\n"
         "#1..b.....2#\n"
         "#..........#\n"
         "#.R..LLC...#\n"
         "#3........4#\n"
         "#..........#\n"
         "#..........#\n"
         "#....P.....#\n"
         "############\n";
}

// Changes the first match only. Text that isn't found fails the test by name and comes back
// unchanged, so a case that no longer fits ValidLayout can't pass unnoticed. The check is an
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Keeps the parser's order, which the callers rely on when they look at the first problem.
std::vector<std::string> Problems(const std::string& text) {
  std::vector<std::string> lines;
  for (const engine::ContentError& e : ParseLayout(text, kFile, kKinds).errors) lines.push_back(e.ToString());
  return lines;
}

TEST(BlockoutLayout, AValidLayoutReadsItsHeaderWavesAndGrid) {
  const LayoutParse parse = ParseLayout(ValidLayout(), kFile, kKinds);
  ASSERT_TRUE(parse.errors.empty()) << parse.errors.front().ToString();
  const Layout& layout = *parse.layout;
  EXPECT_EQ(layout.name, "Test");
  // With 12 by 9 cells of 2 m centred on the origin, cell (0, 0) has its centre at x = (0.5 - 6) *
  // 2 = -11 and z = (4.5 - 0.5) * 2 = 8, as checked at the end.
  EXPECT_EQ(layout.width, 12);
  EXPECT_EQ(layout.height, 9);
  ASSERT_EQ(layout.configurations.size(), 1u);
  const Layout::Wave& wave = layout.configurations[0].waves[0];
  EXPECT_EQ(wave.initialDelay, 2);
  EXPECT_FLOAT_EQ(wave.timeBetweenSpawns, 1.5f);
  // A multiplied enemy is expanded into separate entries, so [0] and [1] are both Simple.
  ASSERT_EQ(wave.mandatory.size(), 2u);  // Simple*2
  EXPECT_EQ(wave.mandatory[1].kind, "Simple");
  EXPECT_EQ(wave.random.size(), 1u);
  EXPECT_EQ(wave.baseRandomEnemies, 1);
  ASSERT_EQ(wave.spawnPoints.size(), 3u);
  EXPECT_EQ(wave.spawnPoints[2].label, '3');
  // Row 0 is the far (+z) edge, column 0 the -x edge, centred on the origin.
  EXPECT_EQ(layout.CellCentre(0, 0), glm::vec3(-11.0f, 0.0f, 8.0f));
}

// Follows the same three orders through both stages: first as fields of the parsed wave, then as
// keys in the scene that is built from it.
TEST(BlockoutLayout, WaveOrdersReachTheSceneOnlyWhenGiven) {
  const std::string text = Replace(ValidLayout(), "wave points 4 mandatory Flanker",
                                   "wave points 4 mandatory Flanker*3 squad 3 patrol 7.5 fight cautious");
  const LayoutParse parse = ParseLayout(text, kFile, kKinds);
  ASSERT_TRUE(parse.errors.empty()) << parse.errors.front().ToString();
  const Layout::Wave& plain = parse.layout->configurations[0].waves[0];
  const Layout::Wave& ordered = parse.layout->configurations[0].waves[1];
  EXPECT_EQ(plain.squadSize, 0);
  EXPECT_EQ(plain.patrolSeconds, 0.0f);
  EXPECT_FALSE(plain.cautiousAttack);
  EXPECT_EQ(ordered.squadSize, 3);
  EXPECT_FLOAT_EQ(ordered.patrolSeconds, 7.5f);
  EXPECT_TRUE(ordered.cautiousAttack);

  WorldStyle world;
  world.name = "Yard";
  const nlohmann::ordered_json scene = BuildArenaScene(*parse.layout, world);
  // Points into scene, which must outlive it. The spawner is the first child of the "Map
  // Configurations" object, and its first component holds the waves.
  const nlohmann::ordered_json* waves = nullptr;
  for (const auto& object : scene["objects"])
    if (object.value("name", "") == "Map Configurations")
      waves = &object["children"][0]["components"][0]["settings"]["Waves"];
  ASSERT_NE(waves, nullptr);
  // A wave without orders must leave the keys out entirely; writing them with a value of zero or
  // false would fail here.
  for (const char* key : {"squadSize", "patrolSeconds", "cautiousAttack"})
    EXPECT_FALSE((*waves)[0].contains(key)) << key;
  EXPECT_EQ((*waves)[1]["squadSize"], 3);
  EXPECT_EQ((*waves)[1]["patrolSeconds"], 7.5);
  EXPECT_EQ((*waves)[1]["cautiousAttack"], true);
}

// One fault made by a single replacement in ValidLayout. The problem text leaves out the file
// name, which the loop adds, and alone is false where the change must also cause further errors.
struct BadLayout {
  const char* what;
  std::string from;
  std::string to;
  std::string problem;  // the first problem reported
  bool alone = true;    // and the only one
};

TEST(BlockoutLayout, EachFaultIsReportedAtItsLineAndColumnWithTheReason) {
  // The numbers in the messages follow from the edited text. In the distance case, spawn point 5
  // is one column and one row from the player; at 2 m a cell that is the square root of 8, shown
  // as 2.8 m. In the width case, 120 extra characters make a 12-cell row 132 cells wide. A case
  // that inserts a header line moves everything after it down by one.
  const std::vector<BadLayout> cases = {
      {"unknown cell", "#.R..LLC...#", "#.R..LXC...#",
       "line 11, column 7: 'X' is not a layout cell (see levels/README.md)"},
      {"gap in the outer wall", "#3........4#\n#.", "#3........4#\n..",
       "line 13, column 1: open floor at the arena's edge: enclose the arena with walls ('#')"},
      {"a spawn label used twice", "#1..b.....2#", "#1..b..1..2#",
       "line 9, column 8: spawn point 1 is already on line 9"},
      {"spawn point inside the safe distance", "#3........4#\n#..........#\n#..........#\n#....P",
       "#3........4#\n#..........#\n#.....5....#\n#....P",
       "line 14, column 7: spawn point 5 is 2.8 m from the player start; keep it at least 9 m away"},
      {"wave names a missing spawn point", "points 4 mandatory", "points 7 mandatory",
       "line 6, column 13: the grid has no spawn point 7"},
      {"unknown enemy", "mandatory Flanker\n", "mandatory Ghost\n",
       "line 6, column 25: no enemy template 'Ghost' (templates/enemies/Ghost.json does not exist)"},
      {"random part without a pool", "random Flanker base 1", "base 1",
       "line 5, column 59: a wave with random enemies ('base' above 0) needs a 'random' pool to draw them from"},
      {"bad multiplicity", "Simple*2", "Simple*0", "line 5, column 57: '0' is not a count of enemies (1 to 20)"},
      {"unknown wave key", "wave points 4", "wave point 4",
       "line 6, column 6: unknown wave key 'point' (one of delay, interval, break, points, mandatory, random, base, "
       "squad, patrol, fight)"},
      {"squad size out of range", "points 4 mandatory", "points 4 squad 21 mandatory",
       "line 6, column 21: '21' is not a squad size (a whole number from 0 to 20)"},
      {"patrol time out of range", "points 4 mandatory", "points 4 patrol 61 mandatory",
       "line 6, column 22: '61' is not a patrol time (seconds, 0 to 60)"},
      {"unknown way to fight", "points 4 mandatory", "points 4 fight careful mandatory",
       "line 6, column 21: 'careful' is not a way to fight (cautious or standard)"},
      {"tier the pool never plays", "config Easy", "config Hard",
       "line 4, column 8: the Easy pool is never played at Hard", false},  // and it lacks its Easy configuration
      {"Hard pool without Elite", "pool Easy\nconfig Easy", "pool Hard\nconfig Hard",
       "line 3: the Hard pool is played at Elite: add a 'config Elite' with its waves"},
      {"keyword given twice", "cell 2\n", "cell 2\ncell 3\n",
       "line 3, column 1: 'cell' is given twice (first on line 2)"},
      {"cell size out of range", "cell 2", "cell 0.1",
       "line 2, column 6: '0.1' is not a cell size (metres, 0.5 to 10)"},
      {"name and file differ", "layout Test", "layout Yard",
       "line 1, column 8: the layout 'Yard' must be in a file named Yard.txt"},
      {"unknown tier, its waves still read", "config Easy", "config Eazy",
       "line 4, column 8: 'Eazy' is not a tier (one of Easy, Medium, Hard, Elite)"},
      {"no grid", "grid\n", "grids\n",
       "line 7, column 1: unknown keyword 'grids' (one of layout, comment, cell, pool, healthpacks, config, wave, grid)", false},
      {"keep-clear cells that are not a rectangle", "#..........#\n#.R..", "#..KK......#\n#.RK.",
       "line 10, column 4: the keep-clear cells ('K') here are not a filled rectangle; make each zone one rectangle"},
      {"a keep-clear zone shut in on both axes", "#..........#\n#.R..", "#...L......#\n#.R.K",
       "line 11, column 5: the 1 x 1 keep-clear zone has no way out: the cells past both ends of one of its sides "
       "must be open floor"},
      {"more health packs than spots", "pool Easy\n", "pool Easy\nhealthpacks 1\n",
       "line 4: 'healthpacks 1' asks for more health packs than the grid's 0 health-pack spots ('+')"},
      {"a health-pack count that is not a number", "pool Easy\n", "pool Easy\nhealthpacks two\n",
       "line 4, column 13: 'two' is not a number of health packs (a whole number, 0 or more)"},
      {"a grid too wide", "#1..b.....2#", "#1..b.....2#" + std::string(120, '#'),
       "line 7: the grid is 132 x 9 cells; at most 128 x 128"},
  };
  for (const BadLayout& c : cases) {
    const std::vector<std::string> problems = Problems(Replace(ValidLayout(), c.from, c.to));
    // Needed before front() and back(), which have no meaning on an empty list.
    ASSERT_FALSE(problems.empty()) << c.what;
    // The whole message is compared, so rewording an error in the parser means changing its case
    // here.
    EXPECT_EQ(problems.front(), kFile + ": " + c.problem) << c.what;
    if (c.alone) {
      EXPECT_EQ(problems.size(), 1u) << c.what << "; then: " << problems.back();
    }
  }
}

TEST(BlockoutLayout, AGridWithoutItsMarkersListsEveryMissingOne) {
  const std::string header = ValidLayout().substr(0, ValidLayout().find("grid\n") + 5);
  const std::vector<std::string> problems = Problems(header +
                                                     "######\n"
                                                     "#3..4#\n"
                                                     "######\n");
  // The header's waves still name points 1 to 4 while this grid has only 3 and 4. Points 1 and 2
  // are therefore reported where the first wave names them: its list starts at column 34, and the
  // next number is at 36.
  const std::vector<std::string> expected = {
      kFile + ": line 7: the grid has no player start ('P')",
      kFile + ": line 7: the grid has 2 spawn points; an arena needs at least 4 ('1' to '9')",
      kFile + ": line 7: the grid has no room centre ('R'); the flank search needs room volumes",
      kFile + ": line 7: the grid has no cover spot ('C')",
      kFile + ": line 5, column 34: the grid has no spawn point 1",
      kFile + ": line 5, column 36: the grid has no spawn point 2",
  };
  // The equal size together with the search below means these errors and no others, in whatever
  // order they come.
  EXPECT_EQ(problems.size(), expected.size());
  for (const std::string& e : expected) EXPECT_NE(std::find(problems.begin(), problems.end(), e), problems.end()) << e;
}

// The cells of a grid given as text ('#' included), merged.
std::vector<CellRect> Merge(const std::vector<std::string>& rows) {
  // The first row sets the width, so there must be at least one row and none may be shorter than
  // it.
  const int width = static_cast<int>(rows[0].size());
  return MergeCells(width, static_cast<int>(rows.size()), [&](int c, int r) {
    return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#';
  });
}

// Fixes both the boxes and the order they come in, then checks coverage on a less regular shape.
TEST(BlockoutMerge, RunsOfCellsBecomeFewBoxesCoveringEachCellOnce) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<CellRect> rects;
  };
  // Each rectangle reads column, row, width, height. The results fit a box that grows right first
  // and then down while the full width continues. In the L, the left column becomes a 1 by 3 box,
  // which leaves 2 by 1 cells at the bottom. In the ring, the top row can't grow down, the sides
  // take the bottom corners, and 3 cells are left between them.
  const std::vector<Case> cases = {
      {"a row", {"######"}, {{0, 0, 6, 1}}},
      {"a column", {".#.", ".#.", ".#."}, {{1, 0, 1, 3}}},
      {"a block", {"##.", "##."}, {{0, 0, 2, 2}}},
      {"an L", {"#..", "#..", "###"}, {{0, 0, 1, 3}, {1, 2, 2, 1}}},
      {"a ring", {"#####", "#...#", "#...#", "#####"}, {{0, 0, 5, 1}, {0, 1, 1, 3}, {4, 1, 1, 3}, {1, 3, 3, 1}}},
      {"nothing", {"...", "..."}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Merge(c.rows), c.rects) << c.what;

  // Whatever the shape, every included cell is in exactly one box and no box covers another.
  const std::vector<std::string> maze = {"#.##.#", "###..#", "..####", "#.#..#", "######"};
  // One counter for each of the 6 by 5 cells, at r * 6 + c. Overlapping boxes would leave a 2, a
  // missed cell a 0, and a box over an open cell a 1 where 0 is expected.
  std::vector<int> covered(30, 0);
  for (const CellRect& rect : Merge(maze))
    for (int r = rect.row; r < rect.row + rect.height; ++r)
      for (int c = rect.column; c < rect.column + rect.width; ++c) ++covered[static_cast<std::size_t>(r * 6 + c)];
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 6; ++c)
      EXPECT_EQ(covered[static_cast<std::size_t>(r * 6 + c)],
                maze[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#' ? 1 : 0)
          << "cell " << c << ", " << r;
}

// Sets only the rows and the size; the rest of the layout keeps its defaults, so it suits
// functions that look at nothing but the grid.
Layout GridOnly(const std::vector<std::string>& rows) {
  Layout layout;
  layout.rows = rows;
  layout.width = static_cast<int>(rows[0].size());
  layout.height = static_cast<int>(rows.size());
  return layout;
}

TEST(BlockoutRooms, RoomsStopAtWallsAndHalfwayToTheNextCentre) {
  // Two halls split by a wall with a door: each room fills its hall, the door's cells included
  // where they are nearer its centre.
  const Layout walled = GridOnly({"#########", "#..R#...#", "#...#.R.#", "#.......#", "#########"});
  // The centres are in columns 3 and 6. The rooms take columns 1 to 3 and 5 to 7, and column 4,
  // which holds the wall and its door, falls in neither.
  EXPECT_EQ(GrowRooms(walled), (std::vector<CellRect>{{1, 1, 3, 3}, {5, 1, 3, 3}}));
  // One open hall with two centres: split between them, low cover inside does not stop a room.
  const Layout open = GridOnly({"##########", "#R..LL..R#", "#........#", "##########"});
  // The centres are in columns 1 and 8, so the halfway line falls between columns 4 and 5. The low
  // cover stands in just those two columns and ends up inside the rooms.
  EXPECT_EQ(GrowRooms(open), (std::vector<CellRect>{{1, 1, 4, 2}, {5, 1, 4, 2}}));
}

TEST(BlockoutJson, NumbersAreRoundedToMillimetresAndWholeOnesWrittenAsIntegers) {
  // dump() gives the exact text that would be written, so rounding noise such as extra digits
  // would show here.
  EXPECT_EQ(Number(1.1 / 2.0).dump(), "0.55");
  EXPECT_EQ(Number(4.0).dump(), "4");
  // A tiny negative value must round to a plain 0, not to -0 or -0.0.
  EXPECT_EQ(Number(-0.0001).dump(), "0");
  EXPECT_EQ(Number(2.0 / 3.0).dump(), "0.667");
  // Short containers stay on one line; long ones break one member a line.
  nlohmann::ordered_json doc = {{"position", {1, 0, -4.5}}, {"names", std::vector<std::string>(12, "a long name")}};
  // Three numbers are short enough for one line. Twelve quoted names of 13 characters come to more
  // than 150, so they are broken up, with four spaces before each member.
  const std::string text = WriteJson(doc);
  EXPECT_NE(text.find("\"position\": [1, 0, -4.5]"), std::string::npos) << text;
  EXPECT_NE(text.find("\"names\": [\n    \"a long name\",\n"), std::string::npos) << text;
}

// The problem is the start of the expected message, without the file name.
struct BadWorld {
  const char* what;
  std::string json;
  std::string problem;
};

TEST(BlockoutWorlds, TableFaultsAreReportedAtTheirPointers) {
  // Stands in for a look at the content folder: a resource exists unless its path contains
  // "Missing".
  auto exists = [](const std::string& resource) { return resource.find("Missing") == std::string::npos; };
  // Ends inside an open world entry, after a comma, so each case has to add the surfaces and then
  // close the entry, the array and the table with "}]}".
  const std::string head =
      R"({"kind": "levelWorlds", "worlds": [{"name": "Yard", "environment": "templates/Env", "music": "templates/Music", "palette": "materials/Yard", )";
  const std::string surfaces =
      R"("surfaces": {"floor": "Ground", "wall": "Primary", "highCover": "Primary", "lowCover": "Accent"})";
  // Apart from the syntax error, which has a line and column, each fault is named by its path in
  // the JSON. A surface names a material inside the palette, so "Missing" is looked up as
  // materials/Yard/Missing.json.
  const std::vector<BadWorld> cases = {
      {"a surface material that does not exist", head + Replace(surfaces, "\"Accent\"", "\"Missing\"") + "}]}",
       "/worlds/0/surfaces/lowCover: no content file materials/Yard/Missing.json"},
      {"an unknown key", head + surfaces + R"(, "colour": 3}]})",
       "/worlds/0/colour: unknown key 'colour' (one of name, environment, music, palette, surfaces, props)"},
      {"a lamp without a proper colour",
       head + surfaces +
           R"(, "props": [{"name": "Lamp", "parts": [{"mesh": "meshes/Box", "material": "Glow"}], "lamp": {"color": "red"}}]}]})",
       "/worlds/0/props/0/lamp/color: must be a colour \"#RRGGBB\""},
      {"a prop without parts", head + surfaces + R"(, "props": [{"name": "Lamp", "parts": []}]}]})",
       "/worlds/0/props/0/parts: must be an array of at least one part"},
      {"a syntax error", "{\"kind\": \"levelWorlds\",\n \"worlds\": [}", "line 2, column 13: "},
  };
  for (const BadWorld& c : cases) {
    const WorldTable table = ParseWorldTable(c.json, "levels/worlds.json", exists);
    ASSERT_FALSE(table.errors.empty()) << c.what;
    // One bad entry must leave the table with no worlds at all, so a caller can't go on with part
    // of it.
    EXPECT_TRUE(table.worlds.empty()) << c.what;
    // rfind with position 0 asks whether the message starts with the text. That lets the syntax
    // case give only the place and leave the wording after it open.
    EXPECT_EQ(table.errors.front().ToString().rfind("levels/worlds.json: " + c.problem, 0), 0u)
        << c.what << ": " << table.errors.front().ToString();
  }
  // The same pieces without a fault must parse, which shows that the errors above come from the
  // changes and that props may be left out.
  const WorldTable good = ParseWorldTable(head + surfaces + "}]}", "levels/worlds.json", exists);
  ASSERT_TRUE(good.errors.empty()) << good.errors.front().ToString();
  EXPECT_EQ(good.worlds[0].Material(good.worlds[0].lowCover), "materials/Yard/Accent");
}

// The parts of a generated scene that the game and the navigation rely on.
TEST(BlockoutArena, TheSceneWiresThePlayerSpawnersSpawnPointsAndMarkers) {
  // Builds one scene from the valid layout and follows the links in it: ids against the settings
  // that name them, then positions and rotations against the grid.
  const LayoutParse parse = ParseLayout(ValidLayout(), kFile, kKinds);
  ASSERT_TRUE(parse.layout);
  WorldStyle world;
  world.name = "Yard";
  world.environment = "templates/YardEnvironment";
  world.music = "templates/YardMusic";
  world.palette = "materials/Yard";
  world.floor = "Ground";
  world.wall = "Primary";
  world.highCover = "Secondary";
  world.lowCover = "Accent";
  const nlohmann::ordered_json scene = BuildArenaScene(*parse.layout, world);
  EXPECT_EQ(ArenaSceneName(*parse.layout, world), "Yard_Test");

  // Finds the first top-level object of that name; children aren't searched. A reference has to be
  // returned even on a miss, so the failure is recorded and the scene itself is handed back.
  auto find = [&](const char* name) -> const nlohmann::ordered_json& {
    for (const auto& object : scene["objects"])
      if (object.value("name", "") == name) return object;
    ADD_FAILURE() << "no object " << name;
    return scene;
  };
  EXPECT_EQ(find("Music").value("template", ""), "templates/YardMusic") << "one music player per arena";
  EXPECT_EQ(find("HUD").value("template", ""), kHudTemplate) << "one HUD per arena";
  // The outer ring of walls is four boxes, the low wall one.
  int walls = 0, lowCover = 0;
  // Each comparison adds 0 or 1 to its counter.
  for (const auto& child : find("Level")["children"]) {
    walls += child["name"] == "Wall";
    lowCover += child["name"] == "Low Cover";
  }
  EXPECT_EQ(walls, 4);
  // The two 'L' cells are neighbours in one row and merge into a single box.
  EXPECT_EQ(lowCover, 1);
  EXPECT_EQ(find("Level")["components"][0]["type"], "SceneNavMesh");

  // Objects refer to each other by id, so the id given to the player and the value in the Squad
  // Manager's settings have to be the same text.
  EXPECT_EQ(find("Player")["id"], "player");
  EXPECT_EQ(find("Squad Manager")["components"][0]["settings"]["player"], "player");

  const auto& configurations = find("Map Configurations");
  const auto& entry = configurations["components"][0]["settings"]["configPool"][0];
  EXPECT_EQ(entry["difficulty"], "Easy");
  const auto& spawner = configurations["children"][0];
  // The configuration names its spawner by id as well. That spawner is written switched off, both
  // as an object and as a component.
  EXPECT_EQ(spawner["id"], entry["spawner"]);
  EXPECT_EQ(spawner["active"], false);
  EXPECT_EQ(spawner["components"][0]["enabled"], false);
  const auto& wave = spawner["components"][0]["settings"]["Waves"][0];
  // A spawn point's id is "spawn" plus its label in the grid, and the wave keeps the order in
  // which the layout lists them.
  EXPECT_EQ(wave["spawnPoints"], nlohmann::ordered_json({"spawn1", "spawn2", "spawn3"}));
  EXPECT_EQ(wave["mandatoryEnemies"].size(), 2u);
  EXPECT_EQ(wave["mandatoryEnemies"][0],
            nlohmann::ordered_json({{"template", "templates/enemies/Simple"}, {"id", "brain"}}));

  // Spawn point 1 faces the player start (south-east of it: a yaw between 90 and 180).
  const auto& spawnOne = find("Spawn Points")["children"][0];
  EXPECT_EQ(spawnOne["id"], "spawn1");
  // Yaw 0 looks along +z and 90 along +x. From cell (1, 1) the player at (5, 7) is 8 m toward +x
  // and 12 m toward -z, which makes a yaw of about 146 degrees.
  const int yaw = spawnOne["transform"]["rotation"][1].get<int>();
  EXPECT_GT(yaw, 90);
  EXPECT_LT(yaw, 180);

  // The cover spot beside the low wall (to its east) sits 0.6 m from the wall's face.
  const auto& cover = find("Cover Spots")["children"][0];
  EXPECT_EQ(cover["tag"], "Cover");
  // The spot is in column 7, whose centre is at x = (7.5 - 6) * 2 = 3. Half a cell back, at x = 2,
  // is the face of the low wall, and 0.6 m out from it gives 2.6.
  EXPECT_DOUBLE_EQ(cover["transform"]["position"][0].get<double>(), 3.0 - 1.0 + 0.6);

  // Each marker must be on the layer that the flank search looks for, and be a trigger so that it
  // doesn't block movement.
  for (const auto& marker : find("Flank Markers")["children"]) {
    EXPECT_EQ(marker["layer"], "Flank");
    EXPECT_EQ(marker["components"][0]["settings"]["isTrigger"], true);
  }
  // The group itself must be absent, not just empty.
  EXPECT_EQ(std::count_if(scene["objects"].begin(), scene["objects"].end(),
                          [](const auto& object) { return object.value("name", "") == "Keep-Clear Zones"; }),
            0)
      << "a layout without keep-clear cells gets no zones";
}

// Keep-clear zones: one trigger per rectangle of 'K' cells, tagged so enemies in it hold fire,
// out of the way of rays, turned so its forward is the walk-out axis, extents along the world axes.
TEST(BlockoutArena, KeepClearZonesBecomeTaggedTriggersWalkingOutAlongAnOpenAxis) {
  // Puts one 'K' at column 9 of row 2 and a pair at columns 3 and 4 of row 5. Both have open floor
  // on all sides, so the choice of axis is down to their shape.
  std::string text = Replace(ValidLayout(), "#..........#\n#.R", "#........K.#\n#.R");
  text = Replace(text, "#3........4#\n#..........#", "#3........4#\n#..KK......#");
  const LayoutParse parse = ParseLayout(text, kFile, kKinds);
  ASSERT_TRUE(parse.layout) << parse.errors.front().ToString();
  const std::vector<KeepClearZone> zones = FindKeepClearZones(*parse.layout).zones;
  ASSERT_EQ(zones.size(), 2u);
  // Zones come in grid order from the top row down, so [0] is the square one and [1] the pair.
  EXPECT_FALSE(zones[0].alongX) << "a square zone open every way leaves along z";
  EXPECT_TRUE(zones[1].alongX) << "a zone open every way leaves along its long side";

  // A door in a wall: the long side runs into the wall, so the zone leaves across it; and the
  // square zone above it, now shut in along z, leaves along x.
  Layout door = *parse.layout;
  // Only a copy is edited, so the scene built further down still has the two zones. The new row is
  // wall except for two 'K' cells at columns 4 and 5, and its wall at column 9 closes the lower
  // side of the square zone.
  door.rows[3] = "####KK######";
  const KeepClearZones doorZones = FindKeepClearZones(door);
  ASSERT_TRUE(doorZones.problems.empty());
  // The door's zone sits between the other two by row, so it is now [1].
  ASSERT_EQ(doorZones.zones.size(), 3u);
  EXPECT_TRUE(doorZones.zones[0].alongX);
  EXPECT_EQ(doorZones.zones[1].column, 4);
  EXPECT_EQ(doorZones.zones[1].width, 2);
  EXPECT_FALSE(doorZones.zones[1].alongX);

  WorldStyle world;
  world.name = "Yard";
  const nlohmann::ordered_json scene = BuildArenaScene(*parse.layout, world);
  const nlohmann::ordered_json* group = nullptr;
  for (const auto& object : scene["objects"])
    if (object.value("name", "") == "Keep-Clear Zones") group = &object;
  ASSERT_NE(group, nullptr);
  const auto& children = (*group)["children"];
  ASSERT_EQ(children.size(), 2u);
  struct Expected {
    nlohmann::ordered_json position, rotation, extents, size;
  };
  // Positions follow from the cells: column 9 of row 2 gives x = (9.5 - 6) * 2 = 7 and z = (4.5 -
  // 2.5) * 2 = 4, and the pair has its centre at x = -4, z = -2. Extents are half sizes along the
  // world axes, while the box size is in the zone's own axes. The pair is turned by 90 degrees, so
  // its 4 m length stands in the last number of the size but the first of the extents.
  const Expected expected[] = {
      {{7, 0, 4}, nullptr, {1, 1}, {2, 3, 2}},
      {{-4, 0, -2}, {0, 90, 0}, {2, 1}, {2, 3, 4}},
  };
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto& zone = children[i];
    EXPECT_EQ(zone["tag"], "CriticalSpot");
    EXPECT_EQ(zone["layer"], "IgnoreRaycast");
    EXPECT_EQ(zone["transform"]["position"], expected[i].position);
    // A zone that isn't turned has no rotation key. The default here is then JSON null, which
    // matches the nullptr in the table.
    EXPECT_EQ(zone["transform"].value("rotation", nlohmann::ordered_json()), expected[i].rotation);
    const auto& box = zone["components"][0];
    EXPECT_EQ(box["type"], "BoxCollider");
    EXPECT_EQ(box["settings"]["isTrigger"], true);
    EXPECT_EQ(box["settings"]["size"], expected[i].size);
    EXPECT_EQ(zone["components"][1]["type"], "CriticalSpot");
    EXPECT_EQ(zone["components"][1]["settings"]["extents"], expected[i].extents);
  }
}

}  // namespace
}  // namespace blockout

namespace blockout {
namespace {

// Floor boxes and painted lines lie only over floor: an arena with a notch of void keeps both
// out of it.
TEST(BlockoutArena, FloorAndFloorLinesStayOffVoidCells) {
  // The spaces at the start of the first two rows are void cells: columns 0 to 5 of rows 0 and 1.
  // The grid is 14 by 9 cells of 2 m, so it spans 28 by 18 m.
  const std::string text =
      "layout Test\ncell 2\npool Easy\nconfig Easy\nwave points 1 2 3 4 mandatory Simple\ngrid\n"
      "      ########\n"
      "      #1....2#\n"
      "#######......#\n"
      "#3...........#\n"
      "#..R....C.L..#\n"
      "#4...........#\n"
      "#............#\n"
      "#.....P......#\n"
      "##############\n";
  const LayoutParse parse = ParseLayout(text, kFile, kKinds);
  ASSERT_TRUE(parse.layout) << parse.errors.front().ToString();
  const Layout& layout = *parse.layout;
  WorldStyle world;
  world.name = "Yard";
  world.palette = "materials/Yard";
  world.lines = "Lines";
  // A line at every cell edge is the densest setting, so lines are due right beside the notch and
  // along its border.
  world.lineEvery = 1;
  const nlohmann::ordered_json scene = BuildArenaScene(layout, world);
  int floors = 0, lines = 0;
  for (const auto& object : scene["objects"]) {
    if (object.value("name", "") != "Level") continue;
    for (const auto& child : object["children"]) {
      const std::string name = child["name"];
      if (name != "Floor" && name != "Floor Line") continue;
      (name == "Floor" ? floors : lines) += 1;
      const auto& position = child["transform"]["position"];
      const auto& scale = child["transform"]["scale"];
      // The cells the box's footprint touches (a hair inside its edges).
      const double x0 = position[0].get<double>() - 0.5 * scale[0].get<double>() + 1e-3 + 0.5 * layout.width * 2.0;
      // Adding half the grid's width, 14 m, turns a world x into the distance from the left edge,
      // and dividing that by 2 gives the column. The 1e-3 margin keeps a box that ends exactly on
      // a cell edge from counting as touching the next cell.
      const double x1 = position[0].get<double>() + 0.5 * scale[0].get<double>() - 1e-3 + 0.5 * layout.width * 2.0;
      // Rows run against z, so the box's far side gives its first row: the centre of row 0 is at z
      // = 8, and 9 - 8 = 1 m from the top edge divides down to row 0.
      const double z0 = 0.5 * layout.height * 2.0 - (position[2].get<double>() + 0.5 * scale[2].get<double>() - 1e-3);
      const double z1 = 0.5 * layout.height * 2.0 - (position[2].get<double>() - 0.5 * scale[2].get<double>() + 1e-3);
      for (int r = static_cast<int>(z0 / 2.0); r <= static_cast<int>(z1 / 2.0); ++r)
        for (int c = static_cast<int>(x0 / 2.0); c <= static_cast<int>(x1 / 2.0); ++c)
          EXPECT_NE(layout.At(c, r), cell::kVoid)
              << name << " at " << position.dump() << " over cell " << c << ", " << r;
    }
  }
  EXPECT_EQ(floors, 2);      // the notched rows and the full ones
  // 14 columns have 13 edges between them and 9 rows have 8. The notch shortens some lines but
  // removes none, as each of those edges also runs through cells that aren't void.
  EXPECT_EQ(lines, 13 + 8);  // one per inner cell edge, those beside the notch cut short
}

}  // namespace
}  // namespace blockout
