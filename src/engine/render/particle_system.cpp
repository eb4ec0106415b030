/*
 * Simulates particles on the CPU and rebuilds one mesh of camera-facing quads from them whenever
 * draws are collected. Update passes the frame time to Step, which moves and removes old particles
 * before emitting new ones. Playing and paused are two flags: a stopped system emits nothing but
 * lets its living particles run out, while a paused one is frozen. Positions and velocities are
 * kept in the simulation space, and local ones become world positions only for bounds and drawing.
 * Systems share two default materials, created on first use.
 */
#include "engine/render/particle_system.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/runtime/time.h"

namespace fp {

namespace {
constexpr float GRAVITY = 9.81f;
}

ParticleSystem::ParticleSystem() {
  SetSharedMaterial(DefaultMaterial(false));
  shadowCastingMode = ShadowCastingMode::Off;
}

// Copies settings only. Living particles, playback state, the random generator and the quad mesh
// start fresh, so the copy builds its own mesh.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderer(o),
      duration(o.duration),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      gravityModifier(o.gravityModifier),
      maxParticles(o.maxParticles),
      simulationSpace(o.simulationSpace),
      emissionEnabled(o.emissionEnabled),
      rateOverTime(o.rateOverTime),
      rateOverTimeMultiplier(o.rateOverTimeMultiplier),
      shapeAngle(o.shapeAngle),
      randomSeed(o.randomSeed),
      additive(o.additive) {}

std::vector<ParticleSystem*> ParticleSystem::Children(bool withChildren) {
  if (!withChildren || !gameObject()) return {this};
  return gameObject()->GetComponentsInChildren<ParticleSystem>();
}

void ParticleSystem::Play(bool withChildren) {
  for (auto* p : Children(withChildren)) {
    if (!p->playing_) {
      // Resuming from pause keeps the clock; starting from stopped resets it. This has to be read
      // before paused_ is cleared below.
      if (!p->paused_) p->time_ = 0.0f;
      p->playing_ = true;
    }
    p->paused_ = false;
  }
}
void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (auto* p : Children(withChildren)) {
    p->playing_ = false;
    p->paused_ = false;
    if (clear) p->particles_.clear();
  }
}
void ParticleSystem::Pause(bool withChildren) {
  for (auto* p : Children(withChildren)) {
    // Only a playing system becomes paused, so pausing a stopped one leaves it stopped and its
    // last particles keep ageing.
    if (p->playing_) p->paused_ = true;
    p->playing_ = false;
  }
}
void ParticleSystem::Clear(bool withChildren) {
  for (auto* p : Children(withChildren)) p->particles_.clear();
}

void ParticleSystem::EmitOne(const EmitParams* e) {
  // At the limit the request is dropped silently, so Emit can add fewer particles than asked.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  // A direction inside the cone around +Z.
  float a = shapeAngle * Mathf::Deg2Rad;
  // A point in a disc of radius tan(angle) at distance 1 along Z gives a direction within the
  // cone. At 25 degrees the radius is about 0.47; at 0 it is 0 and every particle goes straight
  // ahead.
  Vector2 d = rng_.insideUnitCircle() * std::tan(a);
  Vector3 dir = Vector3(d.x, d.y, 1.0f).normalized();
  // In world space the transform is applied once, at birth, so particles don't follow the emitter
  // afterwards. Without a transform the local values are used as they are.
  bool world = simulationSpace == ParticleSystemSimulationSpace::World && transform();
  p.position = world ? transform()->position() : Vector3::zero();
  p.velocity = (world ? transform()->TransformDirection(dir) : dir) * startSpeed;
  p.startSize = startSize;
  p.startLifetime = startLifetime;
  p.startColor = startColor;
  if (e) {
    // Overrides replace the finished values without any transformation, so they are read in the
    // simulation space, and startSpeed does not scale a given velocity.
    if (e->applyPosition) p.position = e->position;
    if (e->applyVelocity) p.velocity = e->velocity;
    if (e->applySize) p.startSize = e->startSize;
    if (e->applyLifetime) p.startLifetime = e->startLifetime;
    if (e->applyColor) p.startColor = e->startColor;
  }
  // Must follow the overrides, or a particle with its own lifetime would still count down from the
  // system's.
  p.remainingLifetime = p.startLifetime;
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne(nullptr);
}
void ParticleSystem::Emit(const EmitParams& params, int count) {
  for (int i = 0; i < count; ++i) EmitOne(&params);
}

