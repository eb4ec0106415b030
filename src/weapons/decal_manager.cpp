/*
 * Keeps marks as quads in fixed arrays and copies changed arrays to meshes. ClearDecals has to run
 * first: it sizes the rings, creates their meshes and hands these to the drawers. PlaceDecal then
 * writes four corners at the cursor and flags the ring, and Update uploads flagged rings while in
 * game. Blood drops take a separate path through a prefab and a particle spray and write no marks
 * here. The blood decal colours are static, so they outlive a manager.
 */
#include "weapons/decal_manager.h"

#include "core/game_manager.h"
#include "engine/math/bounds.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/run_reset.h"
#include "core/game_mode_parameters.h"
#include "world/blood_particle.h"

namespace fp {

namespace {

// Indexed by DecalType, so the order must follow the enum.
constexpr const char* TYPE_NAMES[DecalManager::DECAL_TYPE_COUNT] = {"Impact", "BloodBlue", "BloodRed"};

// Every ring starts as specks at the origin with the uv corners (0,0), (0,1), (1,1), (1,0).
struct InitialRing {
  std::vector<Vector3> verts, normals;
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
  InitialRing() {
    for (int i = 0; i < DecalManager::RING_CORNERS; ++i) {
      // Bit 1 of i gives u and bit 1 of i - 1 gives v, repeating every four corners. For i = 0, i
      // - 1 is -1 with that bit set, so v is 0; for i = 1 it is clear, so v is 1.
      const float u = (i & 2) ? 1.0f : 0.0f;
      const float v = ((i - 1) & 2) ? 0.0f : 1.0f;
      uvs.emplace_back(u, v);
      verts.push_back(Vector3(u, v, 0.0f) * 0.0001f);
      normals.push_back(Vector3::up());
    }
    // Each quad is two triangles sharing the diagonal 0-2; q = 1 gives 4, 5, 6 and 4, 6, 7.
    // Placing a mark moves corners only, so Update leaves the indices alone.
    for (int q = 0; q < DecalManager::RING_QUADS; ++q)
      for (int k : {0, 1, 2, 0, 2, 3}) triangles.push_back(4 * q + k);
  }
};

// Built on the first call and then shared, as the three rings start from the same geometry.
const InitialRing& Initial() {
  static const InitialRing ring;
  return ring;
}

const Color BLOOD_DROP_BLUE(0, 0, 1, 1);
const Color BLOOD_DROP_YELLOW(1, 235.0f / 255.0f, 4.0f / 255.0f, 1);

}  // namespace

void DecalManager::Awake() {
  SingletonComponent::Awake();
  bloodParticles = GetComponent<ParticleSystem>();
}

void DecalManager::ClearDecals() {
  const InitialRing& initial = Initial();
  for (int type = 0; type < DECAL_TYPE_COUNT; ++type) {
    DecalRing& ring = rings[static_cast<size_t>(type)];
    // Also returns the cursor to 0 and clears the update flag; the new mesh is filled directly
    // below, so no upload is pending.
    ring = DecalRing();
    ring.verts = initial.verts;
    ring.normals = initial.normals;
    ring.uvs = initial.uvs;
    ring.mesh = Mesh::Create(std::string(TYPE_NAMES[type]) + " mesh");
    ring.mesh->SetVertices(ring.verts);
    ring.mesh->SetNormals(ring.normals);
    ring.mesh->SetUV(ring.uvs);
    ring.mesh->SetTriangles(initial.triangles, 0, false);
    ring.mesh->SetBounds(Bounds(Vector3(), Vector3(MESH_BOUNDS_SIZE, MESH_BOUNDS_SIZE, MESH_BOUNDS_SIZE)));
    ring.mesh->MarkDynamic();
    // There may be fewer drawers than kinds; a ring without one still takes marks but is not
    // handed to a drawer.
    if (type < static_cast<int>(decalDrawers.size()))
      if (GameObject* drawer = decalDrawers[static_cast<size_t>(type)].get())
        if (MeshFilter* filter = drawer->GetComponent<MeshFilter>()) filter->SetSharedMesh(ring.mesh);
  }
}

bool DecalManager::FitTest(const Vector3& center, const Vector3& u, const Vector3& v, const Vector3& normal) {
  // Each ray reaches FIT_RAY_LENGTH below the centre. It starts FIT_RAY_LIFT higher: the physics
  // rays miss a box whose surface lies within its collision margin of the ray's start, and the
  // centre is only SURFACE_OFFSET above the surface.
  const Vector3 corners[4] = {-u - v, u - v, u + v, v - u};
  // Only the inner 30 % is probed, so the rim may overhang an edge: half-axes of 0.5 put the
  // probes 0.15 along each. With the centre 0.03 above the surface, a ray reaches 0.2 below it, so
  // shallow unevenness still passes.
  for (const Vector3& c : corners)
    if (!Physics::Raycast(center + c * FIT_FACTOR + normal * FIT_RAY_LIFT, -normal, FIT_RAY_LENGTH + FIT_RAY_LIFT, FIT_MASK))
      return false;
  return true;
}

void DecalManager::PlaceDecal(const Vector3& point, const Vector3& normal, float size, DecalType type) {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= DECAL_TYPE_COUNT) return;
  DecalRing& ring = rings[static_cast<size_t>(index)];
  if (ring.verts.size() != static_cast<size_t>(RING_CORNERS)) return;  // no ResetDecals yet
  // Crossing with a random vector gives each mark a random turn about the normal. The normal must
  // have unit length, or v below would differ in length from u and the mark would not be square.
  Vector3 u = Vector3::Cross(normal, Random::insideUnitSphere()).normalized() * (size / 2.0f);
  Vector3 v = Vector3::Cross(normal, u);
  const Vector3 center = point + normal * SURFACE_OFFSET;
  if (!FitTest(center, u, v, normal)) {
    // A mark of size 1 is retried at 0.3, and its probes shrink with it, from 0.15 to 0.045 along
    // each axis.
    u = u * FIT_FACTOR;
    v = v * FIT_FACTOR;
    if (!FitTest(center, u, v, normal)) return;
  }
  // The corners run around the quad, as the shared triangle indices require; another order would
  // fold it.
  const Vector3 corners[4] = {center - u - v, center + u - v, center + u + v, center - u + v};
  for (uint32_t k = 0; k < 4; ++k) {
    ring.verts[ring.cursor + k] = corners[k];
    ring.normals[ring.cursor + k] = normal;
  }
  ring.meshNeedsUpdating = true;
  // RING_CORNERS is a multiple of 4, so the cursor stays at the start of a quad and cursor + 3 in
  // range: 396 wraps to 0, and mark 101 replaces mark 1.
  ring.cursor = (ring.cursor + 4) % RING_CORNERS;
}

