/*
 * Ages, moves and emits particles on the CPU, then writes them out as quads or streaks. Update
 * advances the particles already alive before it emits, so new ones start at age zero and first
 * move on the next call. Rate emission, bursts and Emit all go through Spawn, which uses the
 * latest emitter pose and the private random sequence. In Local space, positions and velocities
 * stay in the emitter's frame and are transformed only when read.
 */
#include "engine/render/ParticleSimulation.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// The zero is a placeholder; SetSettings derives the real random state from the seed.
ParticleSimulation::ParticleSimulation(ParticleSettings settings) : random_(0) { SetSettings(std::move(settings)); }

void ParticleSimulation::SetSettings(ParticleSettings settings) {
  settings_ = std::move(settings);
  // The floor keeps the cycle loop in Update moving forward; the drag clamp below keeps the base
  // of its power from going negative.
  settings_.duration = std::max(settings_.duration, 1e-3f);
  settings_.maxParticles = std::max(settings_.maxParticles, 1);
  settings_.drag = std::clamp(settings_.drag, 0.0f, 1.0f);
  // Applying settings restarts the random sequence, even while playing.
  random_ = 0x9E3779B97F4A7C15ull ^
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(settings_.seed)) * 0xBF58476D1CE4E5B9ull);
  // A zero state would stay zero through every xorshift step.
  if (random_ == 0) random_ = 1;
  if (particles_.size() > static_cast<std::size_t>(settings_.maxParticles))
    particles_.resize(static_cast<std::size_t>(settings_.maxParticles));
  particles_.reserve(static_cast<std::size_t>(settings_.maxParticles));
  scratch_.reserve(static_cast<std::size_t>(settings_.maxParticles));
  // One mark per burst: Update indexes both lists together, so their sizes must match.
  burstFired_.assign(settings_.bursts.size(), 0);
}

void ParticleSimulation::Play() {
  // Calling Play while playing must not restart the cycle or fire its bursts again.
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  emitDebt_ = 0.0f;
  std::fill(burstFired_.begin(), burstFired_.end(), 0);
}

void ParticleSimulation::Stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) particles_.clear();
}

void ParticleSimulation::Emit(int count) { Spawn(count); }

// xorshift64*: a small, fast sequence private to this system, so one system's draws never
// disturb another's or the game's own random source.
float ParticleSimulation::Random01() {
  random_ ^= random_ >> 12;
  random_ ^= random_ << 25;
  random_ ^= random_ >> 27;
  const std::uint64_t r = random_ * 0x2545F4914F6CDD1Dull;
  // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
  return static_cast<float>(r >> 40) / static_cast<float>(1u << 24);
}

