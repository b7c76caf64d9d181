#pragma once
// A particle effect on a scene object: emits from its object's pose (forward is +z) and is
// advanced by the render pass with the frame's scaled delta (frozen while paused), with or
// without a GPU. Settings are applied at creation and by ApplySettings. With playOnEnable it
// plays whenever it becomes enabled. Disabled or on an inactive object it is neither advanced
// nor drawn, and keeps its particles.
#include "engine/core/Component.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSimulation.h"

namespace engine {

class TypeRegistry;

class ParticleSystem : public Component {
 public:
  ParticleSystem() = default;
  // Copies settings; the copy starts with no particles and not playing.
  ParticleSystem(const ParticleSystem& other)
      : Component(other), settings(other.settings), playOnEnable(other.playOnEnable) {}
  static void Register(TypeRegistry& registry);

  ParticleSettings settings;
  bool playOnEnable = true;

  void Play();
  // Ends emission; live particles finish their lives.
  void Stop();
  // Ends emission and removes every particle.
  void Clear();
  // Emits `count` particles now from the object's present pose.
  void Emit(int count);
  bool isPlaying() const { return simulation_.IsPlaying(); }
  bool isAlive() const { return simulation_.IsAlive(); }
  int particleCount() const { return simulation_.ParticleCount(); }
  // Applies `settings` now (live particles go on).
  void ApplySettings() { simulation_.SetSettings(settings); }
  const ParticleSimulation& simulation() const { return simulation_; }

  // Render pass: advance by `dt` seconds and add the particles to `list`.
  void Advance(float dt);
  void Write(RenderList& list) const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ParticleSimulation simulation_;
};

}  // namespace engine
