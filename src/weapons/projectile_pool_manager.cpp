/*
 * Supplies projectile copies and takes them back, reusing switched-off ones for templates whose
 * class is poolable. A request finds or makes the pool under the template's instance id, and
 * pooled copies carry that id in prefabInstanceId, which is how cleanup finds the same pool again.
 * An id of 0, or one whose pool has been dropped, sends the copy to destruction instead. isPooled
 * tells stacked copies from those handed out, so a repeated return is ignored.
 */
#include "weapons/projectile_pool_manager.h"

#include <typeinfo>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "weapons/exploding_projectile.h"
#include "weapons/projectile.h"
#include "weapons/rocket.h"
#include "weapons/target_seeking_missile.h"

namespace fp {

// ---- One pool ----------------------------------------------------------------------------------------

Projectile* ProjectilePool::MakeCopy(const Vector3& position, const Quaternion& rotation) {
  GameObject* copy = fp::Instantiate(templateObject.get(), position, rotation);
  Projectile* projectile = copy ? copy->GetComponent<Projectile>() : nullptr;
  if (projectile) projectile->prefabInstanceId = templateObject->GetInstanceID();
  return projectile;
}

void ProjectilePool::Initialize(int count) {
  pooled.clear();
  for (int i = 0; i < count; ++i) {
    Projectile* p = MakeCopy(Vector3(), Quaternion::identity());
    // A template without a Projectile component yields no copies, so the stack can end up shorter
    // than `count`.
    if (!p) continue;
    p->gameObject()->SetActive(false);
    p->isPooled = true;
    pooled.emplace_back(p);
  }
}

Projectile* ProjectilePool::Instantiate(const Vector3& position, const Quaternion& rotation) {
  Projectile* p = nullptr;
  while (!p && !pooled.empty()) {
    p = pooled.back().get();  // a copy destroyed with its scene leaves an empty entry
    pooled.pop_back();
  }
  if (p) {
    p->transform()->SetPositionAndRotation(position, rotation);
    p->gameObject()->SetActive(true);
  } else {
    p = MakeCopy(position, rotation);
    if (!p) return nullptr;
  }
  p->isPooled = false;
  // Runs for a fresh copy as well as a reused one, and after SetActive, so the reset has the last
  // word over activation.
  p->ResetFields();
  return p;
}

void ProjectilePool::ReturnToPool(Projectile* projectile) {
  if (projectile->isPooled) return;
  projectile->gameObject()->SetActive(false);
  projectile->isPooled = true;
  pooled.emplace_back(projectile);
}

// ---- The manager ---------------------------------------------------------------------------------------

std::vector<std::type_index>& ProjectilePoolManager::POOLABLE_TYPES() {
  static std::vector<std::type_index> types{typeid(Projectile), typeid(ExplodingProjectile), typeid(Rocket),
                                          typeid(TargetSeekingMissile)};
  return types;
}

bool ProjectilePoolManager::IsPoolable(const Projectile* projectile) {
  if (!projectile) return false;
  bool listed = false;
  // The class must match exactly: typeid sees the object's real class, so a
  // ProximityFuzeProjectile does not pass as the ExplodingProjectile it derives from.
  for (const std::type_index& t : POOLABLE_TYPES())
    if (t == std::type_index(typeid(*projectile))) listed = true;
  if (!listed) return false;
  if (auto* exploding = dynamic_cast<const ExplodingProjectile*>(projectile); exploding && exploding->activateOnExplosion)
    return false;
  return true;
}

ProjectilePool* ProjectilePoolManager::PoolOf(int templateId) {
  ProjectilePoolManager* m = instance.get();
  if (!m) return nullptr;
  auto it = m->pools.find(templateId);
  return it == m->pools.end() ? nullptr : &it->second;
}

bool ProjectilePoolManager::HasPool(int templateId) { return PoolOf(templateId) != nullptr; }

Projectile* ProjectilePoolManager::InstantiateProjectile(GameObject* templateObject, const Vector3& position,
                                                         const Quaternion& rotation) {
  if (!templateObject) return nullptr;
  const int id = templateObject->GetInstanceID();
  ProjectilePool* pool = PoolOf(id);
  ProjectilePoolManager* m = instance.get();
  if (!pool) {
    Projectile* kind = templateObject->GetComponent<Projectile>();
    if (!m || !IsPoolable(kind)) {
      GameObject* copy = fp::Instantiate(templateObject, position, rotation);
      Projectile* p = copy ? copy->GetComponent<Projectile>() : nullptr;
      // Id 0 marks a copy no pool owns, so CleanupProjectile destroys it.
      if (p) p->prefabInstanceId = 0;
      return p;
    }
    // Pointers to unordered_map elements survive later insertions, so this one stays valid until
    // its entry is erased. The single copy made here is popped straight away below.
    pool = &m->pools.emplace(id, ProjectilePool(templateObject)).first->second;
    pool->Initialize(1);
  }
  return pool->Instantiate(position, rotation);
}

void ProjectilePoolManager::CleanupProjectile(Projectile* projectile) {
  if (!projectile) return;
  ProjectilePool* pool = projectile->prefabInstanceId != 0 ? PoolOf(projectile->prefabInstanceId) : nullptr;
  if (!pool) {
    Object::Destroy(projectile->gameObject());
    return;
  }
  // Checked here as well as in ReturnToPool, so OnReturnedToPool does not run again for a copy
  // already stacked.
  if (projectile->isPooled) return;
  projectile->OnReturnedToPool();
  pool->ReturnToPool(projectile);
}

}  // namespace fp
