#pragma once
// The layer table of content/layers.json: names of the layers 0-31, the ignore-raycast layer and
// the collision matrix (every pair of layers collides unless listed as ignored).
//
//   { "kind": "layers",
//     "layers": { "Default": 0, "IgnoreRaycast": 2, "Player": 8, "Enemy": 9 },
//     "ignoreRaycast": "IgnoreRaycast",
//     "ignoredCollisions": [["Player", "Enemy"]] }
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"

namespace engine {

class LayerTable {
 public:
  static constexpr int kLayerCount = 32;

  // A table with only "Default" (0) and "IgnoreRaycast" (2), every pair colliding.
  LayerTable();
  // The table described by `document` (the parsed layers.json), or nullopt with every problem
  // added under `file`.
  static std::optional<LayerTable> FromJson(const nlohmann::json& document, std::string_view file,
                                            ContentErrors& errors);

  // The layer named `name`, or nullopt.
  std::optional<int> Find(std::string_view name) const;
  // The name of `layer` (empty for an unnamed layer or one outside 0-31).
  std::string_view NameOf(int layer) const;
  // Objects on this layer are skipped by ray and sweep queries unless the mask names it.
  int ignoreRaycastLayer() const { return ignoreRaycast_; }
  // Whether colliders on layers `a` and `b` (0-31) collide; symmetric.
  bool Collides(int a, int b) const;

 private:
  std::array<std::string, kLayerCount> names_;
  std::array<std::uint32_t, kLayerCount> collides_;  // bit b of row a: a and b collide
  int ignoreRaycast_ = 2;
};

}  // namespace engine