void DecalManager::Update() {
  // Outside a game the flags stay set, so pending marks are uploaded once play resumes.
  if (!GameManager::IsIngame()) return;
  for (DecalRing& ring : rings) {
    if (!ring.meshNeedsUpdating || !ring.mesh) continue;
    ring.mesh->SetVertices(ring.verts);
    ring.mesh->SetNormals(ring.normals);
    ring.mesh->SetUV(ring.uvs);
    ring.meshNeedsUpdating = false;
  }
}

void DecalManager::SpawnBloodDrop(const Vector3& point, const Vector3& velocity, int team) {
  const Color color = team == 0 ? BLOOD_DROP_BLUE : BLOOD_DROP_YELLOW;
  const GameModeParameters* params = GameManager::GameParameters();
  const bool explosions = params && params->bloodExplosions;
  const Vector3 lift = explosions ? Vector3(0, 1.4f, 0) : Vector3::up();
  const float k = explosions ? 8.0f : 2.0f;
  if (GameObject* prefab = bloodDropPrefab.get()) {
    GameObject* drop = Instantiate(prefab, point, Quaternion::identity());
    if (BloodParticle* particle = drop->GetComponent<BloodParticle>()) {
      particle->team = team;
      // The random vector is at most 1 long, so the kick never points down: its upward part is 0
      // to 4 normally and 3.2 to 19.2 with blood explosions.
      particle->velocity = velocity + (Random::insideUnitSphere() + lift) * k;
    }
    if (Renderer* r = drop->GetComponentInChildren<Renderer>(); r && r->sharedMaterial()) r->material()->SetColor(color);
  }
  if (ParticleSystem* spray = bloodParticles.get()) {
    EmitParams emit;
    emit.SetPosition(point - velocity.normalized() * 0.4f);
    emit.SetVelocity(Vector3::up() - velocity * 0.3f + Random::insideUnitSphere());
    emit.SetStartSize(Random::Range(0.7f, 3.0f));
    emit.SetStartLifetime(0.25f);
    emit.SetStartColor(color);
    spray->Emit(emit, 1);
  }
}

void DecalManager::ApplyDrawerColor(int drawer, const Color& color) {
  if (drawer < 0 || drawer >= static_cast<int>(decalDrawers.size())) return;
  GameObject* go = decalDrawers[static_cast<size_t>(drawer)].get();
  Renderer* r = go ? go->GetComponent<Renderer>() : nullptr;
  if (!r || !r->sharedMaterial()) return;
  r->material()->SetColor("_Color", color);
}

void DecalManager::SetBloodDecalColor(int team, const Color& color) {
  if (team < 0 || team > 1) return;
  // Stored even when no manager exists; the drawer is recoloured only if there is one.
  bloodColors[static_cast<size_t>(team)] = color;
  // Drawer 0 shows impacts, so teams 0 and 1 map to drawers 1 and 2, in step with BloodDecalType.
  if (DecalManager* m = instance.get()) m->ApplyDrawerColor(team + 1, color);
}

namespace {
// The run's reset puts the blood colours back.
const bool kDecalManagerReset = RunReset::Add("DecalManager", [] {
  // This restores the stored colours only; the drawers' materials are not touched.
  DecalManager::bloodColors = DecalManager::DEFAULT_BLOOD_COLORS;
});
}  // namespace

}  // namespace fp
