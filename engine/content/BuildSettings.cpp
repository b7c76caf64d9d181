/*
 * Turns the parsed build.json into a checked scene list and answers lookups between scene names
 * and build indices. FromJson walks the entries in list order, adds a problem for a bad one and
 * carries on, so one call can report several; the list is returned only when the call added none.
 * IndexOf and NameAt scan the list linearly, and FromJson uses them on the half-built list to find
 * duplicates.
 */
#include "engine/content/BuildSettings.h"

#include <fmt/format.h>

#include "engine/content/JsonParser.h"

namespace engine {
namespace {

// Scene names become file names; keep them to one plain path component.
bool ValidSceneName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 name would be negative
  // there and fall below 0x20.
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

}  // namespace

std::optional<BuildSettings> BuildSettings::FromJson(const nlohmann::json& document, std::string_view fileView,
                                                     ContentErrors& errors) {
  const std::string file(fileView);
  // The caller may pass in problems from other files, so success is judged by growth, not by
  // emptiness.
  const std::size_t before = errors.size();
  BuildSettings settings;
  if (!document.is_object()) {
    errors.Add(file, "", "expected an object with \"scenes\"");
    return std::nullopt;
  }
  for (const auto& [key, value] : document.items())
    if (key != "scenes") errors.Add(file, JsonParser::Pointer("", key), fmt::format("unknown key '{}'", key));
  const auto scenes = document.find("scenes");
  if (scenes == document.end() || !scenes->is_array()) {
    errors.Add(file, "/scenes", "expected an array of scenes");
    return std::nullopt;
  }
  // Starting at -1 gives a first entry without an index the build index 0.
  int highest = -1;
  for (std::size_t i = 0; i < scenes->size(); ++i) {
    const nlohmann::json& entry = (*scenes)[i];
    const std::string at = JsonParser::Pointer("/scenes", i);
    if (!entry.is_object()) {
      errors.Add(file, at, "expected an object with \"name\" and optionally \"index\"");
      continue;
    }
    for (const auto& [key, value] : entry.items())
      if (key != "name" && key != "index")
        errors.Add(file, JsonParser::Pointer(at, key), fmt::format("unknown key '{}'", key));
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || !ValidSceneName(name->get<std::string>())) {
      errors.Add(file, JsonParser::Pointer(at, "name"), "expected a scene name (a file name without '/')");
      continue;
    }
    Entry scene{name->get<std::string>(), highest + 1};
    if (const auto index = entry.find("index"); index != entry.end()) {
      // The type is tested first because get would throw on a string. The upper limit keeps the
      // index within int and leaves room for highest + 1.
      if (!index->is_number_integer() || index->get<std::int64_t>() < 0 || index->get<std::int64_t>() > 1'000'000) {
        errors.Add(file, JsonParser::Pointer(at, "index"), "expected a build index 0 or more");
        continue;
      }
      scene.index = index->get<int>();
    }
    if (settings.IndexOf(scene.name)) {
      errors.Add(file, JsonParser::Pointer(at, "name"), fmt::format("the scene '{}' is listed twice", scene.name));
      continue;
    }
    if (const std::string* other = settings.NameAt(scene.index)) {
      errors.Add(file, at, fmt::format("build index {} is already used by '{}'", scene.index, *other));
      continue;
    }
    // Only an accepted entry moves this: after indices 0 and 24 an explicit 3 leaves it at 24, so
    // the next entry without an index gets 25.
    highest = std::max(highest, scene.index);
    settings.scenes_.push_back(std::move(scene));
  }
  if (errors.size() != before) return std::nullopt;
  return settings;
}

std::optional<int> BuildSettings::IndexOf(std::string_view name) const {
  for (const Entry& e : scenes_)
    if (e.name == name) return e.index;
  return std::nullopt;
}

const std::string* BuildSettings::NameAt(int index) const {
  for (const Entry& e : scenes_)
    if (e.index == index) return &e.name;
  return nullptr;
}

std::string BuildSettings::SceneFile(std::string_view name) { return fmt::format("scenes/{}.json", name); }

}  // namespace engine
