/*
 * Steps a particle simulation by hand and reads back counts, positions and the render list it
 * writes. Play or Emit comes first, each Update then takes the elapsed time and the emitter's
 * matrix, and Write adds points or lines to a list. Particles born in an Update are not moved by
 * that same step, so tests of motion or ageing spend a first step, often of zero length, on the
 * birth.
 */
#include "engine/render/ParticleSimulation.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Everything comes from one burst at time zero: no rate and no looping. Both ends of each range
// are equal and the cone is closed, so lifetime, speed and direction are exact and positions can
// be worked out by hand.
ParticleSettings Burst(int count) {
  ParticleSettings s;
  s.rate = 0.0f;
  s.looping = false;
  s.duration = 0.2f;
  s.bursts = {ParticleBurst{0.0f, count}};
  s.lifetime = {0.5f, 0.5f};
  s.speed = {2.0f, 2.0f};
  s.coneAngle = 0.0f;
  return s;
}

TEST(ParticleSimulation, ABurstEmitsOnPlayAndDiesAfterItsLifetime) {
  ParticleSimulation fx(Burst(12));
  fx.Update(0.1f, glm::mat4(1.0f));
  EXPECT_EQ(fx.ParticleCount(), 0) << "nothing before Play";
  fx.Play();
  fx.Update(0.1f, glm::mat4(1.0f));
  EXPECT_EQ(fx.ParticleCount(), 12);
  EXPECT_NEAR(fx.ParticlePosition(0).z, 0.0f, 1e-5f) << "particles born this step start at the emitter";
  fx.Update(0.25f, glm::mat4(1.0f));
  EXPECT_NEAR(fx.ParticlePosition(0).z, 0.5f, 1e-4f) << "speed 2 along forward for 0.25 s";
  // The age is now 0.25 + 0.3 = 0.55 s, past the 0.5 s lifetime, and the 0.2 s duration is over
  // too, so nothing can follow.
  fx.Update(0.3f, glm::mat4(1.0f));
  EXPECT_EQ(fx.ParticleCount(), 0);
  EXPECT_FALSE(fx.IsAlive());
}

TEST(ParticleSimulation, RateEmissionIsSpreadOverTime) {
  ParticleSettings s;
  s.rate = 30.0f;
  s.lifetime = {10.0f, 10.0f};
  s.duration = 1.0f;
  ParticleSimulation fx(s);
  fx.Play();
  // A step of 1/60 s at 30 per second is half a particle, so the fraction has to carry over
  // between steps. The 10 s lifetime keeps deaths out of the count.
  for (int i = 0; i < 60; ++i) fx.Update(1.0f / 60.0f, glm::mat4(1.0f));
  EXPECT_NEAR(fx.ParticleCount(), 30, 1);
  EXPECT_TRUE(fx.IsPlaying()) << "looping keeps playing";
}

TEST(ParticleSimulation, StopEndsEmissionButLetsParticlesFinishUnlessCleared) {
  ParticleSettings s;
  s.rate = 100.0f;
  ParticleSimulation fx(s);
  fx.Play();
  fx.Update(0.1f, glm::mat4(1.0f));
  const int alive = fx.ParticleCount();
  ASSERT_GT(alive, 0);
  fx.Stop();
  fx.Update(0.1f, glm::mat4(1.0f));
  EXPECT_EQ(fx.ParticleCount(), alive);
  EXPECT_TRUE(fx.IsAlive());
  fx.Stop(true);
  EXPECT_EQ(fx.ParticleCount(), 0);
}

TEST(ParticleSimulation, EmitWorksWhileStoppedAndRespectsTheMaximum) {
  ParticleSettings s = Burst(0);
  s.maxParticles = 5;
  ParticleSimulation fx(s);
  fx.Emit(3);
  EXPECT_EQ(fx.ParticleCount(), 3);
  // Three are alive already, so the count stops at 5 instead of reaching 13.
  fx.Emit(10);
  EXPECT_EQ(fx.ParticleCount(), 5);
}

