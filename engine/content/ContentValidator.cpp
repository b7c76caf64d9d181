/*
 * Builds the scenes of the build list, runs the checks of files known by name, then walks the
 * remaining .json files and checks each by the folder or kind that claims it. Validate loads the
 * settings first, because the build list picks the scenes, and runs the whole-content checks last.
 * CheckFile deals with one listed file and raises the counts in the Report. One ContentLibrary and
 * one error list serve the whole run; repeated errors are dropped only at the end.
 */
#include "engine/content/ContentValidator.h"

#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/content/BuildSettings.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonParser.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The size test comes first because the subtraction would wrap for a text shorter than the suffix.
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Every path of `files` and of the folders holding them that differs only in case from one
// listed before it: on a case-insensitive file system the two are one path.
void CheckCaseClashes(const std::vector<std::string>& files, ContentErrors& errors) {
  std::map<std::string, std::string, std::less<>> seen;  // by the path in lower case
  std::set<std::string, std::less<>> reported;
  auto lower = [](std::string_view path) {
    std::string folded(path);
    for (char& c : folded)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
  };
  // Each pass takes in one more folder: "Models/a.json" gives "Models" and then the whole path. If
  // "models/b.json" follows, its "models" folds to the key already held by "Models" and is
  // reported; `reported` keeps the next file of that folder from repeating it.
  for (const std::string& file : files)
    for (std::size_t end = file.find('/');; end = file.find('/', end + 1)) {
      const std::string path = file.substr(0, end);
      const auto [it, added] = seen.emplace(lower(path), path);
      if (!added && it->second != path && reported.insert(path).second)
        errors.Add(path, "",
                   fmt::format("differs from '{}' only in case; the two are one path on a case-insensitive file system",
                               it->second));
      if (end == std::string::npos) break;
    }
}

}  // namespace

ContentValidator::Report ContentValidator::Validate(TypeRegistry& registry, const AssetLoaderRegistry& loaders,
                                                    std::unique_ptr<ContentSource> source,
                                                    const RecordCheckRegistry& checks) const {
  Report report;
  ContentErrors found;
  // Declared before the library that is given it, so it is destroyed after the library.
  World world(registry);
  world.SetHeadless(true);
  ContentLibrary library(world, std::move(source), loaders, checks);
  library.LoadSettings(found);

  const BuildSettings& build = library.build();
  if (!build.scenes().empty() && !build.NameAt(BuildSettings::kFirstScene))
    found.Add("build.json", "/scenes", "no scene has build index 0 (the program starts there)");
  for (const BuildSettings::Entry& entry : build.scenes()) {
    const std::string file = BuildSettings::SceneFile(entry.name);
    auto roots = library.BuildScene(entry.name, found);
    if (!roots) continue;
    ++report.scenes;
    // The view only refers to `file` and `roots`, which end with this pass of the loop, so a check
    // must not keep it.
    const SceneView view{entry.name, entry.index, file, *roots};
    for (const SceneCheck& check : sceneChecks_) check(view, library, found);
  }

  CheckCaseClashes(library.source().List(), found);
  for (const auto& [file, check] : files_) {
    check(file, library, found);
    ++report.otherFiles;
  }
  for (const std::string& file : library.source().List()) {
    // Files known by name are left out, since CheckFile would demand a kind of them.
    if (!EndsWith(file, ".json") || file == "layers.json" || file == "build.json" || files_.contains(file)) continue;
    CheckFile(file, library, report, found);
  }
  for (const ContentCheck& check : contentChecks_) check(library, found);

  // A problem of a shared template shows up under every file that uses it; list it once.
  std::set<std::string> seen;
  for (const ContentError& error : found.list())
    if (seen.insert(error.ToString()).second) report.errors.Add(error.file, error.where, error.reason);
  return report;
}

void ContentValidator::CheckFile(const std::string& file, ContentLibrary& library, Report& report,
                                 ContentErrors& errors) const {
  // The character after the prefix must be a slash, so the folder "models" claims "models/a.json"
  // but not "models2/a.json". The first match in map order wins: "models" comes before
  // "models/robots" and takes its files too.
  for (const auto& [folder, check] : folders_)
    if (file.size() > folder.size() + 1 && file.compare(0, folder.size(), folder) == 0 && file[folder.size()] == '/') {
      check(file, library, errors);
      ++report.otherFiles;
      return;
    }
  const ContentSource::Loaded loaded = library.source().Load(file);
  if (!loaded.text) {
    errors.Add(file, "", loaded.problem);
    return;
  }
  std::optional<nlohmann::json> document = JsonParser::Parse(*loaded.text, file, errors);
  if (!document) return;
  // Drops the 5 characters of ".json", which Validate has made sure are there:
  // "templates/Enemy.json" becomes "templates/Enemy".
  const std::string path = file.substr(0, file.size() - 5);
  const auto kindIt = document->is_object() ? document->find("kind") : document->end();
  if (!document->is_object() || kindIt == document->end() || !kindIt->is_string()) {
    errors.Add(file, "/kind", "expected the file's kind (scene, template, asset, ...)");
    return;
  }
  const std::string kind = kindIt->get<std::string>();
  if (kind == "scene") {
    constexpr std::string_view kScenes = "scenes/";
    // "scenes/Arena.json" gives "Arena". A file outside the folder gives an empty name, and one in
    // a subfolder keeps a slash; both are refused below.
    const std::string name =
        path.compare(0, kScenes.size(), kScenes) == 0 ? path.substr(kScenes.size()) : std::string();
    if (name.empty() || name.find('/') != std::string::npos)
      errors.Add(file, "", "a scene file must be scenes/<name>.json");
    else if (!library.build().IndexOf(name))
      errors.Add(file, "", fmt::format("the scene '{}' is not listed in build.json, so it can never load", name));
  } else if (kind == "template") {
    if (library.LoadTemplate(path, errors)) ++report.templates;
  } else if (kind == "asset") {
    // Templates and assets count only when they load, whereas files of module kinds and folders
    // count once their check has run.
    if (library.LoadAsset(path, typeid(void), errors)) ++report.assets;
  } else if (auto check = fileKinds_.find(kind); check != fileKinds_.end()) {
    // Reached only after the three built-in kinds, so a check registered under "scene", "template"
    // or "asset" is not called.
    check->second(*document, file, library, errors);
    ++report.otherFiles;
  } else {
    errors.Add(file, "/kind", fmt::format("unknown kind '{}'", kind));
  }
}

// Built on the first call, so it exists however early a module asks for it.
ContentValidator& ContentValidator::Global() {
  static ContentValidator validator;
  return validator;
}

}  // namespace engine
