#pragma once
// Pools of projectile copies, one per template, made on the template's first shot and growing by
// one copy whenever a shot is asked for while every copy is in flight; they never shrink during a
// match. The match start drops every pool. Only the plain kinds are pooled (POOLABLE_TYPES, and an
// exploding projectile only when its blast switches no object on); every other kind is copied
// for each shot and destroyed when its flight ends.
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/singleton_component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

class GameInfoContainer;
class Projectile;

// The inactive copies of one template, ready to hand out.
class ProjectilePool {
 public:
  explicit ProjectilePool(GameObject* templateObject) : templateObject(templateObject) {}
  // Makes `count` inactive copies.
  void Initialize(int count);
  // Pops the copy returned last (or makes one when none is free), places it and resets it.
  Projectile* Instantiate(const Vector3& position, const Quaternion& rotation);
  // Switches the copy off and stacks it; a copy already on the stack is not stacked again.
  void ReturnToPool(Projectile* projectile);

  Ref<GameObject> templateObject;
  std::vector<Ref<Projectile>> pooled;

 private:
  Projectile* MakeCopy(const Vector3& position, const Quaternion& rotation);
};

class ProjectilePoolManager : public SingletonComponent<ProjectilePoolManager, SingletonRule::LastWins> {
 public:
  // The exact classes whose templates are pooled; a kind defined elsewhere adds itself here.
  static std::vector<std::type_index>& POOLABLE_TYPES();

  // A copy of the template at the pose: from its pool when the template is poolable (the pool is
  // made on first use), else a fresh copy no pool owns. Without a manager every copy is fresh.
  static Projectile* InstantiateProjectile(GameObject* templateObject, const Vector3& position,
                                           const Quaternion& rotation);
  // Ends a copy's life: back on its pool's stack, or destroyed when no pool owns it.
  static void CleanupProjectile(Projectile* projectile);
  static void InitializePools(const GameInfoContainer& teamInfo) {
    if (ProjectilePoolManager* m = instance.get()) m->ResetPools(teamInfo);
  }
  static bool HasPool(int templateId);
  static bool IsPoolable(const Projectile* projectile);
  // The pool of a template id, or null.
  static ProjectilePool* PoolOf(int templateId);

  // Template instance id -> its pool.
  std::unordered_map<int, ProjectilePool> pools;

 protected:
  virtual void ResetPools(const GameInfoContainer& teamInfo) {
    (void)teamInfo;
    pools.clear();
  }
};

}  // namespace fp