TEST(ParticleSimulation, LocalParticlesFollowTheEmitterAndWorldParticlesStay) {
  for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
    ParticleSettings s = Burst(1);
    s.speed = {0.0f, 0.0f};
    s.space = space;
    ParticleSimulation fx(s);
    fx.Play();
    fx.Update(0.01f, glm::mat4(1.0f));
    // The emitter moves only after the birth. With zero speed, a changed position can come from
    // nothing but the emitter.
    fx.Update(0.01f, glm::translate(glm::mat4(1.0f), {5.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(fx.ParticlePosition(0).x, space == SimulationSpace::Local ? 5.0f : 0.0f);
  }
}

TEST(ParticleSimulation, TheSameSeedGivesTheSameParticles) {
  ParticleSettings s;
  s.coneAngle = 90.0f;
  s.shapeRadius = 1.0f;
  ParticleSimulation a(s), b(s);
  a.Play();
  b.Play();
  for (int i = 0; i < 10; ++i) {
    a.Update(0.05f, glm::mat4(1.0f));
    b.Update(0.05f, glm::mat4(1.0f));
  }
  ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
  for (int i = 0; i < a.ParticleCount(); ++i) EXPECT_EQ(a.ParticlePosition(i), b.ParticlePosition(i));
}

TEST(ParticleSimulation, ColourAndSizeChangeOverLife) {
  ParticleSettings s = Burst(1);
  s.startSize = {1.0f, 1.0f};
  s.sizeOverLife = {1.0f, 0.0f};
  s.startColour = Colour(1, 0, 0, 1);
  s.endColour = Colour(0, 0, 1, 0);
  s.lifetime = {1.0f, 1.0f};
  ParticleSimulation fx(s);
  fx.Play();
  // Gives birth at age zero, so the next step lands on exactly half of the one-second life.
  fx.Update(0.0f, glm::mat4(1.0f));
  fx.Update(0.5f, glm::mat4(1.0f));
  RenderList list;
  fx.Write(list, 3);
  ASSERT_EQ(list.particles.size(), 1u);
  EXPECT_NEAR(list.particles[0].size, 0.5f, 1e-5f);
  EXPECT_NEAR(list.particles[0].colour.r, 0.5f, 1e-5f);
  EXPECT_NEAR(list.particles[0].colour.b, 0.5f, 1e-5f);
  ASSERT_EQ(list.particleRuns.size(), 1u);
  EXPECT_EQ(list.particleRuns[0].layer, 3u);
}

TEST(ParticleSimulation, LoopingBurstsFireOncePerCycle) {
  ParticleSettings s = Burst(2);
  s.looping = true;
  s.duration = 0.5f;
  s.lifetime = {10.0f, 10.0f};
  ParticleSimulation fx(s);
  fx.Play();
  // Cycles start at 0, 0.5, 1.0 and 1.5 s with two particles each, hence 8. Ending short of 2.0 s
  // keeps rounding from deciding whether a fifth burst fires.
  for (int i = 0; i < 19; ++i) fx.Update(0.1f, glm::mat4(1.0f));  // 1.9 s: four cycles begun
  EXPECT_EQ(fx.ParticleCount(), 8);
}

TEST(ParticleSimulation, StreakParticlesAreDrawnAsLinesAlongTheirMotion) {
  ParticleSettings s = Burst(1);
  s.streak = 0.1f;
  s.speed = {10.0f, 10.0f};
  ParticleSimulation fx(s);
  fx.Play();
  fx.Update(0.0f, glm::mat4(1.0f));
  fx.Update(0.2f, glm::mat4(1.0f));
  RenderList list;
  fx.Write(list, 2);
  EXPECT_TRUE(list.particles.empty());
  ASSERT_EQ(list.lines.size(), 1u);
  EXPECT_NEAR(list.lines[0].b.z, 2.0f, 1e-4f) << "the head is the particle";
  EXPECT_NEAR(list.lines[0].a.z, 1.0f, 1e-4f) << "the tail reaches back 0.1 s of motion";
  EXPECT_EQ(list.lines[0].layer, 2u);
}

}  // namespace
}  // namespace engine
