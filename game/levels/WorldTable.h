#pragma once
// The worlds' looks for the blockout tool, read from content/levels/worlds.json (kind
// "levelWorlds"; the format is documented in content/levels/README.md): for each world the
// environment template, the palette folder and which palette material paints which surface,
// and the props that stand on the layouts' prop spots.
#include <functional>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentErrors.h"

namespace blockout {

struct WorldStyle {
  struct Part {
    std::string mesh;          // resource path of a mesh asset
    std::string material;      // a material of the palette ("Glow")
    glm::vec3 position{0.0f};  // metres, from the prop's foot
    glm::vec3 scale{1.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
  };
  struct Lamp {
    std::string color = "#FFFFFF";  // "#RRGGBB"
    float intensity = 1.0f;         // >= 0
    float range = 6.0f;             // metres, > 0
    float height = 2.0f;            // metres above the prop's foot
  };
  struct Prop {
    std::string name;
    std::optional<glm::vec3> collider;  // solid box from the foot up (metres); none: walk-through
    std::vector<Part> parts;            // at least one
    std::optional<Lamp> lamp;           // a point light on the prop
  };

  std::string name;                              // "Facility"; the scenes are <name>_<Layout>
  std::string environment;                       // template of the sky, fog and sun
  std::string music;                             // template of the level's music player
  std::string palette;                           // folder of the world's materials ("materials/worlds/Facility")
  std::string floor, wall, highCover, lowCover;  // palette material names per surface
  std::string trim;                              // caps on the walls' tops; empty: none
  std::string lines;                             // thin lines painted on the floor along cell edges; empty: none
  int lineEvery = 2;                             // cells between floor lines [1..8]
  std::vector<Prop> props;                       // stood on the prop spots in turn

  // The resource path of a palette material.
  std::string Material(const std::string& name) const { return palette + "/" + name; }
};

struct WorldTable {
  std::vector<WorldStyle> worlds;
  engine::ContentErrors errors;  // the table is usable only when this is empty
};

// Reads the table from a parsed document of `file`. `exists` answers whether a resource path
// ("templates/worlds/FacilityEnvironment") names a content file; every path the table gives is
// checked with it. Problems carry JSON pointers.
WorldTable ReadWorldTable(const nlohmann::json& document, const std::string& file,
                          const std::function<bool(const std::string& resource)>& exists);

// Parses the text of `file` (comments allowed, as in all content) and reads it; a syntax error is
// reported with its line and column.
WorldTable ParseWorldTable(const std::string& text, const std::string& file,
                           const std::function<bool(const std::string& resource)>& exists);

inline constexpr const char* kWorldTableKind = "levelWorlds";
// The table's file, below the content folder.
inline constexpr const char* kWorldTableFile = "levels/worlds.json";

}  // namespace blockout
