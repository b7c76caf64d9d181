#include "app/ContentStartup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

#include <fmt/format.h>

#include "engine/animation/AnimationLibrary.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/content/BuildSettings.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/DirectoryContentSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/ActionMap.h"
#include "engine/navigation/SceneNavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/MaterialRecord.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRecord.h"
#include "engine/ui/FontLocator.h"
#include "engine/ui/FontRecord.h"
#include "engine/ui/SpriteRecord.h"
#include "engine/ui/UiBinding.h"
#include "game/ai/EnemySpawner.h"
#include "game/player/PlayerContentChecks.h"
#include "game/player/WeaponContentChecks.h"
#include "game/run/RunContentChecks.h"
#include "tools/blockout/WorldTableCheck.h"

std::optional<std::filesystem::path> ResolveContentDir(const ProgramOptions& options) {
  std::optional<std::filesystem::path> dir =
      options.contentDir.empty() ? engine::ContentPaths::FindDefault() : std::filesystem::path(options.contentDir);
  std::error_code error;
  if (!dir) {
    engine::Log("squadfall: no content folder found; pass --content-dir DIR or set SF_CONTENT_DIR");
    return std::nullopt;
  }
  const std::filesystem::file_status status = std::filesystem::status(*dir, error);
  if (!std::filesystem::exists(status)) {
    engine::Log(fmt::format("squadfall: the content folder {} does not exist", dir->string()));
    return std::nullopt;
  }
  if (!std::filesystem::is_directory(status)) {
    engine::Log(fmt::format("squadfall: the content folder {} is a file, not a folder", dir->string()));
    return std::nullopt;
  }
  return dir;
}

bool CheckSystemFonts() {
  const std::optional<std::string> problem = engine::MissingFontsProblem();
  if (problem) engine::Log("squadfall: " + *problem);
  return !problem;
}

namespace {

// The animation module reads its own formats (models, clips, controllers); each file is checked
// by loading it through an AnimationLibrary over the same content.
// The render and UI records report a problem as "colours/1/name: reason"; it lies below
// "/settings".
void ReportRecordProblem(engine::AssetLoadContext& context, const std::string& problem) {
  const std::size_t colon = problem.find(": ");
  if (colon == std::string::npos) context.Error("/settings", problem);
  else context.Error("/settings/" + problem.substr(0, colon), problem.substr(colon + 2));
}

template <typename Load>
engine::ContentValidator::FolderCheck AnimationCheck(Load load) {
  return [load](const std::string& file, engine::ContentLibrary& library, engine::ContentErrors& errors) {
    engine::AnimationLibrary animation(
        [&library](std::string_view path) { return library.source().Read(path); });
    for (const engine::AnimationError& error : load(animation, file).errors)
      errors.Add(error.file, error.pointer, error.reason);
  };
}

// The action map file the program loads from the content folder (GameStack reads it there).
constexpr const char* kActionMapFile = "input/actions.json";

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* parent = object.transform().parent(); parent; parent = parent->parent())
    path = parent->gameObject().name() + "/" + path;
  return path;
}

// Every SceneNavMesh that will build a mesh when the scene loads (its object active, as OnCreate
// needs; the component may be disabled), with the mesh it would build.
void CheckNavMeshes(const engine::GameObject& object, const engine::ContentValidator::SceneView& scene,
                    engine::ContentErrors& errors) {
  if (!object.activeSelf()) return;
  if (const auto* navMesh = object.GetComponent<engine::SceneNavMesh>())
    if (std::optional<engine::NavMeshError> error = navMesh->CheckBuild(scene.roots))
      errors.Add(std::string(scene.file), "object " + PathOf(object) + ": SceneNavMesh", error->Describe());
  for (const auto& child : object.children()) CheckNavMeshes(*child, scene, errors);
}

