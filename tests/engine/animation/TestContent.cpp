/*
 * Builds the content that animation tests load without touching the disk. RigContent fills a
 * path-to-text map with a model, its clips and a controller that refer to each other by path, and
 * Reader turns such a map into the callback an AnimationLibrary reads from. ContentDir serves
 * tests that want the real content folder instead.
 */
#include "TestContent.h"

#include <cstdlib>

namespace engine::test {

ContentReader MemoryContent::Reader() const {
  // The lambda captures its own copy of the map, so the reader stays valid after the MemoryContent
  // is gone, and files added later are not seen by it. A path that is not in the map gives
  // nullopt, not an empty file.
  return [files = files](std::string_view path) -> std::optional<std::string> {
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
}

std::string ContentDir() {
  const char* dir = std::getenv("SF_CONTENT_DIR");
  return dir ? dir : "content";
}

MemoryContent RigContent() {
  MemoryContent c;
  // Positions are relative to the parent, so at rest Hips stand at y 1, Spine at 1.3, Head at 1.8,
  // Arm at (0.3, 1.6, 0) and Gun at (0.3, 1.6, 0.5).
  c.files["rig/model.json"] = R"({
    "name": "rig",
    "bones": [
      {"name": "Root"},
      {"name": "Hips", "parent": "Root", "position": [0, 1, 0],
       "parts": [{"name": "pelvis", "shape": "box", "size": [0.4, 0.2, 0.2], "material": "body"}]},
      {"name": "Spine", "parent": "Hips", "position": [0, 0.3, 0]},
      {"name": "Head", "parent": "Spine", "position": [0, 0.5, 0]},
      {"name": "Arm", "parent": "Spine", "position": [0.3, 0.3, 0]},
      {"name": "Gun", "parent": "Arm", "position": [0, 0, 0.5]}
    ],
    "aimChains": [
      {"name": "gun", "tip": "Gun", "axis": [0, 0, 1],
       "links": [{"bone": "Spine", "weight": 0.5, "maxAngle": 40},
                 {"bone": "Arm", "weight": 1, "maxAngle": 60}]}
    ]
  })";
  c.files["rig/idle.json"] = R"({"name": "idle", "duration": 2, "loop": true,
    "tracks": [{"bone": "Spine", "rotation": {"wave": {"amplitude": [4, 0, 0]}}}]})";
  // Velocity and duration are passed as JSON text and pasted in unchanged, so they must be valid
  // JSON. The wave's offset repeats the rest position of Hips; without it the bob would be centred
  // on the floor instead of on height 1.
  const auto walk = [](const char* name, const char* velocity, const char* duration) {
    return std::string(R"({"name": ")") + name + R"(", "duration": )" + duration +
           R"(, "loop": true, "root": {"position": {"rate": )" + velocity +
           R"(}}, "tracks": [{"bone": "Hips", "position": {"wave": {"offset": [0, 1, 0], "amplitude": [0, 0.05, 0], "cycles": 2}}}],
             "events": [{"time": 0, "method": "Step"}]})";
  };
  c.files["rig/walk_forward.json"] = walk("walk_forward", "[0, 0, 2]", "1");
  c.files["rig/walk_right.json"] = walk("walk_right", "[2, 0, 0]", "1.2");
  c.files["rig/walk_back.json"] = walk("walk_back", "[0, 0, -2]", "0.9");
  c.files["rig/walk_left.json"] = walk("walk_left", "[-2, 0, 0]", "1.1");
  // Covers 6 * 0.6 = 3.6 units per cycle against 2 * 1 = 2 for the forward walk, so blending the
  // two has to deal with both speed and cycle length.
  c.files["rig/run_forward.json"] = walk("run_forward", "[0, 0, 6]", "0.6");
  c.files["rig/shoot.json"] = R"({"name": "shoot", "duration": 0.5,
    "tracks": [{"bone": "Arm", "rotation": {"keys": [[0, 0, 0, 0], [0.25, -20, 0, 0], [0.5, 0, 0, 0]]}}],
    "events": [{"time": 0.2, "method": "Bang"}]})";
  // Walk angles match the clips' root motion: 90 is +x and -90 is -x. No child sits at 180, so 135
  // is halfway between right and back only because the blend is angular and wraps round to -180.
  c.files["rig/controller.json"] = R"({
    "name": "rig",
    "model": "rig/model.json",
    "parameters": [
      {"name": "Speed", "type": "float"},
      {"name": "WalkAngle", "type": "float"},
      {"name": "Armed", "type": "bool"},
      {"name": "Fire", "type": "trigger"}
    ],
    "states": [
      {"name": "Locomotion", "motion": {"blend1d": {"parameter": "Speed", "children": [
        {"threshold": 0, "motion": {"clip": "rig/idle.json"}},
        {"threshold": 2, "motion": {"blend1d": {"parameter": "WalkAngle", "angular": true, "children": [
          {"threshold": -180, "motion": {"clip": "rig/walk_back.json"}},
          {"threshold": -90, "motion": {"clip": "rig/walk_left.json"}},
          {"threshold": 0, "motion": {"clip": "rig/walk_forward.json"}},
          {"threshold": 90, "motion": {"clip": "rig/walk_right.json"}}]}}},
        {"threshold": 6, "motion": {"clip": "rig/run_forward.json"}}]}}},
      {"name": "Shoot", "motion": {"clip": "rig/shoot.json"}}
    ],
    "transitions": [
      {"from": "Locomotion", "to": "Shoot", "when": [{"parameter": "Fire"}, {"parameter": "Armed", "is": true}], "duration": 0.1},
      {"from": "Shoot", "to": "Locomotion", "exitTime": 1, "duration": 0.1}
    ]
  })";
  return c;
}

}  // namespace engine::test
