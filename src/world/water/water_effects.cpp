/*
 * Runs the water effects of single objects: ripples, mesh waves, camera tint, activation by water
 * and splashes. The components do not call one another; ripples, tint and activation meet only in
 * the WaterLevel queries. Ripples, waves and movement work each frame from Update, the tint is
 * drawn from OnGUI, activation is decided once in Start, and splash spawning runs on invocations
 * scheduled in Start by names that Awake must have registered.
 */
#include "world/water/water_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/imgui/debug_gui.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/time.h"
#include "world/water_level.h"

namespace fp {

// ---- WaterRipples

void WaterRipples::Awake() {
  rigidbody = GetComponentInParent<Rigidbody>();
  particles = GetComponent<ParticleSystem>();
  float rate = 0.0f;
  if (ParticleSystem* p = particles.get()) {
    // Stopped for good: it only ever emits the particles placed here.
    p->playOnAwake = false;
    p->Stop();
    rate = p->rateOverTime * p->rateOverTimeMultiplier;
  }
  // The rate is in particles per second, so its inverse is the gap: 4 gives 0.25 s. The floor of
  // 0.1 prevents a division by zero when the rate is zero or there is no particle system, and caps
  // the gap at 10 s.
  emitTimer = TimedAction(1.0f / std::max(rate, 0.1f));
}

void WaterRipples::Update() {
  // An object without a body passes this gate. The negated comparison stops a speed equal to the
  // threshold, and a NaN speed as well.
  if (Rigidbody* body = rigidbody.get(); body && !(body->velocity().magnitude() > speedThreshold)) return;
  const Vector3 p = transform()->position();
  float depth = 0.0f;
  if (!WaterLevel::IsInWater(p, depth)) return;
  if (!emitTimer.TrueDone()) return;
  if (ParticleSystem* ps = particles.get()) {
    EmitParams params;
    // depth is measured from the wave-shifted height, so the particle lands at the surface height
    // minus the wave offset: with the sea at 0, p.y at -1 and an offset of 0.1, depth is 0.9 and
    // the particle sits at -0.1.
    params.SetPosition(Vector3(p.x, p.y + depth, p.z));
    ps->Emit(params, 1);
  }
  // Reached only after all the gates, so slow or dry frames do not restart the gap.
  emitTimer.Start();
}

// ---- PolyWater

void PolyWater::Start() {
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh()) return;
  const Mesh& source = *filter->sharedMesh();
  const std::vector<Vector3>& old = source.vertices();
  const std::vector<int> tris = source.triangles();
  _mesh = Mesh::Create(source.name());
  std::vector<Vector3> flat;
  std::vector<int> indices;
  flat.reserve(tris.size());
  for (size_t i = 0; i < tris.size(); ++i) {
    flat.push_back(old[tris[i]]);
    indices.push_back(static_cast<int>(i));
  }
  _mesh->SetVertices(flat);
  _mesh->SetTriangles(indices, 0);
  _mesh->RecalculateBounds();
  _mesh->RecalculateNormals();
  vertices = flat;
  // The swap comes last because source and old refer to the mesh the filter held until now.
  filter->SetSharedMesh(_mesh);
}

void PolyWater::Update() {
  if (_mesh) {
    const float t = Time::time();
    for (Vector3& v : vertices) {
      const float r = std::fmod(Vector3::Distance(Vector3(v.x, 0.0f, v.z), waveCentre), WavePattern);
      // The second term moves the phase with time: a WaveSpeed of -0.3 is 0.3 cycles per second,
      // about 3.3 s a wave, and its negative sign makes the rings travel outwards.
      v.y = WaveHeight * std::sin(r / WavePattern * 2.0f * Mathf::PI + WaveSpeed * t * 2.0f * Mathf::PI);
    }
    _mesh->SetVertices(vertices);
    _mesh->RecalculateNormals();
    _mesh->MarkDynamic();
    if (MeshFilter* filter = GetComponent<MeshFilter>()) filter->SetSharedMesh(_mesh);
  }
  // The renderer offers no depth textures, so the edge blend cannot run.
  EdgeBlend = false;
  edgeBlendKeyword = EdgeBlend;
}

// ---- UnderwaterCamera

void UnderwaterCamera::Awake() { camera = GetComponent<Camera>(); }

void UnderwaterCamera::OnEnable() {
  // The tint is drawn by the overlay pass.
  if (!DebugGui::enabled()) DebugGui::Enable();
}

bool UnderwaterCamera::ShowsOverlay() const {
  const Camera* c = camera.get();
  return c && c->enabled() && WaterLevel::IsInWater(c->transform()->position());
}

void UnderwaterCamera::OnGUI() {
  if (ShowsOverlay()) DebugGui::FillScreen(Color(0.2f, 0.2f, 0.5f, 0.9f));
}

// ---- DeactivateUnderwater

void DeactivateUnderwater::Start() {
  // The inequality flips the answer when invert is set: in water gives active with invert false
  // and inactive with invert true. Later movement does not change the outcome.
  gameObject()->SetActive(WaterLevel::IsInWater(transform()->position()) != invert);
}

// ---- SplashMove

void SplashMove::Update() { transform()->SetLocalPosition(transform()->localPosition() + localVelocity * Time::deltaTime()); }

// ---- SplashSpawnProps

void SplashSpawnProps::Awake() {
  RegisterInvokable("Spawn", [this] { Spawn(); });
  RegisterInvokable("StopSpawning", [this] { CancelInvoke(); });
}

void SplashSpawnProps::Start() {
  // The stop goes first, so that a spawn falling due at the very end does not happen.
  Invoke("StopSpawning", duration);
  // With the defaults of 3, 1 and 20 seconds, spawns fall at 3, 4 and so on up to 19, which makes
  // 17; the one due at 20 is cancelled.
  InvokeRepeating("Spawn", startTime, periodTime);
}

void SplashSpawnProps::Spawn() {
  if (spawnTemplates.empty()) return;
  GameObject* t = spawnTemplates[Random::Range(0, static_cast<int>(spawnTemplates.size()))].get();
  // Counted before the null check, so an empty template slot raises the count without creating an
  // object.
  ++spawned;
  if (!t) return;
  // Draws each axis separately between -m and m, so a zero component leaves that axis unchanged.
  auto jitter = [](const Vector3& m) {
    return Vector3(Random::Range(-m.x, m.x), Random::Range(-m.y, m.y), Random::Range(-m.z, m.z));
  };
  const Vector3 at = transform()->position() + jitter(spawnRandomPositionMagnitude);
  const Vector3 euler = transform()->eulerAngles() + jitter(spawnRandomRotationMagnitude);
  Instantiate(t, at, Quaternion::Euler(euler));
}

}  // namespace fp