// The checks the runtime makes of these components' settings, run as their content loads.
void AddComponentChecks(engine::RecordCheckRegistry& checks) {
  checks.AddComponent<engine::Collider>([](const engine::Collider& collider) -> std::optional<engine::SettingsProblem> {
    if (std::optional<engine::DescProblem> problem = collider.CheckSettings())
      return engine::SettingsProblem{problem->field, problem->reason};
    return std::nullopt;
  });
  checks.AddComponent<engine::SceneNavMesh>([](const engine::SceneNavMesh& navMesh) -> std::optional<engine::SettingsProblem> {
    if (std::optional<engine::NavMeshError> error = navMesh.Settings().Validate())
      return engine::SettingsProblem{error->field, error->reason};
    return std::nullopt;
  });
  checks.AddComponent<SquadAI::EnemySpawner>([](const SquadAI::EnemySpawner& spawner) { return spawner.CheckSettings(); });
}

}  // namespace

void RegisterContentFormats(engine::ContentValidator& validator, engine::AssetLoaderRegistry& loaders,
                            engine::RecordCheckRegistry& checks) {
  loaders.Register<engine::Material>("Material", [](engine::AssetLoadContext& context) -> std::shared_ptr<engine::Material> {
    engine::MaterialRecord record;
    if (!context.ReadRecord(context.settings(), record, "/settings")) return nullptr;
    std::string problem;
    std::shared_ptr<engine::Material> material = engine::MakeMaterial(record, &problem);
    if (!material) ReportRecordProblem(context, problem);
    return material;
  });
  loaders.Register<engine::Mesh>("Mesh", [](engine::AssetLoadContext& context) -> std::shared_ptr<engine::Mesh> {
    engine::MeshRecord record;
    if (!context.ReadRecord(context.settings(), record, "/settings")) return nullptr;
    engine::MeshBuildResult built = engine::BuildMesh(record);
    if (!built.mesh) {
      ReportRecordProblem(context, built.error);
      return nullptr;
    }
    return std::make_shared<engine::Mesh>(record.name.empty() ? context.path() : record.name, std::move(*built.mesh));
  });
  // A collision mesh is written like a render mesh record and built the same way, so level
  // geometry can be drawn and collided with from one description.
  loaders.Register<engine::TriangleMesh>("CollisionMesh", [](engine::AssetLoadContext& context)
                                                             -> std::shared_ptr<engine::TriangleMesh> {
    engine::MeshRecord record;
    if (!context.ReadRecord(context.settings(), record, "/settings")) return nullptr;
    engine::MeshBuildResult built = engine::BuildMesh(record);
    if (!built.mesh) {
      ReportRecordProblem(context, built.error);
      return nullptr;
    }
    engine::TriangleMesh::BuildResult triangles =
        engine::TriangleMesh::Build(built.mesh->positions, built.mesh->indices);
    if (!triangles.mesh) {
      ReportRecordProblem(context, triangles.error);
      return nullptr;
    }
    return std::const_pointer_cast<engine::TriangleMesh>(triangles.mesh);
  });
  loaders.Register<engine::Sprite>("Sprite", [](engine::AssetLoadContext& context) -> std::shared_ptr<engine::Sprite> {
    engine::SpriteRecord record;
    if (!context.ReadRecord(context.settings(), record, "/settings")) return nullptr;
    std::string problem;
    std::shared_ptr<engine::Sprite> sprite = engine::MakeSprite(record, context.path(), &problem);
    if (!sprite) ReportRecordProblem(context, problem);
    return sprite;
  });
  loaders.Register<engine::Font>("Font", [](engine::AssetLoadContext& context) -> std::shared_ptr<engine::Font> {
    engine::FontRecord record;
    if (!context.ReadRecord(context.settings(), record, "/settings")) return nullptr;
    engine::FontLoadResult loaded = engine::LoadFont(record);
    if (!loaded.font) ReportRecordProblem(context, loaded.error);
    return loaded.font;
  });
  checks.Add<engine::UiBinding>([](const engine::UiBinding& binding) { return binding.Problem(); });
  loaders.Register<engine::AudioClip>(engine::AudioClipLoader::kAssetType, [](engine::AssetLoadContext& context) {
    engine::AudioClipLoad load = engine::AudioClipLoader::FromSettings(context.settings(), context.file(), "/settings");
    for (const engine::AudioContentError& error : load.errors) context.Error(error.pointer, error.reason);
    return load.clip;
  });
  validator.AddFileKind(engine::ActionMap::kFileKind, [](const nlohmann::json& document, const std::string& file,
                                                          engine::ContentLibrary&, engine::ContentErrors& errors) {
    for (const engine::ActionMapError& error : engine::ActionMap::FromJson(document, file).errors)
      errors.Add(error.file, error.pointer, error.reason);
  });
  // The program's own action map: it must be there, and it is read as the program reads it.
  validator.AddFile(kActionMapFile, [](const std::string& file, engine::ContentLibrary& library,
                                       engine::ContentErrors& errors) {
    const engine::ContentSource::Loaded loaded = library.source().Load(file);
    if (!loaded.text) {
      errors.Add(file, "", fmt::format("{}: the game would have no input actions", loaded.problem));
      return;
    }
    for (const engine::ActionMapError& error : engine::ActionMap::Parse(*loaded.text, file).errors)
      errors.Add(error.file, error.pointer, error.reason);
  });
  AddComponentChecks(checks);
  // Each arena's navigation mesh, built as its load builds it (settings, size limits and a
  // walkable surface for the agent).
  validator.AddSceneCheck([](const engine::ContentValidator::SceneView& scene, engine::ContentLibrary&,
                             engine::ContentErrors& errors) {
    for (const auto& root : scene.roots) CheckNavMeshes(*root, scene, errors);
  });
  // The blockout tool's inputs (levels/worlds.json and the layouts beside it).
  blockout::RegisterBlockoutChecks(validator);
  validator.AddFolder("models", AnimationCheck([](engine::AnimationLibrary& a, const std::string& f) { return a.LoadModel(f); }));
  validator.AddFolder("animation/clips",
                      AnimationCheck([](engine::AnimationLibrary& a, const std::string& f) { return a.LoadClip(f); }));
  validator.AddFolder("animation/controllers",
                      AnimationCheck([](engine::AnimationLibrary& a, const std::string& f) { return a.LoadController(f); }));
  RunContentChecks::Install(validator);
  WeaponContentChecks::Install(validator);
  PlayerContentChecks::Install(validator);
}

