// Particle systems simulated headless on the fixed frame clock.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/render/render.h"
#include "engine/render/render_backend.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Emission, motion, ageing, capping and drawing of particles are checked by advancing a fixed
// clock and reading the particle list back. Each case builds one system with MakeSystem, sets its
// fields, then feeds it by explicit Emit calls or by playing it at a rate over time. Step advances
// frames of 0.02 s, so ten frames are 0.2 s and expected counts and positions can be worked out by
// hand. The draw case skips the clock and collects the draws directly.
class ParticleSystemTest : public test::EngineTest {
 protected:
  // A system that emits nothing by itself, so each case controls its particles.
  ParticleSystem* MakeSystem(bool playOnAwake = false) {
    auto* go = GameObject::Create("ps");
    auto* ps = go->AddComponent<ParticleSystem>();
    // Set after AddComponent, so this relies on the system not acting on the flag before the
    // caller steps a frame.
    ps->playOnAwake = playOnAwake;
    ps->randomSeed = 7;
    return ps;
  }
};

TEST_F(ParticleSystemTest, EmitParamsOverrideOnlyWhatTheySet) {
  ParticleSystem* ps = MakeSystem();
  ps->startSize = 2.0f;
  ps->startLifetime = 3.0f;
  ps->startColor = Color::red();
  EmitParams all;
  all.SetPosition({1, 2, 3});
  all.SetVelocity({0, 0, 4});
  all.SetStartSize(0.5f);
  all.SetStartLifetime(1.5f);
  all.SetStartColor(Color::blue());
  // These fill indices 0 to 2; the later Emit appends index 3, and the checks below depend on that
  // order.
  ps->Emit(all, 3);
  EmitParams sizeOnly;
  sizeOnly.SetStartSize(9.0f);
  ps->Emit(sizeOnly, 1);
  ASSERT_EQ(ps->particleCount(), 4);
  const auto& p = ps->GetParticles();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p[i].position, Vector3(1, 2, 3));
    EXPECT_EQ(p[i].velocity, Vector3(0, 0, 4));
    EXPECT_FLOAT_EQ(p[i].startSize, 0.5f);
    EXPECT_FLOAT_EQ(p[i].startLifetime, 1.5f);
    EXPECT_FLOAT_EQ(p[i].remainingLifetime, 1.5f);
    EXPECT_EQ(p[i].startColor, Color::blue());
  }
  EXPECT_FLOAT_EQ(p[3].startSize, 9.0f);
  EXPECT_FLOAT_EQ(p[3].startLifetime, 3.0f) << "unset lifetime comes from the system";
  EXPECT_EQ(p[3].startColor, Color::red());
  // The direction is picked inside the cone, so only the length of the velocity can be compared.
  EXPECT_NEAR(p[3].velocity.magnitude(), ps->startSpeed, 1e-4f) << "unset velocity: start speed in the cone";
}

TEST_F(ParticleSystemTest, ParticlesMoveByVelocityAndDieAfterTheirLifetime) {
  ParticleSystem* ps = MakeSystem();
  EmitParams e;
  e.SetPosition({0, 0, 0});
  e.SetVelocity({1, 0, 0});
  e.SetStartLifetime(0.5f);
  ps->Emit(e, 1);
  // The same params are reused with just the lifetime changed, so the short-lived particle sits at
  // index 0 and the long-lived one at index 1.
  e.SetStartLifetime(2.0f);
  ps->Emit(e, 1);
  Step(10);  // 0.2 s
  ASSERT_EQ(ps->particleCount(), 2);
  EXPECT_NEAR(ps->GetParticles()[0].position.x, 0.2f, 1e-4f);
  EXPECT_NEAR(ps->GetParticles()[0].remainingLifetime, 0.3f, 1e-4f);
  Step(16);  // 0.52 s: the short one is gone, the long one lives on
  ASSERT_EQ(ps->particleCount(), 1);
  // Removal moves the survivor to index 0; its start lifetime of 2 tells which particle is left.
  EXPECT_FLOAT_EQ(ps->GetParticles()[0].startLifetime, 2.0f);
  Step(75);  // 2.02 s
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, GravityModifierPullsParticlesDown) {
  ParticleSystem* ps = MakeSystem();
  ps->gravityModifier = 1.0f;
  EmitParams e;
  e.SetPosition({0, 10, 0});
  e.SetVelocity({0, 0, 0});
  ps->Emit(e, 1);
  Step(50);  // 1 s
  ASSERT_EQ(ps->particleCount(), 1);
  EXPECT_NEAR(ps->GetParticles()[0].velocity.y, -9.81f, 1e-3f);
  // One second of free fall covers about 4.9 units, so y ends near 5.1; the limit of 6 leaves room
  // for the error of stepwise integration.
  EXPECT_LT(ps->GetParticles()[0].position.y, 10.0f - 4.0f);
}