void ParticleSimulation::Spawn(int count) {
  const glm::mat3 rotation(emitter_);
  const float cosMax = std::cos(glm::radians(std::clamp(settings_.coneAngle, 0.0f, 180.0f)));
  for (int n = 0; n < count; ++n) {
    if (particles_.size() >= static_cast<std::size_t>(settings_.maxParticles)) return;
    // Drawing the cosine uniformly spreads directions evenly over the cone's cap; a uniform angle
    // would crowd the axis. With a cone of 90 degrees, a draw of 0.5 gives cosine 0.5, or 60
    // degrees off forward.
    const float cosTheta = 1.0f - (1.0f - cosMax) * Random01();
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = glm::two_pi<float>() * Random01();
    glm::vec3 dir(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    glm::vec3 pos(0.0f);
    if (settings_.shapeRadius > 0.0f) {
      const float z = 2.0f * Random01() - 1.0f, a = glm::two_pi<float>() * Random01();
      const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      // The cube root fills the sphere evenly by volume: a draw of 0.5 lands at about 0.79 of the
      // radius.
      pos = glm::vec3(r * std::cos(a), r * std::sin(a), z) * (settings_.shapeRadius * std::cbrt(Random01()));
    }
    const float speed = RandomRange(settings_.speed);
    if (settings_.space == SimulationSpace::World) {
      pos = glm::vec3(emitter_ * glm::vec4(pos, 1.0f));
      const glm::vec3 worldDir = rotation * dir;
      // Normalizing keeps the emitter's scale out of the speed; a collapsed matrix leaves the
      // direction unrotated.
      dir = glm::length(worldDir) > 1e-6f ? glm::normalize(worldDir) : dir;
    }
    // The floor keeps the age / lifetime division in Write finite.
    const float lifetime = std::max(RandomRange(settings_.lifetime), 1e-3f);
    particles_.push_back(Particle{pos, dir * speed, 0.0f, lifetime, RandomRange(settings_.startSize)});
  }
}

void ParticleSimulation::Update(float dt, const glm::mat4& emitterWorld) {
  emitter_ = emitterWorld;
  dt = std::max(dt, 0.0f);
  glm::vec3 gravity = settings_.gravity;
  if (settings_.space == SimulationSpace::Local) {
    const glm::mat3 rotation(emitterWorld);
    // Gravity is given in world axes but local velocities are not, so it is converted; a singular
    // matrix has no inverse and is skipped.
    if (std::abs(glm::determinant(rotation)) > 1e-12f) gravity = glm::inverse(rotation) * gravity;
  }
  // Independent of frame rate: drag 0.5 keeps half the speed after one second, in one step or
  // many.
  const float keep = std::pow(1.0f - settings_.drag, dt);
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so the moved one is processed next. Order
      // is not preserved.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;

  float remaining = dt;
  // Walk cycle boundaries so that bursts and rate emission both see every cycle crossed.
  while (playing_) {
    // With duration 1, time 0.75 and dt 0.5, the first step of 0.25 ends the cycle and the other
    // 0.25 runs in the next.
    const float step = std::min(remaining, settings_.duration - time_);
    time_ += step;
    remaining -= step;
    emitDebt_ += settings_.rate * step;
    // Whole particles are emitted and the fraction carried over: at rate 10 and steps of 0.0625,
    // debt 0.625 emits none, then 1.25 emits one and keeps 0.25.
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Spawn(due);
    for (std::size_t b = 0; b < settings_.bursts.size(); ++b) {
      const ParticleBurst& burst = settings_.bursts[b];
      // Checked before the cycle resets, so a burst timed exactly at the duration still fires.
      if (!burstFired_[b] && burst.time <= time_) {
        burstFired_[b] = 1;
        Spawn(burst.count);
      }
    }
    if (time_ < settings_.duration) break;
    if (!settings_.looping) {
      playing_ = false;
      break;
    }
    time_ = 0.0f;
    std::fill(burstFired_.begin(), burstFired_.end(), 0);
    if (remaining <= 0.0f) break;
  }
}

glm::vec3 ParticleSimulation::ParticlePosition(int i) const {
  const glm::vec3& p = particles_[static_cast<std::size_t>(i)].position;
  if (settings_.space == SimulationSpace::Local) return glm::vec3(emitter_ * glm::vec4(p, 1.0f));
  return p;
}

void ParticleSimulation::Write(RenderList& list, std::uint32_t layer) const {
  scratch_.clear();
  const glm::mat3 rotation(emitter_);
  for (int i = 0; i < ParticleCount(); ++i) {
    const Particle& p = particles_[static_cast<std::size_t>(i)];
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float factor = settings_.sizeOverLife.x + (settings_.sizeOverLife.y - settings_.sizeOverLife.x) * t;
    const Colour colour = settings_.startColour + (settings_.endColour - settings_.startColour) * t;
    const glm::vec3 position = ParticlePosition(i);
    if (settings_.streak > 0.0f) {
      const glm::vec3 velocity = settings_.space == SimulationSpace::Local ? rotation * p.velocity : p.velocity;
      // The tail never reaches back past the point of emission.
      const float back = std::min(settings_.streak, p.age);
      // Runs from tail to head, with zero alpha at the tail so the streak fades out behind the
      // particle.
      list.lines.push_back(LineSegment{position - velocity * back, position, p.size * factor,
                                       Colour(glm::vec3(colour), 0.0f), colour, layer});
      continue;
    }
    scratch_.push_back(ParticleVertex{position, p.size * factor, colour});
  }
  // In streak mode scratch_ is empty and the count passed is zero.
  list.AddParticles(scratch_.data(), static_cast<std::uint32_t>(scratch_.size()), layer, settings_.blend);
}

}  // namespace engine