void ParticleSystem::Step(float dt) {
  if (dt <= 0.0f) return;
  for (auto& p : particles_) {
    // Velocity is updated before position, so this step's gravity already affects the movement. It
    // acts on the y axis of the simulation space; the default modifier 0 turns it off.
    p.velocity.y -= GRAVITY * gravityModifier * dt;
    p.position += p.velocity * dt;
    p.remainingLifetime -= dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
  // Particles above have already aged, so those of a stopped system still die out; from here on
  // only a playing system continues.
  if (!playing_) return;
  time_ += dt;
  if (emissionEnabled) {
    // The fraction carries over between steps, so low rates work at high frame rates. With 10 per
    // second and steps of 0.016 s, each step adds 0.16; the seventh reaches 1.12, emits one
    // particle and keeps 0.12.
    emitAccumulator_ += rateOverTime * rateOverTimeMultiplier * dt;
    int n = static_cast<int>(emitAccumulator_);
    emitAccumulator_ -= static_cast<float>(n);
    Emit(n);
  }
  if (time_ >= duration) {
    // Subtracting the duration keeps the overshoot: with a duration of 5, a clock at 5.1 continues
    // from 0.1. Without looping, the clock stays at the end and emission stops.
    if (loop) time_ -= duration;
    else {
      time_ = duration;
      playing_ = false;
    }
  }
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  for (auto* p : Children(withChildren)) {
    if (restart) {
      p->particles_.clear();
      p->time_ = 0.0f;
      p->emitAccumulator_ = 0.0f;
      // Reseeding makes a restarted simulation repeatable for the same seed, settings and time
      // step.
      p->rng_.InitState(p->randomSeed);
      p->playing_ = true;
    }
    p->Step(t);
    // Ends paused so that Update doesn't advance the simulated state. A later Play then resumes
    // from this time instead of from 0.
    p->paused_ = true;
    p->playing_ = false;
  }
}

void ParticleSystem::Start() {
  // With a seed of 0 the instance ID is used, so systems with different IDs don't share one random
  // sequence.
  rng_.InitState(randomSeed ? randomSeed : static_cast<uint32_t>(GetInstanceID()));
  // Starts this system alone, leaving child systems to their own playOnAwake.
  if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
  if (!paused_) Step(Time::deltaTime());
}

Bounds ParticleSystem::bounds() const {
  Vector3 origin = transform() ? transform()->position() : Vector3::zero();
  // Begins as a point at the emitter, so a system without particles still has a valid box, and the
  // emitter's position is always inside it.
  Bounds b(origin, Vector3::zero());
  bool local = simulationSpace == ParticleSystemSimulationSpace::Local && transform();
  for (const auto& p : particles_) {
    Vector3 w = local ? transform()->TransformPoint(p.position) : p.position;
    b.Encapsulate(Bounds(w, Vector3::one() * p.startSize));
  }
  return b;
}

void ParticleSystem::CollectDraws(const Camera& cam, detail::DrawList& out) {
  if (particles_.empty() || !cam.transform()) return;
  if (!quads_) {
    quads_ = Mesh::Create("Particles");
    quads_->MarkDynamic();
    // Each particle takes four vertices, so 16-bit indices would run out above 16383 particles.
    quads_->SetIndexFormat(IndexFormat::UInt32);
  }
  Vector3 right = cam.transform()->right(), up = cam.transform()->up();
  bool local = simulationSpace == ParticleSystemSimulationSpace::Local && transform();
  std::vector<Vector3> v;
  std::vector<Color> c;
  std::vector<Vector2> uv;
  std::vector<int> tris;
  for (const auto& p : particles_) {
    Vector3 centre = local ? transform()->TransformPoint(p.position) : p.position;
    float h = p.startSize * 0.5f;
    int b = static_cast<int>(v.size());
    // Corners run bottom left, top left, top right, bottom right as the camera sees them; the two
    // triangles below are therefore clockwise, which is the front side.
    v.insert(v.end(), {centre - right * h - up * h, centre - right * h + up * h, centre + right * h + up * h,
                       centre + right * h - up * h});
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Particles fade out over the last half of their life rather than vanish at once.
    Color colour = p.startColor;
    // With a lifetime of 5, alpha stays full until 2.5 seconds remain; at 1 second it is
    // multiplied by 0.4. The check on the lifetime prevents a division by zero.
    if (p.startLifetime > 0.0f) colour.a *= std::min(1.0f, 2.0f * p.remainingLifetime / p.startLifetime);
    for (int k = 0; k < 4; ++k) c.push_back(colour);
    tris.insert(tris.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  quads_->Clear();
  // Vertices go in before triangles because the indices are checked against them. SetTriangles
  // also recalculates the bounds that Clear has reset.
  quads_->SetVertices(std::move(v));
  quads_->SetColors(std::move(c));
  quads_->SetUV(std::move(uv));
  quads_->SetTriangles(tris);
  const size_t first = out.items.size();
  // The corners are already in world space, so the matrix is the identity; the object's own matrix
  // would move them a second time.
  AddMeshDraws(quads_.get(), Matrix4x4::identity(), out);
  // A system still on the shared particle material that asks for additive blending draws with
  // the additive one (a material handed over wins either way).
  if (additive && sharedMaterial() == DefaultMaterial(false)) {
    // The raw pointer stays valid because the static defaults own the material. Only draws added
    // from first onwards are switched, leaving those of other renderers alone.
    const Material* shared = DefaultMaterial(true).get();
    for (size_t i = first; i < out.items.size(); ++i) out.items[i].material = shared;
  }
}

namespace {
struct DefaultParticleMaterials {
  std::shared_ptr<Material> alpha, additive;
  std::shared_ptr<Texture> texture;
};
DefaultParticleMaterials& Defaults() {
  // Created on the first call, so it is ready even if a particle system is constructed during
  // static initialisation.
  static DefaultParticleMaterials d;
  return d;
}
}  // namespace

void ParticleSystem::SetDefaultTexture(std::shared_ptr<Texture> texture) {
  DefaultParticleMaterials& d = Defaults();
  d.texture = std::move(texture);
  // Materials that already exist get the texture now; those created later pick it up in
  // DefaultMaterial, so the order of calls doesn't matter.
  if (d.alpha) d.alpha->SetMainTexture(d.texture);
  if (d.additive) d.additive->SetMainTexture(d.texture);
}

std::shared_ptr<Material> ParticleSystem::DefaultMaterial(bool additive) {
  DefaultParticleMaterials& d = Defaults();
  // A reference, so the material created below is stored in the shared defaults and later calls
  // return the same one.
  std::shared_ptr<Material>& m = additive ? d.additive : d.alpha;
  if (!m) {
    m = Material::Create(Shader::Find(additive ? "Particles/Additive" : "Particles/Standard Unlit"));
    m->SetName(additive ? "Default Particles Additive" : "Default Particles");
    if (d.texture) m->SetMainTexture(d.texture);
  }
  return m;
}

}  // namespace fp
