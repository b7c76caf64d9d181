#pragma once
// CPU particle simulation, identical with or without a GPU (headless keeps the same state).
// Play starts a cycle (and restarts a stopped one); Stop ends emission and lets live particles
// finish unless asked to clear them; Emit adds particles at once, even while stopped. A steady
// system allocates nothing: storage is reserved for maxParticles when the settings are applied.
#include "engine/render/ParticleSettings.h"
#include "engine/render/RenderList.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class ParticleSimulation {
 public:
  explicit ParticleSimulation(ParticleSettings settings = {});

  const ParticleSettings& Settings() const { return settings_; }
  // Replaces the settings; live particles keep going (beyond a smaller maximum they are dropped).
  void SetSettings(ParticleSettings settings);

  void Play();
  void Stop(bool clearParticles = false);
  // Emits `count` particles now at the emitter pose of the last Update or SetEmitter
  // (identity before either).
  void Emit(int count);
  // Moves the emitter without advancing time (the next emissions start there).
  void SetEmitter(const glm::mat4& emitterWorld) { emitter_ = emitterWorld; }
  bool IsPlaying() const { return playing_; }
  // Playing, or still showing particles.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  float Time() const { return time_; }  // seconds into the current cycle

  // Advances by `dt` seconds (>= 0) with the emitter at `emitterWorld` (its +z is forward).
  void Update(float dt, const glm::mat4& emitterWorld);
  // Appends the live particles to `list`: one run of quads on `layer`, or streak lines.
  void Write(RenderList& list, std::uint32_t layer) const;
  // World position of particle i (< ParticleCount()).
  glm::vec3 ParticlePosition(int i) const;

 private:
  struct Particle {
    glm::vec3 position;  // world, or emitter-local for SimulationSpace::Local
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;
  };

  void Spawn(int count);
  float Random01();
  float RandomRange(glm::vec2 range) { return range.x + (range.y - range.x) * Random01(); }

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  std::vector<std::uint8_t> burstFired_;
  glm::mat4 emitter_{1.0f};
  std::uint64_t random_;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;  // fractional particles owed by the rate
  bool playing_ = false;
  mutable std::vector<ParticleVertex> scratch_;
};

}  // namespace engine
