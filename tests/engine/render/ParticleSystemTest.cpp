// Particle systems simulated headless: how many particles the rate and bursts let out, how long
// they live, how they move and change, and what play, stop and emission do.

#include "../EngineTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <functional>

using namespace eng;
using namespace enginetest;

namespace {

// Systems run without drawing: each test tunes one, steps the engine by frames of fixed length,
// then counts or inspects its particles. Settings go in while the object is inactive, and
// activating it starts play. Step counts add up within a test, so a count is always the result of
// all the frames so far. Lifetimes are often set longer than the test runs, so that none die and
// the count is the number let out.
class ParticleSystemTest : public EngineTest {
protected:
  // A system on a fresh object, tuned before it is woken (as data would), playing on enable.
  ParticleSystem* MakeSystem(const std::function<void(ParticleSystem&)>& tune) {
    GameObject* object = Engine::CreateObject("Sparks");
    // Inactive before the component is added, so the system doesn't wake with default settings. It
    // starts when the object is activated below, after tuning.
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    tune(*system);
    object->SetActive(true);
    return system;
  }
};

TEST_F(ParticleSystemTest, RateLetsOutParticlesEvenlyAndLifetimeEndsThem) {
  ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
    s.SetRate(10.f);
    s.SetLifetime(0.5f, 0.5f);
  });
  ASSERT_TRUE(system->IsPlaying());
  struct Case {
    int frames;
    int alive;
  };
  // 0.1 s frames: one particle each; each lives 0.5 s, so at most five are alive at once.
  for (const Case& c : {Case{1, 1}, Case{2, 3}, Case{2, 5}, Case{5, 5}}) {
    StepFrames(c.frames, 0.1);
    EXPECT_EQ(system->ParticleCount(), c.alive);
  }
  // A particle that reaches its lifetime is removed in that same step, so none is left at exactly
  // 0.5.
  for (const Particle& particle : system->Particles())
    EXPECT_LT(particle.age, 0.5f);
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAtTheirTime) {
  ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
    s.SetRate(0.f);
    s.SetDuration(1.f);
    // Far longer than the one second simulated, so the count is the total of all bursts.
    s.SetLifetime(10.f, 10.f);
    s.SetBursts({{0.f, 5}, {0.5f, 3}});
  });
  StepFrames(1, 0.1);
  EXPECT_EQ(system->ParticleCount(), 5) << "a burst at 0 fires on the first frame";
  StepFrames(3, 0.1);
  EXPECT_EQ(system->ParticleCount(), 5);
  // The fifth frame brings the cycle to 0.5, the time of the second burst: 5 + 3 = 8.
  StepFrames(1, 0.1);
  EXPECT_EQ(system->ParticleCount(), 8);
  StepFrames(5, 0.1);
  EXPECT_EQ(system->ParticleCount(), 8 + 5) << "the next cycle starts with the burst at 0 again";
  // Ten frames of 0.1 make up the whole duration, so the cycle has just wrapped round.
  EXPECT_NEAR(system->CycleTime(), 0.f, 1e-5f);
}

TEST_F(ParticleSystemTest, OneShotStopsAfterItsDurationAndLetsParticlesFinish) {
  ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
    s.SetLooping(false);
    s.SetDuration(0.5f);
    s.SetRate(0.f);
    s.SetLifetime(1.f, 1.f);
    s.SetBursts({{0.f, 20}});
  });
  // 0.6 s is past the duration of 0.5 but short of the lifetime of 1, so the system has stopped
  // with all 20 still alive.
  StepFrames(6, 0.1);
  EXPECT_FALSE(system->IsPlaying());
  EXPECT_TRUE(system->IsAlive()) << "its particles are still flying";
  EXPECT_EQ(system->ParticleCount(), 20);
  // 1.1 s in all, past the lifetime of every particle.
  StepFrames(5, 0.1);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, EmissionOffStopAndClear) {
  ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
    s.SetRate(10.f);
    s.SetLifetime(5.f, 5.f);
  });
  StepFrames(5, 0.1);
  ASSERT_EQ(system->ParticleCount(), 5);
  system->SetEmission(false);
  // At 10 a second these frames would have brought five more. None of the first five can die, as
  // the whole test runs 1.5 s against a lifetime of 5.
  StepFrames(5, 0.1);
  EXPECT_EQ(system->ParticleCount(), 5) << "emission off lets nothing new out";
  EXPECT_TRUE(system->IsPlaying());
  // Emission is on again, so only Stop can be what holds new particles back.
  system->SetEmission(true);
  system->Stop();
  StepFrames(5, 0.1);
  EXPECT_EQ(system->ParticleCount(), 5) << "stopped: the live ones stay until their time";
  // With true, Stop also removes the live particles at once.
  system->Stop(true);
  EXPECT_EQ(system->ParticleCount(), 0);
  system->Emit(3);
  EXPECT_EQ(system->ParticleCount(), 3) << "Emit lets particles out even when stopped";
}

