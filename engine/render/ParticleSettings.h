#pragma once
// How a particle system emits and ages its particles. Ranges are (min, max), drawn uniformly.
#include "engine/render/Colour.h"
#include "engine/render/Material.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

enum class SimulationSpace {
  Local,  // particles move with the emitter
  World,  // particles stay where they were emitted
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle, [0, duration]
  int count = 10;     // particles emitted at once
};

struct ParticleSettings {
  float duration = 1.0f;                     // seconds per cycle (> 0)
  bool looping = true;                       // otherwise emission stops after one cycle
  float rate = 10.0f;                        // particles per second while emitting (>= 0)
  std::vector<ParticleBurst> bursts;         // once per cycle each
  glm::vec2 lifetime{1.0f, 1.0f};            // seconds
  glm::vec2 speed{1.0f, 2.0f};               // world units per second along the emission direction
  glm::vec2 startSize{0.1f, 0.1f};           // world units
  glm::vec2 sizeOverLife{1.0f, 0.0f};        // size factor at birth, at death (linear between)
  Colour startColour{1.0f};                  // colour at birth
  Colour endColour{1.0f, 1.0f, 1.0f, 0.0f};  // colour at death (linear between)
  float coneAngle = 25.0f;                   // degrees off the emitter's forward (+z); 180 emits all ways
  float shapeRadius = 0.0f;                  // world units: particles start inside this sphere
  glm::vec3 gravity{0.0f};                   // world units per second², world frame
  float drag = 0.0f;                         // fraction of speed lost per second, [0, 1]
  SimulationSpace space = SimulationSpace::World;
  int maxParticles = 256;  // alive at once (>= 1); extra emissions are dropped
  BlendMode blend = BlendMode::Additive;
  // 0 draws camera-facing quads. Above 0 each particle is drawn as a streak (a line as wide as
  // its size) reaching back along its velocity by this many seconds of motion: tracers, sparks.
  float streak = 0.0f;
  int seed = 1;  // start of the system's own random sequence
};

}  // namespace engine
