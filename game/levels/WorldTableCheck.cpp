/*
 * Gathers the errors of one world table, then those of the layout texts lying directly in the
 * layout folder, into the caller's list. Both passes read through the library's content source.
 * The enemy names are collected first because every layout parse is handed the finished set.
 */
#include "game/levels/WorldTableCheck.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/ContentErrors.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentValidator.h"
#include "game/levels/LayoutParser.h"
#include "game/levels/WorldTable.h"

namespace blockout {
void CheckWorldTableFile(const nlohmann::json& document, const std::string& file, engine::ContentLibrary& library,
                         engine::ContentErrors& errors) {
  const engine::ContentSource& source = library.source();
  // Paths are tested without their extension, so "a/b" exists when "a/b.json" can be read.
  auto exists = [&source](const std::string& resource) { return source.Read(resource + ".json").has_value(); };
  errors.Append(ReadWorldTable(document, file, exists).errors);

  // The layouts are text, which the validator does not walk; they are checked with their table.
  const std::string folder = std::string(kLayoutFolder) + "/";
  std::set<std::string> kinds;
  const std::string enemies = "templates/enemies/";
  const std::vector<std::string> files = source.List();
  // Only files directly in the folder count: "templates/enemies/grunt.json" gives "grunt", the 5
  // being the length of ".json", while "templates/enemies/old/grunt.json" is passed over.
  for (const std::string& f : files)
    if (f.starts_with(enemies) && f.ends_with(".json") && f.find('/', enemies.size()) == std::string::npos)
      kinds.insert(f.substr(enemies.size(), f.size() - enemies.size() - 5));
  for (const std::string& f : files) {
    if (!f.starts_with(folder) || !f.ends_with(".txt") || f.find('/', folder.size()) != std::string::npos) continue;
    if (std::optional<std::string> text = source.Read(f)) errors.Append(ParseLayout(*text, f, kinds).errors);
  }
}

void RegisterBlockoutChecks(engine::ContentValidator& validator) {
  validator.AddFileKind(kWorldTableKind, CheckWorldTableFile);
}

}  // namespace blockout
