#pragma once
// Bullet impacts and blood marks on the ground and walls, and the flying blood drops a hit soldier
// sheds. All marks are drawn by three dynamic meshes, one per decal kind, each a fixed ring of
// RING_QUADS quads: a new mark overwrites the oldest of its kind, so the cost never grows. A mark
// is made only where its inner area lies on a surface (the fit test), else retried at 30 % size.
// Changed rings are uploaded to their meshes once per frame.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/singleton_component.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"

namespace fp {

class Mesh;
class ParticleSystem;

class DecalManager : public SingletonComponent<DecalManager, SingletonRule::LastWins> {
 public:
  enum class DecalType { Impact = 0, BloodBlue = 1, BloodRed = 2 };
  static constexpr int DECAL_TYPE_COUNT = 3;
  static constexpr int RING_CORNERS = 400;
  static constexpr int RING_QUADS = RING_CORNERS / 4;
  // Lift of a mark off its surface along the normal.
  static constexpr float SURFACE_OFFSET = 0.03f;
  // Factor of the fit-test points and of the retry size.
  static constexpr float FIT_FACTOR = 0.3f;
  static constexpr float FIT_RAY_LENGTH = 0.23f;
  static constexpr float FIT_RAY_LIFT = 0.1f;
  static constexpr int FIT_MASK = 1;
  // Side of the never-culled bounds of every ring mesh.
  static constexpr float MESH_BOUNDS_SIZE = 9999.0f;

  // One kind's marks: RING_QUADS quads written round-robin from `cursor`.
  struct DecalRing {
    std::shared_ptr<Mesh> mesh;
    std::vector<Vector3> verts, normals;
    std::vector<Vector2> uvs;
    bool meshNeedsUpdating = false;
    uint32_t cursor = 0;
  };

  template <class V>
  void Reflect(V& v) {
    v("decalDrawers", decalDrawers);
    v("bloodDropPrefab", bloodDropPrefab);
  }

  void Awake() override;
  void Update() override;

  // Rebuilds all rings empty (every mark is removed).
  static void ResetDecals() {
    if (DecalManager* m = instance.get()) m->ClearDecals();
  }

  // A flying blood drop of the team's colour leaving `point` at `velocity`.
  static void CreateBloodDrop(const Vector3& point, const Vector3& velocity, int team) {
    if (DecalManager* m = instance.get()) m->SpawnBloodDrop(point, velocity, team);
  }

  // A square mark of side `size` centred on the point, facing along the normal.
  static void AddDecal(const Vector3& point, const Vector3& normal, float size, DecalType type) {
    if (DecalManager* m = instance.get()) m->PlaceDecal(point, normal, size, type);
  }

  // The blood decal colour of a team (0 or 1): stored, and the "_Color" of drawer team + 1.
  static void SetBloodDecalColor(int team, const Color& color);

  // Blood decal colour per team (set with the team colours); the run starts with these.
  static constexpr std::array<Color, 2> DEFAULT_BLOOD_COLORS{Color(0, 0, 1, 1), Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1)};
  static inline std::array<Color, 2> bloodColors = DEFAULT_BLOOD_COLORS;

  // The kind of blood mark a team's drops leave.
  static DecalType BloodDecalType(int team) { return team == 0 ? DecalType::BloodBlue : DecalType::BloodRed; }
  // Whether a mark with these half-axes fits on a surface under its centre.
  static bool FitTest(const Vector3& center, const Vector3& u, const Vector3& v, const Vector3& normal);

  std::vector<Ref<GameObject>> decalDrawers;
  Ref<GameObject> bloodDropPrefab;
  Ref<ParticleSystem> bloodParticles;
  std::array<DecalRing, DECAL_TYPE_COUNT> rings;

 protected:
  virtual void ClearDecals();
  virtual void PlaceDecal(const Vector3& point, const Vector3& normal, float size, DecalType type);
  virtual void SpawnBloodDrop(const Vector3& point, const Vector3& velocity, int team);

 private:
  void ApplyDrawerColor(int drawer, const Color& color);
};

FP_REFLECT_ENUM(DecalManager::DecalType, Impact, BloodBlue, BloodRed)

}  // namespace fp
