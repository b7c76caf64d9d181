#pragma once
// The content validator's check of the blockout inputs: the world table (the file of kind
// "levelWorlds") is read with every path it names looked up in the content, and every layout
// file beside it is parsed, so `squadfall --validate-content` reports a broken table or layout
// at its place as the tool would.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class ContentErrors;
class ContentLibrary;
class ContentValidator;
}  // namespace engine

namespace blockout {

void CheckWorldTableFile(const nlohmann::json& document, const std::string& file, engine::ContentLibrary& library,
                         engine::ContentErrors& errors);

// Registers CheckWorldTableFile for the kind "levelWorlds".
void RegisterBlockoutChecks(engine::ContentValidator& validator);

}  // namespace blockout