// The expected count is rate x multiplier x frames x 0.02 s: 10 x 3 x 50 x 0.02 = 30.
struct RateCase {
  float rate;
  float multiplier;
  int frames;
  int expected;
};
class ParticleRateTest : public ParticleSystemTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ParticleRateTest, EmissionRateOverTimeWhilePlaying) {
  const RateCase& c = GetParam();
  ParticleSystem* ps = MakeSystem();
  ps->rateOverTime = c.rate;
  ps->rateOverTimeMultiplier = c.multiplier;
  // Lifetime and duration far exceed the longest run of 2 s, so no particle dies and the count
  // equals the number emitted.
  ps->startLifetime = 100.0f;
  ps->duration = 100.0f;
  ps->Play();
  Step(c.frames);
  EXPECT_NEAR(ps->particleCount(), c.expected, 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, ParticleRateTest,
                         ::testing::Values(RateCase{10, 1, 50, 10}, RateCase{50, 1, 50, 50}, RateCase{10, 3, 50, 30},
                                           RateCase{0, 1, 50, 0}, RateCase{25, 1, 100, 50}));

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsParticlesLiveOut) {
  ParticleSystem* ps = MakeSystem();
  ps->rateOverTime = 50;
  ps->startLifetime = 0.5f;
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  Step(10);
  int before = ps->particleCount();
  // 50 per second over 0.2 s gives about 10, well above the limit.
  EXPECT_GT(before, 5);
  ps->Stop();
  EXPECT_TRUE(ps->isStopped());
  EXPECT_TRUE(ps->IsAlive()) << "particles still alive after Stop";
  Step(5);
  EXPECT_LE(ps->particleCount(), before) << "no new particles once stopped";
  // Together with the 5 frames before, 0.7 s have passed since Stop, longer than the 0.5 s
  // lifetime.
  Step(30);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  Step(10);
  EXPECT_GT(ps->particleCount(), 5) << "Play starts emitting again";
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0) << "Stop with clear removes particles";
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsAndNonLoopingStopsAfterDuration) {
  ParticleSystem* ps = MakeSystem(true);
  ps->loop = false;
  ps->duration = 0.5f;
  ps->rateOverTime = 20;
  Step();
  EXPECT_TRUE(ps->isPlaying());
  Step(30);
  EXPECT_FALSE(ps->isPlaying());
  int n = ps->particleCount();
  // Emission lasts for the 0.5 s duration and not the 0.62 s stepped: 20 x 0.5 = 10.
  EXPECT_NEAR(n, 10, 1);
  Step(10);
  EXPECT_LE(ps->particleCount(), n);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
  ParticleSystem* ps = MakeSystem();
  ps->maxParticles = 5;
  ps->Emit(20);
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, DrawsOneCameraFacingQuadPerParticle) {
  ParticleSystem* ps = MakeSystem();
  ps->simulationSpace = ParticleSystemSimulationSpace::World;
  EmitParams e;
  e.SetPosition({0, 0, 5});
  e.SetStartSize(2.0f);
  ps->Emit(e, 3);
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  detail::DrawList list;
  ps->CollectDraws(*cam, list);
  ASSERT_EQ(list.items.size(), 1u);
  const Mesh* m = list.items[0].mesh;
  // Three quads share one draw item: 3 x 4 vertices, and 3 x 6 entries in triangles(), which holds
  // indices.
  EXPECT_EQ(m->vertexCount(), 12);
  EXPECT_EQ(m->triangles().size(), 18u);
  // The quad of a size-2 particle is 2 x 2 in the camera's plane (z constant for a camera on -Z).
  Bounds b = m->bounds();
  // All three particles sit at the same point, so the bounds of the whole mesh are those of a
  // single quad.
  EXPECT_NEAR(b.size().x, 2.0f, 1e-4f);
  EXPECT_NEAR(b.size().y, 2.0f, 1e-4f);
  EXPECT_NEAR(b.size().z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace fp
