#pragma once
// The content check behind `squadfall --validate-content`: loads layers.json, build.json, every
// scene of the build list and every scene, template and asset file in the folder, then runs
// the checks other modules add for invariants that game code does not guard (non-empty level
// pools, a "Player" in every arena, ...). Every problem is listed once.
//
// layers.json and build.json are known by their names, as are the files modules name with
// AddFile (files the program reads by name, such as the input action map). Every other .json
// file must carry a "kind": scene, template, asset, or a kind that a module registered with
// AddFileKind, unless it lies in a folder a module claimed with AddFolder (formats of their own,
// such as animation models). Other files (README.md) are not looked at.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/AssetLoaderRegistry.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ContentSource.h"
#include "engine/content/RecordCheckRegistry.h"

namespace engine {

class ContentLibrary;
class GameObject;
class TypeRegistry;

class ContentValidator {
 public:
  // A built scene as its checks see it: detached objects, no hook has run.
  struct SceneView {
    std::string_view name;
    int buildIndex = -1;
    std::string_view file;
    const std::vector<std::unique_ptr<GameObject>>& roots;
  };
  using SceneCheck = std::function<void(const SceneView& scene, ContentLibrary& library, ContentErrors& errors)>;
  using ContentCheck = std::function<void(ContentLibrary& library, ContentErrors& errors)>;
  // Checks a file of a module's own kind ("kind": "inputActions").
  using FileCheck = std::function<void(const nlohmann::json& document, const std::string& file, ContentLibrary& library,
                                       ContentErrors& errors)>;

  struct Report {
    ContentErrors errors;
    int scenes = 0;
    int templates = 0;
    int assets = 0;
    int otherFiles = 0;  // files of module kinds and folders
  };

  // Checks run for every scene of the build list that loads, in the order added.
  void AddSceneCheck(SceneCheck check) { sceneChecks_.push_back(std::move(check)); }
  // Checks run once after every file has been loaded, in the order added.
  void AddContentCheck(ContentCheck check) { contentChecks_.push_back(std::move(check)); }
  void AddFileKind(std::string kind, FileCheck check) { fileKinds_[std::move(kind)] = std::move(check); }
  // Checks every .json file below `folder` ("models") instead of the kind rule; the check
  // reads the file itself (it is given its name, "models/robots/heavy.json").
  using FolderCheck = std::function<void(const std::string& file, ContentLibrary& library, ContentErrors& errors)>;
  void AddFolder(std::string folder, FolderCheck check) { folders_[std::move(folder)] = std::move(check); }
  // Checks `file` ("input/actions.json"), which the program reads by that name, with `check`
  // instead of the kind rule, whether or not it exists: the check reads it itself and reports a
  // missing or unreadable one.
  void AddFile(std::string file, FolderCheck check) { files_[std::move(file)] = std::move(check); }

  // Validates the content of `source` against `registry`, `loaders` and `checks` in a world of
  // its own.
  Report Validate(TypeRegistry& registry, const AssetLoaderRegistry& loaders, std::unique_ptr<ContentSource> source,
                  const RecordCheckRegistry& checks = RecordCheckRegistry::Global()) const;

  // The checks the program's modules register at start-up.
  static ContentValidator& Global();

 private:
  void CheckFile(const std::string& file, ContentLibrary& library, Report& report, ContentErrors& errors) const;

  std::vector<SceneCheck> sceneChecks_;
  std::vector<ContentCheck> contentChecks_;
  std::map<std::string, FileCheck, std::less<>> fileKinds_;
  std::map<std::string, FolderCheck, std::less<>> folders_;
  std::map<std::string, FolderCheck, std::less<>> files_;
};

}  // namespace engine