int ValidateContent(engine::TypeRegistry& registry, const std::filesystem::path& dir) {
  const engine::ContentValidator& validator = engine::ContentValidator::Global();
  engine::SetConsoleLogging(false);  // the report below is the output; the log file still gets lines
  engine::ContentValidator::Report report = validator.Validate(
      registry, engine::AssetLoaderRegistry::Global(), std::make_unique<engine::DirectoryContentSource>(dir));
  engine::SetConsoleLogging(true);
  for (const engine::ContentError& error : report.errors.list()) fmt::print("{}\n", error.ToString());
  const std::string counts = fmt::format("{} scenes, {} templates, {} assets, {} other files", report.scenes,
                                         report.templates, report.assets, report.otherFiles);
  if (report.errors.empty()) {
    fmt::print("content OK: {} ({})\n", dir.string(), counts);
    return 0;
  }
  fmt::print("content has {} problem{}: {} ({} loaded)\n", report.errors.size(), report.errors.size() == 1 ? "" : "s",
             dir.string(), counts);
  return 3;
}

std::optional<std::string> StartSceneName(const ProgramOptions& options, const engine::BuildSettings& build) {
  const std::string& wanted = options.scene;
  const bool byIndex = wanted.empty() || std::all_of(wanted.begin(), wanted.end(), [](unsigned char c) {
    return std::isdigit(c) != 0;
  });
  if (!byIndex) {
    if (build.IndexOf(wanted)) return wanted;
    engine::Log(fmt::format("squadfall: --scene {}: no such scene in build.json", wanted));
    return std::nullopt;
  }
  int index = 0;
  if (!wanted.empty()) {
    auto [end, error] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), index);
    if (error != std::errc() || end != wanted.data() + wanted.size()) index = -1;
  }
  if (const std::string* name = build.NameAt(index)) return *name;
  engine::Log(fmt::format("squadfall: no scene has build index {} in build.json", wanted.empty() ? "0" : wanted));
  return std::nullopt;
}
