/*
 * Drives small cosmetic effects, each component working on its own without sharing state with the
 * others. Footprints, SpecialEffect and CycleBlendShapes run from Update, while the rest do their
 * work in Awake or on each OnEnable. SpecialEffect depends on order: Start captures the materials'
 * colours and the longest duration, and Play needs both.
 */
#include "world/effect_components.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/extensions.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/mesh.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {

// ---- Footprints ----------------------------------------------------------------------------

void Footprints::Awake() {
  // Timers are matched to sources by index and sized only here; a source appended later has no
  // timer, and Update's loop bound skips it.
  sourceTimers.assign(sources.size(), TimedAction(1.0f));
  if (!particleSystem) particleSystem = GetComponent<ParticleSystem>();
}

void Footprints::Update() {
  const float ownY = transform()->position().y;
  for (size_t i = 0; i < sources.size() && i < sourceTimers.size(); ++i) {
    Transform* source = sources[i].get();
    if (!source || source->position().y >= ownY || !sourceTimers[i].TrueDone()) continue;
    // Restarting the timer keeps a foot that stays below from emitting on every frame.
    sourceTimers[i].Start();
    const Vector3 p(source->position().x, ownY, source->position().z);
    const Vector3 along = Extensions::ToGround(-source->right());
    // The foot's flattened axis turns the offset with the step. A zero vector gives no direction
    // to look along, so the offset then stays in world axes.
    const Quaternion r = along.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(along) : Quaternion::identity();
    // The position is computed now, so the print lands where the foot was even if it moves during
    // the delay.
    StartRoutine(EmitAfterDelay(p + r * localParticleOffset));
  }
}

// The particle system takes no per-particle rotation, so a footprint is placed, not turned.
Routine Footprints::EmitAfterDelay(Vector3 position) {
  co_await Wait::Seconds(spawnDelay);
  // Looked up after the wait, since the particle system may be gone by then.
  if (ParticleSystem* ps = particleSystem.get()) {
    EmitParams params;
    params.SetPosition(position);
    ps->Emit(params, 1);
  }
}

// ---- Material colour tweens ----------------------------------------------------------------

void SpecialEffect::MaterialColorTween::Begin() {
  Renderer* r = renderer.get();
  if (!r) return;
  std::vector<std::shared_ptr<Material>> materials = r->materials();
  if (targetMaterialIndex < 0 || static_cast<size_t>(targetMaterialIndex) >= materials.size()) {
    Log::Warning("Special effect: " + r->gameObject()->name() + " has no material " +
                 std::to_string(targetMaterialIndex));
    // Returning here leaves this tween without a material, so SetColor does nothing for it while
    // the other tweens still play.
    return;
  }
  material = materials[static_cast<size_t>(targetMaterialIndex)];
  if (material) sourceColor = material->GetColor(colorName);
}

void SpecialEffect::MaterialColorTween::SetColor(const Color& c) const {
  if (material) material->SetColor(colorName, c);
}

void SpecialEffect::Start() {
  float longest = 0.0f;
  for (MaterialColorTween& t : colorTweens) {
    t.Begin();
    longest = std::max(longest, t.duration);
  }
  // One timer serves all tweens: durations of 0.5 and 2 give a lifetime of 2.
  effectTimer.lifetime = longest;
  started_ = true;
  if (playOnEnable) Play();
}

void SpecialEffect::OnEnable() {
  // The first OnEnable comes before Start, when no source colours are captured yet; Start does
  // that first play itself.
  if (started_ && playOnEnable) Play();
}

void SpecialEffect::Play() {
  if (ParticleSystem* p = particles.get()) p->Play();
  effectTimer.Start();
}

