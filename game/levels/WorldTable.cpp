/*
 * Turns the JSON world table into WorldStyle values and checks each value as it is read. Text goes
 * through the JSON parser first; the resulting document is handed to a Reader, which descends from
 * the table to its worlds, and from each world to its props, parts and lamps. A bad value is
 * recorded in one shared error list and reading goes on, so a single run can report many problems.
 * The caller gets either all the worlds or an empty list with the errors.
 */
#include "game/levels/WorldTable.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/ContentErrors.h"
#include "engine/content/JsonParser.h"

namespace blockout {
namespace {

using engine::JsonParser;
using Json = nlohmann::json;

// Serves one document: Read moves the error list out at the end, so a second Read on the same
// object would start from a moved-from list. The file name and the exists callback are held by
// reference and must outlive the Reader.
class Reader {
 public:
  Reader(const std::string& file, const std::function<bool(const std::string&)>& exists)
      : file_(file), exists_(exists) {}

  WorldTable Read(const Json& document) {
    WorldTable table;
    if (!document.is_object()) {
      Error("", "the world table must be an object");
      table.errors = std::move(errors_);
      return table;
    }
    // "comment" is accepted here but never read, so authors can leave notes in the table.
    Keys(document, "", {"kind", "comment", "worlds"});
    // A missing kind yields a null value, which differs from the expected string, so absent and
    // wrong kinds get the same error.
    if (document.value("kind", Json()) != kWorldTableKind)
      Error("/kind", fmt::format("the world table's kind must be \"{}\"", kWorldTableKind));
    const Json* worlds = Member(document, "", "worlds");
    if (worlds && !worlds->is_array()) Error("/worlds", "must be an array of worlds");
    // Member has already reported a missing list. An empty array passes and gives a table with no
    // worlds and no errors.
    if (worlds && worlds->is_array()) {
      std::set<std::string> names;
      for (std::size_t i = 0; i < worlds->size(); ++i) {
        const std::string at = JsonParser::Pointer("/worlds", i);
        std::optional<WorldStyle> world = World((*worlds)[i], at);
        if (!world) continue;
        // Only worlds that read cleanly enter the set, so a name shared with a rejected world is
        // not reported as a duplicate until that world is mended.
        if (!names.insert(world->name).second)
          Error(at + "/name", fmt::format("the world '{}' is listed twice", world->name));
        table.worlds.push_back(std::move(*world));
      }
    }
    // The errors move first because the next check reads them from the table. One error anywhere
    // drops every world, including the good ones pushed above.
    table.errors = std::move(errors_);
    if (!table.errors.empty()) table.worlds.clear();
    return table;
  }

 private:
  void Error(std::string where, std::string reason) {
    errors_.Add(file_, where.empty() ? "/" : std::move(where), std::move(reason));
  }

  // Reports every member of `object` that is not one of `known`.
  void Keys(const Json& object, const std::string& at, std::initializer_list<const char*> known) {
    for (const auto& [key, value] : object.items()) {
      bool found = false;
      for (const char* k : known) found = found || key == k;
      if (!found) {
        std::string list;
        for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        Error(JsonParser::Pointer(at, key), fmt::format("unknown key '{}' (one of {})", key, list));
      }
    }
  }

  // A missing key has no location of its own, so the error points at the enclosing object. The
  // returned pointer refers into the document and holds only while that lives unchanged.
  const Json* Member(const Json& object, const std::string& at, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) {
      Error(at, fmt::format("'{}' is missing", key));
      return nullptr;
    }
    return &*it;
  }

  // An empty result means the error is already recorded, so callers substitute a placeholder
  // without reporting again.
  std::optional<std::string> String(const Json& object, const std::string& at, const char* key) {
    const Json* value = Member(object, at, key);
    if (!value) return std::nullopt;
    if (!value->is_string() || value->get<std::string>().empty()) {
      Error(JsonParser::Pointer(at, key),
            fmt::format("must be a non-empty string, not {}", JsonParser::KindName(*value)));
      return std::nullopt;
    }
    return value->get<std::string>();
  }

  // A resource path that must name a content file.
  std::optional<std::string> Resource(const Json& object, const std::string& at, const char* key,
                                      const std::string& prefix = {}) {
    // The prefix is used for the check and the message but is not part of the result. With prefix
    // "materials/worlds/Facility/" and value "Glow", the joined path is looked up and "Glow" is
    // returned; WorldStyle::Material joins them again later.
    std::optional<std::string> path = String(object, at, key);
    if (path && !exists_(prefix + *path)) {
      Error(JsonParser::Pointer(at, key), fmt::format("no content file {}{}.json", prefix, *path));
      return std::nullopt;
    }
    return path;
  }

