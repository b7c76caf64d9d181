/*
 * Prepares what the program needs from its content before a game is built: it registers formats
 * and checks, locates the folder, tests for fonts, and picks the first scene. Registration fills
 * the shared validator that ValidateContent later runs, so it has to come first; RunGame ensures
 * this by fetching the program registry before anything else here. Functions that can fail log or
 * print the reason themselves, leaving the caller only to choose an exit status.
 */
#include "app/ContentStartup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

#include <fmt/format.h>

#include "engine/animation/RegisterAnimation.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/content/BuildSettings.h"
#include "engine/content/ContentFormats.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/DirectoryContentSource.h"
#include "engine/core/Log.h"
#include "engine/input/ActionMap.h"
#include "engine/input/RegisterInput.h"
#include "engine/navigation/RegisterNavigation.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RegisterRender.h"
#include "engine/ui/FontLocator.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/ai/RegisterAi.h"
#include "game/levels/WorldTableCheck.h"
#include "game/player/HealingContentChecks.h"
#include "game/player/PlayerContentChecks.h"
#include "game/player/RegisterPlayer.h"
#include "game/player/WeaponContentChecks.h"
#include "game/run/RunContentChecks.h"

// A folder given in the options wins outright: if it turns out unusable, the default is not tried
// in its place.
std::optional<std::filesystem::path> ResolveContentDir(const ProgramOptions& options) {
  std::optional<std::filesystem::path> dir =
      options.contentDir.empty() ? engine::ContentPaths::FindDefault() : std::filesystem::path(options.contentDir);
  std::error_code error;
  if (!dir) {
    engine::Log("squadfall: no content folder found; pass --content-dir DIR or set SF_CONTENT_DIR");
    return std::nullopt;
  }
  // The error_code form keeps a failed lookup from throwing, and a lookup that yields no file type
  // at all counts as a missing folder. Both tests below use this one status, so they judge the
  // same moment.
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

// The action map file the program loads from the content folder (GameStack reads it there).
constexpr const char* kActionMapFile = "input/actions.json";

}  // namespace

// Meant to run once per process on the shared registries; GameStack::ProgramRegistry guards the
// call with a static flag.
void RegisterContentFormats(engine::ContentValidator& validator, engine::AssetLoaderRegistry& loaders,
                            engine::RecordCheckRegistry& checks) {
  const engine::ContentFormats formats{validator, loaders, checks};
  engine::RegisterRenderContent(formats);
  engine::RegisterPhysicsContent(formats);
  engine::RegisterNavigationContent(formats);
  engine::RegisterUiContent(formats);
  engine::RegisterAudioContent(formats);
  engine::RegisterInputContent(formats);
  engine::RegisterAnimationContent(formats);
  // The program's own action map: it must be there, and it is read as the program reads it.
  validator.AddFile(kActionMapFile,
                    [](const std::string& file, engine::ContentLibrary& library, engine::ContentErrors& errors) {
                      // Loading through the library's source resolves the name against the folder
                      // being validated, whichever one that is.
                      const engine::ContentSource::Loaded loaded = library.source().Load(file);
                      if (!loaded.text) {
                        errors.Add(file, "", fmt::format("{}: the game would have no input actions", loaded.problem));
                        return;
                      }
                      // Only the parse errors are kept; the parsed map is dropped, and SetUpInput
                      // loads the file again for play.
                      errors.Append(engine::ActionMap::Parse(*loaded.text, file).errors);
                    });
  SquadAI::RegisterAiContent(formats);
  RegisterPlayerContent(formats);
  // The arenas' inputs (levels/worlds.json and the layouts beside it).
  blockout::RegisterBlockoutChecks(validator);
  // These four are handed the validator alone, so they have no access to the loaders or the record
  // checks.
  RunContentChecks::Install(validator);
  WeaponContentChecks::Install(validator);
  PlayerContentChecks::Install(validator);
  HealingContentChecks::Install(validator);
}

// The result becomes the program's exit status through RunGame, which also returns 3 when the
// content folder cannot be resolved.
int ValidateContent(engine::TypeRegistry& registry, const std::filesystem::path& dir) {
  // This is the instance that GameStack::ProgramRegistry filled; on an unfilled one the formats
  // and checks registered above would not take part.
  const engine::ContentValidator& validator = engine::ContentValidator::Global();
  engine::SetConsoleLogging(false);  // the report below is the output; the log file still gets lines
  engine::ContentValidator::Report report = validator.Validate(registry, engine::AssetLoaderRegistry::Global(),
                                                               std::make_unique<engine::DirectoryContentSource>(dir));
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

// Digits are always taken as a build index, so "2" means the third entry counting from 0, and a
// scene named only with digits cannot be chosen by its name. Text with any other character, such
// as "-1", is looked up as a name.
std::optional<std::string> StartSceneName(const ProgramOptions& options, const engine::BuildSettings& build) {
  const std::string& wanted = options.scene;
  // The character is taken as unsigned because isdigit is undefined for negative values, which
  // bytes outside ASCII can have as plain char.
  const bool byIndex =
      wanted.empty() || std::all_of(wanted.begin(), wanted.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  if (!byIndex) {
    if (build.IndexOf(wanted)) return wanted;
    engine::Log(fmt::format("squadfall: --scene {}: no such scene in build.json", wanted));
    return std::nullopt;
  }
  // Stays at the first scene when no scene was asked for.
  int index = engine::BuildSettings::kFirstScene;
  if (!wanted.empty()) {
    auto [end, error] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), index);
    // On overflow, as with "99999999999", from_chars leaves the index untouched, which would
    // quietly select the first scene; -1 prevents that.
    if (error != std::errc() || end != wanted.data() + wanted.size()) index = -1;
  }
  if (const std::string* name = build.NameAt(index)) return *name;
  // Shows the digits as typed, so an overflowing number appears in the message instead of -1.
  engine::Log(fmt::format("squadfall: no scene has build index {} in build.json",
                          wanted.empty() ? std::to_string(index) : wanted));
  return std::nullopt;
}
