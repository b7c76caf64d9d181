#pragma once
// One run of the blockout tool over a content folder: reads the world table and the layouts,
// checks them all, and only when nothing is wrong writes <World>_<Layout>.json for every world x
// layout asked for. Files whose text would not change are left untouched.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentErrors.h"
#include "game/levels/Layout.h"
#include "game/levels/WorldTable.h"

namespace blockout {

struct RunOptions {
  std::filesystem::path contentDir;  // the content folder
  std::filesystem::path outDir;      // where scenes are written; empty: <contentDir>/scenes
  std::vector<std::string> worlds;   // names to make; empty: every world of the table
  std::vector<std::string> layouts;  // names to make; empty: every layout file
};

// The checked inputs of a run: the worlds and layouts chosen, in the order they are made.
struct BlockoutInputs {
  engine::ContentErrors errors;  // the inputs are unusable when this is not empty
  std::vector<WorldStyle> worlds;
  std::vector<Layout> layouts;
};

// Reads and checks the world table and the layouts of `options.contentDir` (worlds in table
// order, layouts by file name), keeping those `options` asks for.
BlockoutInputs LoadInputs(const RunOptions& options);

struct RunResult {
  engine::ContentErrors errors;      // nothing was written when this is not empty
  std::vector<std::string> written;  // scene names whose file was created or changed
  std::vector<std::string> unchanged;
};

RunResult RunBlockout(const RunOptions& options);

// The enemy kinds waves may name: the templates in <contentDir>/templates/enemies/.
std::set<std::string> EnemyKinds(const std::filesystem::path& contentDir);

// Problems of using `world` with `layout` that neither shows alone (a prop wider than a cell).
engine::ContentErrors CheckPairing(const Layout& layout, const WorldStyle& world, std::size_t worldIndex);

}  // namespace blockout