  std::optional<glm::vec3> Vector(const Json& value, const std::string& at, bool positive) {
    float v[3] = {0, 0, 0};
    if (!JsonParser::ReadFloats(value, v, 3) || (positive && (v[0] <= 0 || v[1] <= 0 || v[2] <= 0))) {
      Error(at, positive ? "must be [x, y, z] with every size above 0" : "must be [x, y, z]");
      return std::nullopt;
    }
    return glm::vec3(v[0], v[1], v[2]);
  }

  std::optional<WorldStyle> World(const Json& world, const std::string& at) {
    if (!world.is_object()) {
      Error(at, "a world must be an object");
      return std::nullopt;
    }
    // The error count on entry is compared with the count on exit. A problem at any depth below
    // this world raises it, so placeholders such as the empty strings below never leave in a
    // returned style.
    const std::size_t before = errors_.size();
    Keys(world, at, {"name", "environment", "music", "palette", "surfaces", "props"});
    WorldStyle style;
    style.name = String(world, at, "name").value_or("");
    style.environment = Resource(world, at, "environment").value_or("");
    style.music = Resource(world, at, "music").value_or("");
    style.palette = String(world, at, "palette").value_or("");
    if (const Json* surfaces = Member(world, at, "surfaces")) {
      const std::string sat = at + "/surfaces";
      if (!surfaces->is_object()) {
        Error(sat, "must be an object naming a palette material for floor, wall, highCover and lowCover");
      } else {
        Keys(*surfaces, sat, {"floor", "wall", "highCover", "lowCover", "trim", "lines", "lineEvery"});
        // The palette has to be read before this point, since surface and prop materials are
        // looked up inside its folder.
        const std::string prefix = style.palette + "/";
        style.floor = Resource(*surfaces, sat, "floor", prefix).value_or("");
        style.wall = Resource(*surfaces, sat, "wall", prefix).value_or("");
        style.highCover = Resource(*surfaces, sat, "highCover", prefix).value_or("");
        style.lowCover = Resource(*surfaces, sat, "lowCover", prefix).value_or("");
        // Resource treats an absent key as an error, so the optional trim and lines are tested for
        // presence first.
        if (surfaces->contains("trim")) style.trim = Resource(*surfaces, sat, "trim", prefix).value_or("");
        if (surfaces->contains("lines")) style.lines = Resource(*surfaces, sat, "lines", prefix).value_or("");
        if (auto every = surfaces->find("lineEvery"); every != surfaces->end()) {
          // The type is tested first because converting a string to int would throw. A value
          // written 2.0 is refused too, as it is stored as floating point.
          if (every->is_number_integer() && every->get<int>() >= 1 && every->get<int>() <= 8)
            style.lineEvery = every->get<int>();
          else Error(sat + "/lineEvery", "must be a whole number of cells from 1 to 8");
        }
      }
    }
    if (auto props = world.find("props"); props != world.end()) {
      if (!props->is_array()) Error(at + "/props", "must be an array of props");
      else
        for (std::size_t i = 0; i < props->size(); ++i)
          if (auto prop = Prop((*props)[i], JsonParser::Pointer(at + "/props", i), style.palette + "/"))
            style.props.push_back(std::move(*prop));
    }
    if (errors_.size() != before) return std::nullopt;
    return style;
  }

  // The palette argument already ends in a slash, ready to be put before a material name.
  std::optional<WorldStyle::Prop> Prop(const Json& prop, const std::string& at, const std::string& palette) {
    if (!prop.is_object()) {
      Error(at, "a prop must be an object");
      return std::nullopt;
    }
    const std::size_t before = errors_.size();
    Keys(prop, at, {"name", "collider", "parts", "lamp"});
    WorldStyle::Prop out;
    out.name = String(prop, at, "name").value_or("");
    // A malformed collider leaves the field empty, which would otherwise mean walk-through; the
    // error count check below rejects the prop instead.
    if (auto collider = prop.find("collider"); collider != prop.end())
      out.collider = Vector(*collider, at + "/collider", true);
    if (const Json* parts = Member(prop, at, "parts")) {
      if (!parts->is_array() || parts->empty()) Error(at + "/parts", "must be an array of at least one part");
      else
        for (std::size_t i = 0; i < parts->size(); ++i)
          if (auto part = Part((*parts)[i], JsonParser::Pointer(at + "/parts", i), palette)) out.parts.push_back(*part);
    }
    if (auto lamp = prop.find("lamp"); lamp != prop.end()) out.lamp = Lamp(*lamp, at + "/lamp");
    if (errors_.size() != before) return std::nullopt;
    return out;
  }

