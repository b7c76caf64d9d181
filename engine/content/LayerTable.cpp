/*
 * Builds and answers questions about a table of 32 layers: their names, the layer that raycasts
 * ignore and one row of collision bits per layer. LoadFile reads and parses the text and hands the
 * JSON to FromJson, which reads the layer names first because the other two fields refer to them.
 * FromJson carries on after a problem and gives up the table only at the end. The queries accept
 * out-of-range layers and answer them with an empty name, false or an empty mask.
 */
#include "engine/content/LayerTable.h"

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace engine {
namespace {

// Guards array indexes and shift counts alike: shifting a 32-bit value by 32 or more is undefined.
bool ValidLayer(int layer) { return layer >= 0 && layer < LayerTable::kLayerCount; }

// One JSON pointer reference token: '~' and '/' are escaped as "~0" and "~1".
std::string PointerToken(const std::string& key) {
  std::string token;
  for (const char c : key) {
    if (c == '~') token += "~0";
    else if (c == '/') token += "~1";
    else token += c;
  }
  return token;
}

// NameOf returns a reference, so the empty name must outlive the call.
const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

}  // namespace

LayerTable::LayerTable() {
  collides_.fill(~0u);
  names_[0] = "Default";
  names_[kDefaultIgnoreRaycastLayer] = "IgnoreRaycast";
}

std::optional<LayerTable> LayerTable::FromJson(const nlohmann::json& json, std::string_view file,
                                               ContentErrors& errors) {
  // `errors` may already hold problems from elsewhere; comparing sizes at the end makes only those
  // added here count.
  const std::size_t errorsBefore = errors.size();
  auto fail = [&](std::string pointer, std::string reason) {
    errors.Add(std::string(file), std::move(pointer), std::move(reason));
  };

  LayerTable table;
  // Drops the names set by the constructor, or a file naming layer 0 "Player" would clash with
  // "Default". The collision rows keep their all-ones start.
  table.names_.fill(std::string());
  if (!json.is_object()) {
    fail("/", "expected an object with \"layers\"");
    return std::nullopt;
  }
  for (const auto& [key, value] : json.items()) {
    if (key != "layers" && key != "ignoreRaycast" && key != "ignoreCollisions") {
      fail("/" + PointerToken(key), "unknown field (expected \"layers\", \"ignoreRaycast\", \"ignoreCollisions\")");
    }
  }

  const auto layers = json.find("layers");
  if (layers == json.end()) {
    fail("/layers", "missing (an object from layer name to index 0-31)");
  } else if (!layers->is_object()) {
    fail("/layers", "expected an object from layer name to index 0-31");
  } else {
    for (const auto& [name, value] : layers->items()) {
      const std::string pointer = "/layers/" + PointerToken(name);
      // An empty string in names_ marks an unnamed layer, so it cannot serve as a name.
      if (name.empty()) {
        fail(pointer, "a layer name must not be empty");
      } else if (!value.is_number_integer() || !ValidLayer(value.get<int>())) {
        fail(pointer, "expected a layer index from 0 to 31");
      } else if (const int index = value.get<int>(); !table.names_[index].empty()) {
        fail(pointer, fmt::format("layer {} is already named \"{}\"", index, table.names_[index]));
      } else {
        table.names_[index] = name;
      }
    }
  }

  const auto ignore = json.find("ignoreRaycast");
  if (ignore == json.end()) {
    table.ignoreRaycast_ = kDefaultIgnoreRaycastLayer;
    if (table.names_[kDefaultIgnoreRaycastLayer].empty()) {
      table.names_[kDefaultIgnoreRaycastLayer] = "IgnoreRaycast";
    }
  } else if (!ignore->is_string()) {
    fail("/ignoreRaycast", "expected the name of a layer");
  } else if (const auto index = table.IndexOf(ignore->get<std::string>())) {
    table.ignoreRaycast_ = *index;
  } else {
    fail("/ignoreRaycast", fmt::format("no layer is named \"{}\"", ignore->get<std::string>()));
  }

  const auto pairs = json.find("ignoreCollisions");
  if (pairs != json.end()) {
    if (!pairs->is_array()) {
      fail("/ignoreCollisions", "expected an array of [layer, layer] name pairs");
    } else {
      for (std::size_t i = 0; i < pairs->size(); ++i) {
        const auto& pair = (*pairs)[i];
        const std::string pointer = fmt::format("/ignoreCollisions/{}", i);
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
          fail(pointer, "expected a pair of layer names");
          continue;
        }
        // Both names are looked up before either is reported, so a pair with two unknown names
        // gives two errors.
        const auto a = table.IndexOf(pair[0].get<std::string>());
        const auto b = table.IndexOf(pair[1].get<std::string>());
        if (!a) fail(pointer + "/0", fmt::format("no layer is named \"{}\"", pair[0].get<std::string>()));
        if (!b) fail(pointer + "/1", fmt::format("no layer is named \"{}\"", pair[1].get<std::string>()));
        if (a && b) table.SetCollides(*a, *b, false);
      }
    }
  }

  if (errors.size() != errorsBefore) return std::nullopt;
  return table;
}

std::optional<LayerTable> LayerTable::LoadFile(const std::string& path, ContentErrors& errors) {
  FileReader::Text file = FileReader::ReadText(path, kContentFileLimit);
  if (!file) {
    errors.Add(path, "/", file.error->reason);
    return std::nullopt;
  }
  std::istringstream in(file.text);
  nlohmann::json json;
  try {
    in >> json;
  } catch (const nlohmann::json::exception& e) {
    errors.Add(path, "/", fmt::format("invalid JSON: {}", e.what()));
    return std::nullopt;
  }
  return FromJson(json, path, errors);
}

std::optional<int> LayerTable::IndexOf(std::string_view name) const {
  // Without this check an empty name would match the first unnamed layer.
  if (name.empty()) return std::nullopt;
  for (int i = 0; i < kLayerCount; ++i) {
    if (names_[i] == name) return i;
  }
  return std::nullopt;
}

const std::string& LayerTable::NameOf(int layer) const { return ValidLayer(layer) ? names_[layer] : EmptyName(); }

std::optional<std::uint32_t> LayerTable::MaskOf(std::span<const std::string> names) const {
  // Layers 0 and 8 give 1 | 256 = 257. An empty list gives mask 0, which differs from the nullopt
  // for an unknown name.
  std::uint32_t mask = 0;
  for (const std::string& name : names) {
    const auto index = IndexOf(name);
    if (!index) return std::nullopt;
    mask |= 1u << *index;
  }
  return mask;
}

bool LayerTable::Collides(int a, int b) const {
  // The range checks come first, so the index and the shift are only evaluated for valid layers.
  return ValidLayer(a) && ValidLayer(b) && ((collides_[a] >> b) & 1u) != 0;
}

void LayerTable::SetCollides(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    LogError(fmt::format("physics: SetCollides: layers {} and {} must both be in 0-31", a, b));
    return;
  }
  // Both rows change together to keep the matrix symmetric. Turning off 8 and 9 clears bit 9 in
  // row 8 (0xFFFFFFFF becomes 0xFFFFFDFF) and bit 8 in row 9; with a equal to b, the layer stops
  // colliding with itself.
  if (collide) {
    collides_[a] |= 1u << b;
    collides_[b] |= 1u << a;
  } else {
    collides_[a] &= ~(1u << b);
    collides_[b] &= ~(1u << a);
  }
}

std::uint32_t LayerTable::CollisionMask(int layer) const { return ValidLayer(layer) ? collides_[layer] : 0u; }

}  // namespace engine
