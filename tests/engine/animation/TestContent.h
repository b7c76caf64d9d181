#pragma once
// Test helpers: in-memory content files, the repository's content directory, and a small rig
// (model, clips, controller) whose numbers the tests can reason about exactly.
#include <map>
#include <string>

#include "engine/animation/AnimationLibrary.h"

namespace engine::test {

// Content files by path; Reader() serves them to an AnimationLibrary.
struct MemoryContent {
  std::map<std::string, std::string, std::less<>> files;
  ContentReader Reader() const;
};

// The repository's content folder (SF_CONTENT_DIR, set by the test runner).
std::string ContentDir();

// A rig: "rig/model.json" (Root > Hips > Spine > Arm > Gun, plus Head), clips under "rig/" and
// "rig/controller.json" with parameters Speed, WalkAngle (floats), Armed (bool), Fire (trigger)
// and states Locomotion (1-D Speed blend: idle at 0, an angular WalkAngle blend of 2 u/s walks
// at 2, forward run of 6 u/s at 6 with a shorter cycle) and Shoot (0.5 s, not looping).
MemoryContent RigContent();

}  // namespace engine::test