  std::optional<WorldStyle::Part> Part(const Json& part, const std::string& at, const std::string& palette) {
    if (!part.is_object()) {
      Error(at, "a part must be an object");
      return std::nullopt;
    }
    const std::size_t before = errors_.size();
    Keys(part, at, {"mesh", "material", "position", "scale", "rotation"});
    WorldStyle::Part out;
    out.mesh = Resource(part, at, "mesh").value_or("");
    out.material = Resource(part, at, "material", palette).value_or("");
    if (auto it = part.find("position"); it != part.end())
      out.position = Vector(*it, at + "/position", false).value_or(glm::vec3(0));
    if (auto it = part.find("rotation"); it != part.end())
      out.rotation = Vector(*it, at + "/rotation", false).value_or(glm::vec3(0));
    // A single positive number scales all axes alike: 2 becomes (2, 2, 2). Anything else,
    // including 0 or a negative number, goes on to Vector.
    if (auto it = part.find("scale"); it != part.end()) {
      if (it->is_number() && it->get<double>() > 0) out.scale = glm::vec3(it->get<float>());
      else out.scale = Vector(*it, at + "/scale", true).value_or(glm::vec3(1));
    }
    if (errors_.size() != before) return std::nullopt;
    return out;
  }

  // Unlike Prop and Part, this returns a lamp even when a field was bad. Prop relies on its own
  // error count to discard the result, and any new caller must do likewise.
  std::optional<WorldStyle::Lamp> Lamp(const Json& lamp, const std::string& at) {
    if (!lamp.is_object()) {
      Error(at, "a lamp must be an object");
      return std::nullopt;
    }
    Keys(lamp, at, {"color", "intensity", "range", "height"});
    WorldStyle::Lamp out;
    if (auto it = lamp.find("color"); it != lamp.end()) {
      // The length test guards the index that follows. "#FFAA00" passes, "#FFF" fails on length
      // and "#GG0000" on its first digit.
      const bool ok = it->is_string() && it->get<std::string>().size() == 7 && it->get<std::string>()[0] == '#' &&
                      it->get<std::string>().find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
      if (ok) out.color = it->get<std::string>();
      else Error(at + "/color", "must be a colour \"#RRGGBB\"");
    }
    // An absent key or a refused value leaves the field at its default from WorldStyle::Lamp. The
    // inclusive flag decides whether the minimum itself is allowed: an intensity or height of 0 is
    // accepted, a range of 0 is not.
    auto number = [&](const char* key, float& field, float min, bool inclusive) {
      auto it = lamp.find(key);
      if (it == lamp.end()) return;
      if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<float>() < min ||
          (!inclusive && it->get<float>() == min))
        Error(JsonParser::Pointer(at, key),
              fmt::format("must be a number {} {:g}", inclusive ? "of at least" : "above", min));
      else field = it->get<float>();
    };
    number("intensity", out.intensity, 0.0f, true);
    number("range", out.range, 0.0f, false);
    number("height", out.height, 0.0f, true);
    return out;
  }

  const std::string& file_;
  const std::function<bool(const std::string&)>& exists_;
  engine::ContentErrors errors_;
};

}  // namespace

WorldTable ReadWorldTable(const nlohmann::json& document, const std::string& file,
                          const std::function<bool(const std::string& resource)>& exists) {
  return Reader(file, exists).Read(document);
}

WorldTable ParseWorldTable(const std::string& text, const std::string& file,
                           const std::function<bool(const std::string& resource)>& exists) {
  engine::ContentErrors parseErrors;
  std::optional<nlohmann::json> document = JsonParser::Parse(text, file, parseErrors);
  // After a syntax error there is nothing to check, so the table carries only the parser's errors
  // and no worlds.
  if (!document) {
    WorldTable table;
    table.errors = std::move(parseErrors);
    return table;
  }
  return ReadWorldTable(*document, file, exists);
}

}  // namespace blockout
