/*
 * Builds the layer table from parsed JSON and answers lookups by name, number and pair. FromJson
 * fills the names first, because the ignore-raycast layer and the ignored pairs are given by name
 * and resolved through Find. It keeps going after most problems so that one load reports as many
 * as possible, and returns a table only if it added none. Each row of the collision matrix is a
 * 32-bit mask with one bit per layer.
 */
#include "engine/content/LayerTable.h"

#include <fmt/format.h>

#include "engine/content/JsonParser.h"

namespace engine {

LayerTable::LayerTable() {
  names_[0] = "Default";
  names_[2] = "IgnoreRaycast";
  collides_.fill(0xFFFFFFFFu);
}

std::optional<LayerTable> LayerTable::FromJson(const nlohmann::json& document, std::string_view fileView,
                                               ContentErrors& errors) {
  const std::string file(fileView);
  const std::size_t before = errors.size();
  LayerTable table;
  // Drops the constructor's default names, so a document must declare even "Default" itself; the
  // all-ones collision rows stay as the starting point.
  table.names_.fill({});
  if (!document.is_object()) {
    errors.Add(file, "", "expected an object with \"kind\": \"layers\"");
    return std::nullopt;
  }
  for (const auto& [key, value] : document.items())
    if (key != "kind" && key != "layers" && key != "ignoreRaycast" && key != "ignoredCollisions")
      errors.Add(file, JsonParser::Pointer("", key), fmt::format("unknown key '{}'", key));

  const auto layers = document.find("layers");
  if (layers == document.end() || !layers->is_object()) {
    errors.Add(file, "/layers", "expected an object of layer names and numbers 0-31");
  } else {
    for (const auto& [name, number] : layers->items()) {
      const std::string at = JsonParser::Pointer("/layers", name);
      if (name.empty()) {
        errors.Add(file, at, "a layer name cannot be empty");
      } else if (!number.is_number_integer() || number.get<std::int64_t>() < 0 || number.get<std::int64_t>() > 31) {
        // A float such as 3.0 is refused too. An unsigned value too big for 64 signed bits turns
        // negative when converted, so the range test still catches it.
        errors.Add(file, at, "expected a layer number 0-31");
      } else {
        auto layer = static_cast<std::size_t>(number.get<int>());
        // Two names may not share a number; the first one met keeps it, and later lookups of the
        // other name fail as unknown.
        if (!table.names_[layer].empty())
          errors.Add(file, at, fmt::format("layer {} is already named '{}'", layer, table.names_[layer]));
        else
          table.names_[layer] = name;
      }
    }
  }

  const auto ignore = document.find("ignoreRaycast");
  if (ignore == document.end() || !ignore->is_string()) {
    errors.Add(file, "/ignoreRaycast", "expected the name of the ignore-raycast layer");
  } else if (auto layer = table.Find(ignore->get<std::string>())) {
    table.ignoreRaycast_ = *layer;
  } else {
    errors.Add(file, "/ignoreRaycast", fmt::format("unknown layer '{}'", ignore->get<std::string>()));
  }

  if (const auto pairs = document.find("ignoredCollisions"); pairs != document.end()) {
    if (!pairs->is_array()) {
      errors.Add(file, "/ignoredCollisions", "expected an array of [layer, layer] pairs");
    } else {
      for (std::size_t i = 0; i < pairs->size(); ++i) {
        const nlohmann::json& pair = (*pairs)[i];
        const std::string at = JsonParser::Pointer("/ignoredCollisions", i);
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
          errors.Add(file, at, "expected a pair of layer names");
          continue;
        }
        auto a = table.Find(pair[0].get<std::string>());
        auto b = table.Find(pair[1].get<std::string>());
        if (!a) errors.Add(file, JsonParser::Pointer(at, 0), fmt::format("unknown layer '{}'", pair[0].get<std::string>()));
        if (!b) errors.Add(file, JsonParser::Pointer(at, 1), fmt::format("unknown layer '{}'", pair[1].get<std::string>()));
        if (!a || !b) continue;
        // Both rows are cleared to keep the matrix symmetric: for layers 8 and 9, row 8 loses bit
        // 9 and row 9 loses bit 8. Listing a pair twice changes nothing, and pairing a layer with
        // itself stops collisions within it.
        table.collides_[static_cast<std::size_t>(*a)] &= ~(1u << *b);
        table.collides_[static_cast<std::size_t>(*b)] &= ~(1u << *a);
      }
    }
  }
  // Compares counts because `errors` may already hold problems from elsewhere, which must not fail
  // this table.
  if (errors.size() != before) return std::nullopt;
  return table;
}

std::optional<int> LayerTable::Find(std::string_view name) const {
  // Unnamed layers are stored as empty strings, so without this check an empty name would match
  // the first of them.
  if (name.empty()) return std::nullopt;
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  return std::nullopt;
}

std::string_view LayerTable::NameOf(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return {};
  return names_[static_cast<std::size_t>(layer)];
}

bool LayerTable::Collides(int a, int b) const {
  // The range check also protects the shift below, which is undefined for a negative count or one
  // of 32 and more.
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (collides_[static_cast<std::size_t>(a)] >> b) & 1u;
}

}  // namespace engine
