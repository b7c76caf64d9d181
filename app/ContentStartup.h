#pragma once
// The program's content steps: the formats other modules read from content, finding the content
// folder, --validate-content, and choosing the first scene from --scene.
#include <filesystem>
#include <optional>
#include <string>

#include "app/ProgramOptions.h"

namespace engine {
class AssetLoaderRegistry;
class BuildSettings;
class ContentValidator;
class RecordCheckRegistry;
class TypeRegistry;
}  // namespace engine

// Plugs every module's content formats into content loading and validation (each module
// registers its own: render, physics, navigation, UI, audio, input, animation, the squad AI),
// then the program's own: its action map file "input/actions.json", the world table (kind
// "levelWorlds") with its layouts, and the run's and the player's content checks.
void RegisterContentFormats(engine::ContentValidator& validator, engine::AssetLoaderRegistry& loaders,
                            engine::RecordCheckRegistry& checks);

// --content-dir, else ContentPaths::FindDefault(); nullopt (having printed why) when none.
std::optional<std::filesystem::path> ResolveContentDir(const ProgramOptions& options);

// The fonts the content names come from the system, through fontconfig: false (having printed
// one line saying what to install) when it finds no font at all, instead of failing on every
// text of every scene.
bool CheckSystemFonts();

// Validates the content in `dir`: prints every problem (stdout, one a line) and a summary.
// Returns 0 when there is none, else 3.
int ValidateContent(engine::TypeRegistry& registry, const std::filesystem::path& dir);

// The name of the scene --scene asks for (a name, or digits for a build index), or of build
// index 0 without it; nullopt (having printed why) when the build list has no such scene.
std::optional<std::string> StartSceneName(const ProgramOptions& options, const engine::BuildSettings& build);
