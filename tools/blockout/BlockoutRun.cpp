/*
 * Turns a world table and layout files into scene files, one for each chosen pair. RunBlockout
 * first calls LoadInputs, which gathers the problems of the table, the required templates, the
 * layouts and every pairing into one list instead of stopping at the first. Building starts when
 * that list is empty. Each scene's text is compared with the file on disk before writing, which
 * depends on BuildArenaScene and WriteJson giving equal text for equal inputs.
 */
#include "tools/blockout/BlockoutRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/FileReader.h"
#include "tools/blockout/ArenaBuilder.h"
#include "tools/blockout/JsonWriter.h"
#include "game/levels/LayoutParser.h"

namespace blockout {
namespace {

namespace fs = std::filesystem;

// A failed read becomes nullopt and the caller decides what that means: LoadInputs reports a
// problem, while RunBlockout takes it as a scene that still has to be written.
std::optional<std::string> ReadText(const fs::path& path) {
  engine::FileReader::Text file = engine::FileReader::ReadText(path, engine::kContentFileLimit);
  if (!file) return std::nullopt;
  return std::move(file.text);
}

// Keeps the entries named in `wanted` (all when it is empty); a name nothing matches is a problem.
template <typename T, typename Name>
std::vector<T> Select(std::vector<T> all, const std::vector<std::string>& wanted, Name name, const char* what,
                      engine::ContentErrors& errors) {
  if (wanted.empty()) return all;
  // The result follows the order of `wanted`, not of `all`, so the names asked for also set the
  // order in which scenes are made.
  std::vector<T> chosen;
  for (const std::string& w : wanted) {
    auto it = std::find_if(all.begin(), all.end(), [&](const T& t) { return name(t) == w; });
    // The loop goes on after an unknown name, so one run reports all of them.
    if (it == all.end()) errors.Add("", "", fmt::format("no {} named '{}'", what, w));
    else chosen.push_back(*it);
  }
  return chosen;
}

}  // namespace

std::set<std::string> EnemyKinds(const fs::path& contentDir) {
  std::set<std::string> kinds;
  std::error_code ec;
  // Passing `ec` makes a folder that cannot be opened yield an empty set instead of an exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(contentDir / "templates" / "enemies", ec))
    if (entry.path().extension() == ".json") kinds.insert(entry.path().stem().string());
  return kinds;
}

engine::ContentErrors CheckPairing(const Layout& layout, const WorldStyle& world, std::size_t worldIndex) {
  engine::ContentErrors errors;
  for (std::size_t i = 0; i < world.props.size(); ++i) {
    const WorldStyle::Prop& prop = world.props[i];
    // Height is ignored because only the footprint has to fit a cell. With 2 m cells, a 2 x 2
    // collider passes and a 2 x 3 one is reported.
    if (!prop.collider || (prop.collider->x <= layout.cellSize && prop.collider->z <= layout.cellSize)) continue;
    // `worldIndex` becomes part of the reported path, so it must be the position in the whole
    // table, not among the chosen worlds.
    errors.Add(kWorldTableFile, fmt::format("/worlds/{}/props/{}/collider", worldIndex, i),
               fmt::format("the prop '{}' is wider than the {:g} m cells of the layout {}", prop.name, layout.cellSize,
                           layout.name));
  }
  return errors;
}

BlockoutInputs LoadInputs(const RunOptions& options) {
  BlockoutInputs inputs;
  const fs::path& content = options.contentDir;
  auto exists = [&content](const std::string& resource) { return fs::is_regular_file(content / (resource + ".json")); };

  WorldTable table;
  if (std::optional<std::string> text = ReadText(content / kWorldTableFile)) {
    table = ParseWorldTable(*text, kWorldTableFile, exists);
  } else {
    table.errors.Add(kWorldTableFile, "", "cannot be read");
  }
  // This assignment replaces the whole list, so it has to come before anything else is added to
  // `inputs.errors`.
  inputs.errors = table.errors;
  for (const char* resource : {kPlayerTemplate, kHudTemplate, kBoxMesh})
    if (!exists(resource))
      inputs.errors.Add(fmt::format("{}.json", resource), "", "the arena scenes need it; it does not exist");

  std::vector<fs::path> layoutFiles;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(content / kLayoutFolder, ec))
    if (entry.path().extension() == ".txt") layoutFiles.push_back(entry.path());
  // Directory iteration has no guaranteed order; sorting keeps runs alike on every machine.
  std::sort(layoutFiles.begin(), layoutFiles.end());
  layoutFiles = Select(
      layoutFiles, options.layouts, [](const fs::path& p) { return p.stem().string(); }, "layout", inputs.errors);
  // Selection works on indices rather than worlds, so CheckPairing can still name the table
  // position: choosing only the third world leaves {2}, and its problems read /worlds/2/...
  std::vector<std::size_t> worldIndices(table.worlds.size());
  for (std::size_t i = 0; i < worldIndices.size(); ++i) worldIndices[i] = i;
  worldIndices = Select(
      worldIndices, options.worlds, [&](std::size_t i) { return table.worlds[i].name; }, "world", inputs.errors);

  const std::set<std::string> kinds = EnemyKinds(content);
  for (const fs::path& path : layoutFiles) {
    const std::string file = fmt::format("{}/{}", kLayoutFolder, path.filename().string());
    std::optional<std::string> text = ReadText(path);
    if (!text) {
      inputs.errors.Add(file, "", "cannot be read");
      continue;
    }
    LayoutParse parse = ParseLayout(*text, file, kinds);
    inputs.errors.Append(parse.errors);
    if (parse.layout) inputs.layouts.push_back(std::move(*parse.layout));
  }
  for (const Layout& layout : inputs.layouts)
    for (std::size_t w : worldIndices) {
      inputs.errors.Append(CheckPairing(layout, table.worlds[w], w));
    }
  for (std::size_t w : worldIndices) inputs.worlds.push_back(table.worlds[w]);
  return inputs;
}

RunResult RunBlockout(const RunOptions& options) {
  RunResult result;
  const BlockoutInputs inputs = LoadInputs(options);
  result.errors = inputs.errors;
  if (!result.errors.empty()) return result;

  // `ec` is not examined here; if the folder could not be made, opening the files in it fails and
  // is reported below.
  std::error_code ec;
  const fs::path out = options.outDir.empty() ? options.contentDir / "scenes" : options.outDir;
  fs::create_directories(out, ec);
  for (const WorldStyle& world : inputs.worlds) {
    for (const Layout& layout : inputs.layouts) {
      const std::string name = ArenaSceneName(layout, world);
      const std::string text = WriteJson(BuildArenaScene(layout, world));
      const fs::path path = out / (name + ".json");
      // A missing file reads as nullopt, which never equals a string, so new scenes fall through
      // to the write.
      if (ReadText(path) == text) {
        result.unchanged.push_back(name);
        continue;
      }
      // Binary mode keeps line ends as they are in `text`, with no platform translation.
      std::ofstream file(path, std::ios::binary | std::ios::trunc);
      file << text;
      // Closing flushes the buffer, so the check that follows also catches errors that appear only
      // then, such as a full disk.
      file.close();
      if (!file) {
        result.errors.Add(path.string(), "", "cannot be written");
        continue;
      }
      result.written.push_back(name);
    }
  }
  return result;
}

}  // namespace blockout
