#pragma once
// Where the program keeps its files between runs (preferences, local services). Follows the
// XDG base directory rules: $XDG_DATA_HOME/<app> when that variable holds an absolute path,
// else $HOME/.local/share/<app>, else the account's home from the password database.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads an environment variable; empty when unset.
using EnvironmentLookup = std::function<std::string_view(std::string_view name)>;

// The default data folder for `appName` (e.g. "squadfall"); empty when no home is known.
// The folder is not created. `environment` replaces the process environment (tests).
std::optional<std::filesystem::path> DefaultDataDirectory(std::string_view appName,
                                                          const EnvironmentLookup& environment = {});

// Creates `folder` and its parents when missing. False when it cannot be created or is not a
// folder; `reason` then says why (nothing is logged: the caller knows what it means).
bool EnsureDataDirectory(const std::filesystem::path& folder, std::string& reason);

}  // namespace engine
