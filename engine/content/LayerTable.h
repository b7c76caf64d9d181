#pragma once
// Named collision layers 0-31, the ignore-raycast layer and the symmetric collision matrix.
// A layer mask is a 32-bit set with bit n for layer n. The content file (content/layers.json):
//
//   { "layers": { "Default": 0, "IgnoreRaycast": 2, "Player": 8, "Enemy": 9 },
//     "ignoreRaycast": "IgnoreRaycast",
//     "ignoreCollisions": [ ["Enemy", "Enemy"], ["Player", "Enemy"] ] }
//
// "layers" is required; "ignoreRaycast" defaults to layer 2 (named "IgnoreRaycast" when the
// file leaves layer 2 unnamed); every pair not listed in "ignoreCollisions" collides.
// Problems are reported at their JSON pointers, those of the whole document at "/".
#include <nlohmann/json_fwd.hpp>

#include "engine/content/ContentErrors.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LayerTable {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kDefaultIgnoreRaycastLayer = 2;

  // Layer 0 "Default" and layer 2 "IgnoreRaycast" (the ignore-raycast layer); all pairs collide.
  LayerTable();

  // Reads the format above. Appends every problem to `errors` and returns nullopt when there
  // was any; `file` only labels the errors.
  static std::optional<LayerTable> FromJson(const nlohmann::json& json, std::string_view file, ContentErrors& errors);
  // Reads and parses `path`; unreadable files and JSON syntax errors are reported as errors of
  // the whole file, at "/".
  static std::optional<LayerTable> LoadFile(const std::string& path, ContentErrors& errors);

  // Layer index of `name`, or nullopt when no layer has that name.
  std::optional<int> IndexOf(std::string_view name) const;
  // Name of `layer` [0, 31]; empty when unnamed or out of range.
  const std::string& NameOf(int layer) const;
  // Mask with the bits of all `names`; nullopt when any name is unknown.
  std::optional<std::uint32_t> MaskOf(std::span<const std::string> names) const;

  int IgnoreRaycastLayer() const { return ignoreRaycast_; }
  // Every layer except the ignore-raycast layer: the mask for "anything that can be seen".
  std::uint32_t AllButIgnoreRaycast() const { return ~(1u << ignoreRaycast_); }

  // Whether colliders on layers `a` and `b` [0, 31] touch each other (bodies, capsules, triggers).
  bool Collides(int a, int b) const;
  void SetCollides(int a, int b, bool collide);
  // Bit n set when `layer` collides with layer n.
  std::uint32_t CollisionMask(int layer) const;

 private:
  std::array<std::string, kLayerCount> names_;
  std::array<std::uint32_t, kLayerCount> collides_;
  int ignoreRaycast_ = kDefaultIgnoreRaycastLayer;
};

}  // namespace engine