void SpecialEffect::Update() {
  const bool done = effectTimer.TrueDone();
  if (!done) {
    const float elapsed = effectTimer.Elapsed();
    for (const MaterialColorTween& t : colorTweens) {
      // A curve value of 0 gives the target colour and 1 the source colour. Elapsed time is
      // shared, so a 0.5 s tween beside a 2 s one nears x = 4 and takes whatever its curve yields
      // there. A zero duration counts as finished.
      const float x = t.duration > 0.0f ? elapsed / t.duration : 1.0f;
      t.SetColor(Color::LerpUnclamped(t.targetColor, t.sourceColor, t.lerpCurve.Evaluate(x)));
    }
  } else if (wasRunning) {
    // wasRunning limits this to the first update after the timer ends, so later colour changes
    // made elsewhere are not overwritten.
    for (const MaterialColorTween& t : colorTweens) t.SetColor(t.targetColor);
  }
  wasRunning = !done;
}

// ---- Material fixes ------------------------------------------------------------------------

void MaterialColorChanger::OnEnable() {
  // A material assigned beforehand wins; one taken from the renderer is kept for later enables.
  if (!material)
    if (Renderer* r = GetComponent<Renderer>()) material = r->material();
  if (material) material->SetColor(color);
}

void ForceRenderQueue::OnEnable() {
  if (Renderer* r = GetComponent<Renderer>())
    if (auto m = r->material()) m->SetRenderQueue(queue);
}

void SetSharedMaterialDefaultRenderqueue::OnEnable() {
  // This edits the shared material itself, so other renderers using it are affected too.
  if (Renderer* r = GetComponent<Renderer>())
    if (auto m = r->sharedMaterial()) m->SetRenderQueue(-1);
  Log::Info("Reset render queue");
}

// ---- Particle seeds ------------------------------------------------------------------------

namespace {
uint32_t RandomSeed() { return static_cast<uint32_t>(Random::Range(0, std::numeric_limits<int>::max())); }
}  // namespace

void RandomParticleSeed::Awake() {
  // Touches only this object's own particle system and does not start it.
  if (ParticleSystem* p = GetComponent<ParticleSystem>()) p->randomSeed = RandomSeed();
}

void ForceParticleSeed::Awake() {
  std::vector<ParticleSystem*> systems = GetComponentsInChildren<ParticleSystem>(true);
  // Drawn once, outside the loop, so that all the systems get the same seed, and set before Play
  // so that playback starts with it.
  const uint32_t seed = RandomSeed();
  for (ParticleSystem* p : systems) p->randomSeed = seed;
  if (play && !systems.empty()) systems.front()->Play();
}

// ---- Blend shapes --------------------------------------------------------------------------

float CycleBlendShapes::WeightAt(float time, float frequency, int n, int shape) {
  if (n < 1) return 0.0f;
  const float t = time * frequency;
  const float a = std::floor(t);
  const float f = t - a;
  // With n = 4 and t = -0.25, a is -1 and f is 0.75; the added n makes first 3 and second 0, with
  // weights 25 and 75.
  const int first = static_cast<int>(std::fmod(a, static_cast<float>(n)) + static_cast<float>(n)) % n;
  const int second = (first + 1) % n;
  if (shape == first) return (1.0f - f) * 100.0f;
  if (shape == second) return f * 100.0f;
  return 0.0f;
}

void CycleBlendShapes::Awake() {
  if (!skinnedMeshRenderer) skinnedMeshRenderer = GetComponent<SkinnedMeshRenderer>();
}

void CycleBlendShapes::Update() {
  SkinnedMeshRenderer* r = skinnedMeshRenderer.get();
  if (!r || nBlendShapes < 1) return;
  // Writes all the shapes, so one that has left the blend returns to 0.
  for (int i = 0; i < nBlendShapes; ++i) r->SetBlendShapeWeight(i, WeightAt(Time::time(), frequency, nBlendShapes, i));
}

// ---- Vertex colours ------------------------------------------------------------------------

void VertexRedToAlpha::Awake() {
  MeshFilter* filter = GetComponent<MeshFilter>();
  std::shared_ptr<Mesh> mesh = filter ? filter->mesh() : nullptr;
  if (!mesh) return;
  std::vector<Color> colors = mesh->colors();
  for (Color& c : colors) c.a = c.r;
  // The edited colours are a local copy and take effect only when set back; a mesh without colours
  // gains none.
  mesh->SetColors(std::move(colors));
}

}  // namespace fp
