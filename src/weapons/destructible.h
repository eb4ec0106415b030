#pragma once
// A breakable object (a wall, a fence, a crate, or a part of a vehicle): health and an armour
// class. Projectiles damage or shatter it, explosions damage it when it takes splash damage, and
// when it breaks it switches its intact model off and its debris on, throwing the loose pieces.
#include <functional>
#include <vector>

#include "actors/armor_rating.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "weapons/exploding_projectile.h"

namespace fp {

class Actor;
class Rigidbody;

// Switches off every object of `disable` and then on every object of `activate`, in order; each
// switched-on object with a rigid body that is not kinematic leaves its parent (keeping its place
// in the world) and is handed to `onDebris`. An exception from any step ends the walk there.
void BreakApart(const std::vector<Ref<GameObject>>& disable, const std::vector<Ref<GameObject>>& activate,
                const std::function<void(Rigidbody&)>& onDebris);
// The spin a loose piece gets: a random angular velocity change of up to 3 per axis.
void SpinDebris(Rigidbody& body);

class Destructible : public MonoBehaviour {
 public:
  using ArmorRating = fp::ArmorRating;

  template <class V>
  void Reflect(V& v) {
    v("smallArmsMultiplier", smallArmsMultiplier);
    v("heavyArmsMultiplier", heavyArmsMultiplier);
    v("antiTankMultiplier", antiTankMultiplier);
    v("armorDamagedBy", armorDamagedBy);
    v("canInstantShatter", canInstantShatter);
    v("armorInstantShatteredBy", armorInstantShatteredBy);
    v("activateOnDeath", activateOnDeath);
    v("disableOnDeath", disableOnDeath);
    v("showHitIndicator", showHitIndicator);
    v("takeSplashDamage", takeSplashDamage);
    v("health", health);
    v("isDead", isDead);
  }

  // Subscribes to the registry's blasts when it takes splash damage.
  void Start() override;
  void OnDestroy() override;

  bool IsDamagedByRating(ArmorRating rating) const {
    return static_cast<int>(rating) >= static_cast<int>(armorDamagedBy);
  }
  bool IsShatteredByRating(ArmorRating rating) const {
    return canInstantShatter && static_cast<int>(rating) >= static_cast<int>(armorInstantShatteredBy);
  }
  float GetDamageMultiplier(ArmorRating rating) const;
  // Health falls by the amount; the object breaks the first time it reaches 0. The source is
  // not used here.
  virtual void Damage(Actor* source, float amount);
  // Breaks at once (when not broken yet).
  void Shatter();
  // The push a loose piece of debris gets when the object breaks.
  virtual void ApplyDebrisForce(Rigidbody& body);

  float smallArmsMultiplier = 1.0f;
  float heavyArmsMultiplier = 1.0f;
  float antiTankMultiplier = 1.0f;
  ArmorRating armorDamagedBy = ArmorRating::HeavyArms;
  bool canInstantShatter = false;
  ArmorRating armorInstantShatteredBy = ArmorRating::HeavyArms;
  std::vector<Ref<GameObject>> activateOnDeath;
  std::vector<Ref<GameObject>> disableOnDeath;
  bool showHitIndicator = true;
  bool takeSplashDamage = false;
  float health = 300.0f;
  bool isDead = false;

 protected:
  void Break();

 private:
  void OnSplash(Actor* source, ArmorRating rating);
  void Unsubscribe();
  int splashListener_ = -1;
};

}  // namespace fp