TEST_F(ParticleSystemTest, NeverMoreThanTheLimit) {
  ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
    s.SetRate(1000.f);
    s.SetLifetime(10.f, 10.f);
    s.SetMaxParticles(50);
  });
  // At 1000 a second 0.3 s would let out about 300, and none dies in that time.
  StepFrames(3, 0.1);
  EXPECT_EQ(system->ParticleCount(), 50);
}

TEST_F(ParticleSystemTest, ParticlesFlyFromTheObjectAndPauseWithGameTime) {
  ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
    s.SetRate(0.f);
    s.SetSpeed(2.f, 2.f);
    s.SetLifetime(10.f, 10.f);
  });
  // Moved before Emit, because particles start from where the object is at that moment.
  system->GetTransform().SetPosition({5, 0, 0});
  system->Emit(10);
  StepFrames(2, 0.25); // frames over a third of a second would be cut short by the engine
  for (const Particle& particle : system->Particles()) {
    EXPECT_NEAR(glm::length(particle.velocity), 2.f, 1e-4f);
    // A cone of 25° round +z out of a disc of radius 1: ahead of the object, a second of flight away.
    EXPECT_GT(particle.position.z, 0.8f);
    // In 0.5 s at speed 2 a particle flies 1 unit. At 25° that is at most sin 25° ≈ 0.42 sideways,
    // on top of the disc's radius of 1, and at least cos 25° ≈ 0.91 ahead.
    EXPECT_LT(glm::distance(Vec2(particle.position.x, particle.position.y), Vec2(5, 0)), 1.f + 0.5f);
  }
  const Vec3 before = system->Particles()[0].position;
  Time::SetScale(0.f);
  StepFrames(3, 0.1);
  EXPECT_EQ(system->Particles()[0].position, before) << "game time stopped: particles hang";
  // The scale belongs to the engine's clock and not to this system, so it is put back to normal.
  Time::SetScale(1.f);
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndReactivatingPlaysAfresh) {
  ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
    s.SetRate(10.f);
    s.SetLifetime(5.f, 5.f);
  });
  StepFrames(5, 0.1);
  // Deactivating clears at once, with no frame in between.
  system->Owner().SetActive(false);
  EXPECT_EQ(system->ParticleCount(), 0);
  system->Owner().SetActive(true);
  EXPECT_TRUE(system->IsPlaying());
  EXPECT_NEAR(system->CycleTime(), 0.f, 1e-6f);
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirCurvesOverLife) {
  ParticleSystem* system = MakeSystem([](ParticleSystem& s) { s.SetRate(0.f); });
  // Made by hand and never simulated: colour and size are worked out from the particle passed in,
  // so its age can be set freely.
  Particle particle;
  particle.lifetime = 2.f;
  particle.size = 4.f;
  particle.color = {1, 0.5f, 1, 1};
  particle.age = 1.f;
  EXPECT_EQ(system->ColorOf(particle), particle.color) << "without curves the birth values hold";
  EXPECT_EQ(system->SizeOf(particle), 4.f);

  // Both curves run over the share of life that has passed, from 0 to 1, and multiply the birth
  // values. At age 1 of 2 the gradient gives (0.5, 0.5, 1, 0.5), which turns (1, 0.5, 1, 1) into
  // (0.5, 0.25, 1, 0.5), and the size becomes 4 · 0.5 = 2.
  system->SetColorOverLife(Gradient::Between({1, 1, 1, 1}, {0, 0, 1, 0}));
  system->SetSizeOverLife(AnimationCurve::Linear(0, 1, 1, 0));
  struct Case {
    float age;
    Color color;
    float size;
  };
  for (const Case& c : {Case{0.f, {1, 0.5f, 1, 1}, 4.f}, Case{1.f, {0.5f, 0.25f, 1, 0.5f}, 2.f},
                        Case{1.5f, {0.25f, 0.125f, 1, 0.25f}, 1.f}}) {
    particle.age = c.age;
    const Color got = system->ColorOf(particle);
    EXPECT_NEAR(got.r, c.color.r, 1e-5f) << c.age;
    EXPECT_NEAR(got.g, c.color.g, 1e-5f) << c.age;
    EXPECT_NEAR(got.a, c.color.a, 1e-5f) << c.age;
    EXPECT_NEAR(system->SizeOf(particle), c.size, 1e-5f) << c.age;
  }
}

} // namespace
